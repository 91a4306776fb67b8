import enum
import importlib
import subprocess
import sys
import textwrap

import pytest

from conftest import assert_no_leak, in_a_row, make_stream, spying, written
from vorn_frame_protocol.vendor import kaitaistruct
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream
from vorn_frame_protocol.generated import vorn_default_request_response as default_module
from vorn_frame_protocol.generated import vorn_event_log_request as request_module
from vorn_frame_protocol.generated import vorn_event_log_response as response_module

Default = default_module.VornDefaultRequestResponse
Request = request_module.VornEventLogRequest
Response = response_module.VornEventLogResponse
EventRec = Response.EventRec
RUNTIME = ["kaitaistruct", "ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO"]
METHODS = ["__init__", "_read", "_fetch_instances", "_write__seq", "_check"]
DEFAULTS = {"__init__": (None, None, None), "_write__seq": (None,)}


@pytest.mark.parametrize("module, names", [
    (default_module, [*RUNTIME, "Enum", "VornDefaultRequestResponse", "__test__"]),
    (request_module, [*RUNTIME, "VornEventLogRequest", "__test__"]),
    (response_module, [*RUNTIME, "Enum", "VornEventLogResponse", "__test__"]),
])
def test_module_namespace(module, names):
    bound = list(vars(module))
    assert bound[bound.index("__builtins__") + 1:] == names
    assert module.__doc__ is None and module.__test__ == {}
    assert module.kaitaistruct is kaitaistruct and module.ReadWriteKaitaiStruct is kaitaistruct.ReadWriteKaitaiStruct


DEFAULT_DOC = (
    "Default darvel data format (format 0x01) - most messages use this format.\n"
    "    This file defines both the request and the response which are the same shape\n"
    "    except that the payload will generally have a zero length for requests and a\n"
    "    non-zero length for responses.\n    ")
REQUEST_DOC = (
    "Event log format (format 0x05). Like default except the read_write field\n"
    "    becomes an index from 0 - 9 to ranges of log entries. When building the\n"
    "    wrapping VornData be sure to set format and read_write properly.\n    ")


@pytest.mark.parametrize("cls, module_name, qualname, namespace, doc", [
    (Default, "vorn_default_request_response", "VornDefaultRequestResponse", ["ReadWriteFlags", *METHODS],
     DEFAULT_DOC),
    (Request, "vorn_event_log_request", "VornEventLogRequest", METHODS, REQUEST_DOC),
    (Response, "vorn_event_log_response", "VornEventLogResponse", ["EventIdType", "ReadWriteFlags", *METHODS, "EventRec"],
     "Event log response - 10 event entries.\n    "),
    (EventRec, "vorn_event_log_response", "VornEventLogResponse.EventRec", METHODS, None),
])
def test_class_and_methods(cls, module_name, qualname, namespace, doc):
    module_name = f"vorn_frame_protocol.generated.{module_name}"
    assert (cls.__module__, cls.__qualname__, cls.__doc__) == (module_name, qualname, doc)
    assert cls.__bases__ == (kaitaistruct.ReadWriteKaitaiStruct,)
    assert [k for k in vars(cls) if k not in ("__module__", "__doc__")] == namespace
    for name in METHODS:
        function = vars(cls)[name]
        assert (function.__name__, function.__qualname__, function.__module__, function.__doc__) == (
            name, f"{qualname}.{name}", module_name, None)
        assert function.__defaults__ == DEFAULTS.get(name)


def test_defaults_tuples_are_shared():
    assert Response.__init__.__defaults__ is EventRec.__init__.__defaults__
    assert Response._write__seq.__defaults__ is EventRec._write__seq.__defaults__


@pytest.mark.parametrize("enumeration, outer", [
    (Default.ReadWriteFlags, Default),
    (Response.ReadWriteFlags, Response),
    (Response.EventIdType, Response),
])
def test_enumerations_are_plain_enums(enumeration, outer):
    class Statement(enum.Enum):
        read = 0

    assert enumeration.__qualname__ == f"{outer.__name__}.{enumeration.__name__}"
    assert enumeration.__module__ == outer.__module__
    assert enumeration.__bases__ == (enum.Enum,) and not issubclass(enumeration, int)
    assert enumeration.__doc__ == Statement.__doc__
    values = [m.value for m in enumeration]
    assert values == sorted(values)


@pytest.mark.parametrize("cls, own", [(Default, (4,)), (Request, ()), (Response, ())])
def test_top_level_root_rule(cls, own):
    for falsy in (None, False, 0, []):
        obj = cls(*own, "io", "parent", falsy)
        assert (obj._io, obj._parent, obj._root) == ("io", "parent", obj)
    root = [1]
    assert cls(*own, None, None, root)._root is root
    assert not [k for k in vars(cls(*own)) if not k.startswith("_") and k != "len_data"]


COUNT = "{}() takes {} {} positional argument{} ({} given)"


