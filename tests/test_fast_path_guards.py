"""The engine's fast paths leave off as soon as anything they stand in for is not the runtime's own.

Each case below changes one thing the fast paths rely on, then reads, checks and writes an
event-log response (integer, enumeration and byte fields, ten child structures), a three-phase
response frame (bit fields), a message with a default record (bytes to the end of the stream)
and one event-log entry (integer fields alone, so integer writes alone). Leaving the fast path is
seen from outside: the runtime's own Python methods run again (counted as Python-level calls into
the runtime's module with `sys.setprofile`), or the stand-in put in place is called, and the
result is the same as on the fast path.
"""
import builtins
import enum
import gc
import subprocess
import sys
import types
import weakref
from pathlib import Path

import kaitaistruct
import pytest

from conftest import made_over

from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame import (
    VornProfileThreePhaseIntervalsResponseFrame as ResponseFrame,
)
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

EVENT_LOG = bytes.fromhex("ffff4901") + b"".join(
    bytes([k, 2, 0, 0, event, k]) for k, event in enumerate((1, 11, 15, 33, 34, 44, 61, 84, 98, 105)))
FRAME = bytes.fromhex("8503aabbcc")
DEFAULT = bytes.fromhex("01020304")


def runtime_calls(action) -> int:
    """How many Python-level calls into the runtime's module `action()` makes."""
    count = 0
    runtime_file = kaitaistruct.__file__

    def profile(frame, event, arg):
        nonlocal count
        if event == "call" and frame.f_code.co_filename == runtime_file:
            count += 1

    sys.setprofile(profile)
    try:
        action()
    finally:
        sys.setprofile(None)
    return count


def snapshot(obj):
    """What a caller sees of a structure: its attributes in order, children expanded."""
    seen = []
    for key, value in vars(obj).items():
        if key in ("_io", "_parent", "_root"):
            continue
        if isinstance(value, list):
            value = [snapshot(v) if isinstance(v, ReadWriteKaitaiStruct) else v for v in value]
        elif isinstance(value, ReadWriteKaitaiStruct):
            value = snapshot(value)
        seen.append((key, value))
    return seen


class Run:
    """Read, check and write one structure; streams are built before, and looked at after, the count."""

    def __init__(self, cls, params, data, stream=KaitaiStream, buffer=BytesIO):
        self.cls, self.params = cls, params
        self.source = stream(buffer(data))
        self.target = stream(buffer(bytearray(len(data))))

    def __call__(self):
        self.obj = self.cls(*self.params, self.source)
        self.obj._read()
        self.obj._check()
        self.obj._write__seq(self.target)

    def seen(self):
        return snapshot(self.obj), self.target.to_byte_array(), self.source.pos(), self.source.is_eof()


# (class, constructor parameters before the stream, bytes)
CASES = {
    "event log": (VornEventLogResponse, (), EVENT_LOG),
    "response frame": (ResponseFrame, (len(FRAME),), FRAME),
    "default record": (VornMessage, (len(DEFAULT), 0x123456), DEFAULT),
    "event entry": (VornEventLogResponse.EventRec, (), EVENT_LOG[4:10]),
}

# The stream methods each case runs through, directly or from another runtime method.
USES = {
    "event log": ["read_u1", "read_u4le", "read_bytes", "align_to_byte", "_read_bytes_not_aligned", "write_u1",
                  "write_u4le", "write_bytes", "write_align_to_byte", "_write_bytes_not_aligned",
                  "_ensure_bytes_left_to_write"],
    "response frame": ["read_bits_int_be", "read_bytes", "_read_bytes_not_aligned", "write_bits_int_be", "pos",
                       "write_bytes", "write_align_to_byte", "_ensure_bytes_left_to_write"],
    "default record": ["read_bytes_full", "is_eof", "size", "write_bytes"],
}


def outcome(case, change=None, monkeypatch=None):
    """(runtime calls, what the caller sees) of one run, `change` applied first."""
    run = Run(*CASES[case])
    if change:
        change(monkeypatch, run)
    calls = runtime_calls(run)
    return calls, run.seen()


def wrapping(function):
    """A stand-in defined here that calls the runtime's function."""
    def stand_in(*args, **kwargs):
        return function(*args, **kwargs)
    return stand_in


