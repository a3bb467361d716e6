#!/usr/bin/env python3
"""Crash campaign: plays the game headless with autoplay in one fresh data folder, SIGKILLs it at
a random moment, then checks every stored file before the next launch:
  - settings.json (and its kept copy) parse as the store's {"int": {...}, "string": {...}};
  - nothing was set aside as damaged;
  - the level never goes backwards from one launch to the next;
  - every gallery slot the settings count has its photo, a complete PNG;
  - the reminder record parses, and every finished line of the analytics log is JSON.
The last line says how many trials ran and how many failed; the exit status is 1 on any failure.
"""
import argparse
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib


def check_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return "not a PNG"
    at = 8
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if at + 12 + length > len(data):
            return "cut short in a %s chunk" % kind.decode("latin-1")
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            return "bad checksum in a %s chunk" % kind.decode("latin-1")
        if kind == b"IEND":
            return None
        at += 12 + length
    return "no end chunk"


def load_settings(path):
    with open(path, "rb") as f:
        store = json.loads(f.read().decode("utf-8"))
    if not isinstance(store, dict):
        raise ValueError("not an object")
    ints, strings = store.get("int", {}), store.get("string", {})
    if not isinstance(ints, dict) or not all(isinstance(v, int) for v in ints.values()):
        raise ValueError("\"int\" is not a map of integers")
    if not isinstance(strings, dict) or not all(isinstance(v, str) for v in strings.values()):
        raise ValueError("\"string\" is not a map of texts")
    return ints


def check_folder(data, last_level):
    """Returns (problems, level)."""
    problems = []
    level = last_level
    names = os.listdir(data)
    for name in names:
        if ".damaged" in name:
            problems.append("set aside as damaged: " + name)
    ints = None
    for name in ("settings.json", "settings.json.bak"):
        path = os.path.join(data, name)
        if not os.path.exists(path):
            continue
        try:
            loaded = load_settings(path)
            if name == "settings.json":
                ints = loaded
        except (ValueError, UnicodeDecodeError) as e:
            problems.append("%s does not parse: %s" % (name, e))
    if ints is None and os.path.exists(os.path.join(data, "settings.json.bak")):
        try:
            ints = load_settings(os.path.join(data, "settings.json.bak"))
        except (ValueError, UnicodeDecodeError):
            pass
    if ints is not None:
        level = ints.get("levelSaveId", 0)
        if level < last_level:
            problems.append("level went back from %d to %d" % (last_level, level))
        for slot in range(max(0, min(ints.get("ImageCountId", 0), 64))):
            photo = os.path.join(data, "shared%d_img.png" % slot)
            if not os.path.exists(photo):
                problems.append("gallery slot %d has no photo" % slot)
                continue
            why = check_png(photo)
            if why:
                problems.append("gallery photo %d: %s" % (slot, why))
    reminder = os.path.join(data, "notifications.json")
    if os.path.exists(reminder):
        try:
            with open(reminder, "rb") as f:
                json.loads(f.read().decode("utf-8"))
        except (ValueError, UnicodeDecodeError) as e:
            problems.append("notifications.json does not parse: %s" % e)
    events = os.path.join(data, "events.jsonl")
    if os.path.exists(events):
        with open(events, "rb") as f:
            lines = f.read().split(b"\n")
        for number, line in enumerate(lines[:-1], 1):  # the last piece is unfinished or empty
            try:
                json.loads(line.decode("utf-8"))
            except (ValueError, UnicodeDecodeError):
                problems.append("events.jsonl line %d is not JSON" % number)
                break
    return problems, level


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--trials", type=int, default=1000)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--longest", type=float, default=4.0, help="latest kill, seconds after launch")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    shutil.rmtree(args.folder, ignore_errors=True)
    data, cache = os.path.join(args.folder, "data"), os.path.join(args.folder, "cache")
    os.makedirs(data)
    os.makedirs(cache)
    last_level, failed = 0, 0
    for trial in range(1, args.trials + 1):
        wait = rng.uniform(0.05, args.longest)
        game = subprocess.Popen(
            [args.game, "--headless", "--autoplay", "1000", "--fixed-dt", "0.0333", "--seed", str(trial),
             "--data-dir", data, "--cache-dir", cache],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(wait)
        ended_early = game.poll() is not None
        if not ended_early:
            game.send_signal(signal.SIGKILL)
        game.wait()
        problems, last_level = check_folder(data, last_level)
        if ended_early and game.returncode != 0:
            problems.append("the game ended by itself with status %d" % game.returncode)
        if problems:
            failed += 1
            print("trial %d (killed after %.2f s): %s" % (trial, wait, "; ".join(problems)), flush=True)
            # Start the next trial from a clean folder so that one fault is reported once.
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data)
            last_level = 0
        elif trial % 50 == 0:
            print("trial %d: level %d, all stored files sound" % (trial, last_level), flush=True)
    print("crash-test: %d trials, %d failed" % (args.trials, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
