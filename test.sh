#!/usr/bin/env bash
# Installs what the build needs (Debian/Ubuntu), then builds and runs every test twice,
# with warnings as errors: once as released, once more under AddressSanitizer and UBSan;
# last it builds the Debian package, installs it, starts what it installed and removes it.
# The window tests run on Qt's offscreen platform; the MIDI tests start their own JACK server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh cmake g++ make pkg-config dpkg-dev libgtest-dev qt6-base-dev \
    librtmidi-dev jackd2

scripts/check-includes.sh # no layer includes one above it

jobs=$(nproc)
run_preset() { # preset
    cmake --preset "$1"
    cmake --build --preset "$1" -j"$jobs"
    ctest --preset "$1" -j"$jobs"
}

run_preset test
run_preset asan
scripts/check-package.sh
echo "All tests passed."
