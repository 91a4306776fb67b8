"""VornMessage: construction, the choice of record by object identifier, writing and checking."""
import enum
import gc
import sys
import traceback

import pytest

from vorn_frame_protocol.generated import vorn_message
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.vendor.kaitaistruct import ConsistencyError, ConsistencyNotCheckedError

ObjectId = VornMessage.ObjectIdType
BLOCK_RATES = [f"tariff_{g}_block_{b}_rate_{r}" for g in ("future", "active") for b in range(1, 9) for r in range(1, 9)]

# The record class each identifier selects.
SELECTS = {
    "U4leValueRec": BLOCK_RATES + """
        three_phase_total_active_import three_phase_total_active_export three_phase_total_reactive_import
        three_phase_total_reactive_export three_phase_total_apparent_import three_phase_total_apparent_export
        tariff_active_prepayment_emergency_credit tariff_active_prepayment_ecredit_availability
        tariff_active_prepayment_debt_recovery_rate tariff_future_prepayment_emergency_credit
        tariff_future_prepayment_ecredit_availability tariff_future_prepayment_debt_recovery_rate
        tariff_active_gas tariff_future_gas tariff_future_element_b_tou_rate_1 tariff_future_element_b_tou_rate_2
        tariff_future_element_b_tou_rate_3 tariff_future_element_b_tou_rate_4 tariff_active_element_b_tou_rate_1
        tariff_active_element_b_tou_rate_2 tariff_active_element_b_tou_rate_3 tariff_active_element_b_tou_rate_4
        tariff_active_standing_charge tariff_future_standing_charge tariff_future_activation_datetime
        tariff_active_price tariff_active_element_b_price""".split(),
    "U1ValueRec": """tariff_active_tou_rate tariff_active_block_rate tariff_active_price_index_current
        tariff_active_element_b_tou_rate tariff_active_element_b_price_index_current tariff_future_tou_flag""".split(),
    "FlagRec": """daylight_savings_correction_flag prepay_enabled_flag prepay_no_debt_recovery_when_emergency_credit_flag
        prepay_no_standing_charge_when_power_fail_flag""".split(),
    "InstantaneousActivePowerRec": """instantaneous_active_power element_a_instantaneous_active_power_import
        element_b_instantaneous_active_power_import""".split(),
    "TariffTimeSwitchSettingsRec": ["tariff_time_switch_element_a_or_single", "tariff_time_switch_element_b"],
    "SerialRec": ["serial", "three_phase_serial"],
    "TariffThresholdValuesRec": ["tariff_active_threshold_values", "tariff_future_threshold_values"],
    "TariffThresholdMaskRec": ["tariff_active_threshold_mask", "tariff_future_threshold_mask"],
    "ReadingRec": ["read_element_b", "read_element_a"],
    "FirmwareRec": ["firmware_version"],
    "ThreePhaseHardwareConfigurationRec": ["three_phase_hardware_configuration"],
    "InstantaneousVoltageRec": ["instantaneous_voltage"],
    "ThreePhaseInstantaneousVoltageL1Rec": ["three_phase_instantaneous_voltage_l1"],
    "ThreePhaseInstantaneousVoltageL2Rec": ["three_phase_instantaneous_voltage_l2"],
    "ThreePhaseInstantaneousVoltageL3Rec": ["three_phase_instantaneous_voltage_l3"],
    "HardwareRec": ["hardware_version"],
    "TimeRec": ["time"],
    "PrepayBalanceRec": ["prepay_balance"],
    "PrepayTokenSendRec": ["prepay_token_send"],
    "MonetaryInfoTransactionCountRec": ["monetary_info_transaction_count"],
    "MonetaryInfoTransactionDetailsRec": ["monetary_info_transaction_details"],
    "CsqNetOpRec": ["csq_net_op"],
    "BacklightRec": ["backlight"],
    "LoadSwitchRec": ["load_switch"],
    "DefaultRec": """instantaneous_reactive_power instantaneous_current average_current average_voltage
        instantaneous_power_factor instantaneous_frequency average_frequency three_phase_read
        three_phase_initiate_read active_import_demand active_export_demand reactive_import_demand
        reactive_export_demand reactive_energy_quadrant_1_demand reactive_energy_quadrant_2_demand
        reactive_energy_quadrant_3_demand reactive_energy_quadrant_4_demand
        decimal_places_displayed_in_energy_registers event_log tariff_active_tou_flag""".split(),
}
RECORD_OF = {name: record for record, names in SELECTS.items() for name in names}

