"""A seeded crash hunt over every structure class of the package.

    python fuzz/fuzz.py --cases 1000000          # seeds 0 .. 999999, on every core
    python fuzz/fuzz.py --first 5000000 --cases 1000
    python fuzz/fuzz.py --seed 1234              # replay one case alone, saying what it does

Cases run in worker processes, in batches. A worker announces each seed before it runs it,
so a worker that dies (a signal, a sanitizer report) or stops answering (a hang) is blamed on
that seed, and the hunt goes on from the next one. A SystemError is a crash as well, and so
is what an exact case (`cases.py`) gives other than it must; any other exception is what
hostile input may give. Exit status 1 when a crash was found."""
import argparse
import os
import queue
import subprocess
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
LOGS = HERE.parent / "build" / "fuzz-crashes"


def worker(first: int, count: int):
    """Run seeds first .. first+count-1, announcing each; report crashes on stdout."""
    sys.path[:0] = [str(HERE), str(HERE.parent / "tests")]
    import warnings
    warnings.simplefilter("ignore")
    crashes = []

    def unraisable(info):
        if isinstance(info.exc_value, SystemError):
            crashes.append(f"unraisable SystemError: {info.exc_value}")

    sys.unraisablehook = unraisable
    from cases import run_case
    out = sys.stdout
    for seed in range(first, first + count):
        out.write(f"S {seed}\n")
        out.flush()
        crash = run_case(seed)
        if crash == "stopped":
            out.write(f"T {seed}\n")
            crash = None
        if crashes:
            crash, crashes[:] = crash or crashes[0], []
        if crash:
            out.write(f"C {seed} {crash!r}\n")
    out.write("E\n")
    out.flush()
    sys.stdout.flush()  # then a normal exit: a crash while the interpreter shuts down is a crash too


def replay(seed: int) -> int:
    sys.path[:0] = [str(HERE), str(HERE.parent / "tests")]
    from cases import run_case
    print(f"case {seed}:")
    crash = run_case(seed, verbose=True)
    print(f"crash: {crash}" if crash else "no crash")
    return 1 if crash else 0


class Hunt:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.done = 0
        self.crashes = []  # (seed, kind, detail)
        self.stopped = []  # seeds of cases stopped in their own endless Python loops
        self.start = time.monotonic()

    def command(self, first, count):
        return [sys.executable, "-X", "dev", str(HERE / "fuzz.py"), "--worker", "--first", str(first),
                "--count", str(count)]

    def run_batch(self, first, count):
        """Run a batch; after a death or a hang, go on from the seed after the one blamed."""
        end = first + count
        while first < end:
            first = self.run_worker(first, end - first)

    def run_worker(self, first, count):
        LOGS.mkdir(parents=True, exist_ok=True)
        err_path = LOGS / f"worker-{first}.stderr"
        with open(err_path, "w+b") as err:
            proc = subprocess.Popen(self.command(first, count), stdout=subprocess.PIPE, stderr=err,
                                    stdin=subprocess.DEVNULL, text=True, bufsize=1)
            lines = queue.Queue()
            reader = threading.Thread(target=lambda: [lines.put(l) for l in proc.stdout] + [lines.put(None)],
                                      daemon=True)
            reader.start()
            current, finished = None, False
            while True:
                try:
                    line = lines.get(timeout=self.args.timeout)
                except queue.Empty:
                    proc.kill()
                    proc.wait()
                    proc.stdout.close()
                    if current is None:
                        when = "at exit" if finished else "before the first case"
                        self.crash(first, f"hang {when} of the worker that began", "", err)
                        return first + count
                    self.crash(current, "hang", f"no progress for {self.args.timeout} s", err)
                    return current + 1
                if line is None:
                    break
                tag, _, rest = line.rstrip("\n").partition(" ")
                if tag == "S":
                    if current is not None:
                        self.count(1)
                    current = int(rest)
                elif tag == "T":
                    with self.lock:
                        self.stopped.append(int(rest))
                elif tag == "C":
                    seed, _, text = rest.partition(" ")
                    self.crash(int(seed), "fault", text, None)
                elif tag == "E":
                    if current is not None:
                        self.count(1)
                    current, finished = None, True
            code = proc.wait()
            proc.stdout.close()
            if finished and code == 0:
                err_path.unlink()
                return first + count
            if current is None:  # no case running: the interpreter died starting or shutting down
                when = "at exit" if finished else "before the first case"
                self.crash(first, f"death (exit status {code}) {when} of the worker that began", "", err)
                return first + count
            self.count(1)
            self.crash(current, f"death (exit status {code})", "", err)
            return current + 1

    def count(self, n):
        with self.lock:
            self.done += n
            if self.done % self.args.report == 0:
                self.report()

    def crash(self, seed, kind, detail, err):
        if err is not None:
            err.flush()
            err.seek(0)
            tail = [line for line in err.read().decode(errors="replace").splitlines() if line.strip()][-40:]
            # The last line of a worker's dying words says most: the error, or the sanitizer's summary.
            summary = next((line for line in reversed(tail) if "ERROR" in line or "Error" in line or "error" in line),
                           tail[-1] if tail else "")
            detail = "\n".join([f"{detail} {summary}".strip()] + tail)
            (LOGS / f"seed-{seed}.txt").write_text(f"{kind}\n{detail}\n")
        with self.lock:
            self.crashes.append((seed, kind, detail))
            print(f"CRASH seed {seed}: {kind} {detail[:2000]}", flush=True)

    def report(self):
        rate = self.done / max(time.monotonic() - self.start, 1e-9)
        print(f"{self.done} cases run, {len(self.crashes)} crashes, {rate:.0f} cases/s", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cases", type=int, default=10000, help="number of cases (default 10000)")
    parser.add_argument("--first", type=int, default=0, help="first seed (default 0)")
    parser.add_argument("--seed", type=int, help="replay this one case alone, verbosely")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="worker processes (default: every core)")
    parser.add_argument("--batch", type=int, default=2000, help="cases per worker process")
    parser.add_argument("--timeout", type=float, default=120, help="seconds without progress that make a hang")
    parser.add_argument("--report", type=int, default=20000, help="print progress every this many cases")
    parser.add_argument("--worker", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--count", type=int, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.worker:
        worker(args.first, args.count)
        return
    if args.seed is not None:
        sys.exit(replay(args.seed))

    hunt = Hunt(args)
    batch = max(1, min(args.batch, -(-args.cases // max(args.jobs, 1))))
    batches = queue.Queue()
    for first in range(args.first, args.first + args.cases, batch):
        batches.put((first, min(batch, args.first + args.cases - first)))

    def run():
        while True:
            try:
                first, count = batches.get_nowait()
            except queue.Empty:
                return
            hunt.run_batch(first, count)

    threads = [threading.Thread(target=run) for _ in range(max(args.jobs, 1))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - hunt.start
    print(f"seeds {args.first} .. {args.first + args.cases - 1}: {hunt.done} cases run in {elapsed:.0f} s, "
          f"{len(hunt.crashes)} crashes found, {len(hunt.stopped)} cases stopped in endless loops of their "
          f"own Python code {sorted(hunt.stopped)[:20]}")
    for seed, kind, detail in sorted(hunt.crashes):
        print(f"  seed {seed}: {kind} {detail.splitlines()[0] if detail else ''}  (replay: make fuzz SEED={seed})")
    sys.exit(1 if hunt.crashes else 0)


if __name__ == "__main__":
    main()
