"""The generated profile log structures: records of logs 1 and 2, the log 1 response and the
generic profile log response."""
import subprocess
import sys
import textwrap
import types

import pytest

from conftest import assert_consistency_error, assert_no_leak, make_stream, traceback_names, written
from vorn_frame_protocol.generated import vorn_profile_log_1_record as record_1_module
from vorn_frame_protocol.generated import vorn_profile_log_1_response as response_1_module
from vorn_frame_protocol.generated import vorn_profile_log_2_record as record_2_module
from vorn_frame_protocol.generated import vorn_profile_log_record_status as status_module
from vorn_frame_protocol.generated import vorn_profile_log_response as response_module
from vorn_frame_protocol.vendor import kaitaistruct

Record1 = record_1_module.VornProfileLog1Record
Response1 = response_1_module.VornProfileLog1Response
Record2 = record_2_module.VornProfileLog2Record
Response = response_module.VornProfileLogResponse
Status = status_module.VornProfileLogRecordStatus

# timestamp 10000, status with valid_data and power_fail, import_a the largest u4, import_b 1
RECORD_1 = "10270000" "9000" "ffffffff" "01000000"
# timestamp 300, status with reset, element a, voltage 230, element b
RECORD_2_SINGLE = "2c010000" "4000" "01000000" "02000000" "ffffffff" "e6000000"
RECORD_2_TWIN = RECORD_2_SINGLE + "05000000" "06000000" "07000000"
RESPONSE_1 = "00000100" + RECORD_1 * 4 + "ee" * 20  # the full 80 bytes of a response
SINGLE_VALUES = {"timestamp": 300, "active_export_a": 1, "reactive_import_a": 2,
                 "reactive_export_a": 4294967295, "voltage": 230}
TWIN_VALUES = {"active_export_b": 5, "reactive_import_b": 6, "reactive_export_b": 7}


def read(cls, *params, data):
    obj = cls(*params, make_stream(data))
    obj._read()
    return obj


def flags(status):
    return tuple(getattr(status, name) for name in (
        "valid_data", "reset", "comms_error", "power_fail", "major_time_error", "minor_time_error"))


def test_profile_log_1_record_round_trip():
    io = make_stream(RECORD_1 + "aabb")
    record = Record1(io)
    record._read()
    assert (record.timestamp, record.import_a, record.import_b) == (10000, 4294967295, 1)
    assert type(record.status) is Status and flags(record.status) == (True, False, False, True, False, False)
    assert io.pos() == 14
    assert (record._parent, record._root, record.status._parent, record.status._root) == (
        None, record, None, record.status)
    record._fetch_instances()
    record._check()
    assert written(record, 14).hex() == RECORD_1


@pytest.mark.parametrize("twin, data, size", [
    (False, RECORD_2_SINGLE, 22), (0, RECORD_2_SINGLE, 22), (None, RECORD_2_SINGLE, 22), ("", RECORD_2_SINGLE, 22),
    (True, RECORD_2_TWIN, 34), (1, RECORD_2_TWIN, 34), ("twin", RECORD_2_TWIN, 34),
])
def test_profile_log_2_record_round_trip(twin, data, size):
    io = make_stream(data + "aabbccdd")
    record = Record2(twin, io)
    record._read()
    assert io.pos() == size and record.is_twin_element is twin
    expected = {**SINGLE_VALUES, **(TWIN_VALUES if size == 34 else {})}
    assert {name: getattr(record, name) for name in expected} == expected
    assert hasattr(record, "active_export_b") == (size == 34)
    assert record.status.reset is True
    record._fetch_instances()
    record._check()
    assert written(record, size).hex() == data


def test_twin_record_written_after_its_flag_is_cleared_writes_22_bytes():
    record = read(Record2, True, data=RECORD_2_TWIN)
    record.is_twin_element = False
    record._check()
    assert written(record, 22).hex() == RECORD_2_SINGLE
    assert record.active_export_b == 5


