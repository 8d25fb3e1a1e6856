#!/bin/sh
# What only the Windows build has to show, after its own tests (make
# test-windows runs this under a fresh Wine prefix, WINEPREFIX):
#   1. the engine gives the bits the Linux build gives (engine_bits of both);
#   2. the tool's table of cases, run through kvadrik-cli.exe of the
#      portable folder, with nothing on Wine's DLL path but the folder, and
#      the window program's help from there;
#   3. the portable folder holds every DLL its programs import that Windows
#      does not have, and no DLL that nothing loads;
#   4. the installer, run silently for all users and for the current user,
#      with the folder on PATH and without, puts the programs, the
#      Start-menu entry and the keys of that mode in place, the installed
#      tool computes (found by name in a new cmd when on PATH), the
#      installed window program opens its window (on a virtual X screen), a
#      PATH too long to change stays as it was, and the uninstaller leaves
#      none of it behind, PATH as it was before.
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

# 4. The installer, silently, then the uninstaller, in each mode: for all
# users (an administrator's default; Wine's user is one) and for the
# current user (/CurrentUser), with the folder on PATH (/AddToPath) and
# without. The installer's exit code says nothing (a 64-bit Wine gives 0
# for an installer it cannot run): what it wrote is looked at.
setup=$win/packages/Kvadrik-$version-win64-setup.exe
drive=$WINEPREFIX/drive_c
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvadrik'
system_env='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
user_env='HKCU\Environment'
wine_user=$(id -un) # Wine names the user as the host does
user_dir=$drive/users/$wine_user

