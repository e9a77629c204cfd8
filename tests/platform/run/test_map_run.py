#!/usr/bin/env python3
"""The main road to the map: `scripts/run --headless --level 8 --seed 7
--input win.txt` wins level 8 on a fresh app-data folder and saves it; on the
same folder `scripts/run --headless --seed 7 --input map.txt` then shows the
main menu, whose Play leads to the map: its lower end with the carriage on
the next level's point and the HUD over it (frame 420); a drag down flings it to its top edge on
the screen's top (frame 560), a drag up to its bottom edge on the screen's
bottom (frame 700); the back key goes back to the menu. Two such pairs of
runs give the same frames."""
import os
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

SHOTS = {"map": 420, "top": 560, "bottom": 700}
MARKS = ["RoraduManager::OnPop(MainMenu, 1)", "SceneRoradu::Run(false)",
         "SceneRoradu::ChangeState(SCENE_PLAY)", "SCENE INIT END", "RoraduManager::OnPop(Map, 3)",
         "RoraduManager::ChangeState(MENU_STATE)"]
# Chapter 1's slices (content/scripts/make_map_chapters.py).
MAP1, MAP2, MAP3 = (70, 150, 60), (200, 180, 90), (60, 110, 170)


def won_then_map(tmp):
    """level 8 won, then the map run on the same app-data folder."""
    inputs = run_support.LEVEL_INPUTS
    won = run_support.game(tmp, "--frames", "2500", "--seed", "7", "--level", "8",
                           "--input", os.path.join(inputs, "win.txt"))
    if won.returncode != 0:
        return won
    args = ["--frames", "760", "--seed", "7", "--input", os.path.join(inputs, "map.txt")]
    for name, frame in SHOTS.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return run_support.game(tmp, *args)


class MapRunTest(unittest.TestCase):
    def test_play_after_a_won_level_shows_the_map_and_drags_reach_both_edges_alike_twice(self):
        from PIL import Image
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            with ThreadPoolExecutor(2) as pool:
                runs = list(pool.map(won_then_map, (a, b)))
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = {name: Image.open(os.path.join(a, name + ".png")).convert("RGB")
                  for name in SHOTS}
        # The lower end: the carriage's body on level 2's point; the map is
        # narrower than the screen, the band left of it black.
        self.assertEqual(px["map"].getpixel((778, 660)), (120, 50, 30))
        self.assertEqual(px["map"].getpixel((50, 540)), (0, 0, 0))
        # The HUD over it: the coins plate at the top left, the heart of the
        # lives plate at the top right, the options badge at the bottom right.
        self.assertEqual(px["map"].getpixel((60, 60)), (170, 112, 60))
        self.assertEqual(px["map"].getpixel((1434, 58)), (220, 40, 60))
        self.assertEqual(px["map"].getpixel((1850, 990)), (90, 60, 150))
        # The top edge on the screen's top: the top right cell's map2 from the
        # first row down to the cell's edge, map1 under it.
        self.assertEqual(px["top"].getpixel((1880, 0)), MAP2)
        self.assertEqual(px["top"].getpixel((1880, 478)), MAP2)
        self.assertEqual(px["top"].getpixel((1880, 480)), MAP1)
        # The bottom edge on the screen's bottom: the bottom left cell's map1
        # up to its edge, the map3 of the row above over it.
        self.assertEqual(px["bottom"].getpixel((140, 1079)), MAP1)
        self.assertEqual(px["bottom"].getpixel((140, 593)), MAP1)
        self.assertEqual(px["bottom"].getpixel((140, 591)), MAP3)
        self.assertEqual(px["bottom"].getpixel((778, 660)), (120, 50, 30))


if __name__ == "__main__":
    unittest.main()
