#include "fonts.h"

#include <QHash>

#include <cmath>

namespace forms {

QString substituteFamily(const QString &layoutFamily)
{
    // Each stand-in has Cyrillic letters; Liberation is metric-compatible
    // with Times New Roman and Arial.
    static const QHash<QString, QString> substitutes = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Arial Black", "DejaVu Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"MS Serif", "Liberation Serif"},
        {"Monotype Corsiva", "Z003"},
        {"Bookman Old Style", "URW Bookman"},
        {"Garamond", "EB Garamond"},
        {"Tahoma", "DejaVu Sans"},
    };
    return substitutes.value(layoutFamily, layoutFamily);
}

QFont layoutFont(const QString &layoutFamily, double points, int weight, bool italic)
{
    QFont font(substituteFamily(layoutFamily));
    // Points become pixels at 96 dpi, rounded: 13.5 pt gives 18 px, 24 pt gives 32 and 15.75 gives
    // 21.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    // The name is tested before it is substituted, so a layout font named Arial Black is always
    // Black, whatever weight is passed.
    font.setWeight(layoutFamily == "Arial Black" ? QFont::Black : QFont::Weight(weight));
    font.setItalic(italic);
    return font;
}

} // namespace forms
