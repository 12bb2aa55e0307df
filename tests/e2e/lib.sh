# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for the end-to-end tests. Source it; then call e2e_start_x.
# Every test gets its own X server (found with -displayfd), its own temp HOME and
# cleans up whatever it started.
set -euo pipefail

E2E_APP=${1:?usage: $0 path/to/tovra}
E2E_TMP=$(mktemp -d /tmp/tovra-e2e.XXXXXX)
E2E_PIDS=()

# True when process $1 is still a child of this test. A child that ended was reaped
# and its number may already belong to another test's process: with many tests at
# once the numbers come round within seconds, and killing by a stale number once took
# another test's X server down.
e2e_is_child() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    set -- $stat
    [[ $1 != Z && $2 == "$$" ]]
}

# True while one of the processes $@ runs (a process that ended but was not yet
# waited for does not count).
e2e_any_running() {
    local pid
    for pid in "$@"; do
        e2e_is_child "$pid" && return 0
    done
    return 1
}

e2e_cleanup() {
    local pid i
    for pid in "${E2E_PIDS[@]}"; do
        if e2e_is_child "$pid"; then kill "$pid" 2>/dev/null || true; fi
    done
    # Two seconds to end by themselves, then no more.
    for i in $(seq 40); do
        e2e_any_running "${E2E_PIDS[@]}" || break
        sleep 0.05
    done
    for pid in "${E2E_PIDS[@]}"; do
        if e2e_is_child "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    if [[ ${E2E_KEEP:-0} == 1 ]]; then echo "kept $E2E_TMP"; else rm -rf "$E2E_TMP"; fi
}
trap e2e_cleanup EXIT

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# A fresh X server on a free display, and optionally openbox on it. The server never
# resets: by default an X server resets when its last client leaves, and a client
# that connects during the reset (the app or openbox, just after the check below
# has left) fails with "cannot open display". A server that dies at once is started
# again.
e2e_start_x() {
    local size=${1:-1400x1000x24} attempt i pid
    for attempt in 1 2 3; do
        rm -f "$E2E_TMP/display"
        Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
        pid=$!
        E2E_PIDS+=("$pid")
        for i in $(seq 100); do [[ -s $E2E_TMP/display ]] && break; sleep 0.05; done
        [[ -s $E2E_TMP/display ]] || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
        export DISPLAY=:$(cat "$E2E_TMP/display")
        for i in $(seq 100); do
            xprop -root >/dev/null 2>&1 && return 0
            e2e_any_running "$pid" || break
            sleep 0.05
        done
    done
    e2e_fail "Xvfb does not take connections: $(cat "$E2E_TMP/xvfb.log")"
}

# True when an XEmbed tray host owns the screen's tray selection: a tray icon made now
# is taken in.
e2e_tray_host_running() {
    python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)'
}

e2e_start_wm() {
    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    # The window manager names itself on the root window once it manages the screen.
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
    e2e_wait_for 10 wm_running || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"
}

# A fresh, empty home for the app: $E2E_HOME; the store is $E2E_STORE.
e2e_new_home() {
    E2E_HOME=$(mktemp -d "$E2E_TMP/home.XXXX")
    mkdir -p "$E2E_HOME"/{.config,.cache,.local/share,run}
    chmod 700 "$E2E_HOME/run"
    E2E_STORE=$E2E_HOME/.local/share/Tovra/data.json
}


# What the app printed that tells why it ended: a sanitizer's report from its first
# line, which names the fault and the thread (CI keeps only so much of a log), or
# else the last lines.
e2e_app_log_excerpt() {
    local log=$E2E_TMP/app.log
    if grep -q "ERROR: [A-Za-z]*Sanitizer\|runtime error" "$log"; then
        grep -m1 -A40 "ERROR: [A-Za-z]*Sanitizer\|runtime error" "$log"
    else
        tail -n5 "$log"
    fi
}

# Starts the app in $E2E_HOME; sets E2E_APP_PID and waits for its window.
e2e_start_app() {
    # English unless a test names the user's languages (E2E_LANG, E2E_LANGUAGE), whatever
    # the caller's environment says.
    HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
        XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$E2E_HOME/run TOVRA_TEST_LINES=1 \
        LANG=${E2E_LANG:-C.UTF-8} LANGUAGE=${E2E_LANGUAGE:-} LC_ALL= LC_MESSAGES= \
        "$E2E_APP" >"$E2E_TMP/app.log" 2>&1 &
    E2E_APP_PID=$!
    E2E_APP_LOG=$E2E_TMP/app.log
    E2E_PIDS+=($E2E_APP_PID)
    local i
    for i in $(seq 200); do
        E2E_WINDOW=$(e2e_largest_window "$E2E_APP_PID" || true)
        [[ -n $E2E_WINDOW ]] && break
        e2e_is_child "$E2E_APP_PID" || e2e_fail "app exited early: $(e2e_app_log_excerpt)
X server on $DISPLAY: $(xprop -root >/dev/null 2>&1 && echo answers || echo "does not answer"); its log: $(tail -n5 "$E2E_TMP/xvfb.log")"
        sleep 0.05
    done
    [[ -n $E2E_WINDOW ]] || e2e_fail "no window appeared"
}


