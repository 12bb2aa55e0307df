#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Files dragged onto the window from another program, through the X server's own
# drag and drop (a small drag source of ours, driven by xdotool): two pictures dropped
# between two body blocks become two image blocks there, holding the files' bytes; a
# text file is refused with an alert and nothing is stored; a drag cancelled with
# Escape, or taken out of the window again, stores nothing. While a drag is over the
# window, the window does not move and data.json does not change.
source "$(dirname "$0")/lib.sh"
FILEDRAG=${TOVRA_FILEDRAG:-$(dirname "$E2E_APP")/../tests/e2e/filedrag/tovra-filedrag}
[[ -x $FILEDRAG ]] || { echo "the drag source is not built"; exit 77; }

e2e_launch_on_empty_home
e2e_new_document
e2e_type "Notes"
e2e_key Return
e2e_type "one"
e2e_key Return
e2e_type "two"
e2e_wait_for 10 e2e_store_has '"content":"two"' || e2e_fail "the typing was not saved"

# Prints the stored blocks of the document, one a line: type|content|picture bytes.
stored_blocks() {
    python3 - "$E2E_STORE" <<'PY'
import base64, json, sys
for b in json.load(open(sys.argv[1]))[0]["blocks"]:
    picture = base64.b64decode(b["imageData"]).hex() if b.get("imageData") else ""
    print("%s|%s|%s" % (b["type"], b.get("content", ""), picture))
PY
}
e2e_window_geometry
start_geometry="$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH"
window_stayed() {
    e2e_window_geometry
    [[ "$E2E_WX,$E2E_WY,$E2E_WW,$E2E_WH" == "$start_geometry" ]]
}

# The drag source below the app's window, carrying the files given.
SOURCE_LOG=
start_source() {
    SOURCE_LOG=$(mktemp "$E2E_TMP/source.XXXX")
    "$FILEDRAG" 20 $((E2E_WY + E2E_WH + 10)) "$@" >"$SOURCE_LOG" 2>&1 &
    SOURCE_PID=$!
    E2E_PIDS+=($SOURCE_PID)
    source_said() { grep -q "^$1" "$SOURCE_LOG"; }
    e2e_wait_for 10 source_said filedrag-ready || e2e_fail "the drag source did not show: $(cat "$SOURCE_LOG")"
    read -r _ SX SY SW SH < <(grep "^filedrag-ready" "$SOURCE_LOG")
}
stop_source() {
    kill "$SOURCE_PID" 2>/dev/null || true
    wait "$SOURCE_PID" 2>/dev/null || true
}
# Presses on the source and drags to x y in steps (each a pointer motion the drag
# protocol carries over), without releasing.
drag_to() {
    local x=$1 y=$2 i fromx=$((SX + SW / 2)) fromy=$((SY + SH / 2))
    xdotool mousemove "$fromx" "$fromy"
    xdotool mousedown 1
    xdotool mousemove $((fromx + 12)) $((fromy - 12))
    e2e_wait_for 10 source_said filedrag-started || e2e_fail "the drag did not start: $(cat "$SOURCE_LOG")"
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((fromx + (x - fromx) * i / 8)) $((fromy + (y - fromy) * i / 8))
    done
    xdotool mousemove "$x" "$y"
}
# The drag protocol sends a motion only once the target has answered the one before,
# so a quick last motion may never arrive: nudges the pointer at x y until the screen
# shows the check `$3 shot` hold, for at most ten seconds.
settle_at() {
    local x=$1 y=$2 check=$3 start=$SECONDS
    until e2e_screenshot "$E2E_TMP/settle.png" && "$check" "$E2E_TMP/settle.png"; do
        ((SECONDS - start < 10)) || return 1
        xdotool mousemove "$x" $((y + 1))
        sleep 0.05
        xdotool mousemove "$x" "$y"
    done
}
# Nudges the pointer at x y until the window under it has said it takes the drop.
settle_taken_at() {
    local x=$1 y=$2 start=$SECONDS
    taken() { [[ $(grep "^filedrag-action" "$SOURCE_LOG" | tail -n1) == "filedrag-action copy" ]]; }
    until taken; do
        ((SECONDS - start < 10)) || return 1
        xdotool mousemove "$x" $((y + 1))
        sleep 0.05
        xdotool mousemove "$x" "$y"
    done
}

