#!/bin/sh
# Renders the program's bitmap icons from the same drawing as kvadrik.svg:
# PNGs with alpha from 16 to 128 pixels (16 and 32 for the window, all of
# them for the hicolor theme) and the Windows icon with 32 and 16 pixels. The results are kept in the tree; run
# this after changing the drawing. Needs ImageMagick 6 (convert).
set -eu
cd "$(dirname "$0")"

# render SIZE UNIT: every coordinate of the 32-unit drawing times UNIT/2.
render() {
    size=$1; u=$2
    last=$((size - 1))
    r=$((3 * u))
    convert -size "${size}x${size}" gradient:'#4a8fe0-#1f4f9a' -alpha set \
        \( -size "${size}x${size}" xc:none -fill white \
           -draw "roundrectangle 0,0 $last,$last $r,$r" \) \
        -compose DstIn -composite -compose Over +antialias \
        -fill '#ffffff' \
        -draw "rectangle $((3*u)),$((3*u)) $((4*u-1)),$((13*u-1))" \
        -draw "rectangle $((12*u)),$((3*u)) $((13*u-1)),$((13*u-1))" \
        -fill '#ffffdc' \
        -draw "rectangle $((5*u)),$((5*u)) $((7*u-1)),$((7*u-1))" \
        -draw "rectangle $((9*u)),$((5*u)) $((11*u-1)),$((7*u-1))" \
        -draw "rectangle $((5*u)),$((9*u)) $((7*u-1)),$((11*u-1))" \
        -draw "rectangle $((9*u)),$((9*u)) $((11*u-1)),$((11*u-1))" \
        -strip "PNG32:kvadrik-$size.png"
}

render 16 1
render 32 2
render 48 3
render 64 4
render 128 8
# The Windows icon: the 32 and the 16 pixel image, 32 bits with an alpha
# channel and a 1-bit mask each.
convert kvadrik-32.png kvadrik-16.png -define icon:format=bmp -strip kvadrik.ico
