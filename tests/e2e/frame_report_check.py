#!/usr/bin/env python3
"""Checks the game binary's frame report of an autoplay run of whole levels.

    frame_report_check.py REPORT FRAMES LEVELS

The header line, one row per frame that ran (numbered 1..FRAMES), times that are numbers of at
least zero, and the steps in the order a player meets them: each level goes from the home screen
through the four crafting steps to the end, and back to the home screen of the next level.
"""
import math
import sys

STEPS = ["home", "chossingDiamond", "cuttingDiamond", "polishingDiamond", "selectingHolder", "end"]


def fail(message):
    print("frame report: " + message)
    sys.exit(1)


def main(path, frames, levels):
    with open(path) as f:
        lines = f.read().splitlines()
    if not lines or lines[0] != "frame,step,sim_ms,render_ms":
        fail("the first line is not the header: %r" % (lines[0] if lines else ""))
    rows = lines[1:]
    if len(rows) != frames:
        fail("%d rows for %d frames" % (len(rows), frames))
    visited = []
    for number, row in enumerate(rows, start=1):
        fields = row.split(",")
        if len(fields) != 4 or fields[0] != str(number):
            fail("row %d reads %r" % (number, row))
        for value in fields[2:]:
            t = float(value)
            if not math.isfinite(t) or t < 0:
                fail("row %d has the time %s" % (number, value))
        if fields[1] not in STEPS:
            fail("row %d names the step %r" % (number, fields[1]))
        if not visited or visited[-1] != fields[1]:
            visited.append(fields[1])
    expected = STEPS * levels
    # The run quits on the end screen of the last level or on the home screen after it.
    if visited[:len(expected)] != expected or any(s != "home" for s in visited[len(expected):]):
        fail("steps in the order %s, not %s" % (" > ".join(visited), " > ".join(expected)))
    print("frame report: %d frames, steps %s" % (frames, " > ".join(visited)))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
