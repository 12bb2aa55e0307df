#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A session that ends the app with SIGTERM (logging out, a terminal's Ctrl+C) loses
# nothing: the save still pending from the last keystrokes is written on the way out.
source "$(dirname "$0")/lib.sh"

e2e_launch_on_empty_home

e2e_key ctrl+n
# The new document is open (its debounced save is on disk) before the keys go in.
work_document_saved() { grep -q '"space":"work"' "$E2E_STORE" 2>/dev/null; }
e2e_wait_for 10 work_document_saved || e2e_fail "Ctrl+N made no document"
e2e_screenshot "$E2E_TMP/before-typing.png"
e2e_type "Written just before logout"
# The session ends as soon as the app has the keys, before their save is due.
e2e_wait_for_typing_shown "$E2E_TMP/before-typing.png"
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
