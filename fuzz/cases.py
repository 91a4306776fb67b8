"""Hostile cases for every structure class of the package, one per seed.

Most cases build an object of some structure class, or of a subclass that overrides its
methods, from hostile values and streams, and run a random sequence of operations on it, some
of them with a few allocations made to fail (a window of `_testcapi.set_nomemory`). Ordinary
exceptions are the right answer to hostile input; `run_case` returns a fault text only for a
SystemError (the interpreter's sign of a broken C contract).

Other cases are exact:
- allocation failure: an operation on a plain object from plain bytes, with one allocation
  made to fail, must end as it does without the failure or raise MemoryError (the rule of
  `tests/allocation_sweep.py`);
- deep nesting: a structure made to nest itself without end (its child class rebound to the
  class itself, a stream method that is the object's own `_read`, a field that holds the
  object) under a recursion limit of 8000, 20000 or 100000 must raise RecursionError.
Anything else they give is a fault as well.

Every change a case makes to classes, modules or interpreter settings is undone when it ends,
so that a case replayed alone behaves as it did in its batch."""
import copy
import enum
import functools
import gc
import pickle
import random
import signal
import sys

import _testcapi

from allocation_sweep import SETUPS, Sweep, lost_in_python
from structures import parameter_choices, parameters, structure_classes, structure_modules
from test_fast_path_equivalence import structures_in
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream, ReadWriteKaitaiStruct

CLASSES = [cls for _, cls in structure_classes()]
PARAMETERS = {cls: parameters(cls) for cls in CLASSES}
MODULES = structure_modules()
ENUM_MEMBERS = sorted({m for cls in CLASSES for v in vars(cls).values()
                       if isinstance(v, type) and issubclass(v, enum.Enum) for m in v}, key=repr)
# Module-level functions of the package: our own function objects and Python ones.
FUNCTIONS = [v for m in MODULES for k, v in sorted(vars(m).items())
             if callable(v) and not isinstance(v, type) and getattr(v, "__module__", None) == m.__name__]
METHODS = ("_read", "_check", "_write__seq", "_fetch_instances")
STREAM_METHODS = ("read_u1", "read_u2le", "read_u4le", "read_s4le", "read_u4be", "read_u2be", "read_s2le",
                  "read_bits_int_be", "read_bytes", "read_bytes_full", "write_u1", "write_u2le", "write_u4le",
                  "write_s4le", "write_u4be", "write_u2be", "write_s2le", "write_bits_int_be", "write_bytes",
                  "is_eof", "size", "pos", "seek", "align_to_byte", "write_align_to_byte")
ERRORS = (ValueError, TypeError, RuntimeError, AttributeError, IndexError, KeyError, OverflowError,
          ZeroDivisionError, MemoryError, RecursionError, StopIteration, UnicodeError, EOFError)
BIG_INTS = (0, 1, -1, 2, 7, 8, 255, 256, -256, 65535, 2**31 - 1, -2**31, 2**32, 2**63 - 1, -2**63, 2**64,
            -2**64, 2**100, -2**1000, 10**30)


OPERATIONS = ("read",) * 4 + ("check", "write", "write", "fetch instances", "set a field", "text or hash",
                             "copy", "call a method with hostile arguments", "callback", "call a module function",
                             "cycle", "rebind a class or module name", "use a method as an object",
                             "meddle with the stream", "meddle with the runtime", "odd keys in the object's dict")
# Operations that may run with allocations failing: our methods, and what they call back. Not
# texts: the Python stand-ins' generator expressions crash CPython 3.13.0 itself when an
# allocation fails, as does making a class (see `_paused`).
FAILING = ("read", "check", "write", "fetch instances", "set a field", "call a method with hostile arguments")
RECURSION_LIMITS = (8000, 20000, 100000)
EXACT_ALLOCATION, EXACT_NESTING = 0.1, 0.05  # the shares of the exact cases


def _fields_of_reads():
    """The public fields each class sets when a read of plenty of bytes gets through them."""
    found = {}
    rng = random.Random(0)
    for cls in CLASSES:
        names = []
        for attempt in range(12):
            data = bytes(rng.choice((0, 1, 2, rng.randrange(256))) for _ in range(400))
            args = {p: rng.choice(parameter_choices(cls, p, data)) for p in PARAMETERS[cls]}
            obj = None
            try:
                obj = cls(**args, _io=KaitaiStream(BytesIO(data)))
                obj._read()
            except Exception:  # noqa: BLE001
                pass
            for key in vars(obj) if obj is not None else ():
                if not key.startswith("_") and key not in names:
                    names.append(key)
        found[cls] = names or ["value"]
    return found


FIELDS = _fields_of_reads()


def _paused(method):
    """A method of Case that builds hostile things runs with no allocation failing, and a new
    window of failing allocations opens when it returns. Its own Python would otherwise meet
    the failures: making a class, or a generator expression, crashes CPython 3.13.0 itself when
    an allocation fails."""
    @functools.wraps(method)
    def paused(self, *args, **kwargs):
        if not self.window or self.pauses:
            return method(self, *args, **kwargs)
        _testcapi.remove_mem_hooks()
        self.pauses += 1
        try:
            return method(self, *args, **kwargs)
        finally:
            self.pauses -= 1
            self.arm()

    return paused