# The order in which the identifiers with a case are compared.
CHAIN = """
element_b_instantaneous_active_power_import tariff_active_block_7_rate_5 tariff_active_block_6_rate_5
tariff_future_block_6_rate_3 tariff_future_block_5_rate_7 tariff_future_block_3_rate_4
tariff_active_element_b_tou_rate_3 tariff_future_block_4_rate_5 element_a_instantaneous_active_power_import
tariff_future_block_8_rate_6 tariff_active_threshold_values tariff_active_block_7_rate_3
tariff_active_block_1_rate_4 three_phase_total_apparent_import tariff_active_block_7_rate_2
tariff_active_block_8_rate_4 tariff_future_block_7_rate_3 tariff_active_block_5_rate_7 tariff_future_block_3_rate_3
instantaneous_active_power tariff_active_block_5_rate_8 tariff_active_block_3_rate_3
tariff_active_prepayment_ecredit_availability tariff_future_block_1_rate_4 tariff_active_block_1_rate_8
tariff_active_block_8_rate_6 tariff_future_block_1_rate_2 tariff_future_element_b_tou_rate_1
tariff_active_block_3_rate_8 three_phase_instantaneous_voltage_l3 tariff_active_block_6_rate_3
tariff_future_block_8_rate_1 tariff_active_element_b_price_index_current tariff_active_block_2_rate_2
daylight_savings_correction_flag tariff_active_prepayment_emergency_credit tariff_future_block_7_rate_7
tariff_future_activation_datetime tariff_future_block_2_rate_1 tariff_active_element_b_tou_rate_4
tariff_future_block_8_rate_7 tariff_future_block_2_rate_2 tariff_time_switch_element_a_or_single
tariff_future_block_6_rate_2 prepay_token_send csq_net_op tariff_active_block_4_rate_4 tariff_active_block_6_rate_8
tariff_active_block_7_rate_1 tariff_future_block_1_rate_8 tariff_future_element_b_tou_rate_2
tariff_future_block_5_rate_4 tariff_active_block_3_rate_4 tariff_active_block_5_rate_1 tariff_active_block_1_rate_7
three_phase_serial hardware_version tariff_future_block_7_rate_4 tariff_future_standing_charge
three_phase_total_reactive_export tariff_active_block_3_rate_7 tariff_future_block_6_rate_1
tariff_future_block_3_rate_8 tariff_active_element_b_tou_rate tariff_active_block_5_rate_2
tariff_future_block_7_rate_5 tariff_future_block_2_rate_4 tariff_active_element_b_tou_rate_1
tariff_active_block_8_rate_2 tariff_active_block_2_rate_7 tariff_active_block_3_rate_5 tariff_future_block_5_rate_2
tariff_future_block_3_rate_1 tariff_future_block_3_rate_6 tariff_future_prepayment_debt_recovery_rate time
tariff_future_block_1_rate_1 tariff_active_block_8_rate_3 tariff_future_prepayment_emergency_credit
tariff_active_block_1_rate_3 tariff_active_block_1_rate_5 tariff_active_block_8_rate_8 tariff_future_block_3_rate_5
tariff_active_block_2_rate_5 tariff_future_block_6_rate_7 monetary_info_transaction_details
tariff_active_block_5_rate_3 tariff_active_block_4_rate_1 tariff_future_block_6_rate_5 tariff_future_block_8_rate_3
tariff_future_block_8_rate_2 tariff_active_block_7_rate_6 tariff_active_block_8_rate_1 tariff_time_switch_element_b
three_phase_instantaneous_voltage_l1 tariff_future_block_7_rate_6 tariff_active_block_2_rate_1
tariff_active_block_4_rate_2 read_element_b tariff_active_standing_charge tariff_future_block_8_rate_5
tariff_future_block_2_rate_5 tariff_future_block_8_rate_4 tariff_active_block_7_rate_4 tariff_active_block_5_rate_4
serial three_phase_hardware_configuration tariff_active_block_1_rate_1 instantaneous_voltage
tariff_active_block_3_rate_1 tariff_active_block_2_rate_8 tariff_active_block_rate tariff_active_gas
tariff_future_block_2_rate_6 tariff_future_block_6_rate_4 tariff_active_block_8_rate_5 tariff_active_block_1_rate_6
tariff_future_block_3_rate_7 prepay_no_debt_recovery_when_emergency_credit_flag tariff_active_block_7_rate_7
tariff_active_block_5_rate_5 tariff_active_element_b_tou_rate_2 tariff_active_block_2_rate_6
tariff_future_block_4_rate_2 tariff_active_block_4_rate_3 tariff_future_block_1_rate_6 tariff_active_block_4_rate_7
prepay_no_standing_charge_when_power_fail_flag tariff_future_block_4_rate_3 tariff_future_gas prepay_balance
tariff_active_block_4_rate_5 tariff_active_block_6_rate_2 tariff_active_block_3_rate_2
tariff_active_price_index_current tariff_active_block_1_rate_2 tariff_active_block_3_rate_6
tariff_future_block_4_rate_4 tariff_active_block_6_rate_1 tariff_future_block_7_rate_8 tariff_future_block_7_rate_2
tariff_future_block_4_rate_6 tariff_active_block_2_rate_4 tariff_future_block_1_rate_3
three_phase_total_reactive_import tariff_future_threshold_values tariff_future_block_5_rate_3
tariff_future_element_b_tou_rate_3 three_phase_instantaneous_voltage_l2 tariff_active_block_4_rate_8
tariff_future_block_2_rate_7 tariff_active_block_6_rate_4 tariff_future_tou_flag tariff_future_block_1_rate_7
tariff_future_block_5_rate_8 tariff_future_block_1_rate_5 three_phase_total_apparent_export
tariff_active_block_6_rate_7 tariff_future_block_5_rate_5 tariff_future_threshold_mask tariff_future_block_6_rate_6
tariff_future_element_b_tou_rate_4 tariff_active_block_5_rate_6 tariff_future_block_2_rate_8
tariff_future_block_3_rate_2 prepay_enabled_flag tariff_future_block_2_rate_3 tariff_future_block_7_rate_1
tariff_active_prepayment_debt_recovery_rate three_phase_total_active_import tariff_future_block_4_rate_7
tariff_future_block_5_rate_1 tariff_future_block_6_rate_8 three_phase_total_active_export
tariff_active_element_b_price load_switch tariff_active_block_2_rate_3 tariff_future_block_8_rate_8
tariff_active_block_4_rate_6 tariff_active_price read_element_a tariff_active_block_6_rate_6 backlight
tariff_active_block_7_rate_8 firmware_version tariff_future_prepayment_ecredit_availability
tariff_future_block_4_rate_1 tariff_active_threshold_mask tariff_active_tou_rate tariff_future_block_5_rate_6
tariff_future_block_4_rate_8 monetary_info_transaction_count tariff_active_block_8_rate_7
""".split()