def test_single_read_after_twin_read_keeps_element_b():
    record = Record2(True, make_stream(RECORD_2_TWIN + RECORD_2_SINGLE))
    record._read()
    record.is_twin_element = False
    record._read()
    assert (record.timestamp, record.active_export_b, record._io.pos()) == (300, 5, 56)


@pytest.mark.parametrize("make, data, present, absent", [
    (lambda io: Record1(io), RECORD_1[:-2], ["timestamp", "status", "import_a"], ["import_b"]),
    (lambda io: Record1(io), RECORD_1[:10], ["timestamp", "status"], ["import_a"]),
    (lambda io: Record2(False, io), RECORD_2_SINGLE[:-2],
     ["timestamp", "status", "active_export_a", "reactive_import_a", "reactive_export_a"], ["voltage"]),
    (lambda io: Record2(True, io), RECORD_2_TWIN[:-2], ["voltage", "reactive_import_b"], ["reactive_export_b"]),
])
def test_short_stream_keeps_the_fields_read_before(make, data, present, absent):
    record = make(make_stream(data))
    with pytest.raises(EOFError):
        record._read()
    assert all(hasattr(record, name) for name in present)
    assert not any(hasattr(record, name) for name in absent)


@pytest.mark.parametrize("cls, params", [(Record1, ()), (Record2, (True,))])
def test_record_check_verifies_nothing_and_links_follow_the_root_rule(cls, params):
    assert cls(*params)._check() is None
    for falsy in (None, False, 0):
        record = cls(*params, "io", "parent", falsy)
        assert (record._io, record._parent, record._root) == ("io", "parent", record)
    assert cls(*params, None, None, "root")._root == "root"
    assert not [k for k in vars(cls(*params)) if not k.startswith("_") and k != "is_twin_element"]


@pytest.mark.parametrize("module, cls, params", [(record_1_module, Record1, ()), (record_2_module, Record2, (1,))])
def test_status_class_is_taken_from_the_module_object_at_each_read(monkeypatch, module, cls, params):
    made = []

    class StatusSpy(Status):
        def __init__(self, *args, **kwargs):
            made.append((args, kwargs))
            super().__init__(*args, **kwargs)

    record = cls(*params, make_stream(RECORD_2_TWIN))
    monkeypatch.setattr(module, "vorn_profile_log_record_status", types.SimpleNamespace(
        VornProfileLogRecordStatus=StatusSpy))
    record._read()
    assert made == [((record._io,), {})] and type(record.status) is StatusSpy
    monkeypatch.undo()
    namespace = vars(module)
    saved = dict(namespace)
    del namespace["vorn_profile_log_record_status"]
    record = cls(*params, make_stream(RECORD_2_TWIN))
    try:
        with pytest.raises(NameError, match="^name 'vorn_profile_log_record_status' is not defined$"):
            record._read()
    finally:
        namespace.clear()
        namespace.update(saved)  # in the order of binding, which another test compares
    assert record.timestamp == 300 and not hasattr(record, "status")


def test_record_write_without_io_writes_to_the_stream_it_holds():
    record = read(Record1, data=RECORD_1)
    record._io = make_stream(14)
    record._write__seq()
    assert record._io.to_byte_array().hex() == RECORD_1


def test_twin_record_without_element_b_writes_22_bytes_then_fails():
    record = read(Record2, False, data=RECORD_2_SINGLE)
    record.is_twin_element = True
    record._check()
    out = make_stream(34)
    with pytest.raises(AttributeError, match="active_export_b"):
        record._write__seq(out)
    assert out.pos() == 22


def test_profile_log_1_response_reads_60_of_80_bytes_and_writes_them_back():
    io = make_stream(RESPONSE_1)
    response = Response1(io)
    response._read()
    assert response.request_timestamp == 256 and io.pos() == 60
    assert [type(r) for r in response.records] == [Record1] * 4
    assert [r.timestamp for r in response.records] == [10000] * 4
    assert all(r._parent is None and r._root is r for r in response.records)
    response._fetch_instances()
    response._check()
    assert written(response, 60).hex() == RESPONSE_1[:120]
    del response.records[-1]
    assert written(response, 46).hex() == RESPONSE_1[:92]