def on_the_class(name):
    return lambda mp, run: mp.setattr(KaitaiStream, name, wrapping(getattr(KaitaiStream, name)))


def on_the_instance(name):
    def change(mp, run):
        for stream in (run.source, run.target):
            mp.setattr(stream, name, getattr(stream, name), raising=False)
    return change


def on_the_instance_after_use(name):
    """Shadowed on streams that the fast path has already read from and written to."""
    def change(mp, run):
        run()
        run.source.seek(0)
        run.target.seek(0)
        on_the_instance(name)(mp, run)
    return change


def code_replaced(name):
    def change(mp, run):
        function = getattr(KaitaiStream, name)
        mp.setattr(function, "__code__", function.__code__.replace())
    return change


@pytest.mark.parametrize("case", CASES)
def test_the_runtime_as_installed_takes_the_fast_path(case):
    assert outcome(case)[0] == 0


@pytest.mark.parametrize("flag", ["-O", "-OO"])
def test_the_runtime_takes_the_fast_path_with_asserts_and_docstrings_stripped(flag):
    """`-OO` strips the runtime's docstrings, which moves its functions' other constants: no
    behaviour changes, and the fast paths still know the functions for the release's."""
    source = (f"import sys; sys.path.insert(0, {str(Path(__file__).parent)!r}); import test_fast_path_guards as t; "
              "print(sys.flags.optimize, *(t.outcome(case)[0] for case in t.CASES))")
    result = subprocess.run([sys.executable, flag, "-X", "dev", "-c", source],
                            capture_output=True, text=True, timeout=120)
    assert result.stdout.split() == [str(flag.count("O"))] + ["0"] * len(CASES), result.stderr


@pytest.mark.parametrize("how", [on_the_class, on_the_instance, on_the_instance_after_use, code_replaced],
                         ids=["on the class", "on the instance", "on the instance after use", "__code__ replaced"])
@pytest.mark.parametrize("case, name", [(case, name) for case, names in USES.items() for name in names])
def test_a_stream_method_changed_leaves_the_fast_path(monkeypatch, case, name, how):
    want = outcome(case)[1]
    calls, seen = outcome(case, how(name), monkeypatch)
    assert calls > 0
    assert seen == want


def inverted(read):
    """A `_read_bytes_not_aligned` that gives what `read` gives, each byte inverted."""
    return lambda n: bytes(b ^ 0xFF for b in read(n))


class InvertingStream(KaitaiStream):
    """A stream whose own `_read_bytes_not_aligned` gives other bytes."""

    def _read_bytes_not_aligned(self, n):
        return inverted(super()._read_bytes_not_aligned)(n)


def read_from(case, stream):
    """What a read of `case` from `stream` gives: the structure, and the stream's state after it."""
    cls, params, _ = CASES[case]
    obj = cls(*params, stream)
    obj._read()
    return snapshot(obj), stream.pos(), [(k, v) for k, v in vars(stream).items() if k[0] != "_"]


@pytest.mark.parametrize("used", [False, True], ids=["new stream", "stream read before"])
@pytest.mark.parametrize("case", CASES)
def test_a_read_method_put_on_the_stream_serves_every_field(case, used):
    """`read_bytes`, the integer reads and the bit reads all take their bytes from the
    `_read_bytes_not_aligned` the stream holds, as from one its class defines."""
    data = CASES[case][2]
    want = read_from(case, InvertingStream(BytesIO(data)))
    stream = KaitaiStream(BytesIO(data))
    if used:
        read_from(case, stream)
        stream.seek(0)
    stream._read_bytes_not_aligned = inverted(stream._read_bytes_not_aligned)
    assert read_from(case, stream) == want


def test_reads_and_writes_keep_no_reference_to_the_stream_methods():
    """Proving a stream method unshadowed looks it up on the stream; what the look-up found
    is given back, so the runtime's functions keep their reference counts."""
    functions = {name: f for name, f in vars(KaitaiStream).items() if isinstance(f, types.FunctionType)}

    def rounds(n):
        for _ in range(n):
            for case in CASES:
                Run(*CASES[case])()

    def counts():
        gc.collect()  # a structure is its own root: what one held goes only in a collection
        return {name: sys.getrefcount(f) for name, f in functions.items()}

    rounds(10)
    before = counts()
    rounds(200)
    assert counts() == before


