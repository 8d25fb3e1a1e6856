#!/bin/sh
# Runs a Qt Test program of the cross build under Wine (scripts/wine-run.sh)
# and shows its log. A Windows program without a console of its own sends
# Qt Test's log to the debugger even when told to write it to standard
# output, so it is written to a file and shown from there.
# Usage: scripts/wine-qtest.sh TEST.exe [ARGUMENT...]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$(dirname "$0")/wine-run.sh" "$@" -o "Z:$log,txt"
status=$?
cat "$log"
exit $status
