"""The hand-written profile log modules: the status and request texts, and the profile log 2
response with its reader, text and decoding function."""
import subprocess
import sys
import types

import pytest

from conftest import assert_no_leak, make_stream, traceback_names, written
from vorn_frame_protocol import vorn_profile_log_2_record as record_2_module
from vorn_frame_protocol import vorn_profile_log_2_response as response_2_module
from vorn_frame_protocol import vorn_profile_log_record_status as status_module
from vorn_frame_protocol import vorn_profile_log_request as request_module
from vorn_frame_protocol.generated import vorn_profile_log_2_response as response_2_base_module
from vorn_frame_protocol.generated import vorn_profile_log_record_status as status_base_module
from vorn_frame_protocol.generated import vorn_profile_log_request as request_base_module
from vorn_frame_protocol.util import vorn_epoch_seconds_to_datetime
from vorn_frame_protocol.vendor import kaitaistruct

Status = status_module.VornProfileLogRecordStatus
HAND_WRITTEN = (status_module, request_module, response_2_module)
status_text = status_module.vorn_profile_log_record_status_pretty_print
Request = request_module.VornProfileLogRequest
Response2 = response_2_module.VornProfileLog2Response
decode = response_2_module.vorn_decode_profile_log_2_response
Record2 = record_2_module.VornProfileLog2Record
FLAGS = ("valid_data", "reset", "comms_error", "power_fail", "major_time_error", "minor_time_error")

SINGLE = "2c010000" "8000" "01000000" "02000000" "03000000" "e6000000"  # 22 bytes
TWIN = SINGLE + "05000000" "06000000" "07000000"  # 34 bytes
RESPONSE_SINGLE = bytes.fromhex("00000100" + SINGLE * 3)  # 70 bytes
RESPONSE_TWIN = bytes.fromhex("00000100" + TWIN * 2)  # 72 bytes
RECORD_TEXT = "VornProfileLog2Record(timestamp=300, voltage=230, active_export_a=1"


@pytest.fixture(autouse=True)
def namespaces_in_binding_order():
    """Names a test removes come back where they were bound, as the namespace test expects."""
    saved = [dict(vars(module)) for module in HAND_WRITTEN]
    yield
    for module, names in zip(HAND_WRITTEN, saved):
        if list(vars(module)) != list(names):
            vars(module).clear()
            vars(module).update(names)


def flag_object(*values, **changed):
    return types.SimpleNamespace(**{**dict(zip(FLAGS, values)), **changed})


@pytest.mark.parametrize("status, text", [
    (flag_object(*[False] * 6), "VornProfileLogRecordStatus(valid_data=False, reset=False, comms_error=False, "
     "power_fail=False, major_time_error=False, minor_time_error=False)"),
    (flag_object(True, *[False] * 5), "VornProfileLogRecordStatus(valid_data=True, reset=False, comms_error=False, "
     "power_fail=False, major_time_error=False, minor_time_error=False)"),
    (flag_object(1, 0, "x", 2.5, None, True), "VornProfileLogRecordStatus(valid_data=1, reset=0, comms_error=x, "
     "power_fail=2.5, major_time_error=None, minor_time_error=True)"),
])
def test_status_text(status, text):
    assert status_text(status) == text and Status.__str__(status) == text
    assert status_text(rec=status) == text


def test_status_text_lengths():
    assert len(status_text(flag_object(*[False] * 6))) == 142
    assert len(status_text(flag_object(True, *[False] * 5))) == 141


def test_status_text_of_read_statuses_six_bits_from_the_top():
    base = status_base_module.VornProfileLogRecordStatus(make_stream("a4"))  # 1010 01..
    with pytest.raises(EOFError):
        base._read()
    own = Status(make_stream("a400"))
    own._read()
    assert str(own) == status_text(own) == (
        "VornProfileLogRecordStatus(valid_data=True, reset=False, comms_error=True, "
        "power_fail=False, major_time_error=False, minor_time_error=True)")
    assert own.reserved == 0
    assert written(own, 2) == bytes.fromhex("a400")


def test_status_text_fetches_and_renders_flag_by_flag():
    log = []

    class Flag:
        def __format__(self, spec):
            log.append("format")
            return "f"

    class Rec:
        valid_data = Flag()

        def __getattr__(self, name):
            log.append(name)
            raise AttributeError(name)

    with pytest.raises(AttributeError, match="^reset$"):
        status_text(Rec())
    assert log == ["format", "reset"]


