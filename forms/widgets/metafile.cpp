/*
 * Parses a placeable Windows metafile into a Metafile and draws it. Metafile::fromData hands the
 * bytes to MetafileParser, which checks both headers and then walks the records. Each record is
 * read through a WordReader bounded to that record. Records change the parser's window, fill rule,
 * object table and selected pen and brush, and each polygon record becomes a Shape carrying the
 * pen, brush and fill rule of that moment. Every fault throws MetafileError with a Place that
 * names where it happened, so a returned Metafile holds only paths and draw() just maps the window
 * onto the target.
 */
#include "metafile.h"

#include "units.h"

#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <optional>

namespace forms {

namespace {

// The first double word of the file must equal this.
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
// The placeable header is the key, handle, four box coordinates, units per inch, a reserved double
// word and the checksum. The metafile header starts right after it.
constexpr qsizetype PlaceableHeaderBytes = 22;
// The first record therefore starts at byte 22 + 2 × 9 = 40.
constexpr quint16 MetaHeaderWords = 9;
// Each record starts with a 32-bit size in words, which counts these three words, followed by a
// 16-bit function.
constexpr quint32 RecordHeaderWords = 3;
constexpr double TwipsPerInch = 1440.0;

enum RecordFunction : quint16 {
    EndOfFile = 0x0000,
    SetPolyFillMode = 0x0106,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    PolyPolygon = 0x0538,
};

// Only the low four bits of a pen's style word are the line style.
enum : quint16 { PenSolid = 0, PenNull = 5, PenStyleMask = 0x000F };
enum : quint16 { BrushSolid = 0, BrushNull = 1 };
enum : quint16 { FillAlternate = 1, FillWinding = 2 };

[[noreturn]] void fail(const QString &why)
{
    throw MetafileError(why.toStdString());
}

// Pads to at least four hex digits: 0x106 becomes "0x0106".
QString hex(quint32 value)
{
    return QString("0x%1").arg(value, 4, 16, QChar('0'));
}

// A stretch of the file as a message about a fault names it: a header by
// its name, or a record by its function and the byte it starts at. The
// words are made only for a message, as most files have no fault.
class Place
{
public:
    // Only the pointer is kept, so the name must live as long as the Place. Every use passes a
    // string literal.
    Place(const char *header) : m_header(header) {}
    Place(quint16 function, qsizetype position) : m_function(function), m_position(position) {}

    QString text() const
    {
        if (m_header)
            return QString::fromLatin1(m_header);
        // For example, function 0x0324 at byte 40 gives "record 0x0324 at byte 40".
        return QString("record %1 at byte %2").arg(hex(m_function)).arg(m_position);
    }

private:
    const char *m_header = nullptr;
    quint16 m_function = 0;
    qsizetype m_position = 0;
};

// Little-endian numbers from one stretch of the file. Reading past the
// end of the stretch fails with the stretch's place in the message.
class WordReader
{
public:
    // Reads bytes from begin up to, but not including, end. The reader keeps a reference to data,
    // so the array must outlive it.
    WordReader(const QByteArray &data, qsizetype begin, qsizetype end, Place what)
        : m_data(data), m_position(begin), m_end(end), m_what(what)
    {
    }

    quint16 u16()
    {
        need(2);
        const auto bytes = reinterpret_cast<const uchar *>(m_data.constData()) + m_position;
        m_position += 2;
        // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
        return quint16(bytes[0] | (bytes[1] << 8));
    }

    qint16 i16() { return qint16(u16()); }

    quint32 u32()
    {
        // The low word comes first in the file. Reading it into a local fixes that order, because
        // two u16() calls in one expression would run in an unspecified order.
        const quint32 low = u16();
        return low | (quint32(u16()) << 16);
    }

    QPointF point()
    {
        // As in u32(), x is read into a local so that it is taken before y.
        const qint16 x = i16();
        return QPointF(x, i16());
    }

    qsizetype position() const { return m_position; }

private:
    void need(qsizetype bytes) const
    {
        if (m_end - m_position < bytes)
            fail(m_what.text() + " is cut short");
    }

