#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing (Debian/Ubuntu), builds KORVA and its tools and starts it in a
# ready demo folder on the built-in virtual instrument. Extra arguments go to korva.
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD

scripts/install-packages.sh cmake g++ make pkg-config qt6-base-dev librtmidi-dev libsqlite3-dev
cmake --preset run >/dev/null
cmake --build --preset run -j"$(nproc)"

demo=${KORVA_DEMO:-$top/demo}
[ -e "$demo/DEMO.TMB" ] || build-run/tools/korva-make-demo "$demo"
cd "$demo"
exec "$top/build-run/src/ui/korva" --midi sim "$@"
