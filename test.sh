#!/usr/bin/env bash
# Installs what the build needs (Debian/Ubuntu), then builds and runs every test twice,
# with warnings as errors: once as released, once more under AddressSanitizer and UBSan.
# The window tests run on Qt's offscreen platform; the MIDI tests start their own JACK server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh cmake g++ make pkg-config libgtest-dev qt6-base-dev librtmidi-dev jackd2

jobs=$(nproc)
run_build() { # directory, extra cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -DKORVA_WERROR=ON "$@"
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

run_build build -DKORVA_GUI=ON -DKORVA_BENCH=ON
run_build build-asan -DKORVA_GUI=ON -DKORVA_SANITIZE=ON -DKORVA_BENCH=OFF
echo "All tests passed."
