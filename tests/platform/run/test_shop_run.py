#!/usr/bin/env python3
"""The booster shop on the main road: a returning player who has won levels
1-24 starts the game with `scripts/run --headless --seed 7 --input shop.txt`;
after the daily reward's Collect the HUD's shop button opens the shop, whose
first page shows four offers with their skeletons and prices (frame 760); a
swipe to the left turns to the second page, the fifth offer alone at the
first place (frame 860); its buy button takes its 30 coins and plays the buy
animation, the booster swollen in its glow (frame 960). The save file holds
the coins, the timed booster, the shopper and the payday. Two runs give the
same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 1000
SHOTS = {"first": 760, "second": 860, "buy": 960}
MARKS = ["START PUSH WIDGET DailyReward", "SCENE ON POP - id: DailyReward code: 0",
         "START PUSH WIDGET tstore"]
# The four places of a page on the 1920 x 1080 screen, where each offer's
# skeleton (a ball of the booster's colour) stands.
PLACES = [(672, 435), (1060, 435), (672, 680), (1062, 680)]
GEMS, DISCO, HAMMER, BOX = (80, 200, 240), (230, 90, 200), (150, 100, 60), (170, 120, 230)
MOVES = (90, 200, 90)
PLATE = (250, 236, 196)  # the shop's plate where the second page has no offer


def player_past_the_shop(tmp):
    return run_support.on_the_map(
        tmp, 24, 200, os.path.join(os.path.dirname(os.path.abspath(__file__)), "shop.txt"), SHOTS, FRAMES)


class ShopRunTest(unittest.TestCase):
    def test_two_pages_a_swipe_apart_and_a_buy_alike_twice(self):
        with run_support.ran_twice(player_past_the_shop) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
        self.assertEqual([px["first"].getpixel(p) for p in PLACES], [GEMS, DISCO, HAMMER, BOX])
        self.assertEqual(px["second"].getpixel(PLACES[0]), MOVES)
        self.assertEqual(px["second"].getpixel(PLACES[1]), PLATE)
        # Swollen in the buy animation: the ball reaches past its resting size.
        self.assertEqual(px["buy"].getpixel(PLACES[0]), MOVES)
        self.assertEqual(px["buy"].getpixel((PLACES[0][0] + 40, PLACES[0][1])), MOVES)
        self.assertNotEqual(px["second"].getpixel((PLACES[0][0] + 40, PLACES[0][1])), MOVES)
        device, progress = saved["Device"][1], saved["Progress"][1]
        # 200, the day's 10, less the booster's 30.
        self.assertEqual(device["Coins"], 180)
        booster = device["Boosters"]["add_moves"]
        self.assertEqual(booster["timeEnd"] - progress["StorePayday"], 1800)
        self.assertTrue(progress["Shopper"])


if __name__ == "__main__":
    unittest.main()
