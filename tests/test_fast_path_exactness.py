"""The fast paths stay exact where things go wrong: an allocation that fails at any point, Python
code that runs where a fast path does not expect it, a runtime changed in place. Each case gives
what the runtime's own Python gives (a `KaitaiStream` subclass takes no fast path), or what the
rule for it says: under a failed allocation, the outcome without the failure or a MemoryError,
and nothing else."""
import builtins
import contextlib
import enum
import functools
import gc
import itertools
import subprocess
import sys
import textwrap
import types
from unittest import mock

import pytest

import kaitaistruct
from allocation_sweep import SETUPS, Sweep, fail_allocation, lost_in_python, read, values
from conftest import Colliding, made_over, needs_testcapi, preloading
from vorn_frame_protocol.generated import vorn_event_log_response, vorn_profile_log_record_status
from vorn_frame_protocol.generated.vorn_default_request_response import VornDefaultRequestResponse
from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.generated.vorn_profile_log_1_record import VornProfileLog1Record
from vorn_frame_protocol.generated.vorn_profile_log_record_status import VornProfileLogRecordStatus
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as ResponseFrame,
)
from test_fast_path_equivalence import Stream as Bypass  # takes no fast path: the runtime's own Python
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

RECORD = bytes.fromhex("01020304" "cdef" "0a0b0c0d" "0e0f1011")  # a profile log 1 record
EVENT_LOG = bytes.fromhex("ffff4901") + b"".join(
    bytes([k, 2, 0, 0, event, 0x80 + k]) for k, event in enumerate((1, 11, 15, 33, 34, 44, 61, 84, 98, 105)))
UNKNOWN_FLAG = EVENT_LOG[:3] + b"\x07" + EVENT_LOG[4:]  # a read/write flag that names no member
FRAME = bytes.fromhex("8503aabb")
UNKNOWN_OBJECT = 0x123456  # selects the default record, which reads to the end of the stream
BIG = 7 * 1024 * 1024  # below the size from which the runtime asks the stream's size before a read


def in_a_fresh_interpreter(source: str, env=None) -> subprocess.CompletedProcess:
    """Runs `source` in its own interpreter, so that a crash fails one case, not the test run."""
    return subprocess.run([sys.executable, "-X", "dev", "-c", textwrap.dedent(source)],
                          capture_output=True, text=True, timeout=300, env=env)


# ---- Allocations that fail ----------------------------------------------------------------------
# `test_allocation_failures.py` sweeps every structure's read and write; these are the cases beyond
# its inputs: a read and a write larger than the runtime's small-int results, a short read far
# into a stream, whose putting back allocates the position it returns, and a short read that gives
# up a child whose freeing allocates.

def under_each_failing_allocation(prepare, check):
    """For n = 0, 1, 2 ...: `prepare()` gives one of our calls and what to check after it; the
    call, its n-th allocation failing, must give what `check` accepts or run out of memory."""
    for n in itertools.count():
        call, result = prepare()
        past_end, error = fail_allocation(n, call)
        if error is None:
            check(result)
        else:
            assert isinstance(error, MemoryError) or lost_in_python(error), error
        if past_end:
            return


