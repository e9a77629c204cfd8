#!/usr/bin/env python3
"""Plays tests/match3/level/lose.txt on level 11 as `scripts/run --headless
--level 11 --seed 7 --input lose.txt` does: the level's one move spent short
of its goal loses it; the lose window offers to play on; its close button
gives up for the final lose window, whose close button leaves the level for
the map, on level 11's point. Two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 1700
SHOTS = {"lost": 990, "final": 1290, "map": FRAMES}
MARKS = ["MATCH3 OPENING: level 11", "LOSE", "START PUSH WIDGET loseWindow",
         "POP WIDGET loseWindow", "START PUSH WIDGET puzzleLoseWindow2",
         "POP WIDGET puzzleLoseWindow2", "RoraduManager::OnPop(Match3Puzzle, 1)",
         "SceneRoradu::Run(true)", "SCENE INIT END"]


class LoseRunTest(unittest.TestCase):
    def test_the_last_move_short_of_the_goal_runs_through_both_lose_windows_and_on_alike_twice(self):
        from PIL import Image
        with run_support.played_twice(11, "lose.txt", SHOTS) as (runs, folders):
            run_support.check_alike(self, runs, folders, MARKS, SHOTS)
            for r in runs:
                self.assertNotIn("START PUSH WIDGET winWindow", r.stderr)
            px = {name: Image.open(os.path.join(folders[0], name + ".png")).convert("RGB")
                  for name in SHOTS}
        # The lose window's yellow plate and its text field; the final lose
        # window's cream plate; then the map's top on level 11's badge, left of
        # the castle's cage (shut: level 1 is the next to play), the band left
        # of the narrower map black.
        self.assertEqual(px["lost"].getpixel((960, 300)), (244, 234, 163))
        self.assertEqual(px["lost"].getpixel((620, 330)), (120, 80, 50))
        self.assertEqual(px["final"].getpixel((700, 300)), (250, 236, 196))
        self.assertEqual(px["map"].getpixel((1094, 480)), (140, 140, 140))
        self.assertEqual(px["map"].getpixel((50, 540)), (0, 0, 0))


if __name__ == "__main__":
    unittest.main()