@pytest.mark.parametrize("case, name", [(case, name) for case, names in USES.items() for name in names])
def test_a_stand_in_put_on_a_stream_goes_with_it(case, name):
    run = Run(*CASES[case])
    stand_ins = []
    for stream in (run.source, run.target):
        stand_in = wrapping(getattr(stream, name))  # holds the stream: freed by the collector
        setattr(stream, name, stand_in)
        stand_ins.append(weakref.ref(stand_in))
    run()
    del run, stream, stand_in
    gc.collect()
    assert [ref() for ref in stand_ins] == [None, None]


def rebind(monkeypatch, module, name, value):
    monkeypatch.setattr(module, name, value, raising=False)


class RuntimeStream(KaitaiStream):
    """What a rebound `KaitaiStream` global of the runtime might be."""


@pytest.mark.parametrize("case", CASES)
@pytest.mark.parametrize("change", [
    lambda mp: rebind(mp, kaitaistruct, "KaitaiStream", RuntimeStream),
    lambda mp: rebind(mp, kaitaistruct, "super", builtins.super),
    lambda mp: rebind(mp, kaitaistruct, "bytearray", wrapping(bytearray)),
    lambda mp: rebind(mp, kaitaistruct, "bytes", wrapping(bytes)),
    lambda mp: rebind(mp, kaitaistruct, "range", wrapping(range)),
    lambda mp: rebind(mp, kaitaistruct, "ValueError", builtins.ValueError),
    lambda mp: rebind(mp, kaitaistruct, "AttributeError", builtins.AttributeError),
    lambda mp: rebind(mp, kaitaistruct, "PY2", 0),
    lambda mp: rebind(mp, builtins, "len", wrapping(len)),
    lambda mp: rebind(mp, kaitaistruct, "__version__", "0.12"),
    lambda mp: rebind(mp, KaitaiStream._ensure_bytes_left_to_write, "__defaults__", ()),
    lambda mp: rebind(mp, ReadWriteKaitaiStruct.__setattr__, "__defaults__", ()),
    lambda mp: rebind(mp, ReadWriteKaitaiStruct, "__setattr__", wrapping(ReadWriteKaitaiStruct.__setattr__)),
    made_over(KaitaiStream.__dict__["byte_from_int"].__func__, "byte_from_int"),
], ids=["KaitaiStream rebound", "super shadowed", "bytearray rebound", "bytes rebound", "range rebound",
        "ValueError shadowed", "AttributeError shadowed", "PY2 rebound", "len rebound", "another release",
        "stream method defaults", "__setattr__ defaults", "__setattr__ patched", "byte_from_int made over"])
def test_a_runtime_global_or_release_changed_leaves_the_fast_path(monkeypatch, case, change):
    want = outcome(case)[1]
    calls, seen = outcome(case, lambda mp, run: change(mp), monkeypatch)
    assert calls > 0
    assert seen == want


@pytest.mark.parametrize("change", [
    lambda mp: rebind(mp, VornEventLogResponse.EventIdType, "_missing_", classmethod(lambda cls, value: None)),
    lambda mp: rebind(mp, enum.Enum.__new__, "__code__", enum.Enum.__new__.__code__.replace()),
    lambda mp: rebind(mp, enum, "ValueError", ValueError),
    lambda mp: rebind(mp, KaitaiStream, "resolve_enum", staticmethod(wrapping(KaitaiStream.resolve_enum))),
], ids=["_missing_ of the class", "Enum.__new__ code", "enum global rebound", "resolve_enum patched"])
def test_an_enumeration_changed_leaves_the_fast_path(monkeypatch, change):
    want = outcome("event log")[1]
    calls, seen = outcome("event log", lambda mp, run: change(mp), monkeypatch)
    assert calls > 0
    assert seen == want


@pytest.mark.parametrize("case, name", [
    ("event log", "read"), ("event log", "write"), ("event log", "tell"), ("default record", "seek"),
])
def test_a_buffer_method_shadowed_on_the_instance_is_called(case, name):
    want = outcome(case)[1]
    run = Run(*CASES[case])
    called = []
    for buffer in (run.source._io, run.target._io):
        method = getattr(buffer, name)
        setattr(buffer, name, lambda *args, method=method: called.append(name) or method(*args))
    assert runtime_calls(run) > 0
    assert called
    assert run.seen() == want


