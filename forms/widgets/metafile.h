#pragma once

#include <QBrush>
#include <QByteArray>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <stdexcept>
#include <vector>

namespace forms {

// A placeable metafile that cannot be read: what() says why.
class MetafileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A placeable Windows metafile of filled polygons, drawn as vectors.
//
// fromData() reads and checks the whole file and keeps its polygons with
// the pen and brush each is drawn with, so draw() has nothing left to fail.
// The records understood are those of plain polygon clip art: window
// origin and extent, fill mode, solid and null pens and brushes, selecting
// and deleting them, polygon, poly-polygon and the end record.
class Metafile
{
public:
    static Metafile fromData(const QByteArray &data); // throws MetafileError

    QSizeF naturalSizeTwips() const;
    QSize naturalSizePixels() const;
    // Draws the picture with its window stretched to the target rectangle.
    void draw(QPainter &painter, const QRectF &target) const;

private:
    struct Shape
    {
        QPainterPath path;
        QPen pen;
        QBrush brush;
    };

    Metafile() = default;

    QSizeF m_twips;
    QRectF m_window;
    std::vector<Shape> m_shapes;

    friend class MetafileParser;
};

} // namespace forms
