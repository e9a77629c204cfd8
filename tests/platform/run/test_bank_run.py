#!/usr/bin/env python3
"""The bank on the main road: a returning player with 100 coins starts the
game with `scripts/run --headless --seed 3 --input bank.txt`; Play leads to
the map, whose coin button opens the bank over the invitation to sign in
with Google (frame 900); after OK the six bundles show the desktop
store's local prices (frame 955); the first bundle's buy press is paid by
the desktop store, its coins fly from the pile to the counter (frame 1010)
and the panel shows the new balance once they land (frame 1200). The save
file holds the 35 coins once; a second run on the same folder keeps them
and credits nothing again. Two first runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = 1210
SHOTS = {"invitation": 900, "prices": 955, "flying": 1010, "balance": 1200}
MARKS = ["START PUSH WIDGET bankWindow", "START PUSH WIDGET mConnectGoogle",
         "POP WIDGET mConnectGoogle",
         "StoreKit::Purchased() coins.pack.1 coins 35",
         "StoreKit::Purchased() coins.pack.1 saved", "Bank: coin_fly"]
WINDOW = (244, 234, 163)  # the windows' cream plate
BUY = (60, 170, 70)       # the bundles' green buy buttons
RIBBON = (200, 50, 40)    # the title ribbon, make_window_art.py
PLATE = (738, 620)        # the plate between the first two bundles
# The left ends of the six buy buttons, two rows of three.
BUTTONS = [(x, y) for y in (544, 903) for x in (364, 853, 1342)]


def buyer(tmp):
    document = run_support.returning_player()
    document["Device"][1]["Coins"] = 100
    run_support.write_profile(os.path.join(tmp, "data"), document)
    args = ["--frames", str(FRAMES), "--seed", "3", "--input", os.path.join(HERE, "bank.txt")]
    return run_support.game(tmp, *(args + run_support.shot_args(tmp, SHOTS)))


def returning(tmp):
    """The same folder again: Play, and the map with its coin counter."""
    path = os.path.join(tmp, "again.txt")
    with open(path, "w") as f:
        f.write("300 tap 960 770\n")
    return run_support.game(tmp, "--frames", "700", "--seed", "3", "--input", path,
                            "--screenshot-at", "690=%s" % os.path.join(tmp, "again.png"))


def coins(tmp):
    saved = run_support.read_profile(run_support.profile_path(os.path.join(tmp, "data")))
    return saved["Device"][1]["Coins"]


class BankRunTest(unittest.TestCase):
    def test_a_bundle_bought_on_the_map_is_credited_once_and_kept_alike_twice(self):
        with run_support.ran_twice(buyer) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            self.assertEqual(coins(a), 135)
            again = returning(a)
            self.assertEqual(again.returncode, 0, again.stderr[-4000:])
            self.assertNotIn("StoreKit::Purchased()", again.stderr)
            self.assertEqual(coins(a), 135)
        # The invitation's dark plate covers the bank's middle; then the
        # bank's plate and its six buy buttons, each with its price in white.
        self.assertNotEqual(px["invitation"].getpixel(PLATE), WINDOW)
        for name in ("prices", "flying", "balance"):
            self.assertEqual(px[name].getpixel(PLATE), WINDOW, name)
            for x, y in BUTTONS:
                self.assertEqual(px[name].getpixel((x, y)), BUY, (name, x, y))  # left of the price
                price = px[name].crop((x, y - 30, x + 230, y + 30)).getdata()
                self.assertGreater(sum(1 for p in price if p == (255, 255, 255)), 1000, (name, x, y))
            # The white title stands on its ribbon, either side of the word.
            self.assertEqual(px[name].getpixel((791, 198)), RIBBON, name)
            self.assertEqual(px[name].getpixel((1180, 198)), RIBBON, name)
        # The coin panel's number changes once the coins have landed, not
        # while they fly.
        digits = (80, 30, 300, 110)
        panel = {name: px[name].crop(digits).tobytes() for name in SHOTS}
        self.assertEqual(panel["prices"], panel["flying"])
        self.assertNotEqual(panel["flying"], panel["balance"])


if __name__ == "__main__":
    unittest.main()
