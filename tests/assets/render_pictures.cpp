// Renders every picture and cursor in the assets folder to a PNG, enlarged,
// so a person can look at them:  render_pictures <output-folder>
#include "forms/widgets/picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

// Each side of the output is multiplied, so a 32 by 32 cursor at CursorScale 8 becomes 256 by 256.
constexpr int PictureScale = 3;
constexpr int CursorScale = 8;

QImage renderPicture(const QString &path)
{
    const forms::Picture picture = forms::Picture::load(path);
    QImage image(picture.naturalSize() * PictureScale, QImage::Format_ARGB32);
    // The backdrop is filled before drawing, so any area the picture leaves untouched shows this
    // grey rather than uninitialised pixels.
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    picture.draw(painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

QImage renderCursor(const QString &path)
{
    // The "cur" format is named explicitly, so the reader does not have to guess it from the
    // file's content.
    const QImage cursor = QImageReader(path, "cur").read();
    QImage image(cursor.size() * CursorScale, QImage::Format_ARGB32);
    // A strong backdrop makes the cursor's see-through pixels stand apart from its own colours.
    image.fill(QColor(200, 120, 200));
    QPainter painter(&image);
    painter.drawImage(image.rect(), cursor);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // With no argument the PNGs go into the working folder. Each keeps its source name with ".png"
    // appended, so "sky.bmp" becomes "sky.bmp.png".
    const QDir out(argc > 1 ? argv[1] : ".");
    const QDir assets(ASSETS_DIR);
    for (const QString &name : assets.entryList({"*.wmf", "*.bmp", "*.gif"}))
        renderPicture(assets.filePath(name)).save(out.filePath(name + ".png"));
    for (const QString &name : assets.entryList({"*.cur"}))
        renderCursor(assets.filePath(name)).save(out.filePath(name + ".png"));
    std::printf("rendered into %s\n", qPrintable(out.absolutePath()));
    return 0;
}
