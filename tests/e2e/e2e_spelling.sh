#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Spelling as you type: a misspelled word in a body block gets a wavy ember
# underline once the caret leaves it; a right-click on it offers suggestions at
# the top of the block's menu, and choosing the first one replaces the word in
# the block and in data.json. The window stays put and the store does not change
# before the click is released. The Menu key opens the same menu at the caret;
# after "Add to Dictionary" the next key lands at the caret. "Check Spelling" in
# the app menu takes every mark away and is remembered.
source "$(dirname "$0")/lib.sh"

EMBER=178,64,36    # FirePalette.ember

e2e_launch_on_empty_home
e2e_new_document
e2e_type "Notes"
e2e_key Return
e2e_type "Hello wrold"
sleep 0.4
# The word at the caret is not marked yet.
e2e_screenshot "$E2E_TMP/typing.png"
before=$(e2e_region_fraction "$E2E_TMP/typing.png" $((E2E_WX + 24)) $((E2E_WY + 100)) 400 80 "$EMBER" 10%)
awk -v a="$before" 'BEGIN { exit !(a < 0.0005) }' || e2e_fail "the word being typed is marked ($before)"
# The share of ember in the text band of the screenshot $1, $2 points wide.
ember_in() { e2e_region_fraction "$1" $((E2E_WX + 24)) $((E2E_WY + 100)) "$2" 80 "$EMBER" 10%; }
marked() { e2e_at_least "$(ember_in "$1" "$2")" 0.001; }
unmarked() { awk -v a="$(ember_in "$1" "$2")" 'BEGIN { exit !(a < 0.0005) }'; }
e2e_type " again"
e2e_shoot_until 10 "$E2E_TMP/marked.png" marked 400 ||
    e2e_fail "no ember underline under the misspelled word ($(ember_in "$E2E_TMP/marked.png" 400))"

# Where the underline is: the word's middle, just above it.
read -r mx my < <(convert "$E2E_TMP/marked.png" -crop "400x80+$((E2E_WX + 24))+$((E2E_WY + 100))" +repage \
    -alpha off -fuzz 10% -fill white -opaque "rgb($EMBER)" -fill black +opaque white txt:- |
    awk -F'[,: ]+' '/#FFFFFF/ { x += $1; y += $2; n++ } END { printf "%d %d\n", x / n, y / n }')
click_x=$((E2E_WX + 24 + mx))
click_y=$((E2E_WY + 100 + my - 8))

# The typing is saved before the press, so that the store may not change from here on.
e2e_wait_for 10 e2e_store_has '"content":"Hello wrold again"' || e2e_fail "the typing is not in data.json"
stored_before=$(cat "$E2E_STORE")
e2e_window_geometry
moved_from="$E2E_WX,$E2E_WY"
xdotool mousemove "$click_x" "$click_y" mousedown 3
sleep 0.3
[[ $(cat "$E2E_STORE") == "$stored_before" ]] || e2e_fail "the store changed before the release"
e2e_window_geometry
[[ "$E2E_WX,$E2E_WY" == "$moved_from" ]] || e2e_fail "the window moved on the press"
xdotool mouseup 3
e2e_shoot_until 10 "$E2E_TMP/menu.png" e2e_region_changed "$E2E_TMP/marked.png" "200x30+$((click_x + 5))+$((click_y + 5))" 1500 ||
    e2e_fail "the secondary click opened no menu"

# The first entry of the menu sits just below and right of the click.
xdotool mousemove $((click_x + 40)) $((click_y + 18)) click 1
# Once the correction is saved the menu is long gone, so it hides no mark.
e2e_wait_for 10 e2e_store_has '"content":"Hello world again"' || e2e_fail "the correction is not in data.json"
e2e_shoot_until 10 "$E2E_TMP/corrected.png" unmarked 400 ||
    e2e_fail "the mark stayed after the correction ($(ember_in "$E2E_TMP/corrected.png" 400))"

# From the keyboard: the Menu key opens the block's menu on the marked word the
# caret is in. For a word without suggestions its first entry is "Add to
# Dictionary": Return takes it, the mark goes, and the next key lands at the caret.
e2e_key End
e2e_type " Xkqzvwpt"
e2e_key Home End    # the caret leaves the word, which gets its mark, and comes back
e2e_shoot_until 10 "$E2E_TMP/unknown.png" marked 400 ||
    e2e_fail "no underline under the unknown word ($(ember_in "$E2E_TMP/unknown.png" 400))"
e2e_key Menu
e2e_shoot_until 10 "$E2E_TMP/keymenu.png" e2e_region_changed "$E2E_TMP/unknown.png" "300x120+$((E2E_WX + 24))+$((E2E_WY + 125))" 1500 ||
    e2e_fail "the Menu key opened no menu"
e2e_key Return
e2e_shoot_until 10 "$E2E_TMP/added.png" unmarked 400 ||
    e2e_fail "the mark stayed after Add to Dictionary ($(ember_in "$E2E_TMP/added.png" 400))"
e2e_type "!"
e2e_wait_for 10 e2e_store_has '"content":"Hello world again Xkqzvwpt!"' ||
    e2e_fail "the key typed after Add to Dictionary is lost: $(grep -o '"content":"[^"]*"' "$E2E_STORE")"

# "Check Spelling" in the app menu switches checking off: every mark goes at once,
# and it stays off after a restart.
xdotool mousemove $((E2E_WX + 450)) $((E2E_WY + 232)) click 1
e2e_key End
e2e_type " anothr"
e2e_key Return
e2e_shoot_until 10 "$E2E_TMP/second.png" marked 600 ||
    e2e_fail "no underline under the second misspelled word ($(ember_in "$E2E_TMP/second.png" 600))"
xdotool mousemove $((E2E_WX + 80)) $((E2E_WY + 24)) click 1
# "Check Spelling" is the eighth entry (after New Document, Documents, Undo, Redo
# and the three Markdown entries), 30 points apart.
SPELLING_ENTRY="150x30+$((E2E_WX + 90))+$((E2E_WY + 257))"
e2e_shoot_until 10 "$E2E_TMP/appmenu.png" e2e_region_changed "$E2E_TMP/second.png" "$SPELLING_ENTRY" 1500 ||
    e2e_fail "the menu button opened no menu"
xdotool mousemove $((E2E_WX + 165)) $((E2E_WY + 272)) click 1
# The menu covers the marks: they count once it has gone.
menu_gone() { ! e2e_region_changed "$1" "$E2E_TMP/second.png" "$SPELLING_ENTRY" 300; }
e2e_shoot_until 10 "$E2E_TMP/off.png" menu_gone || e2e_fail "the app menu stayed open"
e2e_shoot_until 10 "$E2E_TMP/off.png" unmarked 600 ||
    e2e_fail "marks stayed with checking off ($(ember_in "$E2E_TMP/off.png" 600))"

e2e_key ctrl+q
e2e_wait_app_exit 10
grep -q 'checkSpelling=false' "$E2E_HOME/.config/Tovra/Tovra.conf" || e2e_fail "the switch was not remembered"

python3 - "$E2E_STORE" <<'PY' || e2e_fail "data.json does not hold the corrected text"
import json, sys
documents = json.load(open(sys.argv[1]))
blocks = documents[0]["blocks"]
contents = [b.get("content", "") for b in blocks]
assert "Hello world again Xkqzvwpt! anothr" in contents, contents
PY
echo "e2e_spelling: ok"
