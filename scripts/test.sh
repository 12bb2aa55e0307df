#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up and builds Tovra with the test tools, then runs the whole test suite.
#
#   scripts/test.sh              build/ as the README builds it
#   scripts/test.sh --sanitize   a separate build in build-asan/ with AddressSanitizer
#                                and UndefinedBehaviorSanitizer: any memory error,
#                                undefined behaviour or leak fails the test that
#                                caused it (leaks inside system libraries are listed
#                                in scripts/lsan.supp); then the fuzz targets of
#                                tests/fuzz/, built with clang into build-fuzz/, each
#                                for FUZZ_SECONDS (60) from its corpus: a crash or an
#                                export that does not read back fails the run
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
"")
    scripts/setup.sh --with-test-tools
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
--sanitize)
    scripts/setup.sh --with-test-tools --no-build
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRA_SANITIZE=ON -DTOVRA_BUILD_BENCH=OFF
    cmake --build build-asan
    asan=detect_leaks=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # System libraries are built without frame pointers: the unit tests record each
    # allocation's whole stack, so that a leak is named by the library it is in. The
    # app under the end-to-end tests would take too long to start that way.
    status=0
    ASAN_OPTIONS=$asan:fast_unwind_on_malloc=0 \
        ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE e2e || status=$?
    ASAN_OPTIONS=$asan ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L e2e || status=$?

    # libFuzzer comes with clang. New inputs go to a scratch copy of the corpus; one
    # that fails is left in build-fuzz/findings/ (keep it in the corpus once fixed).
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTOVRA_SANITIZE=ON -DTOVRA_FUZZ=ON -DTOVRA_BUILD_BENCH=OFF
    targets=(fuzz_store_decoder fuzz_markdown_export)
    cmake --build build-fuzz --target "${targets[@]}"
    for target in "${targets[@]}"; do
        work=build-fuzz/fuzzing/$target
        rm -rf "$work"
        mkdir -p "$work" build-fuzz/findings
        cp tests/fuzz/corpus/"$target"/* "$work"/
        options=(-max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -print_final_stats=1
            -artifact_prefix=build-fuzz/findings/"$target"-)
        [[ ! -f tests/fuzz/$target.dict ]] || options+=(-dict=tests/fuzz/"$target".dict)
        echo "Fuzzing $target for ${FUZZ_SECONDS:-60} s"
        ASAN_OPTIONS=$asan build-fuzz/tests/fuzz/"$target" "${options[@]}" "$work" || status=$?
    done
    exit "$status"
    ;;
*)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac
