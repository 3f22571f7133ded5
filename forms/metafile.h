#pragma once

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <stdexcept>

namespace forms {

// A placeable metafile that cannot be read: what() says why.
class MetafileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A placeable Windows metafile of filled polygons, drawn as vectors.
class Metafile
{
public:
    static Metafile fromData(const QByteArray &data); // throws MetafileError

    QSizeF naturalSizeTwips() const;
    QSize naturalSizePixels() const;
    void draw(QPainter &painter, const QRectF &target) const;
};

} // namespace forms
