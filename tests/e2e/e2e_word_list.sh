#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A personal word list that cannot be a list (a folder in its place) is left as it
# is. "Add to Dictionary" still takes the word's mark away for the run, and a notice
# at the top of the window tells once that the word cannot be saved; the keys typed
# while it shows go on into the document and the store.
source "$(dirname "$0")/lib.sh"

EMBER=178,64,36    # FirePalette.ember

e2e_start_x
e2e_start_wm
e2e_new_home
LIST=$E2E_HOME/.local/share/Tovra/personal-dictionary.txt
mkdir -p "$LIST"
echo kept >"$LIST/inside.txt"
e2e_start_app
e2e_wait_for_editor
e2e_wait_for 10 grep -q "personal word list .* not read: it is a folder" "$E2E_APP_LOG" ||
    e2e_fail "the folder in the list's place was not logged: $(e2e_app_log_excerpt)"

e2e_new_document
e2e_type "Notes"
e2e_key Return
e2e_type "Hello Xkqzvwpt"
e2e_key Home End    # the caret leaves the word, which gets its mark, and comes back
ember_in() { e2e_region_fraction "$1" $((E2E_WX + 24)) $((E2E_WY + 100)) 400 80 "$EMBER" 10%; }
marked() { e2e_at_least "$(ember_in "$1")" 0.001; }
unmarked() { awk -v a="$(ember_in "$1")" 'BEGIN { exit !(a < 0.0005) }'; }
e2e_shoot_until 10 "$E2E_TMP/unknown.png" marked || e2e_fail "no underline under the unknown word"

# The Menu key opens the block's menu on the word; its first entry is "Add to Dictionary".
e2e_key Menu
e2e_shoot_until 10 "$E2E_TMP/keymenu.png" e2e_region_changed "$E2E_TMP/unknown.png" "300x120+$((E2E_WX + 24))+$((E2E_WY + 125))" 1500 ||
    e2e_fail "the Menu key opened no menu"
e2e_key Return
e2e_shoot_until 10 "$E2E_TMP/added.png" unmarked || e2e_fail "the mark stayed after Add to Dictionary"
e2e_wait_for 10 e2e_notice_shown || e2e_fail "no notice that the word cannot be saved"
cp "$E2E_TMP/notice.png" "$E2E_TMP/word-notice.png"
e2e_type "!"
e2e_wait_for 10 e2e_store_has '"content":"Hello Xkqzvwpt!"' ||
    e2e_fail "the key typed while the notice showed is lost: $(grep -o '"content":"[^"]*"' "$E2E_STORE")"
e2e_notice_shown || e2e_fail "the notice went by itself"
e2e_dismiss_notice
e2e_type "?"
e2e_wait_for 10 e2e_store_has '"content":"Hello Xkqzvwpt!?"' || e2e_fail "the key typed after the notice is lost"

e2e_key ctrl+q
e2e_wait_app_exit 10
[[ -d $LIST && $(cat "$LIST/inside.txt") == kept ]] || e2e_fail "the folder in the list's place was changed"
echo "e2e_word_list: OK"
