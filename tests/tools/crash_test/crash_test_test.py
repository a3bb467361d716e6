#!/usr/bin/env python3
"""The crash campaign's own behaviour, with a stand-in game: what it reports, how it ends, and
that every outcome (a game that ends by itself, lost progress, a torn photo, a missing binary,
a stop by SIGTERM) is a line on stdout and a distinct exit status, never a silent exit."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CAMPAIGN = os.path.join(HERE, "..", "..", "..", "tools", "crash_test", "crash_test.py")
FAKE = os.path.join(HERE, "fake_game.py")


def campaign(mode, *extra, game=FAKE):
    folder = tempfile.mkdtemp(prefix="crash-test-test-")
    env = dict(os.environ, FAKE_GAME=mode)
    # Kills late enough for the stand-in to have written its files, even when a loaded machine is
    # slow to start a Python interpreter (with 0.5 s, a busy two-core run once killed it first;
    # with 1.5 s, a machine at a load of 50 on 15 cores).
    proc = subprocess.Popen([sys.executable, CAMPAIGN, "--game", game, "--folder", folder, "--earliest", "3.0",
                             "--longest", "3.5", *extra],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True)
    proc.folder = folder
    return proc


def processes_using(folder):
    found = []
    for pid in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if folder.encode() in f.read():
                    found.append(pid)
        except (OSError, ValueError):
            pass
    return found


def finish(proc):
    out, err = proc.communicate(timeout=120)
    shutil.rmtree(proc.folder, ignore_errors=True)
    return proc.returncode, out.strip().splitlines(), err


class CrashCampaign(unittest.TestCase):
    def test_outcomes(self):
        cases = [
            # mode, trials, jobs, exit status, words of the last line, words of some line before it
            # (a failed trial starts the next from a fresh folder, so "backwards" fails every second)
            ("sound", 6, 2, 0, "6 trials, 0 failed (0 lost progress, 0 mixed states); 6 left settings to check", None),
            # ... and each of those texts was found in the stand-in's journal.
            ("sound", 3, 1, 0, "3 settings texts found in the game's journal", None),
            ("exit71", 3, 1, 1, "3 trials, 3 failed", "ended by itself with status 71"),
            ("exit71", 2, 1, 1, "0 left settings to check", "every kill came before the game's first save"),
            # An autoplay that gives up ends the game with status 0: the trials after it would
            # only replay the same level, so it fails the trial too.
            ("gaveup", 2, 1, 1, "2 trials, 2 failed", "gave up (the keep-or-sell panel did not close)"),
            ("backwards", 4, 1, 1, "4 trials, 2 failed (2 lost progress, 0 mixed states)", "lost: level went back"),
            ("poorer", 4, 1, 1, "4 trials, 2 failed (2 lost progress, 0 mixed states)", "lost: coins went back"),
            ("torn", 2, 1, 1, "2 trials, 2 failed (0 lost progress, 2 mixed states)", "mixed: gallery photo 0"),
            # Selling a kept piece frees its slot, whichever it is: the taken slots are what counts.
            ("sold", 2, 1, 0, "2 trials, 0 failed (0 lost progress, 0 mixed states); 2 left settings to check "
             "(2 with gallery photos, 2 photos checked;", None),
            ("missing", 2, 1, 1, "2 trials, 2 failed (0 lost progress, 2 mixed states)", "mixed: gallery slot 2 has no photo"),
            # Settings that parse and go forwards, but are no text the game named before writing it.
            ("unrecorded", 2, 1, 1, "2 trials, 2 failed (0 lost progress, 2 mixed states)",
             "mixed: settings.json holds a state the game never wrote"),
        ]
        for mode, trials, jobs, status, last, before in cases:
            with self.subTest(mode=mode):
                code, lines, err = finish(campaign(mode, "--trials", str(trials), "--jobs", str(jobs)))
                self.assertEqual(code, status, "\n".join(lines) + err)
                self.assertTrue(lines, "no output at all")
                self.assertIn(last, lines[-1])
                self.assertTrue(lines[0].startswith("crash-test: %d trials" % trials), lines[0])
                if before:
                    self.assertTrue(any(before in line for line in lines[1:-1]), lines)
                if mode == "exit71":
                    self.assertIn("fake game: cannot start", "\n".join(lines))

    def test_a_missing_game_is_a_setup_failure_with_a_reason(self):
        code, lines, err = finish(campaign("sound", "--trials", "2", game="/nonexistent/facetta"))
        self.assertEqual(code, 2)
        self.assertIn("no game binary", lines[-1])
        self.assertNotIn("Traceback", err)

    def test_sigterm_ends_with_a_summary_and_leaves_no_game_running(self):
        proc = campaign("sound", "--trials", "1000", "--jobs", "2")
        time.sleep(4.0)
        proc.send_signal(signal.SIGTERM)
        code, lines, err = finish(proc)
        self.assertEqual(code, 130, "\n".join(lines) + err)
        self.assertIn("stopped before the end", lines[-1])
        self.assertEqual(processes_using(proc.folder), [], "a game outlived the campaign")


if __name__ == "__main__":
    unittest.main()
