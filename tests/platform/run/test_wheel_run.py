#!/usr/bin/env python3
"""The wheel on the main road: a returning player who has won levels 1-24
starts the game with `scripts/run --headless --seed 5 --input wheel.txt`;
the map shows the daily reward (frame 515), whose Collect credits day 1's
10 coins; the HUD's wheel button opens the paid wheel (frame 760), whose
first spin is free; the wheel turns (frame 820); Stop a second into the
spin, the wheel comes to rest and shows its prize over the dimmed wheel
(frame 1180); Collect credits nothing
more (the prize was saved when the spin began) and the back key closes the
wheel (frame 1440). The save file holds the day's and the prize's coins
once, the spin counted and the cycle on day 2. Two runs give the same
frames and the same save file.

The kill table: a run killed (SIGKILL) as its log shows a line, then a
restart on the same folder, as a phone's system would leave it. A paid spin
killed once saved keeps its prize and its price, once each; day 1 killed in
its coin flight shows day 1 again and credits it once; day 3 killed between
its Collect and the free spin shows day 3 again; killed after the free spin,
the map shows no daily reward and the prize stays once."""
import os
import re
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_support  # noqa: E402
from test_profile_run import run_until  # noqa: E402

FRAMES = 1450
SHOTS = {"daily": 515, "wheel": 760, "spin": 820, "prize": 1180, "closed": 1440}
WHEEL_BOX = (680, 210, 1240, 780)  # the wheel on the 1920 x 1080 screen
MARKS = ["START PUSH WIDGET DailyReward", "SCENE ON POP - id: DailyReward code: 0",
         " TWheelOfFortune Reading wheel_of_fortune.json success",
         "START PUSH WIDGET WheelOfFortune", "SCENE ON POP - id: WheelOfFortune code: 0"]
WINDOW = (244, 234, 163)  # the windows' cream plate
SEED = 5
EPOCH = 1767225600  # the headless run's server clock at its first frame
PRICE = 5  # a paid spin
POWERUPS = ("hammer", "shuffle", "vert_line", "exchange")
# The taps of the kill table's runs: Play on the menu, Collect on the daily
# reward, the HUD's wheel button, Spin.
PLAY, COLLECT, WHEEL, SPIN = "300 tap 960 770", "520 tap 959 870", "700 tap 121 540", "780 tap 960 935"


def player_past_the_wheel(tmp):
    return run_support.on_the_map(
        tmp, 24, 200, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wheel.txt"), SHOTS, FRAMES,
        seed=SEED)


def held(document):
    """What a prize can add to: coins, power-ups, boosters."""
    device = document["Device"][1]
    held = {"coins": device["Coins"]}
    for name in POWERUPS:
        held[name] = device.get("Powerups", {}).get(name, [0])[0]
    for name, booster in device.get("Boosters", {}).items():
        held[name] = booster.get("count", 0)
    return held


def prize_gain(name, amount):
    """What the prize named in the spin's log line adds."""
    if name.startswith("coins"):
        return {"coins": amount}
    if name == "box":
        return {p: amount for p in POWERUPS}
    return {name: amount}


def kill_case(tmp, daily, paid_spins, killed_input, mark, restart_input, restart_frames):
    """A player past the wheel with 200 coins and the daily record given,
    run until the log shows mark and killed there, then restarted on the same
    folder; the killed run's log, its exit code, the save file it left, the
    restart's result and the save file after it."""
    document = run_support.map_player(24)
    document["Device"][1]["Coins"] = 200
    progress = document["Progress"][1]
    progress["WheelOfFortune"] = {"SBR": paid_spins, "SFR": 0, "ID": [0, 0]}
    if daily is not None:
        progress["DailyReward"] = daily
    data = os.path.join(tmp, "data")
    run_support.write_profile(data, document)
    inputs = []
    for name, lines in (("killed", killed_input), ("restart", restart_input)):
        inputs.append(os.path.join(tmp, name + ".txt"))
        with open(inputs[-1], "w") as f:
            f.write("\n".join(lines) + "\n")
    log, code = run_until(tmp, mark, "--frames", "1400", "--seed", str(SEED), "--input", inputs[0])
    left = run_support.read_profile(run_support.profile_path(data))
    again = run_support.game(tmp, "--frames", str(restart_frames), "--seed", str(SEED), "--input", inputs[1])
    return log, code, left, again, run_support.read_profile(run_support.profile_path(data))