# Waits for the app to exit by itself (after Ctrl+Q, say); fails after N seconds.
e2e_wait_app_exit() {
    local seconds=${1:-10} i
    for i in $(seq $((seconds * 20))); do
        e2e_is_child "$E2E_APP_PID" || { wait "$E2E_APP_PID" 2>/dev/null || true; return 0; }
        sleep 0.05
    done
    e2e_fail "app did not quit within ${seconds}s"
}

e2e_screenshot() { import -window root "$1"; }

# Prints the colour of one pixel as "R,G,B" (0-255).
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# True when the pixel "R,G,B" is within TOL of the expected "R,G,B".
e2e_near() {
    local IFS=,
    local a=($1) b=($2) tol=${3:-6} i
    for i in 0 1 2; do
        local d=$((a[i] - b[i]))
        ((d < 0)) && d=$((-d))
        ((d <= tol)) || return 1
    done
}

e2e_key() { xdotool key --clearmodifiers "$@"; }
e2e_type() { xdotool type --delay 30 "$@"; }

# Prints the fraction (0-1) of pixels in the region W x H at X,Y whose colour is
# within FUZZ (a percentage, default 12%) of "R,G,B".
e2e_region_fraction() {
    local shot=$1 x=$2 y=$3 w=$4 h=$5 rgb=$6 fuzz=${7:-12%}
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -fuzz "$fuzz" \
        -fill white -opaque "rgb($rgb)" -fill black +opaque white -colorspace gray -format "%[fx:mean]" info:
}

# The notices that news from elsewhere raises while the user types (another
# program's copy of the store kept, a word not saved) sit at the top of the window,
# with an amber icon and button, and leave the keys to the document.
e2e_notice_region() { echo "400 320 $((E2E_WX + E2E_WW / 2 - 200)) $((E2E_WY + 40))"; }
e2e_notice_amber() {
    local w h x y
    read -r w h x y < <(e2e_notice_region)
    e2e_screenshot "$E2E_TMP/notice.png"
    e2e_region_fraction "$E2E_TMP/notice.png" "$x" "$y" "$w" "$h" 224,112,56 15%
}
e2e_notice_shown() { e2e_at_least "$(e2e_notice_amber)" 0.04; }
e2e_notice_gone() { ! e2e_at_least "$(e2e_notice_amber)" 0.01; }
# Clicks the notice's button, the lowest of its amber, and waits for it to go.
e2e_dismiss_notice() {
    local w h x y box
    read -r w h x y < <(e2e_notice_region)
    e2e_screenshot "$E2E_TMP/notice.png"
    box=$(convert "$E2E_TMP/notice.png" -crop "${w}x${h}+${x}+${y}" +repage -alpha off -fuzz 15% \
        -fill black +opaque "rgb(224,112,56)" -fill white -opaque "rgb(224,112,56)" -format "%@" info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "no notice to dismiss: $box"
    xdotool mousemove $((x + BASH_REMATCH[3] + BASH_REMATCH[1] / 2)) \
        $((y + BASH_REMATCH[4] + BASH_REMATCH[2] - 10)) click 1
    e2e_wait_for 10 e2e_notice_gone || e2e_fail "its button did not dismiss the notice"
}

# Sets E2E_WX, E2E_WY, E2E_WW, E2E_WH to the app window's position and size.
e2e_window_geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    E2E_WX=$X E2E_WY=$Y E2E_WW=$WIDTH E2E_WH=$HEIGHT
}

