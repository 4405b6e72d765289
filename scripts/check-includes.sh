#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a layer above its own: the layers
# from the bottom up are in scripts/layers, a folder of src/ each; a file may include its
# own layer and those below it. tools/, tests/ and bench/ stand above them all. Qt and
# RtMidi headers are included only by the layers that wrap them. Every folder of src/
# must have its layer, and the README's table of folders must list them in that order.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank_of_folder
layer_order=()
while read -r rank folder _; do
    rank_of_folder[$folder]=$rank
    layer_order+=("$folder")
done < <(grep -E '^[0-9]+ ' scripts/layers)

rank_of() { # a path below src/: the rank of the longest layer folder it lies in
    local best=9 length=0 folder
    for folder in "${!rank_of_folder[@]}"; do
        if [[ $1 == "$folder"/* ]] && ((${#folder} > length)); then
            best=${rank_of_folder[$folder]}
            length=${#folder}
        fi
    done
    echo "$best"
}

layer_of() { # a path below src/: the longest layer folder it lies in
    local best="" folder
    for folder in "${!rank_of_folder[@]}"; do
        [[ $1 == "$folder"/* ]] && ((${#folder} > ${#best})) && best=$folder
    done
    echo "$best"
}

status=0
while IFS= read -r file; do
    own=$(rank_of "${file#src/}")
    layer=$(layer_of "${file#src/}")
    while IFS=: read -r line header; do
        header=${header#*\"}
        header=${header%%\"*}
        [[ -f src/$header ]] || continue # a system header, or one beside the file
        theirs=$(rank_of "$header")
        if ((theirs > own)) || { ((theirs == own)) && [[ $(layer_of "$header") != "$layer" ]]; }; then
            echo "$file:$line: includes $header, a layer above its own" >&2
            status=1
        fi
    done < <(grep -n '^#include "' "$file" || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

# Every folder of src/ in a layer; the README's table in the layers' order.
while IFS= read -r folder; do
    [[ -n ${rank_of_folder[${folder#src/}]:-} ]] && continue
    echo "$folder: in no layer of scripts/layers" >&2
    status=1
done < <(find src -mindepth 1 -maxdepth 1 -type d | sort)
readme_order=$(sed -n 's/^| `src\/\([^`]*\)` |.*/\1/p' README.md)
if [[ $readme_order != "$(printf '%s\n' "${layer_order[@]}")" ]]; then
    echo "README.md: the table of src/ folders is not scripts/layers' order:" \
        $readme_order >&2
    status=1
fi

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
