"""Every structure of every module behaves the same on the engine's fast paths as on the
general path that runs the runtime's Python.

The same inputs go through the normal set-up (the runtime's `KaitaiStream` over an
`io.BytesIO`, the class itself) and through set-ups that no fast path may take: a
`KaitaiStream` subclass, a `BytesIO` subclass, a subclass of the structure whose `__setattr__`
is a Python function, and all three at once. After every step the test compares what a
caller can see: the step's result or its exception (type, text, arguments, attributes,
context, traceback frames and lines), the structure's attributes in `vars()` order (`_dirty`
and its children's included), the state of every stream (`bits`, `bits_left`,
`bits_write_mode`, ... and the buffer's position and bytes), and so the bytes written.

Inputs per class: valid bytes (a sample below, else as much of a plain pattern as the class
reads) and as many bytes 00 and FF, each written back into streams of the right size, too short
and too long; the valid bytes cut short at each byte; a read, then another from the bytes cut
short (to none, to half); two reads in a row; a read and a write after bits left pending by the
caller; no stream at all; a copy built field by field; fields set out of range or to the wrong
type before a write.
"""
import enum
import io
import itertools
import re
import traceback

import pytest

from structures import parameter_choices, parameters, structure_classes
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, KaitaiStruct

# Valid payloads by class qualified name, where a plain pattern of bytes would not exercise the
# class (text, enumeration members, lengths and counts that the bytes themselves carry).
SAMPLES = {
    "VornMessage.SerialRec": b"SN00123456",
    "VornMessage.HardwareRec": b"HW 2.1",
    "VornMessage.FirmwareRec": bytes.fromhex("01020a"),
    "VornMessage.DefaultRec": bytes.fromhex("01020304"),
    "VornMessage.PrepayTokenSendRec": b"12345678901234567890",
    "VornMessage.TimeRec": bytes.fromhex("180c1f173b3b02"),
    "VornMessage.LoadSwitchRec": bytes.fromhex("66"),
    "VornMessage.BacklightRec": bytes.fromhex("1e"),
    "VornMessage.ThreePhaseHardwareConfigurationRec": bytes.fromhex("a5010203"),
    "VornMessage.CsqNetOpRec": bytes.fromhex("5f"),
    "VornMessage.TariffThresholdMaskRec": bytes.fromhex("a5"),
    "VornEventLogResponse": bytes.fromhex("ffff4901") + b"".join(
        bytes([k, 2, 0, 0, event, k]) for k, event in enumerate((1, 11, 15, 33, 34, 44, 61, 84, 98, 105))),
    "VornEventLogResponse.EventRec": bytes.fromhex("010200002101"),
    "VornDefaultRequestResponse": bytes.fromhex("60010000") + b"SN00123456",
    "VornProfileThreePhaseIntervalsResponseFrame": bytes.fromhex("8503aabb"),
}
LENGTHS = ("len_data", "len_message")  # constructor parameters that give the length of the bytes
PATTERN = bytes(range(1, 128))  # what other classes read: ASCII, small numbers, some enumeration values
SHORT = 12  # how much of the pattern a class takes that reads to the end of the stream


class Stream(KaitaiStream):
    """A stream that is not exactly the runtime's."""


class Buffer(BytesIO):
    """A buffer that is not exactly `io.BytesIO`."""


class Setup:
    """How a caller makes streams and structures: the normal way, or one that no fast path may take."""

    def __init__(self, name, stream=KaitaiStream, buffer=BytesIO, python_setattr=False):
        self.name, self._stream, self._buffer, self.python_setattr = name, stream, buffer, python_setattr
        self.stores: list[str] = []  # fields stored through the Python `__setattr__`
        self._subclasses = {}

    def stream(self, data):
        return self._stream(self._buffer(data))

    def structure(self, cls):
        if not self.python_setattr:
            return cls
        if cls not in self._subclasses:
            stores = self.stores

            def __setattr__(self, key, value):
                stores.append(key)
                super(subclass, self).__setattr__(key, value)

            subclass = type(cls)(cls.__name__, (cls,), {
                "__setattr__": __setattr__, "__module__": cls.__module__, "__qualname__": cls.__qualname__})
            self._subclasses[cls] = subclass
        return self._subclasses[cls]


