#!/bin/sh
# Runs every libFuzzer target of a fuzz build for the same time each.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS [JOBS]
# SECONDS is the time each target runs; JOBS (default 1) is how many fuzzing
# processes each target runs side by side (libFuzzer's fork mode), sharing
# one corpus. Each target starts from its seed corpus in
# tests/fuzz/corpus/<name> and keeps what it finds in BUILD_DIR/fuzz-corpus/
# <name>; a crash, a sanitizer report, a failed check, an input that takes
# over two seconds or 2 GB stops the run with an error, the input kept in
# BUILD_DIR/fuzz-findings/.
set -eu

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 BUILD_DIR SECONDS [JOBS]" >&2
    exit 2
fi
build=$1
each=$2
jobs=${3:-1}
case "$each" in ''|*[!0-9]*) echo "run-fuzzers: SECONDS must be a whole number, not '$each'" >&2; exit 2 ;; esac
case "$jobs" in ''|*[!0-9]*) echo "run-fuzzers: JOBS must be a whole number, not '$jobs'" >&2; exit 2 ;; esac
[ "$each" -ge 1 ] || each=1
[ "$jobs" -ge 1 ] || jobs=1
source_dir=$(cd "$(dirname "$0")/.." && pwd)

targets=""
for target in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$target" ] && targets="$targets $target"
done
if [ -z "$targets" ]; then
    echo "run-fuzzers: no fuzz targets in $build/tests/fuzz (build with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
fi

mkdir -p "$build/fuzz-findings"
for target in $targets; do
    name=$(basename "$target" _fuzz)
    seeds="$source_dir/tests/fuzz/corpus/$name"
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    set -- -max_total_time="$each" -timeout=2 -rss_limit_mb=2048 -max_len=16384 \
           -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-"
    # Fork mode runs the jobs as children of one parent that merges what
    # they find and stops at the first fault.
    [ "$jobs" -gt 1 ] && set -- "$@" -fork="$jobs"
    [ -f "$source_dir/tests/fuzz/$name.dict" ] && set -- "$@" -dict="$source_dir/tests/fuzz/$name.dict"
    echo "== $name: $each s, $jobs job(s)"
    set -- "$@" "$corpus"
    [ -d "$seeds" ] && set -- "$@" "$seeds"
    if ! "$target" "$@" > "$build/fuzz-$name.log" 2>&1; then
        tail -n 40 "$build/fuzz-$name.log" >&2
        echo "run-fuzzers: $name found a fault; the input is in $build/fuzz-findings/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*(DONE|exec/s)' "$build/fuzz-$name.log" | tail -n 1 || true
done
echo "run-fuzzers: no faults found"
