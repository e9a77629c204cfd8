#!/usr/bin/env python3
"""Lays out the sample content as a device sees it.

    build_content.py --source content --out build/content

reads <source>/layout.json and the files under <source>/assets/ (plus the
layout's copies and what its generator scripts make), and writes

    <out>/assets/              the package's asset folder: loose files, plus
    <out>/assets/assets.tar    the tar-in-package archive (GNU tar) and
    <out>/assets/fileset.map   its file map: a count, then name|offset|size
    <out>/main.obb             the expansion archive (zip)
    <out>/stamp                written last, when everything else is in place

Outputs are deterministic (sorted names, fixed times and modes) and replace
the previous ones only once they are complete.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile

DESTINATIONS = ("loose", "tar", "obb", "skip")
TAR_NAME = "assets.tar"
MAP_NAME = "fileset.map"
OBB_NAME = "main.obb"
# The archive reader keeps a long name of at most 511 bytes, terminator included.
MAX_TAR_NAME = 510
# Offsets and sizes are 32-bit signed on the reading side.
MAX_TAR_BYTES = 2**31 - 1
FIXED_MTIME = 0
ZIP_TIME = (1980, 1, 1, 0, 0, 0)
# Already compressed: deflating them again only costs time.
STORED_SUFFIXES = (".png", ".jpg", ".jpeg", ".ogg", ".mp3", ".zip", ".obb", ".gz")


class ContentError(Exception):
    pass


class _TarInfo(tarfile.TarInfo):
    """A GNU header whose name goes into a ././@LongLink record from 100 bytes
    on: the archive reader takes at most 99 bytes from the header's name field,
    so a name filling all 100 bytes must not rely on it."""

    def create_gnu_header(self, info, encoding, errors):
        info["magic"] = tarfile.GNU_MAGIC
        buf = b""
        if len(info["name"].encode(encoding, errors)) >= tarfile.LENGTH_NAME:
            buf += self._create_gnu_long_header(
                info["name"], tarfile.GNUTYPE_LONGNAME, encoding, errors)
        return buf + self._create_header(info, tarfile.GNU_FORMAT, encoding, errors)


def glob_to_regex(pattern):
    """'**' spans folders, '*' and '?' stay inside one name."""
    out = []
    i = 0
    while i < len(pattern):
        if pattern.startswith("**/", i):
            out.append("(?:.*/)?")
            i += 3
        elif pattern.startswith("**", i):
            out.append(".*")
            i += 2
        elif pattern[i] == "*":
            out.append("[^/]*")
            i += 1
        elif pattern[i] == "?":
            out.append("[^/]")
            i += 1
        else:
            out.append(re.escape(pattern[i]))
            i += 1
    return re.compile("".join(out) + r"\Z", re.DOTALL)


def check_name(name):
    """A name every output form can carry unchanged."""
    if not name or name.startswith("/") or name.endswith("/"):
        raise ContentError(f"bad content name '{name}'")
    parts = name.split("/")
    if any(p in ("", ".", "..") for p in parts):
        raise ContentError(f"content name '{name}' has an empty, '.' or '..' part")
    for ch in name:
        if ord(ch) < 0x20 or ch in "|\\\x7f":
            raise ContentError(
                f"content name {name!r} holds a character the file map cannot carry")
    try:
        name.encode("utf-8")
    except UnicodeEncodeError as e:
        raise ContentError(f"content name {name!r} is not valid text: {e}") from None


def read_layout(source):
    path = os.path.join(source, "layout.json")
    try:
        with open(path, encoding="utf-8") as f:
            layout = json.load(f)
    except OSError as e:
        raise ContentError(f"cannot read {path}: {e}") from None
    except ValueError as e:
        raise ContentError(f"{path}: {e}") from None
    if not isinstance(layout, dict) or not isinstance(layout.get("rules"), list):
        raise ContentError(f"{path}: wants an object with a list of \"rules\"")
    rules = []
    for n, rule in enumerate(layout["rules"], 1):
        if not isinstance(rule, dict) or rule.get("to") not in DESTINATIONS:
            raise ContentError(
                f"{path}: rule {n} wants \"match\" and \"to\" (one of {', '.join(DESTINATIONS)})")
        match = rule.get("match")
        patterns = [match] if isinstance(match, str) else match
        if not isinstance(patterns, list) or not patterns or not all(
                isinstance(p, str) and p for p in patterns):
            raise ContentError(f"{path}: rule {n} wants \"match\" as a pattern or a list of them")
        rules.append(([glob_to_regex(p) for p in patterns], rule["to"]))
    copies = layout.get("copy", [])
    if not isinstance(copies, list):
        raise ContentError(f"{path}: \"copy\" must be a list")
    generators = layout.get("generate", [])
    if not isinstance(generators, list):
        raise ContentError(f"{path}: \"generate\" must be a list")
    return rules, copies, generators


def missing(path, entry):
    """The error for a file from outside that is not there, naming the Debian
    package the layout entry says brings it."""
    hint = f" (Debian package {entry['package']})" if entry.get("package") else ""
    return ContentError(f"{path} is missing{hint}; run scripts/setup")


def gather(source, copies):
    """Content name -> source file, from assets/ and the layout's copies."""
    files = {}
    assets = os.path.join(source, "assets")
    if os.path.isdir(assets):
        for folder, dirs, names in os.walk(assets):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for fname in names:
                if fname.startswith("."):
                    continue
                full = os.path.join(folder, fname)
                name = os.path.relpath(full, assets).replace(os.sep, "/")
                check_name(name)
                if not os.path.isfile(full):
                    raise ContentError(f"{full} is not a regular file")
                files[name] = full
    for n, copy in enumerate(copies, 1):
        if not isinstance(copy, dict) or not isinstance(copy.get("from"), str) or not isinstance(
                copy.get("to"), str) or not isinstance(copy.get("files"), list):
            raise ContentError(f"layout.json: copy {n} wants \"from\", \"to\" and \"files\"")
        base = copy["from"]
        if not os.path.isabs(base):
            base = os.path.join(source, base)
        for item in copy["files"]:
            # A file is copied under its own name, or {"file": ..., "as": ...}.
            if isinstance(item, dict) and isinstance(item.get("file"), str) and isinstance(
                    item.get("as"), str):
                fname, target = item["file"], item["as"]
            elif isinstance(item, str):
                fname = target = item
            else:
                raise ContentError(f"layout.json: copy {n} lists a file it cannot read: {item!r}")
            full = os.path.join(base, fname)
            if not os.path.isfile(full):
                if copy.get("optional"):
                    continue
                raise missing(full, copy)
            name = (copy["to"].strip("/") + "/" + target) if copy["to"].strip("/") else target
            check_name(name)
            if name in files:
                raise ContentError(f"'{name}' comes both from assets/ and from a copy")
            files[name] = full
    return files


