#pragma once

#include <QColor>
#include <QRect>

// Layouts are written in twips (1/1440 inch) and colours as 0xRRGGBB.
// The screen is taken at 96 dpi: 15 twips to a pixel.
namespace forms {

constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

inline QColor rgb(unsigned rrggbb)
{
    return QColor((rrggbb >> 16) & 0xFF, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

} // namespace forms