@pytest.mark.parametrize("special", ["__init__", "__new__"])
def test_a_child_class_of_its_own_is_built_through_what_it_has(monkeypatch, special):
    """Children are built without the type call only while that changes nothing. (Read only:
    the entry's write calls `super()` on the class its name finds, here the subclass.)"""
    def read():
        response = VornEventLogResponse(KaitaiStream(BytesIO(EVENT_LOG)))
        response._read()
        return snapshot(response)

    want, built = read(), []

    class Entry(VornEventLogResponse.EventRec):
        if special == "__init__":
            def __init__(self, *args):
                built.append(args)
                super().__init__(*args)
        else:
            def __new__(cls, *args):
                built.append(args)
                return super().__new__(cls)

    monkeypatch.setattr(VornEventLogResponse, "EventRec", Entry)
    assert read() == want
    assert len(built) == 10


class Stream(KaitaiStream):
    """A stream that is not exactly the runtime's."""


class Buffer(BytesIO):
    """A buffer that is not exactly `io.BytesIO`."""


def python_setattr(cls):
    class WithSetattr(cls):
        def __setattr__(self, key, value):
            super().__setattr__(key, value)
    return WithSetattr


@pytest.mark.parametrize("case", CASES)
@pytest.mark.parametrize("stream, buffer, own_setattr", [
    (Stream, BytesIO, False), (KaitaiStream, Buffer, False), (KaitaiStream, BytesIO, True),
], ids=["KaitaiStream subclass", "BytesIO subclass", "Python __setattr__ in a subclass"])
def test_a_caller_of_its_own_classes_leaves_the_fast_path(case, stream, buffer, own_setattr):
    want = outcome(case)[1]
    cls, params, data = CASES[case]
    run = Run(python_setattr(cls) if own_setattr else cls, params, data, stream, buffer)
    assert runtime_calls(run) > 0
    assert run.seen() == want


def test_a_message_check_leaves_an_object_that_is_no_runtime_structure_as_it_is():
    """The message's check reads its identifier, record and root of any object; it marks
    `_dirty` only on structures of the runtime, so an object with `__slots__` passes."""

    class Message:
        __slots__ = ("object_id", "message", "_root")

    x = Message()
    x.object_id, x._root = VornMessage.ObjectIdType.time, None
    x.message = VornMessage.TimeRec(None, x, None)
    VornMessage._check(x)
    assert not hasattr(x, "_dirty")

    message = VornMessage(7, VornMessage.ObjectIdType.time)
    message.message = VornMessage.TimeRec(None, message, message)
    VornMessage._check(message)
    assert message._dirty is False


# Fields read in a row share one proof of the stream while no Python code runs between them.
# Releasing an old value that a read replaces can run code; what that code changes is seen
# by the very next field, as in the runtime's own Python.

class Shadowing:
    """A value whose release puts a stand-in for one method on the stream."""

    def __init__(self, stream, name, value):
        self.stream, self.name, self.value, self.calls = stream, name, value, []

    def __del__(self):
        calls, value = self.calls, self.value
        setattr(self.stream, self.name, lambda *args: (calls.append(args), value)[1])


def test_a_field_whose_old_value_changes_the_stream_is_followed_by_the_change():
    stream = KaitaiStream(BytesIO(FRAME))
    frame = ResponseFrame(len(FRAME), stream)
    old = Shadowing(stream, "read_bits_int_be", 0)
    calls = old.calls
    frame.block_is_last_flag, old = old, None
    frame._read()
    assert calls == [(7,), (1,), (7,)]
    assert (frame.block_is_last_flag, frame.block_number, frame.frame_number) == (True, 0, 0)


def test_a_field_whose_old_value_looks_at_the_stream_finds_it_as_the_runtime_leaves_it():
    class Looking:
        def __init__(self, stream):
            self.stream = stream

        def __del__(self):
            seen.append((self.stream.bits_left, self.stream.bits, self.stream.pos()))

    found = []
    for stream_class in (KaitaiStream, Stream):  # the second takes the runtime's own path
        seen = []
        stream = stream_class(BytesIO(FRAME))
        frame = ResponseFrame(len(FRAME), stream)
        frame.block_is_last_flag = Looking(stream)
        frame._read()
        found.append(seen)
    assert found[0] == found[1] == [(7, 5, 1)]


