#!/usr/bin/env bash
# Sets up and builds Tovra, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/tovra "$@"
