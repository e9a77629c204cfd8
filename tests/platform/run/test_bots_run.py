#!/usr/bin/env python3
"""Plays tests/match3/level/bots.txt on level 9 as `scripts/run --headless
--level 9 --seed 7 --input bots.txt` does: after the first move the level's
piece bots take their turn (the wanderer hit by the line dies, the others
walk, the flower bot attacks), and two runs give the same frames."""
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402

# Frames: the board before the first move, the bots walking, after both moves.
SHOTS = {"before": 700, "walking": 900, "after": 1300}


class BotsRunTest(unittest.TestCase):
    def test_the_bots_take_their_turn_after_a_move_alike_twice(self):
        with run_support.played_twice(9, "bots.txt", SHOTS) as (runs, (a, b)):
            for r in runs:
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertIn("MATCH3 OPENING: level 9, 9 x 9 cells", r.stderr)
            self.assertEqual(run_support.differing_shots((a, b), SHOTS), [])
            self.assertNotEqual(run_support.shot(a, "before"), run_support.shot(a, "walking"))
        anims = [re.findall(r"PLAY BOT (\w+) ANIM: (\w+)", r.stderr) for r in runs]
        self.assertEqual(anims[0], anims[1])
        walked = {name for name, anim in anims[0] if anim == "move"}
        self.assertGreaterEqual(len(walked), 3, anims[0])


if __name__ == "__main__":
    unittest.main()