NORMAL = Setup("normal")
GENERAL = [
    Setup("KaitaiStream subclass", stream=Stream),
    Setup("BytesIO subclass", buffer=Buffer),
    Setup("structure with a Python __setattr__", python_setattr=True),
    Setup("all three", stream=Stream, buffer=Buffer, python_setattr=True),
]

ADDRESS = re.compile(r" at 0x[0-9a-fA-F]+")


class Seen:
    """What a caller can see of a value, as plain data: objects by their attributes in order,
    each object once (later as a reference to its first place)."""

    def __init__(self):
        self.places = {}

    def __call__(self, v):
        kind = type(v)
        if kind is int or kind is bytes or v is None:  # equal only to their own kind here
            return v
        if kind is str:  # texts may show objects, whose addresses differ from run to run
            return "str", ADDRESS.sub("", v) if "0x" in v else v
        if kind is bool or kind is float or kind is bytearray:
            return kind.__name__, v
        if kind is list or kind is tuple:
            return kind.__name__, [self(x) for x in v]
        if isinstance(v, enum.Enum):
            return "member", v
        if id(v) in self.places:
            return "same as", self.places[id(v)]
        self.places[id(v)] = len(self.places)
        if isinstance(v, KaitaiStruct):
            return "structure", kind.__qualname__, [(k, x if type(x) is int else self(x)) for k, x in vars(v).items()]
        if isinstance(v, KaitaiStream):  # its state is plain numbers and flags, but for the buffer
            return "stream", [(k, self(x)) if k == "_io" else (k, type(x), x) for k, x in vars(v).items()]
        if isinstance(v, io.BytesIO):
            return "buffer", v.tell(), v.getvalue()
        if isinstance(v, BaseException):
            return self.error(v)
        return "object", kind.__qualname__, ADDRESS.sub("", repr(v))

    def error(self, e):
        frames = [(frame.f_code.co_name, line) for frame, line in traceback.walk_tb(e.__traceback__)]
        linked = [(type(x).__qualname__, ADDRESS.sub("", str(x))) if x is not None else None
                  for x in (e.__context__, e.__cause__)]
        return ("error", type(e).__module__, type(e).__qualname__, ADDRESS.sub("", str(e)), self(list(e.args)),
                [(k, self(x)) for k, x in vars(e).items()], linked, e.__suppress_context__, frames)


class Run:
    """One scenario in one set-up: each step's outcome, and then the whole visible state."""

    def __init__(self, setup):
        self.setup = setup
        self.streams = []
        self.obj = None
        self.seen = []

    def stream(self, data):
        s = self.setup.stream(data)
        self.streams.append(s)
        return s

    def step(self, what, action):
        try:
            outcome = action()
        except Exception as e:
            outcome = e
        else:
            # Every field the structure holds went through its Python `__setattr__`.
            if self.setup.python_setattr and isinstance(self.obj, KaitaiStruct):
                unseen = [k for k in vars(self.obj) if k != "_dirty" and k not in self.setup.stores]
                assert not unseen, f"{self.setup.name}: {unseen} stored past the class's __setattr__"
        seen = Seen()
        self.seen.append((what, seen(self.obj), [seen(s) for s in self.streams], seen(outcome)))


def construct(run, cls, params, data):
    stream = run.stream(data)

    def make():
        run.obj = run.setup.structure(cls)(**params, _io=stream)

    run.step("construct", make)
    return stream


def read_then_write(run, cls, params, data, size):
    """Read, evaluate, check, then write into streams of the read's size, one less and one more."""
    construct(run, cls, params, data)
    run.step("_read", lambda: run.obj._read())
    run.step("_fetch_instances", lambda: run.obj._fetch_instances())
    run.step("_check", lambda: run.obj._check())
    for n in (size, size - 1, size + 1):
        if n >= 0:
            run.step(f"_write__seq into {n} bytes", lambda: run.obj._write__seq(run.stream(bytearray(n))))


def cut_short(run, cls, params, data, size):
    """A read that runs out of bytes; then what is left of the structure is checked and written."""
    construct(run, cls, params, data)
    run.step("_read", lambda: run.obj._read())
    run.step("_check", lambda: run.obj._check())
    run.step("_write__seq", lambda: run.obj._write__seq(run.stream(bytearray(size))))


