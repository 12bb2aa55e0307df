#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the calendar tests against an evolution-data-server of their own: a fresh home and
# a session bus of their own, so the user's calendars are never read or written, and the
# services started on demand end with the bus when the test program exits.
# Usage: tst_calendar_eds.sh path/to/tst_calendar [test functions...]
set -eu
program=$1
shift
root=$(mktemp -d "${TMPDIR:-/tmp}/tovra-calendar.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/data" "$root/config" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"

# Set before the bus starts: the services inherit them when they are activated.
export HOME="$root" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
    XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
export GSETTINGS_BACKEND=memory
export TOVRA_CALENDAR_TEST_ROOT="$root"
unset DBUS_SESSION_BUS_ADDRESS

status=0
dbus-run-session -- "$program" EdsCalendarTest "$@" || status=$?
exit "$status"
