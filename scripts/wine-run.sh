#!/bin/sh
# Runs a Windows program of the cross build under Wine, the 64-bit Wine that
# Debian's wine64 installs, with the MinGW runtime and the built libraries of
# KVADRIK_WINDOWS_DEPS on its DLL path. The Wine prefix is WINEPREFIX, else
# build/wine of the source tree; it is made on first use (make test-windows
# makes a fresh one for every run), without the Mono and Gecko installers
# and without menu entries on the host's desktop.
# Usage: scripts/wine-run.sh PROGRAM.exe [ARGUMENT...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
WINEPREFIX=${WINEPREFIX:-$root/build/wine}
WINEDEBUG=${WINEDEBUG:--all}
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine

# Wine takes DLL folders as Windows paths; Z: is the host's root. With
# KVADRIK_WINE_ONLY_PROGRAM_DLLS set, none: a program then has only the DLLs
# beside it and the system's, as on a Windows machine of a user.
dll_path=""
[ -n "${KVADRIK_WINE_ONLY_PROGRAM_DLLS:-}" ] || for dir in /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib \
           "${KVADRIK_WINDOWS_DEPS:-$root/build/windows-deps}/qt/bin"; do
    [ -d "$dir" ] || continue
    dll_path="$dll_path${dll_path:+;}Z:$(printf '%s' "$dir" | tr / '\\')"
done
# An empty WINEPATH would put an empty entry first on the programs' PATH,
# where Wine's cmd then finds no program at all.
WINEPATH="$dll_path${dll_path:+${WINEPATH:+;}}${WINEPATH:-}"
if [ -n "$WINEPATH" ]; then export WINEPATH; else unset WINEPATH; fi

# Wine keeps the host's QT_* variables from Windows programs (they would
# steer a Windows Qt with the host's settings); WINEQT_NAME reaches them as
# QT_NAME. The tests set QT_QPA_PLATFORM and QT_QPA_FONTDIR for the
# Windows program itself.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$variable=\"\$$variable\""
done

# One process makes the prefix; others wait for it (ctest runs several).
if [ ! -f "$WINEPREFIX/.kvadrik-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    until mkdir "$WINEPREFIX.lock" 2>/dev/null; do sleep 0.2; done
    trap 'rmdir "$WINEPREFIX.lock" 2>/dev/null || true' EXIT
    if [ ! -f "$WINEPREFIX/.kvadrik-ready" ]; then
        "$wine" wineboot -i >/dev/null 2>&1 || true
        # The decimal separator of the program's users, a comma, set in the
        # user's regional settings as a user sets it (the host's locale need
        # not be installed for it). Wine keeps it while the host's locale
        # stays the one the prefix was made under.
        "$wine" reg add 'HKCU\Control Panel\International' /v sDecimal /t REG_SZ /d , /f >/dev/null 2>&1
        wineserver -w 2>/dev/null || true
        : >"$WINEPREFIX/.kvadrik-ready"
    fi
    rmdir "$WINEPREFIX.lock"
    trap - EXIT
fi
exec "$wine" "$@"