# True when the number A is at least B (decimals allowed).
e2e_at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# Waits until the window id $1 has the keyboard focus; fails after ten seconds.
e2e_wait_until_active() {
    local i
    for i in $(seq 500); do
        [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return 0
        sleep 0.02
    done
    e2e_fail "window $1 never became active"
}

# Prints the first visible window of the app whose geometry meets the arithmetic
# predicate $1 on WIDTH and HEIGHT (e.g. "WIDTH == 300").
e2e_window_of_size() { e2e_window_where "$E2E_APP_PID" "$1"; }

# Runs the command until it succeeds, for at most N seconds (default 10); returns its
# last status. For conditions that take longer on a loaded machine, not for a time.
e2e_wait_for() {
    local seconds=$1 start=$SECONDS
    shift
    until "$@"; do
        ((SECONDS - start < seconds)) || return 1
        sleep 0.05
    done
}

# True once the app has printed that its window takes input: the launch overlay has
# faded away and a frame without it is on screen.
# The app's log is $E2E_APP_LOG.
e2e_app_ready() { grep -qx "tovra-ready" "$E2E_APP_LOG" 2>/dev/null; }

# True once the keyboard focus went to the control named $1 (its objectName) after
# line $2 of the app's log (0: since the start); see e2e_log_lines.
e2e_focus_went_to() { tail -n +$(($2 + 1)) "$E2E_APP_LOG" 2>/dev/null | grep -qx "tovra-focus $1"; }
# True when the last focus line names the control $1: it has the keyboard now.
e2e_focus_is() { [[ $(grep "^tovra-focus " "$E2E_APP_LOG" 2>/dev/null | tail -n1) == "tovra-focus $1" ]]; }
# Prints "X Y", the screen point at the middle of the control whose accessible name is
# $1, as the app listed its controls when it got ready (tovra-control lines).
e2e_control_center() {
    awk -v name="$1" '$1 == "tovra-control" {
        n = $0
        for (i = 1; i <= 5; ++i) sub(/^[^ ]+ /, "", n)
        if (n == name) at = ($2 + int($4 / 2)) " " ($3 + int($5 / 2))
    } END { if (at == "") exit 1; print at }' "$E2E_APP_LOG" || e2e_fail "the app lists no control named \"$1\""
}
# How many lines the app's log holds so far.
e2e_log_lines() { wc -l <"$E2E_APP_LOG"; }

# Reads the window's geometry and waits (up to ten seconds) until the app is ready for
# input.
e2e_wait_for_editor() {
    e2e_window_geometry
    e2e_wait_for 10 e2e_app_ready || e2e_fail "the launch overlay never lifted: $(e2e_app_log_excerpt)"
}

# The app on a fresh X server with a window manager and an empty home, its window's
# geometry read and the launch overlay lifted: where most tests begin.
e2e_launch_on_empty_home() {
    e2e_start_x
    e2e_start_wm
    e2e_new_home
    e2e_start_app
    e2e_wait_for_editor
}

# Waits until the band of the first block (the heading) shows more text than in the
# screenshot $1, and holds still: the app has taken in the keys typed since $1 was
# taken (a blinking caret is far too thin to count). Fails after ten seconds.
e2e_wait_for_typing_shown() {
    local crop="500x60+$((E2E_WX + 10))+$((E2E_WY + 45))" start=$SECONDS previous=-1 now
    lit() { convert "$1" -crop "$crop" +repage -colorspace Gray -threshold 50% -format "%[fx:mean]" info:; }
    local before
    before=$(lit "$1")
    while ((SECONDS - start < 10)); do
        e2e_screenshot "$E2E_TMP/typing.png"
        now=$(lit "$E2E_TMP/typing.png")
        if e2e_at_least "$now" "$(awk -v b="$before" 'BEGIN { print b + 0.01 }')" && [[ $now == "$previous" ]]; then
            return 0
        fi
        previous=$now
        sleep 0.1
    done
    e2e_fail "the typing did not show (lit share $before, then $now)"
}

# Takes screenshots into $2 until the check `$3 $2 [more arguments]` holds for one;
# fails after $1 seconds.
e2e_shoot_until() {
    local seconds=$1 shot=$2 check=$3 start=$SECONDS
    shift 3
    until e2e_screenshot "$shot" && "$check" "$shot" "$@"; do
        ((SECONDS - start < seconds)) || return 1
        sleep 0.05
    done
}

# True when data.json holds the text $1 (a grep pattern).
e2e_store_has() { grep -q -- "$1" "$E2E_STORE" 2>/dev/null; }

# Ctrl+N in the main window, once it has the keyboard, then waits until the new work
# document's debounced save is on disk: the editor has it open and takes keys. For a
# store with no work document yet.
e2e_new_document() {
    e2e_wait_until_active "$E2E_WINDOW"
    e2e_key ctrl+n
    e2e_wait_for 20 e2e_store_has '"space":"work"' || e2e_fail "Ctrl+N made no document"
}

# Prints how many pixels of the region $3 (WxH+X+Y; the whole screen when empty) differ
# by more than FUZZ $4 (default 5%) between the screenshots $1 and $2.
e2e_changed_pixels() {
    local a=$1 b=$2 region=${3:-} fuzz=${4:-5%} out
    if [[ -n $region ]]; then
        convert "$a" -crop "$region" +repage "$E2E_TMP/changed-a.png"
        convert "$b" -crop "$region" +repage "$E2E_TMP/changed-b.png"
        a=$E2E_TMP/changed-a.png b=$E2E_TMP/changed-b.png
    fi
    out=$(compare -metric AE -fuzz "$fuzz" "$a" "$b" null: 2>&1 || true)
    echo "${out%% *}"
}

# True when the screenshot $1 differs from the screenshot $2 in at least $4 pixels of
# the region $3 (see e2e_changed_pixels; fuzz 2%, enough for a menu's darker
# background over the surface).
e2e_region_changed() { e2e_at_least "$(e2e_changed_pixels "$2" "$1" "$3" 2%)" "$4"; }