PAYLOAD = bytes(80)  # long enough for every record, and a member for every enumerated field


def test_the_tables_above_cover_each_identifier_once():
    assert sorted(RECORD_OF) == sorted(m.name for m in ObjectId) and len(RECORD_OF) == 213
    assert len(CHAIN) == 193 and set(CHAIN) == set(RECORD_OF) - set(SELECTS["DefaultRec"])


def read_message(stream, object_id, data=PAYLOAD, root=None):
    message = VornMessage(len(data), object_id, stream(data), None, root)
    message._read()
    return message


@pytest.mark.parametrize("name", [m.name for m in ObjectId])
def test_each_identifier_selects_its_record(stream, name):
    message = read_message(stream, ObjectId[name])
    record = message.message
    assert type(record) is getattr(VornMessage, RECORD_OF[name])
    assert record._parent is message and record._root is message
    consumed = message._io.pos()
    out = stream(consumed)
    assert message._write__seq(out) is None  # a message just read needs no check to be written
    assert out.to_byte_array() == PAYLOAD[:consumed]
    assert message._fetch_instances() is None and message._check() is None


@pytest.mark.parametrize("object_id", [
    0xFFC802, 0x600100, None, "serial", b"\xff\xc8\x02", 1.5, VornMessage.DayOfWeekType.sunday,
    enum.IntEnum("Ids", {"serial": 0x600100}).serial,
])
def test_other_values_select_the_default_record(stream, object_id):
    message = read_message(stream, object_id, data=b"\xff\xff\xff\xff")
    assert type(message.message) is VornMessage.DefaultRec
    assert message.message.payload == b"\xff\xff\xff\xff"