# The rows of the editor's column that hold light text, as "top bottom" bands.
text_bands() {
    convert "$1" -crop "400x$((E2E_WH - 120))+$((E2E_WX + 40))+$((E2E_WY + 40))" +repage -colorspace Gray \
        -threshold 55% -scale 1x\! -depth 8 txt:- | awk -v top=$((E2E_WY + 40)) '
        NR > 1 { split($1, at, /[,:]/); y = at[2] + top
                 lit = $NF != "gray(0)"
                 if (lit && start == "") start = y
                 if (!lit && start != "") { print start, y - 1; start = "" } }'
}
e2e_screenshot "$E2E_TMP/typed.png"
mapfile -t bands < <(text_bands "$E2E_TMP/typed.png")
((${#bands[@]} >= 3)) || e2e_fail "three lines of text expected in the column, found: ${bands[*]}"
read -r _ one_bottom <<<"${bands[1]}"
read -r two_top _ <<<"${bands[2]}"
gap_x=$((E2E_WX + 200))
gap_y=$(((one_bottom + two_top) / 2))

# Two pictures between "one" and "two".
convert -size 6x4 xc:orange "$E2E_TMP/first.png"
convert -size 3x5 xc:teal "$E2E_TMP/second.png"
first_hex=$(od -An -v -tx1 "$E2E_TMP/first.png" | tr -d ' \n')
second_hex=$(od -An -v -tx1 "$E2E_TMP/second.png" | tr -d ' \n')
stored_blocks >"$E2E_TMP/before.txt"
cp "$E2E_STORE" "$E2E_TMP/store-before.json"
store_unchanged() { cmp -s "$E2E_STORE" "$E2E_TMP/store-before.json"; }

start_source "$E2E_TMP/first.png" "$E2E_TMP/second.png"
# The gap between "one" and "two" shows an amber line across the column while the
# drag is over it.
amber_in_gap() {
    convert "$1" -crop "600x$((two_top - one_bottom + 6))+$((E2E_WX + 30))+$((one_bottom - 3))" +repage \
        -alpha off -fuzz 12% -fill white -opaque "rgb(224,115,56)" -fill black +opaque white -format "%[fx:mean]" info:
}
indicator_shown() { e2e_at_least "$(amber_in_gap "$1")" 0.05; }
indicator_gone() { ! e2e_at_least "$(amber_in_gap "$1")" 0.005; }
drag_to "$gap_x" "$gap_y"
settle_at "$gap_x" "$gap_y" indicator_shown || e2e_fail "no drop indicator in the gap (see $E2E_TMP/settle.png)"
cp "$E2E_TMP/settle.png" "$E2E_TMP/during-drag.png"
store_unchanged || e2e_fail "data.json changed before the release"
window_stayed || e2e_fail "the window moved during the drag"
xdotool mouseup 1
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "the drag did not end: $(cat "$SOURCE_LOG")"
grep -q "^filedrag-ended copy" "$SOURCE_LOG" || e2e_fail "the drop was not taken: $(cat "$SOURCE_LOG")"
stop_source
cat >"$E2E_TMP/expected.txt" <<TXT
textLarge|Notes|
textSmall|one|
image||$first_hex
image||$second_hex
textSmall|two|
textSmall||
TXT
stored_blocks_are() { stored_blocks | cmp -s - "$1"; }
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/expected.txt" ||
    e2e_fail "the pictures are not stored between the blocks: $(stored_blocks | cut -c1-60)"
e2e_shoot_until 10 "$E2E_TMP/after-drop.png" true
window_stayed || e2e_fail "the window moved"

# A text file: refused with the alert, nothing stored.
cp "$E2E_STORE" "$E2E_TMP/store-before.json"
printf 'just text\n' >"$E2E_TMP/notes.txt"
start_source "$E2E_TMP/notes.txt"
drag_to "$gap_x" "$gap_y"
settle_taken_at "$gap_x" "$gap_y" || e2e_fail "the document did not take the text file's drag"
# A text file shows no gap to drop into.
e2e_screenshot "$E2E_TMP/text-drag.png"
indicator_gone "$E2E_TMP/text-drag.png" || e2e_fail "a gap is shown for a text file"
store_unchanged || e2e_fail "data.json changed before the release of the text file"
window_stayed || e2e_fail "the window moved during the text file's drag"
lines=$(e2e_log_lines)
xdotool mouseup 1
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "the text file's drag did not end"
stop_source
e2e_wait_for 10 e2e_focus_went_to alertButton "$lines" || e2e_fail "no alert for the text file"
e2e_screenshot "$E2E_TMP/refused.png"
store_unchanged || e2e_fail "data.json changed after the text file was refused"
# The press on the drag source gave it the keyboard. Dismissed, the alert leaves the
# window as it was during the drag.
xdotool windowactivate --sync "$E2E_WINDOW"
e2e_key Escape
alert_region="360x200+$((E2E_WX + E2E_WW / 2 - 180))+$((E2E_WY + E2E_WH / 2 - 100))"
alert_gone() { ! e2e_region_changed "$1" "$E2E_TMP/text-drag.png" "$alert_region" 200; }
e2e_shoot_until 10 "$E2E_TMP/dismissed.png" alert_gone || e2e_fail "Escape did not dismiss the alert"

# Escape during the drag cancels it; a drag taken back out of the window ends
# outside it. Neither stores anything.
start_source "$E2E_TMP/first.png"
drag_to "$gap_x" "$gap_y"
settle_at "$gap_x" "$gap_y" indicator_shown || e2e_fail "no drop indicator before Escape"
store_unchanged || e2e_fail "data.json changed during the drag cancelled with Escape"
window_stayed || e2e_fail "the window moved during the drag cancelled with Escape"
xdotool key Escape
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "Escape did not end the drag"
grep -q "^filedrag-ended none" "$SOURCE_LOG" || e2e_fail "Escape did not cancel: $(cat "$SOURCE_LOG")"
xdotool mouseup 1
stop_source
e2e_shoot_until 10 "$E2E_TMP/escaped.png" indicator_gone || e2e_fail "the indicator stayed after Escape"

start_source "$E2E_TMP/first.png"
drag_to "$gap_x" "$gap_y"
settle_at "$gap_x" "$gap_y" indicator_shown || e2e_fail "no drop indicator before leaving"
store_unchanged || e2e_fail "data.json changed during the drag taken back out"
xdotool mousemove $((SX + SW / 2)) $((SY + SH / 2 + 1)) mousemove $((SX + SW / 2)) $((SY + SH / 2))
e2e_shoot_until 10 "$E2E_TMP/left.png" indicator_gone || e2e_fail "the indicator stayed after the drag left"
xdotool mouseup 1
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "the drag taken back did not end"
stop_source
e2e_wait_for 10 stored_blocks_are "$E2E_TMP/expected.txt" || e2e_fail "a cancelled drag changed the document"
store_unchanged || e2e_fail "a cancelled drag changed data.json"

# A picture dragged over the tasks panel, which holds no pictures: declined there
# (the drag shows it cannot be dropped), nothing stored on the release.
# The tasks toggle, the bottom bar's second button from the right (the controls the
# app lists are those of the empty start).
xdotool mousemove $((E2E_WX + E2E_WW - 78)) $((E2E_WY + E2E_WH - 29)) click 1
panel_x=$((E2E_WX + E2E_WW - 120)) panel_y=$((E2E_WY + 300))
# All in: the panel's background (the deep background darkened) reaches 232 points
# from the right edge, near the bottom, where the document's bar was.
panel_in() { e2e_near "$(e2e_pixel "$1" $((E2E_WX + E2E_WW - 232)) $((E2E_WY + E2E_WH - 40)))" 15,13,12 3; }
e2e_shoot_until 10 "$E2E_TMP/panel.png" panel_in || e2e_fail "the tasks panel did not open"
cp "$E2E_STORE" "$E2E_TMP/store-before.json"
start_source "$E2E_TMP/first.png"
drag_to "$panel_x" "$panel_y"
declined_at() {
    local x=$1 y=$2 start=$SECONDS
    declined() { [[ $(grep "^filedrag-action" "$SOURCE_LOG" | tail -n1) == "filedrag-action none" ]]; }
    until declined; do
        ((SECONDS - start < 10)) || return 1
        xdotool mousemove "$x" $((y + 1))
        sleep 0.05
        xdotool mousemove "$x" "$y"
    done
}
declined_at "$panel_x" "$panel_y" || e2e_fail "the tasks panel took a picture's drag"
store_unchanged || e2e_fail "data.json changed before the release over the tasks panel"
window_stayed || e2e_fail "the window moved during the drag over the tasks panel"
xdotool mouseup 1
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "the drag over the tasks panel did not end"
grep -q "^filedrag-ended none" "$SOURCE_LOG" || e2e_fail "a picture was dropped on the tasks panel"
stop_source
e2e_screenshot "$E2E_TMP/panel-after.png"
store_unchanged || e2e_fail "a picture dragged to the tasks panel changed data.json"

# A Markdown file dropped on the document is imported as a document of its own (last:
# the import opens it and saves).
cp "$E2E_STORE" "$E2E_TMP/store-before.json"
printf '# Imported\n\nText.\n' >"$E2E_TMP/doc.md"
start_source "$E2E_TMP/doc.md"
drag_to "$gap_x" "$gap_y"
settle_taken_at "$gap_x" "$gap_y" || e2e_fail "the document did not take the Markdown file's drag"
store_unchanged || e2e_fail "data.json changed before the release of the Markdown file"
xdotool mouseup 1
e2e_wait_for 10 source_said filedrag-ended || e2e_fail "the Markdown drag did not end"
stop_source
markdown_imported() { jq -e '[.[].blocks[].content] | index("Imported")' "$E2E_STORE" >/dev/null 2>&1; }
e2e_wait_for 10 markdown_imported || e2e_fail "the dropped Markdown file was not imported: $(e2e_app_log_excerpt)"
window_stayed || e2e_fail "the window moved"

# The press on the drag source gave it the keyboard: Ctrl+Q goes to the app's window.
xdotool windowactivate --sync "$E2E_WINDOW"
e2e_wait_until_active "$E2E_WINDOW"
e2e_key ctrl+q
e2e_wait_app_exit 10
echo "e2e_file_drop: ok"
