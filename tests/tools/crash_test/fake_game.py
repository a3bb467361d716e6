#!/usr/bin/env python3
"""Stands in for the game binary in the crash campaign's own tests. FAKE_GAME says how it behaves:
  sound      writes a good settings file (level = its --seed) and waits to be killed
  exit71     writes a line to stderr and ends at once with status 71
  backwards  like sound, but the level is 100 - seed: it goes back at every launch
  torn       counts one gallery photo and writes half a PNG
"""
import json
import os
import sys
import time

args = sys.argv[1:]
data = args[args.index("--data-dir") + 1]
seed = int(args[args.index("--seed") + 1])
mode = os.environ.get("FAKE_GAME", "sound")
if mode == "exit71":
    sys.stderr.write("fake game: cannot start\n")
    sys.exit(71)
level = 100 - seed if mode == "backwards" else seed
ints = {"levelSaveId": level}
if mode == "torn":
    ints["ImageCountId"] = 1
    with open(os.path.join(data, "shared0_img.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00")
with open(os.path.join(data, "settings.json"), "w") as f:
    json.dump({"int": ints, "string": {}}, f)
time.sleep(60)
