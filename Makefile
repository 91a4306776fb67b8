# make demo   set up, build and decode a sample frame and message
# make test   set up, build and run the whole test suite
# make test SANITIZE=1   the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make bench  set up, build and time reads and writes against the same structures in pure Python
#             (QUICK=1: fewer, shorter rounds, a rough figure in seconds)
VENV := .venv
PY := $(VENV)/bin/python
SANITIZE ?= 0

ifeq ($(SANITIZE),1)
SANITIZER_ENV := VORN_SANITIZE=ON
RUN_ENV := LD_PRELOAD="$$(gcc -print-file-name=libasan.so) $$(gcc -print-file-name=libstdc++.so)" \
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
endif

.PHONY: demo test bench build clean

demo: build
	for example in examples/*.py; do $(PY) -X dev -P "$$example" || exit 1; done

test: build
	$(RUN_ENV) $(PY) -X dev -P -m pytest -q tests

bench: build
	$(PY) bench/run.py $(if $(filter 1,$(QUICK)),--quick)

build: $(VENV)/.ready
	$(SANITIZER_ENV) $(PY) -m pip install --quiet --no-build-isolation --no-deps .

$(VENV)/.ready: pyproject.toml
	"$$(tools/find-python313)" -m venv $(VENV)
	$(PY) -m pip install --quiet --upgrade pip
	$(PY) -m pip install --quiet "scikit-build-core>=0.10" "cmake>=3.24" ninja "kaitaistruct>=0.11" "pytest>=8"
	touch $@

clean:
	rm -rf build $(VENV)
