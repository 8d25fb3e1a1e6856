#!/bin/sh
# What only the Windows build has to show, after its own tests (make
# test-windows runs this under a fresh Wine prefix, WINEPREFIX):
#   1. the engine gives the bits the Linux build gives (engine_bits of both);
#   2. the tool's table of cases, run through kvadrik-cli.exe of the
#      portable folder, with nothing on Wine's DLL path but the folder, and
#      the window program's help from there;
#   3. the portable folder holds every DLL its programs import that Windows
#      does not have, and no DLL that nothing loads;
#   4. the installer, run silently, puts the programs and the Start-menu
#      entry in place, the installed tool computes, the installed window
#      program opens its window (on a virtual X screen), and the uninstaller
#      leaves none of it behind.
# Usage: scripts/windows-checks.sh WINDOWS-BUILD LINUX-BUILD
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
portable=$win/Kvadrik
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix to use}"
export WINEPREFIX
wine_run=$root/scripts/wine-run.sh
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# One Wine server for all the runs below: a server that ends just as the
# next program starts can drop it ("recvmsg: Connection reset by peer").
# Wine's own processes, which it keeps, write to this script's output.
"$wine_run" cmd /c exit 0 </dev/null >/dev/null 2>&1 # makes the prefix
wineserver -p </dev/null

pass() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# 1. The engine's bits.
"$linux/tests/core/engine_bits" >"$work/bits-linux.txt"
"$wine_run" "$win/engine_bits.exe" | tr -d '\r' >"$work/bits-windows.txt"
if [ -s "$work/bits-linux.txt" ] && cmp -s "$work/bits-linux.txt" "$work/bits-windows.txt"; then
    pass "the engine's bits are the Linux build's ($(wc -l <"$work/bits-linux.txt") results, orders 1 to 25)"
else
    fail "the engine's bits differ from the Linux build's:"
    diff "$work/bits-linux.txt" "$work/bits-windows.txt" | head -n 20
fi

# 2. The tool's table, through the portable folder's kvadrik-cli.exe alone.
runner="env KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 $wine_run"
if KVADRIK_CLI_RUNNER=$runner sh "$root/tests/app/cli_test.sh" "$portable/kvadrik-cli.exe" "$version" \
        "$portable/kvadrik-cli-exact.dll" >"$work/cli.txt" 2>&1; then
    pass "the tool's table through kvadrik-cli.exe: $(tail -n 1 "$work/cli.txt")"
else
    fail "the tool's table through kvadrik-cli.exe:"
    cat "$work/cli.txt"
fi

# The window program's help, from the portable folder alone: its exit codes
# and nothing of a Linux display.
KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$wine_run" "$portable/kvadrik.exe" --help </dev/null >"$work/help.txt" 2>/dev/null
if grep -q 'Коды выхода' "$work/help.txt" && ! grep -Eq 'X11|Wayland|69' "$work/help.txt"; then
    pass "kvadrik.exe --help gives the Windows exit codes, and no X11 or Wayland"
else
    fail "kvadrik.exe --help:"
    cat "$work/help.txt"
fi

# 3. The portable folder: what each of its programs and DLLs imports, and
# what the system has (the DLLs of Wine's system folder).
system_dlls=$(ls "$WINEPREFIX/drive_c/windows/system32" | tr 'A-Z' 'a-z')
find "$portable" -iname '*.dll' -o -iname '*.exe' | sort >"$work/binaries"
: >"$work/imported"
while read -r binary; do
    $objdump -p "$binary" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' >>"$work/imported"
done <"$work/binaries"
sort -u -o "$work/imported" "$work/imported"
missing=""
for dll in $(cat "$work/imported"); do
    # api-ms-win-*: the system's API sets, which name no file.
    case "$dll" in api-ms-win-*) continue ;; esac
    if ! find "$portable" -maxdepth 1 -iname "$dll" | grep -q . && ! echo "$system_dlls" | grep -qx "$dll"; then
        missing="$missing $dll"
    fi
done
[ -z "$missing" ] && pass "every DLL the folder's programs import is there or the system's" \
    || fail "the portable folder lacks:$missing"
# The plugins and the tool's exact module are loaded by name, not imported.
unused=""
for dll in $(find "$portable" -maxdepth 1 -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z'); do
    [ "$dll" = kvadrik-cli-exact.dll ] && continue
    grep -qx "$dll" "$work/imported" || unused="$unused $dll"
done
[ -z "$unused" ] && pass "no DLL in the folder that nothing loads" || fail "DLLs nothing loads:$unused"
for wanted in kvadrik.exe kvadrik-cli.exe kvadrik-cli-exact.dll platforms/qwindows.dll \
              styles/qwindowsvistastyle.dll translations/qtbase_ru.qm qt.conf; do
    [ -f "$portable/$wanted" ] || fail "the portable folder has no $wanted"
done
if find "$portable" -iname '*.dll' -o -iname '*.exe' | xargs $objdump -h | grep -q '\.debug_'; then
    fail "debug sections left in the folder's binaries"
else
    pass "the folder's binaries are stripped"
fi

# 4. The installer, silently, then the uninstaller.
setup=$win/packages/Kvadrik-$version-win64-setup.exe
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Kvadrik"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kvadrik"
if [ ! -f "$setup" ]; then
    fail "no installer at $setup"
else
    "$wine_run" "$setup" /S
    wineserver -w
    ok=1
    for wanted in kvadrik.exe kvadrik-cli.exe kvadrik-cli-exact.dll uninstall.exe \
                  platforms/qwindows.dll translations/qtbase_ru.qm; do
        [ -f "$installed/$wanted" ] || { fail "the installer put no $wanted in Program Files\\Kvadrik"; ok=0; }
    done
    [ -f "$menu/Kvadrik.lnk" ] || { fail "no Start-menu entry Kvadrik"; ok=0; }
    got=$(printf '0,5 0\n0 4\n' | KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$wine_run" "$installed/kvadrik-cli.exe" --exact --plain 2>&1)
    [ "$got" = 2 ] || { fail "the installed tool computed [$got] for --exact"; ok=0; }
    [ $ok = 1 ] && pass "the installer puts the programs and the Start-menu entry in place; the installed tool computes"
    # The installed window program, on a virtual X screen, with nothing but
    # what the installer put beside it.
    if xvfb-run -a env KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$root/scripts/wine-window-opens.sh" \
            "Определитель матрицы" "$installed/kvadrik.exe"; then
        pass "the installed kvadrik.exe opens its window"
    else
        fail "the installed kvadrik.exe opened no window \"Определитель матрицы\" within a minute"
    fi
    # The uninstaller copies itself away and removes the folder from there;
    # wineserver -w waits for that copy too.
    "$wine_run" "$installed/uninstall.exe" /S
    wineserver -w
    left=$(find "$installed" "$menu" 2>/dev/null)
    key=""
    "$wine_run" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvadrik' >/dev/null 2>&1 \
        && key="the registry key Uninstall\Kvadrik"
    if [ -z "$left" ] && [ -z "$key" ]; then
        pass "the uninstaller leaves no file, shortcut or registry entry"
    else
        fail "left after uninstalling: $left $key"
    fi
fi

wineserver -k 2>/dev/null || true
echo "windows-checks: $failures failed"
[ "$failures" -eq 0 ]
