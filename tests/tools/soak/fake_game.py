#!/usr/bin/env python3
"""Stands in for the game binary in the soak's own tests: "plays" --autoplay N levels, printing the
game's completion line for each. FAKE_GAME says how it behaves:
  steady   the same memory at every level
  growing  keeps 256 kB more at every level (a leak)
  report   a sanitizer report on stderr after the first level
  short    stops after half its levels
"""
import os
import sys
import time

args = sys.argv[1:]
levels = int(args[args.index("--autoplay") + 1])
mode = os.environ.get("FAKE_GAME", "steady")
kept = []
for level in range(1, levels + 1):
    if mode == "short" and level > levels // 2:
        break
    if mode == "growing":
        kept.append(bytearray(b"x" * (256 * 1024)))
    print("autoplay: level %d completed" % level, flush=True)
    if mode == "report" and level == 1:
        sys.stderr.write("==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n")
    time.sleep(0.01)  # the soak reads the memory while the level's line is fresh
print("autoplay: played %d levels" % levels, flush=True)
