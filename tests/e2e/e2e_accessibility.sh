#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds, read over AT-SPI from outside the app on its own
# session and accessibility buses: the document's heading, body text and checklist
# items (with their ticks), and the window controls, each with its role and name.
# Then text typed at the caret of the body block, found through AT-SPI, is stored.
source "$(dirname "$0")/lib.sh"

client() { /usr/bin/python3 "$(dirname "$0")/atspi_client.py" "$@"; }

# A session bus of this test's own, and the accessibility bus on it; without them
# there is nothing to test here.
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is missing"; exit 77; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is missing"; exit 77; }
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$E2E_TMP/bus" 4>"$E2E_TMP/bus.pid" \
    || { echo "SKIP: no session bus"; exit 77; }
bus_pid=$(cat "$E2E_TMP/bus.pid")
trap 'kill "$bus_pid" 2>/dev/null || true; e2e_cleanup' EXIT
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/bus")
# The accessibility bus's socket goes in the runtime folder, else in ~/.cache/at-spi:
# tests running at once would each take the others' socket away.
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_TMP/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
a11y_bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
e2e_wait_for 10 a11y_bus_up || { echo "SKIP: the accessibility bus did not start: $(cat "$E2E_TMP/at-spi.log")"; exit 77; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

e2e_start_x
e2e_start_wm
e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 "$(dirname "$0")/fixtures/accessible_store.py" "$E2E_STORE"
e2e_start_app
e2e_wait_for_editor

# The tree as lines "depth role name states text group".
tree_has() { client tree Tovra >"$E2E_TMP/tree" 2>/dev/null && awk -F'\t' -v r="$1" -v n="$2" -v s="$3" -v t="$4" -v g="${5:-*}" '
    $2 == r && $3 == n && ($4 == s || s == "*") && ($5 == t || t == "*") && ($6 == g || g == "*") { found = 1 }
    END { exit !found }' "$E2E_TMP/tree"; }
expect() {
    e2e_wait_for 20 tree_has "$@" || e2e_fail "no \"$1\" named \"$2\" (states \"$3\", text \"$4\", in \"${5:-*}\"); the tree:
$(cat "$E2E_TMP/tree")"
}
#       role          name        states                       text
expect "heading"      "Field Notes" "*"                        "*"
expect "text"         ""          "editable,multi-line"        "Field Notes"
expect "text"         ""          "editable,multi-line"        "First body line"
expect "separator"    "Divider"   "*"                          "*"
expect "list"         "Sticky"    "*"                          "*"
expect "check box"    "Buy milk"  "checked"                    "*"
expect "check box"    "Call Anna" ""                           "*"
expect "push button"  "Close"     "*"                          "*"
expect "push button"  "Minimise"  "*"                          "*"
expect "push button"  "Maximise"  "*"                          "*"

# The tasks panel, opened by its button's action: its card is a named group whose
# rows are check boxes, each with the button that deletes it.
client press Tovra "push button" "Tasks" || e2e_fail "the Tasks button has no action"
#       role          name        states     text  group
expect "check box"    "Buy milk"  "checked"  "*"   "TASKS"
expect "check box"    "Call Anna" ""         "*"   "TASKS"
expect "push button"  "Delete"    "*"        "*"   "TASKS"
client press Tovra "push button" "Hide"

# The caret a screen reader reports is where the keys go.
e2e_wait_until_active "$E2E_WINDOW"
client caret Tovra "First body line" || e2e_fail "the body text took no caret over AT-SPI"
expect "text" "" "editable,multi-line,focused" "First body line"
e2e_type ", read aloud"
e2e_wait_for 20 e2e_store_has "First body line, read aloud" || e2e_fail "the typed text was not stored: $(cat "$E2E_STORE")"
