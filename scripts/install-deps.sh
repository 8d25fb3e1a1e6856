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
            # the solutions' LaTeX, and clang-tidy, which make test runs
            echo libgtest-dev nlohmann-json3-dev desktop-file-utils appstream \
                 binutils-mingw-w64-x86-64 \
                 texlive-latex-base texlive-latex-recommended texlive-lang-cyrillic \
                 clang-tidy ;;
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
        *)
            echo "install-deps: unknown group $1" >&2; exit 2 ;;
    esac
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

[ -z "$missing" ] && exit 0

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
$sudo apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
