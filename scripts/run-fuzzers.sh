#!/bin/sh
# Runs every libFuzzer target of a fuzz build, sharing out a time budget.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
# Each target starts from its seed corpus in tests/fuzz/corpus/<name> and
# keeps what it finds in BUILD_DIR/fuzz-corpus/<name>; a crash, a sanitizer
# report or an input that takes over two seconds stops the run with an
# error, the input kept in BUILD_DIR/fuzz-findings/.
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$1
budget=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)

targets=""
for target in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$target" ] && targets="$targets $target"
done
if [ -z "$targets" ]; then
    echo "run-fuzzers: no fuzz targets in $build/tests/fuzz (build with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
fi

count=$(echo $targets | wc -w)
each=$((budget / count))
[ "$each" -ge 1 ] || each=1

mkdir -p "$build/fuzz-findings"
for target in $targets; do
    name=$(basename "$target" _fuzz)
    seeds="$source_dir/tests/fuzz/corpus/$name"
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    set -- -max_total_time="$each" -timeout=2 -rss_limit_mb=2048 -max_len=16384 \
           -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-"
    [ -f "$source_dir/tests/fuzz/$name.dict" ] && set -- "$@" -dict="$source_dir/tests/fuzz/$name.dict"
    echo "== $name: $each s"
    if ! "$target" "$@" "$corpus" "$seeds" > "$build/fuzz-$name.log" 2>&1; then
        tail -n 40 "$build/fuzz-$name.log" >&2
        echo "run-fuzzers: $name found a fault; the input is in $build/fuzz-findings/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz-$name.log" || true
done
echo "run-fuzzers: no faults found"
