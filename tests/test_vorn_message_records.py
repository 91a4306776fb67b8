"""The 25 record classes nested in VornMessage: reading, writing, checks and failures."""
import pytest

from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.vendor.kaitaistruct import ConsistencyError

DayOfWeek = VornMessage.DayOfWeekType
LoadSwitch = VornMessage.LoadSwitchSettingType
Backlight = VornMessage.BacklightSettingType
Fitted = VornMessage.ThreePhaseFittedFlag

OPEN_ENDED = {"SerialRec", "HardwareRec", "FirmwareRec", "DefaultRec"}
TOKEN = "12345678901234567890"
SETTINGS = bytes(range(80))

# (record class, payload in hex, fields after reading it)
READS = [
    ("U4leValueRec", "01000000", {"value": 1}),
    ("U4leValueRec", "ffffffff", {"value": 0xFFFFFFFF}),
    ("U1ValueRec", "ff", {"value": 255}),
    ("FlagRec", "02", {"enabled_flag": 2}),
    ("PrepayBalanceRec", "feffffff", {"balance": -2}),
    ("PrepayBalanceRec", "00000080", {"balance": -(2**31)}),
    ("PrepayBalanceRec", "01000000", {"balance": 1}),
    ("DefaultRec", "", {"payload": b""}),
    ("DefaultRec", "00ff10", {"payload": b"\x00\xff\x10"}),
    ("MonetaryInfoTransactionCountRec", "e803", {"count": 1000}),
    ("InstantaneousVoltageRec", "ffff", {"voltage": 65535}),
    ("ThreePhaseInstantaneousVoltageL1Rec", "e803", {"voltage": 1000}),
    ("ThreePhaseInstantaneousVoltageL2Rec", "0100", {"voltage": 1}),
    ("ThreePhaseInstantaneousVoltageL3Rec", "0001", {"voltage": 256}),
    ("InstantaneousActivePowerRec", "3412", {"power": 0x1234}),
    ("ReadingRec", "01000000" "02000000" "03000000" "04000000",
     {"import_active": 1, "export_active": 2, "import_reactive": 3, "export_reactive": 4}),
    ("TariffThresholdValuesRec", "0201" "0300" "0400" "0500" "0600" "0700" "ffff",
     {"th1": 258, "th2": 3, "th3": 4, "th4": 5, "th5": 6, "th6": 7, "th7": 65535}),
    ("MonetaryInfoTransactionDetailsRec", "0001020304050607" "ffffffff" "ffffff7f",
     {"undecoded_bytes": bytes(range(8)), "payment_time": 0xFFFFFFFF, "payment_value": 2**31 - 1}),
    ("MonetaryInfoTransactionDetailsRec", "0000000000000000" "00000000" "00000080",
     {"undecoded_bytes": bytes(8), "payment_time": 0, "payment_value": -(2**31)}),
    ("TimeRec", "180c1f173b3b02",
     {"year": 24, "month": 12, "date": 31, "hour": 23, "minute": 59, "second": 59,
      "day_of_week": DayOfWeek.tuesday}),
    ("TimeRec", "00002059ff0000",
     {"year": 0, "month": 0, "date": 32, "hour": 89, "minute": 255, "second": 0,
      "day_of_week": DayOfWeek.sunday}),
    ("LoadSwitchRec", "66", {"setting": LoadSwitch.no_button_prepay_mode}),
    ("LoadSwitchRec", "88", {"setting": LoadSwitch.never_button_required}),
    ("BacklightRec", "ff", {"setting": Backlight.always_on_3p}),
    ("BacklightRec", "1e", {"setting": Backlight.n30_seconds_turn_off_3p}),
    ("SerialRec", "41420020", {"serial": "AB\x00 "}),
    ("SerialRec", "", {"serial": ""}),
    ("HardwareRec", "48572d33", {"hardware": "HW-3"}),
    ("FirmwareRec", "010203", {"version_bytes": [1, 2, 3]}),
    ("FirmwareRec", "", {"version_bytes": []}),
    ("PrepayTokenSendRec", TOKEN.encode().hex(), {"token": TOKEN}),
    ("TariffTimeSwitchSettingsRec", SETTINGS.hex(), {"switch_settings": SETTINGS}),
    ("CsqNetOpRec", "5f", {"network_operator": 2, "csq": 31}),
    ("CsqNetOpRec", "e3", {"network_operator": 7, "csq": 3}),
    ("TariffThresholdMaskRec", "81",
     {"rate8": True, "rate7": False, "rate6": False, "rate5": False,
      "rate4": False, "rate3": False, "rate2": False, "rate1": True}),
    ("TariffThresholdMaskRec", "01", {**{f"rate{i}": False for i in range(2, 9)}, "rate1": True}),
    ("ThreePhaseHardwareConfigurationRec", "a0000000",
     {"meter_type": VornMessage.ThreePhaseMeterType.jw_whole_current,
      "middle_output_terminals": VornMessage.ThreePhaseMiddleOutput.auxiliary_relay_fitted,
      "disconnect_switch": Fitted.fitted, "gsm_communications": Fitted.not_fitted,
      "real_time_clock": Fitted.not_fitted, "magnetic_detection": Fitted.not_fitted,
      "terminal_cover_tamper_switch": Fitted.not_fitted, "top_cover_tamper_switch": Fitted.not_fitted,
      "unused": b"\x00\x00\x00"}),
    ("ThreePhaseHardwareConfigurationRec", "5f010203",
     {"meter_type": VornMessage.ThreePhaseMeterType.kv_ct_operated,
      "middle_output_terminals": VornMessage.ThreePhaseMiddleOutput.pulse_output_fitted,
      "disconnect_switch": Fitted.not_fitted, "gsm_communications": Fitted.fitted,
      "real_time_clock": Fitted.fitted, "magnetic_detection": Fitted.fitted,
      "terminal_cover_tamper_switch": Fitted.fitted, "top_cover_tamper_switch": Fitted.fitted,
      "unused": b"\x01\x02\x03"}),
]


