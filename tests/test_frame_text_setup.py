"""Module entry and set-up of the two text modules, each case in a fresh interpreter."""
import pytest

from test_module_setup import CHANGED, RETURNED, SUBINTERPRETER, _subinterpreters_available, fresh  # noqa: F401

PACKAGE = "vorn_frame_protocol"
# The set-up's imports, in order: the module each comes from and the first name taken from it.
IMPORTS = {
    "vorn_data": [
        ("generated.vorn_data", "VornData"),
        ("vorn_profile_three_phase_intervals_response_frame", "VornProfileThreePhaseIntervalsResponseFrame"),
        ("vorn_default_request_response", "VornDefaultRequestResponse"),
        ("vorn_event_log_response", "VornEventLogResponse"),
        ("vendor.kaitaistruct", "BytesIO"),
    ],
    "vorn_frame": [
        ("vorn_data", "VornData"),
        ("generated.vorn_frame", "VornFrame"),
    ],
}
NAMES = {
    "vorn_data": ["VornDataGenerated", "VornProfileThreePhaseIntervalsResponseFrame", "VornDefaultRequestResponse",
                  "VornEventLogResponse", "BytesIO", "KaitaiStream", "VornData", "__test__"],
    "vorn_frame": ["VornData", "VornFrameGenerated", "VornFrame", "__test__"],
}
MODULES = list(IMPORTS)


def select(module):
    """A snippet's first lines: the module under test and what it should bind."""
    return f"MODULE = {f'{PACKAGE}.{module}'!r}\nNAMES = {NAMES[module]!r}\n"


def failed_import(name):
    return "builtins.ImportError", (f"cannot import name {name}",), True


@pytest.mark.parametrize("module, failing", [(m, k) for m in MODULES for k in range(len(IMPORTS[m]))],
                         ids=[f"{m}-{k + 1}" for m in MODULES for k in range(len(IMPORTS[m]))])
def test_imports_run_in_order(fresh, module, failing):
    # The modules before the failing one load for real; it and every later one lack their names.
    loaded = [f"{PACKAGE}.{m}" for m, _ in IMPORTS[module][:failing]]
    blocked = [f"{PACKAGE}.{m}" for m, _ in IMPORTS[module][failing:]]
    result = fresh(select(module) + f"""
for name in {loaded!r}:
    importlib.import_module(name)
for name in {blocked!r}:
    sys.modules[name] = types.ModuleType(name)
print(try_import())
""")
    assert result == failed_import(IMPORTS[module][failing][1])


@pytest.mark.parametrize("module", MODULES)
def test_failed_setup_is_not_kept_and_the_next_import_sets_up_anew(fresh, module):
    blocked = f"{PACKAGE}.{IMPORTS[module][0][0]}"
    result = fresh(select(module) + f"""
sys.modules[{blocked!r}] = types.ModuleType({blocked!r})
failure = try_import()
kept = MODULE in sys.modules
del sys.modules[{blocked!r}]
module = importlib.import_module(MODULE)
bound = list(vars(module))
profile_logs = [name for name in sys.modules if "profile_log" in name]
print((failure, kept, bound[bound.index("__builtins__") + 1:] == NAMES, profile_logs))
""")
    assert result == (failed_import(IMPORTS[module][0][1]), False, True, [])


@pytest.mark.parametrize("module", MODULES)
def test_reimport_and_reload_yield_the_same_module(fresh, module):
    result = fresh(select(module) + """
module = importlib.import_module(MODULE)
cls = getattr(module, NAMES[-2])
module.__test__["mark"] = 1
del sys.modules[MODULE]
again = importlib.import_module(MODULE)
print((again is module, getattr(again, NAMES[-2]) is cls, importlib.reload(module) is module, module.__test__))
""")
    assert result == (True, True, True, {"mark": 1})


@pytest.mark.parametrize("module", MODULES)
def test_setup_of_a_second_module_object_is_refused(fresh, module):
    result = fresh(select(module) + """
spec = importlib.util.find_spec(MODULE)
first, second = spec.loader.create_module(spec), spec.loader.create_module(spec)
spec.loader.exec_module(first)
refused = outcome(lambda: spec.loader.exec_module(second))
print((refused, [name for name in vars(second) if name in NAMES], importlib.import_module(MODULE) is first))
""")
    message = f"Module '{module}' has already been imported. Re-initialisation is not supported."
    assert result == (("builtins.RuntimeError", (message,), False), [], True)


@pytest.mark.skipif(not _subinterpreters_available(), reason="this interpreter offers no way to start a sub-interpreter")
@pytest.mark.parametrize("module", MODULES)
@pytest.mark.parametrize("order, expected", [
    ("[try_import()[:2], in_subinterpreter(PLAIN)]", [RETURNED, CHANGED]),
    ("[in_subinterpreter(PLAIN), try_import()[:2]]", [RETURNED, CHANGED]),
], ids=["here-first", "subinterpreter-first"])
def test_one_interpreter_per_process(fresh, module, order, expected):
    # In the sub-interpreter the imported modules are plain stand-ins, so the refusal is the module's own.
    plain = [(f"{PACKAGE}.{m}", name) for m, name in IMPORTS[module] if not m.startswith("vendor")]
    prepare = f"""
for name, cls in {plain!r}:
    sys.modules[name] = types.ModuleType(name)
    setattr(sys.modules[name], cls, type(cls, (), {{}}))
"""
    steps = fresh(select(module) + SUBINTERPRETER + f"PLAIN = {prepare!r}\nprint({order})")
    assert steps == expected
