#!/usr/bin/env python3
"""The soak's own verdicts, with a stand-in game: flat memory passes; a leak, a sanitizer report
or levels left unplayed fail, each with its line; relaunches share the levels between them."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOAK = os.path.join(HERE, "..", "..", "..", "tools", "soak", "soak.py")
FAKE = os.path.join(HERE, "fake_game.py")


def soak(mode, levels, launches=1):
    folder = tempfile.mkdtemp(prefix="soak-test-")
    try:
        proc = subprocess.run([sys.executable, SOAK, "--game", FAKE, "--folder", folder, "--levels", str(levels),
                               "--launches", str(launches)], capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, FAKE_GAME=mode))
        with open(os.path.join(folder, "rss.csv")) as f:
            rows = f.read().strip().splitlines()[1:]
        return proc.returncode, proc.stdout.strip().splitlines(), rows
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Soak(unittest.TestCase):
    def test_verdicts(self):
        cases = [
            # mode, levels, launches, exit status, words of some line
            ("steady", 120, 1, 0, "no sanitizer report, no problem"),
            ("growing", 120, 1, 1, "FAILED: memory grew"),
            ("report", 3, 1, 1, "FAILED: launch 0: sanitizer report: ==1==ERROR: AddressSanitizer"),
            ("short", 10, 1, 1, "FAILED: launch 0 completed 5 of its 10 levels"),
            ("steady", 10, 3, 0, "10 levels in 3 launch(es)"),
        ]
        for mode, levels, launches, status, words in cases:
            with self.subTest(mode=mode, launches=launches):
                code, lines, rows = soak(mode, levels, launches)
                self.assertEqual(code, status, "\n".join(lines))
                self.assertTrue(any(words in line for line in lines), "\n".join(lines))
                self.assertTrue(all(row.split(",")[2] for row in rows), "a level without its memory")
                if mode == "steady" and launches == 3:
                    self.assertEqual([row.split(",")[1] for row in rows], ["0"] * 4 + ["1"] * 3 + ["2"] * 3)


if __name__ == "__main__":
    unittest.main()