@pytest.mark.parametrize("name, payload, fields", READS, ids=[f"{r[0]}-{r[1][:16]}" for r in READS])
def test_read_then_write_gives_the_same_bytes(stream, name, payload, fields):
    data = bytes.fromhex(payload)
    trailing = b"" if name in OPEN_ENDED else b"\xee\xee"
    io = stream(data + trailing)
    record = getattr(VornMessage, name)(io)
    assert record._read() is None
    assert io.pos() == len(data)
    assert {f: getattr(record, f) for f in fields} == fields
    assert {f: type(getattr(record, f)) for f in fields} == {f: type(v) for f, v in fields.items()}

    out = stream(len(data))
    assert record._write__seq(out) is None  # a record just read needs no check to be written
    assert out.to_byte_array() == data


def test_a_record_stores_its_links_unchanged_and_no_fields():
    parent, root = object(), object()
    record = VornMessage.FlagRec(_root=root)
    assert (record._io, record._parent, record._root) == (None, None, root)
    record = VornMessage.DefaultRec(None, parent, None)
    assert record._parent is parent and record._root is None
    assert not hasattr(record, "payload")
    with pytest.raises(AttributeError):
        record._read()  # no stream to read from


# (record class, payload in hex, fields left set by the failed read)
SHORT_READS = [
    ("U4leValueRec", "010203", {}),
    ("PrepayBalanceRec", "", {}),
    ("InstantaneousVoltageRec", "01", {}),
    ("ReadingRec", "01000000" "0200", {"import_active": 1}),
    ("TariffThresholdValuesRec", "0100" "0200" "03", {"th1": 1, "th2": 2}),
    ("MonetaryInfoTransactionDetailsRec", "01020304050607", {}),
    ("TimeRec", "180c1f173b3b",
     {"year": 24, "month": 12, "date": 31, "hour": 23, "minute": 59, "second": 59}),
    ("LoadSwitchRec", "", {}),
    ("PrepayTokenSendRec", "41" * 19, {}),
    ("TariffTimeSwitchSettingsRec", "00" * 79, {}),
    ("CsqNetOpRec", "", {}),
    ("ThreePhaseHardwareConfigurationRec", "a0",
     {"meter_type": VornMessage.ThreePhaseMeterType.jw_whole_current,
      "middle_output_terminals": VornMessage.ThreePhaseMiddleOutput.auxiliary_relay_fitted,
      "disconnect_switch": Fitted.fitted, "gsm_communications": Fitted.not_fitted,
      "real_time_clock": Fitted.not_fitted, "magnetic_detection": Fitted.not_fitted,
      "terminal_cover_tamper_switch": Fitted.not_fitted, "top_cover_tamper_switch": Fitted.not_fitted}),
]


@pytest.mark.parametrize("name, payload, kept", SHORT_READS, ids=[r[0] for r in SHORT_READS])
def test_a_short_payload_fails_in_the_stream_and_keeps_earlier_fields(stream, name, payload, kept):
    record = getattr(VornMessage, name)(stream(bytes.fromhex(payload)))
    with pytest.raises(EOFError):
        record._read()
    assert {k: v for k, v in vars(record).items() if not k.startswith("_")} == kept


@pytest.mark.parametrize("name, payload", [
    ("SerialRec", "41ff"), ("HardwareRec", "80"), ("PrepayTokenSendRec", "41" * 19 + "c0")])
