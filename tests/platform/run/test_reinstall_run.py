#!/usr/bin/env python3
"""A device's progress comes back after a reinstall: a seeded run beside the
backend wins level 8 and backs it up when the level is left; with the save
files gone (the backend keeps its records), the next launch finds the
device's record, asks whether to load it, and Yes loads it: the window says
so with its OK, and the save file holds the level again."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_backend_run import game_beside  # noqa: E402

LEVELS = run_support.LEVEL_INPUTS
DEVICE = ["--seed", "7", "--device-id", "00000000deadbeef"]


class ReinstallRunTest(unittest.TestCase):
    def test_a_reinstall_finds_the_backed_up_progress_and_yes_loads_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)  # the cluster's own user keeps its records inside
            log = os.path.join(tmp, "won.log")
            r = game_beside(tmp, "phone", *DEVICE, "--level", "8", "--frames", "2700", "--input",
                            os.path.join(LEVELS, "win.txt"), "--log", log)
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            with open(log, errors="replace") as f:
                self.assertIn("TProfile::DoBackup()", f.read())
            app_data = os.path.join(tmp, "phone")
            for name in ("player.prf", "player.prf.last"):
                path = run_support.profile_path(app_data, name)
                if os.path.exists(path):
                    os.remove(path)

            log = os.path.join(tmp, "found.log")
            shots = {name: os.path.join(tmp, name + ".png") for name in ("found", "loaded")}
            r = game_beside(tmp, "phone", *DEVICE, "--frames", "300", "--input",
                            os.path.join(LEVELS, "yes.txt"), "--log", log,
                            "--screenshot-at", "200=" + shots["found"],
                            "--screenshot-at", "260=" + shots["loaded"])
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            with open(log, errors="replace") as f:
                text = f.read()
            self.assertEqual(run_support.in_order(text, [
                "Data for first launch FOUND on server", "START PUSH WIDGET loading_question"]),
                ["Data for first launch FOUND on server", "START PUSH WIDGET loading_question"])
            self.assertNotEqual(run_support.shot(tmp, "found"), run_support.shot(tmp, "loaded"))
            saved = run_support.read_profile(run_support.profile_path(app_data))
            self.assertIn("l8", saved["Progress"][1]["Progress"])


if __name__ == "__main__":
    unittest.main()
