#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The app as a Wayland client of a headless sway, driven by one virtual pointer and
# keyboard that live for the whole test: background drags move the window every
# time, three in a row (Qt's Wayland plugin used to leave the item that started a
# drag holding the press, and the next one was lost), two edge drags after them
# each resize it, the focus panel opened from the window's label hangs inside the
# window with its corner under the flame and takes the keyboard, and typed text
# reaches data.json. A second launch carrying an activation token from sway brings
# the window forward (sway's policy set to focus, as GNOME and Plasma do; without a
# token, or with one sway did not issue, the window stays behind). No drag or click
# changes the store. The portal's file chooser
# is given the window as "wayland:" and its xdg-foreign handle (a stand-in portal,
# $TOVRA_PORTAL_PARENT, records it).
# Skips where sway, grim, jq or the input helper ($TOVRA_WLINPUT) is missing, or
# sway does not start.
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
command -v sway >/dev/null || skip "no sway"
command -v grim >/dev/null || skip "no grim"
command -v jq >/dev/null || skip "no jq"
[[ -x ${TOVRA_WLINPUT:-} ]] || skip "no input helper (TOVRA_WLINPUT)"

# sway refuses to run as root: as root, it runs as nobody in a folder of its own.
SWAY_RUN=$E2E_TMP/sway-run
mkdir -p "$SWAY_RUN"
chmod 700 "$SWAY_RUN"
as_sway_user=()
if ((EUID == 0)); then
    command -v setpriv >/dev/null || skip "root, and no setpriv to run sway as another user"
    chmod 711 "$E2E_TMP"
    chown nobody "$SWAY_RUN"
    as_sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$E2E_TMP/sway.cfg" <<'CFG'
xwayland disable
output HEADLESS-1 resolution 1280x800 position 0 0
default_border none
default_floating_border none
for_window [app_id="app.tovra.Tovra"] floating enable
focus_on_window_activation focus
CFG
chmod 644 "$E2E_TMP/sway.cfg"
env -i PATH="$PATH" HOME="$SWAY_RUN" XDG_RUNTIME_DIR="$SWAY_RUN" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_sway_user[@]}" sway -c "$E2E_TMP/sway.cfg" >"$E2E_TMP/sway.log" 2>&1 &
E2E_PIDS+=($!)
sway_up() { compgen -G "$SWAY_RUN/sway-ipc.*.sock" >/dev/null && compgen -G "$SWAY_RUN/wayland-*[0-9]" >/dev/null; }
e2e_wait_for 10 sway_up || skip "sway did not start: $(grep -v DEBUG "$E2E_TMP/sway.log" | tail -n3)"
SWAYSOCK=$(compgen -G "$SWAY_RUN/sway-ipc.*.sock")
export SWAYSOCK
# An absolute path: the app and the helper keep runtime folders of their own.
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(compgen -G "$SWAY_RUN/wayland-*[0-9]" | head -n1)
unset DISPLAY

# The helper answers every command once sway has handled it. It starts first, so that
# the seat has its keyboard when the app comes, as a desktop always has.
coproc WLINPUT { XDG_RUNTIME_DIR=$E2E_TMP exec "$TOVRA_WLINPUT" 1280 800 2>"$E2E_TMP/wlinput.log"; }
E2E_PIDS+=($WLINPUT_PID)
read -r -t 10 answer <&"${WLINPUT[0]}" && [[ $answer == ready ]] ||
    e2e_fail "the input helper did not start: $(cat "$E2E_TMP/wlinput.log")"
input() {
    local answer
    echo "$*" >&"${WLINPUT[1]}"
    read -r -t 10 answer <&"${WLINPUT[0]}" && [[ $answer == ok ]] ||
        e2e_fail "input \"$*\": ${answer:-no answer} $(cat "$E2E_TMP/wlinput.log")"
}

e2e_new_home
HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
    XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$E2E_HOME/run TOVRA_TEST_LINES=1 \
    QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= \
    "$E2E_APP" >"$E2E_TMP/app.log" 2>&1 &
E2E_APP_PID=$!
E2E_APP_LOG=$E2E_TMP/app.log
E2E_PIDS+=($E2E_APP_PID)
e2e_wait_for 20 e2e_app_ready || e2e_fail "the app never became ready: $(e2e_app_log_excerpt)"

