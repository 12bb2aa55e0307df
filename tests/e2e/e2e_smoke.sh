#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Smoke test of the real app: it starts on an empty home with the deep background
# up to the top edge and the empty state, Ctrl+N makes a work document with the
# caret in its title, typing fills it, Ctrl+Q quits and the document is in data.json. Then it starts on an unreadable store:
# the error alert is on screen at once, and the unreadable file is kept beside the
# new store.
source "$(dirname "$0")/lib.sh"

AMBER=224,115,56          # FirePalette.amber
SURFACE=31,28,26          # FirePalette.editorSurface

e2e_start_x
e2e_start_wm

# Amber share of the window's central region: the flame alone is a small share,
# the alert's amber button a much larger one.
central_amber() {
    local shot=$1
    e2e_region_fraction "$shot" $((E2E_WX + E2E_WW / 2 - 200)) $((E2E_WY + E2E_WH / 2 - 150)) 400 300 "$AMBER" 15%
}

alert_shown() { e2e_at_least "$(central_amber "$1")" 0.06; }
alert_gone() { ! e2e_at_least "$(central_amber "$1")" 0.04; }

# --- First run: empty home ---
e2e_new_home
e2e_start_app
e2e_window_geometry
((E2E_WW == 1100 && E2E_WH == 750)) || e2e_fail "window is ${E2E_WW}x${E2E_WH}, not 1100x750"
shot=$E2E_TMP/empty.png
# A cold start (fresh shader cache) can take a while to its first frame.
e2e_wait_for_editor
e2e_screenshot "$shot"

# The app's own colour right up to the top edge, and no title bar above it.
for dx in 300 550 800; do
    top=$(e2e_pixel "$shot" $((E2E_WX + dx)) "$E2E_WY")
    e2e_near "$top" "$SURFACE" 4 || e2e_fail "top edge at +$dx is $top, not the editor surface"
done
if ((E2E_WY >= 4)); then
    above=$(e2e_pixel "$shot" $((E2E_WX + 550)) $((E2E_WY - 3)))
    e2e_near "$above" "$SURFACE" 4 && e2e_fail "the app's colour continues above the window: a title bar?"
fi

# The empty state: the flame's amber near the centre, and no alert.
amber=$(central_amber "$shot")
e2e_at_least "$amber" 0.003 || e2e_fail "no flame near the centre (amber share $amber)"
e2e_at_least "$amber" 0.04 && e2e_fail "too much amber near the centre for the empty state ($amber)"

e2e_new_document
e2e_type "First light"
# Quit at once: the save still pending from the typing is written on the way out.
e2e_key ctrl+q
e2e_wait_app_exit 10

python3 - "$E2E_STORE" <<'PY' || e2e_fail "data.json does not hold one work document titled by the typing, with a body"
import json, sys
documents = json.load(open(sys.argv[1]))
assert len(documents) == 1, documents
document = documents[0]
assert document["space"] == "work", document
types = [block["type"] for block in document["blocks"]]
assert types[:2] == ["textLarge", "textSmall"], types
assert document["blocks"][0]["content"] == "First light", document["blocks"][0]
PY

# --- Second run: an unreadable store ---
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
printf '[{"id": not json' >"$E2E_STORE"
e2e_start_app
e2e_window_geometry
e2e_shoot_until 10 "$E2E_TMP/alert-early.png" alert_shown || e2e_fail "no error alert at start-up"
# Already set aside, where the alert says, before anything is saved.
early=("$E2E_STORE".unreadable-*)
[[ -e ${early[0]} && ! -e $E2E_STORE ]] || e2e_fail "the unreadable store was not set aside at start-up: $(ls "$(dirname "$E2E_STORE")")"
# It stays after the launch overlay has gone.
e2e_wait_for_editor
shot=$E2E_TMP/alert.png
e2e_screenshot "$shot"
alert_shown "$shot" || e2e_fail "the error alert went away by itself (amber share $(central_amber "$shot"))"

e2e_key Escape
e2e_shoot_until 10 "$E2E_TMP/dismissed.png" alert_gone ||
    e2e_fail "Escape did not dismiss the error alert (amber share $(central_amber "$E2E_TMP/dismissed.png"))"

log_before_new=$(e2e_log_lines)
e2e_key ctrl+n
e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$log_before_new" || e2e_fail "Ctrl+N opened no new document"
e2e_key ctrl+q
e2e_wait_app_exit 10

kept=("$E2E_STORE".unreadable-*)
[[ -e ${kept[0]} ]] || e2e_fail "the unreadable store was not kept: $(ls "$(dirname "$E2E_STORE")")"
[[ $(cat "${kept[0]}") == '[{"id": not json' ]] || e2e_fail "the kept file is not the unreadable store"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert len(d)==1 and d[0]["space"]=="work"' "$E2E_STORE" \
    || e2e_fail "the new data.json does not hold the new document"

echo "e2e_smoke: OK"
