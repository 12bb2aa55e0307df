#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's timer label over a banner picture: while the focus timer runs, the
# picture shows all around the flame and the time, as around the window controls,
# instead of a dark box.
source "$(dirname "$0")/lib.sh"

BANNER=40,140,150

e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
convert -size 1200x400 "xc:rgb($BANNER)" "$E2E_TMP/banner.png"
python3 - "$E2E_STORE" "$E2E_TMP/banner.png" <<'PY'
import base64, json, sys
picture = base64.b64encode(open(sys.argv[2], "rb").read()).decode()
doc = {"id": "5B1A3D56-1C55-4A43-9B60-2E4E0A2C7A10", "space": "work", "createdAt": 700000000.0, "blocks": [
    {"id": "0E3F9A1C-7B4D-4F0E-8C2A-1D6B5E4F3A21", "type": "image", "content": "", "imageData": picture,
     "isFullWidth": True},
    {"id": "9C8B7A6D-5E4F-4321-8765-43210FEDCBA9", "type": "textLarge", "content": "First doc"}]}
json.dump([doc], open(sys.argv[1], "w"))
PY
e2e_start_app
main_window() { E2E_WINDOW=$(e2e_window_of_size "WIDTH >= 800"); }
e2e_wait_for 20 main_window || e2e_fail "no main window"
e2e_wait_for_editor
wx=$E2E_WX wy=$E2E_WY
banner_shown() {
    e2e_screenshot "$E2E_TMP/banner-shown.png"
    e2e_near "$(e2e_pixel "$E2E_TMP/banner-shown.png" $((wx + 550)) $((wy + 2)))" "$BANNER" 3
}
e2e_wait_for 10 banner_shown || e2e_fail "the banner never showed at the window's top"

# The label sits right of the window controls, the menu button and the document
# list's button; it opens the focus panel, whose play button starts the timer.
xdotool mousemove $((wx + 158)) $((wy + 26)) click 1
focus_panel() { PANEL=$(e2e_window_of_size "WIDTH == 300"); }
e2e_wait_for 10 focus_panel || e2e_fail "the label did not open the focus panel"
eval "$(xdotool getwindowgeometry --shell "$PANEL")"
xdotool mousemove $((X + 150 - 23)) $((Y + 227)) click 1
e2e_key Escape
panel_gone() { ! e2e_window_of_size "WIDTH == 300" >/dev/null; }
e2e_wait_for 10 panel_gone || e2e_fail "Escape did not close the panel"
xdotool mousemove 1399 999

# The time shows beside the flame, and the label's box (64 x 28 at 146, 12) is
# mostly the picture: only the marks of the flame and the digits differ.
label_over_picture() {
    lit=$(convert "$1" -crop "40x14+$((wx + 176))+$((wy + 19))" +repage \
        -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    share=$(e2e_region_fraction "$1" $((wx + 146)) $((wy + 12)) 64 28 "$BANNER" 4%)
    ((lit > 150)) && e2e_at_least "$share" 0.7
}
e2e_shoot_until 10 "$E2E_TMP/running.png" label_over_picture ||
    e2e_fail "the running label is not drawn over the picture (brightest mark $lit, share of the picture $share)"

e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: the timer label over a banner picture"
