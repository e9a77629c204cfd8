#!/usr/bin/env python3
"""Plays tests/match3/level/win.txt on level 8 as `scripts/run --headless
--level 8 --seed 7 --input win.txt` does: the colour bomb swap meets the
score goal with moves left, the pre-win sets off the specials, the stars
fly and the win window opens; two runs give the same frames."""
import os
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_game_run import game  # noqa: E402

INPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3", "level",
                     "win.txt")
FRAMES = 2400
SHOTS = {"prewin": 1200, "won": FRAMES}


def play(tmp):
    args = ["--frames", str(FRAMES), "--seed", "7", "--level", "8", "--input", INPUT]
    for name, frame in SHOTS.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return game(tmp, *args)


class WinRunTest(unittest.TestCase):
    def test_the_goal_met_with_moves_left_runs_the_stars_to_the_win_window_alike_twice(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            with ThreadPoolExecutor(2) as pool:
                runs = list(pool.map(play, (a, b)))
            for r in runs:
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                log = r.stderr
                marks = [m for m in ("ShowWinTaunt", "PREWIN", "BEGINSTARS",
                                     "START PUSH WIDGET winWindow") if m in log]
                self.assertEqual(marks, ["ShowWinTaunt", "PREWIN", "BEGINSTARS",
                                         "START PUSH WIDGET winWindow"], log[-4000:])
                order = [log.index(m) for m in marks]
                self.assertEqual(order, sorted(order))
            for name in SHOTS:
                with open(os.path.join(a, name + ".png"), "rb") as f, \
                        open(os.path.join(b, name + ".png"), "rb") as g:
                    self.assertEqual(f.read(), g.read(), name)


if __name__ == "__main__":
    unittest.main()