def generate(source, generators, folder):
    """Runs each generator script (Python, from the content folder) with its
    arguments and "--out" a fresh folder; every file it makes there becomes
    content under the generator's "to" folder. Answers name -> file."""
    made = {}
    for n, gen in enumerate(generators, 1):
        if not isinstance(gen, dict) or not isinstance(gen.get("script"), str) or not isinstance(
                gen.get("to"), str):
            raise ContentError(f"layout.json: generate {n} wants \"script\" and \"to\"")
        args = gen.get("args", [])
        needs = gen.get("needs", [])
        if not all(isinstance(a, str) for a in args) or not all(isinstance(a, str) for a in needs):
            raise ContentError(f"layout.json: generate {n}: \"args\" and \"needs\" hold texts")
        for need in needs:
            if not os.path.isfile(need):
                raise missing(need, gen)
        script = os.path.join(source, gen["script"])
        target = os.path.join(folder, str(n))
        os.makedirs(target)
        r = subprocess.run([sys.executable, script] + args + ["--out", target],
                           capture_output=True, text=True)
        if r.returncode != 0:
            raise ContentError(f"{gen['script']} failed: {(r.stderr or r.stdout).strip()}")
        prefix = gen["to"].strip("/")
        for dirpath, dirs, names in os.walk(target):
            dirs.sort()
            for fname in sorted(names):
                full = os.path.join(dirpath, fname)
                rel = os.path.relpath(full, target).replace(os.sep, "/")
                name = prefix + "/" + rel if prefix else rel
                check_name(name)
                if name in made:
                    raise ContentError(f"'{name}' is made by two generators")
                made[name] = full
    return made


def route(files, rules):
    """Destination -> sorted names. Every file must match a rule."""
    out = {d: [] for d in DESTINATIONS}
    for name in sorted(files, key=lambda s: s.encode("utf-8")):
        for patterns, dest in rules:
            if any(p.match(name) for p in patterns):
                out[dest].append(name)
                break
        else:
            raise ContentError(f"no layout rule takes '{name}'")
    for name in out["tar"]:
        if len(name.encode("utf-8")) > MAX_TAR_NAME:
            raise ContentError(
                f"'{name}' is longer than {MAX_TAR_NAME} bytes, too long for the tar")
    for reserved in (TAR_NAME, MAP_NAME):
        if reserved in out["loose"]:
            raise ContentError(f"'{reserved}' is made by the build; it cannot be a loose file")
    return out


def write_tar(path, names, files):
    """Writes the tar; answers [(name, data offset, size)] in archive order."""
    entries = []
    with open(path, "wb") as raw:
        with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT,
                          encoding="utf-8", errors="strict") as tar:
            for name in names:
                size = os.path.getsize(files[name])
                info = _TarInfo(name)
                info.size = size
                info.mtime = FIXED_MTIME
                info.mode = 0o644
                info.uid = info.gid = 0
                info.uname = info.gname = ""
                info.type = tarfile.REGTYPE
                offset = tar.offset + len(info.tobuf(tar.format, tar.encoding, tar.errors))
                with open(files[name], "rb") as f:
                    tar.addfile(info, f)
                if tar.offset != offset + (size + 511) // 512 * 512:
                    raise ContentError(f"tar layout went wrong at '{name}'")
                if offset + size > MAX_TAR_BYTES:
                    raise ContentError(f"{TAR_NAME} would pass 2 GiB at '{name}'")
                entries.append((name, offset, size))
        raw.flush()
        os.fsync(raw.fileno())
    verify_tar(path, entries, files)
    return entries


