#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# idle-cpu.sh: CPU that Tovra uses while nothing happens, beside a bare TextEdit.
#
# usage: bench/idle-cpu.sh [-b BUILD] [-a APP] [-c OTHER] [-n SAMPLES] [-t SECONDS] [-w SETTLE] [-k] [SCENARIO...]
#   caret  the caret blinking in a body block of a 1,000-block document, and the
#          caret blinking in a bare Qt Quick TextEdit window (tovra_bench_bare_textedit)
#          of the same size holding the blocks the app shows, once as Qt draws it
#          (distance-field text) and once with QML_DISABLE_DISTANCEFIELD=1 (glyph
#          bitmaps). All three run at once; samples alternate between them, each
#          after a click into its text has made it the active window. A Shift press
#          every 3 s keeps the carets blinking (the app stops blinking after 10 s
#          without a key or click). Also prints the share of lit pixels in the
#          text areas of the app and the bare window: they should show as much text.
#   still  the same app window once its caret has stopped blinking.
#   timer  the focus timer running with a tray host (trayer): the window shown, the
#          caret no longer blinking; then the window closed to the tray.
#   flow   the flow countdown running in the editor's bottom bar.
#   panel  the tasks panel open beside the editor once its animations have had their
#          time, the caret no longer blinking: the window active, then inactive
#          behind another window.
# Default: caret still timer panel.
#
# Each scenario gets its own Xvfb (1400x1000) with openbox, a fresh HOME and the
# store written by tovra_bench_idle_store. After SETTLE seconds (default 3) it takes
# SAMPLES samples (default 5) of SECONDS each (default 15) and prints, per sample and
# as the median, the CPU of the process (utime + stime of all its threads, from
# /proc/PID/stat), of its GUI thread alone (/proc/PID/task/PID/stat) and of the X
# server, in percent of one core.
# -b: the build folder (default build); -a: the app to run instead of BUILD/tovra
# (another build of it, say); -c: in the caret scenario, also run OTHER (an earlier
# build, say) on its own copy of the store, its samples interleaved with the rest;
# -k: keep the screenshots and logs.
set -euo pipefail

BUILD=build APP= OTHER= SAMPLES=5 SAMPLE_SECONDS=15 SETTLE=3 KEEP=0
while getopts b:a:c:n:t:w:kh o; do
    case $o in
    b) BUILD=$OPTARG ;;
    a) APP=$OPTARG ;;
    c) OTHER=$OPTARG ;;
    n) SAMPLES=$OPTARG ;;
    t) SAMPLE_SECONDS=$OPTARG ;;
    w) SETTLE=$OPTARG ;;
    k) KEEP=1 ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
