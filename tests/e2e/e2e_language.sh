#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The app speaks the user's language as a desktop sets it: German from LANGUAGE or
# LANG (also where the C library has no German locale generated), English where the
# user puts it first or asks for a language without a translation. The controls the
# app lists when it gets ready carry the names the user reads on screen.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm

# What the app lists: one control name per line.
control_names() { awk '$1 == "tovra-control" { for (i = 1; i <= 5; ++i) sub(/^[^ ]+ /, ""); print }' "$E2E_APP_LOG"; }

german=("Losschreiben" "Schließen" "Minimieren" "Menü" "Fokus-Timer")
english=("Start Writing" "Close" "Minimise" "Menu" "Focus timer")

# LANG | LANGUAGE | language of the controls
while IFS='|' read -r lang language expected; do
    e2e_new_home
    E2E_LANG=$lang E2E_LANGUAGE=$language e2e_start_app
    e2e_wait_for_editor
    if [[ $expected == de ]]; then names=("${german[@]}"); else names=("${english[@]}"); fi
    listed=$(control_names)
    for name in "${names[@]}"; do
        grep -qxF "$name" <<<"$listed" || e2e_fail "LANG=$lang LANGUAGE=$language: no control \"$name\" (listed: $(tr '\n' ',' <<<"$listed"))"
    done
    # Ctrl+Q reaches the app only once the window manager has given it the keyboard,
    # which on a loaded machine can come after its first frame.
    e2e_wait_until_active "$E2E_WINDOW"
    e2e_key ctrl+q
    e2e_wait_app_exit 10
done <<'CASES'
C.UTF-8|de|de
de_DE.UTF-8||de
de_AT.UTF-8||de
C.UTF-8|fr:de|de
de_DE.UTF-8|en:de|en
fr_FR.UTF-8||en
CASES

