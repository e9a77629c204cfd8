#!/usr/bin/env python3
"""The friends' ranking on the main road, beside the REST backend as
`scripts/run --headless --seed 7 --input ranking.txt` starts it: a returning
player, logged out, taps level 1 on the map; its start window stands beside
the ranking of made-up friends with the connect row and its first-login coin
(frame 540). Connect opens the wait window, which logs in through the
desktop Facebook account (frame 760); its OK closes it and the start window
(the login changed the profile), and level 1's point again shows the ranking
of the Facebook friends' backend scores with the player's row among them and
no connect row (frame 1100)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_backend_run import game_beside  # noqa: E402

FRAMES = 1110
SHOTS = {"fakes": 540, "login": 760, "friends": 1100}
MARKS = ["FriendsSlider::MakeCarriage(fake_friend_1)", "START PUSH WIDGET LevelInfo",
         "START PUSH WIDGET WaitForLogin", "FriendManager::ApplyNewData",
         "FriendsSlider::MakeCarriage(100000000000102)", "POP WIDGET WaitForLogin",
         "SCENE ON POP - id: LevelInfo code: 200", "START PUSH WIDGET LevelInfo"]
# The connect row's coin, a friend's row (make_ranking_art.py), the wait
# window's plate.
COIN, ROW, WAIT = (250, 200, 60), (235, 225, 200), (52, 40, 96)
ROW_SPOT = (1764, 756)  # the fifth row's right end: the coin, then Tilda's row


def ranking_run(tmp):
    data = os.path.join(tmp, "data")
    run_support.write_profile(data, run_support.returning_player())
    records = os.path.join(os.environ["HALVEX_CONTENT"], "backend", "seed.json")
    args = ["--frames", str(FRAMES), "--seed", "7",
            "--input", os.path.join(os.path.dirname(os.path.abspath(__file__)), "ranking.txt")]
    return game_beside(tmp, "data", *(args + run_support.shot_args(tmp, SHOTS)), records=records)


class RankingRunTest(unittest.TestCase):
    def test_made_up_friends_then_a_login_then_the_friends_scores(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
            r = ranking_run(tmp)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            log = r.stdout + r.stderr
            self.assertEqual(run_support.in_order(log, MARKS), MARKS, log[-4000:])
            px = run_support.pictures(tmp, SHOTS)
        self.assertEqual(px["fakes"].getpixel(ROW_SPOT), COIN)
        self.assertEqual(px["login"].getpixel((960, 300)), WAIT)
        self.assertEqual(px["friends"].getpixel(ROW_SPOT), ROW)
        # The logged-in ladder: the player's own name and the friends' rows.
        self.assertIn("FriendsSlider::MakeCarriage(100000000000101)", log)


if __name__ == "__main__":
    unittest.main()