SCENARIOS=("$@")
((${#SCENARIOS[@]})) || SCENARIOS=(caret still timer panel)

APP=${APP:-$BUILD/tovra}
STORE_TOOL=$BUILD/bench/idle/tovra_bench_idle_store
BARE=$BUILD/bench/idle/tovra_bench_bare_textedit
for f in "$APP" "$STORE_TOOL" "$BARE"; do
    [[ -x $f ]] || { echo "missing $f: build first" >&2; exit 1; }
done
HZ=$(getconf CLK_TCK)
TMP=$(mktemp -d /tmp/tovra-idle.XXXXXX)
PIDS=()

stop_all() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.3
    for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    PIDS=()
}
cleanup() {
    stop_all
    if ((KEEP)); then echo "kept $TMP"; else rm -rf "$TMP"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
    : >"$TMP/display"
    Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp -noreset 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
    XPID=$!
    PIDS+=($XPID)
    local i
    for i in $(seq 100); do [[ -s $TMP/display ]] && break; sleep 0.05; done
    [[ -s $TMP/display ]] || fail "Xvfb did not start"
    export DISPLAY=:$(cat "$TMP/display")
    openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
    PIDS+=($!)
    sleep 0.5
}

start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 28 \
        --transparent false >"$TMP/trayer.log" 2>&1 &
    PIDS+=($!)
    local i
    for i in $(seq 100); do
        xdotool search --class trayer >/dev/null 2>&1 && break
        sleep 0.05
    done
    sleep 0.3
}

source "$(dirname "$0")/../tests/e2e/windows.sh"

wait_window() {
    local pid=$1 i w=
    for i in $(seq 400); do
        w=$(e2e_largest_window "$pid" || true)
        [[ -n $w ]] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "process $pid exited early"
        sleep 0.05
    done
    fail "no window of process $pid appeared"
}

# start_app [NAME [BINARY]]: starts BINARY (default: the app) in a fresh HOME of its
# own on the 1,000-block store; sets NAME_PID and NAME_WINDOW (default APP_PID and
# APP_WINDOW).
start_app() {
    local name=${1:-APP} binary=${2:-$APP} home pid
    home=$TMP/home-$name
    rm -rf "$home"
    mkdir -p "$home"/{.config,.cache,.local/share/Tovra,run}
    chmod 700 "$home/run"
    "$STORE_TOOL" "$home/.local/share/Tovra/data.json" "$TMP/text.txt"
    HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run LANG=C.UTF-8 \
        "$binary" >"$TMP/$name.log" 2>&1 &
    pid=$!
    PIDS+=($pid)
    printf -v "${name}_PID" %s "$pid"
    printf -v "${name}_WINDOW" %s "$(wait_window "$pid")"
    # The launch overlay lifts and the document's blocks come in.
    sleep 2
}

# start_bare NAME [VAR=VALUE...]: the bare TextEdit window with the environment
# given; sets NAME_PID and NAME_WINDOW.
start_bare() {
    local name=$1 pid
    shift
    env "$@" LANG=C.UTF-8 "$BARE" "$TMP/text.txt" 1100 750 >"$TMP/$name.log" 2>&1 &
    pid=$!
    PIDS+=($pid)
    printf -v "${name}_PID" %s "$pid"
    printf -v "${name}_WINDOW" %s "$(wait_window "$pid")"
    # Where the app's window is, wholly on the screen.
    local window=${name}_WINDOW
    xdotool windowmove "${!window}" 150 100 2>/dev/null || true
    sleep 1
}

# Activates window $1 and clicks at X,Y inside it, then moves the pointer off every
# window (to the screen's bottom-right corner).
click_into() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
    sleep 0.2
    xdotool mousemove 1399 999
}

# Prints "total gui" CPU ticks of process $1.
ticks() {
    local stat gui
    read -r stat <"/proc/$1/stat"
    read -r gui <"/proc/$1/task/$1/stat"
    stat=${stat##*) } gui=${gui##*) }
    # After the command name: field 14 (utime) and 15 (stime) are the 12th and 13th.
    awk -v s="$stat" -v g="$gui" 'BEGIN { split(s, a, " "); split(g, b, " "); print a[12] + a[13], b[12] + b[13] }'
}

# sample PID SECONDS [KEEPALIVE]: prints "total% gui% xserver%" over SECONDS. With
# KEEPALIVE, presses Shift every 3 s meanwhile.
sample() {
    local pid=$1 seconds=$2 keepalive=${3:-0} t0 t1 x0 x1 start now
    t0=$(ticks "$pid")
    x0=$(ticks "$XPID")
    start=$EPOCHREALTIME
    if ((keepalive)); then
        local end=$((SECONDS + seconds)) next
        while ((SECONDS < end)); do
            next=$((end - SECONDS < 3 ? end - SECONDS : 3))
            sleep "$next"
            ((SECONDS < end)) && xdotool key shift
        done
        # Whole seconds from the loop; the real span is measured below.
    else
        sleep "$seconds"
    fi
    t1=$(ticks "$pid")
    x1=$(ticks "$XPID")
    now=$EPOCHREALTIME
    awk -v a="$t0" -v b="$t1" -v xa="$x0" -v xb="$x1" -v s="$start" -v e="$now" -v hz="$HZ" 'BEGIN {
        split(a, p, " "); split(b, q, " "); split(xa, xp, " "); split(xb, xq, " ")
        w = (e - s) * hz
        printf "%.2f %.2f %.2f\n", 100 * (q[1] - p[1]) / w, 100 * (q[2] - p[2]) / w, 100 * (xq[1] - xp[1]) / w }'
}