def test_status_str_calls_the_pretty_print_bound_at_call_time(monkeypatch):
    status = flag_object(*[False] * 6)
    for result, outcome in ((None, None), ("text", "text")):
        monkeypatch.setattr(status_module, "vorn_profile_log_record_status_pretty_print", lambda rec: result)
        assert Status.__str__(status) == outcome
    monkeypatch.setattr(status_module, "vorn_profile_log_record_status_pretty_print", lambda rec: 7)
    with pytest.raises(TypeError, match="^Expected str, got int$"):
        Status.__str__(status)
    monkeypatch.delattr(status_module, "vorn_profile_log_record_status_pretty_print")
    with pytest.raises(NameError, match="^name 'vorn_profile_log_record_status_pretty_print' is not defined$"):
        Status.__str__(status)


def test_request_text_shows_the_time_stamp_as_a_date_time():
    request = Request(make_stream("0bebc200"))  # 200,000,000 seconds
    request._read()
    text = str(request)
    assert text == "VornProfileLogRequest(timestamp=2006-05-03 19:33:20+00:00, )"
    assert len(text) == 35 + len(str(vorn_epoch_seconds_to_datetime(200_000_000)))


@pytest.mark.parametrize("result, shown", [("as is", "as is"), (12, "12"), (1.5, "1.5")])
def test_request_text_uses_the_utility_bound_at_call_time(monkeypatch, result, shown):
    given = []
    monkeypatch.setattr(request_module, "vorn_epoch_seconds_to_datetime", lambda s: given.append(s) or result)
    other = types.SimpleNamespace(timestamp=0)
    assert Request.__str__(other) == f"VornProfileLogRequest(timestamp={shown}, )"
    assert Request.__str__(self=other) == f"VornProfileLogRequest(timestamp={shown}, )"
    assert given == [0, 0] and type(given[0]) is int


def test_request_text_failures(monkeypatch):
    with pytest.raises(AttributeError, match="timestamp"):
        str(Request(make_stream("00000000")))
    with pytest.raises(TypeError, match="exactly 1 positional argument"):
        Request.__str__(1, 2)
    with pytest.raises(TypeError, match="multiple values for keyword argument 'self'"):
        Request.__str__(1, self=1)
    monkeypatch.delattr(request_module, "vorn_epoch_seconds_to_datetime")
    with pytest.raises(NameError) as info:
        Request.__str__(object())
    assert traceback_names(info)[-1] == "vorn_frame_protocol.vorn_profile_log_request.VornProfileLogRequest.__str__"


@pytest.mark.parametrize("twin, data, count, consumed", [
    (True, RESPONSE_TWIN, 2, 72), (1, RESPONSE_TWIN, 2, 72), ("yes", RESPONSE_TWIN, 2, 72),
    (False, RESPONSE_SINGLE, 3, 70), (None, RESPONSE_SINGLE, 3, 70), (0, RESPONSE_SINGLE, 3, 70),
])
def test_reader_builds_two_twin_or_three_single_records(twin, data, count, consumed):
    io = make_stream(data + b"\xff" * 8)
    response = Response2(twin, _io=io)
    response._read()
    assert response.request_timestamp == 256 and io.pos() == consumed
    assert [type(r) for r in response.records] == [Record2] * count
    assert all(r.is_twin_element is twin and r._parent is None for r in response.records)
    assert all(r.voltage == 230 for r in response.records)


def test_read_response_is_ready_to_write_back():
    response = decode(True, RESPONSE_TWIN)
    assert response._dirty is False
    response._fetch_instances()
    response._check()
    assert written(response, 72) == RESPONSE_TWIN


def test_reader_keeps_the_records_read_before_a_short_one():
    response = Response2(True, _io=make_stream(RESPONSE_TWIN[:60]))
    with pytest.raises(EOFError):
        response._read()
    assert response.request_timestamp == 256 and len(response.records) == 1


def test_reader_stops_where_the_twin_flag_cannot_be_tested():
    class NoTruth:
        def __bool__(self):
            raise ValueError("no truth")

    response = Response2(NoTruth(), _io=make_stream(RESPONSE_TWIN))
    with pytest.raises(ValueError):
        response._read()
    assert (response.request_timestamp, response.records) == (256, [])


def test_reader_uses_the_record_class_bound_at_call_time(monkeypatch):
    made = []
    monkeypatch.setattr(response_2_module, "VornProfileLog2Record", lambda *args: made.append(args) or Record2(*args))
    response = decode(False, RESPONSE_SINGLE)
    assert [args[0] for args in made] == [False] * 3 and all(args[1] is response._io for args in made)