class Asker:
    """An identifier that records what it is compared with and equals the member named `target`."""

    def __init__(self, target):
        self.target, self.asked = target, []

    def __eq__(self, other):
        self.asked.append(other)
        return 1 if other.name == self.target else 0

    __hash__ = None


@pytest.mark.parametrize("target", [CHAIN[0], "serial", "tariff_active_price", CHAIN[-1], "event_log"])
def test_the_four_methods_compare_along_the_case_order(stream, target):
    expected = CHAIN[:CHAIN.index(target) + 1] if target in CHAIN else CHAIN
    asker = Asker(target)
    message = VornMessage(0, asker, stream(PAYLOAD))

    def asked_by(call):
        asker.asked.clear()
        call()
        assert all(member is ObjectId[member.name] for member in asker.asked)
        return [member.name for member in asker.asked]

    assert asked_by(message._read) == expected
    assert type(message.message) is getattr(VornMessage, RECORD_OF[target])
    consumed = message._io.pos()
    for call in [message._fetch_instances, message._check, lambda: message._write__seq(stream(consumed))]:
        assert asked_by(call) == expected


def test_members_whose_equality_was_redefined_walk_the_chain(monkeypatch, stream):
    asked = []

    def equal(self, other):
        asked.append(other.name)
        return self is other

    monkeypatch.setattr(ObjectId, "__eq__", equal, raising=False)
    assert type(read_message(stream, ObjectId.serial).message) is VornMessage.SerialRec
    assert asked == CHAIN[:CHAIN.index("serial") + 1]


def test_a_failing_comparison_ends_the_read(stream):
    class Failing:
        def __eq__(self, other):
            raise LookupError(other.name)

    message = VornMessage(0, Failing(), stream(PAYLOAD))
    with pytest.raises(LookupError, match=CHAIN[0]):
        message._read()
    assert not hasattr(message, "message")


def test_classes_are_reached_through_the_module_global(monkeypatch, stream):
    class Marker(VornMessage.U4leValueRec):
        pass

    class Derived(VornMessage):
        U4leValueRec = Marker

    message = Derived(4, ObjectId.tariff_active_price, stream(PAYLOAD))
    message._read()
    assert type(message.message) is VornMessage.U4leValueRec

    monkeypatch.setattr(vorn_message, "VornMessage", Derived)
    assert type(read_message(stream, ObjectId.tariff_active_price).message) is Marker
    renumbered = enum.Enum("ObjectIdType", [(m.name, m.value) for m in ObjectId])
    Derived.ObjectIdType = renumbered
    assert type(read_message(stream, ObjectId.tariff_active_price).message) is VornMessage.DefaultRec
    assert type(read_message(stream, renumbered.tariff_active_price).message) is Marker


def test_an_alias_met_earlier_in_the_chain_wins(monkeypatch, stream):
    values = {m.name: m.value for m in ObjectId}
    values["time"] = values["serial"]  # `time` is compared before `serial`, and is now the same member
    aliased = enum.Enum("ObjectIdType", list(values.items()))
    assert aliased.time is aliased.serial
    monkeypatch.setattr(VornMessage, "ObjectIdType", aliased)
    assert type(read_message(stream, aliased.serial).message) is VornMessage.TimeRec


