"""The header of a three-phase interval block, with the layout of the package's stand-in."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornProfileThreePhaseIntervalsBlockHeader(ReadWriteKaitaiStruct):
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.block_start_time = self._io.read_u4be()
        self.interval_duration = self._io.read_u1()
        self.num_channel_ids = self._io.read_u1()
        self.channel_ids = []
        for i in range(self.num_channel_ids):
            self.channel_ids.append(self._io.read_bytes(3))

        self._dirty = False

    def _fetch_instances(self):
        pass
        for i in range(len(self.channel_ids)):
            pass


    def _write__seq(self, io=None):
        super(VornProfileThreePhaseIntervalsBlockHeader, self)._write__seq(io)
        self._io.write_u4be(self.block_start_time)
        self._io.write_u1(self.interval_duration)
        self._io.write_u1(self.num_channel_ids)
        for i in range(len(self.channel_ids)):
            pass
            self._io.write_bytes(self.channel_ids[i])


    def _check(self):
        if len(self.channel_ids) != self.num_channel_ids:
            raise kaitaistruct.ConsistencyError(u"channel_ids", self.num_channel_ids, len(self.channel_ids))
        for i in range(len(self.channel_ids)):
            pass
            if len(self.channel_ids[i]) != 3:
                raise kaitaistruct.ConsistencyError(u"channel_ids", 3, len(self.channel_ids[i]))

        self._dirty = False
