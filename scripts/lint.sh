#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project that a build compiles (its compile_commands.json), in parallel;
# a finding fails the run. Generated sources (Qt's moc output, the table of
# decimal points) are left out: they are not written here.
# Usage: scripts/lint.sh [BUILD_DIR] [clang-tidy options...]
# BUILD_DIR defaults to build/dev; LINT_JOBS (default: the processors) sets
# how many clang-tidy processes run side by side.
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$source_dir/build/dev"}
[ $# -gt 0 ] && shift
jobs=${LINT_JOBS:-$(nproc)}

if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json (configure first: cmake --preset dev)" >&2
    exit 2
fi
runner=$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)
if [ -z "$runner" ]; then
    echo "lint: run-clang-tidy not found (Debian: apt-get install clang-tidy)" >&2
    exit 2
fi

# The project's own files: under the source tree's folders, not in a build.
escaped=$(printf '%s' "$source_dir" | sed 's/[][\.*^$+?(){}|/]/\\&/g')
files="^$escaped/(app|bench|core|tests|ui)/.*\\.cpp\$"

# The compile commands are GCC's: clang reads their -Wconversion wider (with
# sign conversions, which the warning set leaves out, cmake/Warnings.cmake)
# and does not know some of GCC's options.
start=$(date +%s)
status=0
"$runner" -p "$build" -j "$jobs" -quiet \
    -extra-arg=-Wno-sign-conversion -extra-arg=-Wno-unknown-warning-option "$@" "$files" \
    > "$build/lint.log" 2>&1 || status=$?
sed "s/\x1b\[[0-9;]*m//g" "$build/lint.log" | grep -E "(warning|error): " | sort -u >&2 || true
echo "lint: $(grep -c '^[^ ]*clang-tidy[-0-9]* ' "$build/lint.log" || true) files in $(( $(date +%s) - start )) s; log in $build/lint.log" >&2
if [ "$status" -ne 0 ]; then
    echo "lint: clang-tidy found the problems above (fix them, or NOLINT(check) with the reason at the line)" >&2
    exit 1
fi
