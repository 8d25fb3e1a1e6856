#!/bin/bash
# Builds the libraries that Kvadrik's Windows build links, from Debian's own
# source packages, with Debian's MinGW-w64 cross compilers
# (cmake/WindowsToolchain.cmake), into a cache folder:
#
#   gtest   GoogleTest, from /usr/src/googletest (libgtest-dev)   prefix/
#   json    nlohmann/json, header-only (nlohmann-json3-dev), for   prefix/
#           the tests that read the tool's JSON back
#   gmp     GMP with its C++ interface, static                    prefix/
#   mpfr    MPFR, static (FLINT needs it)                          prefix/
#   flint   FLINT, static                                          prefix/
#   qt      qtbase: Core, Gui, Widgets, PrintSupport, Test, the    qt/
#           windows and offscreen platforms, the windowsvista style
#   qtru    Qt's Russian texts, from qt6-translations-l10n         qt/translations/
#
# Usage: scripts/windows-deps.sh [PART...]   (all parts when none is named)
#
# The folder is KVADRIK_WINDOWS_DEPS, else build/windows-deps of the source
# tree. A part is rebuilt only when its recipe below, its Debian source, the
# toolchain file or a part it builds on changed: a second run with everything
# built takes seconds. KVADRIK_WINDOWS_JOBS sets the parallel jobs (default:
# the cores). Each part tells how long it took. The sources come once from
# Debian's archive (apt-get source; scripts/install-deps.sh sources adds a
# deb-src entry when apt has none) and stay in the folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${KVADRIK_WINDOWS_DEPS:-$root/build/windows-deps}
jobs=${KVADRIK_WINDOWS_JOBS:-$(nproc)}
toolchain=$root/cmake/WindowsToolchain.cmake
host=x86_64-w64-mingw32
prefix=$deps/prefix
mkdir -p "$deps"/{downloads,src,build,stamps} "$prefix"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
export KVADRIK_WINDOWS_DEPS=$deps

say() { echo "windows-deps: $*"; }

# The Debian source package $1, unpacked with Debian's patches applied into
# src/$1-VERSION; its path on standard output.
debian_source() {
    local package=$1 dir
    dir=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | sort | tail -n 1)
    if [ -z "$dir" ]; then
        "$root/scripts/install-deps.sh" sources >&2
        local dsc
        dsc=$(find "$deps/downloads" -maxdepth 1 -name "${package}_*.dsc" | sort | tail -n 1)
        if [ -z "$dsc" ]; then
            say "fetching the Debian source of $package" >&2
            (cd "$deps/downloads" && apt-get source -qq --download-only "$package" >/dev/null 2>&1) \
                || { echo "windows-deps: apt-get source $package failed" >&2; exit 1; }
            dsc=$(find "$deps/downloads" -maxdepth 1 -name "${package}_*.dsc" | sort | tail -n 1)
        fi
        local version
        version=$(sed -n 's/^Version: \(.*\)$/\1/p' "$dsc" | head -n 1)
        dir=$deps/src/$package-${version#*:}
        dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
    fi
    echo "$dir"
}

# --- the recipes: each builds in build/NAME and installs; $1 is the source.

build_gtest() {
    cmake -S "$1" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_force_shared_crt=ON >/dev/null
    cmake --build . -j "$jobs" >/dev/null
    cmake --install . >/dev/null
}

build_json() {
    # Headers and a relocatable CMake package: a copy is the whole build.
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    rm -rf "$prefix/include/nlohmann" "$prefix/share/cmake/nlohmann_json"
    cp -r /usr/include/nlohmann "$prefix/include/"
    cp -r "$1" "$prefix/share/cmake/"
}

build_gmp() {
    # Debian's patches edit configure.ac: the configure script is made anew.
    (cd "$1" && autoreconf -fi >/dev/null 2>&1)
    # No CPU named: the generic x86-64 code, which runs on every 64-bit PC.
    "$1/configure" --host=$host --build=x86_64-pc-linux-gnu --prefix="$prefix" \
        --enable-cxx --enable-static --disable-shared \
        CC=$host-gcc-posix CXX=$host-g++-posix >/dev/null
    make -j "$jobs" MAKEINFO=true >/dev/null
    make install MAKEINFO=true >/dev/null
}

build_mpfr() {
    "$1/configure" --host=$host --build=x86_64-pc-linux-gnu --prefix="$prefix" \
        --with-gmp="$prefix" --enable-static --disable-shared \
        CC=$host-gcc-posix >/dev/null
    make -j "$jobs" MAKEINFO=true >/dev/null
    make install MAKEINFO=true >/dev/null
}

