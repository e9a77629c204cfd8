#!/usr/bin/env python3
"""The wheel on the main road: a returning player who has won levels 1-24
starts the game with `scripts/run --headless --seed 7 --input wheel.txt`;
the map shows the daily reward (frame 515), whose Collect credits day 1's
10 coins; the HUD's wheel button opens the paid wheel (frame 760), whose
first spin is free; Stop a second into the spin, the wheel comes to rest and
shows its prize over the dimmed wheel (frame 1180); Collect credits nothing
more (the prize was saved when the spin began) and the back key closes the
wheel (frame 1440). The save file holds the day's and the prize's coins
once, the spin counted and the cycle on day 2. Two runs give the same
frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

FRAMES = 1450
SHOTS = {"daily": 515, "wheel": 760, "prize": 1180, "closed": 1440}
MARKS = ["START PUSH WIDGET DailyReward", "SCENE ON POP - id: DailyReward code: 0",
         " TWheelOfFortune Reading wheel_of_fortune.json success",
         "START PUSH WIDGET WheelOfFortune", "SCENE ON POP - id: WheelOfFortune code: 0"]
WINDOW = (244, 234, 163)  # the windows' cream plate


def player_past_the_wheel(tmp):
    return run_support.on_the_map(
        tmp, 24, 200, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wheel.txt"), SHOTS, FRAMES)


class WheelRunTest(unittest.TestCase):
    def test_the_daily_reward_then_a_free_first_spin_credit_once_alike_twice(self):
        with run_support.ran_twice(player_past_the_wheel) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
        self.assertEqual(px["daily"].getpixel((700, 900)), WINDOW)
        self.assertEqual(px["wheel"].getpixel((1300, 300)), WINDOW)
        self.assertEqual(px["prize"].getpixel((1300, 300)), WINDOW)
        self.assertNotEqual(px["closed"].getpixel((1300, 300)), WINDOW)
        device, progress = saved["Device"][1], saved["Progress"][1]
        # 200, the day's 10 and the first scripted prize (coins_1: 25 or 30).
        self.assertIn(device["Coins"], (235, 240))
        self.assertEqual(progress["WheelOfFortune"]["SBR"], 1)
        self.assertEqual(progress["DailyReward"]["currday"], 2)


if __name__ == "__main__":
    unittest.main()
