#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Markdown files come in as documents. While the app runs, "tovra --import-markdown"
# from another folder hands the files to it: both documents are in data.json with
# their picture's bytes, the first one is shown, and the command exits 0. "Import
# Markdown…" in the app menu, through the chooser, does the same. At the limit of
# five documents the command exits 1 and says how many came in and why it stopped,
# the menu shows the limit alert, and nothing more is stored. Without the app running, the command imports into the
# store itself and opens no window.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home

files=$E2E_TMP/files
mkdir -p "$files/Alpha notes_files" "$E2E_TMP/elsewhere"
convert -size 240x140 xc:'#3366aa' "$files/Alpha notes_files/picture-1.png"
printf '# Alpha\n\nThe first **file**.\n\n![](Alpha%%20notes_files/picture-1.png)\n\n![secret](../../../../etc/passwd)\n' \
    >"$files/Alpha notes.md"
printf 'No heading here,\njust text.\n\n- [x] done\n' >"$files/beta.md"
for name in gamma delta epsilon zeta eta; do printf '# %s\n\ntext of %s\n' "${name^}" "$name" >"$files/$name.md"; done

# The store's documents as "title|blocks|picture bytes" lines, in store order.
documents() {
    python3 - "$E2E_STORE" <<'PY'
import base64, json, sys
try:
    documents = json.load(open(sys.argv[1]))
except (OSError, ValueError):
    documents = []
for document in documents:
    blocks = document["blocks"]
    title = next((b["content"] for b in blocks if b["type"] == "textLarge"), "")
    pictures = [len(base64.b64decode(b["imageData"])) for b in blocks if b.get("imageData")]
    print("%s|%s|%s" % (title, ",".join(b["type"] for b in blocks), ",".join(map(str, pictures))))
PY
}
has_document() { documents | grep -q "^$1|"; }
document_count() { documents | wc -l; }

