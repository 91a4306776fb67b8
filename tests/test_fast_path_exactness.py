"""The fast paths stay exact where things go wrong: an allocation that fails at any point, Python
code that runs where a fast path does not expect it, a runtime changed in place, a recursion deeper
than the C stack. Each case gives what the runtime's own Python gives (a `KaitaiStream` subclass
takes no fast path), or what the rule for it says: under a failed allocation, the outcome without
the failure or a MemoryError, and nothing else."""
import builtins
import enum
import functools
import subprocess
import sys
import textwrap
import traceback
from unittest import mock

import _testcapi
import pytest

import kaitaistruct
from vorn_frame_protocol.generated import vorn_event_log_response
from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.generated.vorn_profile_log_1_response import VornProfileLog1Response
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as ResponseFrame,
)
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

EVENT_LOG = bytes.fromhex("ffff4901") + b"".join(
    bytes([k, 2, 0, 0, event, 0x80 + k]) for k, event in enumerate((1, 11, 15, 33, 34, 44, 61, 84, 98, 105)))
FRAME = bytes.fromhex("8503aabb")
UNKNOWN_OBJECT = 0x123456  # selects the default record, which reads to the end of the stream
BIG = 7 * 1024 * 1024  # below the size from which the runtime asks the stream's size before a read


class Bypass(KaitaiStream):
    """A stream that takes no fast path: what the runtime's own Python does."""


def in_a_fresh_interpreter(source: str) -> subprocess.CompletedProcess:
    """Runs `source` in its own interpreter, so that a crash fails one case, not the test run."""
    return subprocess.run([sys.executable, "-X", "dev", "-P", "-c", textwrap.dedent(source)],
                          capture_output=True, text=True, timeout=300)


def fields(obj):
    """What a caller sees of a structure: its attributes but the links, children expanded."""
    seen = {}
    for key, value in vars(obj).items():
        if key in ("_io", "_parent", "_root"):
            continue
        if isinstance(value, list):
            value = [fields(v) if isinstance(v, kaitaistruct.KaitaiStruct) else v for v in value]
        elif isinstance(value, kaitaistruct.KaitaiStruct):
            value = fields(value)
        seen[key] = value
    return seen


# ---- Allocations that fail ----------------------------------------------------------------------

# The interpreter itself reports an allocation that fails while it frees an object's attributes
# as unraisable, and goes on.
pytestmark = pytest.mark.filterwarnings("ignore::pytest.PytestUnraisableExceptionWarning")


def out_of_memory(error: BaseException) -> bool:
    """A MemoryError, or 3.13's own report of a frame of the runtime's Python that it could not
    allocate: an error without an exception set, as the runtime's pure Python meets it too."""
    if isinstance(error, MemoryError):
        return True
    return (type(error) is SystemError and str(error) == "error return without exception set"
            and traceback.extract_tb(error.__traceback__)[-1].filename == kaitaistruct.__file__)


def under_each_failing_allocation(prepare, check, allocations: int):
    """For each n below `allocations`: `prepare()` gives a call and what to check after it; the
    call, with its n-th allocation failing, must give what `check` accepts, or run out of memory.
    The call is one of the engine's, so that no Python frame of the test is made while
    allocations fail."""
    for n in range(allocations):
        call, result = prepare()
        _testcapi.set_nomemory(n, n + 1)
        try:
            call()
        except Exception as error:
            if out_of_memory(error):
                continue
            raise
        finally:
            _testcapi.remove_mem_hooks()
        check(result)


def read(cls, params, data, stream=KaitaiStream):
    obj = cls(*params, stream(BytesIO(data)))
    obj._read()
    return obj


def written(obj, size):
    out = KaitaiStream(BytesIO(bytearray(size)))
    obj._write__seq(out)
    return out


