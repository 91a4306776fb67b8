"""Text forms of a three-phase block header and of an interval record status."""
import traceback
import types
from datetime import datetime, timezone

import pytest

from conftest import assert_no_leak, make_stream, spying, traceback_names
from vorn_frame_protocol import util
from vorn_frame_protocol import vorn_profile_three_phase_interval_record_status as status_text
from vorn_frame_protocol import vorn_profile_three_phase_intervals_block_header as header_text
from vorn_frame_protocol.generated import vorn_profile_three_phase_interval_record_status as status_module
from vorn_frame_protocol.generated import vorn_profile_three_phase_intervals_block_header as header_module
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_block import (
    VornProfileThreePhaseIntervalsResponseBlock as Block)

HeaderText = header_text.VornProfileThreePhaseIntervalsBlockHeader
StatusText = status_text.VornProfileThreePhaseIntervalRecordStatus
header_pretty_print = header_text.vorn_profile_three_phase_intervals_block_header_pretty_print
status_pretty_print = status_text.vorn_profile_three_phase_interval_record_status_pretty_print
FLAGS = ("valid_data", "power_fail", "phase_1_voltage_failure", "phase_2_voltage_failure",
         "phase_3_voltage_failure", "security_access", "md_reset", "time_update", "log_reset")
HEADER_HEX = "2e1a8c00" "1e" "02" "0a0bff" "010203"
HEADER_TEXT = ("VornProfileThreePhaseIntervalsBlockHeader(block_start_time=2024-07-05 10:48:32+00:00, "
               "interval_duration=30, num_channel_ids=2, channel_ids=(0a0bff, 010203))")


def header(**fields):
    values = dict(channel_ids=[], block_start_time=0, interval_duration=30, num_channel_ids=0)
    values.update(fields)
    return types.SimpleNamespace(**values)


def flags(**changes):
    values = dict.fromkeys(FLAGS, False)
    values.update(changes)
    return types.SimpleNamespace(**values)


@pytest.mark.parametrize("module, names", [
    (header_text, ["VornProfileThreePhaseIntervalsBlockHeaderGenerated", "vorn_epoch_seconds_to_datetime",
                   "VornProfileThreePhaseIntervalsBlockHeader",
                   "vorn_profile_three_phase_intervals_block_header_pretty_print", "__test__"]),
    (status_text, ["VornProfileThreePhaseIntervalRecordStatusGenerated", "VornProfileThreePhaseIntervalRecordStatus",
                   "vorn_profile_three_phase_interval_record_status_pretty_print", "__test__"]),
])
def test_module_namespace(module, names):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == names
    assert module.__doc__ is None and module.__test__ == {}


@pytest.mark.parametrize("cls, base, pretty_print", [
    (HeaderText, header_module.VornProfileThreePhaseIntervalsBlockHeader, header_pretty_print),
    (StatusText, status_module.VornProfileThreePhaseIntervalRecordStatus, status_pretty_print),
])
def test_classes_and_functions(cls, base, pretty_print):
    module = cls.__module__
    assert module == f"vorn_frame_protocol.{base.__module__.rpartition('.')[2]}"
    assert cls.__bases__ == (base,) and cls.__qualname__ == base.__name__ and cls.__doc__ is None
    assert [k for k in vars(cls) if k not in ("__module__", "__doc__")] == ["__str__"]
    assert (cls.__str__.__qualname__, cls.__str__.__module__, cls.__str__.__annotations__) == (
        f"{base.__name__}.__str__", module, {"return": "str"})
    assert (pretty_print.__qualname__, pretty_print.__module__, pretty_print.__doc__) == (
        pretty_print.__name__, module, None)
    assert pretty_print.__annotations__ == {"rec": f"{base.__name__}Generated", "return": "str"}


# --- block header ----------------------------------------------------------------------

@pytest.mark.parametrize("fields, tail", [
    (dict(), "interval_duration=30, num_channel_ids=0, channel_ids=())"),
    (dict(channel_ids=[b"\x0a\x0b\xff"], num_channel_ids=1), "interval_duration=30, num_channel_ids=1, channel_ids=(0a0bff))"),
    (dict(channel_ids=(b"\x01\x02\x03", b"\xff\x00\x10")), "interval_duration=30, num_channel_ids=0, channel_ids=(010203, ff0010))"),
    (dict(channel_ids=iter([b"ab"]), interval_duration="15 min", num_channel_ids=None),
     "interval_duration=15 min, num_channel_ids=None, channel_ids=(6162))"),
])
def test_header_text(fields, tail):
    text = header_pretty_print(header(**fields))
    assert text == "VornProfileThreePhaseIntervalsBlockHeader(block_start_time=2000-01-01 00:00:00+00:00, " + tail


