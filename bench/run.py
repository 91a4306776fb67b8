"""Reads and writes of the package against the same structures as pure Python, side by side.

Each case is one operation as a caller makes it: build the stream over the bytes (or the
output stream), construct the structure, read it (or write it). The pure-Python renderings in
`baseline/` run on the same runtime in the same process. Both sides are timed in alternating
order, round after round; a round's ratio is baseline time / package time, and the table gives
the median per call of each side and the median of the ratios (with their spread).

Runtime frames: the Python-level frames of the byte-stream runtime (`kaitaistruct`) that one
operation enters, not counting the stream's construction by the caller; "other" counts every
other Python frame (the enumeration machinery, for one). Independent of timing.

    python bench/run.py [--quick]
"""
import argparse
import enum
import gc
import importlib
import statistics
import sys
import time

import kaitaistruct
from kaitaistruct import BytesIO, KaitaiStream

import baseline.vorn_event_log_response
import baseline.vorn_message
import baseline.vorn_profile_log_1_response
import baseline.vorn_profile_three_phase_intervals_response_block
import baseline.vorn_profile_three_phase_intervals_response_frame

GENERATED = "vorn_frame_protocol.generated."


def product(module):
    """The package's module, or None when it is not built on this branch."""
    try:
        return importlib.import_module(GENERATED + module)
    except ModuleNotFoundError as error:
        if error.name != GENERATED + module:
            raise
        return None


class Case:
    """One operation on both sides: `stream()` builds the caller's stream, `run(stream)` does
    the rest and returns the structure (or, for a write, the output stream)."""

    def __init__(self, name, kind, stream, package_run, baseline_run, expect):
        self.name, self.kind, self.stream = name, kind, stream
        self.runs = {"package": package_run, "baseline": baseline_run}
        self.expect = expect  # the bytes that writing the result gives (or that the write gives)

    def op(self, side):
        run, stream = self.runs[side], self.stream
        return lambda: run(stream())


def over(data):
    return lambda: KaitaiStream(BytesIO(data))


def reader(cls, *args):
    def run(io):
        obj = cls(*args, io)
        obj._read()
        return obj

    return run


def read_case(name, module, data, args_of, unread=b""):
    """A read of `data`, which `unread` bytes follow in the stream."""
    found = product(module)
    if found is None:
        return f"{name}: skipped, the module {module} is not built on this branch"
    cls_name = "".join(part[0].upper() + part[1:] for part in module.split("_"))
    classes = [getattr(side, cls_name) for side in (found, importlib.import_module("baseline." + module))]
    return Case(name, "read", over(data + unread), *(reader(cls, *args_of(cls)) for cls in classes), data)


def chain_position(member):
    """Where `member` stands in the chain of cases that the message's methods walk (None: no case)."""
    source = open(baseline.vorn_message.__file__).read()
    read = source[source.index("def _read(self):"):source.index("def _fetch_instances(self):")]
    cases = [line.split("ObjectIdType.")[1].rstrip(":") for line in read.splitlines() if "_on == " in line]
    return cases.index(member) + 1 if member in cases else None


def message_label(name, member):
    position = chain_position(member)
    return f"{name} ({member}, " + (f"case {position} of 193)" if position else "no case)")


def message_read_case(name, member, data):
    return read_case(message_label(name, member), "vorn_message", data,
                     lambda cls: (len(data), cls.ObjectIdType[member]))


def message_write_case(name, member, data):
    def writer(module):
        message = module.VornMessage(len(data), module.VornMessage.ObjectIdType[member], KaitaiStream(BytesIO(data)))
        message._read()
        message._check()

        def run(out):
            message._write__seq(out)
            return out

        return run

    return Case(message_label(name, member), "write", lambda: KaitaiStream(BytesIO(bytearray(len(data)))),
                writer(product("vorn_message")), writer(baseline.vorn_message), data)


