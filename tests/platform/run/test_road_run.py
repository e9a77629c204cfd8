#!/usr/bin/env python3
"""The main road from one level to the next: `scripts/run --headless --level
8 --seed 7 --input win.txt` wins level 8 on a fresh app-data folder; on the
same folder `scripts/run --headless --seed 7 --input road.txt` then goes from
the menu's Play to the map, where level 2's point opens its start window: no
medal won yet, the player alone on the pedestal, the play button lit by the
tap tutorial (frame 480). Its play starts level 2, whose comic is skipped;
the swaps of win.txt win it and the win window's next leaves for the map:
the carriage stands on level 2's point (frame 3700), drives between points
2 and 3 (frame 3800), stands on point 3 (frame 3880), and level 3's start
window opens over it (frame 3900). The profile then holds level 2 won. Two
such pairs of runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 3900
SHOTS = {"info": 480, "on2": 3700, "drive": 3800, "on3": 3880, "next": FRAMES}
MARKS = ["RoraduManager::OnPop(MainMenu, 1)", "CREATE LEVEL INFO",
         "SCENE ON POP - id: LevelInfo code: 100", "MATCH3 OPENING: level 2", "ShowWinTaunt",
         "WIN WINDOW INIT END", "POP WIDGET winWindow", "RoraduManager::OnPop(Match3Puzzle, 1)",
         "SCENE INIT END", "CREATE LEVEL INFO", "START PUSH WIDGET LevelInfo"]
BODY = (150, 70, 40)  # the carriage's body (make_carriage_art.py)
# The carriage body's spot on level 2's point, between the points, on level 3's.
ON2, BETWEEN, ON3 = (778, 660), (938, 656), (1150, 520)


def won_then_road(tmp):
    """level 8 won, then the road run on the same app-data folder."""
    won = run_support.game(tmp, "--frames", "2500", "--seed", "7", "--level", "8",
                           "--input", os.path.join(run_support.LEVEL_INPUTS, "win.txt"))
    if won.returncode != 0:
        return won
    road = os.path.join(os.path.dirname(os.path.abspath(__file__)), "road.txt")
    args = ["--frames", str(FRAMES), "--seed", "7", "--input", road]
    return run_support.game(tmp, *(args + run_support.shot_args(tmp, SHOTS)))


class RoadRunTest(unittest.TestCase):
    def test_level_2_played_from_its_start_window_drives_the_carriage_on_alike_twice(self):
        with run_support.ran_twice(won_then_road) as (runs, folders):
            run_support.check_alike(self, runs, folders, MARKS, SHOTS)
            px = run_support.pictures(folders[0], SHOTS)
            profile = run_support.read_profile(run_support.profile_path(
                os.path.join(folders[0], "data")))
        # Level 2's start window under the tutorial's dim: three empty medal
        # holes, the window's plain plate either side of the player (no
        # friend to beat), the tutorial's lit copy of the play button.
        for x in (787, 960, 1133):
            self.assertEqual(px["info"].getpixel((x, 345)), (35, 26, 18))
        for x in (720, 1200):
            self.assertEqual(px["info"].getpixel((x, 600)), (74, 69, 58))
        self.assertEqual(px["info"].getpixel((860, 778)), (70, 180, 70))
        # Back on the map the carriage waits on level 2's point, then drives
        # to level 3's.
        self.assertEqual(px["on2"].getpixel(ON2), BODY)
        self.assertNotEqual(px["on2"].getpixel(ON3), BODY)
        self.assertEqual(px["drive"].getpixel(BETWEEN), BODY)
        self.assertNotEqual(px["drive"].getpixel(ON2), BODY)
        self.assertNotEqual(px["drive"].getpixel(ON3), BODY)
        self.assertEqual(px["on3"].getpixel(ON3), BODY)
        self.assertNotEqual(px["on3"].getpixel(ON2), BODY)
        # Level 3's start window over it: its plate where the carriage
        # stands, its play button.
        self.assertEqual(px["next"].getpixel((1150, 600)), (250, 236, 196))
        self.assertEqual(px["next"].getpixel((960, 778)), (80, 190, 90))
        # The profile holds level 2 won with all three stars.
        progress = profile["Progress"][1]["Progress"]
        self.assertEqual(progress["l2"][:2], [2, 3])


if __name__ == "__main__":
    unittest.main()
