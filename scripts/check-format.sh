#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the tree is not as clang-format (with the root's
# .clang-format) would write it, and names what it would change.
#   scripts/check-format.sh         check every tracked .cpp and .h file
#   scripts/check-format.sh --fix   rewrite them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
case ${1:-} in
"") clang-format --dry-run --Werror "${files[@]}" ;;
--fix) clang-format -i "${files[@]}" ;;
*) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
