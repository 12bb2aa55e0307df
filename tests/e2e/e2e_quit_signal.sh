#!/usr/bin/env bash
# A session that ends the app with SIGTERM (logging out, a terminal's Ctrl+C) loses
# nothing: the save still pending from the last keystrokes is written on the way out.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
e2e_start_app
sleep 1.6 # the launch overlay

e2e_key ctrl+n
sleep 0.5
e2e_type "Written just before logout"
kill -TERM "$E2E_APP_PID"
e2e_wait_app_exit 10
wait "$E2E_APP_PID" 2>/dev/null && status=0 || status=$?
((status == 0)) || e2e_fail "the app did not end cleanly on SIGTERM (status $status)"

python3 - "$E2E_STORE" <<'PY' || e2e_fail "the last typing is not in data.json"
import json, sys
documents = json.load(open(sys.argv[1]))
assert [b["content"] for b in documents[0]["blocks"]][0] == "Written just before logout", documents
PY
echo "e2e_quit_signal: OK"
