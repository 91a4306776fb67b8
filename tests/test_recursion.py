"""Our methods count against the recursion limits as a def does. A cycle of calls through our
methods and texts with no Python frame in it ends in RecursionError, as the same cycle through
Python code does, and the interpreter goes on working; a method reaches exactly as deep as a def;
calls that fail give back what they counted. On a thread other than the main one, whose stack is
its own and may be small, a cycle ends in RecursionError too, also once the main thread has read,
and every read, check and write gives what it gives on the main thread. Each case runs in a fresh
interpreter, so a crash fails its case instead of ending the test run."""
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest


def run_python(source):
    """Run `source` in a fresh interpreter: (its exit status, the words it printed, its standard error)."""
    result = subprocess.run([sys.executable, "-X", "dev", "-c", source],
                            capture_output=True, text=True, timeout=120)
    return result.returncode, result.stdout.split(), result.stderr


PRELUDE = """
import sys
from vorn_frame_protocol.generated.vorn_message import VornMessage
from vorn_frame_protocol.generated.vorn_event_log_request import VornEventLogRequest
from vorn_frame_protocol.generated.vorn_event_log_response import VornEventLogResponse
from vorn_frame_protocol.vendor.kaitaistruct import BytesIO, KaitaiStream

def stream(data):
    return KaitaiStream(BytesIO(data))

def balance_message():
    message = VornMessage(4, VornMessage.ObjectIdType.prepay_balance, stream(bytes.fromhex("2a000000")))
    message._read()
    return message
"""

# After the cycle: the limit is back, and a read still works.
EPILOGUE = """
try:
    cycle()
except RecursionError:
    print("RecursionError")
sys.setrecursionlimit(1000)
print(balance_message().message.balance)
"""

CYCLES = {
    "message that writes itself": """
        def cycle():
            m = VornMessage(4, VornMessage.ObjectIdType.prepay_balance)
            m.message = m
            m._dirty = False
            m._write__seq(stream(bytearray(4)))
    """,
    "message that fetches itself": """
        def cycle():
            m = VornMessage(4, VornMessage.ObjectIdType.prepay_balance)
            m.message = m
            m._fetch_instances()
    """,
    "event log that holds itself": """
        def cycle():
            r = VornEventLogResponse()
            r.events = [r]
            r._fetch_instances()
    """,
    "default record that is the message class": """
        def cycle():
            VornMessage.DefaultRec = VornMessage
            VornMessage(4, 12345, stream(bytes(4)))._read()
    """,
    "stream read that is the record's own read": """
        def cycle():
            record = balance_message().message
            record._io = stream(bytes(4))
            record._io.read_s4le = record._read
            record._read()
    """,
    "frame text that shows the frame itself": """
        from vorn_frame_protocol.vorn_frame import VornFrame

        def cycle():
            frame = VornFrame.__new__(VornFrame)
            frame.seq_num = frame
            str(frame)
    """,
    "length that is a check of the object itself": """
        class Looped:
            __len__ = VornEventLogRequest._check

        def cycle():
            looped = Looped()
            looped.object_id = looped
            len(looped)
    """,
}


# The cycle and what follows it run on another thread, whose stack is of the size given; the main
# thread may have read before it starts.
ON_A_THREAD = """
import threading
{first}
threading.stack_size({stack})
thread = threading.Thread(target=exec, args=({source!r}, globals()))
thread.start()
thread.join()
"""


# A limit far above what the C stack holds: the calls measure the stack that is left, the main
# thread's or that of a thread with a small stack, whichever thread called first.
@pytest.mark.parametrize("limit, stack, main_first", [(150, 0, False), (100_000, 0, False),
                                                      (100_000, 256 * 1024, False), (100_000, 256 * 1024, True)],
                         ids=["150", "100000", "100000-thread with 256 KiB",
                              "100000-thread with 256 KiB after a read on the main thread"])
@pytest.mark.parametrize("cycle", CYCLES.values(), ids=CYCLES.keys())
def test_cycle_without_python_frames_raises_recursion_error(cycle, limit, stack, main_first):
    source = textwrap.dedent(cycle) + f"\nsys.setrecursionlimit({limit})\n" + EPILOGUE
    if stack:
        first = "balance_message()" if main_first else ""
        source = ON_A_THREAD.format(first=first, stack=stack, source=source)
    source = PRELUDE + source
    returncode, out, err = run_python(source)
    assert (returncode, out) == (0, ["RecursionError", "42"]), err