def test_header_of_a_read_block_and_of_the_subclass():
    data = bytes.fromhex(HEADER_HEX)
    block = Block(len(data), make_stream(data))
    block._read()
    assert header_pretty_print(block.block_header) == HEADER_TEXT
    assert str(block.block_header) != HEADER_TEXT
    own = HeaderText(make_stream(data))
    own._read()
    assert str(own) == HEADER_TEXT and repr(own).startswith("<vorn_frame_protocol.vorn_profile_three_phase_interval")


def test_header_reads_in_order_and_calls_the_time_utility_once(monkeypatch):
    calls, log = [], []
    monkeypatch.setattr(header_text, "vorn_epoch_seconds_to_datetime", lambda *a, **k: calls.append((a, k)) or 7)
    Spy = spying(object, log, "rec")
    rec = Spy()
    for name, value in dict(channel_ids=[b"\x01"], block_start_time=12, interval_duration=1, num_channel_ids=1).items():
        object.__setattr__(rec, name, value)
    assert header_pretty_print(rec=rec).endswith("block_start_time=7, interval_duration=1, num_channel_ids=1, "
                                                 "channel_ids=(01))")
    assert calls == [((12,), {})]
    assert log == ["rec.channel_ids", "rec.block_start_time", "rec.interval_duration", "rec.num_channel_ids"]


class StopsIteration:
    def hex(self):
        raise StopIteration


@pytest.mark.parametrize("rec, error, text, in_generator", [
    (header(channel_ids=b"\x01\x02"), AttributeError, "'int' object has no attribute 'hex'", True),
    (header(channel_ids=None), TypeError, "'NoneType' object is not iterable", False),
    (header(channel_ids=[b"\x01", bytearray(b"\x02"), memoryview(b"\x03"), 5]), AttributeError,
     "'int' object has no attribute 'hex'", True),
    (header(channel_ids=[StopsIteration()]), RuntimeError, "generator raised StopIteration", False),
    (types.SimpleNamespace(block_start_time=0), AttributeError, "channel_ids", False),
])
def test_header_failures(rec, error, text, in_generator):
    with pytest.raises(error, match=text) as info:
        header_pretty_print(rec)
    names = traceback_names(info)
    assert names[1] == "vorn_frame_protocol.vorn_profile_three_phase_intervals_block_header" \
                       ".vorn_profile_three_phase_intervals_block_header_pretty_print"
    assert ("genexpr" in names) == in_generator
    if error is RuntimeError:
        cause = info.value.__cause__
        assert isinstance(cause, StopIteration)
        assert "genexpr" in [entry.name for entry in traceback.extract_tb(cause.__traceback__)]


def test_hex_results_must_be_str():
    class Odd:
        def hex(self):
            return 1

    with pytest.raises(TypeError, match="sequence item 0: expected str instance, int found"):
        header_pretty_print(header(channel_ids=[Odd()]))


# --- interval record status ------------------------------------------------------------

def test_status_text_of_valid_data_only():
    text = status_pretty_print(flags(valid_data=True))
    assert len(text) == 246
    assert text == ("VornProfileThreePhaseIntervalRecordStatus(valid_data=True, power_fail=False, "
                    "phase_1_voltage_failure=False, phase_2_voltage_failure=False, phase_3_voltage_failure=False, "
                    "security_access=False, md_reset=False, time_update=False, log_reset=False, )")


@pytest.mark.parametrize("hex_bytes, on", [
    ("8000", {"valid_data"}),
    ("4000", {"power_fail"}),
    ("2000", {"phase_1_voltage_failure"}),
    ("1000", {"phase_2_voltage_failure"}),
    ("0800", {"phase_3_voltage_failure"}),
    ("0400", {"security_access"}),
    ("0200", {"md_reset"}),
    ("0100", {"time_update"}),
    ("0080", {"log_reset"}),
    ("007f", set()),
    ("ffff", set(FLAGS)),
])
def test_status_bits_from_the_most_significant_down(hex_bytes, on):
    status = StatusText(make_stream(hex_bytes))
    status._read()
    assert str(status) == status_pretty_print(flags(**dict.fromkeys(on, True)))
    status._check()
    out = make_stream(2)
    status._write__seq(out)
    assert out.to_byte_array() == bytes.fromhex(hex_bytes)