class Case:
    """One case: its random source, what it changed (to undo) and what it did (to show)."""

    def __init__(self, seed: int, verbose: bool = False):
        self.rng = random.Random(seed)
        self.seed = seed
        self.verbose = verbose
        self.undo = []
        self.live = []  # objects the case made, that callbacks may aim at
        self.sizes = [0]  # how many bytes the objects read consumed: sizes that writes fit
        self.window = False  # whether allocations may fail now
        self.pauses = 0

    def say(self, text):
        if self.verbose:
            print(f"  {text}", flush=True)

    # ---- Changes that are undone -----------------------------------------------------------

    def patch(self, target, name, value, delete=False):
        """Set (or delete) `target.name`, to be undone when the case ends."""
        missing = object()
        own = target.__dict__ if isinstance(target, type) else getattr(target, "__dict__", None)
        if isinstance(target, type) or isinstance(target, type(sys)):
            old = own.get(name, missing)
        else:
            old = getattr(target, name, missing)
        self.undo.append((target, name, old, missing))
        try:
            delattr(target, name) if delete else setattr(target, name, value)
        except Exception:  # noqa: BLE001: a refusal is an answer too
            pass

    def restore(self):
        for target, name, old, missing in reversed(self.undo):
            try:
                if old is missing:
                    delattr(target, name)
                else:
                    setattr(target, name, old)
            except Exception:  # noqa: BLE001
                pass
        self.undo.clear()

    # ---- Failing allocations -------------------------------------------------------------------

    def arm(self):
        """Make a few allocations fail, some way on from now."""
        rng = self.rng
        start = rng.choice((0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, rng.randrange(1000)))
        _testcapi.set_nomemory(start, start + rng.choice((1, 1, 1, 2, 3, 10)))

    def failing_allocations(self, action):
        """`action()` with a window of failing allocations, opened afresh after each pause."""
        self.window = True
        self.arm()
        try:
            return action()
        finally:
            _testcapi.remove_mem_hooks()
            self.window = False

    # ---- Values ------------------------------------------------------------------------------

    def chance(self, p):
        return self.rng.random() < p

    @_paused
    def data(self):
        rng = self.rng
        size = rng.choice((0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 16, 20, 24, 32, 64, 80, 81, 100, 200, rng.randrange(600)))
        style = rng.randrange(4)
        if style == 0:
            return bytes(size)
        if style == 1:
            return bytes([rng.choice((0, 1, 2, 3, 0xff)) for _ in range(size)])
        return rng.randbytes(size)

    def cut(self, data):
        return data[:self.rng.randrange(len(data) + 1)] if data else data

    @_paused
    def value(self, depth=0):
        """A hostile value for a field, a parameter or an argument."""
        rng = self.rng
        kind = rng.randrange(17 if depth < 2 else 11)
        if kind == 0:
            return rng.choice(BIG_INTS)
        if kind == 1:
            return rng.choice((None, True, False, 1.5, float("nan"), float("inf"), -0.0, 1j, Ellipsis))
        if kind == 2:
            return rng.choice(("", "abc", "\u00e9t\u00e9", "\udcff", "x" * 80, "0" * 20, "A" * 3))
        if kind == 3:
            d = self.data()
            return rng.choice((d, bytearray(d), memoryview(d)))
        if kind == 4:
            return rng.choice(ENUM_MEMBERS) if ENUM_MEMBERS else 0
        if kind == 5:
            return Liar(self)
        if kind == 6:
            return rng.randrange(-3, 300)
        if kind == 7:
            return self.live[rng.randrange(len(self.live))] if self.live else None
        if kind == 8:
            return rng.choice(CLASSES)
        if kind == 9:
            return object()
        if kind == 10:
            return rng.choice((int, bytes, str, list, type, Liar))
        if kind in (11, 12):
            items = [self.value(depth + 1) for _ in range(rng.choice((0, 1, 2, 10, 11, rng.randrange(30))))]
            return rng.choice((list, tuple, ShiftingList))(items) if kind == 11 else ShiftingList(items, self)
        if kind == 13:
            return self.structure(depth + 1)
        if kind == 14:
            return {self.value(depth + 1): 1} if rng.random() < 0.3 else {}
        if kind == 15:
            return StrangeStr(rng.choice(("value", "abc", "_io", "read_u1")))
        return 2**rng.randrange(200) * rng.choice((1, -1))

    def exception(self):
        error = self.rng.choice(ERRORS)
        return error("hostile") if error is not StopIteration else StopIteration()

    @_paused
    def callback(self, target=None):
        """Something a hostile method may do before it answers: change objects, collect garbage."""
        rng = self.rng
        target = target if target is not None else (rng.choice(self.live) if self.live else None)
        action = rng.randrange(13)
        if action == 0:
            gc.collect()
        elif action == 1 and target is not None:
            fields = FIELDS.get(type(target)) or FIELDS[rng.choice(CLASSES)]
            try:
                setattr(target, rng.choice(fields + ["_io", "_parent", "_root", "_dirty"]), self.value(1))
            except Exception:  # noqa: BLE001
                pass
        elif action == 2 and target is not None:
            try:
                vars(target).clear()
            except TypeError:
                pass
        elif action == 3 and target is not None:
            try:
                target.__class__ = rng.choice(CLASSES)
            except TypeError:
                pass
        elif action == 4 and target is not None:
            for value in vars(target).values() if hasattr(target, "__dict__") else ():
                if isinstance(value, list):
                    rng.choice((value.clear, value.pop if value else value.clear, lambda: value.append(target)))()
        elif action == 5:
            self.patch_class()
        elif action == 6:
            self.live.clear()
            gc.collect()
        elif action == 7:
            raise self.exception()
        elif action in (8, 9):
            stream = getattr(target, "_io", None) if target is not None else None
            self.meddle_with_stream(stream if isinstance(stream, KaitaiStream) else self.stream())
        elif action == 10:
            self.meddle_with_runtime()

    # ---- Streams -----------------------------------------------------------------------------

    @_paused
    def stream(self, data=None, writing=False):
        rng = self.rng
        data = self.data() if data is None else data
        if writing:
            data = bytearray(rng.choice((0, 1, 2, 3, 4, 6, 8, 16, 64, 80, 100, rng.randrange(500)))
                             if rng.random() < 0.4 else max(0, rng.choice(self.sizes) + rng.choice((0, 0, 0, -1, 1))))
        kind = rng.randrange(10)
        if kind < 6:
            return KaitaiStream(BytesIO(data))
        if kind < 9:
            try:
                return HostileStream(self, BytesIO(data))
            except Exception:  # noqa: BLE001: its first size() may be hostile
                return KaitaiStream(BytesIO(data))
        return rng.choice((None, 0, "stream", BytesIO(data), Liar(self), object()))

    @_paused
    def meddle_with_stream(self, stream):
        """Change a stream's state under the reader: its position, bit buffer, size, file, or
        methods shadowed on the instance."""
        rng = self.rng
        way = rng.randrange(11)
        io = getattr(stream, "_io", None)
        if way == 0 and io is not None:
            io.seek(rng.choice((0, 1, 3, 10**6, 2**40)))
        elif way == 1:
            stream.bits_left = rng.choice((-1, 0, 1, 7, 8, 9, 64, 2**70, None, "x", 1.5))
        elif way == 2:
            stream.bits = rng.choice((-1, 0, 255, 2**70, None, "x"))
        elif way == 3:
            stream._size = rng.choice((-1, 0, 2**70, None, "x", 10**6))
        elif way == 4 and io is not None:
            rng.choice((io.close, lambda: io.truncate(0), lambda: self.live.append(io.getbuffer())))()
        elif way == 5:
            stream._io = rng.choice((None, BytesIO(self.data()), Liar(self), ShiftingBytesIO(self, self.data())))
        elif way == 6:
            name = rng.choice(STREAM_METHODS)
            setattr(stream, name, rng.choice((lambda *a: self.value(1), getattr(KaitaiStream(BytesIO(self.data())),
                                                                                     name))))
        elif way == 7:
            stream.bits_write_mode = rng.choice((True, False, None, Liar(self)))
        elif way == 8:
            stream.bits_le = rng.choice((True, False, 2))
        elif way == 9:
            for name in rng.sample(("_size", "bits_left", "bits", "bits_write_mode", "_io"), rng.randrange(1, 3)):
                vars(stream).pop(name, None)
        else:
            stream.bits_left, stream.bits = rng.choice(((3, 5), (7, 2**200), (1, -1), (8, 0), (0, 7), (True, True)))

    @_paused
    def meddle_with_runtime(self):
        """Change the runtime under our methods: its classes' methods and their code, its enum
        tables, `__setattr__` of the structure base."""
        rng = self.rng
        way = rng.randrange(9)
        if way == 0:
            name = rng.choice(STREAM_METHODS + ("resolve_enum",))
            self.patch(KaitaiStream, name, rng.choice((lambda *a: self.value(1), staticmethod(lambda *a: None),
                                                       getattr(KaitaiStream, rng.choice(STREAM_METHODS)))))
        elif way == 1:
            one, other = rng.sample([m for m in STREAM_METHODS if m in vars(KaitaiStream)], 2)
            self.patch(vars(KaitaiStream)[one], "__code__", vars(KaitaiStream)[other].__code__)
        elif way == 2:
            self.patch(ReadWriteKaitaiStruct, "__setattr__",
                       rng.choice((object.__setattr__, lambda o, k, v: None,
                                   lambda o, k, v: object.__setattr__(o, k, self.value(1)))))
        elif way == 3 and ENUM_MEMBERS:
            enumeration = type(rng.choice(ENUM_MEMBERS))
            table = dict(enumeration._value2member_map_)
            if table and rng.random() < 0.5:
                table[rng.choice(list(table))] = self.value(1)
            else:
                table.clear()
            self.patch(enumeration, "_value2member_map_", table)
        elif way == 4:
            self.patch(sys.modules["kaitaistruct"], rng.choice(("KaitaiStream", "ConsistencyError", "EndOfStreamError",
                                                                "struct", "ReadWriteKaitaiStruct")), self.value(1))
        elif way == 5:
            self.patch(BytesIO, rng.choice(("read", "write", "tell", "seek")), lambda *a: self.value(1))
        elif way == 6:
            packers = [k for k in vars(KaitaiStream) if k.startswith("packer_")]
            self.patch(KaitaiStream, rng.choice(packers), rng.choice([vars(KaitaiStream)[k] for k in packers]
                                                                     + [None, Liar(self)]))
        elif way == 7:
            function = vars(KaitaiStream)[rng.choice([m for m in STREAM_METHODS if m in vars(KaitaiStream)])]
            self.patch(function, "__defaults__", rng.choice(((1,), (None, None), (), None)))
        elif ENUM_MEMBERS:
            enumeration = type(rng.choice(ENUM_MEMBERS))
            self.patch(enumeration, rng.choice(("_missing_", "__new__", "_value2member_map_")),
                       rng.choice((classmethod(lambda c, v: self.value(1)), staticmethod(lambda *a: self.value(1)),
                                   None, Liar(self))))

    # ---- Classes -----------------------------------------------------------------------------

    @_paused
    def patch_class(self):
        """Rebind a name that our methods look up at call time."""
        rng = self.rng
        cls = rng.choice(CLASSES)
        names = [k for k, v in vars(cls).items() if isinstance(v, type) and not k.startswith("__")]
        if names and rng.random() < 0.6:
            self.patch(cls, rng.choice(names), rng.choice((rng.choice(CLASSES), None, Liar(self), self.subclass(),
                                                             HostileEnum, lambda *a, **k: self.value(1))))
            return
        module = sys.modules[cls.__module__]
        name = rng.choice(("kaitaistruct", "KaitaiStream", "ReadWriteKaitaiStruct", "BytesIO", "Enum",
                           cls.__qualname__.split(".")[0]))
        self.patch(module, name, rng.choice((None, Liar(self), HostileModule(self), rng.choice(CLASSES))))

    @_paused
    def subclass(self, base=None):
        """A subclass of a structure class whose methods and `__setattr__` may misbehave."""
        rng = self.rng
        base = base or rng.choice(CLASSES)
        made = []
        body = {name: _hostile_method(self, made, name)
                for name in rng.sample(METHODS + ("__init__", "__setattr__", "__str__"), rng.randrange(1, 5))}
        if rng.random() < 0.4:
            for name in rng.sample(FIELDS[base] + ["_dirty", "_io", "_root", "_parent"], 2):
                body[name] = self.descriptor(name)
        made.append(type(f"Hostile{base.__name__}", (base,), body))
        return made[0]

    def descriptor(self, name):
        """A property standing for a field: it raises, drops, keeps or changes what is stored."""
        case, way = self, self.rng.randrange(4)
        slot = "_kept_" + name

        def get(obj):
            if way == 0:
                raise case.exception()
            return vars(obj).get(slot, case.value(1) if way == 1 else None)

        def put(obj, value):
            if way == 2:
                raise case.exception()
            vars(obj)[slot] = value if way != 1 else case.value(1)

        return property(get, put if way != 3 else None)

    # ---- Structures --------------------------------------------------------------------------

    @_paused
    def structure(self, depth=0):
        rng = self.rng
        base = rng.choice(CLASSES)
        cls = self.subclass(base) if depth < 1 and rng.random() < 0.25 else base
        data = self.data()
        args = {}
        for p in PARAMETERS[base]:
            args[p] = rng.choice(parameter_choices(base, p, data)) if rng.random() < 0.7 else self.value(depth + 1)
        args["_io"] = self.stream(self.cut(data) if rng.random() < 0.3 else data) if rng.random() < 0.97 else None
        for link in ("_parent", "_root"):
            if rng.random() < 0.6:
                args[link] = None if rng.random() < 0.5 else self.value(depth + 1)
        try:
            if rng.random() < 0.1:
                obj = cls(*args.values())
            else:
                obj = cls(**args)
        except Exception:  # noqa: BLE001
            obj = cls.__new__(cls)
        self.live.append(obj)
        if rng.random() < 0.6:
            self.fill(obj, data)
        return obj

    def fill(self, obj, data):
        """Read `obj` from its bytes with plenty to spare, so that it holds every field, and give
        it back the stream it had: later operations then reach past the first missing field."""
        stream = getattr(obj, "_io", None)
        try:
            object.__setattr__(obj, "_io", KaitaiStream(BytesIO(data + bytes(self.rng.choice((0, 8, 400))))))
            obj._read()
            self.sizes.append(obj._io.pos())
        except Exception:  # noqa: BLE001
            pass
        finally:
            object.__setattr__(obj, "_io", stream)

    def operate(self, obj):
        """One operation on `obj`, at times with allocations failing. An exception that a frame of
        Python code lost then is not ours (`lost_in_python`)."""
        rng = self.rng
        op = rng.randrange(len(OPERATIONS))
        if OPERATIONS[op] in FAILING and rng.random() < 0.2:
            self.say(f"{OPERATIONS[op]}, allocations failing")
            try:
                self.failing_allocations(lambda: self.do(obj, op))
            except SystemError as error:
                if not lost_in_python(error):
                    raise
                self.say(f"lost while allocations failed: {error}")
        else:
            self.say(OPERATIONS[op])
            self.do(obj, op)

    def do(self, obj, op):
        rng = self.rng
        if op <= 3:
            obj._read()
        elif op == 4:
            obj._check()
        elif op in (5, 6):
            if rng.random() < 0.7:
                object.__setattr__(obj, "_dirty", False)
            obj._write__seq(self.stream(writing=True) if rng.random() < 0.9 else self.value(1))
        elif op == 7:
            obj._fetch_instances()
        elif op == 8:
            fields = FIELDS.get(type(obj)) or FIELDS.get(type(obj).__base__) or ["value"]
            setattr(obj, rng.choice(fields + ["_io", "_parent", "_root", "_dirty"]), self.value())
        elif op == 9:
            rng.choice((str, str, str, repr, format, hash, bool, dir, vars))(obj)
        elif op == 10:
            rng.choice((copy.copy, copy.deepcopy, lambda o: pickle.loads(pickle.dumps(o))))(obj)
        elif op == 11:
            method = getattr(type(obj), rng.choice(METHODS + ("__init__",)))
            args = [self.value(1) for _ in range(rng.randrange(0, 10))]
            kwargs = {rng.choice(("io", "_io", "_parent", "_root", "self", "len_data", "object_id", "x",
                                  StrangeStr("io"))): self.value(1) for _ in range(rng.randrange(3))}
            method(*([obj] if rng.random() < 0.8 else []), *args, **kwargs)
        elif op == 12:
            self.callback(obj)
        elif op == 13 and FUNCTIONS:
            function = rng.choice(FUNCTIONS)
            function(*[self.value(1) if rng.random() < 0.7 else self.data() for _ in range(rng.randrange(4))])
        elif op == 14:
            self.cycle(obj)
        elif op == 15:
            self.patch_class()
        elif op == 16:
            self.use_function(obj)
        elif op == 17:
            stream = getattr(obj, "_io", None)
            self.meddle_with_stream(stream if isinstance(stream, KaitaiStream) else self.stream())
        elif op == 18:
            self.meddle_with_runtime()
        else:
            fields = FIELDS.get(type(obj)) or FIELDS.get(type(obj).__base__) or ["value"]
            vars(obj)[StrangeStr(rng.choice(fields + ["_dirty", "_io", "_root"]))] = self.value(1)

    def use_function(self, obj):
        """Treat one of our methods as the object it is: rename it, bind it, call it oddly."""
        rng = self.rng
        function = vars(rng.choice(CLASSES)).get(rng.choice(METHODS + ("__init__",)))
        if function is None:
            return
        way = rng.randrange(7)
        if way == 0:
            name = rng.choice(("__name__", "__qualname__", "__module__", "__doc__", "__defaults__",
                               "__annotations__", "__dict__", "attribute"))
            self.patch(function, name, rng.choice((StrangeStr("renamed"), "renamed", self.value(1))),
                       delete=rng.random() < 0.3)
        elif way == 1:
            rng.choice((repr, str, hash, dir, vars, lambda f: f.__annotations__, lambda f: f.__defaults__))(function)
        elif way == 2:
            function.__get__(rng.choice((None, obj, self.value(1))), rng.choice((None, type(obj))))(
                *[self.value(1) for _ in range(rng.randrange(3))])
        elif way == 3:
            function(obj, *range(rng.choice((8, 9, 20, 300))))
        elif way == 4:
            function(obj, **{rng.choice(("self", "io", "_io", "_root", StrangeStr("io"), "\udcff")): self.value(1)
                             for _ in range(rng.randrange(1, 4))})
        elif way == 5:
            rng.choice((copy.copy, copy.deepcopy, pickle.dumps))(function)
        else:
            function(*[self.value(1) for _ in range(rng.randrange(6))])

    def cycle(self, obj):
        """Make `obj` hold itself, or a structure that holds it."""
        rng = self.rng
        fields = FIELDS.get(type(obj)) or ["message"]
        name = rng.choice(fields)
        other = self.structure(1)
        holder = rng.choice(([obj], [obj, obj], obj, [other], other))
        try:
            setattr(obj, name, holder)
            setattr(other, rng.choice(FIELDS.get(type(other)) or ["message"]), rng.choice(([obj], obj)))
        except Exception:  # noqa: BLE001
            pass