# A def's frame is refused once the frames left under the limit are used up; so is a call of one
# of our methods, which counts as one frame. Found by trying: the deepest a trivial def can still
# be called at, then methods of ours that call nothing else, at that depth and one deeper.
DEPTH = """
def plain():
    pass

def works_at(depth, call):
    if depth:
        return works_at(depth - 1, call)
    try:
        call()
    except RecursionError:
        return False
    return True

request = VornEventLogRequest(stream(bytes(4)))
request._read()
sys.setrecursionlimit(100)
deepest = 0
while works_at(deepest + 1, plain):
    deepest += 1
for call in (plain, request._fetch_instances, request._check):
    print(works_at(deepest, call), works_at(deepest + 1, call))
"""


def test_a_method_is_called_exactly_as_deep_as_a_def():
    returncode, out, err = run_python(PRELUDE + DEPTH)
    assert (returncode, out) == (0, ["True", "False"] * 3), err


# Calls that fail, each many more times than the interpreter has levels of nested calls.
FAILING = {
    "class called with too many arguments": """
        VornEventLogResponse()  # a class of ours is called as such once it has built an instance

        def fail():
            VornEventLogResponse(None, None, None, None)
        refused = TypeError
    """,
    "child whose __init__ fails": """
        class Refused(Exception):
            pass

        class Entry(VornEventLogResponse.EventRec):
            def __init__(self, *args):
                raise Refused

        VornEventLogResponse.EventRec = Entry

        def fail():
            VornEventLogResponse(stream(bytes(4)))._read()
        refused = Refused
    """,
}

AFTER_FAILING = """
for _ in range(20000):
    try:
        fail()
    except refused:
        pass
print(balance_message().message.balance)
"""


@pytest.mark.parametrize("failing", FAILING.values(), ids=FAILING.keys())
def test_calls_that_fail_give_back_their_levels(failing):
    returncode, out, err = run_python(PRELUDE + textwrap.dedent(failing) + AFTER_FAILING)
    assert (returncode, out) == (0, ["42"]), err


# Each thread measures the C stack it has. Every case of the allocation sweep (a read, a read cut
# short, or a read, check and write, of each input of each class, on the fast paths and on the
# runtime's Python) is run on the main thread, then on another thread: what a caller sees of its
# object, its stream and its error must be the same. A stack of 256 KiB leaves a quarter of itself
# to what runs past our calls' check, under AddressSanitizer too.
OFF_THE_MAIN_THREAD = """
import threading
sys.path.insert(0, {tests!r})
from allocation_sweep import Sweep, build_cases, error_text

def outcomes(cases):
    found = []
    for case in cases:
        try:
            found.append(Sweep(case).expected)
        except Exception as error:
            found.append(error_text(error))
    return found

cases = build_cases()
on_main = outcomes(cases)
threading.stack_size({stack})
on_thread = []
thread = threading.Thread(target=lambda: on_thread.append(outcomes(cases)))
thread.start()
thread.join()
differ = [(case, seen) for case, want, seen in zip(cases, on_main, on_thread[0]) if seen != want]
for (setup, operation, name, cls, params, data), seen in differ[:5]:
    print(f"{{operation}} of {{name}} on the {{setup}} ({{data.hex()}} with {{params}}) gives {{seen!r:.300}}")
print(len(cases), "cases,", len(differ), "differ")
"""


@pytest.mark.parametrize("stack", [0, 256 * 1024], ids=["default stack", "stack of 256 KiB"])
def test_a_thread_reads_checks_and_writes_as_the_main_thread_does(stack):
    returncode, out, err = run_python(PRELUDE + OFF_THE_MAIN_THREAD.format(tests=str(Path(__file__).parent),
                                                                          stack=stack))
    assert returncode == 0, err
    assert out[-2:] == ["0", "differ"], " ".join(out)


# A stack that a fiber or coroutine library switches to (`tests/native/other_stack.c`) is not the
# thread's: there the counters alone judge, as they judge the interpreter's own frames.
OTHER_STACK = """
import ctypes

@ctypes.CFUNCTYPE(None)
def on_the_other_stack():
    for step in (lambda: balance_message().message.balance, cycle):
        try:
            print(step())
        except RecursionError:
            print("RecursionError")

if ctypes.CDLL(library).run_on_other_stack(on_the_other_stack, ctypes.c_size_t(16 << 20)) != 0:
    print("no other stack")
"""


def test_a_stack_that_is_not_the_threads_reads_and_ends_cycles_as_the_threads_own(native):
    source = (PRELUDE + textwrap.dedent(CYCLES["message that writes itself"]) +
              f"library = {str(native('other_stack.c'))!r}\n" + OTHER_STACK + EPILOGUE)
    returncode, out, err = run_python(source)
    assert (returncode, out) == (0, ["42", "RecursionError", "RecursionError", "42"]), err