def test_a_member_rebound_on_the_class_selects_by_what_the_class_now_holds(stream):
    """A member's case may be remembered, but only while the class is as it was."""
    serial = ObjectId.serial
    assert type(read_message(stream, serial).message) is VornMessage.SerialRec
    type.__setattr__(ObjectId, "serial", ObjectId.time)  # past the enumeration's own guard
    try:
        assert type(read_message(stream, serial).message) is VornMessage.DefaultRec
    finally:
        type.__setattr__(ObjectId, "serial", serial)
    assert type(read_message(stream, serial).message) is VornMessage.SerialRec


@pytest.mark.parametrize("root", [None, 0, b"", False])
def test_a_false_root_makes_the_message_its_own_root(root):
    message = VornMessage(None, ObjectId.serial, None, "parent", root)
    assert (message._io, message._parent, message._root) == (None, "parent", message)
    assert (message.len_message, message.object_id) == (None, ObjectId.serial)
    assert not hasattr(message, "message")


def test_a_true_root_is_handed_to_the_record(stream):
    root = VornMessage(0, ObjectId.serial)
    message = read_message(stream, ObjectId.serial, data=b"S123", root=root)
    assert message._root is root and message.message._root is root and message.message.serial == "S123"


def test_a_failed_record_read_leaves_the_record_in_place(stream):
    message = VornMessage(0, ObjectId.tariff_active_price, stream(b"\x01\x02\x03"))
    with pytest.raises(EOFError):
        message._read()
    assert type(message.message) is VornMessage.U4leValueRec and not hasattr(message.message, "value")
    assert "message" not in vars(VornMessage(0, ObjectId.serial))


def build(object_id, record_class, root=None, **fields):
    message = VornMessage(0, object_id, None, None, root)
    record = record_class(None, message, message._root)
    vars(record).update(fields)
    record._check()
    message.message = record
    message._check()
    return message


@pytest.mark.parametrize("object_id", [ObjectId.time, 0x800800, ObjectId.instantaneous_current])
def test_writing_hands_the_stream_to_whatever_record_is_held(stream, object_id):
    message = build(object_id, VornMessage.U4leValueRec, value=1)
    out = stream(4)
    assert message._write__seq(out) is None
    assert out.to_byte_array() == b"\x01\x00\x00\x00"


@pytest.mark.parametrize("call", [
    lambda m: m._write__seq(), lambda m: m._write__seq(None), lambda m: m._write__seq(io=None),
    lambda m: VornMessage._write__seq(self=m)])
def test_writing_without_a_stream_argument_uses_the_message_stream(stream, call):
    message = build(ObjectId.backlight, VornMessage.BacklightRec, setting=VornMessage.BacklightSettingType.always_on_sp)
    message._io = message.message._io = stream(1)
    assert call(message) is None
    assert message._io.to_byte_array() == b"\x77"


def test_the_record_is_given_the_message_stream_after_the_base_call(stream):
    message = build(ObjectId.serial, VornMessage.SerialRec, serial="x")
    given = []
    stand_in = type("StandIn", (), {"_write__seq": lambda self, io: given.append(io) or "ignored"})()
    stand_in._parent = stand_in._root = message
    message.message = stand_in
    message._check()
    out = stream(0)
    assert message._write__seq(out) is None
    assert given == [out] and message._io is out


def test_write_failures(stream):
    message = VornMessage(0, ObjectId.serial, stream(3))
    message._dirty = False  # as if checked: it cannot be, with no record
    with pytest.raises(AttributeError, match="message"):
        message._write__seq()
    assert message._io.pos() == 0
    message.message = object()
    message._dirty = False
    del message._io
    with pytest.raises(AttributeError, match="_write__seq"):  # the method is looked up before its argument
        message._write__seq()
    with pytest.raises(TypeError):
        VornMessage._write__seq(object())
    unchecked = build(ObjectId.serial, VornMessage.SerialRec, serial="ABC")
    unchecked.len_message = 3
    with pytest.raises(ConsistencyNotCheckedError):
        unchecked._write__seq(stream(3))


