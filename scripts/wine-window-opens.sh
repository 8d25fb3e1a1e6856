#!/bin/sh
# Starts a window program of the Windows build under Wine on the X screen of
# DISPLAY (run it inside xvfb-run), waits until a window with the title
# given appears, and ends the program. Exit 0 when the window appeared within
# the time given (60 s unless set), 1 when not.
# Usage: scripts/wine-window-opens.sh TITLE PROGRAM.exe [ARGUMENT...]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
title=$1
shift
seconds=${KVADRIK_WINDOW_WAIT:-60}
"$root/scripts/wine-run.sh" "$@" </dev/null >/dev/null 2>&1 &
program=$!
found=1
elapsed=0
while [ "$elapsed" -lt "$seconds" ]; do
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
        found=0
        break
    fi
    kill -0 "$program" 2>/dev/null || break # it ended without a window
    sleep 1
    elapsed=$((elapsed + 1))
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit $found
