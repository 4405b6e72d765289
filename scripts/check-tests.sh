#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a test source (tests/**/*_test.cpp) is in no test target: its path must be
# named, outside comments, in the CMakeLists.txt of its folder or of a folder above it,
# and every folder from there up to tests/ must be added by the CMakeLists.txt above it.
# A file left out of its target's list would otherwise never be built nor run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Whether the CMakeLists.txt of folder names path (relative to folder) as a word.
names() { # folder path
    [[ -f $1/CMakeLists.txt ]] || return 1
    sed 's/#.*//' "$1/CMakeLists.txt" | tr '()' '  ' | tr -s ' \t' '\n\n' | grep -qxF "$2"
}

# Whether folder's CMakeLists.txt is read: tests/ itself, or named by one above it.
added() { # folder
    [[ $1 == tests ]] && return 0
    local above=${1%/*}
    while :; do
        if names "$above" "${1#"$above"/}"; then
            added "$above"
            return
        fi
        [[ $above == tests ]] && return 1
        above=${above%/*}
    done
}

status=0
while IFS= read -r file; do
    folder=${file%/*}
    wired=false
    while :; do
        if names "$folder" "${file#"$folder"/}" && added "$folder"; then
            wired=true
            break
        fi
        [[ $folder == tests ]] && break
        folder=${folder%/*}
    done
    if ! $wired; then
        echo "$file: in no test target" >&2
        status=1
    fi
done < <(find tests -name '*_test.cpp' | sort)
exit $status
