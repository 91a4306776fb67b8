"""Allocation failure, one allocation at a time, over the read and the write of every structure class.

For each case (a set-up, an operation, a class and one of its valid inputs, or for a read that
input cut short in each of its fields, which ends in an error of the runtime) the sweep runs the
operation again and again on fresh objects, the n-th allocation from its start made to fail
(`_testcapi.set_nomemory(n, n + 1)`), for n = 0, 1, 2, ... until the failure falls after the
operation's last allocation. Each run must end as the run without a failure does (the same
objects, fields, `_dirty` flags, streams and bytes, and the same error, if any) or raise
`MemoryError`; nothing else. A read that raises `MemoryError` keeps the fields it finished as a
read without a failure gives them, does not mark its object checked, and a write of that object
is refused; a write that raises it leaves the object's values as they were. An exception that a
frame of Python code loses as an allocation fails (CPython 3.13.0 does so, with the runtime's pure
Python too) is judged as the MemoryError it was; one that our functions lose is a fault
(`lost_in_python`).

Cases run in worker processes that say which allocation they are about to fail before each run,
so a run that kills its worker (a signal, a C++ `terminate`, a sanitizer report) or stops
answering is blamed on its case and index, and the sweep goes on from the next index in a new
worker. `.venv/bin/python tests/allocation_sweep.py`, from the clone's root, runs the sweep alone:
it prints what fails and ends with a line of the cases and runs swept and the cases failed."""
import ast
import enum
import gc
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import types
from pathlib import Path

try:
    import _testcapi
except ImportError:  # some builds of Python leave it out: nothing can be made to fail, the tests skip
    _testcapi = None

from structures import structure_classes
from test_fast_path_equivalence import Seen, Stream, inputs
from vorn_frame_protocol.vendor.kaitaistruct import (BytesIO, ConsistencyNotCheckedError, KaitaiStream,
                                                     KaitaiStruct)

# Streams of the runtime itself, which the engine's fast paths take, and of a subclass, which
# leaves every stream operation to the runtime's Python: what the fast paths must match.
SETUPS = {"fast paths": KaitaiStream, "runtime's Python": Stream}
OPERATIONS = ("read", "write")

# Valid bytes for classes none of whose inputs from `inputs` writes back (an enumeration field
# that reads a number naming no member), by class name.
WRITABLE = {
    "VornFrame": bytes.fromhex("0706221201020304340a0b0c0d80110160010000534e30313233343536373839ab01"),
    "VornData": bytes.fromhex("110160010000534e30313233343536373839"),
}

PROBE = 1 << 40  # ints from here on are new objects: each one is an allocation
NO_END = 20_000  # an operation still allocating after this many allocations is taken to loop
DEATHS = 25  # after this many deaths of its workers, a case is given up
SECONDS = 60  # a worker silent for this long hangs
HERE = Path(__file__).resolve().parent
LOGS = HERE.parent / "build" / "allocation-sweep"  # what dead workers wrote
WORKER = (f"import sys; sys.path.insert(0, {str(HERE)!r}); import allocation_sweep; "
          f"allocation_sweep.worker(int(sys.argv[1]), sys.argv[2:])")


def fail_allocation(n, function, *args):
    """Call `function(*args)` with the n-th allocation from now (counting from 0) made to fail;
    (whether that allocation came after the call had ended, so that nothing failed in it, the
    exception the call raised or None)."""
    error = None
    _testcapi.set_nomemory(n, n + 1)
    try:
        try:
            function(*args)
        except BaseException as e:  # noqa: BLE001: the caller judges it
            error = e
        try:
            list(range(PROBE, PROBE + n + 2))  # n + 2 allocations or more: a failure still due falls here
        except MemoryError:
            return True, error
        return False, error
    finally:
        _testcapi.remove_mem_hooks()


def read(cls, params, data, stream=KaitaiStream):
    obj = cls(**params, _io=stream(BytesIO(data)))
    obj._read()
    return obj


def writes_back(cls, params, data):
    try:
        obj = read(cls, params, data)
        size = obj._io.pos()
        obj._check()
        out = KaitaiStream(BytesIO(bytearray(size)))
        obj._write__seq(out)
        return out.to_byte_array() == data[:size]
    except Exception:  # noqa: BLE001: an input that does not write back is not used for writes
        return False


def class_inputs(cls):
    """(parameters, bytes): the inputs `inputs` finds, and the class's sample from WRITABLE."""
    found = inputs(cls)
    if cls.__name__ in WRITABLE:
        data = WRITABLE[cls.__name__]
        found.append(({name: len(data) if name in ("len_data", "len_message") else value
                       for name, value in found[0][0].items()}, data))
    return found


