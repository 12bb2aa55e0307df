#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two machines on one store (a network file system, or a sync engine's folder): each
# has its own runtime folder and host name, so each app holds its own lock and both
# run. Neither loses the other's writing: each notices the other's save at once and
# merges it into its own list, so the store holds what both wrote, and nothing is
# kept aside.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
FOLDER=$(dirname "$E2E_STORE")

# Runs the command $2... as its own process (it takes the place of the caller, so
# that the number of the job started is the app's), under the host name $1 where a
# UTS namespace can be had (as root, or in a user namespace); else only the runtime
# folders tell the two machines apart.
if unshare -u true 2>/dev/null; then
    on_host() { exec unshare -u sh -c 'hostname "$0" && exec "$@"' "$@"; }
elif unshare -Uru true 2>/dev/null; then
    on_host() { exec unshare -Uru sh -c 'hostname "$0" && exec "$@"' "$@"; }
else
    on_host() {
        shift
        exec "$@"
    }
fi

# Starts the app of machine $1 (its host name and runtime folder); sets PID_$1 and
# WINDOW_$1 once its window shows.
start_machine() {
    local name=$1 run=$E2E_HOME/run-$1 pid window i
    mkdir -p "$run"
    chmod 700 "$run"
    HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
        XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$run LANG=C.UTF-8 TOVRA_TEST_LINES=1 \
        on_host "desk-$name" "$E2E_APP" >"$E2E_TMP/$name.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    for i in $(seq 200); do
        window=$(e2e_largest_window "$pid" || true)
        [[ -n $window ]] && break
        e2e_is_child "$pid" || e2e_fail "machine $name's app exited: $(tail -n5 "$E2E_TMP/$name.log")"
        sleep 0.05
    done
    [[ -n $window ]] || e2e_fail "machine $name's app showed no window"
    printf -v "PID_$name" %s "$pid"
    printf -v "WINDOW_$name" %s "$window"
}

# Makes machine $1's window the one the keys and screenshots go to.
use_machine() {
    local pid=PID_$1 window=WINDOW_$1
    E2E_APP_PID=${!pid} E2E_WINDOW=${!window} E2E_APP_LOG=$E2E_TMP/$1.log
    xdotool windowactivate "$E2E_WINDOW"
    e2e_wait_until_active "$E2E_WINDOW"
    e2e_window_geometry
}

externals() { find "$FOLDER" -maxdepth 1 -name 'data.json.external-*' | sort; }
external_count_is() { (($(externals | wc -l) == $1)); }
# Prints the heading texts of the store file $1, one a line, sorted.
headings() {
    python3 -c 'import json, sys; [print(h) for h in sorted(d["blocks"][0]["content"] for d in json.load(open(sys.argv[1])))]' "$1"
}
headings_are() { [[ $(headings "$E2E_STORE" 2>/dev/null) == "$1" ]]; }

start_machine a
use_machine a
e2e_wait_for_editor
e2e_new_document
e2e_type "From A"
e2e_wait_for 20 e2e_store_has '"From A"' || e2e_fail "machine a did not save"

# The second machine's app runs beside the first on the same store.
start_machine b
grep -q "already running" "$E2E_TMP/b.log" && e2e_fail "machine b took machine a's app for its own"
use_machine b
e2e_wait_for_editor
e2e_key ctrl+n
e2e_wait_for 20 e2e_store_has '"space":"work".*"space":"work"' || e2e_fail "machine b made no document"
e2e_type "From B"
e2e_wait_for 20 e2e_store_has '"From B"' || e2e_fail "machine b did not save"
external_count_is 0 || e2e_fail "machine b kept $(externals)"

# The first machine took the second's document in before it saves again.
use_machine a
e2e_type " again"
e2e_wait_for 20 e2e_store_has '"From A again"' || e2e_fail "machine a did not save again"
e2e_wait_for 5 headings_are $'From A again\nFrom B' || e2e_fail "the store holds $(headings "$E2E_STORE")"

# And the other way round.
use_machine b
e2e_type "!"
e2e_wait_for 20 e2e_store_has '"From B!"' || e2e_fail "machine b did not save again"
e2e_wait_for 5 headings_are $'From A again\nFrom B!' || e2e_fail "the store holds $(headings "$E2E_STORE")"
external_count_is 0 || e2e_fail "a version was kept aside: $(externals)"

# Each quits with nothing pending; each one's lock was in its own runtime folder.
for machine in a b; do
    use_machine $machine
    e2e_key ctrl+q
    e2e_wait_app_exit 10
    [[ -z $(ls -A "$E2E_HOME/run-$machine") ]] || e2e_fail "machine $machine left $(ls -A "$E2E_HOME/run-$machine")"
done
[[ -z $(find "$FOLDER" -name '*.lock') ]] || e2e_fail "a lock beside the store: $(ls -A "$FOLDER")"
headings_are $'From A again\nFrom B!' || e2e_fail "after quitting, the store holds $(headings "$E2E_STORE")"
external_count_is 0 || e2e_fail "a version was kept aside: $(externals)"
echo "e2e_shared_store: OK"