class Alike:
    """A link that is another object but compares equal to the expected one."""

    def __init__(self, like):
        self.like = like

    def __ne__(self, other):
        return other is not self.like


def test_check_passes_for_links_set_by_read_or_equal_to_them(stream):
    for object_id in [ObjectId.serial, ObjectId.event_log, 0x600100]:
        message = read_message(stream, object_id)
        assert message._check() is None and message._check() is None
    message = build(ObjectId.backlight, VornMessage.U4leValueRec)
    message.message._root = Alike(message)
    message.message._parent = Alike(message)
    assert message._check() is None
    token = build(ObjectId.prepay_token_send, VornMessage.PrepayTokenSendRec, token="A" * 20)
    token.message.token = "A" * 19  # the record's own check is not the message's
    assert token._check() is None


def test_check_does_not_require_a_message_object():
    holder = type("Holder", (), {})()
    holder.object_id, holder._root = 0, "root"
    holder.message = type("Rec", (), {"_root": "root", "_parent": holder})()
    assert VornMessage._check(holder) is None


other_message = VornMessage(0, ObjectId.serial)
true_root = VornMessage(0, ObjectId.serial)


# (object identifier, message root, record links as (parent, root) or None for a bare record,
#  the ConsistencyError's (actual, expected) with "message" as its id; `M` is the message)
M = object()
CHECK_FAILURES = [
    (ObjectId.serial, None, None, (None, M)),
    (ObjectId.serial, None, (None, M), (None, M)),
    (ObjectId.time, None, (other_message, other_message), (other_message, M)),
    (0x800800, None, (M, other_message), (other_message, M)),
    (ObjectId.instantaneous_current, true_root, (M, M), (M, true_root)),
    (ObjectId.backlight, true_root, (None, true_root), (None, M)),
]


@pytest.mark.parametrize("object_id, root, links, error", CHECK_FAILURES)
def test_check_holds_the_record_to_this_message(object_id, root, links, error):
    message = VornMessage(0, object_id, None, None, root)
    record = VornMessage.U4leValueRec()
    if links is not None:
        record._parent, record._root = [message if link is M else link for link in links]
    message.message = record
    with pytest.raises(ConsistencyError) as raised:
        message._check()
    expected = tuple(message if value is M else value for value in error)
    assert raised.value.id == "message"
    assert (raised.value.actual, raised.value.expected) == expected


def test_check_failures_that_are_not_consistency_errors():
    message = VornMessage(0, ObjectId.serial)
    with pytest.raises(AttributeError, match="message"):
        message._check()
    message.message = None
    with pytest.raises(AttributeError, match="_root"):
        message._check()
    message.message = VornMessage.U4leValueRec(None, message, message)

    class Refusing:
        def __ne__(self, other):
            raise ArithmeticError

    message.message._root = Refusing()
    with pytest.raises(ArithmeticError):
        message._check()


# (what the runtime's ConsistencyError returns, what `raise` makes of it as (type, text))
RAISED = [
    (lambda *a, **k: KeyError("made"), (KeyError, "'made'")),
    (lambda *a, **k: KeyError, (KeyError, "")),
    (lambda *a, **k: "not an exception", (TypeError, "exceptions must derive from BaseException")),
]


@pytest.mark.parametrize("made, raised", RAISED, ids=["instance", "class", "other"])
def test_a_broken_link_raises_what_the_error_class_returns(monkeypatch, made, raised):
    monkeypatch.setattr(vorn_message.kaitaistruct, "ConsistencyError", made)
    message = VornMessage(0, ObjectId.serial)
    message.message = VornMessage.U4leValueRec()
    with pytest.raises(raised[0]) as info:
        message._check()
    assert type(info.value) is raised[0] and str(info.value) == raised[1]


