#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two, four and eight writers on one file (korva-lib's patch-read, the whole-file writer all
# .syx commands share, Save patch to library), each count for SECONDS_EACH seconds (default
# 60), as korva-lib's tests run them for one second: prints the writes, the reads and the
# reads that were not whole (none).
# Usage: scripts/concurrent-writers.sh [BUILD_DIR]   (default build, the test preset's)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tests=$build/tests/tools/lib/lib_tool_tests
[[ -x $tests ]] || { echo "build the tests first: $tests is missing" >&2; exit 2; }
KORVA_RACE_SECONDS=${SECONDS_EACH:-60} "$tests" --gtest_filter='Writers/ConcurrentWriters.*' |
    grep -E '^[0-9]+ writers|FAILED|PASSED'
