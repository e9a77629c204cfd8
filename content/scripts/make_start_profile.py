#!/usr/bin/env python3
"""Writes the profile a new player starts with.

    make_start_profile.py --out DIR

writes DIR/properties/startProfile.prf: a whole profile document as plain
JSON in the styled form the game writes (three-space indents, a final line
feed). Both records are not stored on the backend yet (empty ids); the
player starts with 0 coins, 5 of 5 lives, two hammers and one of each other
power-up (name: [count, first use still to come]), no boosters, no level
results and the tutorial off (a run's --tutorials switch turns it on).
"""

import argparse
import json
import os

DEVICE = {
    "Coins": 0,
    "CoinsSpent": 0,
    "Hearts": 5,
    "Timer": 0,
    "GameTime": 0,
    "lastGameTime": 0,
    "PurchaseCount": 0,
    "Boosters": {},
    "Powerups": {
        "hammer": [2, True],
        "vert_line": [1, True],
        "shuffle": [1, True],
        "exchange": [1, True],
    },
    "UpdateVersion": 0.0,
    "NewsVersion": 0,
    "ObjectVersion": {},
    "OfferStartTime": {},
    "GPLogin": True,
}

PROGRESS = {
    "Progress": {},
    "Tutorial": {"isTutorial": False, "step": 0, "events": []},
    "Awards": {"Levels": {}, "Missions": {}},
    "Bonuses": {},
    "FirstLaunchMatch3": True,
    "FirstMatch3Level": 0,
    "FirstRateIt": False,
    "LastWinYear": 0,
    "MaxHearts": 5,
    "Paying": False,
    "Shopper": False,
    "Buildings": [],
    "Chronology": {"OpenBuild": {}},
    "Castles": {},
    "CarriageLevel": 0,
    "CT": 0,
    "CurrentChapter": 1,
    "MultideviceCount": 0,
}


def document():
    return {"Device": ["", DEVICE], "Progress": ["", PROGRESS], "LoginStatus": False}


def styled(value):
    return json.dumps(value, indent=3, sort_keys=True, separators=(",", " : ")) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    folder = os.path.join(out, "properties")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "startProfile.prf"), "w", encoding="utf-8", newline="\n") as f:
        f.write(styled(document()))


if __name__ == "__main__":
    main()
