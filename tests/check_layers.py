#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer, other than
the owner's contract headers (a folder named "contract")."""
import re
import sys

from source_files import source_lines

LAYERS = [  # path prefix, layer
    ("platform/android/", 0), ("platform/host/", 1), ("platform/", 1),
    ("halvex/", 10), ("KivoRavez/", 20), ("game/foundation/", 30),
    ("game/shell/", 40), ("game/match3/", 50), ("game/profile/", 60),
    ("game/map/", 70), ("game/social/", 80), ("game/economy/", 80),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    for prefix, layer in LAYERS:
        if path.startswith(prefix):
            return layer
    return None


def main(root):
    bad = []
    for rel, n, line in source_lines(root):
        m = INCLUDE.match(line)
        if not m:
            continue
        target = m.group(1)
        if target.startswith("host/"):
            target = "platform/host/" + target
        theirs = layer_of(target)
        own = layer_of(rel)
        if theirs is None or own is None or theirs <= own:
            continue
        if "/contract/" in target:
            continue
        bad.append(f"{rel}:{n}: includes {m.group(1)} from a higher layer")
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
