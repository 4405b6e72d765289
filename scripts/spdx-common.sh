#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What check-spdx.sh and add-spdx.sh share (sourced by both): which files are ours and
# what licence line each kind of file carries.

SPDX_LICENSE=GPL-3.0-or-later

# Every source and script file of ours under the current directory, one a line: C++,
# CMake, shell and Python, found by name or, without an extension, by a shebang. The
# files git knows and new ones it does not ignore; outside git, all but the build folders.
spdx_files() {
    local listing
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        listing=$(git ls-files --cached --others --exclude-standard)
    else
        listing=$(find . -type d \( -name '.git' -o -name 'build*' -o -name demo \) -prune -o \
            -type f -print | sed 's|^\./||')
    fi
    local file
    while IFS= read -r file; do
        [ -f "$file" ] && [ -n "$(spdx_comment "$file")" ] && printf '%s\n' "$file"
    done <<<"$listing"
    return 0
}

# The comment that opens the licence line in FILE, or nothing when FILE is no source
# or script of ours.
spdx_comment() {
    case "$1" in
    *.cpp | *.h | *.hpp | *.cc) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py) echo '#' ;;
    *) [[ "$1" != *.* || "$1" == .ci/* ]] &&
        head -n 1 "$1" 2>/dev/null | grep -qE '^#!.*(/|env )(ba|da)?sh( |$)|^#!.*python' &&
        echo '#' ;;
    esac
    return 0
}

# How many lines come before the licence line: a shebang, and in Python the coding line.
spdx_lines_before() {
    local before=0
    head -n 1 "$1" | grep -q '^#!' && before=1
    if [[ "$1" == *.py ]] || head -n 1 "$1" | grep -q '^#!.*python'; then
        sed -n "$((before + 1))p" "$1" | grep -qE '^#.*coding[:=]' && before=$((before + 1))
    fi
    echo "$before"
}

# Whether FILE carries a licence line where it belongs.
spdx_has_line() {
    head -n "$(($(spdx_lines_before "$1") + 1))" "$1" | grep -q 'SPDX-License-Identifier:'
}