# Prints the median of each column of the lines on stdin.
medians() {
    awk '{ for (i = 1; i <= NF; i++) v[i, NR] = $i; n = NF }
        END { for (i = 1; i <= n; i++) {
                  m = 0; for (r = 1; r <= NR; r++) c[++m] = v[i, r]
                  for (x = 1; x <= m; x++) for (y = x + 1; y <= m; y++) if (c[y] < c[x]) { t = c[x]; c[x] = c[y]; c[y] = t }
                  printf "%s%.2f", (i > 1 ? " " : ""), (m % 2 ? c[(m + 1) / 2] : (c[m / 2] + c[m / 2 + 1]) / 2) }
              print "" }'
}

# report NAME FILE: the samples and their medians.
report() {
    printf '%-28s %s   (samples: %s)\n' "$1" "$(medians <"$2" | awk '{ printf "total %5.2f%%  gui %5.2f%%  X %5.2f%%", $1, $2, $3 }')" \
        "$(awk '{ printf "%s%s", (NR > 1 ? ", " : ""), $1 }' "$2")"
}

# Points in the windows where a click puts the caret in text: the app's second
# block (body text below the heading), the bare window's first paragraph.
APP_CLICK=(300 140)
BARE_CLICK=(300 62)

# Prints the share of lit pixels in the text area of window $1 in screenshot $2: how
# much text the window shows.
ink() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    convert "$2" -crop "${WIDTH}x$((HEIGHT - 110))+$X+$((Y + 40))" +repage -colorspace Gray -threshold 40% \
        -format "%[fx:mean]" info:
}

scenario_caret() {
    start_x
    start_app
    start_bare BARE
    start_bare NATIVE QML_DISABLE_DISTANCEFIELD=1
    [[ -n $OTHER ]] && start_app OTHER "$OTHER"
    : >"$TMP/caret-app" && : >"$TMP/caret-bare" && : >"$TMP/caret-native" && : >"$TMP/caret-other"
    local i
    for i in $(seq "$SAMPLES"); do
        click_into "$APP_WINDOW" "${APP_CLICK[@]}"
        sleep "$SETTLE"
        ((i == 1)) && import -window root "$TMP/caret-app.png"
        sample "$APP_PID" "$SAMPLE_SECONDS" 1 >>"$TMP/caret-app"
        if [[ -n $OTHER ]]; then
            click_into "$OTHER_WINDOW" "${APP_CLICK[@]}"
            sleep "$SETTLE"
            ((i == 1)) && import -window root "$TMP/caret-other.png"
            sample "$OTHER_PID" "$SAMPLE_SECONDS" 1 >>"$TMP/caret-other"
        fi
        click_into "$BARE_WINDOW" "${BARE_CLICK[@]}"
        sleep "$SETTLE"
        ((i == 1)) && import -window root "$TMP/caret-bare.png"
        sample "$BARE_PID" "$SAMPLE_SECONDS" 1 >>"$TMP/caret-bare"
        click_into "$NATIVE_WINDOW" "${BARE_CLICK[@]}"
        sleep "$SETTLE"
        ((i == 1)) && import -window root "$TMP/caret-native.png"
        sample "$NATIVE_PID" "$SAMPLE_SECONDS" 1 >>"$TMP/caret-native"
    done
    report "caret: app" "$TMP/caret-app"
    [[ -n $OTHER ]] && report "caret: $OTHER" "$TMP/caret-other"
    report "caret: bare TextEdit" "$TMP/caret-bare"
    report "caret: bare, native text" "$TMP/caret-native"
    printf 'lit share of the text area: app %s, bare TextEdit %s\n' \
        "$(ink "$APP_WINDOW" "$TMP/caret-app.png")" "$(ink "$BARE_WINDOW" "$TMP/caret-bare.png")"
    stop_all
}

scenario_still() {
    start_x
    start_app
    click_into "$APP_WINDOW" "${APP_CLICK[@]}"
    # The caret stops blinking 10 s after the click.
    sleep $((10 + SETTLE))
    import -window root "$TMP/still.png"
    : >"$TMP/still"
    local i
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/still"; done
    report "still caret: app" "$TMP/still"
    stop_all
}

