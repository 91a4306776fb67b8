"""VornProfileLog1Response as pure Python in the form a structure compiler gives read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

from . import vorn_profile_log_1_record

class VornProfileLog1Response(ReadWriteKaitaiStruct):
    """Profile logs are a special type of message in the VORN protocol. The response
    to a profile log type 1 request is a fixed 80 bytes holding four records.
    """
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.request_timestamp = self._io.read_u4be()
        self.records = []
        for i in range(4):
            _t_records = vorn_profile_log_1_record.VornProfileLog1Record(self._io)
            _t_records._read()
            self.records.append(_t_records)

        self._dirty = False

    def _fetch_instances(self):
        pass
        for i in range(len(self.records)):
            pass
            self.records[i]._fetch_instances()


    def _write__seq(self, io=None):
        super(VornProfileLog1Response, self)._write__seq(io)
        self._io.write_u4be(self.request_timestamp)
        for i in range(len(self.records)):
            pass
            self.records[i]._write__seq(self._io)


    def _check(self):
        if len(self.records) != 4:
            raise kaitaistruct.ConsistencyError(u"records", 4, len(self.records))
        for i in range(len(self.records)):
            pass

        self._dirty = False