def test_text_beyond_ascii_fails_to_read_and_stores_nothing(stream, name, payload):
    record = getattr(VornMessage, name)(stream(bytes.fromhex(payload)))
    with pytest.raises(UnicodeDecodeError):
        record._read()
    assert not [k for k in vars(record) if not k.startswith("_")]


@pytest.mark.parametrize("name, field, raw, member", [
    ("BacklightRec", "setting", 0x1F, None),
    ("BacklightRec", "setting", 0x65, None),
    ("LoadSwitchRec", "setting", 0x01, None),
    ("TimeRec", "day_of_week", 0x07, None),
    ("BacklightRec", "setting", 0x66, Backlight.always_off_sp),
])
def test_an_enumeration_byte_without_member_is_kept_as_the_number(stream, name, field, raw, member):
    data = bytes(6) + bytes([raw]) if name == "TimeRec" else bytes([raw])
    record = getattr(VornMessage, name)(stream(data))
    record._read()
    assert getattr(record, field) == (member if member else raw)
    assert type(getattr(record, field)) is (type(member) if member else int)


def written(stream, record, size):
    out = stream(size)
    record._write__seq(out)
    return out.to_byte_array()


def test_enumeration_fields_write_their_value_and_refuse_plain_numbers(stream):
    backlight = VornMessage.BacklightRec()
    backlight.setting = DayOfWeek.saturday
    backlight._check()
    assert written(stream, backlight, 1) == b"\x06"

    load_switch = VornMessage.LoadSwitchRec()
    load_switch.setting = 0x66
    load_switch._check()
    with pytest.raises(AttributeError):
        written(stream, load_switch, 1)

    clock = VornMessage.TimeRec(stream(bytes.fromhex("180c1f173b3b02")))
    clock._read()
    clock.day_of_week = 2
    clock._check()
    out = stream(7)
    with pytest.raises(AttributeError):
        clock._write__seq(out)
    assert out.to_byte_array() == bytes.fromhex("180c1f173b3b00")  # the clock bytes went out first

    config = VornMessage.ThreePhaseHardwareConfigurationRec(stream(bytes.fromhex("a0000000")))
    config._read()
    config.meter_type = 1
    config._check()
    out = stream(4)
    with pytest.raises(AttributeError):
        config._write__seq(out)
    assert out.pos() == 0


def test_threshold_flags_write_through_int(stream):
    mask = VornMessage.TariffThresholdMaskRec()
    for i, flag in enumerate([1, 0, 0, 0, 0, 0, 0, True], start=1):
        setattr(mask, f"rate{9 - i}", flag)
    mask._check()
    assert written(stream, mask, 1) == b"\x81"
    mask.rate1 = "x"
    mask._check()
    with pytest.raises(ValueError):
        written(stream, mask, 1)


# (record class, fields, the check's ConsistencyError as (id, actual, expected))
CHECK_FAILURES = [
    ("MonetaryInfoTransactionDetailsRec", {"undecoded_bytes": bytes(7)}, ("undecoded_bytes", 7, 8)),
    ("MonetaryInfoTransactionDetailsRec", {"undecoded_bytes": bytes(9)}, ("undecoded_bytes", 9, 8)),
    ("PrepayTokenSendRec", {"token": "1" * 19}, ("token", 19, 20)),
    ("PrepayTokenSendRec", {"token": "1" * 21}, ("token", 21, 20)),
    ("TariffTimeSwitchSettingsRec", {"switch_settings": bytes(79)}, ("switch_settings", 79, 80)),
    ("ThreePhaseHardwareConfigurationRec", {"unused": b"\x00\x00"}, ("unused", 2, 3)),
    ("ThreePhaseHardwareConfigurationRec", {"unused": bytes(5)}, ("unused", 5, 3)),
]


@pytest.mark.parametrize("name, fields, error", CHECK_FAILURES, ids=[r[2][0] + str(r[2][1]) for r in CHECK_FAILURES])
def test_a_wrong_length_fails_the_check(name, fields, error):
    record = getattr(VornMessage, name)()
    vars(record).update(fields)
    with pytest.raises(ConsistencyError) as raised:
        record._check()
    assert (raised.value.id, raised.value.actual, raised.value.expected) == error


def test_checks_pass_on_the_right_lengths_and_ignore_everything_else():
    details = VornMessage.MonetaryInfoTransactionDetailsRec()
    details.undecoded_bytes = bytes(8)
    details.payment_time = "not even a number"
    assert details._check() is None
    token = VornMessage.PrepayTokenSendRec()
    token.token = "é" * 20
    with pytest.raises(UnicodeEncodeError):
        token._check()
    value = VornMessage.U1ValueRec()
    value.value = 300
    assert value._check() is None
    for name in ["SerialRec", "HardwareRec", "ReadingRec", "TimeRec", "DefaultRec", "CsqNetOpRec"]:
        assert getattr(VornMessage, name)()._check() is None
    for name in ["FirmwareRec", "PrepayTokenSendRec", "TariffTimeSwitchSettingsRec"]:
        with pytest.raises(AttributeError):
            getattr(VornMessage, name)()._check()