    const QByteArray &m_data;
    qsizetype m_position;
    qsizetype m_end;
    Place m_what;
};

// An entry of the object table made by a create record. Kind says whether pen or brush is the
// field in use; the other keeps its default.
struct GdiObject
{
    enum class Kind { Pen, Brush } kind;
    QPen pen;
    QBrush brush;
};

QColor fromColorRef(quint32 colorRef)
{
    // A COLORREF holds red in its low byte, then green, then blue: 0x0000FF00 is pure green.
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

} // namespace

// Plays the records of one file into a Metafile, keeping the state that
// the records change: the window, the fill mode, the object table and the
// selected pen and brush.
class MetafileParser
{
public:
    explicit MetafileParser(const QByteArray &data) : m_data(data) {}

    Metafile parse()
    {
        // readHeaders also sets the default window and sizes the object table.
        const qsizetype recordsEnd = readHeaders();
        qsizetype position = PlaceableHeaderBytes + 2 * MetaHeaderWords;
        for (;;) {
            // Without six bytes for a size and a function, no end record can follow.
            if (recordsEnd - position < 2 * RecordHeaderWords)
                fail("the file ends without an end record");
            // This reader is bounded by the end of all records, because the record's own size is
            // not yet known.
            WordReader header(m_data, position, recordsEnd, "record header");
            const quint32 words = header.u32();
            const quint16 function = header.u16();
            const Place where(function, position);
            // A size of zero would leave position where it is and loop forever.
            if (words < RecordHeaderWords)
                fail(where.text() + QString(" has an impossible size of %1 words").arg(words));
            // The check halves the bytes left instead of doubling words, so a huge size cannot
            // overflow. With 10 bytes left, at most 5 words are allowed.
            if (qsizetype(words) > (recordsEnd - position) / 2)
                fail(where.text() + " runs past the end of the file");
            // After the end record, anything else within the record area is ignored.
            if (function == EndOfFile)
                break;
            // The parameters run from just past the 6-byte header to the record's end, so a record
            // too short for its function fails as cut short.
            WordReader params(m_data, header.position(), position + 2 * qsizetype(words), where);
            playRecord(function, params, where);
            position += 2 * qsizetype(words);
        }
        // This is checked after all records because SetWindowExt may change the window, and draw()
        // divides by its width and height.
        if (m_result.m_window.width() == 0 || m_result.m_window.height() == 0)
            fail("the window extent is zero");
        return m_result;
    }

private:
    // Reads the placeable header and the metafile header; returns where
    // the records end.
    qsizetype readHeaders()
    {
        // The placeable reader below is bounded to 22 bytes whatever the data's size, so this
        // check is what keeps it inside the data.
        if (m_data.size() < PlaceableHeaderBytes + 2 * MetaHeaderWords)
            fail("the file is too short for a placeable metafile");
        WordReader placeable(m_data, 0, PlaceableHeaderBytes, "placeable header");
        if (placeable.u32() != PlaceableKey)
            fail("not a placeable metafile: the key is wrong");
        placeable.u16(); // handle, always 0 in a file
        const qint16 left = placeable.i16();
        const qint16 top = placeable.i16();
        const qint16 right = placeable.i16();
        const qint16 bottom = placeable.i16();
        const quint16 unitsPerInch = placeable.u16();
        placeable.u32(); // reserved
        const quint16 checksum = placeable.u16();
        if (checksum != placeableChecksum())
            fail("the checksum of the placeable header is wrong");
        // This makes the twips below and the default window positive in both directions.
        if (right <= left || bottom <= top)
            fail("the bounding box is empty");
        if (unitsPerInch == 0)
            fail("the units per inch are zero");
        // Box size in file units over units per inch gives inches, and inches times 1440 give
        // twips. A box from 0 to 2000 at 1000 units per inch is 2 inches, or 2880 twips.
        m_result.m_twips = QSizeF((right - left) * TwipsPerInch / unitsPerInch,
                                  (bottom - top) * TwipsPerInch / unitsPerInch);
        // The bounding box is the window until SetWindowOrg or SetWindowExt records replace it.
        m_result.m_window = QRectF(left, top, right - left, bottom - top);

        WordReader header(m_data, PlaceableHeaderBytes, m_data.size(), "metafile header");
        const quint16 type = header.u16();
        const quint16 headerWords = header.u16();
        const quint16 version = header.u16();
        const quint32 fileWords = header.u32();
        // The header's object count sets the number of table slots, all empty at first.
        m_objects.resize(header.u16());
        if ((type != 1 && type != 2) || headerWords != MetaHeaderWords
            || (version != 0x0100 && version != 0x0300))
            fail("the metafile header is not a Windows metafile header");
        // fileWords counts the metafile header and the records in words.
        if (qsizetype(fileWords) > (m_data.size() - PlaceableHeaderBytes) / 2)
            fail("the file is truncated");
        return PlaceableHeaderBytes + 2 * qsizetype(fileWords);
    }

