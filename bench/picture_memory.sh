#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What pictures cost in memory: the app opens a document of 20 photos of 5000 x 5000
# (see picture_store.py), is scrolled through it with the wheel to the end and back,
# and its VmRSS is sampled all along (peak) and read again once it has rested
# (settled). The same document without its pictures, measured the same way in the
# same run, gives the base. Runs under Xvfb and openbox with Mesa's llvmpipe, like
# the end-to-end tests.
#
#   bench/picture_memory.sh build/tovra [more builds of the app...]
#
# PICTURE_FOLDER (default /tmp/tovra-bench-pictures) keeps the generated photos
# between runs; SCROLL_ROUNDS (default 1) scrolls through more than once.
here=$(cd "$(dirname "$0")" && pwd)
apps=("$@")
[[ ${#apps[@]} -ge 1 ]] || { echo "usage: $0 path/to/tovra [...]" >&2; exit 2; }
source "$here/../tests/e2e/lib.sh" "${apps[0]}"

PICTURE_FOLDER=${PICTURE_FOLDER:-/tmp/tovra-bench-pictures}
SCROLL_ROUNDS=${SCROLL_ROUNDS:-1}

python3 "$here/picture_store.py" "$PICTURE_FOLDER" "$E2E_TMP/pictures.json" "$E2E_TMP/plain.json"

e2e_start_x 1400x1000x24
e2e_start_wm

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Samples the app's VmRSS every 50 ms into $2 until the app is gone or this is stopped.
sample_rss() {
    local pid=$1 out=$2 kb
    while kb=$(rss_kb "$pid") && [[ -n $kb ]]; do
        echo "$kb" >>"$out"
        sleep 0.05
    done
}

wheel() { xdotool click --repeat "$2" --delay 15 "$1"; }

# measure LABEL APP STORE: prints the peak and settled VmRSS in MB.
measure() {
    local label=$1 app=$2 store=$3
    e2e_new_home
    mkdir -p "$(dirname "$E2E_STORE")"
    cp "$store" "$E2E_STORE"
    E2E_APP=$app
    e2e_start_app
    e2e_wait_for_editor
    local samples=$E2E_TMP/rss-$E2E_APP_PID
    sample_rss "$E2E_APP_PID" "$samples" &
    local sampler=$!
    local loaded
    loaded=$(rss_kb "$E2E_APP_PID")
    xdotool mousemove $((E2E_WX + E2E_WW / 2)) $((E2E_WY + E2E_WH / 2))
    local round
    for round in $(seq "$SCROLL_ROUNDS"); do
        # 64 points a notch: 450 notches pass the 20 photos and their paragraphs.
        for _ in $(seq 15); do wheel 5 30; sleep 0.2; done
        for _ in $(seq 15); do wheel 4 30; sleep 0.2; done
    done
    sleep 5
    local settled
    settled=$(rss_kb "$E2E_APP_PID")
    local anon file hwm
    hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$E2E_APP_PID/status")
    anon=$(awk '/^Rss_Anon:|^RssAnon:/ { print $2 }' "/proc/$E2E_APP_PID/status" "/proc/$E2E_APP_PID/smaps_rollup" 2>/dev/null | head -n1)
    file=$(awk '/^RssFile:/ { print $2 }' "/proc/$E2E_APP_PID/status")
    kill "$sampler"
    wait "$sampler" 2>/dev/null || true
    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" 2>/dev/null || true
    local peak
    peak=$(sort -n "$samples" | tail -n1)
    awk -v l="$label" -v a="$loaded" -v p="$peak" -v s="$settled" -v h="$hwm" -v an="$anon" -v f="$file" 'BEGIN {
        printf "%-30s loaded %6.1f  scrolling peak %6.1f  settled %6.1f  VmHWM %6.1f MB  (settled anon %6.1f, file %5.1f)\n",
            l, a / 1024, p / 1024, s / 1024, h / 1024, an / 1024, f / 1024 }'
}

echo "VmRSS in MB; peak: the highest sample while scrolling; VmHWM: the highest over the whole run, loading included"
for app in "${apps[@]}"; do
    name=$(basename "$(dirname "$app")")/$(basename "$app")
    measure "$name no pictures" "$app" "$E2E_TMP/plain.json"
    measure "$name 20 photos" "$app" "$E2E_TMP/pictures.json"
done
