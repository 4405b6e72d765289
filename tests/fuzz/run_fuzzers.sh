#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a -DKORVA_FUZZ=ON build for a bounded time, all at once,
# each over its seed corpus (never changed: new inputs go to a scratch corpus in the
# build directory). A crash, leak, check failure or input slower than the timeout fails
# the run; the finding is kept as BUILD/fuzz-findings/TARGET-*. Prints the executions
# each target reached.
#   run_fuzzers.sh BUILD_DIR [SECONDS]
set -uo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
findings="$build/fuzz-findings"
mkdir -p "$findings"
pids=()
targets=()
for corpus in "$here"/corpus/*/; do
    target=$(basename "$corpus")
    binary="$build/tests/fuzz/$target"
    [ -x "$binary" ] || { echo "$target: not built, skipped"; continue; }
    # Long enough for the largest input each reads whole: the --memory file's 31,228 bytes.
    max_len=4096
    [ "$target" = fuzz_instrument_memory ] && max_len=31300
    scratch="$build/fuzz-corpus/$target"
    mkdir -p "$scratch"
    "$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" "$scratch" "$corpus" \
        >"$build/fuzz-$target.log" 2>&1 &
    pids+=($!)
    targets+=("$target")
done
failed=0
for i in "${!pids[@]}"; do
    target=${targets[$i]}
    log="$build/fuzz-$target.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        printf '%-24s %12s executions, nothing found\n' "$target" "$runs"
    else
        failed=1
        printf '%-24s FAILED: see %s\n' "$target" "$log"
        grep -E "check failed|ERROR:|SUMMARY:|Test unit written" "$log" | head -5
    fi
done
exit $failed