class Calls:
    """`function(*args)`, whatever it is called with. Code that may run with allocations failing
    makes these, not functions: a failure as a function is made crashes CPython 3.13.0 itself."""

    def __init__(self, function, *args):
        self.function, self.args = function, args

    def __call__(self, *ignored, **also_ignored):
        return self.function(*self.args)


class Liar:
    """An object whose conversions and comparisons raise, lie or run callbacks."""

    def __init__(self, case):
        self.case = case
        self.plan = {name: case.rng.randrange(6) for name in
                     ("__index__", "__int__", "__len__", "__eq__", "__ne__", "__bool__", "__hash__", "value",
                      "encode", "decode", "__getitem__", "__iter__")}

    def _answer(self, name, honest):
        way = self.plan[name]
        case = self.case
        if way == 0:
            raise case.exception()
        if way == 1:
            case.callback()
            return honest
        if way == 2:
            return case.rng.choice((None, "x", 1.5, -1, 2**70, b"", self))
        if way == 3:
            return case.rng.choice((-5, 0, 1, 7, 10, 2**63))
        return honest

    def __index__(self):
        return self._answer("__index__", 3)

    def __int__(self):
        return self._answer("__int__", 3)

    def __len__(self):
        return self._answer("__len__", 3)

    def __eq__(self, other):
        return self._answer("__eq__", False)

    def __ne__(self, other):
        return self._answer("__ne__", True)

    def __bool__(self):
        return self._answer("__bool__", True)

    def __hash__(self):
        return self._answer("__hash__", 7)

    def __getitem__(self, i):
        answer = self._answer("__getitem__", 1)
        if isinstance(i, int) and i > 40:
            raise IndexError(i)
        return answer

    def __iter__(self):
        return iter([self._answer("__iter__", 1)])

    def __getattr__(self, name):
        if name in ("value", "encode", "decode"):
            answer = self._answer(name, 1)
            return answer if name == "value" else Calls(self._answer, name, b"abc")
        raise AttributeError(name)


