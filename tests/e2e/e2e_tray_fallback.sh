#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a tray host the timer's label sits in the main window's top-left
# cluster: it opens the focus panel below it, a spark captured there is saved
# at once, starting the timer shows the time beside the flame, and a click back in
# the main window closes the panel. The flame beside the time breathes (its
# brightness sampled across frames), and the window's close control quits the app.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
e2e_start_app

# The first window mapped may not have its size yet.
main_window() { MAIN=$(e2e_window_of_size "WIDTH >= 800"); }
e2e_wait_for 20 main_window || e2e_fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
WIN_X=$X WIN_Y=$Y

# The label's flame is the first bright mark right of the window controls and the
# menu button, in the band of the top-left cluster; it shows once the launch
# overlay has lifted.
find_flame() {
    e2e_screenshot "$E2E_TMP/window.png"
    read -r FX FY < <(convert "$E2E_TMP/window.png" -crop "120x20+$((WIN_X + 100))+$((WIN_Y + 16))" +repage \
        -colorspace Gray -threshold 45% txt:- | awk -F'[,: ]+' '/#FFFFFF|white/ { print $1, $2; exit }') || true
    [[ -n ${FX:-} ]]
}
e2e_wait_for 20 find_flame || e2e_fail "no timer label in the window's top-left cluster"
# Found again once the launch overlay has gone: its fade may still hide some of it.
E2E_WINDOW=$MAIN
e2e_wait_for_editor
find_flame || e2e_fail "the timer label went away"
LABEL_X=$((WIN_X + 100 + FX + 4)) LABEL_Y=$((WIN_Y + 16 + FY + 4))

log_before_panel=$(e2e_log_lines)
xdotool mousemove "$LABEL_X" "$LABEL_Y" click 1
focus_panel() { PANEL=$(e2e_window_of_size "WIDTH == 300"); }
e2e_wait_for 10 focus_panel || e2e_fail "the label did not open the focus panel"
eval "$(xdotool getwindowgeometry --shell "$PANEL")"
PANEL_X=$X PANEL_Y=$Y
((PANEL_Y > LABEL_Y)) || e2e_fail "the panel did not open below the label"

e2e_wait_until_active "$PANEL"
e2e_wait_for 10 e2e_focus_went_to captureField "$log_before_panel" || e2e_fail "the capture field never took the keys"
e2e_type "fallback spark"
e2e_key Return
# The spark's save starts at once (no half-second debounce); on a loaded machine the
# write itself may take a moment.
spark_on_disk() { grep -q '"content":"fallback spark"' "$E2E_STORE" 2>/dev/null; }
e2e_wait_for 10 spark_on_disk || e2e_fail "the spark is not in data.json"

# Play is the left of the two round buttons under the time: 46 points left of the
# centre, 227 down from the panel's top (the ring, the time and the phase row above).
xdotool mousemove $((PANEL_X + 150 - 23)) $((PANEL_Y + 227)) click 1
# The label then also shows the time: bright marks well right of the flame.
time_shown() {
    e2e_screenshot "$E2E_TMP/running.png"
    lit=$(convert "$E2E_TMP/running.png" -crop "40x14+$((LABEL_X + 10))+$((LABEL_Y - 8))" +repage \
        -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    ((lit > 150))
}
e2e_wait_for 10 time_shown || e2e_fail "the running time is not shown beside the flame ($lit)"

# The flame breathes while the timer runs: dim and bright frames within a breath.
lo=255 hi=0
for i in $(seq 25); do
    e2e_screenshot "$E2E_TMP/breath.png"
    v=$(convert "$E2E_TMP/breath.png" -crop "14x14+$((LABEL_X - 7))+$((LABEL_Y - 7))" +repage \
        -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    ((v < lo)) && lo=$v
    ((v > hi)) && hi=$v
    sleep 0.09
done
((hi - lo >= 50)) || e2e_fail "the in-window flame does not breathe (brightness $lo to $hi)"

# A click in the main window takes the focus, and the panel goes.
xdotool mousemove $((WIN_X + 600)) $((WIN_Y + 600)) click 1
panel_gone() { ! e2e_window_of_size "WIDTH == 300" >/dev/null; }
e2e_wait_for 10 panel_gone || e2e_fail "the panel stayed open after a click in the window"

# Without a tray, the window's close control ends the app, the spark kept.
close_at=$(e2e_control_center Close)
xdotool mousemove $close_at click 1
e2e_wait_app_exit 10
grep -q '"content":"fallback spark"' "$E2E_STORE" || e2e_fail "the spark was lost on close"
echo "PASS: in-window timer label and focus panel"
