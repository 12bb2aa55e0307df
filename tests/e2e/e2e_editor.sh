#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor with real keystrokes: a new document gets a heading, Return makes a
# body block, and each typed shortcut of an empty body block (heading, quote, code,
# divider, checklist) converts it, with the caret following so that the next keys
# land in the right block (a checklist's first item). Ctrl+Q quits; data.json holds
# every block as typed.
source "$(dirname "$0")/lib.sh"

QUOTE_BAR=108,63,38       # FirePalette.amber at 0.4 over the surface

e2e_launch_on_empty_home
e2e_new_document
e2e_type "Field Notes"
e2e_key Return
# A fast burst: no key may be lost or reordered.
xdotool type --delay 1 "First body line, typed quickly."
e2e_key Return
e2e_type "# Second heading"
e2e_key Return
e2e_type "> A quote"
e2e_key Return
e2e_type '```'
e2e_type "let x = 1"
e2e_key Return
e2e_key minus minus minus
# The keys right after the checklist shortcut are its first item's text.
e2e_type "[] milk"

# data.json holds every block as typed: after the save that follows the typing, and
# again after the quit.
typed_blocks_stored() {
    python3 - "$E2E_STORE" <<'PY'
import json, sys
documents = json.load(open(sys.argv[1]))
assert len(documents) == 1, documents
blocks = documents[0]["blocks"]
got = [(b["type"], b.get("content", "")) for b in blocks]
want = [
    ("textLarge", "Field Notes"),
    ("textSmall", "First body line, typed quickly."),
    ("textLarge", "Second heading"),
    ("quote", "A quote"),
    ("code", "let x = 1"),
    ("divider", ""),
    ("sticky", ""),
    ("textSmall", ""),
]
assert got == want, got
todos = blocks[6].get("todos")
assert todos is not None and len(todos) == 1 and todos[0]["text"] == "milk" and todos[0]["done"] is False, todos
PY
}
e2e_wait_for 10 typed_blocks_stored 2>/dev/null || typed_blocks_stored || e2e_fail "data.json does not hold the typed blocks"

# The quote's bar is drawn in translucent amber at the text's leading edge.
quote_bar_shown() {
    bar=$(e2e_region_fraction "$1" $((E2E_WX + 24)) $((E2E_WY + 56)) 3 $((E2E_WH - 140)) "$QUOTE_BAR" 8%)
    e2e_at_least "$bar" 0.01
}
e2e_shoot_until 10 "$E2E_TMP/typed.png" quote_bar_shown || e2e_fail "no amber quote bar at the leading edge ($bar)"

e2e_key ctrl+q
e2e_wait_app_exit 10
typed_blocks_stored || e2e_fail "after the quit, data.json does not hold the typed blocks"
echo "e2e_editor: ok"
