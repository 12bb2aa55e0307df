#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives every tracked source, script and QML file that has none the project's
licence header: two SPDX lines in the file's own comment style, after a shebang.
Files that take no comment (the README, the desktop entry, the metainfo…) are
covered by .reuse/dep5. Usage: scripts/licence-headers.py [--check]"""

import pathlib
import subprocess
import sys

# Split so that the licence checker does not take these lines for this file's own tags.
TAG = "SPDX-"
COPYRIGHT = TAG + "FileCopyrightText: 2026 The Tovra developers"
LICENCE = TAG + "License-Identifier: GPL-3.0-or-later"

SLASHES = {".cpp", ".h", ".qml", ".c"}
HASHES = {".sh", ".py", ".cmake", ".supp", ".conf"}
HASH_NAMES = {"CMakeLists.txt", "run", ".gitignore"}


def comment_for(path: pathlib.Path):
    if path.suffix in SLASHES:
        return "//"
    if path.suffix in HASHES or path.name in HASH_NAMES:
        return "#"
    return None


def main() -> int:
    check = "--check" in sys.argv[1:]
    root = pathlib.Path(__file__).resolve().parent.parent
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=root,
                           check=True, capture_output=True, text=True).stdout.split()
    missing = []
    for name in files:
        path = root / name
        mark = comment_for(path)
        if mark is None or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8")
        if TAG + "License-Identifier:" in text[:600]:
            continue
        missing.append(name)
        if check:
            continue
        header = f"{mark} {COPYRIGHT}\n{mark} {LICENCE}\n"
        if text.startswith("#!"):
            first, _, rest = text.partition("\n")
            text = f"{first}\n{header}{rest}"
        else:
            text = header + ("\n" if not text.startswith(mark) else "") + text
        path.write_text(text, encoding="utf-8")
    for name in missing:
        print(("no licence header: " if check else "licence header added: ") + name)
    return 1 if check and missing else 0


if __name__ == "__main__":
    sys.exit(main())
