// Drawing placeable metafiles: the clip art fills its box at natural size
// and stretched, the window maps onto the target, and a damaged file gives
// a clear error instead of a crash.
#include "assetfile.h"

#include "forms/widgets/metafile.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace forms;

namespace {

// Builds small placeable metafiles record by record.
class MetafileBuilder
{
public:
    // bounds are in metafile units and go into the placeable header's bounding box. unitsPerInch
    // sets how many of those units make an inch.
    MetafileBuilder(QRect bounds, int unitsPerInch) : m_bounds(bounds), m_unitsPerInch(unitsPerInch)
    {
    }

    // Appends one record: a 32-bit size in 16-bit words, which counts the 3-word size and function
    // as well, then the function, then each parameter as a little-endian word. Two parameters make
    // a size of 5, which is 10 bytes.
    MetafileBuilder &record(quint16 function, std::initializer_list<qint16> params)
    {
        put32(m_records, 3 + quint32(params.size()));
        put16(m_records, function);
        for (qint16 param : params)
            put16(m_records, quint16(param));
        return *this;
    }

    MetafileBuilder &solidBrush(QRgb rgb)
    {
        // Packs the colour as 0x00BBGGRR and stores it as two words, the low word first.
        const quint32 colorRef = qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16;
        return record(0x02FC, {0, qint16(colorRef & 0xFFFF), qint16(colorRef >> 16), 0});
    }

    MetafileBuilder &nullPen() { return record(0x02FA, {5, 0, 0, 0, 0}); }

    MetafileBuilder &polygon(const QRect &rect)
    {
        // Gives the four corners clockwise from the top left. Right and bottom get + 1 because
        // QRect's right and bottom are inclusive, so QRect(120, 220, 20, 20) spans x 120 to 140.
        return record(0x0324, {4, qint16(rect.left()), qint16(rect.top()), qint16(rect.right() + 1),
                               qint16(rect.top()), qint16(rect.right() + 1), qint16(rect.bottom() + 1),
                               qint16(rect.left()), qint16(rect.bottom() + 1)});
    }

    // The default object count of 2 matches the pen and the brush that redQuarter creates.
    QByteArray bytes(int objects = 2) const
    {
        QByteArray data;
        // The 22-byte placeable header: the key, a zero word, the bounding box with exclusive
        // right and bottom, units per inch, a zero reserved dword, then the checksum.
        put32(data, 0x9AC6CDD7);
        put16(data, 0);
        put16(data, quint16(m_bounds.left()));
        put16(data, quint16(m_bounds.top()));
        put16(data, quint16(m_bounds.right() + 1));
        put16(data, quint16(m_bounds.bottom() + 1));
        put16(data, quint16(m_unitsPerInch));
        put32(data, 0);
        quint16 checksum = 0;
        // The checksum is the XOR of the ten 16-bit words before it. EmptyBoundingBox recomputes
        // it the same way after changing the box.
        for (int i = 0; i < 10; ++i)
            checksum ^= le16(data, 2 * i);
        put16(data, checksum);
        const QByteArray end("\x03\0\0\0\0\0", 6);
        put16(data, 1);
        put16(data, 9);
        put16(data, 0x0300);
        // The total size in words, counting the 9-word header, the records and the 3-word end
        // record. For redQuarter that is 9 + 45 + 3 = 57.
        put32(data, quint32(9 + (m_records.size() + end.size()) / 2));
        put16(data, quint16(objects));
        put32(data, 9);
        put16(data, 0);
        return data + m_records + end;
    }

private:
    static void put16(QByteArray &data, quint16 value)
    {
        data.append(char(value & 0xFF)).append(char(value >> 8));
    }
    static void put32(QByteArray &data, quint32 value)
    {
        put16(data, quint16(value & 0xFFFF));
        put16(data, quint16(value >> 16));
    }