def cases():
    reading = bytes.fromhex("10270000 20000000 30750000 40000000")
    block_rate = bytes.fromhex("e8030000")
    clock = bytes.fromhex("180c1f173b3b02")
    event_log = bytes.fromhex("ffff49 00") + b"".join(
        (0x3000_0000 + 900 * k).to_bytes(4, "little") + bytes([event, k]) for k, event in
        enumerate((33, 34, 1, 5, 27, 71, 84, 85, 98, 105)))
    frame = bytes([0x80 | 2, 0x05]) + bytes(range(62))
    channels = 3
    header = (0x2F00_0000).to_bytes(4, "big") + bytes([30, channels]) + bytes.fromhex("010800 020800 030800")
    records = b"".join(bytes([0x80, 0x00]) + b"".join((1000 * r + c).to_bytes(4, "little") for c in range(channels))
                       for r in range(12))
    profile_records = b"".join((0x2F00_0000 + 1800 * r).to_bytes(4, "little") + bytes([0x80, 0x00])
                               + (5000 + r).to_bytes(4, "little") + (7 * r).to_bytes(4, "little") for r in range(4))
    return [
        message_read_case("VornMessage read: reading", "read_element_b", reading),
        message_read_case("VornMessage read: block rate", "tariff_active_block_7_rate_5", block_rate),
        message_read_case("VornMessage read: block rate", "tariff_active_block_8_rate_7", block_rate),
        message_read_case("VornMessage read: time", "time", clock),
        message_read_case("VornMessage read: default record", "instantaneous_current", bytes.fromhex("01020304")),
        message_write_case("VornMessage write: reading", "read_element_b", reading),
        read_case("event-log response read (10 entries)", "vorn_event_log_response", event_log, lambda cls: ()),
        read_case("three-phase response frame read (64 bytes)", "vorn_profile_three_phase_intervals_response_frame",
                  frame, lambda cls: (len(frame),)),
        read_case("profile log 1 response read (80 bytes)", "vorn_profile_log_1_response",
                  (0x2F00_0000).to_bytes(4, "big") + profile_records, lambda cls: (), unread=bytes(20)),
        read_case(f"three-phase response block read ({channels} channels, 12 records)",
                  "vorn_profile_three_phase_intervals_response_block", header + records,
                  lambda cls: (len(header + records),)),
    ]


# ---- The baseline must be the same structure ------------------------------------------------------

def fields(obj):
    """The public fields of a structure, nested structures and enumeration members by value."""
    if isinstance(obj, kaitaistruct.KaitaiStruct):
        return {key: fields(value) for key, value in vars(obj).items() if not key.startswith("_")}
    if isinstance(obj, enum.Enum):
        return (type(obj).__name__, obj.name, obj.value)
    if isinstance(obj, list):
        return [fields(v) for v in obj]
    return (type(obj).__name__, obj)


def same_fields(package, baseline, path="") -> list[str]:
    """Where the two differ; the baseline may hold fields the package does not show (such as
    reserved bits of a status that the package names otherwise), never the reverse."""
    if isinstance(package, dict) and isinstance(baseline, dict):
        found = [f"{path}.{key}: missing in the baseline" for key in package if key not in baseline]
        for key in package:
            if key in baseline:
                found += same_fields(package[key], baseline[key], f"{path}.{key}")
        return found
    if isinstance(package, list) and isinstance(baseline, list) and len(package) == len(baseline):
        return [d for i, (p, b) in enumerate(zip(package, baseline)) for d in same_fields(p, b, f"{path}[{i}]")]
    return [] if package == baseline else [f"{path}: package {package!r}, baseline {baseline!r}"]


def written(obj, size):
    obj._check()
    out = KaitaiStream(BytesIO(bytearray(size)))
    obj._write__seq(out)
    return out.to_byte_array()


def assert_same(case):
    """Both sides give the same fields and write the same bytes, the expected ones."""
    results = {side: case.op(side)() for side in case.runs}
    if isinstance(results["package"], KaitaiStream):
        out = {side: s.to_byte_array() for side, s in results.items()}
    else:
        differences = same_fields(fields(results["package"]), fields(results["baseline"]))
        if differences:
            raise AssertionError(f"{case.name}: the baseline reads otherwise:\n  " + "\n  ".join(differences))
        out = {side: written(obj, len(case.expect)) for side, obj in results.items()}
    for side, data in out.items():
        if data != case.expect:
            raise AssertionError(f"{case.name}: the {side} writes {data.hex()}, not {case.expect.hex()}")


# ---- Counting and timing ------------------------------------------------------------------------

