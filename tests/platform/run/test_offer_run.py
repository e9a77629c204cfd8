#!/usr/bin/env python3
"""The offers on the main road, beside the loopback backend seeded with the
sample records, as `scripts/run --headless --level 11 --seed 7 --epoch
1771016400 --input offer.txt` starts it on a fresh folder: the first launch
downloads the sample offers file while it plays level 11 in the last three
hours of the offers' fortnight, loses the level as lose.txt does and
returns to the map, where the timed real-money offer's window opens (frame
1800). Its buy button buys "coins.pack.2" from the desktop store: the coins
fly to the HUD's counter while the gift box pops (frame 1870), and the
counter shows the 100 coins (frame 2050). Its close button brings the
one-time coin offer (frame 2200), which pays those 100 coins and pops its
box (frame 2320); once it is closed the map's HUD shows the limited-offer
button with its clock (frame 2700). The save file holds the purchase, the
items of both offers, the running timed offer and the coin offer's
showing. Two runs give the same frames."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_backend_run import game_beside  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "content", "backend"))
import sample_offers  # noqa: E402

FRAMES = 2700
EPOCH = sample_offers.START + sample_offers.DURATION - 3 * 3600
SHOTS = {"timed": 1800, "flight": 1870, "bought": 2050, "once": 2200, "paid": 2320,
         "hud": FRAMES}
SAMPLE = os.path.join(os.environ.get("HALVEX_CONTENT", ""), "backend", "seed.json")
MARKS = ["_offers.xml", "LOSE", "SCENE INIT END", "START PUSH WIDGET offerwindow",
         "PurchaseProcces coins.pack.2", "StoreKit::Purchased() coins.pack.2 coins 100",
         "SCENE ON POP - id: offerwindow code: 0", "Add Event priority = 5 , eventNumber = 18",
         "START PUSH WIDGET offerwindow", "SCENE ON POP - id: offerwindow code: 0"]
PLATE = (150, 110, 190)  # the offer window's inside
BADGE = (250, 200, 50)
CLOCK = (20, 280, 190, 322)  # left, top, right, bottom
BOX = (60, 170, 200)  # the gift box
GROWN_BOX = (1300, 800)  # below the resting box, inside the grown one


def play(tmp):
    os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
    args = ["--frames", str(FRAMES), "--seed", "7", "--level", "11", "--epoch", str(EPOCH),
            "--input", os.path.join(os.path.dirname(os.path.abspath(__file__)), "offer.txt")]
    return game_beside(tmp, "data", *(args + run_support.shot_args(tmp, SHOTS)), records=SAMPLE,
                       frozen_at=EPOCH)


class OfferRunTest(unittest.TestCase):
    def test_both_sample_offers_are_bought_and_the_timed_one_counts_down_alike_twice(self):
        with run_support.ran_twice(play) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
            with open(os.path.join(a, "data", run_support.GAME_FOLDER, "action", "offers.xml"),
                      encoding="utf-8") as f:
                downloaded = f.read()
        for r in runs:
            self.assertNotIn("no backend beside the game", r.stderr)
        # The offers came from the backend.
        self.assertEqual(downloaded, sample_offers.offers_file())
        # The window's plate and its discount badge, over the dimmed map.
        for name in ("timed", "once", "paid"):
            self.assertEqual(px[name].getpixel((500, 700)), PLATE, name)
            self.assertEqual(px[name].getpixel((1440, 330)), BADGE, name)
        # The reward animation: the gift box grows out of its place after
        # each purchase, and rests there before and after.
        for name in ("timed", "bought", "once"):
            self.assertEqual(px[name].getpixel(GROWN_BOX), PLATE, name)
        for name in ("flight", "paid"):
            self.assertEqual(px[name].getpixel(GROWN_BOX), BOX, name)
        # The window has gone: the map's top left is lit again.
        self.assertNotEqual(px["hud"].getpixel((500, 700)), PLATE)
        # The countdown's clock under the HUD's offer button: dimmed behind
        # the window, white once it has closed, its six digits and two
        # colons apart.
        for name, ink in (("timed", (89, 89, 89)), ("hud", (255, 255, 255))):
            clock = px[name].crop(CLOCK)
            columns = [any(clock.getpixel((x, y)) == ink for y in range(clock.height))
                       for x in range(clock.width)]
            glyphs = sum(1 for x, inked in enumerate(columns) if inked and (x == 0 or not columns[x - 1]))
            self.assertEqual(glyphs, 8, name)
        device, progress = saved["Device"][1], saved["Progress"][1]
        self.assertEqual(device["Coins"], 0)
        self.assertEqual(device["PurchaseCount"], 1)
        # Two hammers at the start, two from the timed offer, three from the
        # coin offer; one shuffle at the start and two from the coin offer.
        self.assertEqual(device["Powerups"]["hammer"][0], 7)
        self.assertEqual(device["Powerups"]["shuffle"][0], 3)
        self.assertEqual(progress["OfferSystem"]["CurrentOffer"], "summer_timed")
        self.assertIn("coins_once", device["OfferStartTime"])


if __name__ == "__main__":
    unittest.main()
