#pragma once

#include <QCursor>
#include <QString>

namespace forms {

// A mouse cursor from a .cur file (a file or a Qt resource path), with the
// hot spot stored in the file. Throws PictureError when it cannot be read.
QCursor loadCursor(const QString &path);

} // namespace forms
