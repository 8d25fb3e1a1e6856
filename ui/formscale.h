// How the window's layout follows the screen: the layout is drawn for 96
// pixels per inch and a window font whose "0" is 13 pixels high. The font
// height follows the screen's dpi; if the "0" of the resulting font is not 13
// pixels high, the client size, every control's place and size and every
// control's own font follow the ratio of the two heights.
#pragma once

#include <QRect>
#include <QSize>

namespace kvadrik::ui {

inline constexpr int kLayoutDpi = 96;
inline constexpr int kLayoutTextHeight = 13;

// value · numerator / denominator, rounded to nearest, halves away from zero.
int mulDiv(int value, int numerator, int denominator);

// The pixel height of a font drawn as pixelSize at kLayoutDpi, on a screen
// of dpi pixels per inch.
int fontPixelSizeForDpi(int pixelSize, int dpi);

class FormScale {
public:
    // The scale for a window font whose "0" measures textHeight pixels.
    explicit FormScale(int textHeight) : measured_(textHeight) {}

    int operator()(int value) const;
    QSize operator()(QSize size) const;
    // Scales the left and top edges and the right and bottom edges, so that
    // controls that touch in the layout still touch after scaling.
    QRect operator()(QRect rect) const;

private:
    int measured_;
};

} // namespace kvadrik::ui
