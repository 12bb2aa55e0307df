#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drags that stay where they began, with a window manager that honours the
# background's window move: a block-bar chip pressed and dragged off it, and a
# divider dragged down past a picture shown about 4,700 points tall. Neither moves
# the window, before or after the release; the store holds the old order until
# the drop and the new one after it; the chip's release outside adds nothing.
source "$(dirname "$0")/lib.sh"

DIVIDER=44,42,40    # white at 0.06 over the surface

e2e_start_x 1400x1000x24
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 "$(dirname "$0")/fixtures/tall_picture_store.py" "$E2E_STORE"
cp "$E2E_STORE" "$E2E_TMP/before.json"
e2e_start_app
e2e_wait_for_editor
WX=$E2E_WX WY=$E2E_WY

window_stayed() {
    e2e_window_geometry
    [[ $E2E_WX == "$WX" && $E2E_WY == "$WY" ]] || e2e_fail "$1: the window moved to $E2E_WX,$E2E_WY"
}
store_unchanged() {
    cmp -s "$E2E_STORE" "$E2E_TMP/before.json" || e2e_fail "$1: data.json changed before the release"
}

# 1. The "Heading" chip of the block bar, pressed and dragged up and away.
CX=$((WX + 40)) CY=$((WY + E2E_WH - 28))
xdotool mousemove "$CX" "$CY" mousedown 1
for i in $(seq 12); do xdotool mousemove_relative -- 12 -20; sleep 0.03; done
sleep 0.3
window_stayed "chip dragged off"
store_unchanged "chip dragged off"
xdotool mouseup 1
sleep 0.7
window_stayed "chip released outside"
store_unchanged "chip released outside (no block may be added)"

# 2. The divider (found on screen below the heading) dragged down over the tall
# picture, which carries it far out of view.
e2e_screenshot "$E2E_TMP/column.png"
DY=
for y in $(seq 80 260); do
    if e2e_near "$(e2e_pixel "$E2E_TMP/column.png" $((WX + 700)) $((WY + y)))" "$DIVIDER" 3; then DY=$y; break; fi
done
[[ -n $DY ]] || e2e_fail "no divider line on screen"
xdotool mousemove $((WX + 700)) $((WY + DY)) mousedown 1
for i in $(seq 30); do xdotool mousemove_relative -- 0 10; sleep 0.03; done
sleep 0.4
window_stayed "divider dragged past the picture"
store_unchanged "divider dragged past the picture"
xdotool mouseup 1
for i in $(seq 100); do
    cmp -s "$E2E_STORE" "$E2E_TMP/before.json" || break
    sleep 0.05
done
window_stayed "divider dropped"
# The pointer moving on after the release no longer drags anything.
xdotool mousemove_relative -- 60 60
sleep 0.3
window_stayed "pointer moved after the drop"

python3 - "$E2E_STORE" <<'PY' || e2e_fail "data.json does not hold the dropped order"
import json, sys
blocks = json.load(open(sys.argv[1]))[0]["blocks"]
got = [b["type"] for b in blocks]
assert got == ["textLarge", "image", "divider", "sticky", "textSmall"], got
PY

# The app still quits normally: nothing holds the pointer.
e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: chip and block drags leave the window in place and save at the drop"
