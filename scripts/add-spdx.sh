#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/add-spdx.sh [TREE]: gives every source and script file of ours in TREE (this
# tree by default) that lacks one an SPDX licence line as its first line (after a
# shebang, and in Python after the coding line). Files that have it are left as they
# are, so running it again changes nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/spdx-common.sh"
cd "${1:-$here/..}"

added=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    spdx_has_line "$file" && continue
    line="$(spdx_comment "$file") SPDX-License-Identifier: $SPDX_LICENSE"
    before=$(spdx_lines_before "$file")
    mode=$(stat -c %a "$file")
    awk -v before="$before" -v line="$line" \
        'NR == before + 1 { print line } { print } END { if (NR <= before) print line }' \
        "$file" >"$file.spdx-tmp"
    chmod "$mode" "$file.spdx-tmp"
    mv "$file.spdx-tmp" "$file"
    added=$((added + 1))
done < <(spdx_files)
echo "add-spdx: a licence line added to $added files"
