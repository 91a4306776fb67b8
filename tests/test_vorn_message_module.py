"""The vorn_message module: its set-up, the class VornMessage and its enumerations."""
import enum
import importlib
import subprocess
import sys
import textwrap

import pytest

from vorn_frame_protocol.generated import vorn_message
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.vendor import kaitaistruct

MODULE = "vorn_frame_protocol.generated.vorn_message"
ENUMERATIONS = ["ObjectIdType", "DayOfWeekType", "ThreePhaseMeterType", "BacklightSettingType",
                "ThreePhaseMiddleOutput", "LoadSwitchSettingType", "ThreePhaseFittedFlag"]
METHODS = ["__init__", "_read", "_fetch_instances", "_write__seq", "_check"]
RECORDS = """MonetaryInfoTransactionCountRec ThreePhaseInstantaneousVoltageL1Rec SerialRec PrepayBalanceRec
    ReadingRec PrepayTokenSendRec U1ValueRec ThreePhaseHardwareConfigurationRec LoadSwitchRec
    MonetaryInfoTransactionDetailsRec CsqNetOpRec TariffThresholdMaskRec ThreePhaseInstantaneousVoltageL3Rec
    FlagRec InstantaneousVoltageRec FirmwareRec ThreePhaseInstantaneousVoltageL2Rec U4leValueRec HardwareRec
    BacklightRec TariffTimeSwitchSettingsRec TariffThresholdValuesRec TimeRec DefaultRec
    InstantaneousActivePowerRec""".split()


def test_module_namespace():
    own = [k for k in vars(vorn_message) if not k.startswith("__") or k == "__test__"]
    assert own == ["kaitaistruct", "ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO", "Enum", "VornMessage",
                   "__test__"]
    assert vorn_message.kaitaistruct is kaitaistruct
    assert vorn_message.ReadWriteKaitaiStruct is kaitaistruct.ReadWriteKaitaiStruct
    assert vorn_message.Enum is enum.Enum
    assert vorn_message.__test__ == {} and vorn_message.__doc__ is None


def test_class_body_order_and_nested_classes():
    assert [k for k in vars(VornMessage) if not k.startswith("__") or k == "__init__"] == (
        ENUMERATIONS + METHODS + RECORDS)
    assert VornMessage.__bases__ == (kaitaistruct.ReadWriteKaitaiStruct,)
    assert (VornMessage.__module__, VornMessage.__qualname__) == (MODULE, "VornMessage")
    assert "depends on the object being read" in VornMessage.__doc__
    for name in ENUMERATIONS + RECORDS:
        nested = getattr(VornMessage, name)
        assert (nested.__module__, nested.__qualname__) == (MODULE, f"VornMessage.{name}")
        assert nested.__bases__ == ((enum.Enum,) if name in ENUMERATIONS else (kaitaistruct.ReadWriteKaitaiStruct,))
        assert (nested.__doc__ is None) == (name != "ReadingRec"), name
    assert "element A or B" in VornMessage.ReadingRec.__doc__


@pytest.mark.parametrize("cls", [VornMessage, VornMessage.SerialRec], ids=["VornMessage", "SerialRec"])
def test_methods_are_plain_functions_with_their_names(cls):
    assert [k for k in vars(cls) if k in METHODS] == METHODS
    for name in METHODS:
        method = vars(cls)[name]
        assert (method.__name__, method.__qualname__) == (name, f"{cls.__qualname__}.{name}")
        assert method.__module__ == MODULE
    assert vars(cls)["__init__"].__defaults__ == (None, None, None)
    assert vars(cls)["_write__seq"].__defaults__ == (None,)
    assert vars(cls)["_read"].__defaults__ is None


def test_a_later_import_yields_the_module_that_was_set_up():
    saved = sys.modules.pop(MODULE)
    try:
        again = importlib.import_module(MODULE)
        assert again is saved and again.VornMessage is VornMessage
    finally:
        sys.modules[MODULE] = saved


SETUP_PROBE = textwrap.dedent("""
    import importlib, sys, types
    import kaitaistruct as real
    import vorn_frame_protocol.vendor as vendor

    def use_runtime(changes):
        fake = types.ModuleType("vorn_frame_protocol.vendor.kaitaistruct")
        vars(fake).update({k: v for k, v in vars(real).items() if not k.startswith("__")})
        fake.__version__ = real.__version__
        for key, value in changes.items():
            if value is None:
                delattr(fake, key)
            else:
                setattr(fake, key, value)
        sys.modules[fake.__name__] = vendor.kaitaistruct = fake

    use_runtime(CHANGES)
    try:
        importlib.import_module("vorn_frame_protocol.generated.vorn_message")
        print("imported")
    except BaseException as e:
        print(type(e).__name__, e.args)
        assert "vorn_frame_protocol.generated.vorn_message" not in sys.modules
    use_runtime({})
    module = importlib.import_module("vorn_frame_protocol.generated.vorn_message")
    assert len(module.VornMessage.ObjectIdType) == 213 and module.__test__ == {}
""")