def cuts(cls, params, data):
    """The lengths to cut `data` to (its parameters as for the whole input), one for each place a
    read of it stops: the fields it has read and the error it ends in. Cuts within a field end
    alike but for the counts in the error, which are left out; a count of 0 is kept, as a read that
    finds no byte goes another way than one that finds some. (`test_fast_path_equivalence.py`
    reads every cut.)"""
    found = {}
    for cut in range(len(data)):
        obj = cls(**params, _io=KaitaiStream(BytesIO(data[:cut])))
        try:
            obj._read()
            ended = None
        except Exception as error:  # noqa: BLE001: how it ends is what tells the cuts apart
            ended = type(error).__name__, re.sub(r"[1-9][0-9]*", "#", str(error))
        found.setdefault((repr(fields(values(obj))), ended), cut)
    return list(found.values())


def build_cases():
    """Every case as (set-up, operation, class name, class, parameters, bytes), in a fixed order:
    each input of each class is read, and written if it writes back; then read cut short, so that
    it runs out of bytes in each of its fields in turn (`cuts`)."""
    cases = []
    for qualified, cls in structure_classes():
        name = qualified.removeprefix("vorn_frame_protocol.")
        for params, data in class_inputs(cls):
            for operation in OPERATIONS:
                if operation == "read" or writes_back(cls, params, data):
                    cases.extend((setup, operation, name, cls, params, data) for setup in SETUPS)
            for cut in cuts(cls, params, data):
                cases.extend((setup, "read", name, cls, params, data[:cut]) for setup in SETUPS)
    return cases


# ---- One case, in a worker ----------------------------------------------------------------------------

def values(v):
    """A value as plain data: structures by their attributes (`_dirty` too) but for streams and links."""
    if isinstance(v, KaitaiStruct):
        return "structure", type(v).__qualname__, [(k, values(x)) for k, x in vars(v).items()
                                                   if k not in ("_io", "_parent", "_root")]
    if isinstance(v, list):
        return "list", [values(x) for x in v]
    if isinstance(v, enum.Enum):
        return "member", v
    return type(v).__name__, v


def fields(v):
    """`values(v)` with structures' fields alone."""
    if v[0] == "structure":
        return v[0], v[1], [(k, fields(x)) for k, x in v[2] if not k.startswith("_")]
    if v[0] == "list":
        return v[0], [fields(x) for x in v[1]]
    return v


def unfinished(kept, complete):
    """Why `kept`, the fields of a read cut short, is not a beginning of `complete`, those of the
    read without a failure, or None. Every field or item but the last holds what it holds without
    a failure; the last may be a structure or list still being read."""
    if kept == complete:
        return None
    if kept[0] != complete[0] or kept[0] not in ("structure", "list"):
        return f"{kept!r:.200} where a read without a failure gives {complete!r:.200}"
    if kept[0] == "structure":
        names, whole_names = [k for k, _ in kept[2]], [k for k, _ in complete[2]]
        if names != whole_names[:len(names)]:
            return f"fields {names} where a read without a failure has {whole_names}"
        items, whole = [v for _, v in kept[2]], [v for _, v in complete[2]]
    else:
        items, whole = kept[1], complete[1]
        names = [f"[{i}]" for i in range(len(items))]
        if len(items) > len(whole):
            return f"{len(items)} items where a read without a failure gives {len(whole)}"
    for i, (name, got, want) in enumerate(zip(names, items, whole)):
        if i == len(items) - 1:
            why = unfinished(got, want)
        elif got != want:
            why = f"{got!r:.200} where a read without a failure gives {want!r:.200}"
        else:
            why = None
        if why:
            return f"{name}: {why}"
    return None