def verify_tar(path, entries, files):
    """Reads the tar back: each entry's bytes lie at its offset, under its name."""
    with tarfile.open(path, mode="r:", encoding="utf-8") as tar:
        members = [m for m in tar.getmembers() if m.isfile()]
    if [(m.name, m.offset_data, m.size) for m in members] != entries:
        raise ContentError(f"{TAR_NAME} read back differs from what was written")
    with open(path, "rb") as tar:
        for name, offset, size in entries:
            tar.seek(offset)
            with open(files[name], "rb") as f:
                if tar.read(size) != f.read():
                    raise ContentError(f"{TAR_NAME}: the bytes of '{name}' are not at {offset}")


def write_map(path, entries):
    lines = [str(len(entries))]
    lines += [f"{name}|{offset}|{size}" for name, offset, size in entries]
    write_bytes(path, ("\n".join(lines) + "\n").encode("utf-8"))


def write_zip(path, names, files):
    with open(path, "wb") as raw:
        with zipfile.ZipFile(raw, "w", allowZip64=True) as z:
            for name in names:
                info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
                info.create_system = 3
                info.external_attr = (0o100644 << 16)
                if name.lower().endswith(STORED_SUFFIXES):
                    info.compress_type = zipfile.ZIP_STORED
                else:
                    info.compress_type = zipfile.ZIP_DEFLATED
                info.file_size = os.path.getsize(files[name])
                with open(files[name], "rb") as src, z.open(info, "w", force_zip64=False) as dst:
                    shutil.copyfileobj(src, dst, 1 << 20)
        raw.flush()
        os.fsync(raw.fileno())
    with zipfile.ZipFile(path) as z:
        bad = z.testzip()
        if bad is not None or sorted(z.namelist()) != sorted(names):
            raise ContentError(f"{OBB_NAME} read back is damaged ({bad or 'names differ'})")


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())


def copy_loose(folder, names, files):
    for name in names:
        target = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(files[name], "rb") as src, open(target, "wb") as dst:
            shutil.copyfileobj(src, dst, 1 << 20)
            dst.flush()
            os.fsync(dst.fileno())
        os.chmod(target, 0o644)


def build(source, out):
    rules, copies, generators = read_layout(source)
    # Generated files live here until they are laid out.
    made = tempfile.mkdtemp(prefix="halvex-content-gen-")
    try:
        files = gather(source, copies)
        for name, full in generate(source, generators, made).items():
            if name in files:
                raise ContentError(f"'{name}' is both generated and a content file")
            files[name] = full
        return write_outputs(out, files, rules)
    finally:
        shutil.rmtree(made, ignore_errors=True)


def write_outputs(out, files, rules):
    routed = route(files, rules)

    os.makedirs(out, exist_ok=True)
    # What a run that was killed half-way left behind.
    for left in os.listdir(out):
        if left.startswith(".staging-"):
            shutil.rmtree(os.path.join(out, left), ignore_errors=True)
    stamp = os.path.join(out, "stamp")
    # Until the new outputs are all in place, nothing claims to be complete.
    if os.path.exists(stamp):
        os.remove(stamp)
    staging = tempfile.mkdtemp(prefix=".staging-", dir=out)
    try:
        assets = os.path.join(staging, "assets")
        os.makedirs(assets)
        copy_loose(assets, routed["loose"], files)
        entries = write_tar(os.path.join(assets, TAR_NAME), routed["tar"], files)
        write_map(os.path.join(assets, MAP_NAME), entries)
        write_zip(os.path.join(staging, OBB_NAME), routed["obb"], files)

        final_assets = os.path.join(out, "assets")
        old = os.path.join(staging, "old-assets")
        had_old = os.path.exists(final_assets)
        if had_old:
            os.rename(final_assets, old)
        try:
            os.rename(assets, final_assets)
        except OSError:
            if had_old:
                os.rename(old, final_assets)
            raise
        os.replace(os.path.join(staging, OBB_NAME), os.path.join(out, OBB_NAME))
    finally:
        shutil.rmtree(staging, ignore_errors=True)

    summary = (f"loose {len(routed['loose'])}, tar {len(routed['tar'])}, "
               f"obb {len(routed['obb'])}, skipped {len(routed['skip'])}\n")
    tmp = stamp + ".tmp"
    write_bytes(tmp, summary.encode("utf-8"))
    os.replace(tmp, stamp)
    return summary


def main(argv=None):
    parser = argparse.ArgumentParser(description="Lays out the sample content.")
    parser.add_argument("--source", required=True, help="the content folder (with layout.json)")
    parser.add_argument("--out", required=True, help="where the laid-out content goes")
    args = parser.parse_args(argv)
    try:
        summary = build(os.path.abspath(args.source), os.path.abspath(args.out))
    except (ContentError, OSError, subprocess.SubprocessError, tarfile.TarError,
            zipfile.BadZipFile) as e:
        print(f"build_content: {e}", file=sys.stderr)
        return 1
    print(f"build_content: {summary.strip()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
