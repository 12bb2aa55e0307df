#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tray item under a real tray host (trayer, XEmbed): the flame icon appears,
# a click opens the focus panel beside it, a typed spark is saved as soon as
# Return is pressed, Escape closes the panel. Closing the main window keeps the
# app, its tray icon and the running timer; the tray menu's "Show Tovra" brings
# the window back with the time in its label, and the menu makes a new document
# and quits the app.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
trayer --edge top --align right --widthtype pixel --width 120 --height 28 \
    --transparent false >"$E2E_TMP/trayer.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 e2e_tray_host_running || e2e_fail "trayer did not take the tray: $(cat "$E2E_TMP/trayer.log")"

e2e_new_home
e2e_start_app

# The app's windows: the icon, embedded in trayer at the top right, the main
# window and the timer label's small child window inside it.
for i in $(seq 100); do
    ICON=$(e2e_window_of_size "WIDTH < 64 && HEIGHT < 64 && X > 1200 && Y < 40") && break
    sleep 0.05
done
[[ -n ${ICON:-} ]] || e2e_fail "no tray icon appeared"
eval "$(xdotool getwindowgeometry --shell "$ICON")"
ICON_X=$((X + WIDTH / 2)) ICON_Y=$((Y + HEIGHT / 2))

# Clicks on the icon. Two presses at one spot within the double-click interval are a
# double click to Qt, and its tray icon takes a second press of the right button
# there as nothing at all: a menu chosen from by keys and opened again at once never
# opened. So a click comes only once the interval since the last one has passed.
LAST_ICON_CLICK=0
click_icon() {
    local interval_ns=450000000 now
    now=$(date +%s%N)
    while ((now - LAST_ICON_CLICK < interval_ns)); do
        sleep 0.05
        now=$(date +%s%N)
    done
    xdotool mousemove "$ICON_X" "$ICON_Y" click "$1"
    LAST_ICON_CLICK=$(date +%s%N)
}

# The icon is the amber flame: some pixel of it is far redder than blue. A loaded
# machine may take a moment to paint the embedded icon.
icon_amber() {
    e2e_screenshot "$E2E_TMP/icon.png"
    amber=$(convert "$E2E_TMP/icon.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        -fx "r - b" -format "%[fx:int(255*maxima)]" info:)
    ((amber > 90))
}
e2e_wait_for 10 icon_amber || e2e_fail "the tray icon shows no flame (red minus blue: $amber)"

# A click opens the panel, 300 wide, beside the icon.
log_before_panel=$(e2e_log_lines)
click_icon 1
for i in $(seq 100); do
    PANEL=$(e2e_window_of_size "WIDTH == 300") && break
    sleep 0.05
done
[[ -n ${PANEL:-} ]] || e2e_fail "a click on the icon opened no panel"
eval "$(xdotool getwindowgeometry --shell "$PANEL")"
((Y >= ICON_Y)) || e2e_fail "the panel opened above a tray at the top ($Y)"

# The capture field takes the keys shortly after opening; Return starts the spark's
# save at once, with no debounce (the write itself may take a moment on a loaded
# machine).
store_has() { grep -q "$1" "$E2E_STORE" 2>/dev/null; }
e2e_wait_until_active "$PANEL"
e2e_wait_for 10 e2e_focus_went_to captureField "$log_before_panel" || e2e_fail "the capture field never took the keys"
e2e_type "  first tray spark  "
e2e_key Return
e2e_wait_for 10 store_has '"content":"first tray spark"' || e2e_fail "the spark is not in data.json"
grep -q '"space":"ideas"' "$E2E_STORE" || e2e_fail "the spark is not an ideas document"

# The field was cleared and keeps the keys: a second note goes in the same way.
e2e_wait_for 10 e2e_focus_is captureField || e2e_fail "the capture field lost the keys after Return"
e2e_type "second"
e2e_key Return
e2e_wait_for 10 store_has '"content":"second"' || e2e_fail "the field was not ready for a second spark"

panel_open() { e2e_window_of_size "WIDTH == 300" >/dev/null; }
panel_closed() { ! panel_open; }

MAIN=$(e2e_window_of_size "WIDTH >= 800") || e2e_fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
WIN_X=$X WIN_Y=$Y
# The main window's timer label shows the running time beside its flame.
time_shown() {
    lit=$(convert "$1" -crop "40x14+$((WIN_X + 142))+$((WIN_Y + 19))" +repage \
        -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    ((lit > 150))
}

# Start the timer: play is the left round button under the time.
eval "$(xdotool getwindowgeometry --shell "$PANEL")"
xdotool mousemove $((X + 150 - 23)) $((Y + 227)) click 1
e2e_shoot_until 10 "$E2E_TMP/running.png" time_shown || e2e_fail "play did not start the timer ($lit)"

e2e_key Escape
e2e_wait_for 10 panel_closed || e2e_fail "Escape did not close the panel"

# The icon opens the panel again, and a second click closes it.
click_icon 1
e2e_wait_for 10 panel_open || e2e_fail "the icon did not open the panel again"
click_icon 1
e2e_wait_for 10 panel_closed || e2e_fail "a second click did not close the panel"

# Closing the main window only hides it: the app and its icon stay.
main_shown() { e2e_window_of_size "WIDTH >= 800" >/dev/null; }
main_hidden() { ! main_shown; }
e2e_wait_for 10 e2e_app_ready || e2e_fail "the main window never got ready"
close_at=$(e2e_control_center Close)
xdotool mousemove $close_at click 1
e2e_wait_for 10 main_hidden || e2e_fail "closing did not hide the main window"
# That the app lives on shows below too: its tray menu still opens and works.
e2e_is_child "$E2E_APP_PID" || e2e_fail "closing the window ended the app"
e2e_window_of_size "WIDTH < 64 && HEIGHT < 64 && X > 1200 && Y < 40" >/dev/null \
    || e2e_fail "the tray icon went with the window"

# The tray menu is a window of its own: the secondary click has opened it once the app
# shows one window more.
app_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l; }
open_tray_menu() {
    local before
    before=$(app_windows)
    click_icon 3
    menu_up() { (($(app_windows) > before)); }
    e2e_wait_for 10 menu_up || e2e_fail "a secondary click on the icon opened no menu"
}

# "Show Tovra", the menu's first entry, brings it back; the timer ran on, so its
# label shows the time beside the flame.
open_tray_menu
e2e_key Down
e2e_key Return
e2e_wait_for 10 main_shown || e2e_fail "Show Tovra did not bring the window back"
MAIN=$(e2e_window_of_size "WIDTH >= 800")
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
WIN_X=$X WIN_Y=$Y
e2e_shoot_until 10 "$E2E_TMP/shown.png" time_shown || e2e_fail "the window's label shows no running time ($lit)"

# The menu's next entry makes a new document in the main window.
open_tray_menu
e2e_key Down
e2e_key Down
e2e_key Return
e2e_wait_for 10 store_has '"space":"work"' || e2e_fail "New Document from the tray menu made no document"

# Quit is its last entry.
open_tray_menu
e2e_key Up
e2e_key Return
e2e_wait_app_exit 10
grep -q '"content":"second"' "$E2E_STORE" || e2e_fail "sparks lost on quit"
echo "PASS: tray icon, focus panel and spark capture"
