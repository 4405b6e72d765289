#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks it with Debian's and AppStream's tools
# (scripts/lint-package.sh), installs it, starts the installed programs and removes the
# package again.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset package >/dev/null
cmake --build --preset package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/korva_*.deb)
scripts/lint-package.sh "$deb"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "./$deb" >/dev/null
trap '"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q korva >/dev/null' EXIT

# Minimal systems leave out manual pages and documents as they install, so those are looked
# for in the package itself.
contents=$(dpkg-deb -c "$deb")
for file in /usr/share/man/man1/korva.1.gz /usr/share/man/man1/korva-instrument.1.gz \
    /usr/share/man/man1/korva-lib.1.gz /usr/share/doc/korva/copyright \
    /usr/share/doc/korva/changelog.Debian.gz; do
    grep -q "\.$file\$" <<<"$contents" || { echo "check-package: no $file in $deb" >&2; exit 1; }
done
icons=/usr/share/icons/hicolor
for file in /usr/bin/korva /usr/bin/korva-instrument /usr/bin/korva-lib /usr/share/korva/KRV.HLP \
    /usr/share/korva/tone{0,1,2,3}.dat \
    /usr/share/applications/io.github.korva_editor.korva.desktop \
    /usr/share/metainfo/io.github.korva_editor.korva.metainfo.xml \
    $icons/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/korva.png $icons/scalable/apps/korva.svg; do
    [ -e "$file" ] || { echo "check-package: $file is not installed" >&2; exit 1; }
done
/usr/bin/korva --version >/dev/null
/usr/bin/korva-instrument --help >/dev/null
/usr/bin/korva-lib --help >/dev/null
echo "The package $deb installs and runs."
