#!/usr/bin/env python3
"""Soak: plays many autoplay levels with one game binary (best the address+UB sanitizer build) and
watches its resident memory level by level.

  soak.py --game GAME --folder DIR [--levels 200] [--launches 1] [--seed 5]

The levels are played in --launches runs of the game one after another on one data folder (1: all
in one process; more: the game is relaunched and goes on from its stored level). After every
completed level the resident set size of the running game is read from /proc. It fails when a
run ends with a non-zero status, a sanitizer reports anything, fewer levels than asked are
completed, or the memory grows: the mean over the last 50 levels may be at most 10 % above the
mean over levels 20 to 70 (one process only: relaunches start small again).
The samples go to DIR/rss.csv (level, launch, kB) as they are taken; the last line says what
was measured. SIGINT or SIGTERM stops the game and still gives that line (status 130).
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

COMPLETED = re.compile(r"autoplay: level (\d+) completed")
REPORT = re.compile(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


class Stopped(Exception):
    pass


current = {"game": None}


def on_signal(_signum, _frame):
    if current["game"] is not None:
        current["game"].kill()
    raise Stopped()


def run(game, folder, levels, seed, launch, samples, log, csv):
    """One launch playing `levels` levels; returns (exit code, levels completed, sanitizer lines)."""
    env = dict(os.environ)
    # No time service here: the calendar stays closed and every level starts at once.
    env.setdefault("FACETTA_TIME_SERVICE", "http://127.0.0.1:9/MobileGames/time.php")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    stderr_path = os.path.join(folder, "stderr-%d.txt" % launch)
    with open(stderr_path, "wb") as err:
        proc = subprocess.Popen(
            [game, "--headless", "--size", "540x1170", "--seed", str(seed + launch), "--fixed-dt", "0.016667",
             "--autoplay", str(levels), "--data-dir", os.path.join(folder, "data"),
             "--cache-dir", os.path.join(folder, "cache")],
            stdout=subprocess.PIPE, stderr=err, env=env, text=True, errors="replace")
        current["game"] = proc
        done = 0
        for line in proc.stdout:
            log.write(line)
            log.flush()
            if COMPLETED.search(line):
                done += 1
                kb = rss_kb(proc.pid)
                samples.append((len(samples) + 1, launch, kb))
                csv.write("%d,%d,%s\n" % (len(samples), launch, kb if kb is not None else ""))
                csv.flush()
                if len(samples) % 10 == 0:
                    print("soak: level %d (launch %d): %s kB" % (len(samples), launch, kb), flush=True)
        proc.wait()
        current["game"] = None
    with open(stderr_path, errors="replace") as f:
        reports = [line.rstrip() for line in f if REPORT.search(line)]
    return proc.returncode, done, reports


def mean(values):
    return sum(values) / len(values) if values else 0.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--levels", type=int, default=200)
    parser.add_argument("--launches", type=int, default=1)
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    if args.levels < 1 or args.launches < 1 or args.launches > args.levels:
        parser.error("want 1 <= launches <= levels")

    shutil.rmtree(args.folder, ignore_errors=True)
    os.makedirs(args.folder)
    samples, problems = [], []
    started = time.monotonic()
    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGTERM, on_signal)
    stopped = False
    with open(os.path.join(args.folder, "game-out.txt"), "w") as log, \
            open(os.path.join(args.folder, "rss.csv"), "w") as csv:
        csv.write("level,launch,rss_kb\n")
        try:
            for launch in range(args.launches):
                share = args.levels // args.launches + (1 if launch < args.levels % args.launches else 0)
                before = len(samples)
                code, done, reports = run(args.game, args.folder, share, args.seed, launch, samples, log, csv)
                if code != 0:
                    problems.append("launch %d ended with status %d" % (launch, code))
                if done != share:
                    problems.append("launch %d completed %d of its %d levels" % (launch, done, share))
                if reports:
                    problems.append("launch %d: sanitizer report: %s" % (launch, " | ".join(reports[:5])))
                if len(samples) == before and share > 0:
                    break  # nothing played: relaunching would only repeat it
        except Stopped:
            stopped = True
            if current["game"] is not None:
                current["game"].wait()
            with open(os.path.join(args.folder, "stderr-%d.txt" % launch), errors="replace") as f:
                reports = [line.rstrip() for line in f if REPORT.search(line)]
            if reports:
                problems.append("launch %d: sanitizer report: %s" % (launch, " | ".join(reports[:5])))

    def at(level):
        return samples[level - 1][2] if 0 < level <= len(samples) else None

    marks = sorted({n for n in (1, 20, 70, 150, 200) if n <= len(samples)} | ({len(samples)} if samples else set()))
    figures = ", ".join("level %d %s kB" % (n, at(n)) for n in marks)
    verdict = ""
    if args.launches == 1 and len(samples) >= 120:
        base = mean([kb for _, _, kb in samples[19:70] if kb])
        tail = mean([kb for _, _, kb in samples[-50:] if kb])
        growth = (tail / base - 1.0) * 100.0 if base else 0.0
        verdict = "; last 50 levels %.0f kB against %.0f kB at levels 20-70 (%+.1f %%)" % (tail, base, growth)
        if growth > 10.0:
            problems.append("memory grew %.1f %% (more than 10 %%)" % growth)
    for p in problems:
        print("soak: FAILED: " + p, flush=True)
    print("soak: %d levels in %d launch(es), %.0f s; %s%s; %s%s" % (
        len(samples), args.launches, time.monotonic() - started, figures, verdict,
        "%d problem(s)" % len(problems) if problems else "no sanitizer report, no problem",
        "; stopped before the end" if stopped else ""), flush=True)
    if stopped:
        return 130
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