class WheelRunTest(unittest.TestCase):
    def assert_killed(self, log, code, mark):
        self.assertEqual(code, -9, log[-4000:])
        self.assertIn(mark, log)

    def test_a_kill_at_each_credits_log_line_gives_each_credit_once_after_a_restart(self):
        due_day_3 = {"currday": 3, "lastrun": EPOCH - 90000}
        not_due = {"currday": 2, "lastrun": EPOCH}
        cases = {
            "paid spin saved": (not_due, 1, [PLAY, WHEEL, SPIN], "TWheelOfFortune: buy spin 2 saved",
                                [PLAY], 600),
            "day 1 in its flight": (None, 1, [PLAY, COLLECT], "DailyReward: day 1 collected",
                                    [PLAY, COLLECT], 900),
            "day 3 collected, not spun": (due_day_3, 1, [PLAY, COLLECT],
                                          "SCENE ON POP - id: DailyReward code: -55", [PLAY, COLLECT, SPIN], 1000),
            "day 3's free spin saved": (due_day_3, 1, [PLAY, COLLECT, SPIN], "TWheelOfFortune: free spin 1 saved",
                                        [PLAY], 700),
        }
        with tempfile.TemporaryDirectory() as root:
            def one(item):
                name, args = item
                tmp = os.path.join(root, name.replace(" ", "_").replace("'", ""))
                os.makedirs(tmp)
                return name, kill_case(tmp, *args)
            with ThreadPoolExecutor(2) as pool:
                results = dict(pool.map(one, cases.items()))
        start = {"coins": 200}

        with self.subTest("paid spin saved"):
            log, code, left, again, after = results["paid spin saved"]
            self.assert_killed(log, code, cases["paid spin saved"][3])
            name, amount = re.search(r"buy spin 2 saved, prize (\w+) x(\d+)", log).groups()
            gain = prize_gain(name, int(amount))
            self.assertEqual(left["Progress"][1]["WheelOfFortune"]["SBR"], 2)
            self.assertEqual(held(left)["coins"], 200 - PRICE + gain.get("coins", 0))
            self.assertEqual(again.returncode, 0, again.stderr[-4000:])
            self.assertEqual(held(after), held(left))
            self.assertEqual(after["Progress"][1]["WheelOfFortune"]["SBR"], 2)
            self.assertNotIn("DailyReward: day", again.stderr)

        with self.subTest("day 1 in its flight"):
            log, code, left, again, after = results["day 1 in its flight"]
            self.assert_killed(log, code, cases["day 1 in its flight"][3])
            self.assertEqual(held(left)["coins"], 200)
            self.assertNotIn("currday", left["Progress"][1].get("DailyReward", {}))
            self.assertEqual(again.returncode, 0, again.stderr[-4000:])
            self.assertIn("DailyReward: day 1\n", again.stderr)
            self.assertEqual(again.stderr.count("DailyReward: day 1 credited 10 coins"), 1)
            self.assertEqual(held(after)["coins"], 210)
            self.assertEqual(after["Progress"][1]["DailyReward"]["currday"], 2)

        with self.subTest("day 3 collected, not spun"):
            log, code, left, again, after = results["day 3 collected, not spun"]
            self.assert_killed(log, code, cases["day 3 collected, not spun"][3])
            self.assertEqual(left["Progress"][1]["DailyReward"], due_day_3)
            self.assertEqual(again.returncode, 0, again.stderr[-4000:])
            self.assertIn("DailyReward: day 3\n", again.stderr)
            name, amount = re.search(r"free spin 1 saved, prize (\w+) x(\d+)", again.stderr).groups()
            gain = prize_gain(name, int(amount))
            for key, value in held(after).items():
                self.assertEqual(value, held(left).get(key, 0) + gain.get(key, 0), key)
            self.assertEqual(after["Progress"][1]["WheelOfFortune"]["SFR"], 1)
            self.assertEqual(after["Progress"][1]["DailyReward"]["currday"], 1)

        with self.subTest("day 3's free spin saved"):
            log, code, left, again, after = results["day 3's free spin saved"]
            self.assert_killed(log, code, cases["day 3's free spin saved"][3])
            name, amount = re.search(r"free spin 1 saved, prize (\w+) x(\d+)", log).groups()
            gain = prize_gain(name, int(amount))
            self.assertEqual(held(left)["coins"], start["coins"] + gain.get("coins", 0))
            self.assertEqual(left["Progress"][1]["DailyReward"]["currday"], 1)
            self.assertEqual(left["Progress"][1]["WheelOfFortune"]["SFR"], 1)
            self.assertEqual(again.returncode, 0, again.stderr[-4000:])
            self.assertNotIn("DailyReward: day", again.stderr)
            self.assertIn("SceneRoradu::Run", again.stderr)
            self.assertEqual(held(after), held(left))

    def test_the_daily_reward_then_a_free_first_spin_credit_once_alike_twice(self):
        with run_support.ran_twice(player_past_the_wheel) as (runs, (a, b)):
            run_support.check_alike(self, runs, (a, b), MARKS, SHOTS)
            px = run_support.pictures(a, SHOTS)
            saved = run_support.read_profile(run_support.profile_path(os.path.join(a, "data")))
            self.assertEqual(run_support.read_profile(run_support.profile_path(os.path.join(b, "data"))), saved)
        self.assertEqual(px["daily"].getpixel((700, 900)), WINDOW)
        self.assertEqual(px["wheel"].getpixel((1300, 300)), WINDOW)
        self.assertEqual(px["prize"].getpixel((1300, 300)), WINDOW)
        # The wheel turns between Spin and Stop.
        self.assertEqual(px["spin"].getpixel((1300, 300)), WINDOW)
        self.assertNotEqual(px["wheel"].crop(WHEEL_BOX).tobytes(), px["spin"].crop(WHEEL_BOX).tobytes())
        self.assertNotEqual(px["closed"].getpixel((1300, 300)), WINDOW)
        device, progress = saved["Device"][1], saved["Progress"][1]
        # 200, the day's 10 and the first scripted prize (coins_1: 25 or 30).
        self.assertIn(device["Coins"], (235, 240))
        self.assertEqual(progress["WheelOfFortune"]["SBR"], 1)
        self.assertEqual(progress["DailyReward"]["currday"], 2)


if __name__ == "__main__":
    unittest.main()
