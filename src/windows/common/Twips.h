#pragma once

#include <QRect>

namespace scv {

// Designed sizes are in twips: 15 twips per pixel at 96 dpi.
constexpr int TwipsPerPixel = 15;

constexpr int twips(int value)
{
    return value / TwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace scv
