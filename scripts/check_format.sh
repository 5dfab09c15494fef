#!/usr/bin/env bash
# Fails, naming each file, when clang-format (Debian's clang-format 14, with the committed
# .clang-format) would change a tracked C++ source. Usage: check_format.sh [REPO_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null; then
    echo "check_format: clang-format is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi
bad=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "check_format: $file is not formatted; run: clang-format -i $file" >&2
        bad=1
    fi
done < <(git ls-files -z -- '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -print0 -o -name '*.h' -print0)
exit "$bad"