BIG_MESSAGE = bytes(range(256)) * (BIG // 256)


def big_message():
    """A message that starts a byte into its stream: reading the rest makes a new bytes object."""
    stream = KaitaiStream(BytesIO(b"\x00" + BIG_MESSAGE))
    stream.seek(1)
    return VornMessage(len(BIG_MESSAGE), UNKNOWN_OBJECT, stream)


@needs_testcapi
def test_a_big_read_to_the_end_with_a_failing_allocation_gives_its_bytes_or_memory_error():
    def check(message):
        assert message.message.payload == BIG_MESSAGE
        assert message._dirty is False

    def prepare():
        message = big_message()
        return message._read, message

    under_each_failing_allocation(prepare, check)


@needs_testcapi
def test_a_big_write_with_a_failing_allocation_gives_its_bytes_or_memory_error():
    message = big_message()
    message._read()

    def prepare():
        out = KaitaiStream(BytesIO(bytearray(len(BIG_MESSAGE))))
        return functools.partial(message._write__seq, out), out

    under_each_failing_allocation(prepare, lambda out: out.to_byte_array() == BIG_MESSAGE or pytest.fail("other bytes"))


@needs_testcapi
def test_a_short_read_far_into_a_stream_ends_in_its_own_error_or_memory_error():
    def prepare():
        stream = KaitaiStream(BytesIO(bytes(302)))
        stream.seek(300)
        entry = VornEventLogResponse.EventRec(stream)
        return functools.partial(read_expecting_its_end, entry), None

    def read_expecting_its_end(entry):
        try:
            entry._read()
        except kaitaistruct.EndOfStreamError:
            return
        pytest.fail("read past the end")

    under_each_failing_allocation(prepare, lambda _: None)


class LookedAt(VornEventLogResponse.EventRec):
    """An entry whose attributes are looked at as a dict once it is built, as `vars()` does: freeing
    it then takes an allocation, and CPython 3.13 reports a failure of that one as unraisable."""

    def __init__(self, *args):
        super().__init__(*args)
        vars(self)


@needs_testcapi
@pytest.mark.parametrize("setup", SETUPS)
def test_a_short_read_keeps_its_error_while_the_entry_it_gives_up_is_freed(monkeypatch, setup):
    """The entry being read when the bytes run out is freed as the runtime's error goes on its way
    out. Cut short at each byte of an entry, and each allocation in turn made to fail, the read ends
    as the sweep requires (`Sweep`): in its own error, or in MemoryError. A free that fails for want
    of memory is reported as unraisable by the interpreter, which is a MemoryError too; the error on
    its way is kept all the same. (Which allocation a free makes moves a little from run to run with
    the interpreter's caches, so some of the cuts meet it: at least one must.)"""
    monkeypatch.setattr(VornEventLogResponse, "EventRec", LookedAt)
    unraisable = []
    monkeypatch.setattr(sys, "unraisablehook", lambda info: unraisable.append(info.exc_value))
    wrong, failed_frees = [], 0
    for cut in range(10, 17):  # in the second entry's fields, and at the third's start
        sweep = Sweep((setup, "read", "event log", VornEventLogResponse, {}, EVENT_LOG[:cut]))
        assert sweep.expected[2][2] == "EndOfStreamError"
        for n in itertools.count():
            past_end, why = sweep.run(n)
            if why:
                wrong.append(f"cut short to {cut} bytes, allocation {n} failing: {why}")
            wrong += [f"cut short to {cut} bytes, allocation {n} failing: unraisable {e!r}"
                      for e in unraisable if type(e) is not MemoryError]
            failed_frees += bool(unraisable)
            unraisable.clear()
            if past_end:
                break
    assert not wrong, "\n".join(wrong)
    assert failed_frees, "no free of an entry given up failed: the case no longer shows what it is for"


def test_a_failed_cpp_allocation_while_proving_the_runtime_raises_memory_error(native):
    """Proving the runtime digests its functions with C++ containers. Here it proves it again as
    a class of ours is called (a function's code made anew, the built-ins changed), with C++'s
    `operator new` failing: the call raises MemoryError, and the next one proves it afresh."""
    result = in_a_fresh_interpreter(f"""
        import builtins, ctypes
        from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
        from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

        def read():
            response = VornEventLogResponse(KaitaiStream(BytesIO({EVENT_LOG!r})))
            response._read()
            return response.read_write

        read()
        ReadWriteKaitaiStruct.__setattr__.__code__ = ReadWriteKaitaiStruct.__setattr__.__code__.replace()
        builtins._vorn_probe = True
        news_left = ctypes.c_long.in_dll(ctypes.CDLL(None), "news_left")
        news_left.value = 0
        try:
            read()
        except MemoryError:
            print("MemoryError")
        news_left.value = -1
        print(read())
    """, preloading(native("failing_new.cpp")))
    assert (result.returncode, result.stdout.split()) == (0, ["MemoryError", "ReadWriteFlags.write"]), result.stderr


# ---- Python code where a fast path runs ---------------------------------------------------------

def test_a_child_built_by_code_that_swaps_the_stream_class_gets_the_runtime_error():
    """The record has read its time stamp from the stream before its status is built."""
    result = in_a_fresh_interpreter("""
        from vorn_frame_protocol.generated import vorn_profile_log_record_status as status
        from vorn_frame_protocol.generated.vorn_profile_log_1_record import VornProfileLog1Record as Record
        from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

        class Refusing(KaitaiStream):
            bits_left = property(lambda self: self.__dict__.get("bits_left", 0),
                                 lambda self, value: (_ for _ in ()).throw(ValueError("bits_left refused")))

        Status = status.VornProfileLogRecordStatus

        class Factory:
            def __new__(cls, io, *args):
                io.__class__ = Refusing
                return Status(io, *args)

        status.VornProfileLogRecordStatus = Factory
        record = Record(KaitaiStream(BytesIO(bytes(14))))
        try:
            record._read()
        except ValueError as error:
            print(error)
    """)
    assert (result.returncode, result.stdout.strip()) == (0, "bits_left refused"), result.stderr


class ReadU1Counter:
    """Puts a counting `read_u1` on each stream it is given."""

    def __init__(self):
        self.calls = 0

    def shadow(self, stream):
        if "read_u1" not in vars(stream):
            original = stream.read_u1

            def read_u1():
                self.calls += 1
                return original()
            stream.read_u1 = read_u1


def factories(real, counter):
    """Ways to build a child through Python code, each shadowing `read_u1` on its stream first."""

    class WithNew:
        def __new__(cls, io, *args):
            counter.shadow(io)
            return real(io, *args)

    class Meta(type):
        def __call__(cls, io, *args):
            counter.shadow(io)
            return real(io, *args)

    class WithMetaclassCall(metaclass=Meta):
        pass

    def function(io, *args):
        counter.shadow(io)
        return real(io, *args)

    return {
        "class with __new__": WithNew,
        "metaclass __call__": WithMetaclassCall,
        "function": function,
        "mock": mock.MagicMock(side_effect=function),
    }


@pytest.mark.parametrize("factory", ["class with __new__", "metaclass __call__", "function", "mock"])
def test_a_child_built_by_python_code_is_read_as_that_code_left_the_stream(monkeypatch, factory):
    real = VornEventLogResponse.EventRec

    def run(stream_class):
        counter = ReadU1Counter()
        monkeypatch.setattr(VornEventLogResponse, "EventRec", factories(real, counter)[factory])
        return values(read(VornEventLogResponse, {}, EVENT_LOG, stream_class)), counter.calls

    want = run(Bypass)
    assert want[1] == 20
    assert run(KaitaiStream) == want


def put_key(mapping, key):
    """Puts `key` where a look-up of its name meets it: before the name's own entry, if any."""
    held = {key.name: mapping.pop(key.name)} if key.name in mapping else {}
    mapping[key] = None
    mapping.update(held)
    key.armed = True


@contextlib.contextmanager
def placed(mapping, key):
    """`put_key` for the time of the block; then the mapping holds what it held, in its order."""
    order = list(mapping)
    put_key(mapping, key)
    try:
        yield key
    finally:
        key.armed = False
        del mapping[key]
        for name in order:
            mapping[name] = mapping.pop(name)


def shadow_read_u1_on(stream, value):
    def on_compare():
        if "read_u1" not in vars(stream):
            stream.read_u1 = lambda: value
    return on_compare


def test_a_stream_key_that_runs_code_in_a_look_up_is_followed_by_what_it_changed():
    def run(stream_class):
        stream = stream_class(BytesIO(EVENT_LOG))
        put_key(stream.__dict__, Colliding("read_bytes", shadow_read_u1_on(stream, 0x42)))
        response = VornEventLogResponse(stream)
        response._read()
        return values(response)

    want = run(Bypass)
    assert want != values(read(VornEventLogResponse, {}, EVENT_LOG))
    assert run(KaitaiStream) == want


class Tripwire(Exception):
    pass


def trip():
    raise Tripwire


@pytest.mark.parametrize("where", ["stream", "structure", "module globals"])
def test_a_key_whose_comparison_raises_raises_from_the_read(where):
    stream = KaitaiStream(BytesIO(EVENT_LOG))
    response = VornEventLogResponse(stream)
    key = Colliding({"stream": "bits_left", "structure": "_io", "module globals": "KaitaiStream"}[where], trip)
    mapping = {"stream": stream.__dict__, "structure": response.__dict__,
               "module globals": vars(vorn_event_log_response)}[where]
    with placed(mapping, key), pytest.raises(Tripwire):
        response._read()


def repointing(stream, data):
    """What a key's comparison runs: the first time, a buffer of `data` is put under `stream`."""
    def on_compare():
        if not done:
            done.append(True)
            stream._io = BytesIO(data)
    done = []
    return on_compare


@pytest.mark.parametrize("where, name", [("enumeration values", 1), ("module globals", "KaitaiStream"),
                                         ("stream", "bits_left")])
def test_a_key_whose_comparison_repoints_the_stream_is_followed_by_reads_from_the_new_buffer(where, name):
    """A key equal to nothing, with the hash of what a look-up of the read asks for (the number of
    the first entry's event, a global the read looks up, an attribute of the stream), whose
    comparison puts another buffer under the stream: the fields read after it come from that buffer."""
    def run(stream_class):
        stream = stream_class(BytesIO(EVENT_LOG))
        mapping = {"enumeration values": VornEventLogResponse.EventIdType._value2member_map_,
                   "module globals": vars(vorn_event_log_response), "stream": stream.__dict__}[where]
        response = VornEventLogResponse(stream)
        with placed(mapping, Colliding(name, repointing(stream, bytes(range(0x40, 0x80))))):
            response._read()
        return values(response), stream.pos()

    want = run(Bypass)
    assert want[0] != values(read(VornEventLogResponse, {}, EVENT_LOG))
    assert run(KaitaiStream) == want


def outcome_of(read_it):
    """What `read_it()` gives as plain data, or the error it raises."""
    try:
        return values(read_it())
    except Exception as error:  # noqa: BLE001: compared as it is
        return repr(error)


SEEN_BY_SET = []


def set_reset(descriptor, status, value):
    """A `__set__` that looks at the stream and moves it."""
    SEEN_BY_SET.append((status._io.bits_left, status._io.bits))
    status._io.align_to_byte()
    vars(status)["reset"] = value


def type_gains_set(monkeypatch):
    class Plain:
        pass

    return Plain(), lambda attribute: monkeypatch.setattr(Plain, "__set__", set_reset, raising=False)


def module_class_swapped(monkeypatch):
    class Setting(types.ModuleType):
        __set__ = set_reset

    return types.ModuleType("plain"), lambda attribute: setattr(attribute, "__class__", Setting)


def the_status_class(monkeypatch):
    pass


def a_subclass_in_its_place(monkeypatch):
    class Status(VornProfileLogRecordStatus):
        pass

    monkeypatch.setattr(vorn_profile_log_record_status, "VornProfileLogRecordStatus", Status)


@pytest.mark.parametrize("read_as", [the_status_class, a_subclass_in_its_place])
@pytest.mark.parametrize("becoming", [type_gains_set, module_class_swapped])
def test_a_class_attribute_that_becomes_a_data_descriptor_takes_the_stores_of_its_field(monkeypatch, becoming,
                                                                                         read_as):
    """A plain attribute of a structure class, named like a field, proven harmless by a first read;
    then it becomes a data descriptor (its type gains `__set__`, or a module's class is swapped for
    one with it) with no version of the class changing. Stores of the field go to it, and it sees
    the stream as the runtime leaves it. The record reads its status as the class that holds the
    attribute, or as a subclass put in its place, which finds the attribute on its base."""
    attribute, become = becoming(monkeypatch)
    monkeypatch.setattr(VornProfileLogRecordStatus, "reset", attribute, raising=False)
    read_as(monkeypatch)
    read(VornProfileLog1Record, {}, RECORD)
    become(attribute)
    found = []
    for stream_class in (Bypass, KaitaiStream):
        SEEN_BY_SET.clear()
        outcome = outcome_of(lambda: read(VornProfileLog1Record, {}, RECORD, stream_class))
        found.append((outcome, list(SEEN_BY_SET)))
    assert found[0][0] == "EndOfStreamError('requested 4 bytes, but only 3 bytes available')"
    assert found[1] == found[0]


def test_an_enumeration_whose_metaclass_is_swapped_is_called_through_it():
    """`E.__class__ = Meta` changes no version of `E`: a member is what `Meta.__call__` gives."""
    flags = VornEventLogResponse.ReadWriteFlags
    for _ in range(3):
        read(VornEventLogResponse, {}, EVENT_LOG)

    class Meta(enum.EnumType):
        def __call__(cls, value, *args, **kwargs):
            return f"meta:{value}"

    flags.__class__ = Meta
    try:
        got = read(VornEventLogResponse, {}, EVENT_LOG).read_write
        assert got == KaitaiStream.resolve_enum(flags, 1) == "meta:1"
    finally:
        flags.__class__ = enum.EnumType


def test_a_flag_given_enums_missing_looks_its_boundary_up_on_a_miss(monkeypatch):
    """A `Flag` with `Enum`'s own `_missing_` calls and misses as a plain `Enum` does, but for one
    step: on a miss, `Enum.__new__` looks `cls._boundary_` up for a `Flag`, which may run code."""
    looked = []

    class Boundary:
        def __get__(self, obj, owner):
            looked.append(owner.__name__)
            return enum.STRICT

    class Flags(enum.Flag):
        read = 1
        write = 2

    Flags._missing_ = vars(enum.Enum)["_missing_"]
    Flags._boundary_ = Boundary()
    monkeypatch.setattr(VornEventLogResponse, "ReadWriteFlags", Flags)
    assert KaitaiStream.resolve_enum(Flags, 7) == 7 and looked == ["Flags"]
    for _ in range(3):  # the first read proves the class, the next ones take the proof
        looked.clear()
        assert read(VornEventLogResponse, {}, UNKNOWN_FLAG).read_write == 7
        assert looked == ["Flags"]


class Repointing:
    """A value whose release puts another buffer under the stream."""

    def __new__(cls, stream, data):
        value = super().__new__(cls)
        value.stream, value.data = stream, data
        return value

    def __del__(self):
        self.stream._io = BytesIO(self.data)


class RepointingInt(Repointing, int):
    """An int, 0 as the runtime leaves the bit state, whose release puts another buffer under the
    stream: of a subclass of a type whose own values release quietly."""


# (class, parameters, bytes) read by an integer, a byte count and to the end of the stream
FIRST_READS = {
    "integer": (VornProfileLog1Record, {}, RECORD),
    "bytes": (VornDefaultRequestResponse, {"len_data": 6}, bytes.fromhex("010203010a0b")),
    "bytes to the end": (VornMessage, {"len_message": 4, "object_id": UNKNOWN_OBJECT}, bytes(4)),
}


@pytest.mark.parametrize("value", [Repointing, RepointingInt])
@pytest.mark.parametrize("attribute", ["bits_left", "bits"])
@pytest.mark.parametrize("first_read", FIRST_READS)
def test_a_stream_value_whose_release_points_the_stream_elsewhere_is_read_from_there(first_read, attribute, value):
    """Each read aligns first, storing 0 over the bit state; releasing the old value runs its
    finaliser, and the read looks the buffer up after it, as the runtime's Python does."""
    cls, params, data = FIRST_READS[first_read]
    elsewhere = bytes(range(0x41, 0x41 + 26))

    def read_from(stream_class):
        stream = stream_class(BytesIO(data))
        setattr(stream, attribute, value(stream, elsewhere))
        return outcome_of(lambda: read(cls, params, data, lambda _: stream))

    want = read_from(Bypass)
    assert want != values(read(cls, params, data))
    assert read_from(KaitaiStream) == want


# ---- The runtime changed in place ---------------------------------------------------------------

def enum_defaults_replaced(mp):
    mp.setattr(enum.EnumType.__call__, "__defaults__", (None,))


def enum_not_given_rebound(mp):
    mp.setattr(enum, "_not_given", object())


def enum_type_rebound(mp):
    # `Enum.__new__` asks `type(value) is cls` first: the value itself comes back.
    mp.setattr(enum, "type", lambda value: VornEventLogResponse.EventIdType, raising=False)


def packer_made_over(mp):
    packer = KaitaiStream.packer_u1
    packer.__init__("b")
    return lambda: packer.__init__("B")


def byte_from_int_code_replaced(mp):
    function = KaitaiStream.__dict__["byte_from_int"].__func__
    mp.setattr(function, "__code__", (lambda i: b"\xee").__code__)


def wrapper_pointed_elsewhere(owner, name, stand_in):
    """The change that points the `staticmethod` or `classmethod` that `owner`'s dict holds under
    `name` at `stand_in`, in place: the dict holds what it held, and no version changes."""
    def make(mp):
        entry = vars(owner)[name]
        original = entry.__func__
        type(entry).__init__(entry, stand_in)
        return lambda: type(entry).__init__(entry, original)
    return make


def is_eof_return_constant_changed(mp):
    # `return False`, taken while bits are left pending, returns True: the constant that the return
    # itself loads is all that changes.
    code = KaitaiStream.is_eof.__code__
    mp.setattr(KaitaiStream.is_eof, "__code__",
               code.replace(co_consts=tuple(True if c is False else c for c in code.co_consts)))


# (change, what it is seen in). A function made over in place under its own name, module and file
# (`made_over`) differs from the release's in its content alone.
CHANGES = {
    "EnumType.__call__ defaults": (enum_defaults_replaced, "event log"),
    "enum's _not_given rebound": (enum_not_given_rebound, "event log"),
    "enum's type rebound": (enum_type_rebound, "event log"),
    "packer made over": (packer_made_over, "event log"),
    "byte_from_int code": (byte_from_int_code_replaced, "response frame"),
    "read_u1 made over": (made_over(KaitaiStream.read_u1, "read_u1"), "event log"),
    "byte_from_int made over, integer writes": (
        made_over(KaitaiStream.__dict__["byte_from_int"].__func__, "byte_from_int"), "event entry"),
    "__setattr__ made over": (made_over(ReadWriteKaitaiStruct.__setattr__, "__setattr__"), "event log"),
    "Enum.__new__ made over": (made_over(enum.Enum.__new__, "__new__"), "event log"),
    "resolve_enum's wrapper pointed elsewhere": (
        wrapper_pointed_elsewhere(KaitaiStream, "resolve_enum", lambda enum_obj, value: -value), "event log"),
    "Enum._missing_'s wrapper pointed elsewhere": (
        wrapper_pointed_elsewhere(enum.Enum, "_missing_", lambda cls, value: next(iter(cls))), "unknown flag"),
    "byte_from_int's wrapper pointed elsewhere": (
        wrapper_pointed_elsewhere(KaitaiStream, "byte_from_int", lambda i: bytes((i ^ 0xFF,))), "response frame"),
    "is_eof's return constant": (is_eof_return_constant_changed, "firmware record after five bits"),
}

# (class, parameters, bytes, bits the caller reads before the structure)
READ_AND_WRITTEN = {
    "event log": (VornEventLogResponse, {}, EVENT_LOG, 0),
    "event entry": (VornEventLogResponse.EventRec, {}, EVENT_LOG[4:10], 0),
    "response frame": (ResponseFrame, {"len_data": len(FRAME)}, FRAME, 0),
    # reads bytes while `is_eof()` is false, which it is while bits are left pending
    "firmware record after five bits": (VornMessage.FirmwareRec, {}, bytes.fromhex("e001020304"), 5),
    "unknown flag": (VornEventLogResponse, {}, UNKNOWN_FLAG, 0),
}


def read_and_write(case, stream_class):
    """What a read gives, after the bits the caller reads first, and what a write of it gives after
    three bits the caller left pending."""
    cls, params, data, bits_first = READ_AND_WRITTEN[case]
    stream = stream_class(BytesIO(data))
    if bits_first:
        stream.read_bits_int_be(bits_first)
    start = stream.pos()
    obj = cls(**params, _io=stream)
    obj._read()
    out = stream_class(BytesIO(bytearray(len(data) - start + 1)))
    out.write_bits_int_be(3, 5)
    try:
        obj._write__seq(out)
    except Exception as error:
        return values(obj), repr(error)
    return values(obj), out.to_byte_array()


@pytest.mark.parametrize("change", CHANGES)
def test_a_runtime_changed_in_place_is_not_taken_for_the_release(monkeypatch, change):
    """Each change is made once the fast paths have proven the runtime, and proven again (a
    change to the built-ins makes them look again), as well as right after the change."""
    make, case = CHANGES[change]
    unchanged = read_and_write(case, KaitaiStream)
    undo = None
    try:
        undo = make(monkeypatch)
        want = read_and_write(case, Bypass)
        assert want != unchanged
        assert read_and_write(case, KaitaiStream) == want
        monkeypatch.setattr(builtins, "_vorn_probe", object(), raising=False)
        assert read_and_write(case, KaitaiStream) == want
    finally:
        monkeypatch.undo()
        if undo:
            undo()
    assert read_and_write(case, KaitaiStream) == unchanged


def test_proving_the_runtime_again_keeps_no_reference():
    """A change to the built-ins (as `_` at the interactive prompt) makes the fast paths prove
    the runtime again before the next read."""
    def counts():
        gc.collect()  # classes that other tests made on `EnumType` and left for the collector
        return sys.getrefcount(enum.Enum), sys.getrefcount(enum.EnumType)

    read(VornEventLogResponse, {}, EVENT_LOG)
    before = counts()
    for i in range(200):
        builtins._vorn_probe = i
        read(VornEventLogResponse, {}, EVENT_LOG)
    del builtins._vorn_probe
    assert counts() == before
