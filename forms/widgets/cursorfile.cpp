/*
 * Reads a cursor file whole, checks its header, decodes the image with Qt's "cur" reader from an
 * in-memory buffer and builds a QCursor with the hot spot taken from the file. Each failure throws
 * a PictureError whose message starts with the path.
 */
#include "cursorfile.h"

#include "picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace forms {

QCursor loadCursor(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(QString("%1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray data = file.readAll();
    // 22 bytes are the 6-byte header plus one 16-byte directory entry, enough for every word read
    // below.
    if (data.size() < 22)
        throw PictureError(QString("%1: not a cursor file").arg(path).toStdString());
    auto word = [&data](int at) {
        return int(uchar(data[at])) | (int(uchar(data[at + 1])) << 8);
    };
    if (word(0) != 0 || word(2) != 2)
        throw PictureError(QString("%1: not a cursor file").arg(path).toStdString());
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "cur");
    const QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QString("%1: %2").arg(path, reader.errorString()).toStdString());
    // Bytes 10 and 12 are the first directory entry's hot spot x and y.
    return QCursor(QPixmap::fromImage(image), word(10), word(12));
}

} // namespace forms
