#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A second launch on the same store never runs beside the first (its next save would
# overwrite the first one's writing): it asks the running app to come to the front
# and stops. The first app keeps running with its one window and its typing. What
# decides is this machine's own lock, in the runtime folder: a lock beside the store,
# as a sync engine brings it from another machine where Tovra runs, keeps nothing
# from starting and is left as it is.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
FOLDER=$(dirname "$E2E_STORE")
mkdir -p "$FOLDER"
printf '4242\ntovra\nlaptop-elsewhere\n' >"$FOLDER/data.json.lock"
e2e_start_app
e2e_wait_for_editor
first=$E2E_APP_PID
grep -q 'data.json.lock, of process 4242 on host "laptop-elsewhere", is left alone' "$E2E_TMP/app.log" ||
    e2e_fail "no log line tells of the other machine's lock: $(cat "$E2E_TMP/app.log")"
[[ -f $(echo "$E2E_HOME"/run/tovra-*.lock) && -S $(echo "$E2E_HOME"/run/tovra-*.socket) ]] ||
    e2e_fail "no lock and socket in the runtime folder: $(ls -A "$E2E_HOME/run")"
e2e_new_document
e2e_type "Only one of me"

# Minimise the first window, then launch again: it comes back to the front.
main_shown() { [[ -n $(e2e_largest_window "$first" || true) ]]; }
main_minimised() { ! main_shown; }
xdotool windowminimize "$E2E_WINDOW"
e2e_wait_for 10 main_minimised || e2e_fail "the window did not minimise"
HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
    XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$E2E_HOME/run \
    timeout 10 "$E2E_APP" >"$E2E_TMP/second.log" 2>&1 && status=0 || status=$?
((status == 0)) || e2e_fail "the second launch ended with status $status: $(cat "$E2E_TMP/second.log")"
grep -q "Tovra is already running." "$E2E_TMP/second.log" || e2e_fail "the second launch did not say why it stopped"
e2e_is_child "$first" || e2e_fail "the first app died"
e2e_wait_for 10 main_shown || e2e_fail "the running app did not come back to the front"

e2e_key ctrl+q
e2e_wait_app_exit 10
python3 - "$E2E_STORE" <<'PY' || e2e_fail "the first app's typing is not in data.json"
import json, sys
documents = json.load(open(sys.argv[1]))
assert len(documents) == 1 and documents[0]["blocks"][0]["content"] == "Only one of me", documents
PY
[[ $(cat "$FOLDER/data.json.lock") == $'4242\ntovra\nlaptop-elsewhere' ]] || e2e_fail "the other machine's lock changed"
[[ $(ls -A "$FOLDER") == $'data.json\ndata.json.lock' ]] || e2e_fail "files beside the store: $(ls -A "$FOLDER")"
[[ -z $(ls -A "$E2E_HOME/run") ]] || e2e_fail "the runtime folder keeps $(ls -A "$E2E_HOME/run")"

# The lock of a run that was killed does not keep the next launch out: it shows its
# window (a launch that stopped would have none).
e2e_start_app
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
[[ -n $(ls -A "$E2E_HOME/run") ]] || e2e_fail "the killed run left no lock to take over"
e2e_start_app
echo "e2e_single_instance: OK"
