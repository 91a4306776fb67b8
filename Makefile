# make demo   set up, build and decode a sample frame and message
# make test   set up, build and run the whole test suite
# make test SANITIZE=1   the same with AddressSanitizer and UndefinedBehaviorSanitizer, Python objects from
#                        malloc, reports shown whole (an allocation too big to make is a MemoryError there too)
# make bench  set up, build and time reads and writes against the same structures in pure Python
#             (QUICK=1: fewer, shorter rounds, a rough figure in seconds)
# make fuzz [CASES=n] [FIRST=seed] [JOBS=n] [SEED=seed] [SANITIZE=1]   hunt crashes with hostile input,
#             failing allocations and self-nesting structures on JOBS processes (default: every core);
#             SEED replays one case
SANITIZE ?= 0
VENV := .venv
BUILD_SETTINGS :=

ifeq ($(SANITIZE),1)
# A venv and build folder of its own, so both builds stay ready side by side; debug information,
# not stripped, so that a report names our functions and lines.
VENV := .venv-sanitize
BUILD_SETTINGS := --config-settings=build-dir=build/sanitize --config-settings=cmake.build-type=RelWithDebInfo \
	--config-settings=install.strip=false
SANITIZER_ENV := VORN_SANITIZE=ON
# PYTHONMALLOC=malloc: every Python object comes from malloc, so a use after free is caught where
# it happens (pymalloc's pools are out of AddressSanitizer's sight). fast_unwind_on_malloc=0: the
# interpreter keeps no frame pointers, and without it a report has no stack of the free and stops
# at a failed CHECK of the sanitizer's own; 16 frames of those stacks keep the run a few minutes long.
RUN_ENV := LD_PRELOAD="$$(gcc -print-file-name=libasan.so) $$(gcc -print-file-name=libstdc++.so)" PYTHONMALLOC=malloc \
	ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:fast_unwind_on_malloc=0:malloc_context_size=16 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
endif
PY := $(VENV)/bin/python

CASES ?= 10000
FIRST ?= 0
JOBS ?= $(shell nproc)

.PHONY: demo test bench fuzz build clean

demo: build
	for example in examples/*.py; do $(PY) -X dev "$$example" || exit 1; done

# --capture=sys: what dies with the process (a sanitizer report, a C++ terminate message) is written
# to file descriptor 2 and must reach the terminal, not a capture file nobody reads.
test: build
	$(RUN_ENV) $(PY) -X dev -m pytest -q --capture=sys tests

bench: build
	$(PY) bench/run.py $(if $(filter 1,$(QUICK)),--quick)

fuzz: build
	$(RUN_ENV) $(PY) -X dev fuzz/fuzz.py $(if $(SEED),--seed $(SEED),--cases $(CASES) --first $(FIRST) --jobs $(JOBS))

build: $(VENV)/.ready
	$(SANITIZER_ENV) $(PY) -m pip install --quiet --no-build-isolation --no-deps $(BUILD_SETTINGS) .

$(VENV)/.ready: pyproject.toml
	"$$(tools/find-python313)" -m venv $(VENV)
	$(PY) -m pip install --quiet --upgrade pip
	$(PY) -m pip install --quiet "scikit-build-core>=0.10" "cmake>=3.24" ninja "kaitaistruct>=0.11" "pytest>=8" "hypothesis>=6"
	touch $@

clean:
	rm -rf build .venv .venv-sanitize
