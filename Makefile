# make demo   set up, build and decode a sample frame and message
# make test   set up, build and run the whole test suite
# make test SANITIZE=1   the same with AddressSanitizer and UndefinedBehaviorSanitizer (an allocation too big
#                        to make is a MemoryError there too)
# make bench  set up, build and time reads and writes against the same structures in pure Python
#             (QUICK=1: fewer, shorter rounds, a rough figure in seconds)
# make fuzz [CASES=n] [FIRST=seed] [JOBS=n] [SEED=seed] [SANITIZE=1]   hunt crashes with hostile input
#             on JOBS processes (default: every core); SEED replays one case
SANITIZE ?= 0
VENV := .venv
BUILD_SETTINGS :=

ifeq ($(SANITIZE),1)
# A venv and build folder of its own, so both builds stay ready side by side.
VENV := .venv-sanitize
BUILD_SETTINGS := --config-settings=build-dir=build/sanitize
SANITIZER_ENV := VORN_SANITIZE=ON
RUN_ENV := LD_PRELOAD="$$(gcc -print-file-name=libasan.so) $$(gcc -print-file-name=libstdc++.so)" \
	ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
endif
PY := $(VENV)/bin/python

CASES ?= 10000
FIRST ?= 0
JOBS ?= $(shell nproc)

.PHONY: demo test bench fuzz build clean

demo: build
	for example in examples/*.py; do $(PY) -X dev -P "$$example" || exit 1; done

test: build
	$(RUN_ENV) $(PY) -X dev -P -m pytest -q tests

bench: build
	$(PY) bench/run.py $(if $(filter 1,$(QUICK)),--quick)

fuzz: build
	$(RUN_ENV) $(PY) -X dev -P fuzz/fuzz.py $(if $(SEED),--seed $(SEED),--cases $(CASES) --first $(FIRST) --jobs $(JOBS))

build: $(VENV)/.ready
	$(SANITIZER_ENV) $(PY) -m pip install --quiet --no-build-isolation --no-deps $(BUILD_SETTINGS) .

$(VENV)/.ready: pyproject.toml
	"$$(tools/find-python313)" -m venv $(VENV)
	$(PY) -m pip install --quiet --upgrade pip
	$(PY) -m pip install --quiet "scikit-build-core>=0.10" "cmake>=3.24" ninja "kaitaistruct>=0.11" "pytest>=8" "hypothesis>=6"
	touch $@

clean:
	rm -rf build .venv .venv-sanitize
