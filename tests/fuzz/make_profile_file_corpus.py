#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_profile_file: save files as the game writes
them (scrambled and plain), the start profile, and a few damaged ones."""
import json
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "content", "scripts"))
import make_start_profile  # noqa: E402

KEY = 0x5A  # the profile's scrambling key


def styled(value):
    return make_start_profile.styled(value).encode("utf-8")


def scrambled(text):
    return bytes([0xFF]) + bytes(b ^ KEY for b in text)


def played():
    doc = make_start_profile.document()
    doc["Device"] = ["dev-1", dict(doc["Device"][1], Coins=120, GameVersion="1.5.0",
                                   Boosters={"disco": [1767229200, 2]},
                                   Powerups={"hammer": [3, False]})]
    progress = dict(doc["Progress"][1])
    progress["Progress"] = {"l1": [1, 3, 5000, True], "l2": [2, 1, 900, False]}
    progress["Powerups"] = {"shuffle": [1, True]}
    progress["Version"] = "1.5.0"
    doc["Progress"] = ["prog-1", progress]
    doc["MailId"] = 7
    doc["Profile"] = [None, {"Powerups": {"hammer": [2]}}]
    doc["DynamicCrashFlag"] = True
    return doc


def main():
    out = os.path.join(HERE, "corpus", "profile_file")
    os.makedirs(out, exist_ok=True)
    start = styled(make_start_profile.document())
    seeds = {
        "start_plain.prf": start,
        "start_scrambled.prf": scrambled(start),
        "played_scrambled.prf": scrambled(styled(played())),
        "played_end_marker.prf": scrambled(styled(played())) + bytes([0xFE]),
        "cut_short.prf": scrambled(start)[: len(start) // 2],
        "comment.prf": b"// by hand\n" + json.dumps(played()).encode("utf-8"),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
