"""VornProfileThreePhaseIntervalRecord as pure Python in the form a structure compiler gives
read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO


if getattr(kaitaistruct, "API_VERSION", (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

from . import vorn_profile_three_phase_interval_record_status

class VornProfileThreePhaseIntervalRecord(ReadWriteKaitaiStruct):
    def __init__(self, num_channel_data, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self
        self.num_channel_data = num_channel_data

    def _read(self):
        self.status = vorn_profile_three_phase_interval_record_status.VornProfileThreePhaseIntervalRecordStatus(self._io)
        self.status._read()
        self.channel_data = []
        for i in range(self.num_channel_data):
            self.channel_data.append(self._io.read_u4le())

        self._dirty = False

    def _fetch_instances(self):
        pass
        self.status._fetch_instances()
        for i in range(len(self.channel_data)):
            pass


    def _write__seq(self, io=None):
        super(VornProfileThreePhaseIntervalRecord, self)._write__seq(io)
        self.status._write__seq(self._io)
        for i in range(len(self.channel_data)):
            pass
            self._io.write_u4le(self.channel_data[i])


    def _check(self):
        if len(self.channel_data) != self.num_channel_data:
            raise kaitaistruct.ConsistencyError(u"channel_data", self.num_channel_data, len(self.channel_data))
        for i in range(len(self.channel_data)):
            pass

        self._dirty = False
