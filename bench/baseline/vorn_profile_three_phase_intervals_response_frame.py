"""VornProfileThreePhaseIntervalsResponseFrame as pure Python in the form a structure compiler
gives read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, 'API_VERSION', (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornProfileThreePhaseIntervalsResponseFrame(ReadWriteKaitaiStruct):
    """Three phase intervals are requested from meters by a profile request.
    Responses are returned over a number of frames (messages).
    This file defines the shape of one of those frames and it will be
    concatenated with others to make up a single block.
    We don't include the format byte here as it is in the vorn_data record.
    """
    def __init__(self, len_data, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self
        self.len_data = len_data

    def _read(self):
        self.block_is_last_flag = self._io.read_bits_int_be(1) != 0
        self.block_number = self._io.read_bits_int_be(7)
        self.frame_is_last_flag = self._io.read_bits_int_be(1) != 0
        self.frame_number = self._io.read_bits_int_be(7)
        self.frame_data = self._io.read_bytes(self.len_data - 2)
        self._dirty = False

    def _fetch_instances(self):
        pass

    def _write__seq(self, io=None):
        super(VornProfileThreePhaseIntervalsResponseFrame, self)._write__seq(io)
        self._io.write_bits_int_be(1, int(self.block_is_last_flag))
        self._io.write_bits_int_be(7, self.block_number)
        self._io.write_bits_int_be(1, int(self.frame_is_last_flag))
        self._io.write_bits_int_be(7, self.frame_number)
        self._io.write_bytes(self.frame_data)

    def _check(self):
        if len(self.frame_data) != self.len_data - 2:
            raise kaitaistruct.ConsistencyError(u"frame_data", self.len_data - 2, len(self.frame_data))
        self._dirty = False
