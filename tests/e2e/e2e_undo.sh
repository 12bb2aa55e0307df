#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo and redo with real input: a block deleted from its context menu comes back
# with Ctrl+Z, with its id and text, and goes again with Ctrl+Shift+Z; the store
# file follows each step.
source "$(dirname "$0")/lib.sh"

e2e_launch_on_empty_home
e2e_new_document
e2e_type "Notes"
e2e_key Return
e2e_type "Keep this line"
e2e_key Return
e2e_type "Delete me please"
e2e_key Return
e2e_type "Last line"

# Prints the stored blocks as "id|type|content" lines.
stored_blocks() {
    python3 - "$E2E_STORE" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))[0]["blocks"]:
    print("%s|%s|%s" % (b["id"], b["type"], b.get("content", "")))
PY
}
# True when the stored blocks are those in the file $1.
stored_blocks_are() { stored_blocks | cmp -s - "$1"; }
e2e_wait_for 10 e2e_store_has '"content":"Last line"' || e2e_fail "the typing was not saved"
stored_blocks >"$E2E_TMP/before.txt"
target=$(grep '|Delete me please$' "$E2E_TMP/before.txt") || e2e_fail "the typed block is not stored: $(cat "$E2E_TMP/before.txt")"
# The new document's empty body block stays below the typed ones.
[[ $(wc -l <"$E2E_TMP/before.txt") == 5 ]] || e2e_fail "expected five blocks: $(cat "$E2E_TMP/before.txt")"

# The text lines of the writing area, top to bottom, as "top bottom" in screen rows:
# rows of a strip along the text's leading edge that hold bright pixels.
e2e_screenshot "$E2E_TMP/typed.png"
lines=$(convert "$E2E_TMP/typed.png" -crop "300x$((E2E_WH - 120))+$((E2E_WX + 24))+$((E2E_WY + 40))" +repage \
    -colorspace gray -threshold 45% -scale "1x$((E2E_WH - 120))!" txt:- |
    awk -F'[,: ]+' -v top=$((E2E_WY + 40)) 'NR > 1 {
        bright = ($0 ~ /gray\((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9][0-9]?)\)/) || ($0 ~ /#[1-9A-F]/)
        if (bright && start < 0) start = $2
        if (!bright && start >= 0) { print top + start, top + $2 - 1; start = -1 }
    } BEGIN { start = -1 }')
[[ $(echo "$lines" | wc -l) -ge 4 ]] || e2e_fail "could not find four text lines: $lines"
read -r line_top line_bottom <<<"$(echo "$lines" | sed -n 3p)"
X=$((E2E_WX + 80))
Y=$(((line_top + line_bottom) / 2))

# Secondary click on the third line's block: nothing changes before the release.
xdotool mousemove "$X" "$Y"
start_geometry="$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH"
xdotool mousedown 3
sleep 0.2
e2e_window_geometry
[[ "$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH" == "$start_geometry" ]] || e2e_fail "the window moved under the press"
stored_blocks | cmp -s - "$E2E_TMP/before.txt" || e2e_fail "the store changed before the release"
xdotool mouseup 3
# "Delete Block" is the menu's only entry for a text block, just below the pointer.
MENU_ENTRY="220x36+$X+$((Y + 2))"
e2e_shoot_until 10 "$E2E_TMP/menu.png" e2e_region_changed "$E2E_TMP/typed.png" "$MENU_ENTRY" 2000 ||
    e2e_fail "the secondary click opened no menu"
xdotool mousemove $((X + 50)) $((Y + 16))
xdotool mousedown 1
sleep 0.1
stored_blocks | cmp -s - "$E2E_TMP/before.txt" || e2e_fail "the store changed before the click's release"
xdotool mouseup 1
deleted_from_store() { ! e2e_store_has '"content":"Delete me please"'; }
e2e_wait_for 10 deleted_from_store || true
stored_blocks >"$E2E_TMP/deleted.txt"
grep -qF "$target" "$E2E_TMP/deleted.txt" && e2e_fail "the block was not deleted: $(cat "$E2E_TMP/deleted.txt")"
[[ $(wc -l <"$E2E_TMP/deleted.txt") == 4 ]] || e2e_fail "more than one block went: $(cat "$E2E_TMP/deleted.txt")"

e2e_key ctrl+z
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/before.txt" || true
e2e_screenshot "$E2E_TMP/undone.png"
stored_blocks >"$E2E_TMP/undone.txt"
cmp -s "$E2E_TMP/undone.txt" "$E2E_TMP/before.txt" \
    || e2e_fail "undo did not bring the block back as it was: $(cat "$E2E_TMP/undone.txt")"

e2e_key ctrl+shift+z
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/deleted.txt" || true
stored_blocks >"$E2E_TMP/redone.txt"
cmp -s "$E2E_TMP/redone.txt" "$E2E_TMP/deleted.txt" || e2e_fail "redo did not delete it again: $(cat "$E2E_TMP/redone.txt")"
e2e_window_geometry
[[ "$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH" == "$start_geometry" ]] || e2e_fail "the window moved"

e2e_key ctrl+q
e2e_wait_app_exit 10
echo "e2e_undo: ok"