PROFILE_LOG_1 = bytes(range(1, 81))
BIG_MESSAGE = bytes(range(256)) * (BIG // 256)

# (class, constructor parameters before the stream, bytes, how many allocations to fail in turn)
READS = {
    "profile log 1 response": (VornProfileLog1Response, (), PROFILE_LOG_1, 400),
    "default record to the end, 7 MiB": (VornMessage, (len(BIG_MESSAGE), UNKNOWN_OBJECT), BIG_MESSAGE, 150),
    "event log": (VornEventLogResponse, (), EVENT_LOG, 600),
    "response frame": (ResponseFrame, (len(FRAME),), FRAME, 200),
}


@pytest.mark.parametrize("case", READS)
def test_a_read_with_a_failing_allocation_gives_its_values_or_memory_error(case):
    cls, params, data, allocations = READS[case]
    want = fields(read(cls, params, data))

    def prepare():
        obj = cls(*params, KaitaiStream(BytesIO(data)))
        return obj._read, obj

    def check(obj):
        assert fields(obj) == want
        assert obj._dirty is False

    under_each_failing_allocation(prepare, check, allocations)


@pytest.mark.parametrize("case", READS)
def test_a_write_with_a_failing_allocation_gives_its_bytes_or_memory_error(case):
    cls, params, data, allocations = READS[case]
    obj = read(cls, params, data)
    want = written(obj, len(data)).to_byte_array()

    def prepare():
        out = KaitaiStream(BytesIO(bytearray(len(data))))
        return functools.partial(obj._write__seq, out), out

    def check(out):
        assert out.to_byte_array() == want

    under_each_failing_allocation(prepare, check, allocations)


def test_a_read_that_fails_for_memory_leaves_the_object_dirty_and_unwritable():
    """A read that fails leaves `_dirty` as the runtime's would: set, as the constructor left it."""
    failed = []

    def prepare():
        obj = VornEventLogResponse(KaitaiStream(BytesIO(EVENT_LOG)))
        return functools.partial(read_or_fail, obj), obj

    def read_or_fail(obj):
        try:
            obj._read()
        except Exception:
            failed.append(obj)
            raise

    under_each_failing_allocation(prepare, lambda obj: None, 600)
    assert failed
    for obj in failed:
        assert obj._dirty is True
        with pytest.raises(kaitaistruct.ConsistencyNotCheckedError):
            written(obj, len(EVENT_LOG))


def test_a_short_read_far_into_a_stream_ends_in_its_own_error_under_failing_allocations():
    """Putting back a short read far into the stream allocates the position it returns."""
    result = in_a_fresh_interpreter("""
        import traceback
        import _testcapi
        import kaitaistruct
        from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
        from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, EndOfStreamError

        def outcomes():
            seen = set()
            for n in range(300):
                stream = KaitaiStream(BytesIO(bytes(302)))
                stream.seek(300)
                entry = VornEventLogResponse.EventRec(stream)
                failure = None
                _testcapi.set_nomemory(n, n + 1)
                try:
                    entry._read()
                except Exception as error:
                    failure = error
                finally:
                    _testcapi.remove_mem_hooks()
                if type(failure) is SystemError:  # a frame of the runtime the interpreter could not make
                    where = traceback.extract_tb(failure.__traceback__)[-1].filename
                    if str(failure) != "error return without exception set" or where != kaitaistruct.__file__:
                        raise failure
                elif not isinstance(failure, (EndOfStreamError, MemoryError)):
                    raise failure
                else:
                    seen.add(type(failure).__name__)
            return sorted(seen)

        print(*outcomes())
    """)
    assert (result.returncode, result.stdout.split()) == (0, ["EndOfStreamError", "MemoryError"]), result.stderr


# ---- Python code where a fast path runs ---------------------------------------------------------

def test_a_child_built_by_code_that_swaps_the_stream_class_gets_the_runtime_error():
    """The record has read its time stamp from the stream before its status is built."""
    result = in_a_fresh_interpreter("""
        from vorn_frame_protocol.generated import vorn_profile_log_record_status as status
        from vorn_frame_protocol.generated.vorn_profile_log_1_record import VornProfileLog1Record as Record
        from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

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
        return fields(read(VornEventLogResponse, (), EVENT_LOG, stream_class)), counter.calls

    want = run(Bypass)
    assert want[1] == 20
    assert run(KaitaiStream) == want


class Colliding:
    """A key with the hash of `name`, equal to nothing; once armed, each comparison runs
    `on_compare` first."""

    def __init__(self, name, on_compare):
        self.name, self.on_compare, self.armed = name, on_compare, False

    def __hash__(self):
        return hash(self.name)

    def __eq__(self, other):
        if self.armed:
            self.on_compare()
        return False


def put_key(mapping, key):
    """Puts `key` where a look-up of its name meets it: before the name's own entry, if any."""
    held = {key.name: mapping.pop(key.name)} if key.name in mapping else {}
    mapping[key] = None
    mapping.update(held)
    key.armed = True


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
        return fields(response)

    want = run(Bypass)
    assert want != fields(read(VornEventLogResponse, (), EVENT_LOG))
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
    order = list(mapping)
    put_key(mapping, key)
    try:
        with pytest.raises(Tripwire):
            response._read()
    finally:
        key.armed = False
        del mapping[key]
        for name in order:  # the module's names in their order again
            mapping[name] = mapping.pop(name)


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


# (change, what it is seen in)
CHANGES = {
    "EnumType.__call__ defaults": (enum_defaults_replaced, "event log"),
    "enum's _not_given rebound": (enum_not_given_rebound, "event log"),
    "enum's type rebound": (enum_type_rebound, "event log"),
    "packer made over": (packer_made_over, "event log"),
    "byte_from_int code": (byte_from_int_code_replaced, "response frame"),
}


def read_and_write(case, stream_class):
    """What a read gives, and what a write of it gives after three bits the caller left pending."""
    cls, params, data = {"event log": (VornEventLogResponse, (), EVENT_LOG),
                         "response frame": (ResponseFrame, (len(FRAME),), FRAME)}[case]
    obj = read(cls, params, data, stream_class)
    out = stream_class(BytesIO(bytearray(len(data) + 1)))
    out.write_bits_int_be(3, 5)
    try:
        obj._write__seq(out)
    except Exception as error:
        return fields(obj), repr(error)
    return fields(obj), out.to_byte_array()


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
        return sys.getrefcount(enum.Enum), sys.getrefcount(enum.EnumType)

    read(VornEventLogResponse, (), EVENT_LOG)
    before = counts()
    for i in range(200):
        builtins._vorn_probe = i
        read(VornEventLogResponse, (), EVENT_LOG)
    del builtins._vorn_probe
    assert counts() == before
