#!/bin/sh
# Installs the Debian packages that a make target needs, and only those that
# are missing; apt-get runs only when something is missing. Run as root or
# through sudo. Usage: scripts/install-deps.sh GROUP...
set -eu

packages_for() {
    case "$1" in
        build)
            # compiler, build tools, GMP and FLINT for the exact determinant,
            # Qt 6 Widgets; and what the window loads at run time: Qt's
            # Russian texts and the fonts it draws with
            echo cmake ninja-build g++ make pkg-config libgmp-dev libflint-dev \
                 qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n \
                 fonts-dejavu-core fonts-liberation ;;
        run)
            # the window on a Wayland desktop (X11 needs nothing more)
            echo qt6-wayland ;;
        test)
            # GoogleTest, a JSON parser that reads the tool's JSON back, the
            # validators and the resource compiler that the desktop and
            # install checks run, pdflatex with Cyrillic fonts that compiles
            # the solutions' LaTeX, and clang-format and clang-tidy, whose
            # checks make test runs
            echo libgtest-dev nlohmann-json3-dev desktop-file-utils appstream \
                 binutils-mingw-w64-x86-64 \
                 texlive-latex-base texlive-latex-recommended texlive-lang-cyrillic \
                 clang-format clang-tidy ;;
        lint)
            # clang-tidy for make lint, clang-format for make format
            echo clang-tidy clang-format ;;
        bench)
            echo libbenchmark-dev ;;
        fuzz)
            echo clang libclang-rt-14-dev ;;
        screenshot)
            echo xvfb xauth ;;
        package)
            echo dpkg-dev file lintian ;;
        windows-ci)
            # the core and the tool cross-built for 64-bit Windows (MinGW-w64,
            # the posix thread model that std::thread needs) and run under Wine
            echo cmake ninja-build make g++-mingw-w64-x86-64-posix \
                 gcc-mingw-w64-x86-64-posix wine64 libgtest-dev ;;
        windows)
            # everything for Windows: the libraries built from Debian's
            # sources (scripts/windows-deps.sh) with the host's Qt tools,
            # Qt's Russian texts for the portable folder, the installer
            # (NSIS), and the window under Wine on a virtual X screen, with
            # the fonts Wine draws its window frames in
            echo cmake ninja-build make pkg-config g++-mingw-w64-x86-64-posix \
                 gcc-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
                 wine64 libgtest-dev qt6-base-dev qt6-base-dev-tools libgl-dev \
                 qt6-translations-l10n dpkg-dev autoconf automake libtool m4 \
                 nsis xvfb xauth x11-apps x11-utils imagemagick fonts-wine ;;
        sources)
            # apt-get source, for the Windows libraries built from Debian's
            # own sources (a deb-src entry is added below when missing)
            echo dpkg-dev ;;
        *)
            echo "install-deps: unknown group $1" >&2; exit 2 ;;
    esac
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "install-deps: $* needs root, and neither root nor sudo is available" >&2
        exit 1
    fi
}

# A deb-src entry for the archive and suite that the system installs from,
# in a file of its own, only when apt has none: apt-get source needs it.
# The archive is the first one named by the system's own entries.
source_entries_file=/etc/apt/sources.list.d/kvadrik-deb-src.sources
ensure_source_entries() {
    if grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
        return 0
    fi
    . /etc/os-release
    archive=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\/\{0,1\}\)$/\1/p' \
                  /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    if [ -z "$archive" ]; then
        archive=$(sed -n 's/^deb[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]\{1,\}\)\{0,1\}\([^[:space:]]*\/debian\/\{0,1\}\)[[:space:]].*/\2/p' \
                      /etc/apt/sources.list 2>/dev/null | head -n 1)
    fi
    archive=${archive:-http://deb.debian.org/debian}
    echo "Adding a deb-src entry for $archive $VERSION_CODENAME in $source_entries_file"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$archive" "$VERSION_CODENAME" | as_root tee "$source_entries_file" >/dev/null
    as_root apt-get update -q
}

missing=""
for group in "$@"; do
    for package in $(packages_for "$group"); do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        case "$status" in
            *" installed") ;;
            *) missing="$missing $package" ;;
        esac
    done
done

if [ -n "$missing" ]; then
    echo "Installing missing packages:$missing"
    as_root apt-get update -q
    # shellcheck disable=SC2086
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi
for group in "$@"; do
    [ "$group" = sources ] && ensure_source_entries
done
exit 0
