#!/usr/bin/env bash
# A second launch on the same store never runs beside the first (its next save would
# overwrite the first one's writing): it asks the running app to come to the front
# and stops. The first app keeps running with its one window and its typing.
source "$(dirname "$0")/lib.sh"

e2e_launch_on_empty_home
first=$E2E_APP_PID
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

# The lock of a run that was killed does not keep the next launch out.
e2e_start_app
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
e2e_start_app
sleep 1
e2e_is_child "$E2E_APP_PID" || e2e_fail "a launch after a killed run did not start"
echo "e2e_single_instance: OK"