build_flint() {
    # Generic x86-64 code (no -mpopcnt, which FLINT would add because the
    # compiler knows it) and no link-time optimisation in a static library
    # that another link takes.
    cmake -S "$1" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
        -DWITH_NTL=OFF -DHAS_FLAG_MPOPCNT=OFF -DFLINT_USES_POPCNT=OFF -DIPO_SUPPORTED=OFF \
        -DCBLAS_FOUND=OFF -DCMAKE_DISABLE_FIND_PACKAGE_CBLAS=ON >/dev/null
    cmake --build . -j "$jobs" >/dev/null
    cmake --install . >/dev/null
}

build_qt() {
    rm -rf "$deps/qt"
    # The host's Qt (the same 6.4.2) gives moc, rcc and uic. Traps: Debian's
    # tarball has no wintab sources (hence no tablet events), and the windows
    # platform plugin links only with direct2d left on. Only the modules and
    # plugins that Kvadrik and its tests load are built; text shaping,
    # fonts, PNG and regular expressions come bundled.
    "$1/configure" -prefix "$deps/qt" -release -shared -opensource -confirm-license \
        -xplatform win32-g++ -device-option CROSS_COMPILE=$host- -qt-host-path /usr \
        -nomake examples -nomake tests \
        -qt-zlib -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -qt-pcre -qt-doubleconversion \
        -no-icu -no-openssl -no-dbus -no-opengl -no-feature-vulkan \
        -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent \
        -no-feature-tabletevent \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 \
        || { tail -n 40 configure.log; return 1; }
    cmake --build . -j "$jobs" >build.log 2>&1 || { grep -m 20 -B 5 'error' build.log; return 1; }
    cmake --install . >/dev/null
}

build_qtru() {
    # Qt's own texts in Russian (its dialogs' buttons), from Debian's
    # qt6-translations-l10n of the same Qt: .qm files are the same on every
    # system.
    mkdir -p "$deps/qt/translations"
    cp "$1"/qt_ru.qm "$1"/qtbase_ru.qm "$deps/qt/translations/"
}

# --- the parts, in the order they build on each other.

declare -A after=([gtest]="" [json]="" [gmp]="" [mpfr]="gmp" [flint]="gmp mpfr" [qt]="" [qtru]="qt")
declare -A source=([gmp]=gmp [mpfr]=mpfr4 [flint]=flint [qt]=qt6-base)
order=(gtest json gmp mpfr flint qt qtru)

wanted=("$@")
[ ${#wanted[@]} -eq 0 ] && wanted=("${order[@]}")
for part in "${wanted[@]}"; do
    [ -n "${after[$part]+set}" ] || { echo "windows-deps: no part $part (parts: ${order[*]})" >&2; exit 2; }
done

# A part named brings the parts it builds on.
declare -A chosen=()
choose() {
    local dep
    for dep in ${after[$1]}; do choose "$dep"; done
    chosen[$1]=1
}
for part in "${wanted[@]}"; do choose "$part"; done

start=$SECONDS
built=0
for part in "${order[@]}"; do
    [ -n "${chosen[$part]+set}" ] || continue
    if [ "$part" = gtest ]; then
        src=/usr/src/googletest
        [ -d "$src" ] || "$root/scripts/install-deps.sh" windows-ci
        version=$(dpkg-query -W -f='${Version}' libgtest-dev)
    elif [ "$part" = json ]; then
        src=/usr/share/cmake/nlohmann_json
        [ -d "$src" ] || "$root/scripts/install-deps.sh" test
        version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
    elif [ "$part" = qtru ]; then
        src=/usr/share/qt6/translations
        [ -f "$src/qtbase_ru.qm" ] || "$root/scripts/install-deps.sh" windows
        version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
    else
        src=$(debian_source "${source[$part]}")
        version=$(basename "$src")
    fi
    # What the part is made from: its recipe, its source, the toolchain and
    # the keys of the parts it builds on.
    key=$( { declare -f "build_$part"; echo "$version"; cat "$toolchain"
             for dep in ${after[$part]}; do cat "$deps/stamps/$dep"; done; } | sha256sum | cut -c1-16)
    if [ "$(cat "$deps/stamps/$part" 2>/dev/null)" = "$key" ]; then
        say "$part: up to date ($version)"
        continue
    fi
    say "$part: building $version with $jobs jobs ..."
    began=$SECONDS
    rm -rf "$deps/build/$part" "$deps/stamps/$part"
    mkdir -p "$deps/build/$part"
    (cd "$deps/build/$part" && "build_$part" "$src")
    echo "$key" >"$deps/stamps/$part"
    took=$((SECONDS - began))
    say "$part: built in $((took / 60))m$((took % 60))s"
    built=$((built + 1))
done
took=$((SECONDS - start))
say "$built part(s) built, $((took / 60))m$((took % 60))s in all; the folder is $deps"
