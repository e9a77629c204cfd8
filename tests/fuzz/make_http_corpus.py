#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_http: the loopback peer's canned answers."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "halvex", "network"))
import http_peer  # noqa: E402

out = os.path.join(HERE, "corpus", "http")
os.makedirs(out, exist_ok=True)
for name, answer in http_peer.ANSWERS.items():
    if name == "gzip-bomb" or not answer:
        continue
    with open(os.path.join(out, name + ".txt"), "wb") as f:
        f.write(answer)
