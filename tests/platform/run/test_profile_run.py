#!/usr/bin/env python3
"""The player's profile across runs of the game on one app-data folder:
player.prf as a first launch leaves it, a won level kept although the game
is killed right after, the menu greeting the player next time, a damaged
save file set aside for its last copy, the plain form of developer mode and
a folder the game cannot write to."""
import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from run_support import game, in_order, profile_path, read_profile  # noqa: E402

TO_MENU = 250
MENU_MARKS = ["loading profile from device", "RoraduManager::OnPop(MainLoading, 0)",
              "RoraduManager::ChangeState(MENU_STATE)"]


def progress(document):
    return document["Progress"][1]


def run_until(tmp, mark, *args):
    """Runs the game until its log shows mark, then kills it as a phone's
    system would; the log up to there and the exit code."""
    cmd = run_support.game_command(os.path.join(tmp, "data"), *args)
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    try:
        for line in proc.stderr:
            lines.append(line)
            if mark in line:
                proc.send_signal(signal.SIGKILL)
                break
        proc.stderr.close()
        return "".join(lines), proc.wait(timeout=600)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def read_only_run(folder, *args):
    """A run whose app-data folder is mounted read-only (in a namespace of
    its own, so that root cannot write either); None where that cannot be
    made."""
    probe = subprocess.run(["unshare", "-rm", "true"], capture_output=True)
    if probe.returncode != 0:
        return None
    cmd = ["unshare", "-rm", "sh", "-c", 'mount --bind -o ro "$0" "$0" && exec "$@"', folder]
    cmd += run_support.game_command(folder, *args)
    return subprocess.run(cmd, capture_output=True, text=True, timeout=600)


class ProfileRunTest(unittest.TestCase):
    def assert_menu(self, r):
        self.assertEqual(r.returncode, 0, r.stderr[-4000:])
        self.assertEqual(in_order(r.stderr, MENU_MARKS), MENU_MARKS, r.stderr[-4000:])
        self.assertNotIn("No player's profile detected", r.stderr)

    def test_a_won_level_survives_a_kill_and_the_next_run_greets_the_player_at_the_menu(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            log, code = run_until(tmp, "WIN WINDOW INIT END", "--frames", "2400", "--seed", "7",
                                  "--level", "8", "--input",
                                  os.path.join(run_support.LEVEL_INPUTS, "win.txt"))
            self.assertEqual(code, -signal.SIGKILL, log[-4000:])
            self.assertIn("No player's profile detected", log)
            won = progress(read_profile(profile_path(data)))
            level, stars, score, _ = won["Progress"]["l8"]
            self.assertEqual(level, 8)
            self.assertGreaterEqual(stars, 1)
            self.assertGreaterEqual(score, 1000)
            self.assertFalse(won["FirstLaunchMatch3"])

            r = game(tmp, "--frames", str(TO_MENU))
            self.assert_menu(r)
            again = progress(read_profile(profile_path(data)))
            self.assertEqual(again["Progress"]["l8"][:3], [8, stars, score])

    def test_a_first_launch_leaves_the_start_profile_and_a_damaged_file_gives_way_to_its_copy(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            # Three frames are enough: the start profile is on disk, scrambled,
            # and saved again as the run goes to the background at its end.
            r = game(tmp, "--frames", "3")
            self.assertEqual(r.returncode, 0, r.stderr[-4000:])
            marks = ["No player's profile detected", "Start save profile.prf", "LostFocus",
                     "Start save profile.prf"]
            self.assertEqual(in_order(r.stderr, marks), marks)
            self.assertNotIn("cannot write player.prf", r.stderr)
            with open(profile_path(data), "rb") as f:
                self.assertEqual(f.read(1), b"\xff")
            first = read_profile(profile_path(data))
            start = run_support.start_profile()
            self.assertEqual(first["Device"][1]["Hearts"], start["Device"][1]["Hearts"])
            self.assertEqual(first["Device"][1]["Powerups"], start["Device"][1]["Powerups"])
            self.assertEqual(progress(first)["Progress"], {})
            self.assertTrue(progress(first)["FirstLaunchMatch3"])
            self.assertEqual(progress(first)["Version"], first["Device"][1]["GameVersion"])

            # A returning player's file, loaded and saved once, then damaged:
            # it is kept aside and the copy before it loads.
            run_support.write_profile(data, run_support.returning_player(1, 2, 2500))
            self.assertEqual(game(tmp, "--frames", "3").returncode, 0)
            garbage = b"\xff\x00 not a profile"
            with open(profile_path(data), "wb") as f:
                f.write(garbage)
            r = game(tmp, "--frames", str(TO_MENU))
            self.assert_menu(r)
            self.assertIn("TProfile: loading player.prf.last", r.stderr)
            with open(profile_path(data, "player.prf.bad"), "rb") as f:
                self.assertEqual(f.read(), garbage)
            self.assertEqual(progress(read_profile(profile_path(data)))["Progress"]["l1"][:3],
                             [1, 2, 2500])

    def test_developer_mode_keeps_the_save_file_plain(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            run_support.write_profile(data, run_support.returning_player(1, 3, 3500))
            for mode, first_byte in ((["--developer-mode"], b"{"), ([], b"\xff")):
                self.assertEqual(game(tmp, "--frames", "3", *mode).returncode, 0)
                with open(profile_path(data), "rb") as f:
                    self.assertEqual(f.read(1), first_byte, mode)
                self.assertEqual(progress(read_profile(profile_path(data)))["Progress"]["l1"][:3],
                                 [1, 3, 3500])

    def test_a_folder_the_game_cannot_write_is_reported_and_the_game_runs_on(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            run_support.write_profile(data, run_support.returning_player())
            with open(profile_path(data), "rb") as f:
                saved = f.read()
            r = read_only_run(data, "--frames", str(TO_MENU))
            if r is None:
                self.skipTest("no mount namespace for a read-only folder")
            self.assert_menu(r)
            self.assertIn("TProfile::SaveProfile() - cannot write player.prf", r.stderr)
            with open(profile_path(data), "rb") as f:
                self.assertEqual(f.read(), saved)
            self.assertFalse(os.path.exists(profile_path(data, "player.prf.bad")))


if __name__ == "__main__":
    unittest.main()
