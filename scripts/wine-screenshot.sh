#!/bin/sh
# Renders the Windows build's window to PNG files under Wine
# (kvadrik_screenshot.exe), in a Wine desktop of its own so that Wine draws
# the window frames as Windows does; run on an X screen (xvfb-run).
# Usage: scripts/wine-screenshot.sh SCREENSHOT.exe OUTPUT_FOLDER
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
output=$(cd "$2" && pwd)
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# The frames' buttons are drawn in Wine's own Marlett, which a fresh prefix
# finds only in its Fonts folder. Wine's Tahoma is left out: put there, it
# would become Qt's font, and it lacks glyphs the solutions use (the dash).
"$root/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1
fonts=/usr/share/wine/fonts
if [ -d "$fonts" ]; then
    cp "$fonts"/marlett.ttf "${WINEPREFIX:-$root/build/wine}/drive_c/windows/Fonts/"
else
    echo "wine-screenshot: $fonts is missing (Debian's fonts-wine): the frames' buttons show letters" >&2
fi
status=0
"$root/scripts/wine-run.sh" explorer /desktop=Kvadrik,1100x860 \
    "$(windows_path "$program")" "$(windows_path "$output")" || status=$?
wineserver -k 2>/dev/null || true
exit $status
