#!/usr/bin/env python3
"""A bank sale on the main road: a returning player who has won levels 1-24
finds a local bank sale file of two sale bundles in the app-data folder,
its record running until two days and three hours after the run's epoch.
`scripts/run --headless --seed 7 --input sale.txt`: Play leads to the map,
whose set-up switches the sale on and announces it in the sale window with
its countdown (frame 500); the window's Show opens the bank, over the
invitation to sign in with Google; after OK the bank sells the sale's two
bundles at the desktop store's prices, their old amounts beside the new,
under the sale's countdown (frame 850). The save file holds the running
sale. Two runs give the same frames. Without the file the same player's
map announces nothing."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
EPOCH = 1767225600  # the headless run's default
END = EPOCH + 2 * 86400 + 3 * 3600
FRAMES = 900
SHOTS = {"announcement": 500, "bank": 850}
MARKS = ["Add Event priority = 1 , eventNumber = 16", "START PUSH WIDGET show_action",
         "SCENE ON POP - id: show_action code: -5", "START PUSH WIDGET bankWindow",
         "START PUSH WIDGET mConnectGoogle", "POP WIDGET mConnectGoogle"]
PLATE = (244, 234, 163)          # the windows' cream plate
ANNOUNCED_COUNTDOWN = (220, 0, 89)
BANK_COUNTDOWN = (162, 0, 72)
OLD_AMOUNT = (0, 79, 135)
# What must not cover the countdown: the piles' gold and edges, the popular
# and best badges' fills.
NOT_ON_COUNTDOWN = [(255, 200, 40), (170, 120, 20), (240, 150, 30), (40, 170, 90)]
TAG_FILL = (255, 240, 120)       # the percent tags' light face
# Where the sale window stands, the bank's band under its title and its
# first two bundles, on the 1920 x 1080 screen.
WINDOW = (470, 110, 1450, 870)
TOP_BAND = (280, 200, 1700, 420)
FIRST_BUNDLES = (280, 250, 1200, 650)
# The sale file as the download leaves it: its end written in.
SALE = {"type": "sale", "time": END, "segment": {}, "items": [
    {"price_id": "coins.sale.1", "gold_count": 70, "old_price": 35, "button_id": 0,
     "percent": 50, "popular": False, "best": True, "item_id": "", "item_count": 0, "type": ""},
    {"price_id": "coins.sale.2", "gold_count": 200, "old_price": 100, "button_id": 1,
     "percent": 50, "popular": True, "best": False, "item_id": "", "item_count": 0, "type": ""}]}


def player(tmp, with_sale):
    document = run_support.map_player(24)
    document["Device"][1]["Coins"] = 100
    if with_sale:
        # The bank rotation asked for "local_1"; the sale runs until END.
        document["Progress"][1]["Action"] = {"endTime": END, "last": "local_1", "firstLaunch": False}
        action = os.path.join(tmp, "data", run_support.GAME_FOLDER, "action")
        os.makedirs(action)
        with open(os.path.join(action, "bank_local_action.xml"), "w", encoding="utf-8") as f:
            json.dump(SALE, f)
    run_support.write_profile(os.path.join(tmp, "data"), document)


def on_sale(tmp):
    player(tmp, True)
    args = ["--frames", str(FRAMES), "--seed", "7", "--input", os.path.join(HERE, "sale.txt")]
    return run_support.game(tmp, *(args + run_support.shot_args(tmp, SHOTS)))


def without_sale(tmp):
    player(tmp, False)
    path = os.path.join(tmp, "play.txt")
    with open(path, "w") as f:
        f.write("300 tap 960 770\n")
    shots = {"announcement": SHOTS["announcement"]}
    return run_support.game(tmp, "--frames", str(SHOTS["announcement"] + 10), "--seed", "7",
                            "--input", path, *run_support.shot_args(tmp, shots))


def count(image, box, colour):
    return sum(1 for p in image.crop(box).getdata() if p == colour)


def countdown_box(image):
    """The box round the bank's countdown pixels in the band under its title."""
    left, top = TOP_BAND[0], TOP_BAND[1]
    crop = image.crop(TOP_BAND)
    xs, ys = [], []
    for i, p in enumerate(crop.getdata()):
        if p == BANK_COUNTDOWN:
            xs.append(i % crop.width)
            ys.append(i // crop.width)
    return (left + min(xs), top + min(ys), left + max(xs) + 1, top + max(ys) + 1)


class SaleRunTest(unittest.TestCase):
    def test_a_bank_sale_file_is_announced_on_the_map_and_sold_in_the_bank_alike_twice(self):
        with run_support.ran_twice(on_sale) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            # The game's triggers file is read whole.
            self.assertNotIn("triggers.xml load error", runs[0].stderr)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
            self.assertTrue(os.path.exists(os.path.join(a, "data", run_support.GAME_FOLDER, "action",
                                                        "bank_local_action.xml")))
        # The announcement's countdown on its plate; the bank's countdown
        # in the band under its title, and the old amounts on the first
        # bundles.
        announcement = px["announcement"]
        self.assertEqual(announcement.getpixel((800, 640)), PLATE)
        self.assertGreater(count(announcement, WINDOW, ANNOUNCED_COUNTDOWN), 1000)
        bank = px["bank"]
        self.assertGreater(count(bank, TOP_BAND, BANK_COUNTDOWN), 1000)
        self.assertGreater(count(bank, FIRST_BUNDLES, OLD_AMOUNT), 200)
        # The countdown reads clear of piles and badges, and the two -50%
        # tags show whole, not half under their buttons.
        line = countdown_box(bank)
        for colour in NOT_ON_COUNTDOWN:
            self.assertEqual(count(bank, line, colour), 0, colour)
        self.assertGreater(count(bank, FIRST_BUNDLES, TAG_FILL), 3000)
        action = saved["Progress"][1]["Action"]
        self.assertTrue(action["active"])
        self.assertEqual(action["endTime"], END)
        self.assertEqual(action["last"], "local_1")

        with tempfile.TemporaryDirectory() as tmp:
            r = without_sale(tmp)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            self.assertIn("SCENE INIT END", r.stderr)
            self.assertNotIn("START PUSH WIDGET show_action", r.stderr)
            plain = run_support.pictures(tmp, {"announcement": 0})["announcement"]
        self.assertEqual(count(plain, WINDOW, ANNOUNCED_COUNTDOWN), 0)


if __name__ == "__main__":
    unittest.main()