@pytest.mark.parametrize("data, twin, text", [
    (RESPONSE_TWIN, True, f"VornProfileLog2Response(records={RECORD_TEXT}, active_export_b=5), "
                          f"{RECORD_TEXT}, active_export_b=5))"),
    (RESPONSE_SINGLE, False, f"VornProfileLog2Response(records={RECORD_TEXT}), {RECORD_TEXT}), {RECORD_TEXT}))"),
])
def test_response_text(data, twin, text):
    response = decode(twin, data)
    assert str(response) == text
    assert len(text) == 33 + len(", ".join(map(str, response.records)))


@pytest.mark.parametrize("records, text", [
    ([], "VornProfileLog2Response(records=)"),
    (["a"], "VornProfileLog2Response(records=<a>)"),
    (("a", "", "b"), "VornProfileLog2Response(records=<a>, <>, <b>)"),
    ((r for r in "ab"), "VornProfileLog2Response(records=<a>, <b>)"),
])
def test_response_text_joins_what_the_record_print_gives(monkeypatch, records, text):
    monkeypatch.setattr(response_2_module, "vorn_profile_log_2_record_pretty_print", lambda r: f"<{r}>")
    response = Response2(True)
    response.records = records
    assert str(response) == text


def test_response_text_prints_every_record_before_joining(monkeypatch):
    printed = []
    monkeypatch.setattr(response_2_module, "vorn_profile_log_2_record_pretty_print", lambda r: printed.append(r) or r)
    response = Response2(True)
    response.records = [1, 2]
    with pytest.raises(TypeError, match="expected str instance, int found"):
        str(response)
    assert printed == [1, 2]
    response.records = 5
    with pytest.raises(TypeError, match="not iterable"):
        str(response)
    with pytest.raises(AttributeError):
        str(Response2(True))


@pytest.mark.parametrize("call", [
    lambda: decode(True, profile_log=RESPONSE_TWIN),
    lambda: decode(profile_log=RESPONSE_TWIN, is_twin_element=1),
    lambda: decode("twin", RESPONSE_TWIN + b"extra"),
])
def test_decode_twin_forms(call):
    response = call()
    assert type(response) is Response2 and response.is_twin_element is True
    assert len(response.records) == 2 and response._io.pos() == 72


@pytest.mark.parametrize("twin", [False, 0, None, []])
def test_decode_single_forms(twin):
    response = decode(twin, RESPONSE_SINGLE)
    assert response.is_twin_element is False and len(response.records) == 3


def test_decode_gives_independent_objects():
    first, second = decode(True, RESPONSE_TWIN), decode(True, RESPONSE_TWIN)
    assert first is not second and first._io is not second._io and first.records[0] is not second.records[0]


class SubBytes(bytes):
    pass


@pytest.mark.parametrize("profile_log, type_name, notes", [
    (bytearray(RESPONSE_TWIN), "bytearray", 0),
    (memoryview(RESPONSE_TWIN), "memoryview", 0),
    (None, "NoneType", 0),
    ("00", "str", 0),
    (SubBytes(RESPONSE_TWIN), "SubBytes", 1),
])
def test_decode_accepts_exactly_bytes(profile_log, type_name, notes):
    with pytest.raises(TypeError) as info:
        decode(True, profile_log)
    assert str(info.value) == f"Argument 'profile_log' has incorrect type (expected bytes, got {type_name})"
    assert len(getattr(info.value, "__notes__", [])) == notes
    assert traceback_names(info)[-1] == (
        "vorn_frame_protocol.vorn_profile_log_2_response.vorn_decode_profile_log_2_response")


