#!/usr/bin/env python3
"""Digest of every workbook in a folder, time stamps aside.

A refactoring must leave every workbook the program writes as it was. Keep the workbooks of
the tests before and after the change (PODBOR_KEEP_REPORTS=<folder>), then compare:

    python3 tools/workbook_digest.py before/ > before.txt
    python3 tools/workbook_digest.py after/ > after.txt
    diff before.txt after.txt

Each line is the digest of one workbook's unzipped parts with the creation and modification
times of docProps/core.xml blanked, then the file name without its random part. File names
carry a random part, so the lines are sorted by digest and compared as a multiset.
"""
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


def main():
    folder = pathlib.Path(sys.argv[1])
    lines = []
    for p in folder.rglob("*.xlsx"):
        stem = re.sub(r"_[^_]*\.xlsx$", "", p.name)
        lines.append(f"{digest(p)}  {stem}")
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main()
