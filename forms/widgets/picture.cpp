/*
 * Loads a picture either as a metafile, when the path ends in .wmf in any case, or as an image
 * Qt's readers accept, and draws whichever it holds. Either kind of failure throws a PictureError
 * prefixed with the path. The metafile sits behind a shared pointer to a const object, so copies
 * of a Picture share one parsed metafile.
 */
#include "picture.h"

#include "metafile.h"

#include <QFile>
#include <QImageReader>

namespace forms {

Picture Picture::load(const QString &path)
{
    Picture picture;
    if (path.endsWith(".wmf", Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PictureError(QString("%1: %2").arg(path, file.errorString()).toStdString());
        try {
            picture.m_metafile = std::make_shared<const Metafile>(Metafile::fromData(file.readAll()));
        } catch (const MetafileError &error) {
            // The metafile's own error is rewrapped with the path, so code catching PictureError
            // or MediaError sees it.
            throw PictureError(QString("%1: %2").arg(path, QString::fromUtf8(error.what())).toStdString());
        }
        return picture;
    }
    QImageReader reader(path);
    picture.m_image = reader.read();
    if (picture.m_image.isNull())
        throw PictureError(QString("%1: %2").arg(path, reader.errorString()).toStdString());
    return picture;
}

bool Picture::isNull() const
{
    // A default-made Picture holds neither an image nor a metafile, so it is null.
    return m_image.isNull() && !m_metafile;
}

QSize Picture::naturalSize() const
{
    if (m_metafile)
        return m_metafile->naturalSizePixels();
    return m_image.size();
}

void Picture::draw(QPainter &painter, const QRectF &target) const
{
    // A null Picture draws nothing.
    if (m_metafile)
        m_metafile->draw(painter, target);
    else if (!m_image.isNull())
        painter.drawImage(target, m_image);
}

} // namespace forms
