#pragma once

#include <QFont>
#include <QString>

namespace forms {

// The family installed here that stands in for a font named in a layout.
QString substituteFamily(const QString &layoutFamily);

// A font as a layout names it: family, size in points at 96 dpi, weight
// (400 regular, 700 bold) and italic. The size is set in pixels, so a
// layout looks the same whatever the screen's dpi.
QFont layoutFont(const QString &layoutFamily, double points, int weight = 400, bool italic = false);

} // namespace forms
