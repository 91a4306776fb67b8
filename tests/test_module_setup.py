"""Module entry and set-up of a structure module.

A module is set up once per process and belongs to the first interpreter that
creates it, so every case runs in a fresh interpreter on the installed package.
"""
import ast
import itertools
import os
import subprocess
import sys
import textwrap

import pytest

from conftest import preloading

MODULE = "vorn_frame_protocol.generated.vorn_profile_three_phase_intervals_response_frame"
CLASS = "VornProfileThreePhaseIntervalsResponseFrame"
RUNTIME = "vorn_frame_protocol.vendor.kaitaistruct"
INCOMPATIBLE = "Incompatible Kaitai Struct Python API: 0.9 or later is required, but you have {}"
ALREADY_IMPORTED = (
    "Module 'vorn_profile_three_phase_intervals_response_frame' has already been imported. "
    "Re-initialisation is not supported."
)
INTERPRETER_CHANGE = "Interpreter change detected - this module can only be loaded into one interpreter per process."
SETUP_NAMES = ["__builtins__", "kaitaistruct", "ReadWriteKaitaiStruct", "KaitaiStream", "BytesIO", CLASS, "__test__"]

# Run ahead of every snippet.
PRELUDE = f"""
import ast, importlib, importlib.util, os, sys, traceback, types
import vorn_frame_protocol.vendor as vendor
import vorn_frame_protocol.vendor.kaitaistruct as real

MODULE = {MODULE!r}
CLASS = {CLASS!r}
REMOVED = object()
captured = []  # the module object under set-up, each time a fake runtime misses a name


def install(runtime):
    sys.modules[real.__name__] = runtime
    vendor.kaitaistruct = runtime


def fake_runtime(capture=False, **changes):
    # A copy of the real runtime with names replaced or REMOVED, installed in its place.
    fake = types.ModuleType(real.__name__)
    vars(fake).update(vars(real))
    for name, value in changes.items():
        if value is REMOVED:
            delattr(fake, name)
        else:
            setattr(fake, name, value)
    if capture:
        def __getattr__(name):
            captured.append(sys.modules.get(MODULE))
            raise AttributeError(f"module {{real.__name__!r}} has no attribute {{name!r}}")
        fake.__getattr__ = __getattr__
    install(fake)
    return fake


def outcome(call):
    # ("returned", value) or (exception type, args, whether the set-up's traceback entry is there)
    try:
        return "returned", call()
    except BaseException as e:
        names = [entry.name for entry in traceback.extract_tb(e.__traceback__)]
        return f"{{type(e).__module__}}.{{type(e).__qualname__}}", e.args, "init " + MODULE in names


def try_import():
    return outcome(lambda: importlib.import_module(MODULE) and None)


def set_up(module):
    return [name for name in vars(module) if name in {SETUP_NAMES!r}]
"""


@pytest.fixture
def fresh():
    """Run a snippet in a new interpreter (with the environment `env`, when given) and return the
    value of its last printed line."""

    def run(snippet, env=None):
        proc = subprocess.run(
            [sys.executable, "-X", "dev", "-c", PRELUDE + textwrap.dedent(snippet)],
            capture_output=True, text=True, timeout=120, env=env,
        )
        if proc.returncode != 0 or proc.stderr:
            pytest.fail(f"snippet exited with {proc.returncode}:\n{proc.stdout}{proc.stderr}", pytrace=False)
        return ast.literal_eval(proc.stdout.splitlines()[-1])

    return run


RETURNED = "returned", None


def raised(kind, text):
    return f"builtins.{kind}", (text,), True


