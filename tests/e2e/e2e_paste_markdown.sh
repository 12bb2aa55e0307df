#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Markdown on the clipboard (put there by xclip, as another program would) pasted with
# Ctrl+V into the middle of a body block: the block splits around the pasted blocks,
# a data: picture among them keeps its bytes, and one Ctrl+Z takes it all back; a
# picture alone on the clipboard becomes an image block with its bytes.
source "$(dirname "$0")/lib.sh"
command -v xclip >/dev/null || { echo "xclip is missing"; exit 77; }

e2e_launch_on_empty_home
e2e_new_document
e2e_type "Notes"
e2e_key Return
e2e_type "Before after"
e2e_wait_for 10 e2e_store_has '"content":"Before after"' || e2e_fail "the typing was not saved"
# The caret between "Before" and " after".
for _ in 1 2 3 4 5 6; do e2e_key Left; done

png_base64=$(convert -size 4x3 xc:orange png:- | base64 -w0)
cat >"$E2E_TMP/paste.md" <<MD
# Pasted heading

A paragraph with **bold** text.

> Quoted

- [ ] open task
- [x] done task

\`\`\`
code line
\`\`\`

![Dot](data:image/png;base64,$png_base64)
MD
xclip -quiet -selection clipboard -t text/markdown -i "$E2E_TMP/paste.md" >/dev/null 2>&1 &
E2E_PIDS+=($!)
offers_markdown() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx text/markdown; }
e2e_wait_for 10 offers_markdown || e2e_fail "xclip did not take the clipboard"

# Prints the stored blocks of the document, one a line: type|content|items|picture bytes.
stored_blocks() {
    python3 - "$E2E_STORE" <<'PY'
import base64, json, sys
for b in json.load(open(sys.argv[1]))[0]["blocks"]:
    items = ",".join(("+" if t.get("done") else "") + t.get("text", "") for t in b.get("todos") or [])
    picture = base64.b64decode(b["imageData"]).hex() if b.get("imageData") else ""
    print("%s|%s|%s|%s" % (b["type"], b.get("content", ""), items, picture))
PY
}
stored_blocks >"$E2E_TMP/before.txt"
e2e_window_geometry
start_geometry="$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH"

e2e_key ctrl+v
png_hex=$(base64 -d <<<"$png_base64" | od -An -v -tx1 | tr -d ' \n')
cat >"$E2E_TMP/expected.txt" <<TXT
textLarge|Notes||
textSmall|Before||
textLarge|Pasted heading||
textSmall|A paragraph with bold text.||
quote|Quoted||
sticky||open task,+done task|
code|code line||
image|Dot||$png_hex
textSmall| after||
textSmall|||
TXT
stored_blocks_are() { stored_blocks | cmp -s - "$1"; }
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/expected.txt" ||
    e2e_fail "the paste is not stored as blocks: $(stored_blocks)"

e2e_key ctrl+z
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/before.txt" || e2e_fail "one undo did not take the paste back: $(stored_blocks)"

# A picture alone on the clipboard: an image block after the block, its bytes kept.
convert -size 5x2 xc:teal "$E2E_TMP/paste.png"
xclip -quiet -selection clipboard -t image/png -i "$E2E_TMP/paste.png" >/dev/null 2>&1 &
E2E_PIDS+=($!)
offers_png() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/png; }
e2e_wait_for 10 offers_png || e2e_fail "xclip did not take the clipboard for the picture"
e2e_key ctrl+v
picture_hex=$(od -An -v -tx1 "$E2E_TMP/paste.png" | tr -d ' \n')
picture_stored() { stored_blocks | grep -qx "image|||$picture_hex"; }
e2e_wait_for 10 picture_stored || e2e_fail "the pasted picture is not stored: $(stored_blocks)"
e2e_window_geometry
[[ "$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH" == "$start_geometry" ]] || e2e_fail "the window moved"

e2e_key ctrl+q
e2e_wait_app_exit 10
echo "e2e_paste_markdown: ok"