def test_profile_log_1_response_read_runs_no_python_code_of_the_package():
    import vorn_frame_protocol
    package = vorn_frame_protocol.__path__[0]
    called = []

    def profile(frame, event, arg):
        if event == "call" and frame.f_code.co_filename.startswith(package):
            called.append(frame.f_code.co_qualname)

    response = Response1(make_stream(RESPONSE_1))
    sys.setprofile(profile)
    try:
        response._read()
    finally:
        sys.setprofile(None)
    assert called == [] and len(response.records) == 4


def test_profile_log_1_response_built_checked_and_written():
    response = Response1()
    response.request_timestamp, response.records = 256, []
    for _ in range(4):
        record = Record1()
        record.timestamp, record.import_a, record.import_b = 10000, 4294967295, 1
        record.status = Status()
        for name, value in zip(("valid_data", "reset", "comms_error", "power_fail", "major_time_error",
                                "minor_time_error", "reserved"), (True, False, False, True, False, False, 0)):
            setattr(record.status, name, value)
        response.records.append(record)
    response._check()
    with pytest.raises(kaitaistruct.ConsistencyNotCheckedError):
        written(response, 60)  # each record and status is checked on its own
    for record in response.records:
        record.status._check()
        record._check()
    assert written(response, 60).hex() == RESPONSE_1[:120]


def test_profile_log_1_response_keeps_the_records_read_before_a_short_one():
    response = Response1(make_stream(RESPONSE_1[:118]))
    with pytest.raises(EOFError):
        response._read()
    assert response.request_timestamp == 256 and len(response.records) == 3


@pytest.mark.parametrize("records, actual", [([1, 2, 3], 3), ([1, 2, 3, 4, 5], 5), ([], 0)])
def test_profile_log_1_response_check_counts_the_records(records, actual):
    response = Response1()
    response.records = records
    assert_consistency_error(response._check, "records", actual, 4)
    response.records = ["any", None, 3, Record1()]
    assert response._check() is None


@pytest.mark.parametrize("len_data, size, has_payload", [
    (5, 4, False), (6, 84, True), (85, 84, True), (5.5, 84, True), (True, 4, False),
])
def test_profile_log_response_round_trip(len_data, size, has_payload):
    data = bytes.fromhex("01000000") + bytes(range(1, 97))
    io = make_stream(data)
    response = Response(len_data, io)
    response._read()
    assert (response.timestamp, io.pos(), hasattr(response, "payload")) == (1, size, has_payload)
    if has_payload:
        assert response.payload == data[4:84]
    response._fetch_instances()
    response._check()
    assert written(response, size) == data[:size]


def test_profile_log_response_time_stamp_is_little_endian():
    assert read(Response, 5, data="00000001").timestamp == 16777216


@pytest.mark.parametrize("len_data, data, error", [
    (85, bytes(50), EOFError),
    ("85", bytes(84), TypeError),
])
def test_profile_log_response_read_failure_after_the_time_stamp(len_data, data, error):
    response = Response(len_data, make_stream(data))
    with pytest.raises(error):
        response._read()
    assert response.timestamp == 0 and not hasattr(response, "payload")


def test_profile_log_response_check_and_write_follow_the_condition():
    response = Response(85)
    response.timestamp, response.payload = 7, bytes(79)
    assert_consistency_error(response._check, "payload", 79, 80)
    response._dirty = False  # to show what is written without a check
    assert written(response, 84) == bytes.fromhex("07000000") + bytes(79) + b"\0"
    response.len_data = 5
    response._check()
    assert written(response, 84) == bytes.fromhex("07000000") + bytes(80)


def test_profile_log_response_condition_needs_a_comparable_length():
    response = Response(None)
    for method in (response._fetch_instances, response._check):
        with pytest.raises(TypeError, match="'>' not supported"):
            method()
    response.timestamp = 1
    response._dirty = False
    out = make_stream(4)
    with pytest.raises(TypeError):
        response._write__seq(out)
    assert out.to_byte_array() == b"\1\0\0\0"