@pytest.mark.parametrize(
    "changes, expected",
    [
        ("API_VERSION=(0, 8), __version__='0.8'", raised("Exception", INCOMPATIBLE.format("0.8"))),
        ("API_VERSION=(0,), __version__='0.1'", raised("Exception", INCOMPATIBLE.format("0.1"))),
        # the version is the right operand of `%` as it stands, not wrapped in a tuple
        ("API_VERSION=(0, 8), __version__=('0.8',)", raised("Exception", INCOMPATIBLE.format("0.8"))),
        ("API_VERSION=(0, 8), __version__=(0, 8)",
         raised("TypeError", "not all arguments converted during string formatting")),
        ("API_VERSION=(0, 8), __version__=REMOVED",
         raised("AttributeError", f"module '{RUNTIME}' has no attribute '__version__'")),
        ("API_VERSION='0.9'", raised("TypeError", "'<' not supported between instances of 'str' and 'tuple'")),
        ("BytesIO=REMOVED", raised("ImportError", "cannot import name BytesIO")),
        # the imports come before the API test
        ("ReadWriteKaitaiStruct=REMOVED, API_VERSION=(0, 8)",
         raised("ImportError", "cannot import name ReadWriteKaitaiStruct")),
        ("API_VERSION=(0, 9)", None),
        ("API_VERSION=(0, 10)", None),
        ("API_VERSION=(0, 11)", None),
        ("API_VERSION=(1, 0)", None),
        ("API_VERSION=REMOVED", None),
    ],
)
def test_runtime_imports_and_api_test(fresh, changes, expected):
    result, bound = fresh(f"""
        fake_runtime(capture=True, {changes})
        result = try_import()
        print((result, set_up(captured[0])))
    """)
    if expected is None:
        assert (result, bound) == (RETURNED, SETUP_NAMES)
    else:
        assert result == expected
        assert CLASS not in bound and "__test__" not in bound


def test_builtins_module_is_taken_without_an_import(fresh):
    # The set-up imports only what it names; `__import__` is not among what it uses.
    result = fresh("""
        import builtins, vorn_frame_protocol.generated
        del builtins.__import__
        print(try_import())
    """)
    assert result == RETURNED


def test_runtime_taken_from_the_module_registry_when_the_package_lacks_it(fresh):
    result = fresh("""
        fake_runtime(API_VERSION=(0, 8), __version__="0.8")
        del vendor.kaitaistruct
        print(try_import())
    """)
    assert result == raised("Exception", INCOMPATIBLE.format("0.8"))


def test_failed_import_keeps_nothing_and_next_import_sets_up_anew(fresh):
    result = fresh("""
        fake_runtime(capture=True, API_VERSION=(0, 8), __version__="0.8")
        failure = try_import()
        kept = MODULE in sys.modules
        install(real)
        module = importlib.import_module(MODULE)
        cls = getattr(module, CLASS)
        print((failure, kept, module is captured[0], set_up(module), module.__test__,
               module.kaitaistruct is real, cls.__bases__ == (real.ReadWriteKaitaiStruct,)))
    """)
    assert result == (raised("Exception", INCOMPATIBLE.format("0.8")), False, False, SETUP_NAMES, {}, True, True)


def test_a_failed_cpp_allocation_in_the_setup_raises_memory_error_and_the_next_import_sets_up(fresh, native):
    """C++'s `operator new` fails once n allocations of it have succeeded in the import, for n = 0,
    1, 2 ... until the import no longer meets the failure: each import before raises MemoryError,
    and an import after it sets the module up, whose class then reads."""
    env = preloading(native("failing_new.cpp"))
    for n in itertools.count():
        failed, frame_data = fresh(f"""
            import ctypes
            news_left = ctypes.c_long.in_dll(ctypes.CDLL(None), "news_left")
            print("operator new fails after {n} allocations")
            news_left.value = {n}
            failed = try_import()[0]
            news_left.value = -1
            frame = getattr(importlib.import_module(MODULE), CLASS)(4, real.KaitaiStream(real.BytesIO(b"\\x85\\x03ab")))
            frame._read()
            print((failed, frame.frame_data))
        """, env)
        assert frame_data == b"ab"
        if failed == "returned":
            break
        assert failed == "builtins.MemoryError", f"operator new failing after {n} allocations"
    assert n > 0, "no allocation of the set-up failed: the case no longer shows what it is for"


def test_reimport_yields_the_same_module_without_setting_it_up_again(fresh):
    result = fresh("""
        module = importlib.import_module(MODULE)
        cls = getattr(module, CLASS)
        module.__test__["mark"] = 1
        del sys.modules[MODULE]
        again = importlib.import_module(MODULE)
        reloaded = importlib.reload(module)
        print((again is module, getattr(again, CLASS) is cls, reloaded is module, module.__test__))
    """)
    assert result == (True, True, True, {"mark": 1})


