/*
 * Reading any data throws MetafileError; every size is empty and drawing paints nothing.
 */
#include "metafile.h"

namespace forms {

Metafile Metafile::fromData(const QByteArray &)
{
    throw MetafileError("metafiles are not read yet");
}

QSizeF Metafile::naturalSizeTwips() const
{
    return {};
}

QSize Metafile::naturalSizePixels() const
{
    return {};
}

void Metafile::draw(QPainter &, const QRectF &) const
{
}

} // namespace forms