    quint16 placeableChecksum() const
    {
        // These are the ten words, 20 bytes, that come before the checksum field.
        WordReader words(m_data, 0, PlaceableHeaderBytes - 2, "placeable header");
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= words.u16();
        return sum;
    }

    void playRecord(quint16 function, WordReader &params, const Place &where)
    {
        switch (function) {
        // The record stores y before x, so y is read first into a local.
        case SetWindowOrg: {
            const qint16 y = params.i16();
            m_result.m_window.moveTopLeft(QPointF(params.i16(), y));
            break;
        }
        // Height is stored before width, as the origin's y is before its x.
        case SetWindowExt: {
            const qint16 height = params.i16();
            m_result.m_window.setSize(QSizeF(params.i16(), height));
            break;
        }
        case SetPolyFillMode:
            setFillMode(params.u16(), where);
            break;
        case CreatePenIndirect:
            createObject(readPen(params, where), where);
            break;
        case CreateBrushIndirect:
            createObject(readBrush(params, where), where);
            break;
        case SelectObject:
            selectObject(params.u16(), where);
            break;
        case DeleteObject:
            // This frees the slot for a later create. A pen or brush already selected was copied,
            // so drawing goes on using it.
            objectAt(params.u16(), where).reset();
            break;
        case Polygon:
            // The point count comes first, then that many x, y pairs.
            addShape(readPolygon(params, params.u16()));
            break;
        case PolyPolygon:
            addShape(readPolyPolygon(params));
            break;
        default:
            // Every other function throws, so a returned Metafile never has records left unplayed.
            fail(where.text() + " is of a kind this reader does not know");
        }
    }

    void setFillMode(quint16 mode, const Place &where)
    {
        if (mode == FillAlternate)
            m_fillRule = Qt::OddEvenFill;
        else if (mode == FillWinding)
            m_fillRule = Qt::WindingFill;
        else
            fail(where.text() + QString(" sets an unknown fill mode %1").arg(mode));
    }

