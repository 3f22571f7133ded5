#pragma once

#include "mediaerror.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace forms {

class Metafile;

// A picture or cursor that cannot be read.
class PictureError : public MediaError
{
public:
    using MediaError::MediaError;
};

// A layout picture: a bitmap (BMP, GIF) or a placeable metafile (.wmf),
// loaded from a file or a Qt resource path.
class Picture
{
public:
    Picture() = default;
    static Picture load(const QString &path); // throws PictureError

    bool isNull() const;
    // Natural size in pixels at 15 twips a pixel.
    QSize naturalSize() const;
    // Draws the picture stretched to the target rectangle.
    void draw(QPainter &painter, const QRectF &target) const;

private:
    QImage m_image;
    std::shared_ptr<const Metafile> m_metafile;
};

} // namespace forms
