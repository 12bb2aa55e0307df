#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The document list with real input: three documents, a restart, the second opened
# from the list by a click, one archived from its menu, a sixth document made below
# the limit since archived ones make room, one deleted after its alert and brought
# back with Ctrl+Z. data.json is checked at each step.
source "$(dirname "$0")/lib.sh"

# Prints the stored work documents in file order, one a line: "title|archived".
stored_documents() {
    [[ -f $E2E_STORE ]] || return 0
    python3 - "$E2E_STORE" <<'PY'
import json, sys
for d in json.load(open(sys.argv[1])):
    if d["space"] != "work":
        continue
    title = next((b.get("content", "") for b in d["blocks"] if b["type"] == "textLarge"), "")
    print("%s|%s" % (title, "archived" if d.get("isArchived") else ""))
PY
}
# The stored record of the document titled $1, as JSON.
stored_record() {
    python3 - "$E2E_STORE" "$1" <<'PY'
import json, sys
docs = json.load(open(sys.argv[1]))
for i, d in enumerate(docs):
    if any(b["type"] == "textLarge" and b.get("content") == sys.argv[2] for b in d["blocks"]):
        print(i, json.dumps(d, sort_keys=True))
PY
}
stored_are() { [[ $(stored_documents | tr '\n' ';') == "$1" ]]; }
# Waits for the stored list to be $1 (lines joined by ";"); fails with $2.
expect_stored() {
    e2e_wait_for 10 stored_are "$1" || e2e_fail "$2: the store holds $(stored_documents | tr '\n' ';')"
}

# A new document with a heading.
new_document() {
    local lines
    lines=$(e2e_log_lines)
    e2e_key ctrl+n
    e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$lines" || e2e_fail "Ctrl+N put the caret in no block"
    e2e_type "$1"
}

e2e_launch_on_empty_home
e2e_wait_until_active "$E2E_WINDOW"
new_document "First doc"
new_document "Second doc"
e2e_key Return
e2e_type "important words"
new_document "Third doc"
expect_stored "First doc|;Second doc|;Third doc|;" "three documents"
e2e_wait_for 10 e2e_store_has '"important words"' || e2e_fail "the body was not saved"

# Started again, the first document in the file is open, and nothing else shows it.
e2e_key ctrl+q
e2e_wait_app_exit 10
e2e_start_app
e2e_wait_for_editor
e2e_wait_until_active "$E2E_WINDOW"

# The list: newest first, so the second document is the second row under the header.
lines=$(e2e_log_lines)
e2e_key ctrl+shift+d
e2e_wait_for 10 e2e_focus_went_to documentList "$lines" || e2e_fail "Ctrl+Shift+D did not give the list the keyboard"
e2e_screenshot "$E2E_TMP/before-list.png"
X=$((E2E_WX + 150))
# The panel's top (44), its list (36), the header (30), the first row (46), half a row.
Y=$((E2E_WY + 44 + 36 + 30 + 46 + 23))
LIST_AREA="280x300+$((E2E_WX + 10))+$((E2E_WY + 80))"
# Waits until the list has slid in: its rows are lit and hold still.
list_settled() {
    e2e_screenshot "$E2E_TMP/list-a.png"
    e2e_at_least "$(convert "$E2E_TMP/list-a.png" -crop "$LIST_AREA" +repage -colorspace Gray -threshold 50% -format "%[fx:mean]" info:)" 0.004 || return 1
    e2e_screenshot "$E2E_TMP/list-b.png"
    [[ $(e2e_changed_pixels "$E2E_TMP/list-a.png" "$E2E_TMP/list-b.png" "$LIST_AREA") == 0 ]]
}
e2e_wait_for 10 list_settled || e2e_fail "the document list did not show"
cp "$E2E_TMP/list-b.png" "$E2E_TMP/list.png"

# A click on the second document's row: nothing moves or changes before the release.
before=$(cat "$E2E_STORE")
start_geometry="$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH"
xdotool mousemove "$X" "$Y"
lines=$(e2e_log_lines)
xdotool mousedown 1
sleep 0.1
e2e_window_geometry
[[ "$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH" == "$start_geometry" ]] || e2e_fail "the window moved under the press"
[[ $(cat "$E2E_STORE") == "$before" ]] || e2e_fail "the store changed before the release"
xdotool mouseup 1
# The document opens with the caret at its start: the typing lands in its heading.
e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$lines" || e2e_fail "the click gave the document no caret"
e2e_key ctrl+End
e2e_type "!"
expect_stored "First doc|;Second doc!|;Third doc|;" "the click did not open the second document"
e2e_screenshot "$E2E_TMP/second-open.png"

# Archive the newest (the first row) from its menu, by keyboard.
# The list is still shown: the keys bring the keyboard back to it (which the Menu
# key's menu then shows).
e2e_key ctrl+shift+d
e2e_key Home
lines=$(e2e_log_lines)
e2e_key Menu
e2e_wait_for 10 e2e_focus_went_to pinEntry "$lines" || e2e_fail "the Menu key opened no menu"
e2e_key Down
e2e_wait_for 10 e2e_focus_went_to archiveEntry "$lines" || e2e_fail "Down did not reach Archive"
e2e_key Return
expect_stored "First doc|;Second doc!|;Third doc|archived;" "Archive did not archive the document"

# Two more make five, one of them archived: a sixth is still made, below the limit.
new_document "Fourth doc"
new_document "Fifth doc"
new_document "Sixth doc"
expect_stored "First doc|;Second doc!|;Third doc|archived;Fourth doc|;Fifth doc|;Sixth doc|;" \
    "the sixth document was refused"
read -r place record <<<"$(stored_record "Second doc!")"
[[ -n $record ]] || e2e_fail "no record of the second document"

# Delete the second document: the alert names it, Cancel is the default, Delete deletes.
e2e_key ctrl+shift+d
# Rows: Sixth, Fifth, Fourth, Second, First; the open one (Sixth) is current.
for step in 1 2 3; do e2e_key Down; done
lines=$(e2e_log_lines)
e2e_key Delete
e2e_wait_for 10 e2e_focus_went_to deleteCancel "$lines" || e2e_fail "Delete showed no alert with Cancel as default"
e2e_screenshot "$E2E_TMP/alert.png"
e2e_key Left
e2e_wait_for 10 e2e_focus_went_to deleteConfirm "$lines" || e2e_fail "Left did not reach Delete"
e2e_key Return
expect_stored "First doc|;Third doc|archived;Fourth doc|;Fifth doc|;Sixth doc|;" "the document was not deleted"

# Ctrl+Z brings it back whole, at its place in the list.
e2e_key ctrl+z
expect_stored "First doc|;Second doc!|;Third doc|archived;Fourth doc|;Fifth doc|;Sixth doc|;" \
    "Ctrl+Z did not bring the document back"
read -r place_back record_back <<<"$(stored_record "Second doc!")"
[[ $place_back == "$place" && $record_back == "$record" ]] ||
    e2e_fail "the document came back changed: at $place_back, $record_back (was at $place, $record)"
e2e_wait_for 10 e2e_store_has '"important words"' || e2e_fail "the body did not come back"

e2e_key ctrl+q
e2e_wait_app_exit 10
echo "PASS: the document list opens, archives, makes room and brings a deletion back"
