// Every asset file, checked field by field against what the
// windows expect of it, and loaded the way the programs load it.
#include "assetfile.h"

#include "forms/widgets/cursorfile.h"
#include "forms/widgets/metafile.h"
#include "forms/widgets/picture.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace forms;

namespace {

// Describes one asset file for AssetFile. The test checks only the fields that matter for the
// file's kind, so each entry in the instantiation fills in just those, and the rest stay at their
// defaults.
struct ExpectedAsset
{
    const char *file = nullptr;
    QByteArray signature{};
    QSize pixels{};               // bitmaps and cursors
    QSizeF twips{};               // metafiles
    int bitsPerPixel = 0;         // bitmaps and cursors
    int colours = 0;              // colours in use (bitmap) or in the palette (cursor)
    bool interlaced = false;      // GIFs
    std::optional<int> transparentIndex{}; // GIFs
    QPoint hotSpot{};             // cursors
};

const QByteArray MetafileKey("\xD7\xCD\xC6\x9A", 4);
const QByteArray CursorDirectory("\0\0\2\0\1\0", 6);

// googletest calls this to print a parameter, so a failure names the asset file instead of dumping
// the struct's bytes.
void PrintTo(const ExpectedAsset &asset, std::ostream *os)
{
    *os << asset.file;
}

// Bitmaps and cursors give their pixel size directly. Metafiles convert twips at 15 a pixel,
// rounded: 2943 by 2794 twips gives 196 by 186.
QSize naturalPixels(const ExpectedAsset &expected)
{
    if (expected.pixels.isValid())
        return expected.pixels;
    return QSize(qRound(expected.twips.width() / 15), qRound(expected.twips.height() / 15));
}

void checkBitmap(const QByteArray &data, const ExpectedAsset &expected)
{
    const int width = le32(data, 18), height = le32(data, 22);
    EXPECT_EQ(QSize(width, height), expected.pixels);
    EXPECT_EQ(le16(data, 28), expected.bitsPerPixel);
    EXPECT_EQ(le32(data, 30), 0) << "uncompressed";

    // The palette follows the info header, and that header's own length is stored at its start,
    // offset 14. The pixel data starts where the file header's offset at 10 points.
    const int paletteAt = 14 + le32(data, 14);
    const int pixelsAt = le32(data, 10);
    // One byte a pixel, with each row padded to a multiple of four bytes: a row 640 wide takes 640
    // bytes, one 641 wide takes 644. The size assertion after it fails if the file holds anything
    // past the last row.
    const int stride = (width + 3) & ~3;
    ASSERT_EQ(data.size(), pixelsAt + stride * height);
    std::set<int> indices;
    std::set<QRgb> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = uchar(data[pixelsAt + y * stride + x]);
            indices.insert(index);
            // The top byte of each palette entry is masked off, so only the RGB value counts
            // toward distinct colours.
            colours.insert(le32(data, paletteAt + 4 * index) & 0xFFFFFF);
        }
    }
    // Equal counts of used indices and of their colours mean no two of the palette entries in use
    // share a colour. sky.bmp must use 65 of each.
    EXPECT_EQ(int(indices.size()), expected.colours);
    EXPECT_EQ(int(colours.size()), expected.colours);
}

