#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/lint-package.sh PACKAGE.deb: checks the package as Debian and a software centre
# would, and fails on any error or warning: lintian; desktop-file-validate on its desktop
# entries; appstreamcli validate --strict on its AppStream description and compose on the
# unpacked package, which must keep the component with its icon; the hardening of its
# programs; mandoc -Tlint on its manual pages. Network checks are left out: the result does not hang on a web site.
set -euo pipefail
deb=$1
app_id=io.github.korva_editor.korva

failed=0
fail() { # what
    echo "lint-package: $1" >&2
    failed=1
}

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked/root"

echo "== desktop-file-validate"
for entry in "$unpacked"/root/usr/share/applications/*.desktop; do
    echo "${entry#"$unpacked/root"}"
    said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$said" ] || { echo "$said"; fail "desktop-file-validate found errors or warnings"; }
done
[ -e "$unpacked/root/usr/share/applications/$app_id.desktop" ] ||
    fail "no desktop entry named after the AppStream id $app_id"

echo "== appstreamcli validate --strict"
appstreamcli validate --strict --no-net --no-color \
    "$unpacked"/root/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate failed"

echo "== appstreamcli compose"
# Errors end compose with a failure; warnings only show in its report.
report=$(appstreamcli compose --no-net --no-color --print-report=full --origin=korva \
    --result-root="$unpacked/out" "$unpacked/root") || fail "appstreamcli compose failed"
echo "$report"
grep -qE '^ *[EW]: ' <<<"$report" && fail "appstreamcli compose: warnings or errors"
catalog="$unpacked/out/usr/share/swcatalog/xml/korva.xml.gz"
if [ ! -e "$catalog" ] || ! zcat "$catalog" | grep -q "<id>$app_id</id>"; then
    fail "appstreamcli compose dropped the component $app_id"
else
    composed=$(zcat "$catalog")
    grep -qE '<icon type="cached" width="([6-9][4-9]|[1-9][0-9]{2,})"' <<<"$composed" ||
        fail "appstreamcli compose found no icon of 64 pixels or more"
    wanted=('<url type="homepage">' '<developer_name>' '<project_license>'
        '<screenshot type="default">')
    for program in "$unpacked"/root/usr/bin/*; do wanted+=("<binary>${program##*/}</binary>"); done
    for element in "${wanted[@]}"; do
        grep -qF "$element" <<<"$composed" || fail "the composed component has no $element"
    done
    echo "the composed component keeps its icons, ${wanted[*]}:"
    grep '<icon ' <<<"$composed"
fi

echo "== hardening"
# What the flags of dpkg-buildflags leave in a program: position independence, relocations
# read-only and bound at start, the stack protector, fortified functions.
for program in "$unpacked"/root/usr/bin/*; do
    name=${program##*/}
    readelf -hW "$program" | grep -q 'Type: *DYN' || fail "$name is not position-independent"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$name has no read-only relocations"
    readelf -dW "$program" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "$name is not bound at start"
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q __stack_chk_fail <<<"$symbols" || fail "$name has no stack protector"
    grep -qE '__[a-z_]+_chk@' <<<"$symbols" || fail "$name calls no fortified function"
    echo "$name: PIE, RELRO, BIND_NOW, stack protector, $(grep -cE '__[a-z_]+_chk@' <<<"$symbols") fortified functions"
done

echo "== mandoc -Tlint"
for page in "$unpacked"/root/usr/share/man/man1/*; do
    echo "${page#"$unpacked/root"}"
    mandoc -Tlint -W style "$page" || fail "mandoc: ${page##*/}"
done

((failed == 0)) || exit 1
echo "The package $deb passes lintian, desktop-file-validate, appstreamcli and mandoc."
