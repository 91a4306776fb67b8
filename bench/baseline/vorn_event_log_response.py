"""VornEventLogResponse as pure Python in the form a structure compiler gives read-write Python."""
# type: ignore

import kaitaistruct
from kaitaistruct import ReadWriteKaitaiStruct, KaitaiStream, BytesIO
from enum import Enum


if getattr(kaitaistruct, 'API_VERSION', (0, 9)) < (0, 9):
    raise Exception("Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have %s" % (kaitaistruct.__version__))

class VornEventLogResponse(ReadWriteKaitaiStruct):
    """Event log response - 10 event entries.
    """

    class EventIdType(Enum):
        bm_over_current = 1
        bm_faulty_contactor = 2
        bm_reverse_energy_detect = 3
        bm_terminal_cover_removed = 4
        bm_watchdog_reset = 5
        bm_nv_write_exceeded = 6
        bm_metrology_error = 7
        bm_memory_error = 8
        bm_module_removed = 9
        bm_magnetic_fraud = 10
        bm_non_legal_time = 11
        bm_spad_1_write = 15
        bm_spad_2_write = 16
        dsp_error = 17
        bm_comms_error = 18
        gw_comms_error = 19
        pf_tag_1_error = 20
        pf_tag_2_error = 21
        spare_0020 = 22
        spare_0040 = 23
        spare_0080 = 24
        non_legal_time = 25
        memory_type = 26
        memory_error = 27
        watchdog_reset = 28
        sw_image_wdog = 29
        sw_image_hes_previous = 30
        sw_image_applied = 31
        sw_image_bad = 32
        event_power_up = 33
        event_power_dn = 34
        event_image_received = 35
        event_log_reset_id = 36
        event_image_error = 37
        daily_log_snapshot = 38
        billing_log_snapshot = 39
        do_bind_command = 40
        do_unbind_command = 41
        new_image_applied = 42
        watchdog_image_applied = 43
        previous_image_applied = 44
        hes_msg_pending = 61
        sm_comms_error = 62
        wan_comms_error = 63
        han_comms_error_gas = 64
        han_comms_error_ihu = 65
        han_api_not_responding = 66
        spare_0040_2 = 67
        spare_0080_2 = 68
        non_legal_time_2 = 69
        memory_type_2 = 70
        memory_error_2 = 71
        watchdog_reset_2 = 72
        sw_image_wdog_2 = 73
        sw_image_hes_previous_2 = 74
        sw_image_applied_2 = 75
        sw_image_bad_2 = 76
        event_image_received_2 = 77
        event_log_reset_id_2 = 78
        han_device_joined = 80
        han_device_left = 81
        invalid_wan_message = 83
        event_power_up_2 = 84
        event_power_down = 85
        last_gasp_sent_to_hes = 86
        alarm_sent_to_hes = 87
        event_image_error_2 = 88
        gw_do_unbind_command = 89
        gw_do_bind_command = 90
        gw_new_image_applied = 91
        gw_watchdog_image_applied = 92
        gw_previous_image_applied = 93
        gsm_reset_no_connection = 94
        status_word_reset = 95
        zigbee_get_sw_ver_err = 96
        zigbee_send_mac_link_err = 97
        zigbee_shutodwn_err = 98
        zigbee_active_image_err = 99
        listening_socket_aborted = 104
        auto_roaming_disable = 105

    class ReadWriteFlags(Enum):
        read = 0
        write = 1
    def __init__(self, _io=None, _parent=None, _root=None):
        self._io = _io
        self._parent = _parent
        self._root = _root or self

    def _read(self):
        self.object_id = self._io.read_bytes(3)
        self.read_write = KaitaiStream.resolve_enum(VornEventLogResponse.ReadWriteFlags, self._io.read_u1())
        self.events = []
        for i in range(10):
            _t_events = VornEventLogResponse.EventRec(self._io, self, self._root)
            _t_events._read()
            self.events.append(_t_events)

        self._dirty = False

    def _fetch_instances(self):
        pass
        for i in range(len(self.events)):
            pass
            self.events[i]._fetch_instances()


    def _write__seq(self, io=None):
        super(VornEventLogResponse, self)._write__seq(io)
        self._io.write_bytes(self.object_id)
        self._io.write_u1(self.read_write.value)
        for i in range(len(self.events)):
            pass
            self.events[i]._write__seq(self._io)


    def _check(self):
        if len(self.object_id) != 3:
            raise kaitaistruct.ConsistencyError(u"object_id", 3, len(self.object_id))
        if len(self.events) != 10:
            raise kaitaistruct.ConsistencyError(u"events", 10, len(self.events))
        for i in range(len(self.events)):
            pass
            if self.events[i]._root != self._root:
                raise kaitaistruct.ConsistencyError(u"events", self._root, self.events[i]._root)
            if self.events[i]._parent != self:
                raise kaitaistruct.ConsistencyError(u"events", self, self.events[i]._parent)

        self._dirty = False

    class EventRec(ReadWriteKaitaiStruct):
        def __init__(self, _io=None, _parent=None, _root=None):
            self._io = _io
            self._parent = _parent
            self._root = _root

        def _read(self):
            self.timestamp = self._io.read_u4le()
            self.event_id = KaitaiStream.resolve_enum(VornEventLogResponse.EventIdType, self._io.read_u1())
            self.event_set = self._io.read_u1()
            self._dirty = False

        def _fetch_instances(self):
            pass

        def _write__seq(self, io=None):
            super(VornEventLogResponse.EventRec, self)._write__seq(io)
            self._io.write_u4le(self.timestamp)
            self._io.write_u1(self.event_id.value)
            self._io.write_u1(self.event_set)

        def _check(self):
            self._dirty = False