def difference(want, got, path):
    """Where `got`, a snapshot (`Seen`) of what a run left, first differs from `want`, that of a
    run without a failure: the path of tags and attribute names down to it, and the two values."""
    while type(want) is type(got) and type(want) in (list, tuple) and not (want and want[0] == "buffer"):
        if len(want) != len(got):
            # Attributes by name: the first one missing, added or different.
            named = all(type(x) is tuple and x and type(x[0]) is str for x in want + got)
            if not named:
                break
            mine, theirs = dict((x[0], x) for x in want), dict((x[0], x) for x in got)
            key = next((k for k in list(mine) + list(theirs) if mine.get(k) != theirs.get(k)), None)
            if key not in mine or key not in theirs:
                return (f"{path} > {key}: set, where a run without a failure leaves it unset" if key in theirs else
                        f"{path} > {key}: unset, where a run without a failure sets it")
            want, got = mine[key], theirs[key]
        else:
            i = next(i for i, (a, b) in enumerate(zip(want, got)) if a != b)
            want, got = want[i], got[i]
        if type(want) is tuple and type(got) is tuple and want and got and type(want[0]) is str and want[0] == got[0]:
            path += f" > {want[0]}"
    if type(want) is tuple and want and want[0] == "buffer" and type(got) is tuple and got[2] == want[2]:
        return f"{path} at {got[1]}, where a run without a failure leaves it at {want[1]}"
    return f"{path}: {got!r:.300}, where a run without a failure leaves {want!r:.300}"


def error_text(error):
    chain, e = [], error.__cause__ or error.__context__
    while e is not None and len(chain) < 5:
        chain.append(type(e).__name__)
        e = e.__cause__ or e.__context__
    held = f" (its chain holds {', '.join(chain)})" if chain else ""
    return f"{type(error).__name__}: {str(error)[:200]}{held}"


def engine_functions():
    """The qualified names of our functions: the methods of every structure class, and module functions."""
    return {v.__qualname__ for _, cls in structure_classes() for owner in (cls, sys.modules[cls.__module__])
            for v in vars(owner).values() if type(v).__name__ == "function" and type(v) is not types.FunctionType}


ENGINE_FUNCTIONS = engine_functions()
NULL_RESULT = re.compile(r"<(?:bound method (\S+) of .*|function (\S+) at 0x[0-9a-f]+)> returned NULL without setting an exception")


def lost_in_python(error):
    """Whether `error` tells of an exception that a frame of Python code lost as an allocation failed
    while it unwound it: CPython 3.13.0 does so, with the runtime's pure Python too. An exception our
    functions lose is ours: their NULL result is named after them, or, called as the sweep calls
    them (with `*args`), seen first in `fail_allocation`."""
    if type(error) is not SystemError:
        return False
    if str(error) == "error return without exception set":
        tb = error.__traceback__
        while tb is not None and tb.tb_next is not None:
            tb = tb.tb_next
        return tb is not None and tb.tb_frame.f_code is not fail_allocation.__code__
    named = NULL_RESULT.fullmatch(str(error))
    return named is not None and (named[1] or named[2]) not in ENGINE_FUNCTIONS


def error_seen(error):
    """What a caller can see of an exception, but for its traceback, which shows the caller."""
    chain, e = [], error.__cause__ or error.__context__
    while e is not None and len(chain) < 5:
        chain.append((type(e).__qualname__, str(e)))
        e = e.__cause__ or e.__context__
    return "error", type(error).__module__, type(error).__qualname__, str(error), repr(error.args), chain


