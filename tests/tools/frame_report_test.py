#!/usr/bin/env python3
"""The frame report summary: per-step figures, the goal check and refused reports."""
import atexit
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.environ.get("FACETTA_TOOLS", os.path.join(os.path.dirname(__file__), "../../tools")),
                    "frame_report", "frame_report.py")
sys.path.insert(0, os.path.dirname(TOOL))
import frame_report  # noqa: E402

HEADER = "frame,step,sim_ms,render_ms\n"


def write(text):
    f = tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False)
    f.write(text)
    f.close()
    atexit.register(os.remove, f.name)
    return f.name


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


class Summary(unittest.TestCase):
    def test_per_step_average_p99_and_worst_in_order_of_appearance(self):
        # 100 cutting frames of 1..100 ms total (sim 0.5 each): p99 by nearest rank is 99.
        rows = [(1, "home", 1.0, 2.0), (2, "home", 1.0, 4.0)]
        rows += [(3 + i, "cuttingDiamond", 0.5, i + 0.5) for i in range(100)]
        rows += [(103, "home", 1.0, 30.0)]
        summary = frame_report.summarise(rows)
        self.assertEqual([s["step"] for s in summary], ["home", "cuttingDiamond"])
        home, cut = summary
        self.assertEqual(home["frames"], 3)
        self.assertAlmostEqual(home["frame"][0], (3 + 5 + 31) / 3)
        self.assertEqual(home["frame"][2], 31.0)
        self.assertEqual(home["render"][2], 30.0)
        self.assertEqual(cut["frames"], 100)
        self.assertAlmostEqual(cut["frame"][0], 50.5)
        self.assertEqual(cut["frame"][1], 99.0)
        self.assertEqual(cut["frame"][2], 100.0)
        self.assertEqual(cut["over"], 100 - 33)

    def test_goals(self):
        cases = [
            ("all quick", [(1, "a", 1.0, 10.0)] * 200, True),
            ("average too high", [(1, "a", 1.0, 16.0)] * 200, False),
            ("one frame over budget", [(1, "a", 1.0, 5.0)] * 199 + [(2, "a", 1.0, 33.5)], False),
            ("exactly on the budget", [(1, "a", 0.0, 33.0)] + [(2, "a", 0.0, 1.0)] * 9, True),
            ("a quick step does not hide a slow one", [(1, "a", 0.0, 1.0)] * 300 + [(2, "b", 0.0, 20.0)] * 3, False),
        ]
        for name, rows, ok in cases:
            with self.subTest(name):
                self.assertEqual(frame_report.meets_goals(frame_report.summarise(rows)), ok)


class CommandLine(unittest.TestCase):
    def test_skip_and_check(self):
        path = write(HEADER + "1,home,5.0,200.0\n2,home,0.5,2.0\n3,end,0.5,3.0\n")
        self.assertEqual(run(path, "--check").returncode, 1)  # the start-up frame is over budget
        done = run(path, "--check", "--skip", "1")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("goals met", done.stdout)
        lines = done.stdout.splitlines()
        self.assertTrue(lines[1].startswith("home"))
        self.assertTrue(lines[2].startswith("end"))

    def test_bad_reports_are_refused_with_the_place(self):
        cases = [
            ("wrong header", "frame,step,ms\n1,home,1\n", "first line"),
            ("short row", HEADER + "1,home,1.0\n", ":2:"),
            ("not a number", HEADER + "1,home,1.0,2.0\n2,home,x,2.0\n", ":3:"),
            ("negative time", HEADER + "1,home,-1.0,2.0\n", "below zero"),
            ("not finite", HEADER + "1,home,nan,2.0\n", "not finite"),
            ("no frames", HEADER, "no frames"),
        ]
        for name, text, why in cases:
            with self.subTest(name):
                result = run(write(text))
                self.assertEqual(result.returncode, 2)
                self.assertIn(why, result.stderr)
        self.assertEqual(run("/nonexistent/report.csv").returncode, 2)


if __name__ == "__main__":
    unittest.main()