scenario_timer() {
    start_x
    start_tray
    start_app
    local icon panel X Y WIDTH HEIGHT SCREEN WINDOW i
    for i in $(seq 100); do
        icon=$(e2e_window_where "$APP_PID" "WIDTH < 64 && HEIGHT < 64 && X > 1200 && Y < 40") && break
        sleep 0.05
    done
    [[ -n ${icon:-} ]] || fail "no tray icon appeared"
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    for i in $(seq 100); do
        panel=$(e2e_window_where "$APP_PID" "WIDTH == 300") && break
        sleep 0.05
    done
    [[ -n ${panel:-} ]] || fail "the tray icon opened no panel"
    sleep 0.5
    # Play is the left round button under the time.
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    xdotool mousemove $((X + 150 - 23)) $((Y + 227)) click 1
    sleep 0.3
    xdotool key Escape
    sleep 0.5
    click_into "$APP_WINDOW" "${APP_CLICK[@]}"
    sleep $((10 + SETTLE))
    import -window root "$TMP/timer-shown.png"
    : >"$TMP/timer-shown"
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/timer-shown"; done
    report "timer, window shown: app" "$TMP/timer-shown"
    # The close control, leftmost in the window's top-left cluster.
    eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
    xdotool mousemove $((X + 20)) $((Y + 26)) sleep 0.2 click 1
    xdotool mousemove 1399 999
    sleep "$SETTLE"
    e2e_window_where "$APP_PID" "WIDTH >= 800" >/dev/null && fail "closing did not hide the window"
    import -window root "$TMP/timer-tray.png"
    : >"$TMP/timer-tray"
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/timer-tray"; done
    report "timer, in the tray: app" "$TMP/timer-tray"
    stop_all
}

scenario_flow() {
    start_x
    start_app
    local X Y WIDTH HEIGHT SCREEN WINDOW i
    eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
    # The flame capsule sits at the bottom bar's right end.
    xdotool mousemove $((X + WIDTH - 24 - 14)) $((Y + HEIGHT - 28)) sleep 0.5 click 1
    sleep 0.5
    xdotool mousemove 1399 999
    # The caret stops blinking 10 s after the click.
    sleep $((10 + SETTLE))
    import -window root "$TMP/flow.png"
    : >"$TMP/flow"
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/flow"; done
    report "flow countdown: app" "$TMP/flow"
    stop_all
}

scenario_panel() {
    start_x
    start_app
    local X Y WIDTH HEIGHT SCREEN WINDOW i
    eval "$(xdotool getwindowgeometry --shell "$APP_WINDOW")"
    # The toggle sits left of the flow button at the bottom bar's right end.
    xdotool mousemove $((X + WIDTH - 78)) $((Y + HEIGHT - 29)) sleep 0.5 click 1
    sleep 0.5
    click_into "$APP_WINDOW" "${APP_CLICK[@]}"
    # The caret stops blinking 10 s after the click.
    sleep $((10 + SETTLE))
    import -window root "$TMP/panel-active.png"
    : >"$TMP/panel-active"
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/panel-active"; done
    report "tasks panel, active: app" "$TMP/panel-active"
    # Another window takes the focus; the app's stays in view beside it.
    start_bare BARE
    xdotool windowmove "$BARE_WINDOW" 0 0 windowsize "$BARE_WINDOW" 300 300 2>/dev/null || true
    xdotool windowactivate --sync "$BARE_WINDOW" 2>/dev/null || true
    sleep "$SETTLE"
    import -window root "$TMP/panel-inactive.png"
    : >"$TMP/panel-inactive"
    for i in $(seq "$SAMPLES"); do sample "$APP_PID" "$SAMPLE_SECONDS" >>"$TMP/panel-inactive"; done
    report "tasks panel, inactive: app" "$TMP/panel-inactive"
    stop_all
}

for s in "${SCENARIOS[@]}"; do
    declare -F "scenario_$s" >/dev/null || fail "unknown scenario $s"
    "scenario_$s"
done
