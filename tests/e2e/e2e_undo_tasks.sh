#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo takes back the user's newest change wherever it was made: typing in the open
# document, then an item of another document unticked in the tasks panel; Ctrl+Z
# ticks the item again (saying so at the foot of the window) and leaves the typing,
# the next Ctrl+Z takes the typing back, and Ctrl+Shift+Z redoes both in order.
source "$(dirname "$0")/lib.sh"

PANEL=15,13,12            # the deep background darkened by black at 0.35
NOTICE=58,55,53           # the notice's capsule over the editor's surface

e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 - "$E2E_STORE" <<'PY'
import json, sys, time
now = time.time() - 978307200
draft = {"id": "5B1A3D56-1C55-4A43-9B60-2E4E0A2C7A10", "space": "work", "createdAt": now - 600, "blocks": [
    {"id": "0E3F9A1C-7B4D-4F0E-8C2A-1D6B5E4F3A21", "type": "textLarge", "content": "Draft"},
    {"id": "1F3F9A1C-7B4D-4F0E-8C2A-1D6B5E4F3A21", "type": "textSmall", "content": "one two three four"}]}
groceries = {"id": "6C1A3D56-1C55-4A43-9B60-2E4E0A2C7A10", "space": "work", "createdAt": now - 900, "blocks": [
    {"id": "2A3F9A1C-7B4D-4F0E-8C2A-1D6B5E4F3A21", "type": "textLarge", "content": "Groceries"},
    {"id": "9C8B7A6D-5E4F-4321-8765-43210FEDCBA9", "type": "sticky", "content": "", "todos": [
        {"id": "A1B2C3D4-E5F6-4789-ABCD-EF0123456789", "text": "Milk", "done": True},
        {"id": "B2C3D4E5-F6A7-4890-BCDE-F01234567890", "text": "Bread", "done": False}]}]}
json.dump([draft, groceries], open(sys.argv[1], "w"))
PY
e2e_start_app
e2e_wait_for_editor
wx=$E2E_WX wy=$E2E_WY

# What the store holds: the draft's body and whether "Milk" is done, as "body|done".
stored() {
    python3 - "$E2E_STORE" <<'PY'
import json, sys
documents = json.load(open(sys.argv[1]))
body = documents[0]["blocks"][1]["content"]
milk = [t["done"] for b in documents[1]["blocks"] for t in b.get("todos", []) if t["text"] == "Milk"]
print("%s|%s" % (body, milk[0] if milk else "gone"))
PY
}
stored_is() { [[ $(stored) == "$1" ]]; }
expect_stored() {
    e2e_wait_for 10 stored_is "$1" || { e2e_screenshot "$E2E_TMP/fail.png"; e2e_fail "$2: the store holds $(stored)"; }
}
# The notice's capsule, just below its top edge, at the window's middle.
notice_shown() { e2e_near "$(e2e_pixel "$1" $((wx + E2E_WW / 2)) $((wy + E2E_WH - 92)))" "$NOTICE" 4; }

# The tasks panel, from its toggle, found by its name.
tasks_at=$(e2e_control_center Tasks)
xdotool mousemove $tasks_at click 1
# All in: the panel's background (240 points wide) has reached its left edge.
panel_in() { e2e_near "$(e2e_pixel "$1" $((wx + E2E_WW - 232)) $((wy + E2E_WH - 40)))" "$PANEL" 3; }
e2e_shoot_until 10 "$E2E_TMP/panel.png" panel_in || e2e_fail "the tasks panel did not slide in"

# Typing at the end of the draft's body.
xdotool mousemove $((wx + 250)) $((wy + 125)) click 1
e2e_wait_for 10 e2e_focus_is blockTextEdit || e2e_fail "the click gave the draft no caret"
e2e_key End
e2e_type " five"
expect_stored "one two three four five|True" "the typing was not saved"

# Milk unticked in the panel: nothing happens before the release.
before=$(md5sum <"$E2E_STORE")
xdotool mousemove $((wx + E2E_WW - 193)) $((wy + 300)) mousedown 1
sleep 0.2
e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "the window moved under the press"
[[ $(md5sum <"$E2E_STORE") == "$before" ]] || e2e_fail "the store changed before the release"
xdotool mouseup 1
expect_stored "one two three four five|False" "the untick was not saved"
e2e_screenshot "$E2E_TMP/unticked.png"
notice_shown "$E2E_TMP/unticked.png" && e2e_fail "a notice shows before any undo"

e2e_key ctrl+z
expect_stored "one two three four five|True" "the first undo did not take back the untick alone"
e2e_shoot_until 10 "$E2E_TMP/undone.png" notice_shown || e2e_fail "no notice tells of the change in the other document"
e2e_key ctrl+z
expect_stored "one two three four|True" "the second undo did not take back the typing"
e2e_key ctrl+shift+z
expect_stored "one two three four five|True" "the first redo did not bring the typing back"
e2e_key ctrl+shift+z
expect_stored "one two three four five|False" "the second redo did not untick Milk again"

e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "the window moved to $E2E_WX,$E2E_WY"
e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: e2e_undo_tasks"
