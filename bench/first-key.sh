#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# first-key.sh: from launch to the first key landing in the open block, with a cold
# and a warm shader cache.
#
# usage: bench/first-key.sh [-n RUNS] [-t STORE] [[NAME=]APP ...]   (default: build/tovra)
#   -n  runs of each kind (default 7), interleaved: every app cold, then every app
#       warm, and so on, so that machine drift hits all alike
#   -t  typical (default), heavy or empty: the store the app starts on; the document
#       it opens gets an empty block under its heading, which takes the focus
#
# Starts its own Xvfb (1920x1080x24) with openbox. Every run gets a fresh HOME holding
# the store, its own D-Bus session bus and a clean environment, as startup-rss.sh
# does. Cold runs start with an empty cache folder; warm runs with a copy of the one
# a first, uncounted run left behind (Mesa's shader cache, Qt's pipeline cache).
# The app runs with TOVRA_STARTUP_TRACE=1, which prints time stamps of its steps;
# as soon as `xdotool search --onlyvisible` finds the window (polled every 5 ms),
# one key is sent with XTEST. Printed, in ms, medians with min and max:
#   map        launch to the window found mapped
#   frame      launch to the first frame swapped
#   key        window mapped to the key event reaching the window
#   block      window mapped to the key landing in the open document (its record replaced)
#   gui-cpu    CPU time of the GUI thread up to the key landing; proc-cpu of the process
# -l DIR keeps each run's log (its trace, stamped in µs since the epoch) in DIR, with
# the launch and map stamps as its last line.
set -u
RUNS=7 STORE=typical LOGS=
while getopts n:t:l:h o; do case $o in
  n) RUNS=$OPTARG;; t) STORE=$OPTARG;; l) LOGS=$OPTARG; mkdir -p "$LOGS";; *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2;;