@pytest.mark.parametrize("call, message", [
    (lambda: decode(True), "vorn_decode_profile_log_2_response() takes exactly 2 positional arguments (1 given)"),
    (lambda: decode(True, b"", 3), "vorn_decode_profile_log_2_response() takes exactly 2 positional arguments (3 given)"),
    (lambda: decode(True, data=b""), "vorn_decode_profile_log_2_response() got an unexpected keyword argument 'data'"),
    (lambda: decode(True, b"", is_twin_element=True),
     "vorn_decode_profile_log_2_response() got multiple values for keyword argument 'is_twin_element'"),
])
def test_decode_argument_rules(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


def test_decode_tests_the_twin_flag_first_and_reads_through_the_runtime():
    class NoTruth:
        def __bool__(self):
            raise ValueError("no truth")

    with pytest.raises(ValueError):
        decode(NoTruth(), "not bytes")
    with pytest.raises(EOFError):
        decode(True, b"")


def test_decode_builds_the_class_bound_at_call_time(monkeypatch):
    calls = []

    class Spy(Response2):
        def __init__(self, *args, **kwargs):
            calls.append((args, list(kwargs)))
            super().__init__(*args, **kwargs)

    monkeypatch.setattr(response_2_module, "VornProfileLog2Response", Spy)
    assert type(decode(1, RESPONSE_TWIN)) is Spy and calls == [((True,), ["_io"])]
    monkeypatch.delattr(response_2_module, "KaitaiStream")
    with pytest.raises(NameError, match="KaitaiStream"):
        decode(1, RESPONSE_TWIN)


def function_facts(function):
    return (function.__name__, function.__qualname__, function.__module__, function.__doc__, function.__annotations__)


@pytest.mark.parametrize("module, names", [
    (status_module, ["VornProfileLogRecordStatusGenerated", "VornProfileLogRecordStatus",
                     "vorn_profile_log_record_status_pretty_print", "__test__"]),
    (request_module, ["vorn_epoch_seconds_to_datetime", "VornProfileLogRequestGenerated", "VornProfileLogRequest",
                      "__test__"]),
    (response_2_module, ["VornProfileLog2ResponseGenerated", "VornProfileLog2Record",
                         "vorn_profile_log_2_record_pretty_print", "BytesIO", "KaitaiStream", "VornProfileLog2Response",
                         "vorn_decode_profile_log_2_response", "__test__"]),
])
def test_module_namespace(module, names):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == names
    assert module.__doc__ is None and module.__test__ == {}


def test_classes_and_functions():
    name = "vorn_frame_protocol.vorn_profile_log_2_response"
    assert status_module.VornProfileLogRecordStatusGenerated is status_base_module.VornProfileLogRecordStatus
    assert request_module.VornProfileLogRequestGenerated is request_base_module.VornProfileLogRequest
    assert response_2_module.VornProfileLog2ResponseGenerated is response_2_base_module.VornProfileLog2Response
    assert response_2_module.KaitaiStream is kaitaistruct.KaitaiStream
    assert response_2_module.VornProfileLog2Record is Record2
    for cls, base, methods in ((Status, status_base_module.VornProfileLogRecordStatus, ["__str__"]),
                               (Request, request_base_module.VornProfileLogRequest, ["__str__"]),
                               (Response2, response_2_base_module.VornProfileLog2Response, ["_read", "__str__"])):
        assert cls.__bases__ == (base,)
        assert cls.__doc__ is None and cls.__qualname__ == cls.__name__
        assert [k for k in vars(cls) if k not in ("__module__", "__doc__")] == methods
    assert function_facts(Response2._read) == ("_read", "VornProfileLog2Response._read", name, None, {"return": "None"})
    assert function_facts(Response2.__str__)[4] == Status.__str__.__annotations__ == {"return": "str"}
    assert function_facts(decode) == (
        "vorn_decode_profile_log_2_response", "vorn_decode_profile_log_2_response", name, None,
        {"is_twin_element": "bool", "profile_log": "bytes", "return": "VornProfileLog2Response"})
    assert function_facts(status_text)[1:] == (
        "vorn_profile_log_record_status_pretty_print", "vorn_frame_protocol.vorn_profile_log_record_status", None,
        {"rec": "VornProfileLogRecordStatusGenerated", "return": "str"})


MISSING = """
import importlib, sys
sys.modules[sys.argv[2]] = None
try:
    importlib.import_module(sys.argv[1])
except ImportError as error:
    tb = error.__traceback__
    while tb.tb_next:
        tb = tb.tb_next
    print(tb.tb_frame.f_code.co_name, sys.argv[1] in sys.modules)
"""


@pytest.mark.parametrize("module, outside", [
    (status_module, "vorn_frame_protocol.generated.vorn_profile_log_record_status"),
    (request_module, "vorn_frame_protocol.util"),
    (request_module, "vorn_frame_protocol.generated.vorn_profile_log_request"),
    (response_2_module, "vorn_frame_protocol.vorn_profile_log_2_record"),
])
def test_a_missing_outside_module_fails_the_import(module, outside):
    run = subprocess.run([sys.executable, "-c", MISSING, module.__name__, outside],
                         capture_output=True, text=True, check=True)
    assert run.stdout == f"init {module.__name__} False\n"


def test_no_leaks_over_decode_and_texts():
    request = Request(make_stream("0bebc200"))
    request._read()

    def round_trip():
        response = decode(True, RESPONSE_TWIN)
        str(response)
        str(decode(False, RESPONSE_SINGLE))
        status = Status(make_stream("a400"))
        status._read()
        str(status)
        str(request)
        for bad in (bytearray(b"1"), SubBytes(b"1"), b""):
            try:
                decode(True, bad)
            except (TypeError, EOFError):
                pass
    for _ in range(2000):  # until the interpreter's free lists have filled
        round_trip()
    assert_no_leak(round_trip)