# (call, the TypeError's text)
ARGUMENT_ERRORS = [
    (lambda: VornMessage(1), "__init__() takes at least 3 positional arguments (2 given)"),
    (lambda: VornMessage(1, 2, 3, 4, 5, 6), "__init__() takes at most 6 positional arguments (7 given)"),
    (lambda: VornMessage(len_message=1), "__init__() takes at least 3 positional arguments (2 given)"),
    (lambda: VornMessage(1, 2, io=None), "__init__() got an unexpected keyword argument 'io'"),
    (lambda: VornMessage(1, 2, len_message=1), "__init__() got multiple values for keyword argument 'len_message'"),
    (lambda: VornMessage(0, 0)._read(1), "_read() takes exactly 1 positional argument (2 given)"),
    (lambda: VornMessage._fetch_instances(), "_fetch_instances() takes exactly 1 positional argument (0 given)"),
    (lambda: VornMessage._check(), "_check() takes exactly 1 positional argument (0 given)"),
    (lambda: VornMessage(0, 0)._check(1), "_check() takes exactly 1 positional argument (2 given)"),
    (lambda: VornMessage._write__seq(), "_write__seq() takes at least 1 positional argument (0 given)"),
    (lambda: VornMessage(0, 0)._write__seq(1, 2), "_write__seq() takes at most 2 positional arguments (3 given)"),
    (lambda: VornMessage.U4leValueRec(1, 2, 3, 4), "__init__() takes at most 4 positional arguments (5 given)"),
    (lambda: VornMessage.U1ValueRec(1, _io=1), "__init__() got multiple values for keyword argument '_io'"),
    (lambda: VornMessage.U1ValueRec(io=1), "__init__() got an unexpected keyword argument 'io'"),
    (lambda: VornMessage.U4leValueRec()._read(1), "_read() takes exactly 1 positional argument (2 given)"),
    (lambda: VornMessage.U4leValueRec._read(), "_read() takes exactly 1 positional argument (0 given)"),
    (lambda: VornMessage.SerialRec()._write__seq(1, 2), "_write__seq() takes at most 2 positional arguments (3 given)"),
]


@pytest.mark.parametrize("call, text", ARGUMENT_ERRORS, ids=[t for _, t in ARGUMENT_ERRORS])
def test_argument_errors(call, text):
    with pytest.raises(TypeError) as raised:
        call()
    assert str(raised.value) == text
    method = text.split("(")[0]
    entry = traceback.extract_tb(raised.value.__traceback__)[-1].name  # the refusing method's own entry
    assert entry.startswith("vorn_frame_protocol.generated.vorn_message.") and entry.endswith(f".{method}")


def test_methods_take_self_by_keyword(stream):
    message = VornMessage(0, ObjectId.serial, _io=stream(b"AB"))
    VornMessage._read(self=message)
    assert message.message.serial == "AB"


def test_tracebacks_name_the_methods_with_the_module(stream):
    message = VornMessage(0, ObjectId.tariff_active_price, stream(b"\x01"))
    with pytest.raises(EOFError) as raised:
        message._read()
    names = [frame.name for frame in traceback.extract_tb(raised.value.__traceback__)]
    assert names[1:3] == ["vorn_frame_protocol.generated.vorn_message.VornMessage._read",
                          "vorn_frame_protocol.generated.vorn_message.U4leValueRec._read"]


def test_reading_writing_and_checking_leak_nothing(stream):
    samples = [ObjectId[names[0]] for names in SELECTS.values()] + [0xFFF937, "other"]

    def exercise():
        for object_id in samples:
            message = read_message(stream, object_id)
            message._fetch_instances()
            message._check()
            message._write__seq(stream(message._io.pos()))
        broken = build(ObjectId.serial, VornMessage.SerialRec, serial="AB")
        broken.message._parent = None
        with pytest.raises(ConsistencyError):
            broken._check()
        with pytest.raises(EOFError):
            read_message(stream, ObjectId.time, data=b"\x01")
        with pytest.raises(ConsistencyError):
            build(ObjectId.serial, VornMessage.SerialRec, serial="AB")._write__seq(stream(3))

    for _ in range(20):
        exercise()
    gc.collect()
    before = sys.getallocatedblocks()
    for _ in range(300):
        exercise()
    gc.collect()
    assert sys.getallocatedblocks() - before < 100