void checkGif(const QByteArray &data, const QString &path, const ExpectedAsset &expected)
{
    const GifLayout gif = readGifLayout(data);
    EXPECT_EQ(gif.screen, expected.pixels);
    EXPECT_EQ(gif.image, expected.pixels);
    EXPECT_EQ(gif.interlaced, expected.interlaced);
    EXPECT_EQ(gif.transparentIndex, expected.transparentIndex);

    // Decoded, the transparent index comes out see-through and the rule
    // itself opaque.
    const QImage image = QImageReader(path).read();
    ASSERT_EQ(image.size(), expected.pixels);
    // The centre pixel must be opaque in every GIF. The corner is expected to be fully see-through
    // only for an image that declares a transparent index.
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    if (expected.transparentIndex) {
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

void checkCursor(const QByteArray &data, const QString &path, const ExpectedAsset &expected)
{
    // Width, height and palette count are single bytes and the hot spot is two 16-bit words. Bits
    // per pixel comes from the bitmap header that the 32-bit offset at byte 18 points to.
    EXPECT_EQ(QSize(uchar(data[6]), uchar(data[7])), expected.pixels);
    EXPECT_EQ(uchar(data[8]), expected.colours);
    EXPECT_EQ(QPoint(le16(data, 10), le16(data, 12)), expected.hotSpot);
    const int bitmapAt = le32(data, 18);
    EXPECT_EQ(le16(data, bitmapAt + 14), expected.bitsPerPixel);

    const QImage image = QImageReader(path, "cur").read();
    EXPECT_EQ(image.size(), expected.pixels);
    // These two pixel positions assume the 32 by 32 images of the cursors listed below.
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << "the corner is see-through";
    EXPECT_EQ(qAlpha(image.pixel(16, 20)), 255) << "the palm is solid";

    // The same file also goes through loadCursor, the program's own loader, whose hot spot must
    // equal the one stored in the file.
    const QCursor cursor = loadCursor(path);
    EXPECT_EQ(cursor.hotSpot(), expected.hotSpot);
    EXPECT_EQ(cursor.pixmap().size(), expected.pixels);
}

void checkMetafile(const QByteArray &data, const ExpectedAsset &expected)
{
    const Metafile metafile = Metafile::fromData(data);
    EXPECT_EQ(metafile.naturalSizeTwips(), expected.twips);
    EXPECT_EQ(metafile.naturalSizePixels(), naturalPixels(expected));
}

class AssetFile : public testing::TestWithParam<ExpectedAsset>
{
};

TEST_P(AssetFile, MatchesItsDescriptionAndLoads)
{
    const ExpectedAsset &expected = GetParam();
    const QByteArray data = readAsset(expected.file);
    const QString path = assetPath(expected.file);
    // Every asset, the sound clip included, must begin with its signature before any check for its
    // kind runs.
    EXPECT_TRUE(data.startsWith(expected.signature));
    if (path.endsWith(".bmp"))
        checkBitmap(data, expected);
    else if (path.endsWith(".gif"))
        checkGif(data, path, expected);
    else if (path.endsWith(".cur"))
        checkCursor(data, path, expected);
    else if (path.endsWith(".wmf"))
        checkMetafile(data, expected);
    else
        return; // the clip has tests of its own

    // Cursors are left out because they are not loaded through Picture. Every other kind must
    // report through Picture::load the same natural size that the field checks used.
    if (!path.endsWith(".cur")) {
        EXPECT_EQ(Picture::load(path).naturalSize(), naturalPixels(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Assets, AssetFile,
    testing::Values(
        ExpectedAsset{.file = "sky.bmp", .signature = "BM", .pixels = {640, 480}, .bitsPerPixel = 8,
                      .colours = 65},
        ExpectedAsset{.file = "man_at_computer.wmf", .signature = MetafileKey, .twips = {2943, 2794}},
        ExpectedAsset{.file = "right_mark.wmf", .signature = MetafileKey, .twips = {1732, 2843}},
        ExpectedAsset{.file = "wrong_mark.wmf", .signature = MetafileKey, .twips = {1447, 1394}},
        ExpectedAsset{.file = "teacher.wmf", .signature = MetafileKey, .twips = {2881, 2465}},
        ExpectedAsset{.file = "alarm_clock.wmf", .signature = MetafileKey, .twips = {3075, 3270}},
        ExpectedAsset{.file = "racing_car.wmf", .signature = MetafileKey, .twips = {2883, 1810}},
        ExpectedAsset{.file = "computer_globe.wmf", .signature = MetafileKey, .twips = {2798, 2568}},
        ExpectedAsset{.file = "strip_grey_green.gif", .signature = "GIF89a", .pixels = {536, 5},
                      .interlaced = true, .transparentIndex = 0},
        ExpectedAsset{.file = "strip_grey.gif", .signature = "GIF87a", .pixels = {500, 4}},
        ExpectedAsset{.file = "ring_hand.cur", .signature = CursorDirectory, .pixels = {32, 32},
                      .bitsPerPixel = 4, .colours = 16, .hotSpot = {7, 7}},
        ExpectedAsset{.file = "pointing_hand.cur", .signature = CursorDirectory, .pixels = {32, 32},
                      .bitsPerPixel = 4, .colours = 16, .hotSpot = {12, 1}},
        ExpectedAsset{.file = "bell.wav", .signature = "RIFF"}),
    [](const testing::TestParamInfo<ExpectedAsset> &info) {
        // googletest names allow only letters, digits and underscores, so "sky.bmp" becomes
        // "sky_bmp".
        return QString(info.param.file).replace('.', '_').toStdString();
    });

} // namespace
