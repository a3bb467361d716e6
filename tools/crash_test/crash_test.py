#!/usr/bin/env python3
"""Crash campaign: plays the game headless with autoplay in one fresh data folder, SIGKILLs it at
a random moment, then checks every stored file before the next launch:
  - settings.json (and its kept copy) parse as the store's {"int": {...}, "string": {...}};
  - each of them is a text the game really wrote: the game runs with --save-journal FILE and names
    every settings text there (by hash and length) before it commits it; a stored text the
    journal does not name is a state the game never wrote (a mixed state);
  - nothing was set aside as damaged;
  - the level and the coins never go backwards from one launch to the next;
  - every gallery slot the settings mark as taken has its photo, a complete PNG;
  - the reminder record parses, and every finished line of the analytics log is JSON.
--jobs N runs N campaigns side by side, each in its own folder (FOLDER/job-K), sharing the trials.
Every line is written at once (nothing waits in a buffer). The last line says how many trials ran,
how many failed, how many of those lost progress (the level or the coins went back) or left a mixed state
(a gallery slot whose photo is missing or torn, or settings the game never wrote), after how many there were stored settings to
check at all (and how many of those had gallery photos, and how many photos were checked), how
many settings texts were found in the game's journal, and the highest level stored. The line before it gives the spread of the kills: by time after launch,
by what the autoplay was doing (its last line before the kill), and how many landed in the middle
of a write (a settings or photo file left half-made beside the real one). A game that ends by
itself with a non-zero status is a failed trial, reported with its status and the end of what it
wrote to stderr; so is one that ends by itself with status 0 (an autoplay that gave up), reported
with the autoplay's last line.
Exit status: 0 all sound, 1 a trial failed, 2 the campaign could not run (no game binary, a
folder that cannot be made), 130 stopped by SIGINT or SIGTERM (after its summary line).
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
import threading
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


def fnv1a64(data):
    """The hash the game's save journal names a settings text by."""
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def read_journal(path):
    """The (hash, length) pairs of every settings text the game said it would commit."""
    written = set()
    try:
        with open(path, "rb") as f:
            lines = f.read().split(b"\n")
    except FileNotFoundError:
        return written
    for line in lines[:-1]:  # the last piece is unfinished or empty
        words = line.split()
        if len(words) == 3 and words[0] == b"settings":
            written.add((int(words[1], 16), int(words[2])))
    return written


def check_folder(data, last_level, last_coins=0, written=None):
    """Returns (problems, level, gallery photos looked at, coins, settings texts matched in the
    journal). `written` is the journal's set of (hash, length); None checks no journal."""
    problems = []
    matched = 0
    photos = 0
    level = last_level
    coins = last_coins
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
        if written is not None:
            with open(path, "rb") as f:
                text = f.read()
            if (fnv1a64(text), len(text)) in written:
                matched += 1
            else:
                problems.append("mixed: %s holds a state the game never wrote (%d bytes, hash %016x, "
                                "%d states in its journal)" % (name, len(text), fnv1a64(text), len(written)))
    if ints is None and os.path.exists(os.path.join(data, "settings.json.bak")):
        try:
            ints = load_settings(os.path.join(data, "settings.json.bak"))
        except (ValueError, UnicodeDecodeError):
            pass
    if ints is not None:
        level = ints.get("levelSaveId", 0)
        if level < last_level:
            problems.append("lost: level went back from %d to %d" % (last_level, level))
        # The autoplay never buys in the shop, so its coins only grow: fewer than at the last
        # launch is a lost save.
        coins = ints.get("coinSaveId", 0)
        if coins < last_coins:
            problems.append("lost: coins went back from %d to %d" % (last_coins, coins))
        # A slot is taken when its "blockSaveID<slot>" is 1; selling a kept piece frees any slot,
        # so the taken ones need not be the first ones.
        taken = sorted(int(key[len("blockSaveID"):]) for key, value in ints.items()
                       if key.startswith("blockSaveID") and key[len("blockSaveID"):].isdigit() and value == 1)
        photos = len(taken)
        for slot in taken:
            photo = os.path.join(data, "shared%d_img.png" % slot)
            if not os.path.exists(photo):
                problems.append("mixed: gallery slot %d has no photo" % slot)
                continue
            why = check_png(photo)
            if why:
                problems.append("mixed: gallery photo %d: %s" % (slot, why))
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
    return problems, level, photos, coins, matched


# What the game was doing when it was killed, from the autoplay's last line before the kill.
STAGES = (("completed", "level change"), ("mounted", "end screen"), ("fitted", "end screen"),
          ("polished", "mounting"), ("cut the stone", "polishing"), ("chose", "cutting"),
          ("sold", "home screen"))
KILL_TIMES = (1, 3, 6, 10)  # edges of the time bins, seconds after launch


