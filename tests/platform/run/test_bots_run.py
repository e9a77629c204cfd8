#!/usr/bin/env python3
"""Plays tests/match3/level/bots.txt on level 9 as `scripts/run --headless
--level 9 --seed 7 --input bots.txt` does: after the first move the level's
piece bots take their turn (the wanderer hit by the line dies, the others
walk, the flower bot attacks), and two runs give the same frames."""
import os
import re
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_game_run import game  # noqa: E402

INPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "match3", "level",
                     "bots.txt")
# Frames: the board before the first move, the bots walking, after both moves.
SHOTS = {"before": 700, "walking": 900, "after": 1300}


def play(tmp):
    args = ["--frames", str(max(SHOTS.values())), "--seed", "7", "--level", "9",
            "--input", INPUT]
    for name, frame in SHOTS.items():
        args += ["--screenshot-at", "%d=%s" % (frame, os.path.join(tmp, name + ".png"))]
    return game(tmp, *args)


class BotsRunTest(unittest.TestCase):
    def test_the_bots_take_their_turn_after_a_move_alike_twice(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            with ThreadPoolExecutor(2) as pool:
                runs = list(pool.map(play, (a, b)))
            for r in runs:
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("MATCH3 OPENING: level 9, 9 x 9 cells", r.stderr)
            for name in SHOTS:
                with open(os.path.join(a, name + ".png"), "rb") as f, \
                        open(os.path.join(b, name + ".png"), "rb") as g:
                    self.assertEqual(f.read(), g.read(), name)
            with open(os.path.join(a, "before.png"), "rb") as f, \
                    open(os.path.join(a, "walking.png"), "rb") as g:
                self.assertNotEqual(f.read(), g.read())
        anims = [re.findall(r"PLAY BOT (\w+) ANIM: (\w+)", r.stderr) for r in runs]
        self.assertEqual(anims[0], anims[1])
        walked = {name for name, anim in anims[0] if anim == "move"}
        self.assertGreaterEqual(len(walked), 3, anims[0])


if __name__ == "__main__":
    unittest.main()
