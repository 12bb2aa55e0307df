#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# startup-ratio.sh: the app's first window and resident memory beside a bare Qt Quick
# window, on the typical store, with Qt Quick's default and its software scene graph.
#
# usage: bench/startup-ratio.sh [-n RUNS] [-b BARE] [-t STORE] [NAME=]APP ...
#   -n  rounds (default 7), every command once per round, interleaved
#   -b  the bare window's program (default: built from ../shared/bench/baseline-quick
#       into build/baseline-quick)
#   -t  typical (default), heavy or empty: the store every app starts on
#   APP defaults to build/tovra; name several builds to compare them in one run.
#
# Runs ../shared/bench/startup-rss.sh (its own Xvfb and openbox, a fresh home and
# session bus per run, first window = mapped as xdotool sees it, RSS 3 s later) over
# the bare window and each app, once with Qt Quick as it comes and once with
# QT_QUICK_BACKEND=software, all in the same interleaved rounds. Then prints each
# app's medians as ratios to the bare window's under the same scene graph, and to
# the bare window's default one.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
RUNS=7 BARE= STORE=typical
while getopts n:b:t:h o; do case $o in
  n) RUNS=$OPTARG;; b) BARE=$OPTARG;; t) STORE=$OPTARG;;
  *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2;;
esac; done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- "$ROOT/build/tovra"
RSS=$ROOT/../shared/bench/startup-rss.sh
[ -x "$RSS" ] || { echo "no $RSS" >&2; exit 2; }
NAMES=() APPS=()
for a in "$@"; do
  if [[ $a == ?*=?* ]]; then NAMES+=("${a%%=*}"); a=${a#*=}; else NAMES+=("$(basename "$a")"); fi
  [ -x "$a" ] || { echo "no app at $a" >&2; exit 2; }
  APPS+=("$(realpath "$a")")
done
if [ -z "$BARE" ]; then
  BARE=$ROOT/build/baseline-quick/baseline
  if [ ! -x "$BARE" ]; then
    cmake -S "$ROOT/../shared/bench/baseline-quick" -B "$ROOT/build/baseline-quick" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null && cmake --build "$ROOT/build/baseline-quick" >/dev/null \
      || { echo "could not build the bare window" >&2; exit 1; }
  fi
fi
BARE=$(realpath "$BARE")

# startup-rss.sh runs the commands as nobody when started as root: what they read is
# world-readable.
W=$(mktemp -d); chmod 755 "$W"
trap 'rm -rf "$W"' EXIT
if [ "$STORE" != empty ]; then
  # The store comes from the first app's build, else from this checkout's.
  WRITER=$(dirname "${APPS[0]}")/bench/tovra_write_store
  [ -x "$WRITER" ] || WRITER=$ROOT/build/bench/tovra_write_store
  "$WRITER" "$STORE" "$W/data.json" || exit 1
  chmod 644 "$W/data.json"
fi
cat >"$W/on-store" <<EOF
#!/bin/sh
# Puts the store where the app looks for it in the run's fresh home, then starts it.
[ -f "$W/data.json" ] && mkdir -p "\$XDG_DATA_HOME/Tovra" && cp "$W/data.json" "\$XDG_DATA_HOME/Tovra/data.json"
exec "\$@"
EOF
chmod 755 "$W/on-store"

soft="env QT_QUICK_BACKEND=software"
cmds=("bare=$BARE" "bare-sw=$soft $BARE")
for i in "${!APPS[@]}"; do
  cmds+=("${NAMES[$i]}=$W/on-store ${APPS[$i]}" "${NAMES[$i]}-sw=$soft $W/on-store ${APPS[$i]}")
done
"$RSS" -n "$RUNS" "${cmds[@]}" | tee "$W/out" || exit 1

# name  first-window ms: min/med/max  rss MB: min/med/max
med() { awk -v n="$1" -v f="$2" '$1 == n { split($f, v, "/"); print v[2] }' "$W/out"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.2f", a / b }'; }
echo
printf '%-18s %-22s %-22s %s\n' "" "first window / bare" "rss / bare" "(default bare: window, rss)"
for i in "${!APPS[@]}"; do
  for sfx in "" -sw; do
    n=${NAMES[$i]}$sfx
    printf '%-18s %-22s %-22s %s\n' "$n" "$(ratio "$(med "$n" 4)" "$(med "bare$sfx" 4)")" \
      "$(ratio "$(med "$n" 7)" "$(med "bare$sfx" 7)")" \
      "$(ratio "$(med "$n" 4)" "$(med bare 4)"), $(ratio "$(med "$n" 7)" "$(med bare 7)")"
  done
done