    static GdiObject readPen(WordReader &params, const Place &where)
    {
        const quint16 style = params.u16() & PenStyleMask;
        // The width is the x of a point. A negative width is clamped to 0, which Qt draws as a
        // one-pixel cosmetic pen.
        const qint16 width = params.i16();
        params.i16(); // the height of the width, unused
        const QColor colour = fromColorRef(params.u32());
        GdiObject object{GdiObject::Kind::Pen, {}, {}};
        if (style == PenNull)
            object.pen = QPen(Qt::NoPen);
        else if (style == PenSolid)
            object.pen = QPen(colour, qMax<qint16>(width, 0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        else
            fail(where.text() + QString(" uses an unsupported pen style %1").arg(style));
        return object;
    }

    static GdiObject readBrush(WordReader &params, const Place &where)
    {
        const quint16 style = params.u16();
        const QColor colour = fromColorRef(params.u32());
        params.u16(); // hatch, unused by solid and null brushes
        GdiObject object{GdiObject::Kind::Brush, {}, {}};
        if (style == BrushNull)
            object.brush = QBrush(Qt::NoBrush);
        else if (style == BrushSolid)
            object.brush = QBrush(colour);
        else
            fail(where.text() + QString(" uses an unsupported brush style %1").arg(style));
        return object;
    }

    // A new object takes the lowest free slot of the table.
    void createObject(GdiObject object, const Place &where)
    {
        // Slots are scanned from index 0: with slots 0 and 2 taken, the next create goes to slot
        // 1.
        for (auto &slot : m_objects) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
        fail(where.text() + " finds the object table full");
    }

    std::optional<GdiObject> &objectAt(quint16 index, const Place &where)
    {
        if (index >= m_objects.size())
            fail(where.text() + QString(" names object %1 outside the table").arg(index));
        return m_objects[index];
    }

    void selectObject(quint16 index, const Place &where)
    {
        // objectAt throws for an index outside the table; an empty slot is caught next.
        const auto &object = objectAt(index, where);
        if (!object)
            fail(where.text() + QString(" selects object %1, which does not exist").arg(index));
        // The pen or brush is copied, so deleting or reusing the slot later leaves it unchanged.
        if (object->kind == GdiObject::Kind::Pen)
            m_pen = object->pen;
        else
            m_brush = object->brush;
    }

    static QPolygonF readPolygon(WordReader &params, quint16 count)
    {
        QPolygonF polygon;
        // Each point is still read through the bounded reader, so a count larger than the record
        // fails as cut short.
        polygon.reserve(count);
        for (quint16 i = 0; i < count; ++i)
            polygon << params.point();
        return polygon;
    }

    static std::vector<QPolygonF> readPolyPolygon(WordReader &params)
    {
        // All point counts come first, then all points in the same order: counts 4 and 3 mean 4
        // points for the first polygon, then 3 for the second.
        const quint16 polygonCount = params.u16();
        std::vector<quint16> counts;
        for (quint16 i = 0; i < polygonCount; ++i)
            counts.push_back(params.u16());
        std::vector<QPolygonF> polygons;
        for (quint16 count : counts)
            polygons.push_back(readPolygon(params, count));
        return polygons;
    }

    void addShape(const QPolygonF &polygon) { addShape(std::vector<QPolygonF>{polygon}); }

    void addShape(const std::vector<QPolygonF> &polygons)
    {
        QPainterPath path;
        // The fill rule in force now is stored in the path, so a later SetPolyFillMode leaves this
        // shape alone.
        path.setFillRule(m_fillRule);
        for (const QPolygonF &polygon : polygons) {
            path.addPolygon(polygon);
            // Each polygon is closed, so its outline is stroked back to its first point.
            path.closeSubpath();
        }
        // The current pen and brush are stored by value, so later selects do not change this
        // shape.
        m_result.m_shapes.push_back({path, m_pen, m_brush});
    }

    const QByteArray &m_data;
    Metafile m_result;
    // One optional per slot; an empty optional is a free slot.
    std::vector<std::optional<GdiObject>> m_objects;
    // What a player starts with: a thin black pen, a white brush.
    QPen m_pen{Qt::black, 0};
    QBrush m_brush{Qt::white};
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
};

Metafile Metafile::fromData(const QByteArray &data)
{
    return MetafileParser(data).parse();
}

QSizeF Metafile::naturalSizeTwips() const
{
    return m_twips;
}

QSize Metafile::naturalSizePixels() const
{
    // Twips are divided by 15 and rounded: 2880 twips give 192 pixels.
    return QSize(qRound(m_twips.width() / TwipsPerPixel), qRound(m_twips.height() / TwipsPerPixel));
}

void Metafile::draw(QPainter &painter, const QRectF &target) const
{
    // save() and restore() hand the caller back its own hints, transform, pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The steps apply to a point in reverse order: move the window origin to 0, scale window units
    // to target units, then move to the target's corner. With window (0,0,1000,500) and target
    // (10,10,200,100), point (500,250) becomes (100,50) and then (110,60).
    QTransform windowToTarget;
    windowToTarget.translate(target.left(), target.top());
    windowToTarget.scale(target.width() / m_window.width(), target.height() / m_window.height());
    windowToTarget.translate(-m_window.left(), -m_window.top());
    painter.setTransform(windowToTarget, true);
    for (const Shape &shape : m_shapes) {
        painter.setPen(shape.pen);
        painter.setBrush(shape.brush);
        painter.drawPath(shape.path);
    }
    painter.restore();
}

} // namespace forms
