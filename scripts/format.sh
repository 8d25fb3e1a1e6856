#!/bin/sh
# Lays out the project's C++ sources (the tracked .cpp and .h files) with
# clang-format and .clang-format; with --check, changes nothing and fails,
# naming the files and the command that fixes them, when one is not laid out.
# Usage: scripts/format.sh [--check]
set -eu

cd "$(dirname "$0")/.."
formatter=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$formatter" ]; then
    echo "format: clang-format not found (Debian: apt-get install clang-format)" >&2
    exit 2
fi

files=$(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    unformatted=""
    for file in $files; do
        if ! "$formatter" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
            unformatted="$unformatted $file"
        fi
    done
    if [ -n "$unformatted" ]; then
        echo "format: these files are not laid out as .clang-format says:" >&2
        for file in $unformatted; do echo "  $file" >&2; done
        echo "format: run \`make format\` (scripts/format.sh) to fix them" >&2
        exit 1
    fi
    exit 0
fi
# shellcheck disable=SC2086
printf '%s\n' $files | xargs -P "$(nproc)" -n 16 "$formatter" --style=file -i