def read_twice(run, cls, params, data, size):
    """Two reads in a row from one stream: the second starts where the first ended."""
    construct(run, cls, params, data + data)
    run.step("_read", lambda: run.obj._read())
    run.step("_read again", lambda: run.obj._read())


def unaligned(run, cls, params, data, size):
    """A read and a write that start with bits pending in the stream, as a caller may leave them."""
    stream = construct(run, cls, params, b"\xa5" + data)
    run.step("caller reads 3 bits first", lambda: stream.read_bits_int_be(3))
    run.step("_read", lambda: run.obj._read())
    run.step("_check", lambda: run.obj._check())
    out = run.stream(bytearray(size + 1))
    run.step("caller writes 3 bits first", lambda: out.write_bits_int_be(3, 5))
    run.step("_write__seq", lambda: run.obj._write__seq(out))


def read_again_cut_short(run, cls, params, data, size, cut):
    """A structure read, then read again from another stream that runs out part-way, then written
    unchecked. The caller leaves bits pending in that stream, so that a read which asks `is_eof()`
    before each element runs out too when the stream holds no whole byte more."""
    construct(run, cls, params, data)
    run.step("_read", lambda: run.obj._read())
    again = run.stream(b"\xa5" + data[:cut])
    run.step("caller reads 3 bits of the other stream", lambda: again.read_bits_int_be(3))
    run.step("_io replaced", lambda: setattr(run.obj, "_io", again))
    run.step("_read again", lambda: run.obj._read())
    run.step("_write__seq", lambda: run.obj._write__seq(run.stream(bytearray(size))))


def without_stream(run, cls, params, data, size):
    """A structure constructed without a stream: read, write, check, write."""
    run.step("construct", lambda: setattr(run, "obj", run.setup.structure(cls)(**params)))
    run.step("_read", lambda: run.obj._read())
    run.step("_write__seq()", lambda: run.obj._write__seq())
    run.step("_check", lambda: run.obj._check())
    run.step("_write__seq()", lambda: run.obj._write__seq())


def built_field_by_field(run, cls, params, data, size):
    """A read structure's fields copied into a new one, which is then checked and written."""
    construct(run, cls, params, data)
    run.step("_read", lambda: run.obj._read())
    source = run.obj

    def build():
        run.obj = run.setup.structure(cls)(**params)
        for key, value in vars(source).items():
            if not key.startswith("_"):
                setattr(run.obj, key, value)

    run.step("built", build)
    run.step("_write__seq unchecked", lambda: run.obj._write__seq(run.stream(bytearray(size))))
    run.step("_check", lambda: run.obj._check())
    run.step("_write__seq", lambda: run.obj._write__seq(run.stream(bytearray(size))))


def changed_field(run, cls, params, data, size, field, choice):
    """A read structure with one field set to a wrong value (the `choice`th that `wrong_values`
    gives for what the read stored there), written before and after its check."""
    construct(run, cls, params, data)
    run.step("_read", lambda: run.obj._read())
    run.step(f"set {field}", lambda: setattr(run.obj, field, wrong_values(getattr(run.obj, field))[choice]))
    run.step("_write__seq unchecked", lambda: run.obj._write__seq(run.stream(bytearray(size))))
    run.step("_check", lambda: run.obj._check())
    run.step("_write__seq", lambda: run.obj._write__seq(run.stream(bytearray(size))))


def wrong_values(value):
    """Values out of range or of the wrong type for a field that holds `value` after a read;
    structures in them are those of `value`, so each run changes only its own."""
    if type(value) is bool:
        return [2, None]
    if type(value) is int:
        return [-1, 1 << 64, "7", None]
    if isinstance(value, enum.Enum):
        return [value.value, None]
    if type(value) is bytes:
        return [value[:-1], value + b"\0", "text"]
    if type(value) is str:
        return [value + "\u00e9", value[:-1], b"raw"]
    if type(value) is list:
        shorter, longer = value[:-1], value + value[:1]
        first = [wrong_values(value[0])[0], *value[1:]] if value else [None]
        return [shorter, longer, first]
    return [None]


def read_sample(cls, params, data):
    obj = cls(**params, _io=KaitaiStream(BytesIO(data)))
    obj._read()
    return obj


