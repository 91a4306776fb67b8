"""VornProfileLog1Record as pure Python in the form a structure compiler gives read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

from . import vorn_profile_log_record_status

class VornProfileLog1Record(ReadWriteKaitaiStruct):
    """Profile logs are a special type of message in the VORN. The response for
    a profile log type 1 request is a fixed 80 bytes that contains 4 x 14 byte
    records. This file defines those records which contain the readings for a
    single half hour.
    """
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.timestamp = self._io.read_u4le()
        self.status = vorn_profile_log_record_status.VornProfileLogRecordStatus(self._io)
        self.status._read()
        self.import_a = self._io.read_u4le()
        self.import_b = self._io.read_u4le()
        self._dirty = False

    def _fetch_instances(self):
        pass
        self.status._fetch_instances()

    def _write__seq(self, io=None):
        super(VornProfileLog1Record, self)._write__seq(io)
        self._io.write_u4le(self.timestamp)
        self.status._write__seq(self._io)
        self._io.write_u4le(self.import_a)
        self._io.write_u4le(self.import_b)

    def _check(self):
        self._dirty = False
