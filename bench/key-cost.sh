#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# key-cost.sh: what a key costs in the real app holding a long text, beside FocusWriter.
#
# usage: bench/key-cost.sh [-b BUILD] [-n RUNS] [-k KEYS] [-d DELAY_MS] [-t STORE] [-F] [-K] [[NAME=]APP ...]
#   (default app: BUILD/tovra; BUILD defaults to build)
#
# Starts its own Xvfb (1400x1000x24) with openbox and every app at once, each in a
# fresh HOME: Tovra builds on the store `tovra_write_store STORE` writes (default
# long: a heading and one body block of 2 MB in 5,000 paragraphs), FocusWriter (unless
# -F, or when it is not installed) on the text of the store's last block as a plain
# file. Then RUNS rounds
# (default 5), interleaved A B C A B C ...: each app's window is raised, a click puts
# the caret into the text, and keylat (../shared/bench/keylat.c, built here when
# missing) types KEYS characters (default 100), one every DELAY_MS (default 40),
# timing each key's echo with XDamage and reading the CPU time from schedstat.
# Prints per app the medians over the rounds of:
#   gui ms/key   CPU time of the GUI thread per key
#   proc ms/key  CPU time of all the process's threads per key
#   echo ms      the round's median time from key to the window's first damage
#   p90 ms       the round's 90th percentile of that
# -K keeps the screenshots and logs (one screenshot per app after the first round).
set -euo pipefail

BUILD=build RUNS=5 KEYS=100 DELAY=40 STORE=long WITH_FW=1 KEEP=0
while getopts b:n:k:d:t:FKh o; do
    case $o in
    b) BUILD=$OPTARG ;;
    n) RUNS=$OPTARG ;;
    k) KEYS=$OPTARG ;;
    d) DELAY=$OPTARG ;;
    t) STORE=$OPTARG ;;
    F) WITH_FW=0 ;;
    K) KEEP=1 ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
(($#)) || set -- "$BUILD/tovra"
command -v focuswriter >/dev/null || WITH_FW=0

HERE=$(cd "$(dirname "$0")" && pwd)
WRITER=$BUILD/bench/tovra_write_store
[[ -x $WRITER ]] || { echo "missing $WRITER: build the benchmarks first" >&2; exit 1; }
NAMES=() APPS=()
for a in "$@"; do
    if [[ $a == ?*=?* ]]; then NAMES+=("${a%%=*}"); a=${a#*=}; else NAMES+=("$(basename "$a")"); fi
    [[ -x $a ]] || { echo "no app at $a" >&2; exit 2; }
    APPS+=("$(realpath "$a")")
done

TMP=$(mktemp -d /tmp/tovra-keycost.XXXXXX)
PIDS=()
cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    sleep 0.3
    for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if ((KEEP)); then echo "kept $TMP"; else rm -rf "$TMP"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

KEYLAT=$TMP/keylat
cc -O2 -o "$KEYLAT" "$HERE/../../shared/bench/keylat.c" -lX11 -lXdamage -lXtst \
    || fail "cannot build keylat (libx11-dev libxdamage-dev libxtst-dev)"

TEXT_ARGS=()
((WITH_FW)) && TEXT_ARGS=(--text "$TMP/text.txt")
"$WRITER" "$STORE" "$TMP/data.json" "${TEXT_ARGS[@]}" || fail "cannot write the store"

Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp -noreset 3>"$TMP/display" >"$TMP/xvfb.log" 2>&1 &
XPID=$!
PIDS+=($XPID)
for i in $(seq 100); do [[ -s $TMP/display ]] && break; sleep 0.05; done
[[ -s $TMP/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$TMP/display")
openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
PIDS+=($!)
sleep 0.5

source "$HERE/../tests/e2e/windows.sh"

# CPU ticks of process $1, all threads.
ticks() {
    local stat
    read -r stat <"/proc/$1/stat"
    stat=${stat##*) }
    awk -v s="$stat" 'BEGIN { split(s, a, " "); print a[12] + a[13] }'
}

# settle PID: waits (at most 60 s) until the process has been still for a second.
settle() {
    local before after i
    before=$(ticks "$1")
    for i in $(seq 60); do
        sleep 1
        after=$(ticks "$1")
        ((after - before <= 2)) && return 0
        before=$after
    done
}

# launch NAME COMMAND...: the command in a fresh HOME; sets WIN[NAME] and PID[NAME].
declare -A WIN PID CLICK
launch() {
    local name=$1 home=$TMP/home-$1 pid w= i
    shift
    mkdir -p "$home"/{.config,.cache,.local/share/Tovra,run}
    chmod 700 "$home/run"
    cp "$TMP/data.json" "$home/.local/share/Tovra/data.json"
    HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/run LANG=C.UTF-8 \
        "$@" >"$TMP/$name.log" 2>&1 &
    pid=$!
    PIDS+=($pid)
    for i in $(seq 600); do
        w=$(e2e_largest_window "$pid" || true)
        [[ -n $w ]] && break
        kill -0 "$pid" 2>/dev/null || fail "$name exited early: $(tail -n1 "$TMP/$name.log")"
        sleep 0.05
    done
    [[ -n $w ]] || fail "no window of $name appeared"
    WIN[$name]=$w
    PID[$name]=$pid
    settle "$pid"
}

ORDER=()
for i in "${!NAMES[@]}"; do
    launch "${NAMES[$i]}" "${APPS[$i]}"
    # The body text, under the heading.
    CLICK[${NAMES[$i]}]="300 140"
    ORDER+=("${NAMES[$i]}")
done
if ((WITH_FW)); then
    launch focuswriter focuswriter "$TMP/text.txt"
    CLICK[focuswriter]="700 470"
    ORDER+=(focuswriter)
fi

# One round of app $1: raise, click into the text, type.
round() {
    local name=$1 X Y WIDTH HEIGHT SCREEN WINDOW cx cy
    xdotool windowactivate --sync "${WIN[$name]}" 2>/dev/null || true
    eval "$(xdotool getwindowgeometry --shell "${WIN[$name]}")"
    read -r cx cy <<<"${CLICK[$name]}"
    xdotool mousemove $((X + cx)) $((Y + cy)) click 1
    sleep 0.3
    xdotool mousemove 1399 999
    settle "${PID[$name]}"
    "$KEYLAT" "${WIN[$name]}" "${PID[$name]}" "$KEYS" "$DELAY" "$XPID" >>"$TMP/$name.keylat"
}

for r in $(seq "$RUNS"); do
    for name in "${ORDER[@]}"; do
        round "$name"
        ((r == 1)) && import -window root "$TMP/$name.png"
        echo "$name round $r: $(tail -n1 "$TMP/$name.keylat")" >&2
    done
done

# Median of the numbers on stdin.
median() { sort -g | awk '{ v[NR] = $1 } END { if (!NR) exit; print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# field FILE NAME: the value after NAME on every line of FILE.
field() { awk -v k="$2" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }' "$1"; }
# The echo figures follow "echo_ms med" and "p90".
printf '%-14s %12s %12s %10s %10s   (medians of %s rounds of %s keys, one every %s ms)\n' \
    app "gui ms/key" "proc ms/key" "echo ms" "p90 ms" "$RUNS" "$KEYS" "$DELAY"
for name in "${ORDER[@]}"; do
    f=$TMP/$name.keylat
    printf '%-14s %12.3f %12.3f %10.2f %10.2f\n' "$name" \
        "$(field "$f" gui_cpu_ms_per_key | median)" "$(field "$f" proc_cpu_ms_per_key | median)" \
        "$(field "$f" med | median)" "$(field "$f" p90 | median)"
done
