"""The project's own C++ sources, line by line, for the source checks."""

import os

TOPS = ("platform", "halvex", "KivoRavez", "game")


def source_lines(root):
    """Yields (path relative to root, line number, line) for every header
    and source file under the layers' folders."""
    for top in TOPS:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        yield rel, n, line