def frames_per_op(case, side, repeat=3):
    """(runtime frames, other Python frames) that one operation enters, its stream built before."""
    runtime_file, own_file = kaitaistruct.__file__, __file__
    counts = [0, 0]

    def profile(frame, event, arg):
        if event == "call":
            filename = frame.f_code.co_filename
            if filename == runtime_file:
                counts[0] += 1
            elif filename != own_file:
                counts[1] += 1

    run = case.runs[side]
    for _ in range(repeat):
        stream = case.stream()
        sys.setprofile(profile)
        try:
            run(stream)
        finally:
            sys.setprofile(None)
    return counts[0] // repeat, counts[1] // repeat


def calls_for(op, seconds):
    n, start = 1, time.perf_counter()
    while True:
        t0 = time.perf_counter()
        for _ in range(n):
            op()
        if time.perf_counter() - t0 >= seconds or time.perf_counter() - start > 1:
            return max(1, int(n * seconds / max(time.perf_counter() - t0, 1e-9)))
        n *= 2


def measure(case, rounds, sample_seconds):
    """Per-call times of both sides over `rounds` rounds, the order alternating each round."""
    ops = {side: case.op(side) for side in case.runs}
    calls = {side: calls_for(op, sample_seconds) for side, op in ops.items()}
    times = {side: [] for side in ops}
    order = list(ops)
    for r in range(rounds):
        for side in (order if r % 2 == 0 else order[::-1]):
            op, n = ops[side], calls[side]
            t0 = time.perf_counter_ns()
            for _ in range(n):
                op()
            times[side].append((time.perf_counter_ns() - t0) / n / 1000)
    return times


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return q[0], q[2]


TARGETS = {"read": 2.5, "write": 1.5}  # least ratio for every read and every write; most reads 4x or more
MOST_READS = 4.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0] if __doc__ else None)  # -OO strips it
    parser.add_argument("--quick", action="store_true", help="fewer and shorter rounds: a rough figure in seconds")
    args = parser.parse_args()
    rounds, sample_seconds = (9, 0.01) if args.quick else (41, 0.04)

    found = cases()
    measured = [case for case in found if isinstance(case, Case)]
    for case in measured:
        assert_same(case)
    print(f"Python {sys.version.split()[0]}, kaitaistruct {kaitaistruct.__version__}; "
          f"{rounds} rounds of about {sample_seconds * 1000:.0f} ms per side; times are the median per call")
    print("ratio: median of the rounds' baseline/package ratios [interquartile range]; target: "
          + ", ".join(f"every {kind} {least}x or more" for kind, least in TARGETS.items())
          + f", most reads {MOST_READS}x or more")
    print("frames: runtime (kaitaistruct) Python frames per operation, package / baseline; "
          "then other Python frames of the package\n")
    width = max(len(case.name) for case in measured)
    header = (f"{'case':<{width}} {'package':>10} {'baseline':>10} {'ratio':>6} {'':<11} {'target':<10}"
              f" {'frames':>11} {'other':>5}")
    print(header)
    print("-" * len(header))
    read_ratios, without_frames = [], 0
    for case in found:
        if not isinstance(case, Case):
            print(case)
            continue
        gc.collect()
        times = measure(case, rounds, sample_seconds)
        ratios = [b / p for p, b in zip(times["package"], times["baseline"])]
        ratio, (low, high) = statistics.median(ratios), quartiles(ratios)
        if case.kind == "read":
            read_ratios.append(ratio)
        target = f">={TARGETS[case.kind]} " + ("met" if ratio >= TARGETS[case.kind] else "NOT")
        package_frames, other = frames_per_op(case, "package")
        baseline_frames, _ = frames_per_op(case, "baseline")
        without_frames += package_frames == 0
        print(f"{case.name:<{width}} {statistics.median(times['package']):7.2f} us "
              f"{statistics.median(times['baseline']):7.2f} us {ratio:5.2f}x [{low:4.2f}-{high:4.2f}] {target:<10}"
              f" {package_frames:>5} / {baseline_frames:<5} {other:>5}")
        sys.stdout.flush()
    print(f"\nreads at {MOST_READS}x or more: {sum(r >= MOST_READS for r in read_ratios)} of {len(read_ratios)}; "
          f"cases without runtime frames in the package: {without_frames} of {len(measured)}")


if __name__ == "__main__":
    main()