    QRect m_bounds;
    int m_unitsPerInch;
    QByteArray m_records;
};

// A red square in the lower right quarter of a window at (100, 200) that is
// 40 units wide and high.
MetafileBuilder redQuarter()
{
    MetafileBuilder builder(QRect(100, 200, 40, 40), 720);
    // Window origin and extent come first, each listed y before x as stored, so {200, 100} is x
    // 100, y 200. Then the pen and the brush are created and selected as objects 0 and 1.
    builder.record(0x020B, {200, 100}).record(0x020C, {40, 40}).nullPen().record(0x012D, {0});
    builder.solidBrush(qRgb(255, 0, 0)).record(0x012D, {1});
    builder.polygon(QRect(120, 220, 20, 20));
    return builder;
}

QImage render(const Metafile &metafile, QSize size, const QRectF &target)
{
    QImage image(size, QImage::Format_ARGB32);
    // A transparent start lets drawnArea find the painted pixels by alpha alone.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    metafile.draw(painter, target);
    return image;
}

// The smallest rectangle that holds every pixel drawn on.
QRect drawnArea(const QImage &image)
{
    // The rect starts null and grows by union with every painted pixel, so it stays null if
    // nothing was drawn.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
}

void expectFills(const QRect &drawn, const QRect &box)
{
    // Up to two pixels of gap are allowed on each side, for rounding at the edges, but nothing may
    // be drawn outside the box.
    constexpr int Slack = 2;
    EXPECT_TRUE(box.contains(drawn)) << "drawn outside the box";
    EXPECT_LE(drawn.left() - box.left(), Slack);
    EXPECT_LE(drawn.top() - box.top(), Slack);
    EXPECT_LE(box.right() - drawn.right(), Slack);
    EXPECT_LE(box.bottom() - drawn.bottom(), Slack);
}

class ClipArt : public testing::TestWithParam<const char *>
{
protected:
    // Each test parses its asset anew. A file that fails to parse throws while the fixture is
    // being built.
    Metafile metafile = Metafile::fromData(readAsset(GetParam()));
};

TEST_P(ClipArt, FillsItsNaturalSize)
{
    const QSize natural = metafile.naturalSizePixels();
    const QRect box(QPoint(0, 0), natural);
    expectFills(drawnArea(render(metafile, natural, box)), box);
}

TEST_P(ClipArt, StretchedFillsTheTargetAndStaysInside)
{
    // The boxes have wide, tall and near-square shapes, each offset from the origin and lying
    // inside the 320 by 200 image.
    for (const QRect &box : {QRect(10, 20, 75, 85), QRect(5, 5, 300, 60), QRect(0, 30, 40, 160)}) {
        SCOPED_TRACE(testing::Message() << box.width() << "x" << box.height());
        expectFills(drawnArea(render(metafile, QSize(320, 200), box)), box);
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ClipArt,
                         testing::Values("man_at_computer.wmf", "right_mark.wmf", "wrong_mark.wmf",
                                         "teacher.wmf", "alarm_clock.wmf", "racing_car.wmf",
                                         "computer_globe.wmf"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Drops the extension, so "man_at_computer.wmf" becomes
                             // "man_at_computer".
                             return QString(info.param).section('.', 0, 0).toStdString();
                         });

TEST(Metafile, NaturalSizeFollowsTheUnitsPerInch)
{
    const Metafile metafile = Metafile::fromData(redQuarter().bytes());
    // 40 units × 1440 / 720 = 80 twips, and 80 / 15 ≈ 5.33, which rounds to 5 pixels.
    EXPECT_EQ(metafile.naturalSizeTwips(), QSizeF(80, 80)); // 40 units at 720 an inch
    EXPECT_EQ(metafile.naturalSizePixels(), QSize(5, 5));
}

TEST(Metafile, MapsItsWindowOntoTheTarget)
{
    const Metafile metafile = Metafile::fromData(redQuarter().bytes());
    const QImage image = render(metafile, QSize(100, 100), QRectF(20, 10, 40, 80));
    // Window x 100..140 maps at scale 1 onto 20..60 and window y 200..240 at scale 2 onto 10..90.
    // So the square at 120..140 and 220..240 lands at x 40..60 and y 50..90.
    EXPECT_EQ(drawnArea(image), QRect(40, 50, 20, 40));
    EXPECT_EQ(image.pixel(50, 70), qRgb(255, 0, 0));
}

TEST(Metafile, PolyPolygonLeavesItsHoleEmpty)
{
    MetafileBuilder builder(QRect(0, 0, 30, 30), 1440);
    builder.nullPen().record(0x012D, {0}).solidBrush(qRgb(0, 0, 255)).record(0x012D, {1});
    // Two polygons of four points each: the 30-unit outer square and the inner square from 10 to
    // 20, whose area must stay unpainted.
    builder.record(0x0538, {2, 4, 4, 0, 0, 30, 0, 30, 30, 0, 30, 10, 10, 20, 10, 20, 20, 10, 20});
    const QImage image = render(Metafile::fromData(builder.bytes()), QSize(30, 30), QRectF(0, 0, 30, 30));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
}

struct Damage
{
    const char *name;
    // apply takes the intact file and returns the damaged one. says must appear somewhere in the
    // error message.
    std::function<QByteArray(QByteArray)> apply;
    const char *says;
};

void PrintTo(const Damage &damage, std::ostream *os)
{
    *os << damage.name;
}

// Overwrites one little-endian 16-bit word at byte at in a copy of the data.
QByteArray withWord(QByteArray data, qsizetype at, quint16 value)
{
    data[at] = char(value & 0xFF);
    data[at + 1] = char(value >> 8);
    return data;
}

// Where the first record after the three window and fill records starts.
constexpr qsizetype PenRecordAt = 22 + 18 + 10 + 10;

class DamagedMetafile : public testing::TestWithParam<Damage>
{
};

TEST_P(DamagedMetafile, GivesAClearError)
{
    // Every case damages a fresh copy of redQuarter, which is 136 bytes long with its pen record
    // at byte 60 and its first select record at 76.
    const QByteArray damaged = GetParam().apply(redQuarter().bytes());
    try {
        Metafile::fromData(damaged);
        FAIL() << "read without complaint";
    } catch (const MetafileError &error) {
        // Matching a substring lets the message carry more text than the case names.
        EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMetafile,
    testing::Values(
        Damage{"Empty", [](QByteArray) { return QByteArray(); }, "too short"},
        Damage{"CutInTheHeader", [](QByteArray d) { return d.left(30); }, "too short"},
        Damage{"CutInARecord", [](QByteArray d) { return d.left(d.size() - 10); }, "truncated"},
        Damage{"WrongKey", [](QByteArray d) { return withWord(d, 0, 0x1234); }, "key"},
        Damage{"WrongChecksum", [](QByteArray d) { return withWord(d, 20, le16(d, 20) ^ 1); },
               "checksum"},
        Damage{"UnknownRecord", [](QByteArray d) { return withWord(d, PenRecordAt + 4, 0x0521); },
               "record 0x0521 at byte 60 is of a kind this reader does not know"},
        Damage{"RecordRunsPastTheEnd", [](QByteArray d) { return withWord(d, PenRecordAt, 0x4000); },
               "record 0x02fa at byte 60 runs past the end of the file"},
        Damage{"ZeroSizeRecord", [](QByteArray d) { return withWord(d, PenRecordAt, 0); },
               "record 0x02fa at byte 60 has an impossible size of 0 words"},
        Damage{"NoEndRecord",
               [](QByteArray d) {
                   d.chop(6);
                   // The size word at 28 is the low word of the header's size. Lowering it by the
                   // end record's 3 words keeps the size consistent, so the only fault left is the
                   // missing end record.
                   return withWord(d, 28, le16(d, 28) - 3); // the header's size in words
               },
               "without an end record"},
        Damage{"SelectsAMissingObject",
               [](QByteArray d) { return withWord(d, PenRecordAt + 16 + 6, 1); },
               "record 0x012d at byte 76 selects object 1, which does not exist"},
        Damage{"EmptyBoundingBox", [](QByteArray d) {
                   // Byte 10 is the box's right edge. Recomputing the checksum leaves the empty
                   // box as the only fault.
                   d = withWord(d, 10, 100); // right = left
                   quint16 checksum = 0;
                   for (int i = 0; i < 10; ++i)
                       checksum ^= le16(d, 2 * i);
                   return withWord(d, 20, checksum);
               },
               "bounding box"}),
    [](const testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

TEST(Metafile, EveryCutOfARealFileIsRefused)
{
    const QByteArray whole = readAsset("wrong_mark.wmf");
    // Every length from 0 up to one byte short of the whole file must throw, never crash or
    // succeed.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Metafile::fromData(whole.left(length)), MetafileError) << "cut at " << length;
}

} // namespace
