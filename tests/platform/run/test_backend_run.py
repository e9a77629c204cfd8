#!/usr/bin/env python3
"""Runs the game headless with the REST backend beside it, as scripts/run
does: a seeded run gives the same frames and the same backend calls twice,
and the backend is gone once the game has ended. Back from a long absence
the game asks the backend its time; without one it says so and plays on
with the same frames."""
import filecmp
import json
import os
import socket
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_support import game_command  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BACKEND = os.path.join(ROOT, "tests", "backend", "backend.py")
# The offer system's start-up cloud check asks for the offers file and the
# bank's sale file in one frame, on threads of their own: they may arrive in
# either order, and between the device's calls.
CLOUD_CHECK = ("bank_action", "offers")


def asked_file(call):
    """The sale file a call asks for, or None."""
    settings = call["body"].get("settings", {})
    if call["function"] != "getObjects" or settings.get("ClassName") != "action":
        return None
    for c in settings.get("constraint", []):
        if c[:2] == ["filename", "equalTo"]:
            return c[2]
    return None


def apart(calls):
    """The calls in order without the cloud check's, and the cloud check's
    in a fixed order."""
    checks = [c for c in calls if asked_file(c) in CLOUD_CHECK]
    return ([c for c in calls if asked_file(c) not in CLOUD_CHECK],
            sorted(checks, key=lambda c: json.dumps(c, sort_keys=True)))


def game_beside(tmp, name, *args, records=None, frozen_at=1767225600):
    """The game on tmp/name beside a backend kept in tmp/name.backend, its
    clock frozen at frozen_at (the run's --epoch); a backend made fresh
    starts with the records file's records."""
    data = os.path.join(tmp, name)
    cmd = [sys.executable, BACKEND, "beside", "--data", data + ".backend",
           "--frozen-at", str(frozen_at)]
    if records:
        cmd += ["--records", records]
    cmd += ["--"] + game_command(data, *args)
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
            self.assertEqual(apart(runs[0][1]), apart(runs[1][1]))


    def test_back_from_a_long_absence_the_game_asks_the_backend_its_time(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.chmod(tmp, 0o755)
            away = os.path.join(tmp, "away.txt")
            with open(away, "w") as f:
                f.write("60 pause\n61 resume 2500\n")

            def run(name):
                args = ["--seed", "7", "--frames", "200", "--input", away,
                        "--log", os.path.join(tmp, name + ".log"),
                        "--screenshot", os.path.join(tmp, name + ".png")]
                if name == "beside":
                    return game_beside(tmp, name, *args)
                # Alone, pointed at a port nobody listens on.
                with socket.socket() as s:
                    s.bind(("127.0.0.1", 0))
                    port = s.getsockname()[1]
                env = dict(os.environ, HALVEX_SERVER_URL="https://127.0.0.1:%d/1/functions/" % port)
                return subprocess.run(game_command(os.path.join(tmp, name), *args), env=env,
                                      capture_output=True, text=True, timeout=600)
            with ThreadPoolExecutor(2) as pool:
                runs = dict(zip(("beside", "alone"), pool.map(run, ("beside", "alone"))))
            logs = {}
            for name, r in runs.items():
                self.assertEqual(r.returncode, 0, r.stderr[-4000:])
                with open(os.path.join(tmp, name + ".log"), errors="replace") as f:
                    logs[name] = f.read()
                for secret in ("local-rest-key", "local-app-id"):
                    self.assertNotIn(secret, logs[name])
            with open(os.path.join(tmp, "beside.backend", "calls.json")) as f:
                calls = json.load(f)
            # The start-up asks for this game version's entry and the
            # loading screen for newer content; a first launch looks for this
            # device's record and registers one; after the absence the clock
            # asks its time and the sales ask for a newer power-up sale.
            content = [c for c in calls if c["function"] == "getObjects" and
                       c["body"]["settings"]["ClassName"] in ("UpdatesVer", "Updates")]
            self.assertEqual([c["body"]["settings"]["ClassName"] for c in content],
                             ["UpdatesVer", "Updates"], calls)
            # The loading screen of a player not logged in to Facebook reads
            # the developers' news, once.
            news = [c for c in calls if c["function"] == "getObjects" and
                    c["body"]["settings"]["ClassName"] == "Message_dev"]
            self.assertEqual(len(news), 1, calls)
            self.assertIn(["language", "containedIn", ["en", "all"]], news[0]["body"]["settings"]["constraint"])
            calls = [c for c in calls if c not in content and c not in news]
            # The offer system's start-up asks once for both files, newer
            # than the versions held.
            calls, checks = apart(calls)
            self.assertEqual([asked_file(c) for c in checks], list(CLOUD_CHECK), checks)
            for c in checks:
                self.assertIn(["version", "greaterThan", 0], c["body"]["settings"]["constraint"], c)
            # The clock's question and the sale's go out in one frame, on
            # threads of their own: they may arrive in either order.
            self.assertEqual([c["function"] for c in calls[:2]], ["getObjects", "saveObjects"], calls)
            self.assertEqual(sorted(c["function"] for c in calls[2:]), ["getObjects", "getServerTime"], calls)
            self.assertEqual(calls[0]["body"]["settings"]["ClassName"], "Devices", calls[0])
            self.assertEqual(calls[1]["body"]["data"][0]["Facebook_ID"], "", calls[1])
            [asked] = [c for c in calls[2:] if c["function"] == "getObjects"]
            sale = asked["body"]["settings"]
            self.assertEqual(sale["ClassName"], "action", asked)
            self.assertIn(["filename", "equalTo", "action_powerup"], sale["constraint"], asked)
            self.assertIn(["version", "greaterThan", 0], sale["constraint"], asked)
            self.assertIn("ServerTime:: Got Time from server! New timeOffset = ", logs["beside"])
            self.assertIn("ParseManager: query 0 reached no backend", logs["alone"])
            self.assertIn("Timeout! New timeOffset = 0", logs["alone"])
            self.assertTrue(filecmp.cmp(os.path.join(tmp, "beside.png"),
                                        os.path.join(tmp, "alone.png"), shallow=False))


if __name__ == "__main__":
    unittest.main(verbosity=2)