class Sweep:
    """One case: what its operation gives without a failure, and each run with one.

    The operation is `read` (of a new object), or `write`, `check` or `fetch` (of an object read
    first); `unaligned` leaves 3 bits of a byte before the bytes pending in the stream, as a caller may, and
    `room` makes the stream of a write that many bytes longer than what the object read."""

    def __init__(self, case, unaligned=False, room=0):
        self.setup, self.operation, self.name, self.cls, self.params, self.data = case
        self.stream = SETUPS[self.setup]
        self.unaligned, self.room = unaligned, room
        obj, stream, call = self.start()
        try:
            call[0](*call[1:])
        except Exception as error:  # noqa: BLE001: what a run with a failure must give too
            outcome = error_seen(error)
        else:
            outcome = None
        self.values = values(obj)
        self.expected = self.seen(obj, stream, outcome)

    def start(self):
        """The object, the stream and the call of one run, made before the failure is set."""
        obj = self.cls(**self.params, _io=self.stream(BytesIO(b"\xa5" + self.data if self.unaligned else self.data)))
        if self.unaligned:
            obj._io.read_bits_int_be(3)  # and the read goes on from the byte after
        if self.operation == "read":
            return obj, obj._io, (obj._read,)
        obj._read()
        if self.operation == "check":
            return obj, obj._io, (obj._check,)
        if self.operation == "fetch":
            return obj, obj._io, (obj._fetch_instances,)
        obj._check()
        out = self.stream(BytesIO(bytearray(obj._io.pos() + self.room)))
        if self.unaligned:
            out.write_bits_int_be(3, 5)
        return obj, out, (obj._write__seq, out)

    @staticmethod
    def seen(obj, stream, outcome):
        seen = Seen()
        return seen(obj), seen(stream), outcome

    def run(self, n):
        """(whether the failure fell after the operation, what is wrong with the run or None)."""
        obj, stream, call = self.start()
        gc.disable()  # the same allocations in every run, none of them the collector's
        try:
            after, error = fail_allocation(n, *call)
        finally:
            gc.enable()
        if isinstance(error, MemoryError):
            return after, self.after_memory_error(obj, error)
        if error is not None and not isinstance(error, Exception):
            raise error  # KeyboardInterrupt and the like end the sweep
        got = self.seen(obj, stream, error_seen(error) if error is not None else None)
        if got == self.expected:
            return after, None
        if lost_in_python(error):  # the interpreter's, not ours: judged as the MemoryError lost
            return after, self.after_memory_error(obj, error)
        if error is not None and got[2] != self.expected[2]:
            instead = f", nor {self.expected[2][2]}: {self.expected[2][3]} as without a failure" if self.expected[2] else ""
            return after, f"{error_text(error)}, not MemoryError{instead}"
        i = next(i for i in range(3) if got[i] != self.expected[i])
        where = difference(self.expected[i], got[i], ("the object", "the stream", "the error")[i])
        return after, f"the {self.operation} {'raised as without a failure' if error else 'raised nothing'}, but left {where}"

    def after_memory_error(self, obj, error):
        """What is wrong with `obj` after its operation raised `error` for a failed allocation."""
        raised = f"the {self.operation} raised {type(error).__name__}"
        now = values(obj)
        if self.operation != "read":
            return None if now == self.values else f"{raised} and changed the object's values"
        why = unfinished(fields(now), fields(self.values))
        if why:
            return f"{raised} and left {why}"
        if getattr(obj, "_dirty", None) is False:
            return f"{raised} and left _dirty False"
        try:
            obj._write__seq(self.stream(BytesIO(bytearray(len(self.data)))))
        except ConsistencyNotCheckedError:
            return None
        except Exception as e:  # noqa: BLE001
            return f"{raised}, then a write of the object raised {error_text(e)}"
        return f"{raised}, then a write of the object was not refused"


def worker(fd, starts):
    """Run the cases given as `index:first n`, saying each index before its run on file descriptor
    `fd`: `N case n` before a run, `F case n text` for what is wrong with it, `D case n` at the end."""
    cases = build_cases()
    unraisable = []
    sys.unraisablehook = lambda info: unraisable.append(f"{type(info.exc_value).__name__}: {info.exc_value}"[:300])
    out = open(fd, "w", closefd=True)
    for start in starts:
        index, n = map(int, start.split(":"))
        try:
            sweep = Sweep(cases[index])
        except Exception as error:  # noqa: BLE001
            out.write(f"F {index} -1 {'the case fails without an allocation failure: ' + error_text(error)!r}\n")
            out.write(f"D {index} -1\n")
            continue
        while n < NO_END:
            out.write(f"N {index} {n}\n")
            out.flush()
            after, wrong = sweep.run(n)
            if unraisable:
                wrong = "; ".join(filter(None, [wrong, f"an exception went unraisable: {unraisable[0]}"]))
                unraisable.clear()
            if wrong:
                out.write(f"F {index} {n} {wrong!r}\n")
            if after:
                break
            n += 1
        else:
            out.write(f"F {index} {n} {f'still allocating after {NO_END} allocations'!r}\n")
        out.write(f"D {index} {n}\n")
    out.flush()


# ---- The whole sweep, from the test run -----------------------------------------------------------------

class Result:
    """What the sweep of one case found."""

    def __init__(self):
        self.failures = []  # (n, text); n is -1 outside any run
        self.allocations = None  # where the sweep ended: how many allocations the operation makes
        self.deaths = 0

    def __repr__(self):
        return f"Result({len(self.failures)} failures)"

    def report(self):
        """The failures, one line per text, with the indices that gave it."""
        kinds = {}
        for n, text in self.failures:
            kinds.setdefault(text, []).append(n)
        lines = []
        for text, ns in kinds.items():
            shown = ", ".join(map(str, ns[:12])) + (f", ... ({len(ns)} in all)" if len(ns) > 12 else "")
            lines.append(f"  n = {shown}: {text}")
        return "\n".join(lines)


def exit_text(code):
    if code < 0:
        try:
            return f"killed by {signal.Signals(-code).name}"
        except ValueError:
            return f"killed by signal {-code}"
    return f"exit status {code}"


