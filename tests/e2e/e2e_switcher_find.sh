#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The quick switcher and find with real keys: Ctrl+K finds the second document by
# two words of its text in any order and opens it with the caret at the match, deep
# in the document; Ctrl+F, a word and Escape leave that word selected; Escape in the
# switcher gives the keyboard back. Typing a query stores nothing.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 - "$E2E_STORE" <<'PY'
import json, sys, uuid
U = lambda: str(uuid.uuid4()).upper()
b = lambda t, c: {"id": U(), "type": t, "content": c}
first = [b("textLarge", "First doc"), b("textSmall", "Nothing to see.")]
second = [b("textLarge", "Second doc")] + [b("textSmall", "Filler line %d." % i) for i in range(80)]
second.append(b("textSmall", "Some important words live here."))
json.dump([{"id": U(), "space": "work", "createdAt": 700000000.0, "blocks": first},
           {"id": U(), "space": "work", "createdAt": 700000100.0, "blocks": second}], open(sys.argv[1], "w"))
PY
cp "$E2E_STORE" "$E2E_TMP/start.json"
e2e_start_app
e2e_wait_for_editor
e2e_wait_until_active "$E2E_WINDOW"

store_unchanged() { cmp -s "$E2E_STORE" "$E2E_TMP/start.json"; }

mark=$(e2e_log_lines)
e2e_key ctrl+k
e2e_wait_for 10 e2e_focus_went_to switcherField "$mark" || e2e_fail "Ctrl+K did not open the switcher"
e2e_type "words IMPORTANT"
mark=$(e2e_log_lines)
e2e_key Return
e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$mark" || e2e_fail "Return did not put the caret in the document"
store_unchanged || e2e_fail "the query changed the store"
e2e_screenshot "$E2E_TMP/opened.png"
e2e_type "X"
e2e_wait_for 10 e2e_store_has '"content":"Some Ximportant words live here."' \
    || e2e_fail "the caret was not at the start of the match: $(grep -o '"content":"Some[^"]*"' "$E2E_STORE")"

# The block, 81 blocks down, is in view: the key shows, and the rest of its line moves.
typed_shown() { e2e_region_changed "$1" "$E2E_TMP/opened.png" "${E2E_WW}x${E2E_WH}+$E2E_WX+$E2E_WY" 200; }
e2e_shoot_until 10 "$E2E_TMP/typed.png" typed_shown || e2e_fail "the block holding the match is not in view"

mark=$(e2e_log_lines)
e2e_key ctrl+f
e2e_wait_for 10 e2e_focus_went_to findField "$mark" || e2e_fail "Ctrl+F did not open the find bar"
e2e_type "live"
mark=$(e2e_log_lines)
e2e_key Escape
e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$mark" || e2e_fail "Escape did not give the document the caret"
e2e_type "Y"
e2e_wait_for 10 e2e_store_has '"content":"Some Ximportant words Y here."' \
    || e2e_fail "the current match was not selected: $(grep -o '"content":"Some[^"]*"' "$E2E_STORE")"

mark=$(e2e_log_lines)
e2e_key ctrl+k
e2e_wait_for 10 e2e_focus_went_to switcherField "$mark" || e2e_fail "Ctrl+K did not open the switcher again"
mark=$(e2e_log_lines)
e2e_key Escape
e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$mark" || e2e_fail "Escape did not give the keyboard back"
e2e_type "Z"
e2e_wait_for 10 e2e_store_has '"content":"Some Ximportant words YZ here."' \
    || e2e_fail "the caret did not come back where it was: $(grep -o '"content":"Some[^"]*"' "$E2E_STORE")"
echo "PASS: the switcher opens a document at its match, and find leaves the match selected"