def test_wrong_lengths_are_written_as_they_are(stream):
    details = VornMessage.MonetaryInfoTransactionDetailsRec()
    details.undecoded_bytes, details.payment_time, details.payment_value = bytes(range(9)), 1, -1
    details._dirty = False  # the runtime refuses an unchecked write: see what the record itself writes
    assert written(stream, details, 17) == bytes(range(9)) + bytes.fromhex("01000000ffffffff")
    token = VornMessage.PrepayTokenSendRec()
    token.token = "A" * 19
    token._dirty = False
    assert written(stream, token, 20) == b"A" * 19 + b"\x00"


# (record class, fields, output size, bytes written, end-of-stream error as (id, actual, expected))
ENDS = [
    ("DefaultRec", {"payload": bytes(range(1, 8))}, 7, bytes(range(1, 8)), None),
    ("DefaultRec", {"payload": bytes(range(1, 8))}, 10, bytes(range(1, 8)) + bytes(3), ("payload", 3, 0)),
    ("DefaultRec", {"payload": b""}, 0, b"", None),
    ("SerialRec", {"serial": "ABC"}, 3, b"ABC", None),
    ("SerialRec", {"serial": "ABC"}, 5, b"ABC\x00\x00", ("serial", 2, 0)),
    ("HardwareRec", {"hardware": "ABC"}, 4, b"ABC\x00", ("hardware", 1, 0)),
    ("FirmwareRec", {"version_bytes": [1, 2, 3]}, 3, b"\x01\x02\x03", None),
    ("FirmwareRec", {"version_bytes": (1, 2, 3)}, 2, b"\x01\x02", ("version_bytes", 0, 0)),
    ("FirmwareRec", {"version_bytes": [1, 2, 3]}, 4, b"\x01\x02\x03\x00", ("version_bytes", 1, 0)),
    ("FirmwareRec", {"version_bytes": []}, 0, b"", None),
    ("FirmwareRec", {"version_bytes": []}, 2, b"\x00\x00", ("version_bytes", 2, 0)),
    ("U4leValueRec", {"value": 1}, 6, b"\x01\x00\x00\x00\x00\x00", None),
]


@pytest.mark.parametrize("name, fields, size, data, error", ENDS)
def test_open_ended_records_must_fill_the_stream(stream, name, fields, size, data, error):
    record = getattr(VornMessage, name)()
    vars(record).update(fields)
    record._check()
    out = stream(size)
    if error is None:
        assert record._write__seq(out) is None
    else:
        with pytest.raises(ConsistencyError) as raised:
            record._write__seq(out)
        assert (raised.value.id, raised.value.actual, raised.value.expected) == error
    assert out.to_byte_array() == data


def test_firmware_takes_the_length_of_its_list_and_nothing_more():
    firmware = VornMessage.FirmwareRec()
    with pytest.raises(AttributeError):
        firmware._fetch_instances()
    firmware.version_bytes = None
    with pytest.raises(TypeError):
        firmware._fetch_instances()
    firmware.version_bytes = [1, "not a byte"]
    assert firmware._fetch_instances() is None
    assert firmware._check() is None
    assert VornMessage.U4leValueRec()._fetch_instances() is None


class EndlessStream:
    """A stream that is never at its end and can neither read nor write; it may swap a record's field."""

    def __init__(self, record=None, field=None, value=None):
        self.swap = (record, field, value)

    def is_eof(self):
        record, field, value = self.swap
        if record is not None:
            setattr(record, field, value)
        return False


class Unindexable:
    def __len__(self):
        return 1

    def __getitem__(self, index):
        raise LookupError(index)


def test_firmware_looks_up_each_stream_operation_before_its_argument():
    firmware = VornMessage.FirmwareRec()
    firmware.version_bytes = Unindexable()
    firmware._check()
    with pytest.raises(AttributeError, match="write_u1"):
        firmware._write__seq(EndlessStream())
    firmware._io = EndlessStream(firmware, "version_bytes", ())
    with pytest.raises(AttributeError, match="append"):
        firmware._read()


def test_a_record_can_be_read_twice_from_where_the_stream_stands(stream):
    record = VornMessage.U4leValueRec(stream(bytes.fromhex("0100000002000000")))
    record._read()
    record._read()
    assert record.value == 2
