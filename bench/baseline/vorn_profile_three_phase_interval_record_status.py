"""The two status bytes of a three-phase interval record, with the layout of the package's
stand-in: nine flags from the most significant bit down, then seven reserved bits."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornProfileThreePhaseIntervalRecordStatus(ReadWriteKaitaiStruct):
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.valid_data = self._io.read_bits_int_be(1) != 0
        self.power_fail = self._io.read_bits_int_be(1) != 0
        self.phase_1_voltage_failure = self._io.read_bits_int_be(1) != 0
        self.phase_2_voltage_failure = self._io.read_bits_int_be(1) != 0
        self.phase_3_voltage_failure = self._io.read_bits_int_be(1) != 0
        self.security_access = self._io.read_bits_int_be(1) != 0
        self.md_reset = self._io.read_bits_int_be(1) != 0
        self.time_update = self._io.read_bits_int_be(1) != 0
        self.log_reset = self._io.read_bits_int_be(1) != 0
        self.reserved = self._io.read_bits_int_be(7)
        self._dirty = False

    def _fetch_instances(self):
        pass

    def _write__seq(self, io=None):
        super(VornProfileThreePhaseIntervalRecordStatus, self)._write__seq(io)
        self._io.write_bits_int_be(1, int(self.valid_data))
        self._io.write_bits_int_be(1, int(self.power_fail))
        self._io.write_bits_int_be(1, int(self.phase_1_voltage_failure))
        self._io.write_bits_int_be(1, int(self.phase_2_voltage_failure))
        self._io.write_bits_int_be(1, int(self.phase_3_voltage_failure))
        self._io.write_bits_int_be(1, int(self.security_access))
        self._io.write_bits_int_be(1, int(self.md_reset))
        self._io.write_bits_int_be(1, int(self.time_update))
        self._io.write_bits_int_be(1, int(self.log_reset))
        self._io.write_bits_int_be(7, self.reserved)

    def _check(self):
        self._dirty = False
