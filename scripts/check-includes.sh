#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own: the layers
# from the bottom up, a folder of src/ each; a file may include its own layer and those
# below it. tools/, tests/ and bench/ stand above them all. Qt and RtMidi headers are
# included only by the layers that wrap them.
set -euo pipefail
cd "$(dirname "$0")/.."

rank_of() { # a path below src/, or a folder name
    case $1 in
    model/*) echo 0 ;;
    platform/qt/*) echo 5 ;;
    platform/*) echo 1 ;;
    program/* | resources/*) echo 2 ;;
    midi/* | files/*) echo 3 ;;
    collection/*) echo 3 ;;
    ports/*) echo 4 ;;
    cli/*) echo 5 ;;
    ui/*) echo 6 ;;
    *) echo 9 ;;
    esac
}

status=0
while IFS= read -r file; do
    own=$(rank_of "${file#src/}")
    layer=${file#src/}
    layer=${layer%%/*}
    while IFS=: read -r line header; do
        header=${header#*\"}
        header=${header%%\"*}
        [[ -f src/$header ]] || continue # a system header, or one beside the file
        theirs=$(rank_of "$header")
        if ((theirs > own)) || { ((theirs == own)) && [[ ${header%%/*} != "$layer" ]]; }; then
            echo "$file:$line: includes $header, a layer above its own" >&2
            status=1
        fi
    done < <(grep -n '^#include "' "$file" || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

# Qt only in the windowing layer, RtMidi only in the ports.
while IFS=: read -r file line text; do
    case $text in
    *'<Q'*) [[ $file == src/platform/qt/* || $file == tools/make_icon.cpp ]] && continue ;;
    *'<RtMidi'*) [[ $file == src/ports/* ]] && continue ;;
    esac
    echo "$file:$line: ${text#\#include } belongs to another layer" >&2
    status=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^#include <(Q[A-Za-z]*|RtMidi)' src tools || true)
exit $status