def test_status_values_as_they_are_and_read_order():
    log = []
    Spy = spying(object, log, "rec")
    rec = Spy()
    for name, value in zip(FLAGS, [1, None, "x", 0, 2.5, True, False, b"", []]):
        object.__setattr__(rec, name, value)
    assert status_pretty_print(rec) == (
        "VornProfileThreePhaseIntervalRecordStatus(valid_data=1, power_fail=None, phase_1_voltage_failure=x, "
        "phase_2_voltage_failure=0, phase_3_voltage_failure=2.5, security_access=True, md_reset=False, "
        "time_update=b'', log_reset=[], )")
    assert log == [f"rec.{name}" for name in FLAGS]


def test_status_missing_flag_stops_the_rendering():
    log = []
    rec = spying(object, log, "rec")()
    for name in FLAGS[:6]:
        object.__setattr__(rec, name, False)
    with pytest.raises(AttributeError, match="md_reset"):
        status_pretty_print(rec)
    assert log == [f"rec.{name}" for name in FLAGS[:7]]


# --- __str__ and the argument rules of both modules -------------------------------------

@pytest.mark.parametrize("module, cls, name, data", [
    (header_text, HeaderText, "vorn_profile_three_phase_intervals_block_header_pretty_print", "0000000000" "00"),
    (status_text, StatusText, "vorn_profile_three_phase_interval_record_status_pretty_print", "0000"),
])
def test_str_checks_what_the_pretty_print_returns(monkeypatch, module, cls, name, data):
    obj = cls(make_stream(data))
    obj._read()

    class Text(str):
        pass

    monkeypatch.setattr(module, name, lambda rec: 5)
    with pytest.raises(TypeError, match="^Expected str, got int$"):
        str(obj)
    monkeypatch.setattr(module, name, lambda rec: Text("x"))
    with pytest.raises(TypeError, match="^Expected str, got Text$"):
        str(obj)
    monkeypatch.setattr(module, name, lambda rec: None)
    assert cls.__str__(obj) is None
    monkeypatch.setattr(module, name, lambda rec: "mine")
    assert str(obj) == "mine" and cls.__str__(self=obj) == "mine"
    monkeypatch.delattr(module, name)
    with pytest.raises(NameError, match=f"name '{name}' is not defined"):
        str(obj)


COUNT = "{}() takes exactly 1 positional argument ({} given)"


@pytest.mark.parametrize("function", [header_pretty_print, status_pretty_print, HeaderText.__str__,
                                      StatusText.__str__])
def test_argument_rules(function):
    name = function.__name__
    for args, given in (((), 0), ((1, 2), 2)):
        with pytest.raises(TypeError) as info:
            function(*args)
        assert str(info.value) == COUNT.format(name, given)
    keyword = "self" if name == "__str__" else "rec"
    with pytest.raises(TypeError, match=f"got multiple values for keyword argument '{keyword}'"):
        function(1, **{keyword: 1})
    with pytest.raises(TypeError, match="got an unexpected keyword argument 'other'"):
        function(other=1)


def test_time_utility_is_the_package_one():
    assert header_text.vorn_epoch_seconds_to_datetime is util.vorn_epoch_seconds_to_datetime
    assert util.vorn_epoch_seconds_to_datetime(86400) == datetime(2000, 1, 2, tzinfo=timezone.utc)


def test_no_leaks(monkeypatch):
    # The date-times of the time utility fill caches of the datetime module for a while.
    monkeypatch.setattr(header_text, "vorn_epoch_seconds_to_datetime", lambda seconds: seconds)
    data = bytes.fromhex(HEADER_HEX)
    status = StatusText(make_stream("c080"))
    status._read()

    def render():
        block_header = HeaderText(make_stream(data))
        block_header._read()
        str(block_header)
        str(status)
        status_pretty_print(flags(valid_data=1))
        for rec in (header(channel_ids=[StopsIteration()]), header(channel_ids=[1])):
            try:
                header_pretty_print(rec)
            except (RuntimeError, AttributeError):
                pass

    assert_no_leak(render)