RUNTIME = ["kaitaistruct", "ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO"]
METHODS = ["__init__", "_read", "_fetch_instances", "_write__seq", "_check"]


@pytest.mark.parametrize("module, imported, cls, params", [
    (record_1_module, ["vorn_profile_log_record_status"], Record1, []),
    (record_2_module, ["vorn_profile_log_record_status"], Record2, ["is_twin_element"]),
    (response_1_module, ["vorn_profile_log_1_record"], Response1, []),
    (response_module, [], Response, ["len_data"]),
])
def test_module_namespace_and_class(module, imported, cls, params):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == [*RUNTIME, *imported, cls.__name__, "__test__"]
    assert module.__doc__ is None and module.__test__ == {}
    for name in imported:
        assert getattr(module, name) is sys.modules[f"vorn_frame_protocol.generated.{name}"]
    assert cls.__bases__ == (kaitaistruct.ReadWriteKaitaiStruct,) and cls.__module__ == module.__name__
    assert [k for k in vars(cls) if k not in ("__module__", "__doc__")] == METHODS
    init = vars(cls)["__init__"]
    assert (init.__qualname__, init.__defaults__, init.__doc__) == (f"{cls.__name__}.__init__", (None,) * 3, None)
    with pytest.raises(TypeError) as info:
        cls(*params, 1, 2, 3, 4)
    assert str(info.value) == f"__init__() takes at most {len(params) + 4} positional arguments ({len(params) + 5} given)"
    assert traceback_names(info)[-1] == f"{module.__name__}.{cls.__name__}.__init__"


@pytest.mark.parametrize("cls, length, first, last", [
    (Record1, 256, "Profile logs are a special type of message in the VORN. The response for\n    ",
     "single half hour.\n    "),
    (Record2, 371, "Profile logs are a special type of message in the VORN. The response for\n    ",
     "twin elements return 2 x 34 byte records for 2 x half hourly periods\n    "),
])
def test_doc_strings(cls, length, first, last):
    assert len(cls.__doc__) == length and cls.__doc__.startswith(first) and cls.__doc__.endswith(last)
    assert Response.__doc__ == "Profile log response for profile logs 1 and 2."


GUARD = textwrap.dedent("""
    import importlib, sys
    from vorn_frame_protocol.vendor import kaitaistruct
    kaitaistruct.API_VERSION = (0, 8)
    try:
        importlib.import_module("vorn_frame_protocol.generated." + sys.argv[1])
    except Exception as error:
        tb = error.__traceback__
        while tb.tb_next:
            tb = tb.tb_next
        print(error.args[0][:38], tb.tb_frame.f_code.co_name, sorted(k for k in tb.tb_frame.f_globals if "log" in k))
""")


@pytest.mark.parametrize("module", [
    "vorn_profile_log_1_record", "vorn_profile_log_2_record", "vorn_profile_log_1_response", "vorn_profile_log_response",
])
def test_old_runtime_is_refused_before_the_record_imports(module):
    run = subprocess.run([sys.executable, "-c", GUARD, module], capture_output=True, text=True, check=True)
    assert run.stdout.split("\n")[0] == (
        f"Incompatible Kaitai Struct Python API: init vorn_frame_protocol.generated.{module} []")


def test_no_leaks_over_read_check_write():
    single = bytes.fromhex("00000100" + RECORD_2_SINGLE * 3)

    def round_trip():
        response = Response1(make_stream(RESPONSE_1))
        response._read()
        response._fetch_instances()
        response._check()
        written(response, 60)
        record = Record2(False, make_stream(single[4:]))
        record._read()
        record._fetch_instances()
        written(record, 22)
        generic = Response(85, make_stream(bytes(84)))
        generic._read()
        generic._check()
        written(generic, 84)
        for failing in (lambda: Response1(make_stream(RESPONSE_1[:100]))._read(), Response1()._check):
            try:
                failing()
            except (EOFError, AttributeError):
                pass
        generic.payload = b""
        try:
            generic._check()
        except kaitaistruct.ConsistencyError:
            pass
    assert_no_leak(round_trip)
