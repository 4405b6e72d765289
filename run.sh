#!/usr/bin/env bash
# Installs what is missing (Debian/Ubuntu), builds KORVA and starts it in a ready
# demo folder on the built-in virtual instrument. Extra arguments go to korva.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

scripts/install-packages.sh cmake g++ make qt6-base-dev
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKORVA_GUI=ON -DKORVA_TESTS=OFF -DKORVA_BENCH=OFF
cmake --build build-run -j"$(nproc)" --target korva korva-make-demo

demo=${KORVA_DEMO:-$top/demo}
[ -e "$demo/DEMO.TMB" ] || build-run/src/korva-make-demo "$demo"
cd "$demo"
exec "$top/build-run/src/korva" --midi sim "$@"