def stage_of(stdout_path):
    try:
        with open(stdout_path, "rb") as f:
            lines = f.read().decode("utf-8", "replace").splitlines()
    except OSError:
        return "start-up"
    for line in reversed(lines):
        if line.startswith("autoplay:"):
            for words, stage in STAGES:
                if words in line:
                    return stage
    return "start-up"


def half_written(data):
    """The kinds of file a kill left half-made (their .tmp beside them): 'settings', 'photo'."""
    kinds = set()
    for name in os.listdir(data):
        if name.endswith(".tmp"):
            kinds.add("photo" if name.endswith("_img.png.tmp") else "settings" if name.startswith("settings") else name)
    return kinds


def time_bin(seconds):
    low = 0
    for edge in KILL_TIMES:
        if seconds < edge:
            return "%d-%d s" % (low, edge)
        low = edge
    return "%d s+" % low


class Campaign:
    """The shared tally of all jobs; printing goes through here, one whole line at a time."""

    def __init__(self, trials):
        self.trials = trials
        self.lock = threading.Lock()
        self.next_trial = 1
        self.ran = self.failed = self.lost = self.mixed = 0
        self.stored = 0  # trials after which a settings file was there to check
        self.with_photos = 0  # ... and of those, trials with gallery photos to check
        self.photos = 0  # gallery photos checked in all
        self.journal_matches = 0  # settings texts found among the ones the game wrote
        self.highest = 0  # the highest stored level seen
        self.stop = threading.Event()
        self.games = set()
        self.kill_times = []
        self.stages = {}
        self.times = {}
        self.mid_write = {}  # kind of file -> kills that left it half-made

    def say(self, line):
        with self.lock:
            print(line, flush=True)

    def take(self):
        with self.lock:
            if self.stop.is_set() or self.next_trial > self.trials:
                return None
            trial, self.next_trial = self.next_trial, self.next_trial + 1
            return trial

    def tally(self, problems, stored, level, photos=0, killed_at=None, stage=None, mid_write=(), matched=0):
        with self.lock:
            self.ran += 1
            self.journal_matches += matched
            self.with_photos += photos > 0
            self.photos += photos
            if killed_at is not None:
                self.kill_times.append(killed_at)
                self.stages[stage] = self.stages.get(stage, 0) + 1
                self.times[time_bin(killed_at)] = self.times.get(time_bin(killed_at), 0) + 1
                for kind in mid_write:
                    self.mid_write[kind] = self.mid_write.get(kind, 0) + 1
            self.stored += stored
            self.highest = max(self.highest, level)
            if problems:
                self.failed += 1
                self.lost += any(p.startswith("lost:") for p in problems)
                self.mixed += any(p.startswith("mixed:") for p in problems)
            return self.ran

    def spread(self):
        with self.lock:
            if not self.kill_times:
                return "crash-test: no kills"
            times = sorted(self.kill_times)
            order = [time_bin(t) for t in (0, *KILL_TIMES)]
            return ("crash-test: kills %.2f-%.2f s after launch (median %.2f): %s; at %s; mid-write: %s"
                    % (times[0], times[-1], times[len(times) // 2],
                       ", ".join("%s %d" % (b, self.times[b]) for b in order if b in self.times),
                       ", ".join("%s %d" % kv for kv in sorted(self.stages.items(), key=lambda kv: -kv[1])),
                       ", ".join("%s %d" % kv for kv in sorted(self.mid_write.items())) or "none"))

    def kill_games(self):
        with self.lock:
            for game in list(self.games):
                try:
                    game.kill()
                except OSError:
                    pass


def tail_of(path, lines=5):
    try:
        with open(path, "rb") as f:
            text = f.read()[-4000:].decode("utf-8", "replace")
    except OSError:
        return ""
    return " | ".join(line.strip() for line in text.strip().splitlines()[-lines:])


def run_job(campaign, args, folder, rng_seed):
    rng = random.Random(rng_seed)
    data, cache = os.path.join(folder, "data"), os.path.join(folder, "cache")
    os.makedirs(data)
    os.makedirs(cache)
    stderr_path = os.path.join(folder, "game-stderr.txt")
    journal = os.path.join(folder, "written-states.txt")
    stdout_path = os.path.join(folder, "game-stdout.txt")
    last_level = last_coins = 0
    while True:
        trial = campaign.take()
        if trial is None:
            return
        wait = rng.uniform(args.earliest, args.longest)
        with open(stderr_path, "wb") as err, open(stdout_path, "wb") as out:
            game = subprocess.Popen(
                [args.game, "--headless", "--autoplay", "1000", "--fixed-dt", "0.0333", "--seed", str(trial),
                 "--data-dir", data, "--cache-dir", cache, "--save-journal", journal],
                stdout=out, stderr=err)
        with campaign.lock:
            campaign.games.add(game)
        try:
            game.wait(timeout=wait)
            ended_early = True
        except subprocess.TimeoutExpired:
            ended_early = False
            game.send_signal(signal.SIGKILL)
            game.wait()
        with campaign.lock:
            campaign.games.discard(game)
        if campaign.stop.is_set():
            return  # killed by the stop, not by the campaign: not a trial
        mid_write = set() if ended_early else half_written(data)
        stage = None if ended_early else stage_of(stdout_path)
        problems, last_level, photos, last_coins, matched = check_folder(data, last_level, last_coins,
                                                                         read_journal(journal))
        if ended_early and game.returncode != 0:
            problems.append("the game ended by itself with status %d before its kill at %.2f s (stderr: %s)"
                            % (game.returncode, wait, tail_of(stderr_path) or "nothing"))
        elif ended_early:
            # An autoplay of 1000 levels ends this early only when it gives up: the trials after it
            # would start the same level again and never reach the saves beyond it.
            problems.append("the game ended by itself before its kill at %.2f s (autoplay: %s)"
                            % (wait, tail_of(stdout_path, 1) or "nothing"))
        stored = os.path.exists(os.path.join(data, "settings.json"))
        ran = campaign.tally(problems, stored, last_level, photos, None if ended_early else wait, stage, mid_write,
                             matched)
        if problems:
            campaign.say("trial %d (killed after %.2f s): %s" % (trial, wait, "; ".join(problems)))
            # Start the next trial from a clean folder so that one fault is reported once.
            shutil.rmtree(data, ignore_errors=True)
            os.makedirs(data)
            if os.path.exists(journal):
                os.remove(journal)
            last_level = last_coins = 0
        elif ran % 50 == 0:
            campaign.say("trial %d: %d trials done, level %d here, all stored files sound" % (trial, ran, last_level))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--trials", type=int, default=1000)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--earliest", type=float, default=0.05, help="earliest kill, seconds after launch")
    parser.add_argument("--longest", type=float, default=4.0, help="latest kill, seconds after launch")
    parser.add_argument("--jobs", type=int, default=1, help="campaigns side by side")
    args = parser.parse_args()
    if args.trials < 1 or args.jobs < 1 or not 0 <= args.earliest < args.longest:
        parser.error("want --trials >= 1, --jobs >= 1 and 0 <= --earliest < --longest")
    if not (os.path.isfile(args.game) and os.access(args.game, os.X_OK)):
        print("crash-test: no game binary at %s" % args.game, flush=True)
        return 2

    campaign = Campaign(args.trials)
    jobs = min(args.jobs, args.trials)
    try:
        shutil.rmtree(args.folder, ignore_errors=True)
        folders = [args.folder if jobs == 1 else os.path.join(args.folder, "job-%d" % k) for k in range(jobs)]
        for folder in folders:
            os.makedirs(folder, exist_ok=True)
    except OSError as e:
        print("crash-test: cannot make %s: %s" % (args.folder, e), flush=True)
        return 2

    def stop(signum, _frame):
        campaign.stop.set()
        campaign.kill_games()

    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    campaign.say("crash-test: %d trials, %d at a time, kills up to %.1f s after launch, in %s"
                 % (args.trials, jobs, args.longest, args.folder))
    errors = []

    def job(k):
        try:
            run_job(campaign, args, folders[k], args.seed * 1000003 + k)
        except Exception as e:  # a fault of the campaign itself: say so, stop the others
            errors.append("job %d: %s: %s" % (k, type(e).__name__, e))
            campaign.stop.set()
            campaign.kill_games()

    threads = [threading.Thread(target=job, args=(k,)) for k in range(jobs)]
    for t in threads:
        t.start()
    while any(t.is_alive() for t in threads):
        for t in threads:
            t.join(timeout=0.2)
    for e in errors:
        print("crash-test: the campaign broke down: " + e, flush=True)
    interrupted = campaign.stop.is_set() and not errors
    if campaign.ran and campaign.stored == 0:
        print("crash-test: no trial left stored settings to check: every kill came before the game's "
              "first save (a slow machine? try a larger --longest)", flush=True)
    print(campaign.spread(), flush=True)
    print("crash-test: %d trials, %d failed (%d lost progress, %d mixed states); %d left settings to check "
          "(%d with gallery photos, %d photos checked; %d settings texts found in the game's journal), "
          "highest level %d%s"
          % (campaign.ran, campaign.failed, campaign.lost, campaign.mixed, campaign.stored, campaign.with_photos,
             campaign.photos, campaign.journal_matches, campaign.highest,
             ", stopped before the end" if campaign.stop.is_set() else ""), flush=True)
    if errors:
        return 2
    if interrupted:
        return 130
    return 1 if campaign.failed else 0


if __name__ == "__main__":
    sys.exit(main())
