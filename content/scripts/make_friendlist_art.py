#!/usr/bin/env python3
"""Draws the help and invite windows' row plate with Pillow and writes their
background layouts.

    make_friendlist_art.py --out DIR

writes, under DIR:
  images/commons/fields/field_message.png  a friend row's plate (660 x 80);
  properties/Notification.xml              the help window's background
                                           layout (scale form);
  properties/InviteFriends.xml             the invite window's background
                                           layout (scale form).
The same inputs give the same bytes.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_window_art import framed, save, write  # noqa: E402

ROW = (52, 110, 170, 255)
ROW_EDGE = (30, 70, 120, 255)

# A 720 x 500 plate on a 760 x 540 picture, the title ribbon over its top.
HELP_FRIENDS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The help window: a 720 x 500 plate on a 760 x 540 picture, the title
     ribbon stretched over its top. -->
<root fw="720" fh="500" bgx="20" bgy="30" w="760" h="540">
  <part file="window.title_plate" x="110" y="2" scalex="1.5"/>
</root>
"""

INVITE_FRIENDS = """<?xml version="1.0" encoding="UTF-8"?>
<!-- The invite window: the help window's plate with a narrower ribbon. -->
<root fw="720" fh="500" bgx="20" bgy="30" w="760" h="540">
  <part file="window.title_plate" x="150" y="2" scalex="1.3"/>
</root>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    out = parser.parse_args().out
    save(framed(660, 80, ROW_EDGE, ROW, 18, 16), out, "images/commons/fields/field_message.png")
    write(out, "properties/Notification.xml", HELP_FRIENDS)
    write(out, "properties/InviteFriends.xml", INVITE_FRIENDS)


if __name__ == "__main__":
    main()