# x y width height of the app's window in the layout, as sway has placed it (during a
# resize, sway's size runs ahead of what the app has drawn: see drawn_right).
geometry() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "app.tovra.Tovra") | .rect
        | "\(.x) \(.y) \(.width) \(.height)"' | head -n1
}
# Where the app's drawn surface ends on row $1 of the screen: one past its last
# pixel of the editor's surface colour.
drawn_right() {
    grim -t ppm -g "0,$1 1280x1" - | python3 -c '
import sys
data = sys.stdin.buffer.read()
pixels = data.split(b"\n", 3)[3]
ends = [i + 1 for i in range(len(pixels) // 3)
        if all(abs(a - b) <= 3 for a, b in zip(pixels[3 * i:3 * i + 3], (31, 28, 26)))]
print(ends[-1] if ends else 0)'
}
read_geometry() { read -r WX WY WW WH < <(geometry); [[ -n ${WX:-} ]]; }
e2e_wait_for 10 read_geometry || e2e_fail "sway shows no window of the app"

store_snapshot() { cat "$E2E_STORE" 2>/dev/null || echo "(no store)"; }
changed_from() { [[ $(geometry) != "$1" ]]; }
# True when the window is where $1 says, give or take the point sway's rounding of
# the pointer's place may cost.
at_geometry() {
    local got want i
    read -ra got < <(geometry)
    read -ra want <<<"$1"
    ((${#got[@]} == 4)) || return 1
    for i in 0 1 2 3; do
        ((got[i] - want[i] <= 1 && want[i] - got[i] <= 1)) || return 1
    done
}

# True once the window is at $wanted and, for a resize, drawn at that size.
window_there() {
    at_geometry "$wanted" || return 1
    ((!resize)) && return 0
    local wx wy ww wh right
    read -r wx wy ww wh <<<"$wanted"
    # Well above the pointer, which sway draws over the edge it holds.
    right=$(drawn_right $((wy + 100)))
    ((right - (wx + ww) <= 1 && wx + ww - right <= 1))
}
step_taken() {
    window_there && return 0
    input move "$1" "$2"
    return 1
}
# Presses at X,Y and nudges the pointer by one point until sway has taken the drag
# over (the window changes); then drags it by DX,DY more and checks the window took
# that whole motion: moved by it, or (RESIZE=1, on the right edge) grew by it in
# place. The store may not change before the release.
PX=0 PY=0
drag() {
    local x=$1 y=$2 dx=$3 dy=$4 name=$5 resize=${6:-0} before start nudge=0 n
    before=$(store_snapshot)
    start=$(geometry)
    input move "$x" "$y"
    input down
    PX=$x PY=$y
    # Past the platform's drag distance, then a point at a time.
    until changed_from "$start"; do
        ((nudge++ < 200)) || e2e_fail "$name: the window never followed the pointer (still $start)"
        if ((nudge == 1)); then PX=$((x + 12)); else PX=$((PX + (nudge % 2 ? 1 : -1))); fi
        input move "$PX" "$PY"
    done
    read_geometry
    local gx=$WX gy=$WY gw=$WW gh=$WH
    # A step at a time, each one drawn before the next, as a hand drags.
    for n in 1 2 3 4; do
        input move $((PX + n * dx / 4)) $((PY + n * dy / 4))
        if ((resize)); then
            wanted="$gx $gy $((gw + n * dx / 4)) $gh"
        else
            wanted="$((gx + n * dx / 4)) $((gy + n * dy / 4)) $gw $gh"
        fi
        # Now and then sway 1.7 lets a resize step pass without a new size for the
        # window, though the app took every size it was sent: the pointer is set to
        # the same spot again until the window is there.
        e2e_wait_for 5 step_taken $((PX + n * dx / 4)) $((PY + n * dy / 4)) ||
            { grim "$E2E_TMP/fail.png"; e2e_fail "$name: the window is at $(geometry), drawn up to $(drawn_right $((gy + 100))), not $wanted, before the release"; }
    done
    [[ $(store_snapshot) == "$before" ]] || e2e_fail "$name: data.json changed before the release"
    input up
    [[ $(store_snapshot) == "$before" ]] || e2e_fail "$name: data.json changed at the release"
    e2e_wait_for 5 window_there || e2e_fail "$name: the window went on to $(geometry) after the release"
}

# Three background drags in a row (the empty page's background, away from the
# controls and the "Start Writing" button), each on where the last one left it.
read_geometry
drag $((WX + 300)) $((WY + 200)) 60 40 "first background drag"
read_geometry
drag $((WX + 300)) $((WY + 200)) -50 30 "second background drag"
read_geometry
drag $((WX + 300)) $((WY + 200)) 40 -60 "third background drag"
# Then the right edge, two points in from it, dragged inwards twice in a row.
read_geometry
drag $((WX + WW - 2)) $((WY + WH / 2)) -80 0 "right edge drag" 1
read_geometry
drag $((WX + WW - 2)) $((WY + WH / 2)) -60 0 "second right edge drag" 1
e2e_screenshot() { grim "$1"; }
e2e_screenshot "$E2E_TMP/after-drags.png"

# The focus panel from the window's label: a popup inside the window (a window of
# its own would open in the middle of the screen), its top-left corner under the
# flame at the label's left, below the label; its capture field takes the keys, and
# Escape closes it. The label's place is in the window's coordinates (on Wayland a
# window does not know where it is on the screen).
read -r LX LY LW LH < <(awk '$1 == "tovra-control" && $6 == "Focus" && $7 == "timer" { print $2, $3, $4, $5 }' "$E2E_APP_LOG" | tail -n1)
[[ -n ${LX:-} ]] || e2e_fail "the app lists no focus timer label"
read_geometry
before_panel="$WX $WY $WW $WH"
store_before=$(store_snapshot)
lines=$(e2e_log_lines)
input move $((WX + LX + 8)) $((WY + LY + LH / 2))
input down
[[ $(geometry) == "$before_panel" && $(store_snapshot) == "$store_before" ]] ||
    e2e_fail "the press on the label moved the window or changed data.json"
input up
panel_line() { tail -n +$((lines + 1)) "$E2E_APP_LOG" | grep -m1 "^tovra-panel "; }
e2e_wait_for 10 panel_line >/dev/null || { grim "$E2E_TMP/fail.png"; e2e_fail "the label opened no panel inside the window"; }
read -r _ PX PY PW PH < <(panel_line)
((PX == LX)) || e2e_fail "the panel's corner is at x $PX, the flame at $LX"
((PY >= LY + LH && PY <= LY + LH + 12)) || e2e_fail "the panel's top is at y $PY, the label ends at $((LY + LH))"
((PW == 300 && PY + PH <= WH)) || e2e_fail "the panel ($PW x $PH at $PX,$PY) does not fit the window ($WW x $WH)"
e2e_wait_for 5 e2e_focus_went_to captureField "$lines" || e2e_fail "the panel's field did not take the keyboard"
# On screen, drawn where it says: the panel's hairline edge at its corner, the
# editor's surface left of it and above it, the panel's deep background inside.
corner_drawn() {
    grim -t ppm -g "$((WX + PX - 2)),$((WY + PY - 2)) 8x8" - | python3 -c '
import sys
pixels = sys.stdin.buffer.read().split(b"\n", 3)[3]
at = lambda x, y: tuple(pixels[3 * (8 * y + x):3 * (8 * y + x) + 3])
near = lambda a, b: all(abs(p - q) <= 3 for p, q in zip(a, b))
surface, deep = (31, 28, 26), (23, 20, 18)
ok = near(at(1, 2), surface) and near(at(2, 1), surface) and not near(at(2, 2), surface) and near(at(6, 6), deep)
sys.exit(0 if ok else 1)'
}
e2e_wait_for 5 corner_drawn || { grim "$E2E_TMP/fail.png"; e2e_fail "the panel is not drawn with its corner at $((WX + PX)),$((WY + PY))"; }
grim "$E2E_TMP/panel.png"
[[ $(geometry) == "$before_panel" ]] || e2e_fail "opening the panel moved the window to $(geometry)"
[[ $(store_snapshot) == "$store_before" ]] || e2e_fail "opening the panel changed data.json"
# Escape closes it; so do another click on the label and a press outside it.
panel_closed() { ! corner_drawn; }
click_at() {
    input move "$1" "$2"
    input down
    [[ $(geometry) == "$before_panel" && $(store_snapshot) == "$store_before" ]] ||
        e2e_fail "the press at $1,$2 moved the window or changed data.json"
    input up
}
open_panel() {
    lines=$(e2e_log_lines)
    click_at $((WX + LX + 8)) $((WY + LY + LH / 2))
    e2e_wait_for 10 panel_line >/dev/null && e2e_wait_for 5 corner_drawn ||
        { grim "$E2E_TMP/fail.png"; e2e_fail "the label did not open the panel again"; }
}
input key escape
e2e_wait_for 5 panel_closed || { grim "$E2E_TMP/fail.png"; e2e_fail "Escape did not close the panel"; }
open_panel
click_at $((WX + LX + 8)) $((WY + LY + LH / 2))
e2e_wait_for 5 panel_closed || { grim "$E2E_TMP/fail.png"; e2e_fail "a click on the label did not close the panel"; }
open_panel
click_at $((WX + WW - 200)) $((WY + WH - 100))
e2e_wait_for 5 panel_closed || { grim "$E2E_TMP/fail.png"; e2e_fail "a press outside did not close the panel"; }
[[ $(geometry) == "$before_panel" ]] || e2e_fail "the panel's clicks moved the window to $(geometry)"
[[ $(store_snapshot) == "$store_before" ]] || e2e_fail "the panel changed data.json"

# A second launch brings the window forward with the activation token its launcher
# got from sway (here the input helper asks for one, as a launcher does). Another
# window has the focus first: a Tovra on a home of its own, which sway focuses as it
# maps.
focused_pid() { swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .pid // empty' | head -n1; }
focus_is() { [[ $(focused_pid) == "$1" ]]; }
e2e_wait_for 5 focus_is "$E2E_APP_PID" || e2e_fail "the app's window does not have the focus to begin with"
app_home=$E2E_HOME app_store=$E2E_STORE
e2e_new_home
other_home=$E2E_HOME
E2E_HOME=$app_home E2E_STORE=$app_store
# Run in a subshell, which becomes the app (its pid is the app's).
run_tovra() {
    local home=$1
    shift
    exec env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" TOVRA_TEST_LINES=1 \
        QT_QPA_PLATFORM=wayland LANG=C.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$@" "$E2E_APP"
}
(run_tovra "$other_home") >"$E2E_TMP/other.log" 2>&1 &
other_pid=$!
E2E_PIDS+=($other_pid)
e2e_wait_for 20 focus_is "$other_pid" || e2e_fail "the other window never took the focus (focused: $(focused_pid))"
store_before=$(store_snapshot)
read_geometry
before_raise="$WX $WY $WW $WH"
echo token >&"${WLINPUT[1]}"
read -r -t 10 answer token <&"${WLINPUT[0]}" && [[ $answer == ok && -n $token ]] ||
    e2e_fail "sway gave no activation token: ${answer:-no answer} $(cat "$E2E_TMP/wlinput.log")"
(run_tovra "$E2E_HOME" XDG_ACTIVATION_TOKEN="$token") >"$E2E_TMP/second.log" 2>&1 ||
    e2e_fail "the second launch failed: $(cat "$E2E_TMP/second.log")"
grep -q "already running" "$E2E_TMP/second.log" || e2e_fail "the second launch did not find the first: $(cat "$E2E_TMP/second.log")"
e2e_wait_for 5 focus_is "$E2E_APP_PID" ||
    { grim "$E2E_TMP/fail.png"; e2e_fail "the second launch did not bring the window forward (focused: $(focused_pid), the app: $E2E_APP_PID, urgent: $(swaymsg -t get_tree | jq -r ".. | objects | select(.pid? == $E2E_APP_PID) | .urgent"))"; }
[[ $(store_snapshot) == "$store_before" ]] || e2e_fail "the second launch changed data.json"
[[ $(geometry) == "$before_raise" ]] || e2e_fail "the second launch moved the window to $(geometry)"
kill "$other_pid"

# Typing (into the window brought forward): a new document, its title typed, the
# save on the way out.
input key ctrl+n
e2e_wait_for 20 e2e_store_has '"space":"work"' || { grim "$E2E_TMP/fail.png"; e2e_fail "Ctrl+N made no document"; }
input type wayland words
input key ctrl+q
e2e_wait_app_exit 10
e2e_store_has 'wayland words' || e2e_fail "data.json does not hold the typed title: $(store_snapshot)"

# The portal's chooser is given the window's export.
[[ -x ${TOVRA_PORTAL_PARENT:-} ]] || e2e_fail "no portal parent check (TOVRA_PORTAL_PARENT)"
mkdir -p -m 700 "$E2E_TMP/portal-run"
# Under the sanitizers the check's own leaks are not looked for: Qt's Wayland plugin,
# unloaded at exit, leaves a block that no suppression can name (an unknown module).
XDG_RUNTIME_DIR=$E2E_TMP/portal-run QT_QPA_PLATFORM=wayland TOVRA_EXPECTED_PARENT=wayland \
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    timeout 60 dbus-run-session -- "$TOVRA_PORTAL_PARENT" >"$E2E_TMP/portal.log" 2>&1 ||
    e2e_fail "the portal was not given the window's export: $(grep -E 'FAIL|parent window|Loc' "$E2E_TMP/portal.log")"
grep "parent window:" "$E2E_TMP/portal.log"
echo "PASS: under Wayland every background drag moves the window, an edge drag resizes it, the focus panel hangs under its label, typing is saved, a second launch brings the window forward and the portal's chooser gets the window's export"
