#!/usr/bin/env bash
# Sets up and builds Tovra with the test tools, then runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --with-test-tools
ctest --test-dir build --output-on-failure -j"$(nproc)"
