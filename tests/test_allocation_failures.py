"""An allocation that fails anywhere in a read or a write of any structure gives MemoryError, or
what the operation gives without it (nothing at all, or for a read cut short the runtime's error);
never another error, other values or a crash (`allocation_sweep.py` says how each allocation in
turn is made to fail). The same sweep with streams that leave every stream operation to the
runtime's Python shows what the fast paths must match."""
import pytest

import allocation_sweep
from allocation_sweep import build_cases, describe, sweep
from conftest import needs_testcapi
from structures import structure_classes

CASES = build_cases()
GROUPS = list(dict.fromkeys((setup, operation, name) for setup, operation, name, *_ in CASES))
SHORT = {"fast paths": "fast", "runtime's Python": "python"}


@pytest.fixture(scope="module")
def swept():
    cases, results = sweep()
    assert cases == CASES
    return results


@needs_testcapi
@pytest.mark.parametrize("setup, operation, name", GROUPS,
                         ids=[f"{operation}-{SHORT[setup]}-{name}" for setup, operation, name in GROUPS])
def test_a_failed_allocation_gives_memory_error_or_the_outcome_without_it(swept, setup, operation, name):
    found = [describe(case, result) for case, result in zip(CASES, swept)
             if case[:3] == (setup, operation, name) and result.failures]
    assert not found, "\n".join(found)


def test_every_structure_class_is_swept_reading_and_writing():
    swept = {(operation, name) for _, operation, name, *_ in CASES}
    missing = [(operation, qualified) for qualified, _ in structure_classes() for operation in ("read", "write")
               if (operation, qualified.removeprefix("vorn_frame_protocol.")) not in swept]
    assert not missing, f"no valid input to {missing}: add one to WRITABLE in {allocation_sweep.__file__}"
