#!/usr/bin/env bash
# Installs what the build needs (Debian/Ubuntu), then builds and runs every test twice,
# with warnings as errors: once as released, once more under AddressSanitizer and UBSan;
# then builds the fuzz targets with clang and runs each for a bounded time.
# The window tests run on Qt's offscreen platform; the MIDI tests start their own JACK server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh cmake g++ make pkg-config libgtest-dev qt6-base-dev librtmidi-dev jackd2 \
    clang-14 libclang-rt-14-dev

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

# Only the fuzz targets and what they need; 20 s each, all at once.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DKORVA_WERROR=ON -DKORVA_FUZZ=ON -DKORVA_RTMIDI=OFF
cmake --build build-fuzz -j"$jobs"
tests/fuzz/run_fuzzers.sh build-fuzz 20
echo "All tests passed."
