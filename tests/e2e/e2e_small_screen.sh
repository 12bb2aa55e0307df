#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen too small for the window's default and minimum sizes (1400 x 900
# pixels at scale factor 2, so 700 x 450 points), the main window opens inside
# the screen, and the focus panel, taller than the screen, opens cut to the room
# below its anchor without covering it. The window carries the app's icon and
# the class its .desktop file names.
source "$(dirname "$0")/lib.sh"

e2e_start_x 1400x900x24
e2e_start_wm
e2e_new_home
export QT_SCALE_FACTOR=2
e2e_start_app
# The window is mapped first and fitted to the screen a moment later.
window_inside() {
    E2E_WINDOW=$(e2e_largest_window "$E2E_APP_PID") || return 1
    e2e_window_geometry
    ((E2E_WX >= 0 && E2E_WY >= 0 && E2E_WX + E2E_WW <= 1400 && E2E_WY + E2E_WH <= 900))
}
e2e_wait_for 10 window_inside || e2e_fail "the window is not inside the screen: ${E2E_WW}x${E2E_WH} at $E2E_WX,$E2E_WY"

# (Whole outputs first: grep -q ending a pipe early fails the pipe under pipefail.)
class=$(xprop -id "$E2E_WINDOW" WM_CLASS)
[[ $class == *'"Tovra"'* ]] || e2e_fail "the window's class is not Tovra: $class"
grep -qx "StartupWMClass=Tovra" "$(dirname "$0")/../../src/desktop/app.tovra.Tovra.desktop" \
    || e2e_fail "the .desktop file names another window class"
icon=$(xprop -id "$E2E_WINDOW" _NET_WM_ICON)
[[ $icon == *"Icon (32 x 32)"* ]] || e2e_fail "the window has no icon: ${icon:0:200}"

# The timer label (at 158, 26 points) opens the focus panel below it.
LABEL_X=$((E2E_WX + 316)) LABEL_Y=$((E2E_WY + 52))
for i in $(seq 10); do
    xdotool mousemove "$LABEL_X" "$LABEL_Y" click 1
    for j in $(seq 40); do
        PANEL=$(e2e_window_of_size "WIDTH == 600") && break 2
        sleep 0.05
    done
done
[[ -n ${PANEL:-} ]] || e2e_fail "the label opened no panel"
# Mapped first, then placed: wait for the place, then say what is wrong with it.
panel_placed() {
    eval "$(xdotool getwindowgeometry --shell "$PANEL")"
    ((Y >= 0 && Y + HEIGHT <= 900 && Y > LABEL_Y + 10))
}
e2e_wait_for 5 panel_placed || true
eval "$(xdotool getwindowgeometry --shell "$PANEL")"
((Y >= 0 && Y + HEIGHT <= 900)) || e2e_fail "the panel leaves the screen: $HEIGHT tall at $Y"
((Y > LABEL_Y + 10)) || e2e_fail "the panel covers its anchor (top at $Y, label at $LABEL_Y)"
echo "PASS: the window and the focus panel fit a small scaled screen"
