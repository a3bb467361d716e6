#!/usr/bin/env python3
"""Stands in for the game binary in the crash campaign's own tests. FAKE_GAME says how it behaves:
  sound      writes a good settings file (level = its --seed) and waits to be killed
  exit71     writes a line to stderr and ends at once with status 71
  gaveup     says on stdout that its autoplay gave up and ends at once with status 0
  backwards  like sound, but the level is 100 - seed: it goes back at every launch
  poorer     like sound, but the coins are 100 - seed: they go back at every launch
  torn       takes gallery slot 0 and writes half a PNG there
  sold       the first kept piece was sold: slot 0 is free, slot 1 is taken and has its photo
  missing    takes gallery slot 2 and writes no photo for it
  unrecorded names one settings text in its save journal and writes another (one coin more)
Every mode names the settings text it writes in the --save-journal file, as the game does, but
unrecorded.
"""
import json
import os
import struct
import sys
import time
import zlib


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def one_pixel_png():
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


args = sys.argv[1:]
data = args[args.index("--data-dir") + 1]
seed = int(args[args.index("--seed") + 1])
mode = os.environ.get("FAKE_GAME", "sound")
if mode == "exit71":
    sys.stderr.write("fake game: cannot start\n")
    sys.exit(71)
if mode == "gaveup":
    print("autoplay: level 1: gave up (the keep-or-sell panel did not close)")
    sys.exit(0)
level = 100 - seed if mode == "backwards" else seed
ints = {"levelSaveId": level}
if mode == "poorer":
    ints["coinSaveId"] = 100 - seed
if mode == "torn":
    ints.update({"ImageCountId": 1, "blockSaveID0": 1})
    with open(os.path.join(data, "shared0_img.png"), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00")
if mode == "sold":
    ints.update({"ImageCountId": 1, "blockSaveID0": 0, "blockSaveID1": 1})
    with open(os.path.join(data, "shared1_img.png"), "wb") as f:
        f.write(one_pixel_png())
if mode == "missing":
    ints.update({"ImageCountId": 1, "blockSaveID2": 1})
text = json.dumps({"int": ints, "string": {}}).encode()
if mode == "unrecorded":
    recorded = json.dumps({"int": dict(ints, coinSaveId=ints.get("coinSaveId", 0) + 1), "string": {}}).encode()
else:
    recorded = text
value = 0xCBF29CE484222325
for byte in recorded:
    value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
with open(args[args.index("--save-journal") + 1], "ab") as f:
    f.write(b"settings %016x %d\n" % (value, len(recorded)))
with open(os.path.join(data, "settings.json"), "wb") as f:
    f.write(text)
time.sleep(60)