@pytest.mark.parametrize("call, message", [
    (lambda: Default(), COUNT.format("__init__", "at least", 2, "s", 1)),
    (lambda: Default(1, 2, 3, 4, 5), COUNT.format("__init__", "at most", 5, "s", 6)),
    (lambda: Default(4, len_data=4), "__init__() got multiple values for keyword argument 'len_data'"),
    (lambda: Request()._write__seq(1, 2), COUNT.format("_write__seq", "at most", 2, "s", 3)),
    (lambda: Request()._write__seq(out=1), "_write__seq() got an unexpected keyword argument 'out'"),
    (lambda: Response()._check(1), COUNT.format("_check", "exactly", 1, "", 2)),
    (lambda: Response._read(), COUNT.format("_read", "exactly", 1, "", 0)),
    (lambda: EventRec(1, 2, 3, 4), COUNT.format("__init__", "at most", 4, "s", 5)),
    (lambda: EventRec(None, _io=None), "__init__() got multiple values for keyword argument '_io'"),
])
def test_argument_rules(call, message):
    with pytest.raises(TypeError) as info:
        call()
    assert str(info.value) == message


def test_every_parameter_by_keyword():
    payload = Default(len_data=4, _io=make_stream("01020300"), _parent=None, _root=None)
    Default._read(self=payload)
    Default._check(self=payload)
    out = make_stream("00000000")
    Default._write__seq(self=payload, io=out)
    assert out.to_byte_array() == bytes.fromhex("01020300")


def spied_default(log):
    data = bytes.fromhex("010203016162")
    payload = spying(Default, log, "self")(len(data), spying(KaitaiStream, log, "io")(BytesIO(data)))
    payload._read()
    return payload


def spied_response(log):
    response = spying(Response, log, "self")()
    response.object_id, response.read_write, response.events = b"abc", Response.ReadWriteFlags.read, []
    Entry = spying(EventRec, log, "entry")
    for k in range(10):
        entry = Entry(None, response, response)
        entry.timestamp, entry.event_id, entry.event_set = k, Response.EventIdType.dsp_error, 0
        entry._check()
        response.events.append(entry)
    return response


# `self._io.write_bytes(self.payload)` takes `self._io`, then the method, then the argument.
@pytest.mark.parametrize("build, size, operation, expected", [
    (spied_default, 6, "_read", ["io.read_bytes", "self.len_data"]),
    (spied_default, 6, "_write__seq", ["self._io", "io.write_u1", "self.read_write"]),
    (spied_default, 6, "_write__seq", ["self._io", "io.write_bytes", "self.payload"]),
    (spied_response, 64, "_write__seq", ["self.events", "entry._write__seq", "self._io"]),
])
def test_stream_method_is_looked_up_before_its_argument(build, size, operation, expected):
    log = []
    obj = build(log)
    obj._check()
    if operation == "_read":
        obj._io.seek(0)
    else:
        obj._io = spying(KaitaiStream, log, "io")(BytesIO(bytearray(size)))
    log.clear()
    getattr(obj, operation)()
    assert in_a_row(log, expected), log


def test_import_again_yields_the_same_module_and_classes():
    name = response_module.__name__
    del sys.modules[name]
    try:
        again = importlib.import_module(name)
    finally:
        sys.modules[name] = response_module
    assert again is response_module and again.VornEventLogResponse is Response
    assert importlib.reload(response_module).VornEventLogResponse is Response


GUARD = textwrap.dedent("""
    import importlib, sys
    from vorn_frame_protocol.vendor import kaitaistruct
    name = "vorn_frame_protocol.generated." + sys.argv[1]
    kaitaistruct.API_VERSION = (0, 8)
    try:
        importlib.import_module(name)
    except Exception as error:
        tb = error.__traceback__
        while tb.tb_next:
            tb = tb.tb_next
        print(type(error).__name__, error.args, tb.tb_frame.f_code.co_name, "Enum" in tb.tb_frame.f_globals)
    print(sorted(m for m in sys.modules if m.startswith("vorn_frame_protocol.generated.")))
    kaitaistruct.API_VERSION = (0, 9)
    print(importlib.import_module(name).__test__)
""")


@pytest.mark.parametrize("module, enum_imported", [
    ("vorn_default_request_response", True),
    ("vorn_event_log_request", False),
    ("vorn_event_log_response", True),
    ("vorn_profile_three_phase_intervals_request", True),
    # neither imports the record, header or status module it needs
    ("vorn_profile_three_phase_interval_record", False),
    ("vorn_profile_three_phase_intervals_response_block", False),
])
def test_old_runtime_is_refused_after_the_imports(module, enum_imported):
    run = subprocess.run([sys.executable, "-c", GUARD, module], capture_output=True, text=True, check=True)
    message = f"Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have {kaitaistruct.__version__}"
    assert run.stdout.splitlines() == [
        f"Exception ('{message}',) init vorn_frame_protocol.generated.{module} {enum_imported}", "[]", "{}"]


def test_no_leaks_over_read_check_write():
    default_bytes = bytes.fromhex("6001000153") + b"N12345"
    response_bytes = bytes.fromhex("d7060a00") + bytes.fromhex("0102000021ff") * 10

    def round_trip():
        payload = Default(len(default_bytes), make_stream(default_bytes))
        payload._read()
        payload._check()
        written(payload, len(default_bytes))
        request = Request(make_stream("01020307"))
        request._read()
        request._check()
        written(request, 4)
        response = Response(make_stream(response_bytes))
        response._read()
        response._fetch_instances()
        response._check()
        written(response, 64)
        for failing in (Default(3), Response()):
            failing.object_id, failing.payload, failing.events = b"123", b"", []
            try:
                failing._check()
            except kaitaistruct.ConsistencyError:
                pass
    assert_no_leak(round_trip)
