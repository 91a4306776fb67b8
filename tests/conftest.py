"""Helpers shared by the tests."""
import gc
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, ConsistencyError, KaitaiStream, ReadWriteKaitaiStruct

try:
    import _testcapi  # noqa: F401
    NO_TESTCAPI = None
except ImportError:  # some builds of Python leave it out
    NO_TESTCAPI = "_testcapi is not available in this Python build: no allocation can be made to fail"

# For a test that makes allocations fail (`_testcapi.set_nomemory`).
needs_testcapi = pytest.mark.skipif(NO_TESTCAPI is not None, reason=NO_TESTCAPI or "")

NATIVE = Path(__file__).resolve().parent / "native"


@pytest.fixture(scope="session")
def native(tmp_path_factory):
    """``native("other_stack.c")``: the path of that helper of `tests/native/`, built as a shared
    library; a test that asks for one is skipped where no C or C++ compiler is found."""
    built = {}

    def build(source):
        if source not in built:
            compiler = shutil.which("c++" if source.endswith(".cpp") else "cc")
            if not compiler:
                pytest.skip(f"no compiler to build tests/native/{source}")
            library = tmp_path_factory.mktemp("native") / f"{Path(source).stem}.so"
            # The compiler runs without what a sanitizer run preloads into the interpreter.
            env = {key: value for key, value in os.environ.items() if key != "LD_PRELOAD"}
            subprocess.run([compiler, "-shared", "-fPIC", "-O1", "-o", str(library), str(NATIVE / source)],
                           check=True, env=env, capture_output=True)
            built[source] = library
        return built[source]

    return build


def preloading(library) -> dict:
    """This process's environment, with `library` loaded into a new interpreter ahead of everything
    else (`LD_PRELOAD`), as `tests/native/failing_new.cpp` must be to take `operator new`'s place."""
    env = dict(os.environ, LD_PRELOAD=f"{library} {os.environ.get('LD_PRELOAD', '')}".strip())
    if "ASAN_OPTIONS" in env:  # the sanitizer's runtime is preloaded second
        env["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    return env


def make_stream(data: bytes | str | int) -> KaitaiStream:
    """A stream over bytes (given as bytes or hex text), or an output stream of `data` zero bytes."""
    if isinstance(data, int):
        return KaitaiStream(BytesIO(bytearray(data)))
    if isinstance(data, str):
        data = bytes.fromhex(data)
    return KaitaiStream(BytesIO(bytes(data)))


@pytest.fixture
def stream():
    """``stream(b"...")`` reads those bytes; ``stream(n)`` is an output stream of n zero bytes."""
    return make_stream


def written(obj, size: int) -> bytes:
    """What `_write__seq` puts into an output stream of `size` bytes."""
    out = make_stream(size)
    obj._write__seq(out)
    return out.to_byte_array()


def assert_consistency_error(call, attr_id, actual, expected):
    with pytest.raises(ConsistencyError) as info:
        call()
    error = info.value
    assert (error.id, error.actual, error.expected) == (attr_id, actual, expected)


def assert_no_leak(action, rounds: int = 2000, slack: int = 200):
    """Fail if repeating `action` keeps allocating memory blocks."""
    # The interpreter's free lists and caches settle over the first rounds, more of them the more
    # objects an action frees at a time; a leak still grows over the rounds measured.
    for _ in range(rounds // 2):
        action()
    gc.collect()
    before = sys.getallocatedblocks()
    for _ in range(rounds):
        action()
    gc.collect()
    grown = sys.getallocatedblocks() - before
    assert grown < slack, f"{grown} blocks more after {rounds} rounds"


def traceback_names(excinfo) -> list[str]:
    return [entry.frame.code.raw.co_name for entry in excinfo.traceback]


def spying(cls, log: list, label: str):
    """A subclass of `cls` whose instances log each attribute they are asked for, as `label.name`."""

    class Spy(cls):
        def __getattribute__(self, name):
            log.append(f"{label}.{name}")
            return super().__getattribute__(name)

    return Spy


def in_a_row(log: list, expected: list) -> bool:
    """Whether `expected` occurs in `log` as consecutive entries."""
    return any(log[i:i + len(expected)] == expected for i in range(len(log)))


def same_name(function, stand_in):
    """`stand_in`'s code under the name, qualified name, file and first line of `function`'s: put in
    place of `function`'s code, only what the function does tells it apart from the original."""
    code = function.__code__
    return stand_in.__code__.replace(co_name=code.co_name, co_qualname=code.co_qualname,
                                     co_filename=code.co_filename, co_firstlineno=code.co_firstlineno)


class Otherwise:
    """Stand-ins for functions of the runtime and of `enum`, each with the original's parameters and
    free variables, doing something else. Put in place (`same_name`), they run with the original's
    globals, which hold the names they use."""

    def read_u1(self):
        """Each byte read inverted."""
        return KaitaiStream.packer_u1.unpack(self.read_bytes(1))[0] ^ 0xFF

    @staticmethod
    def byte_from_int(i):
        """The byte inverted."""
        return bytes((i ^ 0xFF,))

    def __setattr__(self, key, value):
        """An int stored with its lowest bit flipped."""
        super_setattr = super(ReadWriteKaitaiStruct, self).__setattr__
        if not key.startswith("_") or key in {"_parent", "_root"} or key.startswith("_unnamed"):
            super_setattr("_dirty", True)
        super_setattr(key, value ^ 1 if type(value) is int else value)

    def __new__(cls, value):
        """`Enum.__new__` that finds no member for any value."""
        raise ValueError(f"{value!r} is not a valid {cls.__qualname__}")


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


def made_over(function, name):
    """The change (for a `monkeypatch`) that puts the code of `Otherwise`'s `name` in `function`."""
    stand_in = vars(Otherwise)[name]
    code = same_name(function, getattr(stand_in, "__func__", stand_in))
    return lambda mp: mp.setattr(function, "__code__", code)
