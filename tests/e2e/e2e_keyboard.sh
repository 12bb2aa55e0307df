#!/bin/bash
# The keyboard alone: in the focus panel Tab walks from the capture field to the
# submit button, play and reset and back to the field; Space on play starts the
# timer (its time shows in the window's label); a note typed after the round
# trip lands in the field and is captured. In the main window F10 opens the app
# menu, whose entries are reached with the arrow keys: "About Tovra" shows the
# about alert, Escape dismisses it, and "Quit" ends the app.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
e2e_start_app
e2e_window_geometry
WIN_X=$E2E_WX WIN_Y=$E2E_WY
sleep 1.5

# The timer label at (124, 26) in the window opens the panel.
xdotool mousemove $((WIN_X + 124)) $((WIN_Y + 26)) click 1
for i in $(seq 100); do
    PANEL=$(e2e_window_of_size "WIDTH == 300") && break
    sleep 0.05
done
[[ -n ${PANEL:-} ]] || e2e_fail "the label did not open the focus panel"
e2e_wait_until_active "$PANEL"
sleep 0.3

e2e_type "tab"
e2e_key Tab Tab     # the submit button, then play
e2e_key space
sleep 1.2
e2e_screenshot "$E2E_TMP/running.png"
lit=$(convert "$E2E_TMP/running.png" -crop "40x14+$((WIN_X + 142))+$((WIN_Y + 19))" +repage \
    -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
((lit > 150)) || e2e_fail "Space on the play button did not start the timer ($lit)"

e2e_key Tab Tab     # reset, then round to the field
e2e_type " trip"
e2e_key Return
for i in $(seq 100); do
    grep -q '"content":"tab trip"' "$E2E_STORE" 2>/dev/null && break
    sleep 0.05
done
grep -q '"content":"tab trip"' "$E2E_STORE" \
    || e2e_fail "Tab did not come back round to the capture field: $(grep -o '"content":"[^"]*"' "$E2E_STORE" 2>/dev/null)"
e2e_key Escape
for i in $(seq 40); do
    e2e_window_of_size "WIDTH == 300" >/dev/null || break
    sleep 0.05
done

# The app menu from the keyboard: F10, then "About Tovra", two entries on: Undo,
# Redo and, with no document open, the export entries are disabled and skipped,
# and "Check Spelling" comes before it.
xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
e2e_wait_until_active "$E2E_WINDOW"
e2e_screenshot "$E2E_TMP/before.png"
e2e_key F10
sleep 0.4
e2e_key Down Down Return
sleep 0.6
e2e_screenshot "$E2E_TMP/about.png"
changed=$(compare -metric AE -fuzz 5% "$E2E_TMP/before.png" "$E2E_TMP/about.png" null: 2>&1 || true)
((${changed%% *} > 5000)) || e2e_fail "F10, Down, Return showed no about alert ($changed pixels changed)"
e2e_key Escape
sleep 0.5
e2e_screenshot "$E2E_TMP/dismissed.png"
left=$(compare -metric AE -fuzz 5% "$E2E_TMP/before.png" "$E2E_TMP/dismissed.png" null: 2>&1 || true)
((${left%% *} < 2000)) || e2e_fail "Escape did not dismiss the about alert ($left pixels still changed)"

# "Quit" is the menu's last entry, after the separator.
e2e_key F10
sleep 0.4
e2e_key Down Down Down Return
e2e_wait_app_exit 10
echo "PASS: the focus panel and the app menu work from the keyboard"
