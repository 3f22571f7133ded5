#pragma once

// Where a control's caption is drawn: the box around the pixels of its
// text colour in a grab of the control.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// The bounding box of the pixels near `ink` within `area` of the widget's
// grab; empty when there are none. `area` leaves out the edges, where the
// border and the focus mark are drawn.
inline QRect inkBox(QWidget *widget, const QColor &ink, const QRect &area)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green())
                                 + std::abs(pixel.blue() - ink.blue());
            if (distance < 96)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How far the ink's centre lies from the widget's centre, in pixels.
inline QPointF inkOffCentre(QWidget *widget, const QRect &ink)
{
    return QRectF(ink).center() - QRectF(widget->rect()).center();
}
