"""The fast paths stay exact where things go wrong: an allocation that fails at any point, Python
code that runs where a fast path does not expect it, a runtime changed in place. Each case gives
what the runtime's own Python gives (a `KaitaiStream` subclass takes no fast path), or what the
rule for it says: under a failed allocation, the outcome without the failure or a MemoryError,
and nothing else."""
import builtins
import contextlib
import enum
import functools
import itertools
import subprocess
import sys
import textwrap
from unittest import mock

import pytest

import kaitaistruct
from allocation_sweep import SETUPS, Sweep, fail_allocation, lost_in_python, read, values
from conftest import made_over
from vorn_frame_protocol.generated import vorn_event_log_response
from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as ResponseFrame,
)
from test_fast_path_equivalence import Stream as Bypass  # takes no fast path: the runtime's own Python
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

EVENT_LOG = bytes.fromhex("ffff4901") + b"".join(
    bytes([k, 2, 0, 0, event, 0x80 + k]) for k, event in enumerate((1, 11, 15, 33, 34, 44, 61, 84, 98, 105)))
FRAME = bytes.fromhex("8503aabb")
UNKNOWN_OBJECT = 0x123456  # selects the default record, which reads to the end of the stream
BIG = 7 * 1024 * 1024  # below the size from which the runtime asks the stream's size before a read


def in_a_fresh_interpreter(source: str) -> subprocess.CompletedProcess:
    """Runs `source` in its own interpreter, so that a crash fails one case, not the test run."""
    return subprocess.run([sys.executable, "-X", "dev", "-P", "-c", textwrap.dedent(source)],
                          capture_output=True, text=True, timeout=300)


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


def test_a_big_read_to_the_end_with_a_failing_allocation_gives_its_bytes_or_memory_error():
    def check(message):
        assert message.message.payload == BIG_MESSAGE
        assert message._dirty is False

    def prepare():
        message = big_message()
        return message._read, message

    under_each_failing_allocation(prepare, check)


def test_a_big_write_with_a_failing_allocation_gives_its_bytes_or_memory_error():
    message = big_message()
    message._read()

    def prepare():
        out = KaitaiStream(BytesIO(bytearray(len(BIG_MESSAGE))))
        return functools.partial(message._write__seq, out), out

    under_each_failing_allocation(prepare, lambda out: out.to_byte_array() == BIG_MESSAGE or pytest.fail("other bytes"))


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
}


def read_and_write(case, stream_class):
    """What a read gives, and what a write of it gives after three bits the caller left pending."""
    cls, params, data = {"event log": (VornEventLogResponse, {}, EVENT_LOG),
                         "event entry": (VornEventLogResponse.EventRec, {}, EVENT_LOG[4:10]),
                         "response frame": (ResponseFrame, {"len_data": len(FRAME)}, FRAME)}[case]
    obj = read(cls, params, data, stream_class)
    out = stream_class(BytesIO(bytearray(len(data) + 1)))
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
        return sys.getrefcount(enum.Enum), sys.getrefcount(enum.EnumType)

    read(VornEventLogResponse, {}, EVENT_LOG)
    before = counts()
    for i in range(200):
        builtins._vorn_probe = i
        read(VornEventLogResponse, {}, EVENT_LOG)
    del builtins._vorn_probe
    assert counts() == before
