#!/usr/bin/env python3
"""Runs the game headless with the REST backend beside it, as scripts/run
does: a seeded run gives the same frames and the same backend calls twice,
and the backend is gone once the game has ended."""
import filecmp
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_game_run import game_command  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BACKEND = os.path.join(ROOT, "tests", "backend", "backend.py")


def game_beside(tmp, name, *args):
    data = os.path.join(tmp, name)
    cmd = [sys.executable, BACKEND, "beside", "--data", data + ".backend",
           "--frozen-at", "1767225600", "--"] + game_command(data, *args)
    # The limit only guards against a hang on a loaded machine.
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600)


class BackendRunTest(unittest.TestCase):
    def test_seeded_runs_beside_the_backend_repeat(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
            runs = []
            for name in ("one", "two"):
                shot = os.path.join(tmp, name + ".png")
                r = game_beside(tmp, name, "--seed", "7", "--frames", "300", "--screenshot", shot)
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                self.assertNotIn("no backend beside the game", r.stderr)
                self.assertNotIn("records last for this run only", r.stderr)
                backend = os.path.join(tmp, name + ".backend")
                with open(os.path.join(backend, "calls.json")) as f:
                    calls = json.load(f)
                # The backend stopped with the game: its cluster is down.
                self.assertFalse(os.path.exists(
                    os.path.join(backend, "cluster", "pgdata", "postmaster.pid")))
                runs.append((shot, calls))
            self.assertTrue(filecmp.cmp(runs[0][0], runs[1][0], shallow=False))
            self.assertEqual(runs[0][1], runs[1][1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