run_command() {
    (cd "$E2E_TMP/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share \
        XDG_CONFIG_HOME=$E2E_HOME/.config XDG_RUNTIME_DIR=$E2E_HOME/run LANG=C.UTF-8 \
        timeout 60 "$E2E_APP" --import-markdown "$@")
}

env -u DISPLAY HOME=$E2E_HOME "$E2E_APP" --help | grep -q -- "--import-markdown" || e2e_fail "--help does not list --import-markdown"
picture_size=$(stat -c %s "$files/Alpha notes_files/picture-1.png")

export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-bus
e2e_start_app
e2e_wait_for_editor

# 1. The running app imports what the command hands it; relative names are the
# command's.
set +e
out=$(run_command "../files/Alpha notes.md" ../files/beta.md 2>&1)
status=$?
set -e
[[ $status == 0 ]] || e2e_fail "the import exited $status: $out"
[[ $out == "Imported 2 documents." ]] || e2e_fail "the command said: $out"
e2e_wait_for 10 has_document beta || e2e_fail "the documents are not in data.json: $(documents)"
documents | grep -qx "Alpha|textLarge,textSmall,image,textSmall|$picture_size" ||
    e2e_fail "Alpha came in wrong (its picture's bytes, the refused path): $(documents)"
documents | grep -qx "beta|textLarge,textSmall,sticky|" || e2e_fail "beta came in wrong: $(documents)"
! grep -q "root:" "$E2E_STORE" || e2e_fail "a file outside the Markdown file's folder was read"

# The first imported document is open: its picture's blue shows in the window.
e2e_window_geometry
picture_shown() { e2e_at_least "$(e2e_region_fraction "$1" "$E2E_WX" "$E2E_WY" "$E2E_WW" "$E2E_WH" 51,102,170)" 0.015; }
e2e_shoot_until 10 "$E2E_TMP/imported.png" picture_shown || e2e_fail "the imported document's picture is not shown"
cp "$E2E_TMP/imported.png" "$E2E_TMP/shot-command-import.png"

# 2. "Import Markdown…" from the app menu, by keyboard, through the chooser.
focus_lines() { grep -c "^tovra-focus " "$E2E_APP_LOG" || true; }
focus_moved() { (($(focus_lines) > $1)); }
# Chooses the file $1 through the menu's "Import Markdown…".
import_through_menu() {
    local lines seen chooser="" i
    xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
    e2e_wait_until_active "$E2E_WINDOW"
    lines=$(e2e_log_lines)
    e2e_key F10
    for i in $(seq 12); do
        e2e_focus_went_to importMarkdownEntry "$lines" && break
        seen=$(focus_lines)
        e2e_key Down
        e2e_wait_for 5 focus_moved "$seen" || e2e_fail "Down moved nowhere in the app menu"
    done
    e2e_focus_went_to importMarkdownEntry "$lines" || e2e_fail "the menu has no \"Import Markdown…\" to reach by keyboard"
    e2e_key Return
    for i in $(seq 100); do
        chooser=$(xdotool search --onlyvisible --name '^Import Markdown$' 2>/dev/null | head -n1 || true)
        [[ -n $chooser ]] && break
        sleep 0.1
    done
    [[ -n $chooser ]] || e2e_fail "\"Import Markdown…\" opened no chooser"
    e2e_wait_until_active "$chooser"
    e2e_type "$1"
    e2e_key Return
}
# Two files at once, as the chooser takes several names.
import_through_menu "\"$files/gamma.md\" \"$files/delta.md\""
e2e_wait_for 10 has_document Delta || e2e_fail "the chosen files were not imported: $(documents)"
has_document Gamma || e2e_fail "the first chosen file was not imported: $(documents)"
e2e_screenshot "$E2E_TMP/shot-menu-import.png"

# 3. At the limit: the files that fit come in, the rest do not, exit 1 and why.
count=$(document_count)
room=$((5 - count))
((room >= 1)) || e2e_fail "no room left for the limit test ($count documents)"
set +e
out=$(run_command ../files/epsilon.md ../files/zeta.md ../files/eta.md 2>&1)
status=$?
set -e
[[ $status == 1 ]] || e2e_fail "the import at the limit exited $status: $out"
grep -q "then stopped: a space holds at most 5 documents" <<<"$out" || e2e_fail "the message at the limit: $out"
grep -q "$((3 - room)) files\? not imported" <<<"$out" || e2e_fail "the message does not count the files left out: $out"
e2e_wait_for 10 has_document Epsilon || e2e_fail "the files that fit did not come in: $(documents)"
[[ $(document_count) == 5 ]] || e2e_fail "the limit did not hold: $(documents)"
! has_document Eta || e2e_fail "a file past the limit was stored"
e2e_screenshot "$E2E_TMP/shot-limit.png"

# The menu at the limit: the limit alert (its amber button in the middle), nothing stored.
e2e_window_geometry
import_through_menu "$files/eta.md"
limit_alert_shown() {
    e2e_at_least "$(e2e_region_fraction "$1" $((E2E_WX + E2E_WW / 2 - 160)) $((E2E_WY + E2E_WH / 2 - 100)) 320 200 \
        224,115,56 15%)" 0.04
}
e2e_shoot_until 10 "$E2E_TMP/shot-menu-limit.png" limit_alert_shown || e2e_fail "no limit alert for the menu's import"
[[ $(document_count) == 5 ]] && ! has_document Eta || e2e_fail "the menu imported past the limit: $(documents)"
e2e_key Escape

e2e_key ctrl+q
e2e_wait_app_exit 10
unset DBUS_SESSION_BUS_ADDRESS

# 4. Without the app, the command imports into the store itself, with no window.
e2e_new_home
set +e
out=$(run_command "../files/Alpha notes.md" ../files/beta.md 2>&1)
status=$?
set -e
[[ $status == 0 ]] || e2e_fail "the import without the app exited $status: $out"
[[ $out == "Imported 2 documents." ]] || e2e_fail "the command without the app said: $out"
documents | grep -qx "Alpha|textLarge,textSmall,image,textSmall|$picture_size" ||
    e2e_fail "without the app, Alpha came in wrong: $(documents)"
has_document beta || e2e_fail "without the app, beta is missing: $(documents)"
# A file that is not UTF-8 is refused, and nothing of it is stored.
printf '# Caf\xe9\n' >"$files/latin1.md"
set +e
out=$(run_command ../files/latin1.md 2>&1)
status=$?
set -e
[[ $status == 1 ]] || e2e_fail "a file that is not UTF-8 exited $status: $out"
grep -q "latin1.md: not UTF-8 text; not imported." <<<"$out" || e2e_fail "the refusal said: $out"
[[ $(document_count) == 2 ]] || e2e_fail "a refused file changed the store: $(documents)"

echo "PASS: e2e_import_markdown"
