#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists every use of one folder of src/ by another that runs against the layering:
#   model <- state <- timers <- kit <- the features <- shell <- app
# A use is a C++ #include of another folder's header, or a QML file naming a type
# another folder defines (a .qml file, a QML_ELEMENT class, or a foreign type
# counted where its class lives). A feature may use another feature, but never
# both ways round. Exits 1 when a use runs upwards or two features use each other.
#   scripts/check-layering.py [-v]   (-v also lists every use between folders)
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
RANK = {"model": 0, "state": 1, "timers": 2, "kit": 3, "shell": 5, "app": 6}
FEATURE = 4


def rank(folder):
    return RANK.get(folder, FEATURE)


def files():
    for folder in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if name.endswith((".cpp", ".h", ".qml")):
                yield folder, name, os.path.join(path, name)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def qml_code(text):
    # Comments and string literals name no type.
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', '""', text)


headers = {}
qml_types = {}
for folder, name, path in files():
    base, ext = os.path.splitext(name)
    if ext == ".h":
        headers[name] = folder
    if ext == ".qml":
        qml_types[base] = folder
for folder, name, path in files():
    if not name.endswith(".h"):
        continue
    text = read(path)
    # A foreign registration counts where the registered class lives.
    for block in re.split(r"\n(?=(?:struct|class) )", text):
        foreign = re.search(r"QML_FOREIGN\((\w+)\)", block)
        named = re.search(r"QML_NAMED_ELEMENT\((\w+)\)", block)
        owner = headers.get(foreign.group(1) + ".h", folder) if foreign else folder
        if named:
            qml_types[named.group(1)] = owner
        elif "QML_ELEMENT" in block or "QML_SINGLETON" in block:
            declared = re.search(r"(?:class|struct) (\w+)", block)
            if declared:
                qml_types[declared.group(1)] = owner
# Headers are named after what they declare, so a second pass settles foreign
# types whose class header sorts after their registration.
for folder, name, path in files():
    if name.endswith(".h"):
        text = read(path)
        for block in re.split(r"\n(?=(?:struct|class) )", text):
            foreign = re.search(r"QML_FOREIGN\((\w+)\)", block)
            named = re.search(r"QML_NAMED_ELEMENT\((\w+)\)", block)
            if foreign and named and foreign.group(1) + ".h" in headers:
                qml_types[named.group(1)] = headers[foreign.group(1) + ".h"]

uses = {}
for folder, name, path in files():
    text = read(path)
    targets = {}
    if name.endswith(".qml"):
        for word in set(re.findall(r"\b[A-Z]\w*\b", qml_code(text))):
            if word in qml_types:
                targets.setdefault(qml_types[word], []).append(word)
    else:
        for header in re.findall(r'#include "([^"]+)"', text):
            if header in headers:
                targets.setdefault(headers[header], []).append(header)
    for target, what in targets.items():
        if target != folder:
            uses.setdefault((folder, target), []).append((name, sorted(what)))

against = []
for (user, used), where in sorted(uses.items()):
    upwards = rank(used) > rank(user)
    both_ways = rank(used) == rank(user) and (used, user) in uses
    if upwards or both_ways:
        against.append((user, used, where))

if "-v" in sys.argv:
    for (user, used), where in sorted(uses.items()):
        print(f"{user} -> {used}: " + "; ".join(f"{n} ({', '.join(w)})" for n, w in where))
    print()
count = sum(len(where) for _, _, where in against)
for user, used, where in against:
    print(f"against the layering: {user} -> {used}")
    for name, what in where:
        print(f"    src/{user}/{name} uses {', '.join(what)}")
print(f"{count} uses in {len(against)} folder pairs run against the layering")
sys.exit(1 if against else 0)