esac; done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/tovra
NAMES=() APPS=()
for a in "$@"; do
  if [[ $a == ?*=?* ]]; then NAMES+=("${a%%=*}"); a=${a#*=}; else NAMES+=("$(basename "$a")"); fi
  [ -x "$a" ] || { echo "no app at $a" >&2; exit 2; }
  APPS+=("$(realpath "$a")")
done
# The store comes from the first app's build.
WRITER=$(dirname "${APPS[0]}")/bench/tovra_write_store

W=$(mktemp -d)
XPID= OBPID= LIVE=
cleanup() { [ -n "$LIVE" ] && kill $LIVE 2>/dev/null; kill $OBPID $XPID 2>/dev/null; wait 2>/dev/null; rm -rf "$W"; }
trap cleanup EXIT; trap 'exit 130' INT TERM
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

if [ "$STORE" != empty ]; then
  [ -x "$WRITER" ] || { echo "no store writer at $WRITER (build the benchmarks)" >&2; exit 2; }
  "$WRITER" "$STORE" "$W/data.json" --empty-block || exit 1
fi

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset -ac 3>"$W/display" >"$W/xvfb.log" 2>&1 &
XPID=$!
for i in $(seq 100); do [ -s "$W/display" ] && break; sleep 0.05; done
[ -s "$W/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$W/display")
openbox --sm-disable >"$W/openbox.log" 2>&1 & OBPID=$!
sleep 1

# step LOG NAME: the wall-clock stamp (µs) of a traced step, or empty
step() { awk -v s="$2" '$1 == "tovra-startup" && $2 == s { print $3; exit }' "$1"; }
stepcpu() { awk -v s="$2" -v c="$3" '$1 == "tovra-startup" && $2 == s { print $c; exit }' "$1"; }

# run_one APP CACHE_SEED: one launch; sets R to "map frame key block gui-cpu proc-cpu" in ms or "fail"
run_one() {
  local APP=$1; shift
  local h=$W/home.$RANDOM$RANDOM bus pid t0 tmap= i log
  mkdir -p "$h"/{.config,.local/share/Tovra,.local/state,run}; chmod 700 "$h/run"
  if [ -n "$1" ]; then cp -a "$1" "$h/.cache"; else mkdir -p "$h/.cache"; fi
  [ -f "$W/data.json" ] && cp "$W/data.json" "$h/.local/share/Tovra/data.json"
  local e=(env -i HOME="$h" USER="$(id -un)" LOGNAME="$(id -un)" DISPLAY="$DISPLAY"
    PATH=/usr/local/bin:/usr/bin:/bin LANG="${LANG:-C.UTF-8}" XDG_CONFIG_HOME="$h/.config"
    XDG_CACHE_HOME="$h/.cache" XDG_DATA_HOME="$h/.local/share" XDG_STATE_HOME="$h/.local/state"
    XDG_RUNTIME_DIR="$h/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$h/run/bus" TOVRA_STARTUP_TRACE=1)
  "${e[@]}" setsid dbus-daemon --session --nofork --address="unix:path=$h/run/bus" >"$h/bus.log" 2>&1 &
  bus=$!; for i in $(seq 100); do [ -S "$h/run/bus" ] && break; sleep 0.02; done
  log=$h/app.log
  t0=$(now_us)
  "${e[@]}" setsid "$APP" >"$log" 2>&1 &
  pid=$!; LIVE="$pid $bus"
  for i in $(seq 4000); do
    [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] && { tmap=$(now_us); break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  R=fail
  if [ -n "$tmap" ]; then
    xdotool key x
    for i in $(seq 500); do [ -n "$(step "$log" block-edited)" ] && break; sleep 0.01; done
    local f k b
    f=$(step "$log" first-frame) k=$(step "$log" key-press) b=$(step "$log" block-edited)
    if [ -n "$b" ] && [ -n "$k" ]; then
      R="$(((tmap - t0) / 1000)) $(((f - t0) / 1000)) $(((k - tmap) / 1000)) $(((b - tmap) / 1000))"
      R+=" $(($(stepcpu "$log" block-edited 4) / 1000)) $(($(stepcpu "$log" block-edited 5) / 1000))"
    else
      echo "  key not seen: $(grep tovra-startup "$log" | awk '{print $2}' | tr '\n' ' ')" >&2
    fi
  fi
  [ -n "$LOGS" ] && { cat "$log"; echo "launch $t0 map ${tmap:-none}"; } >"$LOGS/$(basename "$APP").$((++LOGNO)).log"
  # The cache this run left behind seeds the warm runs.
  [ -z "$1" ] && [ ! -d "$W/cache" ] && SEED_FROM=$h/.cache
  kill "$pid" 2>/dev/null; for i in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null; kill "$bus" 2>/dev/null; wait "$pid" "$bus" 2>/dev/null; LIVE=
  [ -n "${SEED_FROM:-}" ] && { cp -a "$SEED_FROM" "$W/cache"; SEED_FROM=; }
  rm -rf "$h"; sleep 0.3
}

declare -A ALL
SEED_FROM= LOGNO=0
for i in "${!APPS[@]}"; do
  # warm-up, and the seed of this app's warm cache
  run_one "${APPS[$i]}" ""; mv "$W/cache" "$W/cache.$i"
done
for r in $(seq "$RUNS"); do
  for kind in cold warm; do
    for i in "${!APPS[@]}"; do
      if [ $kind = cold ]; then run_one "${APPS[$i]}" ""; rm -rf "$W/cache"; else run_one "${APPS[$i]}" "$W/cache.$i"; fi
      echo "${NAMES[$i]} $kind run $r: $R" >&2
      [ "$R" != fail ] && ALL[$i.$kind]+="$R"$'\n'
    done
  done
done
# column N of the runs of one app and kind: min/median/max
col() { printf '%s' "${ALL[$1]:-}" | awk -v c="$2" 'NF { print $c }' | sort -n | awk '{ v[NR] = $1 }
  END { if (!NR) { print "-"; exit }; m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%d/%g/%d\n", v[1], m, v[NR] }'; }
for i in "${!APPS[@]}"; do
  for kind in cold warm; do
    k=$i.$kind
    printf '%-12s %-5s map %-12s frame %-12s key %-10s block %-10s gui-cpu %-12s proc-cpu %s\n' "${NAMES[$i]}" "$kind" \
      "$(col $k 1)" "$(col $k 2)" "$(col $k 3)" "$(col $k 4)" "$(col $k 5)" "$(col $k 6)"
  done
done