def structures_in(obj, found=None):
    """The structures in `obj`, itself first, then in the order of its attributes."""
    found = [] if found is None else found
    if isinstance(obj, KaitaiStruct) and not any(o is obj for o in found):
        found.append(obj)
        for key, value in vars(obj).items():
            if not key.startswith("_"):
                structures_in(value, found)
    elif type(obj) is list:
        for value in obj:
            structures_in(value, found)
    return found


def inputs(cls):
    """(parameters, valid bytes): one for each choice of parameters that reads other structures or
    another length from the pattern. The bytes are the sample of the first structure that has
    one, else what the class reads of the pattern; length parameters are those of the bytes."""
    names = parameters(cls)
    found = {}
    for values in itertools.product(*(parameter_choices(cls, name, PATTERN) for name in names)):
        params = dict(zip(names, values))
        try:
            obj = read_sample(cls, params, PATTERN)
            structures, consumed = tuple(type(o).__qualname__ for o in structures_in(obj)), obj._io.pos()
        except Exception:
            structures, consumed = (cls.__qualname__,), len(PATTERN)
        if (structures, consumed) not in found:
            sample = next((SAMPLES[name] for name in structures if name in SAMPLES), None)
            data = sample if sample is not None else PATTERN[:consumed if consumed < len(PATTERN) else SHORT]
            found[structures, consumed] = ({name: parameter_choices(cls, name, data)[0] if name in LENGTHS else value
                                            for name, value in params.items()}, data)
    return list(found.values())


def scenarios(cls):
    for params, data in inputs(cls):
        size, shown = len(data), f"{data.hex()} with {params}"
        yield f"read {shown}", read_then_write, (params, data, size)
        for fill in (0x00, 0xFF):  # numbers without enumeration member, text beyond ASCII, odd counts
            yield f"read {fill:02x} * {size} with {params}", read_then_write, (params, bytes([fill]) * size, size)
        for cut in range(size):
            yield f"read {shown} cut short to {cut} bytes", cut_short, (params, data[:cut], size)
        for cut in sorted({0, size // 2}):
            yield (f"read {shown}, then again cut short to {cut} bytes", read_again_cut_short,
                   (params, data, size, cut))
        for what, scenario in (("copy of", built_field_by_field), ("read twice", read_twice),
                               ("read after 3 bits", unaligned), ("no stream for", without_stream)):
            yield f"{what} {shown}", scenario, (params, data, size)
        try:
            obj = read_sample(cls, params, data)
        except Exception:
            continue
        for field, value in vars(obj).items():
            if not field.startswith("_"):
                for choice, wrong in enumerate(wrong_values(value)):
                    yield (f"{field} = {wrong!r} after reading {shown}", changed_field,
                           (params, data, size, field, choice))


def first_difference(a, b, path):
    """Where two snapshots first differ, named by the attributes and tags on the way."""
    if type(a) is type(b) and isinstance(a, (list, tuple)) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            if x != y:
                named = type(x) is tuple and type(y) is tuple and x and y and type(x[0]) is str and x[0] == y[0]
                return first_difference(x, y, f"{path} > {x[0]}" if named else f"{path}[{i}]")
    return f"{path}:\n    normal:  {a!r}\n    general: {b!r}"


CLASSES = structure_classes()


@pytest.mark.parametrize("cls", [cls for _, cls in CLASSES], ids=[name for name, _ in CLASSES])
def test_fast_and_general_paths_agree(cls):
    count = 0
    for description, scenario, args in scenarios(cls):
        runs = {}
        for setup in (NORMAL, *GENERAL):
            setup.stores.clear()
            run = runs[setup.name] = Run(setup)
            scenario(run, cls, *args)
        expected = runs[NORMAL.name].seen
        for setup in GENERAL:
            got = runs[setup.name].seen
            if got != expected:
                step = next(i for i, (a, b) in enumerate(zip(expected, got)) if a != b)
                what, *seen = expected[step]
                place = next(i for i, (a, b) in enumerate(zip(seen, got[step][1:])) if a != b)
                pytest.fail(f"{description}, {setup.name}: after {what!r}, "
                            + first_difference(seen[place], got[step][1 + place],
                                               ("the structure", "the streams", "the outcome")[place]))
        count += 1
    assert count > 1
