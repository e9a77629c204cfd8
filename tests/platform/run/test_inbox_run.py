#!/usr/bin/env python3
"""The mailbox on the main road: a returning player logged in to Facebook
starts `scripts/run --headless --seed 7 --input inbox.txt` beside the
backend with the sample records. On the map, where two friends' carriages
stand on their points, once the invite window the map offers is closed with
the back key, (frame 1090) the messages
pigeon's badge counts 7: four entries of the player's mailbox (the old-format
text and the emptier copy of the mailbox, which the read deletes, count
none), the developers' news, whose picture came from the backend's TLS, and
two friends' news. Its tap opens the inbox (frame 1490): the news, then
Oskar's life. Accept answers Tilda's ask with a life (the request
"FACEBOOK_SEND_LIVE", then "sl" in Tilda's mailbox) and takes Ivo's moves for
level 5; the lives are full, so Oskar's and Wren's lives wait. The window
closes once the request is sent and the map counts 5 (frame 1890). Opened
again (frame 2340), the tap on Oskar's castle news moves the map to castle 3
and closes the inbox (frame 2540). Two runs give the same frames."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_backend_run import game_beside  # noqa: E402

ME, OSKAR, TILDA, IVO, WREN = ("1000000000001%02d" % n for n in (1, 2, 3, 4, 5))
FRAMES = 2550
SHOTS = {"count": 1090, "inbox": 1490, "answered": 1890, "again": 2340, "castle": 2540}
MARKS = ["START PUSH WIDGET Messages_Window", "Request is sent",
         "SCENE ON POP - id: Messages_Window code: 0", "START PUSH WIDGET Messages_Window",
         "ReturnToCastle : 3", "SCENE ON POP - id: Messages_Window code: 0"]
BADGE = (220, 40, 40)
WHITE = (255, 255, 255)
PLATE = (244, 234, 163)
ROW = (96, 62, 150)
CARRIAGE = (150, 70, 40)


def logged_in_player(tmp):
    os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
    document = run_support.map_player(5)
    document["LoginStatus"] = True
    run_support.write_profile(os.path.join(tmp, "data"), document)
    args = ["--frames", str(FRAMES), "--seed", "7",
            "--input", os.path.join(os.path.dirname(os.path.abspath(__file__)), "inbox.txt")]
    args += run_support.shot_args(tmp, SHOTS)
    records = os.path.join(os.environ["HALVEX_CONTENT"], "backend", "seed.json")
    return game_beside(tmp, "data", *args, records=records)


class InboxRunTest(unittest.TestCase):
    def test_the_count_then_the_inbox_whose_accept_answers_and_takes_once(self):
        with run_support.ran_twice(logged_in_player) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
            with open(os.path.join(a, "data.backend", "calls.json")) as f:
                calls = [c for c in json.load(f)
                         if c["body"].get("settings", {}).get("ClassName") == "Notifications"]
            picture = os.path.join(a, "data", run_support.GAME_FOLDER, "devNews", "mill.png")
            self.assertTrue(os.path.exists(picture))
        # Two friends' carriages stand on their points 8 and 4 of the
        # logged-in player's map, their bodies in the first carriage colour.
        self.assertEqual(px["count"].getpixel((1530, 210)), CARRIAGE)
        self.assertEqual(px["count"].getpixel((1530, 760)), CARRIAGE)
        # The badge beside the pigeon, white digits on red: a 7 has its bar
        # at the top right, a 5 at the top left; the inbox's plate and rows.
        self.assertEqual(px["count"].getpixel((152, 300)), BADGE)
        self.assertEqual(px["count"].getpixel((175, 300)), WHITE)
        self.assertEqual(px["inbox"].getpixel((370, 108)), PLATE)
        self.assertEqual(px["inbox"].getpixel((1400, 640)), ROW)
        self.assertNotEqual(px["answered"].getpixel((370, 108)), PLATE)
        self.assertEqual(px["answered"].getpixel((152, 300)), WHITE)
        self.assertEqual(px["answered"].getpixel((175, 300)), BADGE)
        self.assertEqual(px["again"].getpixel((370, 108)), PLATE)
        self.assertNotEqual(px["castle"].getpixel((370, 108)), PLATE)
        # The read of the player's and the playing friends' mailboxes, the
        # emptier own copy deleted; then the write cycle: the read of the
        # send, the fresh read just before the write, one save.
        self.assertEqual([c["function"] for c in calls],
                         ["getObjects", "deleteObjects2", "getObjects", "getObjects", "saveObjects"])
        own, tilda = calls[-1]["body"]["data"]
        self.assertEqual(own["fb_id"], ME)
        self.assertEqual(sorted(own["list"]), [OSKAR, WREN])
        self.assertEqual(tilda, {"fb_id": TILDA, "list": {ME: ["sl"]}})
        # Ivo's moves for level 5, once; the lives stay full.
        self.assertEqual(saved["Progress"][1]["Bonuses"], {"5": 3})
        self.assertEqual(saved["Device"][1]["Hearts"], 5)


if __name__ == "__main__":
    unittest.main()
