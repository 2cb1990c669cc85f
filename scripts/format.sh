#!/usr/bin/env bash
# Formats the C++ sources, and only them: clang-format turns Markdown and CMake into nonsense.
#   scripts/format.sh           formats every tracked *.cpp and *.h in place
#   scripts/format.sh --check   lists the files that are not formatted and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
