#!/usr/bin/env python3
"""The game binary against a web server that misbehaves (tools/fault_server): for each fault the
game must run to its end with no crash and no sanitizer report, give up on every request within
its time limit, keep its worker thread idle while it waits, refuse a body over its cap, ask the
time service again only after a growing pause, log why, and leave the daily reward not ready.
The analytics uploads go to the same server and must fail just as quietly.

  net_faults_test.py --game GAME --assets BUILD_ASSETS_DIR --mode MODE
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "fault_server"))
from fault_server import FaultServer  # noqa: E402

TIMEOUT = 1.0        # webTimeoutSeconds given to the game
FRAMES = 1500        # 25 s of game time on the home screen
PACE = 1.0 / 240     # and at least 6.25 s of real time: the requests' limits run by the clock, and
                     # a quick build would otherwise end before any request could time out
MOST_ASKS = 8        # pauses of 1, 2, 4, 8, 16 s fit about five questions into 25 s
WORKER_CPU = 0.5     # seconds of CPU the web thread may use over the whole run
SLACK = 2.5          # seconds a request may outlive its time limit (a loaded machine)

# mode -> what the time service's warning must give as the reason
REASON = {
    "refuse": "could not connect",
    "stall": "timed out",
    "garbage": "bad reply",
    "huge": "reply too large",
    "drip": "timed out",
    "reset": "bad reply",
}


def web_thread_cpu(pid):
    """CPU seconds of the game's web thread, or None while it has not started."""
    tick = os.sysconf("SC_CLK_TCK")
    try:
        for tid in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                if f.read().strip() != "facetta-web":
                    continue
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / tick
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def play(game, assets, work, server):
    """Runs the game on the home screen; returns (exit code, log text, stderr, worker CPU)."""
    folder = os.path.join(work, "assets")
    os.makedirs(folder)
    for name in os.listdir(assets):
        if name != "config.json":
            os.symlink(os.path.join(os.path.abspath(assets), name), os.path.join(folder, name))
    base = "http://127.0.0.1:%d" % server.port
    with open(os.path.join(folder, "config.json"), "w") as f:
        json.dump({"services": {"timeServiceUrl": server.url, "analyticsUploadUrl": base + "/events",
                                "analyticsBatchSize": 1, "webTimeoutSeconds": TIMEOUT}}, f)
    env = dict(os.environ, FACETTA_ASSETS_DIR=folder)
    env.pop("FACETTA_TIME_SERVICE", None)
    log = os.path.join(work, "game.log")
    with open(os.path.join(work, "stderr.txt"), "wb") as err:
        proc = subprocess.Popen(
            [game, "--headless", "--frames", str(FRAMES), "--fixed-dt", "0.016667", "--pace", str(PACE),
             "--seed", "3",
             "--data-dir", os.path.join(work, "data"), "--cache-dir", os.path.join(work, "cache"),
             "--log", log], stdout=subprocess.DEVNULL, stderr=err, env=env)
        cpu = None
        while proc.poll() is None:
            sample = web_thread_cpu(proc.pid)
            if sample is not None:
                cpu = sample
            time.sleep(0.05)
    with open(log, errors="replace") as f:
        text = f.read()
    with open(os.path.join(work, "stderr.txt"), errors="replace") as f:
        stderr = f.read()
    return proc.returncode, text, stderr, cpu


def stored(work):
    path = os.path.join(work, "data", "settings.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        store = json.load(f)
    return dict(store.get("int", {}), **store.get("string", {}))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--mode", required=True, choices=sorted(REASON) + ["ok"])
    args = parser.parse_args()

    problems = []
    work = tempfile.mkdtemp(prefix="net-faults-")
    try:
        with FaultServer(args.mode, time_text="2026-12-25 10:00:00") as server:
            code, log, stderr, cpu = play(args.game, args.assets, work, server)
            time.sleep(0.3)  # the game is gone: its connections close
            connections = list(server.connections)
        asks = re.findall(r"Time service http://127\.0\.0\.1:\d+/…: ([^;\n]*); asking again", log)
        values = stored(work)
        print("mode %s: exit %s, %d time service failures %s, web thread %s s CPU, %d connections"
              % (args.mode, code, len(asks), sorted(set(asks)), cpu, len(connections)))
        for c in connections:
            print("  ", json.dumps(c))

        if code != 0:
            problems.append("the game exited with %s" % code)
        if "Sanitizer" in stderr or "runtime error" in stderr:
            problems.append("sanitizer report:\n" + stderr[-3000:])
        if "Ran %d frames" % FRAMES not in log:
            problems.append("the game did not run its %d frames" % FRAMES)
        if cpu is None:
            problems.append("no web thread (facetta-web) was seen")
        elif cpu > WORKER_CPU:
            problems.append("the web thread used %.2f s of CPU while waiting (a busy loop?)" % cpu)
        for c in connections:
            if c["seconds"] > TIMEOUT + SLACK:
                problems.append("a request lasted %.1f s, past its %.1f s limit" % (c["seconds"], TIMEOUT))
        if args.mode == "ok":
            if asks:
                problems.append("a good service was asked again: %s" % asks)
            if values.get("Day") != 1:
                problems.append("first launch against a good service: Day is %s, not 1" % values.get("Day"))
            if "Analytics: upload failed" in log:
                problems.append("an upload to a good server failed")
        else:
            if not asks:
                problems.append("no log line says why the time service failed")
            wrong = [a for a in asks if a != REASON[args.mode]]
            if wrong:
                problems.append("expected the reason \"%s\", got %s" % (REASON[args.mode], sorted(set(wrong))))
            if len(asks) > MOST_ASKS:
                problems.append("the time service was asked %d times in %d s of game time: no pause between"
                                % (len(asks), FRAMES // 60))
            if "FirstTime" in values or "Day" in values:
                problems.append("the reward was decided without a time: %s" % values)
            if "Analytics: upload failed" not in log:
                problems.append("no log line tells of the failed analytics upload")
            if args.mode == "huge":
                whole = [c for c in connections if c["end"] == "sent"]
                if whole:
                    problems.append("the game took the whole 10 MB body (%d times)" % len(whole))
            if args.mode in ("stall", "drip") and not any(c["end"] == "client closed" for c in connections):
                problems.append("the game never gave up on a stalled request")
    finally:
        if not problems or not os.environ.get("KEEP_NET_FAULTS"):
            shutil.rmtree(work, ignore_errors=True)
        else:
            print("kept " + work)
    for p in problems:
        print("FAILED (%s): %s" % (args.mode, p))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