def test_setup_of_a_second_module_object(fresh):
    # The creation step makes a new module object while none is set up.
    result = fresh("""
        spec = importlib.util.find_spec(MODULE)
        first, second = spec.loader.create_module(spec), spec.loader.create_module(spec)
        spec.loader.exec_module(first)
        refused = outcome(lambda: spec.loader.exec_module(second))
        print((first is second, refused, list(vars(second)), spec.loader.create_module(spec) is first,
               importlib.import_module(MODULE) is first))
    """)
    first_is_second, refused, second_names, created_again, imported = result
    assert not first_is_second
    assert refused == ("builtins.RuntimeError", (ALREADY_IMPORTED,), False)
    assert not set(second_names) & set(SETUP_NAMES)
    assert created_again and imported


def test_failed_setup_leaves_the_module_to_another_object(fresh):
    # The interpreter runs the set-up at most once on a module object, so the
    # refusal is shown on a third one.
    result = fresh("""
        spec = importlib.util.find_spec(MODULE)
        first, second, third = (spec.loader.create_module(spec) for _ in range(3))
        fake_runtime(API_VERSION=(0, 8), __version__="0.8")
        failed = outcome(lambda: spec.loader.exec_module(first))
        install(real)
        spec.loader.exec_module(second)
        refused = outcome(lambda: spec.loader.exec_module(third))
        print((failed[0], set_up(second), refused[:2], importlib.import_module(MODULE) is second))
    """)
    assert result == ("builtins.Exception", SETUP_NAMES, ("builtins.RuntimeError", (ALREADY_IMPORTED,)), True)


def test_namespace_after_setup(fresh):
    result = fresh("""
        import builtins
        module = importlib.import_module(MODULE)
        spec = module.__spec__
        cls = getattr(module, CLASS)
        print((list(vars(module)), module.__doc__, module.__test__, type(module.__test__) is dict,
               module.__builtins__ is builtins, module.kaitaistruct is real,
               (module.ReadWriteKaitaiStruct, module.KaitaiStream, module.BytesIO)
               == (real.ReadWriteKaitaiStruct, real.KaitaiStream, real.BytesIO),
               (module.__name__, module.__package__, module.__file__ == spec.origin, module.__loader__ is spec.loader),
               (cls.__module__, cls.__qualname__)))
    """)
    names, doc, test, test_is_dict, builtins_bound, runtime_bound, runtime_names, created, cls_names = result
    assert names[-len(SETUP_NAMES):] == SETUP_NAMES
    assert set(names[: -len(SETUP_NAMES)]) == {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}
    assert (doc, test, test_is_dict, builtins_bound, runtime_bound, runtime_names) == (None, {}, True, True, True, True)
    assert created == (MODULE, "vorn_frame_protocol.generated", True, True)
    assert cls_names == (MODULE, CLASS)


# Each probe binds `base`, which the fake runtime offers as `ReadWriteKaitaiStruct`;
# the module's class must come out as a class statement with that base makes it.
CLASS_PROBES = {
    "mro-entries": """
        class Entries:
            def __mro_entries__(self, bases):
                return (real.ReadWriteKaitaiStruct,)
        base = Entries()
    """,
    "mro-entries-empty": """
        class Entries:
            def __mro_entries__(self, bases):
                return ()
        base = Entries()
    """,
    "mro-entries-not-a-tuple": """
        class Entries:
            def __mro_entries__(self, bases):
                return [real.ReadWriteKaitaiStruct]
        base = Entries()
    """,
    "mro-entries-on-a-class-is-ignored": """
        class base(real.ReadWriteKaitaiStruct):
            def __mro_entries__(self, bases):
                return (object,)
    """,
    "metaclass-conflict": """
        class MetaA(type): pass
        class MetaB(type): pass
        class Entries:
            def __mro_entries__(self, bases):
                return (MetaA("A", (real.ReadWriteKaitaiStruct,), {}), MetaB("B", (), {}))
        base = Entries()
    """,
    "prepare-not-a-mapping": """
        class Meta(type):
            @classmethod
            def __prepare__(mcls, name, bases):
                return None
        base = Meta("Base", (real.ReadWriteKaitaiStruct,), {})
    """,
    "not-a-class": "base = 42",
}


