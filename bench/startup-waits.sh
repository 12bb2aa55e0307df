#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# startup-waits.sh: where the GUI thread spends the way from exec to the window's
# first frame, and how long it waits (sleeps on another thread) in each step.
#
# usage: bench/startup-waits.sh [-n RUNS] [-t STORE] [-e VAR=VALUE]... [NAME=]APP ...
#   -n  runs of each app (default 7), interleaved A B A B ...
#   -t  typical (default), heavy or empty: the store the app starts on
#   -e  an environment variable for every run, e.g. -e QT_QUICK_BACKEND=software
#   APP defaults to build/tovra.
#
# Starts its own Xvfb (1920x1080x24) with openbox. Every run gets a fresh HOME with
# the store, its own D-Bus session bus and a clean environment, and runs with
# TOVRA_STARTUP_TRACE=1, whose steps stamp the wall clock and the GUI thread's CPU
# time. Printed per app and step, medians over the runs, in ms:
#   at      wall time from launch to the step
#   step    wall time since the step before
#   gui     the GUI thread's CPU time in that step
#   waited  step minus gui: the GUI thread slept (on a lock, another thread, the
#           X server) or was not scheduled
# The steps end at the window's first exposure; first-frame, which the render thread
# stamps, is given as "at" only.
set -u
RUNS=7 STORE=typical ENVS=()
while getopts n:t:e:h o; do case $o in
  n) RUNS=$OPTARG;; t) STORE=$OPTARG;; e) ENVS+=("$OPTARG");;
  *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2;;
esac; done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/tovra
NAMES=() APPS=()
for a in "$@"; do
  if [[ $a == ?*=?* ]]; then NAMES+=("${a%%=*}"); a=${a#*=}; else NAMES+=("$(basename "$a")"); fi
  [ -x "$a" ] || { echo "no app at $a" >&2; exit 2; }
  APPS+=("$(realpath "$a")")
done
# The store comes from the first app's build, else from this checkout's.
WRITER=$(dirname "${APPS[0]}")/bench/tovra_write_store
[ -x "$WRITER" ] || WRITER=$(cd "$(dirname "$0")/.." && pwd)/build/bench/tovra_write_store

W=$(mktemp -d)
XPID= OBPID= LIVE=
cleanup() { [ -n "$LIVE" ] && kill $LIVE 2>/dev/null; kill $OBPID $XPID 2>/dev/null; wait 2>/dev/null; rm -rf "$W"; }
trap cleanup EXIT; trap 'exit 130' INT TERM
now_us() { echo "${EPOCHREALTIME//[.,]/}"; }

if [ "$STORE" != empty ]; then
  [ -x "$WRITER" ] || { echo "no store writer at $WRITER (build the benchmarks)" >&2; exit 2; }
  "$WRITER" "$STORE" "$W/data.json" || exit 1
fi
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset -ac 3>"$W/display" >"$W/xvfb.log" 2>&1 &
XPID=$!
for i in $(seq 100); do [ -s "$W/display" ] && break; sleep 0.05; done
[ -s "$W/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$W/display")
openbox --sm-disable >"$W/openbox.log" 2>&1 & OBPID=$!
sleep 1

# run_one APP OUT: one launch; appends "STEP WALL_FROM_LAUNCH_US GUI_CPU_US" lines to OUT
run_one() {
  local h=$W/home.$RANDOM$RANDOM bus pid t0 i log
  mkdir -p "$h"/{.config,.cache,.local/share/Tovra,.local/state,run}; chmod 700 "$h/run"
  [ -f "$W/data.json" ] && cp "$W/data.json" "$h/.local/share/Tovra/data.json"
  local e=(env -i HOME="$h" USER="$(id -un)" LOGNAME="$(id -un)" DISPLAY="$DISPLAY"
    PATH=/usr/local/bin:/usr/bin:/bin LANG="${LANG:-C.UTF-8}" XDG_CONFIG_HOME="$h/.config"
    XDG_CACHE_HOME="$h/.cache" XDG_DATA_HOME="$h/.local/share" XDG_STATE_HOME="$h/.local/state"
    XDG_RUNTIME_DIR="$h/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$h/run/bus" TOVRA_STARTUP_TRACE=1
    "${ENVS[@]}")
  "${e[@]}" setsid dbus-daemon --session --nofork --address="unix:path=$h/run/bus" >"$h/bus.log" 2>&1 &
  bus=$!; for i in $(seq 100); do [ -S "$h/run/bus" ] && break; sleep 0.02; done
  log=$h/app.log
  t0=$(now_us)
  "${e[@]}" setsid "$1" >"$log" 2>&1 &
  pid=$!; LIVE="$pid $bus"
  for i in $(seq 500); do grep -q '^tovra-startup first-frame' "$log" && break; sleep 0.01; done
  if grep -q '^tovra-startup first-frame' "$log"; then
    awk -v t0="$t0" '$1 == "tovra-startup" { print $2, $3 - t0, $4 }' "$log" >>"$2"
    echo run >>"$2"
  else
    echo "  no first frame: $(tail -n1 "$log")" >&2
  fi
  kill "$pid" 2>/dev/null; for i in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null; kill "$bus" 2>/dev/null; wait "$pid" "$bus" 2>/dev/null; LIVE=
  rm -rf "$h"; sleep 0.3
}

for i in "${!APPS[@]}"; do run_one "${APPS[$i]}" /dev/null; done # warm-up
for r in $(seq "$RUNS"); do
  for i in "${!APPS[@]}"; do run_one "${APPS[$i]}" "$W/runs.$i"; echo "${NAMES[$i]} run $r" >&2; done
done

for i in "${!APPS[@]}"; do
  echo "${NAMES[$i]}"
  awk '
    function median(list,   n, v, i, j, t) {
      n = split(list, v, " ")
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    $1 == "run" { prev = ""; next }
    {
      if (!($1 in seen)) { seen[$1] = 1; order[++steps] = $1 }
      at[$1] = at[$1] " " $2 / 1000
      if ($1 == "first-frame") next # stamped on the render thread
      if (prev != "") {
        d = ($2 - pw) / 1000; g = ($3 - pg) / 1000
        step[$1] = step[$1] " " d; gui[$1] = gui[$1] " " g; wait[$1] = wait[$1] " " d - g
      }
      prev = $1; pw = $2; pg = $3
    }
    END {
      printf "  %-18s %8s %8s %8s %8s\n", "step", "at", "step", "gui", "waited"
      for (s = 1; s <= steps; s++) {
        k = order[s]
        if (k in step) { printf "  %-18s %8.1f %8.1f %8.1f %8.1f\n", k, median(at[k]), median(step[k]), median(gui[k]), median(wait[k]) }
        else printf "  %-18s %8.1f\n", k, median(at[k])
      }
    }' "$W/runs.$i" | awk '/window-focused|dictionary-ready|key-press|block-edited/ { next } { print }'
done
