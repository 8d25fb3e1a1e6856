// The layout's scaling rule.
#include "ui/formscale.h"

#include <cstdint>

namespace kvadrik::ui {

int mulDiv(int value, int numerator, int denominator)
{
    // A denominator of zero or below leaves the value unscaled and avoids a division by zero.
    if (denominator <= 0)
        return value;
    // Widened first, since the product of two ints can overflow int.
    const std::int64_t product = std::int64_t(value) * numerator;
    const std::int64_t half = denominator / 2;
    // Division truncates towards zero, so half takes the product's sign: -5 · 1 / 2 gives (-5 - 1)
    // / 2 = -3.
    const std::int64_t rounded = (product >= 0) ? (product + half) / denominator : (product - half) / denominator;
    return int(rounded);
}

int fontPixelSizeForDpi(int pixelSize, int dpi)
{
    return mulDiv(pixelSize, dpi, kLayoutDpi);
}

int FormScale::operator()(int value) const
{
    return mulDiv(value, measured_, kLayoutTextHeight);
}

QSize FormScale::operator()(QSize size) const
{
    return {(*this)(size.width()), (*this)(size.height())};
}

QRect FormScale::operator()(QRect rect) const
{
    const int left = (*this)(rect.x());
    const int top = (*this)(rect.y());
    // With measured_ 16, x 2 and width 5 give edges 2 and 9, so width 7; 5 alone scales to 6.
    const int right = (*this)(rect.x() + rect.width());
    const int bottom = (*this)(rect.y() + rect.height());
    return {left, top, right - left, bottom - top};
}

} // namespace kvadrik::ui
