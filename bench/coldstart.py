#!/usr/bin/env python3
"""Start-up time and peak memory of the program beside a minimal Qt Widgets program.

Starts build/bench/startup_podbor, build/bench/startup_empty (one empty window) and
startup_empty --label (one line of text) in turn, offscreen, RUNS times each (after WARMUP unmeasured runs of each, so that both find the libraries in the page
cache: "cold" means a new process, not an empty cache). The time of a run is from just before
the process is started to the moment its window has been shown and painted; the peak resident
memory is the process's own maximum (wait4). Finally the program runs once with --tour (every
working window opened and closed, every report written) for the peak of a whole short session.

usage: bench/coldstart.py [BUILD_DIR] [RUNS]      (defaults: build-bench, 30)
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build-bench")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
WARMUP = 3

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
env.pop("QT_DEBUG_PLUGINS", None)


def run(program, *args):
    """(ms from start to shown, ms from start to main(), peak RSS in MB)."""
    start = time.monotonic_ns()
    proc = subprocess.Popen([program, *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    fields = out.split()
    if proc.returncode != 0 or len(fields) != 4 or fields[0] != "main" or fields[2] != "shown":
        sys.exit(f"{program}: exit {proc.returncode}, output {out!r}")
    return ((int(fields[3]) - start) / 1e6, (int(fields[1]) - start) / 1e6, usage.ru_maxrss / 1024)


def summary(values):
    values = sorted(values)
    return (f"median {statistics.median(values):7.1f}  min {values[0]:7.1f}  "
            f"p90 {values[int(0.9 * (len(values) - 1))]:7.1f}")


programs = {
    "podbor": [os.path.join(build, "bench", "startup_podbor")],
    "empty window": [os.path.join(build, "bench", "startup_empty")],
    "one label": [os.path.join(build, "bench", "startup_empty"), "--label"],
}
results = {name: [] for name in programs}
for _ in range(WARMUP):
    for command in programs.values():
        run(*command)
for _ in range(runs):
    for name, command in programs.items():
        results[name].append(run(*command))

print(f"{runs} runs each, offscreen, {os.cpu_count()} CPUs")
for name, rs in results.items():
    print(f"{name:13s} start to window shown, ms: {summary([r[0] for r in rs])}")
    print(f"{'':13s} start to main(), ms:        {summary([r[1] for r in rs])}")
    print(f"{'':13s} peak resident memory, MB:   {summary([r[2] for r in rs])}")
for yardstick in ("empty window", "one label"):
    ratio = statistics.median(r[0] for r in results["podbor"]) / statistics.median(r[0] for r in results[yardstick])
    print(f"start-up ratio podbor / {yardstick} (medians): {ratio:.2f}")
tour = run(programs["podbor"][0], "--tour")
print(f"podbor --tour (all windows opened, all reports written): peak resident memory {tour[2]:.1f} MB")
