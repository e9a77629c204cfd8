#!/usr/bin/env python3
"""Friends asked for lives on the main road: a player who has won level 1
starts on a fresh app-data folder with `scripts/run --headless --seed 7
--input ask.txt`, the REST backend beside it. Play on the main menu leads to
the map; the HUD's lives plate opens the lives window, whose Ask friends
opens the ask window (frame 790): logged out, it shows the Facebook login
button with the first login's coin award and a grey Send. The login goes
through the wait window and the desktop Facebook provider; the wait
window's OK (frame 1420) leaves the ask window with the friends who play in
its first tab and Send active (frame 1540); the All friends tab then shows
all friends (frame 1690). Two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_backend_run import game_beside  # noqa: E402

FRAMES = 1700
SHOTS = {"asked": 790, "connected": 1380, "friends": 1540, "all": 1690}
MARKS = ["START PUSH WIDGET buy_window", "SCENE ON POP - id: buy_window code: -20",
         "START PUSH WIDGET asMDisplay", "START PUSH WIDGET wait_window",
         "TFacebook::LoginCallback with data"]
WINDOW = (244, 234, 163)  # the windows' cream plate
LOGIN, AWARD = (60, 95, 180), (200, 40, 60)  # make_facebook_art.py
SEND, SEND_GREY = (40, 70, 110), (150, 150, 150)  # make_cheats_art.py, make_fbwindows_art.py
ROW = (140, 100, 180)
RAISED, LOW = (250, 240, 200), (200, 180, 130)


def ask_beside_the_backend(tmp):
    os.chmod(tmp, 0o755)  # the backend's own user keeps its records inside
    data = os.path.join(tmp, "data")
    run_support.write_profile(data, run_support.returning_player())
    args = ["--frames", str(FRAMES), "--seed", "7",
            "--input", os.path.join(os.path.dirname(os.path.abspath(__file__)), "ask.txt")]
    return game_beside(tmp, "data", *(args + run_support.shot_args(tmp, SHOTS)))


class AskRunTest(unittest.TestCase):
    def test_the_ask_window_offers_the_login_then_lists_both_tabs_alike_twice(self):
        with run_support.ran_twice(ask_beside_the_backend) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
        # Logged out: the login button with its award, Send grey, no rows.
        self.assertEqual(px["asked"].getpixel((760, 640)), LOGIN)
        self.assertEqual(px["asked"].getpixel((930, 600)), LOGIN)
        self.assertEqual(px["asked"].getpixel((1200, 560)), AWARD)
        self.assertEqual(px["asked"].getpixel((1260, 870)), SEND_GREY)
        self.assertEqual(px["asked"].getpixel((700, 520)), WINDOW)
        # Logged in: rows in the first tab, Send active, the login gone.
        self.assertEqual(px["friends"].getpixel((700, 520)), ROW)
        self.assertEqual(px["friends"].getpixel((1260, 870)), SEND)
        self.assertEqual(px["friends"].getpixel((1200, 560)), WINDOW)
        self.assertEqual(px["friends"].getpixel((520, 300)), RAISED)
        # The second tab raised and filled.
        self.assertEqual(px["all"].getpixel((1420, 300)), RAISED)
        self.assertEqual(px["all"].getpixel((520, 300)), LOW)
        self.assertEqual(px["all"].getpixel((700, 520)), ROW)


if __name__ == "__main__":
    unittest.main()