def dying_words(err):
    """The lines of a dead worker's standard error that say most of how it died."""
    err.flush()
    err.seek(0)
    lines = [line for line in err.read().decode(errors="replace").splitlines() if line.strip()]
    tail = lines[-8:]
    key = [line for line in lines[:-8] if any(mark in line for mark in ("SUMMARY", "terminate", "Fatal Python error"))]
    return "".join(f"\n      {line}" for line in key[:3] + tail)


def run_worker(indices, results):
    """Run cases `indices` in a worker, and after each death in another, from the next index on."""
    starts = [f"{i}:0" for i in indices]
    while starts:
        err_path = LOGS / f"worker-{starts[0].replace(':', '-')}.stderr"
        with open(err_path, "w+b") as err:
            # Reports come on a pipe of their own: whatever the worker prints goes to the log.
            read_end, write_end = os.pipe()
            proc = subprocess.Popen([sys.executable, "-X", "dev", "-c", WORKER, str(write_end), *starts],
                                    cwd=HERE, stdin=subprocess.DEVNULL, stdout=err, stderr=err, pass_fds=[write_end])
            os.close(write_end)
            reports = open(read_end, encoding="utf-8", errors="replace")
            lines = queue.Queue()
            threading.Thread(target=lambda: [lines.put(line) for line in reports] + [lines.put(None)],
                             daemon=True).start()
            current, done, hung = None, set(), False
            while True:
                try:
                    line = lines.get(timeout=None if hung else SECONDS)
                except queue.Empty:
                    proc.kill()  # its end of the pipe closes: the reports end
                    hung = True
                    continue
                if line is None:
                    break
                if not line.endswith("\n"):
                    continue  # cut off by the worker's death
                tag, index, n, *text = line.rstrip("\n").split(" ", 3)
                index, n = int(index), int(n)
                if tag == "N":
                    current = index, n
                elif tag == "F":
                    results[index].failures.append((n, ast.literal_eval(text[0])))
                elif tag == "D":
                    results[index].allocations = n
                    done.add(index)
                    current = None
            code = proc.wait()
            reports.close()
            rest = [s for s in starts if int(s.split(":")[0]) not in done]
            if current is None:
                if code == 0 and not hung:
                    err_path.unlink()
                    return
                for s in rest:  # it died between runs: nothing to blame, nothing to go on from
                    results[int(s.split(":")[0])].failures.append(
                        (-1, f"the worker died outside a run: {exit_text(code)}{dying_words(err)}"))
                return
            index, n = current
            what = f"hung: no answer for {SECONDS} s, then killed" if hung else f"died: {exit_text(code)}"
            result = results[index]
            result.failures.append((n, f"the worker {what}{dying_words(err)}"
                                       f"\n      (all of it in {err_path.relative_to(HERE.parent)})"))
            result.deaths += 1
            others = [s for s in rest if int(s.split(":")[0]) != index]
            if result.deaths >= DEATHS:
                result.failures.append((n, f"given up after {DEATHS} deaths"))
                starts = others
            else:
                starts = [f"{index}:{n + 1}"] + others


def sweep(jobs=None):
    """Run every case; (the cases, a Result for each)."""
    cases = build_cases()
    results = [Result() for _ in cases]
    LOGS.mkdir(parents=True, exist_ok=True)
    for old in LOGS.glob("worker-*.stderr"):
        old.unlink()
    jobs = jobs or min(os.cpu_count() or 1, 8)
    indices = range(len(cases))
    threads = [threading.Thread(target=run_worker, args=(indices[j::jobs], results)) for j in range(jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return cases, results


def describe(case, result):
    setup, operation, name, cls, params, data = case
    shown = f" with {params}" if params else ""
    return (f"{operation} of {name} on the {setup} ({data.hex()}{shown}; {result.allocations} allocations):\n"
            f"{result.report()}")


if __name__ == "__main__":
    if _testcapi is None:
        sys.exit("_testcapi is not available in this Python build: no allocation can be made to fail")
    cases, results = sweep()
    failed = [describe(case, result) for case, result in zip(cases, results) if result.failures]
    for text in failed:
        print(text)
    ends = [result.allocations for result in results if result.allocations is not None]  # last n of each case
    runs = sum(n + 1 for n in ends if n >= 0)
    print(f"allocation sweep: {len(cases)} cases, {runs} runs, {len(failed)} cases failed")
    sys.exit(1 if failed else 0)
