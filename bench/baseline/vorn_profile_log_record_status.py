"""The two status bytes of a profile log record, with the layout of the package's stand-in:
six flags from the most significant bit down, then ten reserved bits."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornProfileLogRecordStatus(ReadWriteKaitaiStruct):
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.valid_data = self._io.read_bits_int_be(1) != 0
        self.reset = self._io.read_bits_int_be(1) != 0
        self.comms_error = self._io.read_bits_int_be(1) != 0
        self.power_fail = self._io.read_bits_int_be(1) != 0
        self.major_time_error = self._io.read_bits_int_be(1) != 0
        self.minor_time_error = self._io.read_bits_int_be(1) != 0
        self.reserved = self._io.read_bits_int_be(10)
        self._dirty = False

    def _fetch_instances(self):
        pass

    def _write__seq(self, io=None):
        super(VornProfileLogRecordStatus, self)._write__seq(io)
        self._io.write_bits_int_be(1, int(self.valid_data))
        self._io.write_bits_int_be(1, int(self.reset))
        self._io.write_bits_int_be(1, int(self.comms_error))
        self._io.write_bits_int_be(1, int(self.power_fail))
        self._io.write_bits_int_be(1, int(self.major_time_error))
        self._io.write_bits_int_be(1, int(self.minor_time_error))
        self._io.write_bits_int_be(10, self.reserved)

    def _check(self):
        self._dirty = False
