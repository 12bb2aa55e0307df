#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard alone: in the focus panel Tab walks from the capture field to the
# submit button, play and reset and back to the field; Space on play starts the
# timer (its time shows in the window's label); a note typed after the round
# trip lands in the field and is captured. In the main window F10 opens the app
# menu, whose entries are reached with the arrow keys: "About Tovra" shows the
# about alert, Escape dismisses it, and "Quit" ends the app. Started again, the
# editor is written and left and entered again with Tab, F6 and the Menu key.
source "$(dirname "$0")/lib.sh"

e2e_launch_on_empty_home
WIN_X=$E2E_WX WIN_Y=$E2E_WY

# The timer label in the window opens the panel.
label_at=$(e2e_control_center "Focus timer")
log_before_panel=$(e2e_log_lines)
xdotool mousemove $label_at click 1
for i in $(seq 100); do
    PANEL=$(e2e_window_of_size "WIDTH == 300") && break
    sleep 0.05
done
[[ -n ${PANEL:-} ]] || e2e_fail "the label did not open the focus panel"
e2e_wait_until_active "$PANEL"
e2e_wait_for 10 e2e_focus_went_to captureField "$log_before_panel" || e2e_fail "the capture field never took the keys"

e2e_type "tab"
e2e_key Tab Tab     # the submit button, then play
e2e_key space
time_shown() {
    lit=$(convert "$1" -crop "40x14+$((WIN_X + 142))+$((WIN_Y + 19))" +repage \
        -colorspace Gray -format "%[fx:int(255*maxima)]" info:)
    ((lit > 150))
}
e2e_shoot_until 10 "$E2E_TMP/running.png" time_shown || e2e_fail "Space on the play button did not start the timer ($lit)"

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

# The app menu from the keyboard: F10, then "About Tovra", four entries on:
# "Documents", "Import Markdown…" and "Check Spelling" come before it, and Undo, Redo
# and, with no document open, the export entries are disabled and skipped.
xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
e2e_wait_until_active "$E2E_WINDOW"
e2e_screenshot "$E2E_TMP/before.png"
menu_open() { changed=$(e2e_changed_pixels "$E2E_TMP/before.png" "$1"); e2e_at_least "$changed" 5000; }
# The about alert is in the middle of the window, where the app menu never reaches.
CENTRE="400x300+$((WIN_X + E2E_WW / 2 - 200))+$((WIN_Y + E2E_WH / 2 - 150))"
about_shown() { changed=$(e2e_changed_pixels "$E2E_TMP/before.png" "$1" "$CENTRE"); e2e_at_least "$changed" 5000; }
all_dismissed() { left=$(e2e_changed_pixels "$E2E_TMP/before.png" "$1"); ! e2e_at_least "$left" 2000; }
e2e_key F10
e2e_shoot_until 10 "$E2E_TMP/menu.png" menu_open || e2e_fail "F10 opened no menu ($changed pixels changed)"
e2e_key Down Down Down Down Return
e2e_shoot_until 10 "$E2E_TMP/about.png" about_shown ||
    e2e_fail "F10, Down, Return showed no about alert ($changed pixels changed)"
e2e_key Escape
e2e_shoot_until 10 "$E2E_TMP/dismissed.png" all_dismissed ||
    e2e_fail "Escape did not dismiss the about alert ($left pixels still changed)"

# "Quit" is the menu's last entry, after the separator.
e2e_key F10
e2e_shoot_until 10 "$E2E_TMP/menu.png" menu_open || e2e_fail "F10 opened no menu the second time ($changed pixels changed)"
e2e_key Down Down Down Down Down Return
e2e_wait_app_exit 10

# The editor from the keyboard alone: Tab in a heading moves on to the body,
# Shift+Tab leaves the text for the top bar and Tab comes back to the caret, F6
# and Shift+F6 go to the bottom bar and back, and the Menu key opens the block's
# menu at the caret; after Escape the next key lands there.
e2e_start_app
e2e_wait_for_editor
e2e_new_document
e2e_type "Plan"
e2e_key Tab
e2e_type "first"
e2e_key shift+Tab
e2e_key Tab
e2e_type " step"
e2e_key F6
e2e_key shift+F6
e2e_type "!"
typed_stored() { e2e_store_has '"content":"first step!"'; }
e2e_wait_for 10 typed_stored || e2e_fail "the keys did not come back to the caret: $(grep -o '"content":"[^"]*"' "$E2E_STORE")"
e2e_screenshot "$E2E_TMP/typed.png"
BELOW_CARET="300x150+$((E2E_WX + 24))+$((E2E_WY + 100))"
e2e_key Menu
e2e_shoot_until 10 "$E2E_TMP/block-menu.png" e2e_region_changed "$E2E_TMP/typed.png" "$BELOW_CARET" 1500 ||
    e2e_fail "the Menu key opened no menu"
e2e_key Escape
e2e_type "?"
after_menu_stored() { e2e_store_has '"content":"Plan"' && e2e_store_has '"content":"first step!?"'; }
e2e_wait_for 10 after_menu_stored || e2e_fail "the key after the menu is lost: $(grep -o '"content":"[^"]*"' "$E2E_STORE")"
e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: the focus panel, the app menu and the editor work from the keyboard"