# A registry value as reg prints it (empty when there is none).
reg_value() {
    "$wine_run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
# The Path value of a key, or "(none)".
path_value() {
    "$wine_run" reg query "$1" /v Path >/dev/null 2>&1 && reg_value "$1" Path || echo "(none)"
}
# Sets a user's Path value as Windows keeps it, or removes it: "(none)".
set_user_path() {
    if [ "$1" = "(none)" ]; then
        "$wine_run" reg delete "$user_env" /v Path /f >/dev/null 2>&1
    else
        "$wine_run" reg add "$user_env" /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1
    fi
}
# What the tool computes when a new cmd finds it by name, through PATH.
tool_through_path() {
    printf '0,5 0\n0 4\n' >"$drive/kvadrik-matrix.txt"
    env -u WINEPATH KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$wine_run" cmd /c 'kvadrik-cli --exact --plain C:\kvadrik-matrix.txt' 2>&1 | tr -d '\r'
    rm -f "$drive/kvadrik-matrix.txt"
}

# install_and_remove NAME MODE PATH-OPTION USER-PATH-BEFORE [window]
#   MODE: all or user; PATH-OPTION: path (the folder is to go on PATH),
#   nopath, or refused (it is asked for, but the PATH does not fit);
#   window: the installed window program is started too.
install_and_remove() {
    name=$1 mode=$2 on_path=$3
    set_user_path "$4"
    user_path_before=$(path_value "$user_env")
    system_path_before=$(path_value "$system_env")
    if [ "$mode" = all ]; then
        installed="$drive/Program Files/Kvadrik"
        menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Kvadrik"
        reg_root=HKLM other_root=HKCU env=$system_env switches=""
        other="$user_dir/AppData/Local/Programs/Kvadrik"
    else
        installed="$user_dir/AppData/Local/Programs/Kvadrik"
        menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kvadrik"
        reg_root=HKCU other_root=HKLM env=$user_env switches=/CurrentUser
        other="$drive/Program Files/Kvadrik"
    fi
    [ "$on_path" = nopath ] || switches="$switches /AddToPath"
    # shellcheck disable=SC2086 # the switches are words
    "$wine_run" "$setup" /S $switches
    wineserver -w
    ok=1
    for wanted in kvadrik.exe kvadrik-cli.exe kvadrik-cli-exact.dll uninstall.exe \
                  platforms/qwindows.dll translations/qtbase_ru.qm; do
        [ -f "$installed/$wanted" ] || { fail "$name: the installer put no $wanted in $installed"; ok=0; }
    done
    [ -e "$other" ] && { fail "$name: the installer wrote into the other mode's folder $other"; ok=0; }
    location=$(reg_value "$reg_root\\$uninstall_key" InstallLocation)
    [ -n "$location" ] || { fail "$name: no uninstall key under $reg_root"; ok=0; }
    "$wine_run" reg query "$other_root\\$uninstall_key" >/dev/null 2>&1 \
        && { fail "$name: an uninstall key under $other_root too"; ok=0; }
    # The shortcut names the program in the folder it was installed in.
    if [ ! -f "$menu/Kvadrik.lnk" ]; then
        fail "$name: no Start-menu entry Kvadrik in $menu"; ok=0
    elif ! strings -a "$menu/Kvadrik.lnk" | grep -qxiF "$location\\kvadrik.exe"; then
        fail "$name: the Start-menu entry does not start $location\\kvadrik.exe"; ok=0
    fi
    got=$(printf '0,5 0\n0 4\n' | KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$wine_run" "$installed/kvadrik-cli.exe" --exact --plain 2>&1)
    [ "$got" = 2 ] || { fail "$name: the installed tool computed [$got] for --exact"; ok=0; }
    if [ "$mode" = all ]; then
        env_before=$system_path_before other_env=$user_env other_env_before=$user_path_before
    else
        env_before=$user_path_before other_env=$system_env other_env_before=$system_path_before
    fi
    env_now=$(path_value "$env")
    case $on_path in
        path)
            # The folder at the end, after a ";" unless there is one.
            case $env_before in
                "(none)") expected=$location ;;
                *";") expected="$env_before$location" ;;
                *) expected="$env_before;$location" ;;
            esac
            [ "$env_now" = "$expected" ] || { fail "$name: PATH is [$env_now], not [$expected]"; ok=0; }
            got=$(tool_through_path)
            [ "$got" = 2 ] || { fail "$name: kvadrik-cli by name in a new cmd gave [$got]"; ok=0; } ;;
        *)
            [ "$env_now" = "$env_before" ] || { fail "$name: PATH changed to [$env_now]"; ok=0; } ;;
    esac
    [ "$(path_value "$other_env")" = "$other_env_before" ] \
        || { fail "$name: the other mode's PATH changed to [$(path_value "$other_env")]"; ok=0; }
    [ $ok = 1 ] && pass "$name: the programs, the Start-menu entry and the keys in place, PATH as it should be; the installed tool computes"
    # The installed window program, on a virtual X screen, with nothing but
    # what the installer put beside it (once in each mode: it takes seconds).
    if [ "${5:-}" = window ]; then
        if xvfb-run -a env KVADRIK_WINE_ONLY_PROGRAM_DLLS=1 "$root/scripts/wine-window-opens.sh" \
                "Определитель матрицы" "$installed/kvadrik.exe"; then
            pass "$name: the installed kvadrik.exe opens its window"
        else
            fail "$name: the installed kvadrik.exe opened no window \"Определитель матрицы\" within a minute"
        fi
    fi
    # The uninstaller copies itself away and removes the folder from there;
    # wineserver -w waits for that copy too.
    "$wine_run" "$installed/uninstall.exe" /S
    wineserver -w
    left=$(find "$installed" "$menu" 2>/dev/null)
    for key in "$reg_root\\$uninstall_key" "$reg_root\\Software\\Kvadrik"; do
        "$wine_run" reg query "$key" >/dev/null 2>&1 && left="$left $key"
    done
    [ "$(path_value "$user_env")" = "$user_path_before" ] || left="$left the user's PATH [$(path_value "$user_env")]"
    [ "$(path_value "$system_env")" = "$system_path_before" ] || left="$left the system's PATH [$(path_value "$system_env")]"
    if [ -z "$left" ]; then
        pass "$name: the uninstaller leaves no file, shortcut, registry key or PATH entry"
    else
        fail "$name: left after uninstalling: $left"
    fi
}

if [ ! -f "$setup" ]; then
    fail "no installer at $setup"
else
    # A user's PATH longer than the installer's strings (1024 characters).
    long_path=$(i=0; while [ $i -lt 120 ]; do printf 'C:\\tools%04d;' $i; i=$((i + 1)); done)
    long_path=${long_path%;}
    install_and_remove "all users" all nopath "(none)" window
    install_and_remove "all users, on PATH" all path "(none)"
    install_and_remove "the current user, on PATH" user path 'C:\before;%SystemRoot%\tools;'
    install_and_remove "the current user, no PATH before, on PATH" user path "(none)"
    install_and_remove "the current user, a PATH too long to change" user refused "$long_path"
    install_and_remove "the current user" user nopath 'C:\before' window
    set_user_path "(none)"
fi

wineserver -k 2>/dev/null || true
echo "windows-checks: $failures failed"
[ "$failures" -eq 0 ]