@pytest.mark.parametrize("changes, outcome", [
    ({"API_VERSION": (0, 8), "__version__": "0.8"},
     "Exception ('Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have 0.8',)"),
    ({"API_VERSION": (0,)}, "Exception ('Incompatible Kaitai Struct Python API: 0.9 or later is required, but you "
                            f"have {kaitaistruct.__version__}',)"),
    ({"API_VERSION": "0.9"}, "TypeError"),
    ({"API_VERSION": (0, 8), "__version__": None}, "AttributeError"),
    ({"ReadWriteKaitaiStruct": None, "API_VERSION": (0, 8)}, "ImportError"),
    ({"API_VERSION": (0, 9)}, "imported"),
    ({"API_VERSION": None}, "imported"),
], ids=["old", "short", "text", "old-without-version", "no-base", "0.9", "no-api-version"])
def test_runtime_guard_and_a_retry_after_a_failed_set_up(changes, outcome):
    probe = SETUP_PROBE.replace("CHANGES", repr(changes))
    done = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith(outcome)


def test_a_failed_set_up_is_reported_from_the_module_init():
    probe = SETUP_PROBE.replace("CHANGES", repr({"API_VERSION": (0, 8)})).replace(
        'print(type(e).__name__, e.args)', 'import traceback; traceback.print_exc(file=sys.stdout)')
    done = subprocess.run([sys.executable, "-c", probe], capture_output=True, text=True, timeout=60)
    assert f"in init {MODULE}" in done.stdout


# ---- Enumerations --------------------------------------------------------------------------------

ObjectId = VornMessage.ObjectIdType


def test_enumeration_sizes_and_order():
    sizes = [len(getattr(VornMessage, name)) for name in ENUMERATIONS]
    assert sizes == [213, 7, 2, 34, 2, 4, 2]
    for name in ENUMERATIONS:
        values = [m.value for m in getattr(VornMessage, name)]
        assert values == sorted(set(values)) and all(type(v) is int for v in values)
    assert list(ObjectId)[0] is ObjectId.firmware_version and list(ObjectId)[-1] is ObjectId.read_element_a


@pytest.mark.parametrize("name, value", [
    ("firmware_version", 0x000201), ("three_phase_hardware_configuration", 0x000503),
    ("tariff_time_switch_element_b", 0x0D00FF), ("serial", 0x600100), ("time", 0x800800),
    ("three_phase_serial", 0xD7FF10), ("prepay_balance", 0xFFC802), ("tariff_future_gas", 0xFFC965),
    ("tariff_active_element_b_tou_rate_4", 0xFFF704),
    ("tariff_future_block_1_rate_1", 0xFFF801), ("tariff_future_block_1_rate_8", 0xFFF808),
    ("tariff_future_block_2_rate_1", 0xFFF809), ("tariff_future_block_3_rate_5", 0xFFF815),
    ("tariff_future_block_8_rate_8", 0xFFF840), ("tariff_active_block_1_rate_1", 0xFFF901),
    ("tariff_active_block_3_rate_5", 0xFFF915), ("tariff_active_block_8_rate_8", 0xFFF940),
    ("csq_net_op", 0xFFFD1D), ("backlight", 0xFFFF10), ("event_log", 0xFFFF49), ("read_element_a", 0xFFFFFC),
])
def test_object_identifier_values(name, value):
    member = ObjectId(value)
    assert member is getattr(ObjectId, name) and member.name == name and member.value == value
    assert member != value and value != member


def test_block_rate_identifiers_follow_their_rule():
    for group, base in [("future", 0xFFF801), ("active", 0xFFF901)]:
        for block in range(1, 9):
            for rate in range(1, 9):
                assert getattr(ObjectId, f"tariff_{group}_block_{block}_rate_{rate}").value == (
                    base + 8 * (block - 1) + (rate - 1))


@pytest.mark.parametrize("enumeration, value", [
    (ObjectId, 0xFFF800), (ObjectId, 0xFFF841), (ObjectId, 0xFFF900), (ObjectId, 0xFFF941),
    (VornMessage.BacklightSettingType, 31), (VornMessage.BacklightSettingType, 0x65),
    (VornMessage.DayOfWeekType, 7), (VornMessage.LoadSwitchSettingType, 1),
])
def test_values_without_a_member(enumeration, value):
    with pytest.raises(ValueError):
        enumeration(value)


def test_small_enumerations():
    def members(name):
        return [(m.name, m.value) for m in getattr(VornMessage, name)]

    assert members("DayOfWeekType") == list(zip(
        ["sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"], range(7)))
    assert members("ThreePhaseMeterType") == [("kv_ct_operated", 0), ("jw_whole_current", 1)]
    assert members("ThreePhaseMiddleOutput") == [("auxiliary_relay_fitted", 0), ("pulse_output_fitted", 1)]
    assert members("ThreePhaseFittedFlag") == [("not_fitted", 0), ("fitted", 1)]
    assert members("LoadSwitchSettingType") == [
        ("normal_button_always", 0), ("no_button_prepay_mode", 0x66), ("no_button_credit_mode", 0x77),
        ("never_button_required", 0x88)]
    assert members("BacklightSettingType") == (
        [("normal_sp_or_always_off_3p", 0)] + [(f"n{n}_seconds_turn_off_3p", n) for n in range(1, 31)]
        + [("always_off_sp", 0x66), ("always_on_sp", 0x77), ("always_on_3p", 0xFF)])


def test_members_of_different_enumerations_are_unequal():
    zeros = [VornMessage.ThreePhaseMeterType.kv_ct_operated, VornMessage.ThreePhaseMiddleOutput.auxiliary_relay_fitted,
             VornMessage.ThreePhaseFittedFlag.not_fitted, VornMessage.DayOfWeekType.sunday]
    assert all(a != b for a in zeros for b in zeros if a is not b)
    assert all(z != 0 for z in zeros)
