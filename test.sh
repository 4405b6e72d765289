#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build needs (Debian/Ubuntu), then builds and runs every test twice,
# with warnings as errors: once as released, once more under AddressSanitizer and UBSan;
# then builds the fuzz targets with clang and runs each for a bounded time; last it builds
# the Debian package, checks it with lintian, desktop-file-validate, appstreamcli and
# mandoc, installs it, starts what it installed and removes it.
# Most window tests run on Qt's offscreen platform, the x11 tests under an Xvfb of their own;
# the MIDI tests start their own JACK server.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh cmake g++ make pkg-config dpkg-dev libgtest-dev qt6-base-dev \
    libsqlite3-dev librtmidi-dev jackd2 clang-14 libclang-rt-14-dev libx11-dev xvfb openbox xdotool \
    lintian desktop-file-utils appstream appstream-compose mandoc python3-mido

scripts/check-includes.sh # no layer includes one above it
scripts/check-tests.sh    # every test source is in a test target
scripts/check-spdx.sh     # every source and script file names its licence

jobs=$(nproc)
run_preset() { # preset
    cmake --preset "$1"
    cmake --build --preset "$1" -j"$jobs"
    ctest --preset "$1" -j"$jobs"
}

# The README's run command on this tree: it builds, makes the demo folder and starts korva.
run_check=$(mktemp -d)
KORVA_DEMO=$run_check/demo ./run.sh --version | grep -qx "KORVA V. 3.00"
[ -e "$run_check/demo/krv.cfg" ] && [ -e "$run_check/demo/DEMO.TMB" ]
rm -rf "$run_check"

run_preset test
run_preset asan

# Only the fuzz targets and what they need, built by clang; 20 s each, all at once.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DKORVA_WERROR=ON -DKORVA_FUZZ=ON \
    -DKORVA_RTMIDI=OFF
cmake --build build-fuzz -j"$jobs"
tests/fuzz/run_fuzzers.sh build-fuzz 20

scripts/check-package.sh
echo "All tests passed."
