#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the app, read over AT-SPI from outside it.

  atspi_client.py tree APP_NAME
      prints one line per accessible object of the app's windows:
      depth, role, name, states (comma separated), text and the name of the
      group it is in; fields split by tabs.
  atspi_client.py press APP_NAME ROLE NAME
      does the first action of the object of that role and name.
  atspi_client.py set-text APP_NAME OLD NEW
      finds the editable text whose text is OLD and replaces it with NEW through
      the editable-text interface; exits 1 when there is none or it refuses.
  atspi_client.py caret APP_NAME TEXT
      gives the keyboard focus to the text field showing TEXT and puts its caret
      at the end; exits 1 when there is none or it refuses.
Exits 2 while the app is not on the accessibility bus.
"""

import sys

import pyatspi

STATES = {
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_EDITABLE: "editable",
    pyatspi.STATE_MULTI_LINE: "multi-line",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_CHECKABLE: "checkable",
}


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    sys.exit(2)


def walk(node, depth=0, group=""):
    yield depth, node, group
    if node.getRole() == pyatspi.ROLE_PANEL and node.name:
        group = node.name
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, group)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def describe(node):
    states = node.getState()
    names = [label for state, label in STATES.items() if states.contains(state)]
    text = text_of(node)
    return "\t".join([
        node.getRoleName(),
        node.name or "",
        ",".join(names),
        "" if text is None else text.replace("\n", "\\n"),
    ])


def find_text(app, wanted):
    for _, node, _ in walk(app):
        if text_of(node) == wanted:
            return node
    sys.exit(f"no accessible text reads {wanted!r}")


def main():
    command, name = sys.argv[1], sys.argv[2]
    app = application(name)
    if command == "tree":
        for depth, node, group in walk(app):
            print(f"{depth}\t{describe(node)}\t{group}")
    elif command == "press":
        for _, node, _ in walk(app):
            if node.getRoleName() == sys.argv[3] and node.name == sys.argv[4]:
                node.queryAction().doAction(0)
                return
        sys.exit(f"no {sys.argv[3]} named {sys.argv[4]!r}")
    elif command == "set-text":
        node = find_text(app, sys.argv[3])
        if not node.queryEditableText().setTextContents(sys.argv[4]):
            sys.exit("the text refused its new contents")
    elif command == "caret":
        node = find_text(app, sys.argv[3])
        if not node.queryComponent().grabFocus():
            sys.exit("the text refused the focus")
        node.queryText().setCaretOffset(len(sys.argv[3]))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
