#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A long document opens at its top: the heading shows, the caret waits in the empty
# paragraph under it, and keys typed as soon as the window shows, under the launch
# overlay, land there.
source "$(dirname "$0")/lib.sh"

HEADING=235,235,235   # the heading's near-white text

e2e_start_x 1400x1000x24
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 "$(dirname "$0")/fixtures/long_document_store.py" "$E2E_STORE"
e2e_start_app
e2e_type "x"
e2e_wait_for_editor

# The heading sits in the band 50 to 110 points below the window's top edge.
shot=$E2E_TMP/opened.png
e2e_screenshot "$shot"
heading=$(e2e_region_fraction "$shot" $((E2E_WX + 20)) $((E2E_WY + 50)) 400 60 "$HEADING" 10%)
e2e_at_least "$heading" 0.03 || e2e_fail "the heading is not at the top of the window (its share $heading): the view opened scrolled"

e2e_wait_for 10 e2e_store_has '"content":"x"' || e2e_fail "the key is not in data.json"
python3 - "$E2E_STORE" <<'PY' || e2e_fail "the key did not land in the paragraph under the heading"
import json, sys
blocks = json.load(open(sys.argv[1]))[0]["blocks"]
assert blocks[1]["content"] == "x", blocks[1]
assert blocks[0]["content"] == "Top of the page", blocks[0]
PY
echo "PASS: a long document opens at its top, and the first keys land under the heading"