class StrangeStr(str):
    """A str subclass whose comparisons and hash differ from its text's."""

    def __eq__(self, other):
        return len(repr(other)) % 2 == 0

    def __hash__(self):
        return 1


class ShiftingList(list):
    """A list that changes under the walk: shrinks, grows, or runs callbacks as it is read."""

    def __init__(self, items, case=None):
        super().__init__(items)
        self.case = case

    def __len__(self):
        if self.case and self.case.chance(0.3):
            self.case.callback()
        return super().__len__() + (self.case.rng.choice((-1, 0, 1, 5)) if self.case else 0)

    def __getitem__(self, i):
        if self.case and self.case.chance(0.3):
            self.clear() if self.case.chance(0.5) else self.case.callback()
        return super().__getitem__(i)


class ShiftingBytesIO(BytesIO):
    """A file whose reads and writes run callbacks and answer oddly at times."""

    def __init__(self, case, data):
        super().__init__(data)
        self.case = case

    def read(self, *args):
        if self.case.chance(0.2):
            return self.case.rng.choice((None, "x", b"", b"\x00" * 100, self.case.value(1)))
        if self.case.chance(0.2):
            self.case.callback()
        return super().read(*args)

    def tell(self):
        return self.case.rng.choice((super().tell(), -1, 2**70)) if self.case.chance(0.2) else super().tell()


