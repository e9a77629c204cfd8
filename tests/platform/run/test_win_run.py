#!/usr/bin/env python3
"""Plays tests/match3/level/win.txt on level 8 as `scripts/run --headless
--level 8 --seed 7 --input win.txt` does: the colour bomb swap meets the
score goal with moves left, the pre-win sets off the specials, the stars
fly and the win window opens; its next button leaves the level for the map,
on level 8's point; once the won stars have flown to their chest the camera
goes to the carriage on level 2's point; a tap there opens level 2's start
window beside the friends' ranking, with the tap-hand tutorial over its play
button, whose play starts level 2. Two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 3150
SHOTS = {"prewin": 1200, "won": 2385, "map": 2590, "lower": 2890, "info": 2935, "next": FRAMES}
MARKS = ["MATCH3 OPENING: level 8", "ShowWinTaunt", "PREWIN", "BEGINSTARS",
         "WIN WINDOW INIT END", "START PUSH WIDGET winWindow", "POP WIDGET winWindow",
         "RoraduManager::OnPop(Match3Puzzle, 1)", "SceneRoradu::Run(true)", "SCENE INIT END",
         "CREATE LEVEL INFO", "CLOSE LEVELINFO", "SCENE ON POP - id: LevelInfo code: 100",
         "RoraduManager::OnPop(Map, 2)",
         "MATCH3 OPENING: level 2"]


class WinRunTest(unittest.TestCase):
    def test_the_goal_met_with_moves_left_runs_to_the_win_window_and_on_alike_twice(self):
        from PIL import Image
        with run_support.played_twice(8, "win.txt", SHOTS) as (runs, folders):
            run_support.check_alike(self, runs, folders, MARKS, SHOTS)
            won = Image.open(os.path.join(folders[0], "won.png")).convert("RGB")
            lower = Image.open(os.path.join(folders[0], "lower.png")).convert("RGB")
            info = Image.open(os.path.join(folders[0], "info.png")).convert("RGB")
        # The win window's cream plate over the dimmed board; at the map's
        # lower end the carriage's body on level 2's point, the band left of
        # the narrower map black.
        self.assertEqual(won.getpixel((960, 619)), (250, 236, 196))
        self.assertEqual(lower.getpixel((778, 660)), (150, 70, 40))
        self.assertEqual(lower.getpixel((50, 540)), (0, 0, 0))
        # Level 2's start window: its play button under the player alone on
        # a pedestal, lit by the tap-hand tutorial of the first four levels
        # over the dimmed window (the tutorial's own green copy of it).
        self.assertEqual(info.getpixel((860, 778)), (70, 180, 70))


if __name__ == "__main__":
    unittest.main()
