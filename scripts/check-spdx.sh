#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-spdx.sh [TREE]: fails when a source or script file of ours in TREE (this
# tree by default) has no SPDX licence line as its first line (after a shebang), and
# names every such file. scripts/add-spdx.sh adds the lines.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/spdx-common.sh"
cd "${1:-$here/..}"

missing=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    spdx_has_line "$file" && continue
    echo "check-spdx: $file has no SPDX-License-Identifier line" >&2
    missing=$((missing + 1))
done < <(spdx_files)
if ((missing)); then
    echo "check-spdx: $missing files without a licence line; scripts/add-spdx.sh adds it" >&2
    exit 1
fi
