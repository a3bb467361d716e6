#!/usr/bin/env python3
"""Sums up frame reports of the game binary (--frame-report FILE) per step.

    frame_report.py REPORT.csv [REPORT.csv ...] [--skip N] [--check]

For each step (in the order the steps first appear) it prints the number of frames and the
average, 99th percentile (nearest rank) and worst of the simulation, drawing and whole-frame
times in milliseconds, then the frames over the 33 ms budget. --skip N leaves out the first N
frames of each report (start-up). --check exits 1 unless every step averages at most 16.7 ms
and has its 99th percentile at most 33 ms, and no frame takes over 33 ms.
"""
import argparse
import csv
import math
import sys

HEADER = ["frame", "step", "sim_ms", "render_ms"]
AVERAGE_GOAL_MS = 16.7
FRAME_BUDGET_MS = 33.0


class ReportError(Exception):
    pass


def read_report(path, skip=0):
    """Rows of one report as (frame, step, sim_ms, render_ms)."""
    rows = []
    with open(path, newline="") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header != HEADER:
            raise ReportError(f"{path}: the first line is not {','.join(HEADER)}")
        for line, fields in enumerate(reader, start=2):
            if not fields:
                continue
            if len(fields) != 4:
                raise ReportError(f"{path}:{line}: {len(fields)} fields, not 4")
            try:
                frame, sim, render = int(fields[0]), float(fields[2]), float(fields[3])
            except ValueError:
                raise ReportError(f"{path}:{line}: not a number") from None
            if not all(math.isfinite(v) and v >= 0 for v in (sim, render)):
                raise ReportError(f"{path}:{line}: a time below zero or not finite")
            if frame > skip:
                rows.append((frame, fields[1], sim, render))
    return rows


def percentile(values, p):
    """Nearest-rank percentile of a non-empty list."""
    ordered = sorted(values)
    rank = max(1, math.ceil(p / 100.0 * len(ordered)))
    return ordered[rank - 1]


def summarise(rows):
    """Per step, in order of first appearance: dict with frames and (avg, p99, max) per column."""
    steps = {}
    for _, step, sim, render in rows:
        steps.setdefault(step, []).append((sim, render, sim + render))
    out = []
    for step, times in steps.items():
        entry = {"step": step, "frames": len(times)}
        for i, name in enumerate(("sim", "render", "frame")):
            column = [t[i] for t in times]
            entry[name] = (sum(column) / len(column), percentile(column, 99), max(column))
        entry["over"] = sum(1 for t in times if t[2] > FRAME_BUDGET_MS)
        out.append(entry)
    return out


def meets_goals(summary):
    return all(s["frame"][0] <= AVERAGE_GOAL_MS and s["frame"][1] <= FRAME_BUDGET_MS and s["over"] == 0
               for s in summary)


def format_summary(summary):
    lines = ["%-17s %6s  %-20s  %-20s  %-20s  %s" % (
        "step", "frames", "sim avg/p99/max", "render avg/p99/max", "frame avg/p99/max", ">33ms")]
    for s in summary:
        cols = ["%6.2f %6.2f %6.2f" % s[name] for name in ("sim", "render", "frame")]
        lines.append("%-17s %6d  %-20s  %-20s  %-20s  %d" % (s["step"], s["frames"], *cols, s["over"]))
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description="Sum up frame reports per step.")
    parser.add_argument("reports", nargs="+")
    parser.add_argument("--skip", type=int, default=0, help="leave out the first N frames of each report")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal is missed")
    args = parser.parse_args(argv)
    rows = []
    try:
        for path in args.reports:
            rows.extend(read_report(path, args.skip))
    except (OSError, ReportError) as e:
        print(f"frame_report: {e}", file=sys.stderr)
        return 2
    if not rows:
        print("frame_report: no frames", file=sys.stderr)
        return 2
    summary = summarise(rows)
    print(format_summary(summary))
    if args.check:
        ok = meets_goals(summary)
        print("goals met" if ok else "goals missed")
        return 0 if ok else 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
