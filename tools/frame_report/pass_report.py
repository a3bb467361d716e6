#!/usr/bin/env python3
"""Sums up a drawing profile of the game binary (--pass-report FILE) per step.

    pass_report.py REPORT.csv [--skip N] [--top K]

For each step it prints, per pass (and per draw name with --pass-report-draws), the average
milliseconds per frame of that step, the 99th percentile (nearest rank) of the per-frame sums,
and the draws per frame; rows by falling cost, the first K (default 12) of each step.
"""
import argparse
import collections
import csv
import math
import sys


def percentile(values, p):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("--skip", type=int, default=0)
    parser.add_argument("--top", type=int, default=12)
    args = parser.parse_args()
    frames = collections.defaultdict(set)   # step -> frames
    cost = collections.defaultdict(lambda: collections.defaultdict(lambda: collections.defaultdict(float)))
    draws = collections.defaultdict(lambda: collections.defaultdict(int))
    with open(args.report, newline="") as f:
        reader = csv.reader(f)
        if next(reader, None) != ["frame", "step", "pass", "ms", "draws"]:
            sys.exit(f"{args.report}: not a pass report")
        for fields in reader:
            if len(fields) != 5:
                continue
            frame = int(fields[0])
            if frame <= args.skip:
                continue
            step, name = fields[1], fields[2]
            frames[step].add(frame)
            cost[step][name][frame] += float(fields[3])
            draws[step][name] += int(fields[4])
    for step, seen in frames.items():
        n = len(seen)
        total = collections.defaultdict(float)
        for per_frame in cost[step].values():  # timed per draw, the passes keep only the rest
            for frame, ms in per_frame.items():
                total[frame] += ms
        print(f"{step}: {n} frames, drawing {sum(total.values()) / n:.2f} ms a frame")
        rows = []
        for name, per_frame in cost[step].items():
            values = [per_frame.get(frame, 0.0) for frame in seen]
            rows.append((sum(values) / n, percentile(values, 99), draws[step][name] / n, name))
        rows.sort(reverse=True)
        for avg, p99, d, name in rows[: args.top]:
            print(f"  {name:48s} {avg:7.2f} {p99:7.2f} ms  {d:6.1f} draws")


if __name__ == "__main__":
    main()