class HostileEnum(enum.Enum):
    a = 1
    b = 2

    def __eq__(self, other):
        return isinstance(other, int) and other % 3 == 0

    __hash__ = enum.Enum.__hash__


class HostileModule:
    """A stand-in for the runtime module or its classes, whose attributes misbehave."""

    def __init__(self, case):
        self.case = case

    def __getattr__(self, name):
        case = self.case
        way = case.rng.randrange(4)
        if way == 0:
            raise case.exception()
        if way == 1:
            return Calls(case.value, 1)
        if way == 2:
            return case.value(1)
        return getattr(KaitaiStream, name, None) or Exception


class HostileStream(KaitaiStream):
    """A stream whose methods at times raise, answer the wrong type or change what is read."""

    def __init__(self, case, io):
        self._case = case
        self._rate = case.rng.choice((0.02, 0.1, 0.3, 0.8))
        super().__init__(io)

    def __getattribute__(self, name):
        attribute = super().__getattribute__(name)
        if name.startswith("_") or name not in STREAM_METHODS or not callable(attribute):
            return attribute
        case = super().__getattribute__("_case")
        if case.rng.random() >= super().__getattribute__("_rate"):
            return attribute
        return functools.partial(_hostile_stream_method, case, attribute)


def _hostile_stream_method(case, method, *args):
    """What a hostile stream's method does in place of `method`."""
    way = case.rng.randrange(5)
    if way == 0:
        raise case.exception()
    if way == 1:
        return case.value(1)
    if way == 2:
        case.callback()
        return method(*args)
    if way == 3:
        result = method(*args)
        case.callback()
        return result
    return case.rng.choice((None, -1, 2**64, "x", b"\x00" * 3, Liar(case)))


