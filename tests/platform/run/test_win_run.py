#!/usr/bin/env python3
"""Plays tests/match3/level/win.txt on level 8 as `scripts/run --headless
--level 8 --seed 7 --input win.txt` does: the colour bomb swap meets the
score goal with moves left, the pre-win sets off the specials, the stars
fly and the win window opens; its next button leaves the level for the map
stand-in, which opens the level again. Two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 3100
SHOTS = {"prewin": 1200, "won": 2385, "again": FRAMES}
MARKS = ["MATCH3 OPENING: level 8", "ShowWinTaunt", "PREWIN", "BEGINSTARS",
         "WIN WINDOW INIT END", "START PUSH WIDGET winWindow", "POP WIDGET winWindow",
         "RoraduManager::OnPop(Match3Puzzle, 1)", "No map in this build",
         "MATCH3 OPENING: level 8"]


class WinRunTest(unittest.TestCase):
    def test_the_goal_met_with_moves_left_runs_to_the_win_window_and_on_alike_twice(self):
        from PIL import Image
        with run_support.played_twice(8, "win.txt", SHOTS) as (runs, folders):
            run_support.check_alike(self, runs, folders, MARKS, SHOTS)
            won = Image.open(os.path.join(folders[0], "won.png")).convert("RGB")
            again = Image.open(os.path.join(folders[0], "again.png")).convert("RGB")
        # The win window's cream plate over the dimmed board; the board
        # again, undimmed: the preset colour bomb's blue at the top left.
        self.assertEqual(won.getpixel((960, 619)), (250, 236, 196))
        self.assertEqual(again.getpixel((707, 283)), (40, 80, 220))


if __name__ == "__main__":
    unittest.main()
