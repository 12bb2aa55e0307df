#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tasks panel with real clicks and keys: the bottom bar's toggle slides it in,
# a task typed into its field lands in the open document's checklist card, and a
# tick there marks an item done; data.json holds both. In a window too short for
# its cards, the wheel scrolls them. The window stays put.
source "$(dirname "$0")/lib.sh"

PANEL=15,13,12            # the deep background darkened by black at 0.35

e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 - "$E2E_STORE" <<'PY'
import json, sys, time
now = time.time() - 978307200
doc = {"id": "5B1A3D56-1C55-4A43-9B60-2E4E0A2C7A10", "space": "work", "createdAt": now - 600, "blocks": [
    {"id": "0E3F9A1C-7B4D-4F0E-8C2A-1D6B5E4F3A21", "type": "textLarge", "content": "Chapter one"},
    {"id": "9C8B7A6D-5E4F-4321-8765-43210FEDCBA9", "type": "sticky", "content": "", "todos": [
        {"id": "A1B2C3D4-E5F6-4789-ABCD-EF0123456789", "text": "Outline the second act", "done": False},
        {"id": "B2C3D4E5-F6A7-4890-BCDE-F01234567890", "text": "Call the editor", "done": True}]}]}
json.dump([doc], open(sys.argv[1], "w"))
PY
e2e_start_app
e2e_window_geometry
wx=$E2E_WX wy=$E2E_WY

e2e_wait_for_editor

# The tasks toggle, found by its name.
tasks_at=$(e2e_control_center Tasks)
xdotool mousemove $tasks_at click 1
# The panel's background at $2 points from the window's right edge, near the bottom.
panel_reaches() { e2e_near "$(e2e_pixel "$1" $((wx + E2E_WW - $2)) $((wy + E2E_WH - 40)))" "$PANEL" 3; }
e2e_shoot_until 10 "$E2E_TMP/panel.png" panel_reaches 4 || e2e_fail "the tasks panel did not slide in"
# All in: the panel (240 points wide) has reached its left edge.
e2e_shoot_until 10 "$E2E_TMP/panel.png" panel_reaches 232 || e2e_fail "the tasks panel stopped short"

# A press on a tick dragged off it and released elsewhere ticks nothing and never
# moves the window, before or after the release.
before=$(md5sum < "$E2E_STORE")
xdotool mousemove $((wx + E2E_WW - 193)) $((wy + 300)) mousedown 1
sleep 0.1
for step in 1 2 3 4 5 6; do
    xdotool mousemove_relative -- -40 30
    sleep 0.05
done
sleep 0.6
e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "a drag off a tick moved the window to $E2E_WX,$E2E_WY"
[[ $(md5sum < "$E2E_STORE") == "$before" ]] || e2e_fail "the store changed before the release"
xdotool mouseup 1
sleep 0.8
e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "the window moved after the release, to $E2E_WX,$E2E_WY"
[[ $(md5sum < "$E2E_STORE") == "$before" ]] || e2e_fail "a tick released off its button changed the store"

# The quick-add field under the clock card, then the first item's tick below it.
log_before_field=$(e2e_log_lines)
xdotool mousemove $((wx + E2E_WW - 125)) $((wy + 243)) click 1
e2e_wait_for 10 e2e_focus_went_to quickAddField "$log_before_field" || e2e_fail "the click gave the quick-add field no caret"
e2e_type "Buy stamps"
e2e_key Return
e2e_wait_for 10 e2e_store_has '"text":"Buy stamps"' || e2e_fail "the quick-added task is not in data.json"
xdotool mousemove $((wx + E2E_WW - 193)) $((wy + 300)) click 1

tasks_stored() {
    python3 - "$E2E_STORE" <<'PY'
import json, sys
documents = json.load(open(sys.argv[1]))
todos = [(t["text"], t["done"]) for b in documents[0]["blocks"] if b["type"] == "sticky" for t in b["todos"]]
expected = [("Outline the second act", True), ("Call the editor", True), ("Buy stamps", False)]
if todos != expected:
    print("got", todos, file=sys.stderr)
    sys.exit(1)
PY
}
e2e_wait_for 10 tasks_stored 2>/dev/null || tasks_stored ||
    { e2e_screenshot "$E2E_TMP/fail.png"; e2e_fail "data.json does not hold the new and the ticked task"; }

e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "the window moved to $E2E_WX,$E2E_WY"

# At the smallest window the last cards start below its bottom edge; the wheel over
# the clock card brings them up.
xdotool windowsize "$E2E_WINDOW" 800 500
panel_at_small_size() {
    e2e_window_geometry
    ((E2E_WW == 800 && E2E_WH == 500)) && panel_reaches "$1" 232
}
e2e_shoot_until 10 "$E2E_TMP/small.png" panel_at_small_size || e2e_fail "the window did not take its smallest size"
wx=$E2E_WX wy=$E2E_WY
PANEL_REGION="232x$((E2E_WH - 60))+$((wx + E2E_WW - 236))+$((wy + 30))"
xdotool mousemove $((wx + E2E_WW - 120)) $((wy + 130)) click 5 click 5 click 5
e2e_shoot_until 10 "$E2E_TMP/scrolled.png" e2e_region_changed "$E2E_TMP/small.png" "$PANEL_REGION" 2000 ||
    e2e_fail "the wheel did not scroll the tasks panel's cards"
e2e_window_geometry
[[ $E2E_WX == "$wx" && $E2E_WY == "$wy" ]] || e2e_fail "scrolling the panel moved the window to $E2E_WX,$E2E_WY"

e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: e2e_tasks"
