#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project that a build compiles (its compile_commands.json), in parallel;
# a finding fails the run. Generated sources (Qt's moc output, the table of
# decimal points) are left out: they are not written here. Then the Windows
# sources (NAME_windows.cpp), which no Linux build compiles, the same way
# for MinGW-w64's target, where MinGW-w64 is installed (below).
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

# The Windows sources, through a Windows build's compile commands: the full
# one's (build/windows, which has the window's file too) when it is
# configured, else those of the windows-ci preset without its tests,
# configured for this into build/lint-windows (a second; it needs no
# Windows library). Clang is told the target, and the include folders of
# MinGW's C++ library, which it does not find by itself. Without MinGW-w64
# (scripts/install-deps.sh windows-ci installs it) they are skipped.
mingw=x86_64-w64-mingw32-g++-posix
windows_status=0
if ! command -v "$mingw" >/dev/null; then
    echo "lint: the Windows sources (*_windows.cpp) are skipped: no MinGW-w64 ($mingw)" >&2
else
    windows_build=$source_dir/build/windows
    if [ ! -f "$windows_build/compile_commands.json" ]; then
        windows_build=$source_dir/build/lint-windows
        cmake --preset windows-ci -S "$source_dir" -B "$windows_build" -DBUILD_TESTING=OFF >"$build/lint-windows-configure.log" 2>&1 \
            || { echo "lint: the Windows sources: configuring $windows_build failed (log in $build/lint-windows-configure.log)" >&2; exit 1; }
    fi
    includes=$("$mingw" -E -x c++ -v - </dev/null 2>&1 \
               | sed -n '/^#include <...> search starts here:/,/^End of search list./s/^ \(\/.*\/c++.*\)$/-extra-arg=-isystem\1/p')
    # shellcheck disable=SC2086 # one word for each folder
    set -- -extra-arg=--target=x86_64-w64-mingw32 $includes "$@"
    start=$(date +%s)
    "$runner" -p "$windows_build" -j "$jobs" -quiet \
        -extra-arg=-Wno-sign-conversion -extra-arg=-Wno-unknown-warning-option "$@" \
        "^$escaped/(app|core|ui)/.*_windows\\.cpp\$" > "$build/lint-windows.log" 2>&1 || windows_status=$?
    sed "s/\x1b\[[0-9;]*m//g" "$build/lint-windows.log" | grep -E "(warning|error): " | sort -u >&2 || true
    echo "lint: $(grep -c '^[^ ]*clang-tidy[-0-9]* ' "$build/lint-windows.log" || true) Windows files in $(( $(date +%s) - start )) s; log in $build/lint-windows.log" >&2
fi

if [ "$status" -ne 0 ] || [ "$windows_status" -ne 0 ]; then
    echo "lint: clang-tidy found the problems above (fix them, or NOLINT(check) with the reason at the line)" >&2
    exit 1
fi