def test_a_child_read_of_its_own_is_not_taken_for_a_new_one(monkeypatch):
    class Entry(VornEventLogResponse.EventRec):
        def _read(self):
            value = Shadowing(self._io, "read_u1", 99)
            seen.append(value.calls)
            self.event_id, value = value, None  # released after `read_u1` has served `event_id`
            super()._read()

    seen = []
    monkeypatch.setattr(VornEventLogResponse, "EventRec", Entry)
    response = VornEventLogResponse(KaitaiStream(BytesIO(EVENT_LOG)))
    response._read()
    assert seen[0] == [(), ()]  # the first entry's `event_set` and the second's `event_id`
    assert response.events[0].event_set == 99


@pytest.mark.parametrize("where", ["__init__", "_read"])
def test_a_child_that_runs_code_leaves_its_parent_to_prove_the_stream_again(monkeypatch, where):
    """A child read that runs no Python code lets its parent read on with what it proved of the
    stream; one built or read by Python code of its own does not."""
    from vorn_frame_protocol.generated import vorn_profile_log_1_record as record_module
    from vorn_frame_protocol.generated import vorn_profile_log_record_status as status_module

    calls = []

    class Status(status_module.VornProfileLogRecordStatus):
        def shadow(self):
            self._io.read_u4le = lambda: calls.append(()) or 7

        if where == "__init__":
            def __init__(self, *args):
                super().__init__(*args)
                self.shadow()
        else:
            def _read(self):
                super()._read()
                self.shadow()

    monkeypatch.setattr(status_module, "VornProfileLogRecordStatus", Status)
    record = record_module.VornProfileLog1Record(KaitaiStream(BytesIO(bytes(14))))
    record._read()
    assert (record.timestamp, record.import_a, record.import_b, calls) == (0, 7, 7, [(), ()])


def test_a_list_replaced_while_its_length_is_worked_out_gets_the_children():
    """The block stores its list of records, then works out their number from `len_data`; code
    run by that replaces the list, and the records go to the new one, as in the runtime's own."""
    from vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_block import (
        VornProfileThreePhaseIntervalsResponseBlock as Block,
    )

    data = bytes.fromhex("2f000000 1e 01 010800") + bytes.fromhex("8000 01000000 8000 02000000")
    replacement = []

    class Length(int):
        def __sub__(self, other):
            block.intervals = replacement
            return int(self) - other

    block = Block(Length(len(data)), KaitaiStream(BytesIO(data)))
    block._read()
    assert block.intervals is replacement
    assert [r.channel_data for r in replacement] == [[1], [2]]


def test_children_built_after_code_ran_are_built_from_what_it_left(monkeypatch):
    """Each entry is built from the class and stream the response holds at that moment."""
    class Later(VornEventLogResponse.EventRec):
        pass

    class First(VornEventLogResponse.EventRec):
        def _read(self):
            super()._read()
            monkeypatch.setattr(VornEventLogResponse, "EventRec", Later)
            response._io = KaitaiStream(BytesIO(EVENT_LOG[4:]))  # the entries again, from the first

    monkeypatch.setattr(VornEventLogResponse, "EventRec", First)
    response = VornEventLogResponse(KaitaiStream(BytesIO(EVENT_LOG)))
    response._read()
    assert [type(e) for e in response.events] == [First] + [Later] * 9
    assert [e.event_set for e in response.events] == [0, 0, 1, 2, 3, 4, 5, 6, 7, 8]


def test_a_child_class_that_takes_the_stream_as_something_else_reads_from_what_it_took(monkeypatch):
    """The record builds its status as `Status(self._io)`; a class in its place whose first
    parameter is no stream takes the stream for that parameter and has no stream of its own."""
    from vorn_frame_protocol.generated import vorn_profile_log_1_record as record_module
    from vorn_frame_protocol.generated import vorn_profile_log_record_status as status_module

    monkeypatch.setattr(status_module, "VornProfileLogRecordStatus", ResponseFrame)
    record = record_module.VornProfileLog1Record(KaitaiStream(BytesIO(bytes(14))))
    with pytest.raises(AttributeError, match="'NoneType' object has no attribute 'read_bits_int_be'"):
        record._read()
    assert record.status.len_data is record._io
