#!/bin/bash
# The engine as a script meets it: kvadrik-cli started once per matrix, the
# time from the process's start to its exit, with the default thread count
# and with --threads 1, at orders 12 to 25. Before each run the script sleeps
# (the machine idle, the pool's threads not yet started: each run is a new
# process), and the two thread counts take turns, so that both see the same
# machine. Prints the median of each order's runs with their spread
# (fastest–slowest), the ratio of the medians, and the load average before
# and after.
#
# Usage: bench/cli_oneshot.sh KVADRIK_CLI [FIRST_ORDER [LAST_ORDER]]
# Environment:
#   ONESHOT_RUNS  runs of each thread count at each order (default 5)
#   ONESHOT_IDLE  seconds of sleep before each run (default 2)
#   ONESHOT_BUSY  processes that keep a core busy each for the whole
#                 measurement (default 0; half the cores shows how the
#                 default fares on a busy machine)
set -eu

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 KVADRIK_CLI [FIRST_ORDER [LAST_ORDER]]" >&2
    exit 2
fi
cli=$1
first=${2:-12}
last=${3:-25}
runs=${ONESHOT_RUNS:-5}
idle=${ONESHOT_IDLE:-2}
busy=${ONESHOT_BUSY:-0}
if [ ! -x "$cli" ]; then
    echo "cli_oneshot: no program at $cli (make bench builds it: build/dev/app/kvadrik-cli)" >&2
    exit 1
fi

work=$(mktemp -d)
busy_pids=()
cleanup() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The benchmark's kind of matrix: entries in ±[0.5, 1.5), no zeros and no
# overflow at any order; the same matrix for an order on every run.
matrix() {
    awk -v n="$1" 'BEGIN {
        srand(n)
        for (r = 0; r < n; ++r) {
            line = ""
            for (c = 0; c < n; ++c) {
                v = 0.5 + rand()
                if (rand() < 0.5) v = -v
                line = line (c ? "\t" : "") sprintf("%.17g", v)
            }
            print line
        }
    }'
}

# Milliseconds from the start of `kvadrik-cli ARGS… FILE` to its exit.
elapsed() {
    local start=$EPOCHREALTIME
    "$cli" --plain "$@" > /dev/null
    local end=$EPOCHREALTIME
    echo "(${end/./} - ${start/./}) / 1000" | bc -l
}

# The median, fastest and slowest of the numbers on standard input.
summary() {
    sort -g | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s %s %s\n", m, v[1], v[NR]
    }'
}

for ((i = 0; i < busy; ++i)); do
    sh -c 'while :; do :; done' &
    busy_pids+=($!)
done

echo "kvadrik-cli one run per process, ${idle} s idle before each, median of ${runs}"
echo "cores available: $(nproc), busy processes: ${busy}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%5s  %-26s  %-26s  %s\n' order "default ms (fastest-slowest)" "--threads 1 ms" "1 thread / default"
for ((n = first; n <= last; ++n)); do
    matrix "$n" > "$work/m$n.txt"
    : > "$work/default"
    : > "$work/one"
    for ((r = 0; r < runs; ++r)); do
        sleep "$idle"
        elapsed "$work/m$n.txt" >> "$work/default"
        sleep "$idle"
        elapsed --threads 1 "$work/m$n.txt" >> "$work/one"
    done
    read -r dm dlo dhi < <(summary < "$work/default")
    read -r om olo ohi < <(summary < "$work/one")
    printf '%5d  %7.1f (%6.1f-%6.1f)     %7.1f (%6.1f-%6.1f)     %5.2f\n' \
        "$n" "$dm" "$dlo" "$dhi" "$om" "$olo" "$ohi" "$(echo "$om / $dm" | bc -l)"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