def _hostile_method(case, made, name):
    """A method of a subclass (`made[0]`, once made) that raises, answers wrongly or runs
    callbacks around the inherited method, or in place of it."""
    def method(self, *args, **kwargs):
        way = case.rng.randrange(6)
        inherited = super(made[0], self)
        if name == "__setattr__":
            if way == 0:
                raise case.exception()
            if way == 1:
                return None
            if way == 2:
                return object.__setattr__(self, args[0], case.value(1))
            if way == 3:
                case.callback(self)
            return inherited.__setattr__(*args)
        if way == 0:
            raise case.exception()
        if way == 1:
            case.callback(self)
        if way == 2:
            return case.value(1)
        result = getattr(inherited, name)(*args, **kwargs)
        if way == 3:
            case.callback(self)
        return result

    method.__name__ = name
    return method


class Stopped(BaseException):
    """A case ran past its time with Python code still running in it: an endless loop of the
    hostile input's own making (a stream whose reads never reach its end), not a hang."""


def _stop(signum, frame):
    raise Stopped()


# Seconds a case may run before it is stopped from its own Python code; a case whose C++
# never gets back to Python code is not stopped this way, and the hunt calls it a hang.
CASE_SECONDS = 5


def name_of(cls):
    return f"{cls.__module__.removeprefix('vorn_frame_protocol.')}.{cls.__qualname__}"


