"""VornProfileThreePhaseIntervalsResponseBlock as pure Python in the form a structure compiler
gives read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

from . import vorn_profile_three_phase_interval_record
from . import vorn_profile_three_phase_intervals_block_header

class VornProfileThreePhaseIntervalsResponseBlock(ReadWriteKaitaiStruct):
    """Three phase intervals are requested from meters by a profile request.
    Responses are returned over a number of frames (messages).
    A block is made up of the data portion of multiple frames concatenated 
    together plus a block header.
    This file defines the shape of a block.
    """
    def __init__(self, len_data, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self
        self.len_data = len_data

    def _read(self):
        self.block_header = vorn_profile_three_phase_intervals_block_header.VornProfileThreePhaseIntervalsBlockHeader(self._io)
        self.block_header._read()
        self.intervals = []
        for i in range(((self.len_data - 6) - self.block_header.num_channel_ids * 3) // (2 + self.block_header.num_channel_ids * 4)):
            _t_intervals = vorn_profile_three_phase_interval_record.VornProfileThreePhaseIntervalRecord(self.block_header.num_channel_ids, self._io)
            _t_intervals._read()
            self.intervals.append(_t_intervals)

        self._dirty = False

    def _fetch_instances(self):
        pass
        self.block_header._fetch_instances()
        for i in range(len(self.intervals)):
            pass
            self.intervals[i]._fetch_instances()


    def _write__seq(self, io=None):
        super(VornProfileThreePhaseIntervalsResponseBlock, self)._write__seq(io)
        self.block_header._write__seq(self._io)
        for i in range(len(self.intervals)):
            pass
            self.intervals[i]._write__seq(self._io)


    def _check(self):
        if len(self.intervals) != ((self.len_data - 6) - self.block_header.num_channel_ids * 3) // (2 + self.block_header.num_channel_ids * 4):
            raise kaitaistruct.ConsistencyError(u"intervals", ((self.len_data - 6) - self.block_header.num_channel_ids * 3) // (2 + self.block_header.num_channel_ids * 4), len(self.intervals))
        for i in range(len(self.intervals)):
            pass
            if self.intervals[i].num_channel_data != self.block_header.num_channel_ids:
                raise kaitaistruct.ConsistencyError(u"intervals", self.block_header.num_channel_ids, self.intervals[i].num_channel_data)

        self._dirty = False
