#!/usr/bin/env bash
# Installs what the build needs (Debian/Ubuntu), then builds and runs every test twice:
# once with warnings as errors, once more under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh cmake g++ make libgtest-dev

jobs=$(nproc)
run_build() { # directory, extra cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -DKORVA_WERROR=ON "$@"
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_build build -DKORVA_BENCH=ON
run_build build-asan -DKORVA_SANITIZE=ON -DKORVA_BENCH=OFF
echo "All tests passed."