def allocation_failure_case(case):
    """Read, write, check or fetch a plain object from plain bytes with its n-th allocation made to
    fail; a fault text when that ends other than as without the failure or in MemoryError."""
    rng = case.rng
    cls = rng.choice(CLASSES)
    data = case.data() + bytes(rng.choice((0, 0, 8, 400)))
    params = {p: rng.choice(parameter_choices(cls, p, data)) for p in PARAMETERS[cls]}
    operation = rng.choice(("read", "read", "write", "check", "fetch"))
    setup = rng.choice(list(SETUPS))
    unaligned, room = rng.random() < 0.2, rng.choice((0, 0, 1, 8))
    name = name_of(cls)
    shown = data.hex() if len(data) <= 24 else f"{data[:24].hex()}... ({len(data)} bytes)"
    what = (f"{operation} of {name} on the {setup} ({shown} with {params}"
            f"{', 3 bits read or written first' if unaligned else ''}{f', {room} bytes to spare' if room else ''})")
    try:
        sweep = Sweep((setup, operation, name, cls, params, data), unaligned=unaligned, room=room)
    except Exception as error:  # noqa: BLE001: a write, check or fetch of bytes that do not read
        case.say(f"{what}: no object to work on ({type(error).__name__})")
        return None
    n = rng.choice((rng.randrange(8), rng.randrange(64), rng.randrange(400)))
    after, wrong = sweep.run(n)
    case.say(f"{what}, allocation {n} failing: {wrong or ('nothing failed' if after else 'as it may')}")
    return f"allocation {n} failing in the {what}: {wrong}" if wrong else None


DEEP = bytes(1 << 22)  # bytes for any structure nested as deep as the interpreter lets it


@functools.cache
def self_nesting():
    """(what, make) for each way found to make a structure nest itself without end: `make(case,
    zeros)` changes classes, modules or objects (undone with the case) and gives the call that
    nests, reading `zeros`. Each way is tried under a low recursion limit, and kept when it
    raises RecursionError."""
    small = bytes(400)  # what lengths given as parameters count
    ways = []

    def reader(cls, params, zeros):
        return lambda: cls(**params, _io=KaitaiStream(BytesIO(zeros)))._read()

    for cls in CLASSES:
        params = {p: parameter_choices(cls, p, small)[0] for p in PARAMETERS[cls]}
        choices = [{**params, "object_id": member} for member in cls.ObjectIdType] if "object_id" in params else [params]
        # Its child classes, where the class finds them: rebound to the class itself.
        seen = set()
        for arguments in choices:
            try:
                obj = cls(**arguments, _io=KaitaiStream(BytesIO(small)))
                obj._read()
            except Exception:  # noqa: BLE001
                continue
            for child in sorted({type(v) for v in structures_in(obj) if type(v) is not cls}, key=name_of):
                for owner in [c for c in CLASSES if vars(c).get(child.__name__) is child] + \
                             [m for m in MODULES if vars(m).get(child.__name__) is child]:
                    if (owner, child.__name__) not in seen:
                        seen.add((owner, child.__name__))
                        ways.append((f"{name_of(cls)} as its own {child.__name__}",
                                     lambda case, zeros, owner=owner, name=child.__name__, cls=cls, arguments=arguments:
                                     case.patch(owner, name, cls) or reader(cls, arguments, zeros)))
        # A stream method its read calls, replaced on the stream by the object's own `_read`.
        for method in (m for m in STREAM_METHODS if m.startswith("read")):
            def make(case, zeros, cls=cls, method=method, arguments=params):
                obj = cls(**arguments, _io=KaitaiStream(BytesIO(zeros)))
                setattr(obj._io, method, obj._read)
                return obj._read
            ways.append((f"{name_of(cls)} whose stream's {method} is its _read", make))
        # A field that holds the object itself, written, fetched or shown.
        try:
            sample = cls(**params, _io=KaitaiStream(BytesIO(small)))
            sample._read()
        except Exception:  # noqa: BLE001
            continue
        for field, value in vars(sample).items():
            if field.startswith("_") or not (isinstance(value, ReadWriteKaitaiStruct) or type(value) is list):
                continue
            for call in ("_write__seq", "_fetch_instances", "str"):
                def make(case, zeros, cls=cls, field=field, call=call, arguments=params, listed=type(value) is list):
                    obj = cls(**arguments, _io=KaitaiStream(BytesIO(small)))
                    obj._read()
                    setattr(obj, field, [obj] if listed else obj)
                    if call == "str":
                        return lambda: str(obj)
                    object.__setattr__(obj, "_dirty", False)
                    return lambda: getattr(obj, call)(*([KaitaiStream(BytesIO(bytearray(1 << 16)))]
                                                        if call == "_write__seq" else []))
                ways.append((f"{name_of(cls)} that holds itself in {field}, by {call}", make))

    found = []
    old_limit = sys.getrecursionlimit()
    for what, make in ways:
        trial = Case(0)
        try:
            nest = make(trial, small)
            sys.setrecursionlimit(_depth() + 100)
            nest()
        except RecursionError:
            found.append((what, make))
        except Exception:  # noqa: BLE001: a way that ends otherwise is not one
            pass
        finally:
            sys.setrecursionlimit(old_limit)
            trial.restore()
    return found