@pytest.mark.parametrize("probe", CLASS_PROBES.values(), ids=CLASS_PROBES.keys())
def test_class_is_created_as_a_class_statement_does_it(fresh, probe):
    statement, created = fresh(f"""
{textwrap.dedent(probe)}
def describe(cls):
    return (type(cls).__name__, [b.__name__ for b in cls.__bases__],
            vars(cls).get("__orig_bases__", ()) == (base,))

def by_statement():
    class {CLASS}(base):
        pass
    return {CLASS}

statement = outcome(lambda: describe(by_statement()))
fake_runtime(ReadWriteKaitaiStruct=base)
created = outcome(lambda: describe(getattr(importlib.import_module(MODULE), CLASS)))
print((statement, created))
    """)
    assert created[:2] == statement[:2]
    if statement[0] != "returned":
        assert created[2], "the failure lacks the set-up's traceback entry"


def test_metaclass_prepare_gives_the_namespace(fresh):
    calls, keys, cls_type = fresh("""
        calls = []

        class Recording(dict):
            def __setitem__(self, key, value):
                calls[-1][2].append(key)
                super().__setitem__(key, value)

        class Meta(type):
            @classmethod
            def __prepare__(mcls, name, bases):
                calls.append((name, [b.__name__ for b in bases], []))
                return Recording()

        base = Meta("Base", (real.ReadWriteKaitaiStruct,), {})
        fake_runtime(ReadWriteKaitaiStruct=base)
        cls = getattr(importlib.import_module(MODULE), CLASS)
        [(name, bases, keys)] = calls
        print(((name, bases), keys, type(cls).__name__))
    """)
    namespace = ["__module__", "__qualname__", "__doc__", "__init__", "_read", "_fetch_instances", "_write__seq", "_check"]
    assert calls == (CLASS, ["Base"])
    assert keys == namespace
    assert cls_type == "Meta"


def _subinterpreters_available():
    for name in ("_testcapi", "_interpreters"):
        try:
            __import__(name)
            return True
        except ImportError:
            pass
    return False


SUBINTERPRETER = f"""
def in_subinterpreter(prepare=""):
    # Import the module in a sub-interpreter of the legacy (shared) kind, after running `prepare` there.
    read, write = os.pipe()
    code = {PRELUDE!r} + f"MODULE = {{MODULE!r}}\\n" + prepare + f"\\nos.write({{write}}, repr(try_import()[:2]).encode())"
    try:
        from _testcapi import run_in_subinterp
        run_in_subinterp(code)
    except ImportError:
        import _interpreters
        interp = _interpreters.create("legacy")
        _interpreters.run_string(interp, code)
        _interpreters.destroy(interp)
    os.close(write)
    with os.fdopen(read) as f:
        return ast.literal_eval(f.read())
"""

CHANGED = "builtins.ImportError", (INTERPRETER_CHANGE,)


@pytest.mark.skipif(not _subinterpreters_available(), reason="this interpreter offers no way to start a sub-interpreter")
@pytest.mark.parametrize(
    "steps, expected",
    [
        ("steps = [try_import()[:2], in_subinterpreter()]", [RETURNED, CHANGED]),
        # the creation step records the interpreter, also when the set-up then fails
        ("""
fake_runtime(API_VERSION=(0, 8), __version__="0.8")
failed = try_import()[0]
install(real)
steps = [failed, in_subinterpreter(), try_import()[:2]]
""", ["builtins.Exception", CHANGED, RETURNED]),
        ("steps = [in_subinterpreter(), try_import()[:2]]", [RETURNED, CHANGED]),
    ],
    ids=["after-setup", "after-failed-setup", "subinterpreter-first"],
)
def test_one_interpreter_per_process(fresh, steps, expected):
    assert fresh(SUBINTERPRETER + steps + "\nprint(steps)") == expected


@pytest.mark.parametrize(
    "changes",
    ["API_VERSION=(0, 8), __version__='0.8'", "BytesIO=REMOVED", "ReadWriteKaitaiStruct=42"],
    ids=["api-test", "import", "class-creation"],
)
def test_repeated_failed_setups_do_not_leak(fresh, changes):
    assert fresh(f"""
        sys.path.insert(0, {os.path.dirname(__file__)!r})
        from conftest import assert_no_leak
        fake_runtime({changes})

        def fail():
            try:
                importlib.import_module(MODULE)
            except Exception:
                return
            raise AssertionError("the import succeeded")

        assert_no_leak(fail, rounds=5000, slack=1000)
        print(True)
    """)
