#!/usr/bin/env python3
"""Fails when our code draws from the C library's global generators (rand,
random, the *rand48 family, std::random_shuffle): every draw goes through a
seeded generator object, so a seed and an input replay a run exactly.

    check_generators.py ROOT          checks ROOT's sources
    check_generators.py --self-test   checks the check on a few lines
"""
import re
import sys

from source_files import source_lines

NAMES = (r"rand|srand|random|srandom|drand48|erand48|lrand48|nrand48|mrand48|jrand48|"
         r"srand48|seed48|lcong48|random_shuffle")
# A call of one of those names that is not a member (x.rand(), p->rand(),
# Name::rand()) unless it is the standard library's (std::rand()).
CALL = re.compile(r"(?:(?<![\w.>:])|(?<=std::))(?:" + NAMES + r")\s*\(")


def offending(line):
    code = line.split("//", 1)[0]
    return CALL.search(code) is not None


def self_test():
    bad = ["int x = rand();", "  srand48(time(nullptr));", "std::random_shuffle(a, b);",
           "long v = lrand48() % 6;", "y = std::rand() % 3;"]
    good = ["int x = Kivo::Rand(5);", "gen.lrand48();", "mRand->random();", "// rand() here",
            "Board::random(3);", "int operand(int);", "brand(2);"]
    wrong = [l for l in bad if not offending(l)] + [l for l in good if offending(l)]
    for l in wrong:
        print("check_generators: misjudged:", l)
    return 1 if wrong else 0


def main(root):
    bad = ["%s:%d: %s" % (rel, n, line.strip()) for rel, n, line in source_lines(root) if offending(line)]
    for b in bad:
        print("the C library's generator:", b)
    return 1 if bad else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
