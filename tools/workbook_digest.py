#!/usr/bin/env python3
"""Digest of every workbook in a folder, time stamps aside.

A refactoring must leave every workbook the program writes as it was. Keep the workbooks of
the tests before and after the change (PODBOR_KEEP_REPORTS=<folder>), then compare:

    python3 tools/workbook_digest.py before/ > before.txt
    python3 tools/workbook_digest.py after/ > after.txt
    python3 tools/workbook_digest.py --compare before.txt after.txt

Each line is the digest of one workbook's unzipped parts with the creation and modification
times of docProps/core.xml blanked, then the file name without its random part. File names
carry random parts and process ids, so the digests are compared as a multiset: --compare
prints the workbooks found on one side only and exits with 1 when there are any.
"""
import collections
import hashlib
import pathlib
import re
import sys
import zipfile

TIMES = re.compile(rb"(<dcterms:(created|modified)[^>]*>)[^<]*(</dcterms:\2>)")


def digest(path):
    h = hashlib.sha256()
    with zipfile.ZipFile(path) as z:
        for name in sorted(z.namelist()):
            data = z.read(name)
            if name == "docProps/core.xml":
                data = TIMES.sub(rb"\1\3", data)
            h.update(name.encode() + b"\0" + hashlib.sha256(data).digest())
    return h.hexdigest()[:16]


def compare(before_file, after_file):
    def read(path):
        lines = [l.split(None, 1) for l in open(path, encoding="utf-8") if l.strip()]
        return collections.Counter(d for d, *_ in lines), {d: (n[0].strip() if n else "") for d, *n in lines}
    before, before_names = read(before_file)
    after, after_names = read(after_file)
    gone, new = before - after, after - before
    for d, n in sorted(gone.items()):
        print(f"only before ({n}x): {d}  {before_names[d]}")
    for d, n in sorted(new.items()):
        print(f"only after ({n}x): {d}  {after_names[d]}")
    print(f"{sum(before.values())} workbooks before, {sum(after.values())} after, "
          f"{sum(gone.values())} only before, {sum(new.values())} only after")
    return 1 if gone or new else 0


def main():
    if sys.argv[1] == "--compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    folder = pathlib.Path(sys.argv[1])
    lines = []
    for p in folder.rglob("*.xlsx"):
        stem = re.sub(r"_[^_]*\.xlsx$", "", p.name)
        lines.append(f"{digest(p)}  {stem}")
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main()