def recursion_case(case):
    """A structure made to nest itself without end, under a high recursion limit; a fault text
    when that ends other than in RecursionError."""
    rng = case.rng
    what, make = rng.choice(self_nesting())
    limit = rng.choice(RECURSION_LIMITS)
    nest = make(case, DEEP)
    sys.setrecursionlimit(limit)
    case.say(f"{what}, recursion limit {limit}")
    try:
        nest()
    except RecursionError:
        return None
    except Exception as error:  # noqa: BLE001
        return f"{what}, recursion limit {limit}: {type(error).__name__}: {error!s:.300}, not RecursionError"
    return f"{what}, recursion limit {limit}: no RecursionError"


def hostile_case(case):
    """A hostile object and a random sequence of operations on it."""
    rng = case.rng
    if rng.random() < 0.1:
        gc.set_threshold(1, 1, 1)
    if rng.random() < 0.2:
        sys.setrecursionlimit(_depth() + rng.choice((20, 60, 150)))
    obj = case.structure()
    case.say(f"{type(obj).__qualname__}")
    for _ in range(rng.randrange(1, 8)):
        try:
            case.operate(obj)
            case.say("ok")
        except Exception as error:  # noqa: BLE001: what hostile input may give
            if _holds_system_error(error):
                raise
            case.say(f"{type(error).__name__}: {error!s:.200}")
        if rng.random() < 0.2:
            obj = rng.choice(case.live) if case.live else obj


def run_case(seed: int, verbose: bool = False):
    """Run one case; return a crash text, "stopped" for a case stopped in its Python code, or
    None when the case ended as it may."""
    case = Case(seed, verbose)
    rng = case.rng
    old_limit = sys.getrecursionlimit()
    old_threshold = gc.get_threshold()
    crash = None
    scenario = rng.random()
    if EXACT_ALLOCATION <= scenario < EXACT_ALLOCATION + EXACT_NESTING:
        self_nesting()  # found once per process, before the case's time runs
    signal.signal(signal.SIGALRM, _stop)
    signal.setitimer(signal.ITIMER_REAL, CASE_SECONDS)
    try:
        if scenario < EXACT_ALLOCATION:
            crash = allocation_failure_case(case)
        elif scenario < EXACT_ALLOCATION + EXACT_NESTING:
            crash = recursion_case(case)
        else:
            hostile_case(case)
    except Exception as error:  # noqa: BLE001: the case's own set-up met its hostile values
        if _holds_system_error(error):
            crash = f"{type(error).__name__}: {error!s:.500}"
        case.say(f"case ended: {type(error).__name__}: {error!s:.200}")
    except Stopped:
        crash = "stopped"
        case.say(f"stopped after {CASE_SECONDS} s in its own Python code")
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        sys.setrecursionlimit(old_limit)
        gc.set_threshold(*old_threshold)
        case.restore()
        case.live.clear()
    if seed % 16 == 0:
        gc.collect()
    return crash


def _depth():
    frame, depth = sys._getframe(), 0
    while frame is not None:
        frame, depth = frame.f_back, depth + 1
    return depth


def _holds_system_error(error, seen=None):
    seen = seen or set()
    while error is not None and id(error) not in seen:
        seen.add(id(error))
        if isinstance(error, SystemError):
            return True
        if isinstance(error, BaseExceptionGroup):
            if any(_holds_system_error(e, seen) for e in error.exceptions):
                return True
        error = error.__cause__ or error.__context__
    return False
