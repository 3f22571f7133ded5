/*
 * Asset names resolve under the ASSETS_DIR macro, which the build must define. readAsset throws
 * std::runtime_error on a file it cannot open. readGifLayout decodes such bytes with the
 * little-endian helpers.
 */
#pragma once

// Reading the asset files from the source tree, and the few fields of their
// formats that the tests look at.
#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>

#include <optional>
#include <stdexcept>

inline QString assetPath(const QString &name)
{
    return QString(ASSETS_DIR) + "/" + name;
}

inline QByteArray readAsset(const QString &name)
{
    QFile file(assetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + name.toStdString());
    return file.readAll();
}

inline int le16(const QByteArray &data, qsizetype at)
{
    // Little-endian: bytes 0x34 0x12 give 0x1234. Both indices must lie inside data.
    return uchar(data.at(at)) | uchar(data.at(at + 1)) << 8;
}

inline qint32 le32(const QByteArray &data, qsizetype at)
{
    return qint32(quint32(le16(data, at)) | quint32(le16(data, at + 2)) << 16);
}

struct GifLayout
{
    QSize screen;
    QSize image;
    bool interlaced = false;
    std::optional<int> transparentIndex;
};

// Walks a GIF's blocks up to its first image.
inline GifLayout readGifLayout(const QByteArray &data)
{
    GifLayout layout;
    layout.screen = QSize(le16(data, 6), le16(data, 8));
    const int flags = uchar(data.at(10));
    // When flag 0x80 is set, a global colour table of 3 bytes per entry follows the 13-byte
    // header. Low bits 7 give 2 << 7 = 256 entries, 768 bytes.
    qsizetype at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    while (at < data.size()) {
        const int introducer = uchar(data.at(at));
        if (introducer == 0x2C) {
            layout.image = QSize(le16(data, at + 5), le16(data, at + 7));
            layout.interlaced = uchar(data.at(at + 9)) & 0x40;
            return layout;
        }
        if (introducer != 0x21)
            throw std::runtime_error("unexpected GIF block");
        const int label = uchar(data.at(at + 1));
        // Label 0xF9 is the graphic control extension; bit 0 of its packed byte marks the
        // transparent index at offset 6.
        if (label == 0xF9 && (uchar(data.at(at + 3)) & 1))
            layout.transparentIndex = uchar(data.at(at + 6));
        // Steps over introducer and label, then over each sub-block by its length byte up to the
        // zero terminator.
        at += 2;
        while (const int length = uchar(data.at(at)))
            at += 1 + length;
        at += 1;
    }
    throw std::runtime_error("GIF without an image");
}
