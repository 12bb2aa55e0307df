#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A body block of 5 MB without a single line break: the app starts and shows its
# text, takes keys in it and quits on Ctrl+Q, and data.json then holds the block
# exactly as it was plus what was typed.
source "$(dirname "$0")/lib.sh"


e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 - "$E2E_STORE" "$E2E_TMP/line.txt" <<'PY'
import json, random, sys, uuid
random.seed(7)
words = "the quick brown fox jumps over a lazy dog while amber light falls across quiet pages".split()
parts, size = [], 0
while size < 5_000_000:
    word = random.choice(words) + " "
    parts.append(word)
    size += len(word)
text = "".join(parts)[:5_000_000]
open(sys.argv[2], "w").write(text)
block = lambda kind, content: {"id": str(uuid.uuid4()).upper(), "type": kind, "content": content}
document = {"id": str(uuid.uuid4()).upper(), "space": "work", "createdAt": 788000000.0, "updatedAt": 788000000.0,
            "blocks": [block("textLarge", "One long line"), block("textSmall", text)]}
json.dump([document], open(sys.argv[1], "w"))
PY

e2e_start_app
e2e_wait_for_editor
# The text is drawn: light pixels in the body area.
text_shown() {
    local light
    light=$(e2e_region_fraction "$1" $((E2E_WX + 24)) $((E2E_WY + 130)) 900 300 "200,200,200" 25%)
    e2e_at_least "$light" 0.01
}
e2e_shoot_until 15 "$E2E_TMP/shown.png" text_shown || e2e_fail "the long line was never drawn"

# Into the text and type: the keys land there.
xdotool mousemove $((E2E_WX + 300)) $((E2E_WY + 200)) click 1
e2e_wait_until_active "$E2E_WINDOW"
e2e_type "ZQXJ"
e2e_key ctrl+q
e2e_wait_app_exit 20

python3 - "$E2E_STORE" "$E2E_TMP/line.txt" <<'PY' || e2e_fail "data.json does not hold the long line with the typed keys"
import json, sys
documents = json.load(open(sys.argv[1]))
original = open(sys.argv[2]).read()
blocks = documents[0]["blocks"]
assert [b["type"] for b in blocks] == ["textLarge", "textSmall"], [b["type"] for b in blocks]
assert blocks[0]["content"] == "One long line"
stored = blocks[1]["content"]
at = stored.find("ZQXJ")
assert at >= 0, "the typed keys are not in the block"
assert stored[:at] + stored[at + 4:] == original, "the rest of the block changed"
PY
echo "e2e_long_line: OK"
