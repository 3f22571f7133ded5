/*
 * Tests SequentialInput, which reads comma-separated fields from a file name or an opened
 * QIODevice, decoding windows-1251 unless its constructor names another code page. Fields are
 * pulled one at a time with readText, or with readVariant, which yields a number for an unquoted
 * decimal field and text otherwise. Every failure — opening, running out of fields, passing
 * setFieldLimit — arrives as an InputError whose message names the file. Helpers wrap bytes in a
 * QBuffer and read until the error, two custom devices count what the reader takes, and a fixture
 * with a temporary folder covers real files, links, pipes, sockets and devices.
 */
#include "forms/core/seqinput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace forms;

// Shows a text that differs as itself.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

std::unique_ptr<QIODevice> bufferOf(const QByteArray &bytes)
{
    // The buffer is handed over unopened, as open() receives it in these tests.
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    return buffer;
}

// Reads every field as text until the input reports its end.
QStringList readAllTexts(const QByteArray &bytes)
{
    // Any InputError ends the loop, not only running past the end, so the list holds whatever was
    // read before the first error.
    SequentialInput input;
    input.open(bufferOf(bytes), QStringLiteral("test.txt"));
    QStringList fields;
    for (;;) {
        try {
            fields.append(input.readText());
        } catch (const InputError &) {
            return fields;
        }
    }
}

QString cp1251(const QByteArray &bytes)
{
    // The expected text comes from Qt's own windows-1251 decoder, so UndefinedByte checks that the
    // reader agrees with that decoder rather than with a fixed character.
    return QStringDecoder("windows-1251").decode(bytes);
}

struct FieldCase
{
    const char *name;
    QByteArray bytes;
    QStringList fields;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.name;
}

class Fields : public testing::TestWithParam<FieldCase>
{
};

TEST_P(Fields, AreSplitAsWritten)
{
    EXPECT_EQ(readAllTexts(GetParam().bytes), GetParam().fields);
}

// sizeof minus one keeps embedded NUL bytes, which the plain const char * constructor would stop
// at.
#define BYTES(literal) QByteArray(literal, sizeof(literal) - 1)

// The cases fix the splitting rules. CR, LF or CR LF ends a line, and LF CR is two line ends.
// Blank lines and blank-only data give no field, while a comma always opens another field, even an
// empty one at the end. Surrounding blanks are trimmed unless quoted. Text after a closing quote
// is dropped, quotes inside an unquoted field are kept, and an unclosed quote runs to the end of
// the data, line ends included.
INSTANTIATE_TEST_SUITE_P(
    SequentialInput, Fields,
    testing::Values(
        FieldCase{"Empty", "", {}},
        FieldCase{"CommaSeparated", "a,b,c", {"a", "b", "c"}},
        FieldCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        FieldCase{"Lf", "a\nb\n", {"a", "b"}},
        FieldCase{"CrAlone", "a\rb\r", {"a", "b"}},
        FieldCase{"MixedLineEnds", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        FieldCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "b"}},
        FieldCase{"LeadingBlanks", "  a,\t b", {"a", "b"}},
        FieldCase{"TrailingBlanks", "a  ,b\t\r\nc ", {"a", "b", "c"}},
        FieldCase{"InnerBlanksKept", "a  b , c", {"a  b", "c"}},
        FieldCase{"QuotedComma", "\"a, b\",c", {"a, b", "c"}},
        FieldCase{"QuotedKeepsBlanks", " \" a \" ,b", {" a ", "b"}},
        FieldCase{"DoubledQuote", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        FieldCase{"OnlyDoubledQuote", "\"\"\"\"", {"\""}},
        FieldCase{"EmptyQuoted", "\"\",a", {"", "a"}},
        FieldCase{"QuotedLineEnd", "\"a\r\nb\",c", {"a\r\nb", "c"}},
        FieldCase{"AfterClosingQuoteDropped", "\"a\" junk,b", {"a", "b"}},
        FieldCase{"QuoteInsideUnquoted", "a\"b\",c", {"a\"b\"", "c"}},
        FieldCase{"UnterminatedQuote", "a,\"b,c\nd", {"a", "b,c\nd"}},
        FieldCase{"TwoCommas", "a,,b", {"a", "", "b"}},
        FieldCase{"LeadingComma", ",a", {"", "a"}},
        FieldCase{"CommaBeforeLineEnd", "a,\nb", {"a", "", "b"}},
        FieldCase{"CommaAtEnd", "a,", {"a", ""}},
        FieldCase{"CommaAndBlanksAtEnd", "a,  ", {"a", ""}},
        FieldCase{"OnlyComma", ",", {"", ""}},
        FieldCase{"BlankLines", "\n\r\n  \t\na\n\n \nb\n\n", {"a", "b"}},
        FieldCase{"OnlyBlanks", "  \t ", {}},
        FieldCase{"NoLineEndAtEnd", "a\nb", {"a", "b"}},
        FieldCase{"NulByte", BYTES("a\0b,c"), {QString("a") + QChar(u'\0') + "b", "c"}},
        FieldCase{"UndefinedByte", "a\x98z,c", {cp1251("a\x98z"), "c"}},
        FieldCase{"Cyrillic", "\xcf\xf0\xe8\xe2\xe5\xf2, \xa8\xeb\xea\xe0",
                  {QStringLiteral("Привет"), QStringLiteral("Ёлка")}}),
    [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

TEST(SequentialInput, DecodesEveryCyrillicLetterOfCodePage1251)
{
    QByteArray bytes;
    QString letters;
    // Bytes 0xC0 to 0xFF in order must give U+0410 to U+044F in order.
    for (int i = 0; i < 64; ++i) {
        bytes.append(char(0xC0 + i));
        letters.append(QChar(0x0410 + i)); // А to я
    }
    bytes.append("\xa8\xb8");
    letters.append(QStringLiteral("Ёё"));
    EXPECT_EQ(readAllTexts(bytes), QStringList{letters});
}

TEST(SequentialInput, ReadsUnquotedDecimalNumbersAsNumbers)
{
    // Leading zeros, a sign, an exponent, a missing digit before or after the point and
    // surrounding blanks are all accepted. A 20-digit field, beyond any 64-bit integer, still
    // reads as a number.
    const struct
    {
        const char *field;
        double number;
    } numbers[] = {
        {"5", 5}, {"-3.5", -3.5}, {"+2", 2}, {"0", 0}, {"007", 7}, {"1e3", 1000},
        {"2.5E-1", 0.25}, {".5", 0.5}, {"5.", 5}, {"  12  ", 12}, {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto &c : numbers) {
        SequentialInput input;
        input.open(bufferOf(c.field), QStringLiteral("n.txt"));
        const Variant value = input.readVariant();
        EXPECT_TRUE(value.isNumber()) << c.field;
        EXPECT_EQ(value.toNumber(), c.number) << c.field;
    }
}

TEST(SequentialInput, ReadsOtherFieldsAsText)
{
    // Quoted digits, hexadecimal, a second sign or point, an exponent with no digits, and "1e999",
    // which overflows a double, all stay text. A lone comma gives an empty text.
    const struct
    {
        const char *field;
        const char *text;
    } texts[] = {
        {"\"5\"", "5"}, {"5a", "5a"}, {"1 2", "1 2"}, {"1e", "1e"}, {"-", "-"}, {".", "."},
        {",", ""}, {"0x10", "0x10"}, {"1e999", "1e999"}, {"--1", "--1"}, {"1.2.3", "1.2.3"},
    };
    for (const auto &c : texts) {
        SequentialInput input;
        input.open(bufferOf(c.field), QStringLiteral("t.txt"));
        const Variant value = input.readVariant();
        EXPECT_TRUE(value.isText()) << c.field;
        EXPECT_EQ(value.toText(), QString::fromLatin1(c.text)) << c.field;
    }
}

TEST(SequentialInput, ReadsNumberAndTextFieldsInTurn)
{
    SequentialInput input;
    // The same digit is read as a number when unquoted and as text when quoted. readText returns
    // the unquoted " 007" as "007", leading blank trimmed and digits unchanged.
    input.open(bufferOf("7,\"7\", 007\n"), QStringLiteral("3.txt"));
    EXPECT_EQ(input.readVariant(), Variant::fromNumber(7));
    EXPECT_EQ(input.readVariant(), Variant::fromText(QStringLiteral("7")));
    EXPECT_EQ(input.readText(), QStringLiteral("007"));
}

TEST(SequentialInput, HandlesDelimitersAcrossChunkEdges)
{
    // The reader works in chunks of a few KiB, whose edges fall on 64 KiB;
    // put a CR LF and a doubled quote right on that edge.
    const QByteArray longField(64 * 1024 - 1, 'a');
    EXPECT_EQ(readAllTexts(longField + "\r\nb"), (QStringList{longField, "b"}));

    const QByteArray quoted = '"' + QByteArray(64 * 1024 - 2, 'q');
    EXPECT_EQ(readAllTexts(quoted + "\"\"x\",b"),
              (QStringList{quoted.mid(1) + "\"x", "b"}));
}

TEST(SequentialInput, ReadsATenMegabyteFieldWhole)
{
    // With no limit set, a 10 MiB field is read whole, both unquoted and quoted.
    const QByteArray big(10 * 1024 * 1024, 'x');
    EXPECT_EQ(readAllTexts(big + ",\"" + big + "\",end"), (QStringList{big, big, "end"}));
}

TEST(SequentialInput, ReportsReadingPastTheLastField)
{
    SequentialInput input;
    input.open(bufferOf("a,b\n"), QStringLiteral("3.txt"));
    input.readText();
    input.readText();
    try {
        input.readText();
        FAIL() << "read a third field";
    } catch (const InputError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("В файле «3.txt» меньше полей, чем нужно."));
    }
    // Once the fields run out, every later read fails as well, readVariant included.
    EXPECT_THROW(input.readVariant(), InputError);
}

TEST(SequentialInput, ReportsReadingWithoutAnOpenFile)
{
    SequentialInput input;
    EXPECT_FALSE(input.isOpen());
    EXPECT_THROW(input.readText(), InputError);
    input.open(bufferOf("a"), QStringLiteral("a.txt"));
    EXPECT_TRUE(input.isOpen());
    input.close();
    // close() returns the input to the state of one never opened, so reads throw again.
    EXPECT_FALSE(input.isOpen());
    EXPECT_THROW(input.readText(), InputError);
}

QString tooLong(const QString &name, qsizetype limit)
{
    return QStringLiteral("В файле «%1» слишком длинное поле: больше %2 символов.").arg(name).arg(limit);
}

// The fields read with a limit of eight characters, and the message that
// ended the reading.
struct Outcome
{
    QStringList fields;
    QString error;
    // Comparing the fields and the message together lets one EXPECT_EQ cover both.
    bool operator==(const Outcome &) const = default;
};

void PrintTo(const Outcome &outcome, std::ostream *os)
{
    *os << outcome.fields.join(u'|').toStdString() << " / " << outcome.error.toStdString();
}

Outcome readWithLimitOfEight(const QByteArray &bytes)
{
    SequentialInput input;
    // Set before open, and in force for every field read afterwards.
    input.setFieldLimit(8);
    input.open(bufferOf(bytes), QStringLiteral("8.txt"));
    Outcome outcome;
    for (;;) {
        try {
            outcome.fields.append(input.readText());
        } catch (const InputError &error) {
            outcome.error = error.message();
            return outcome;
        }
    }
}

TEST(SequentialInput, CountsEverythingTakenForAFieldAgainstTheLimit)
{
    const QString fewer = QStringLiteral("В файле «8.txt» меньше полей, чем нужно.");
    const QString over = tooLong(QStringLiteral("8.txt"), 8);
    // Everything a field takes counts against the limit of 8 except the delimiter that ends it.
    // "\"1234567\"" with its quotes is 9, "\"12\"\"345\"" is 9, and "    12345" is 9. After
    // "12345" and its line end, four more line ends plus five digits make 9. Nine bare line ends
    // are over the limit, while eight only run out of fields.
    const struct
    {
        const char *what;
        QByteArray bytes;
        Outcome outcome;
    } cases[] = {
        {"fields at the limit, their delimiters apart", "12345678,abcdefgh\r\nABCDEFGH\n",
         {{"12345678", "abcdefgh", "ABCDEFGH"}, fewer}},
        {"one over, unquoted", "ok,123456789,x", {{"ok"}, over}},
        {"one over at the end of the file", "ok,123456789", {{"ok"}, over}},
        {"quotes count", "\"123456\",\"1234567\"", {{"123456"}, over}},
        {"a doubled quote counts twice", "\"12\"\"34\",\"12\"\"345\"", {{"12\"34"}, over}},
        {"blanks in front count", "   12345,    12345", {{"12345"}, over}},
        {"blanks at the end count", "12345   ,12345    ", {{"12345"}, over}},
        {"blank lines in front count", "\n\n\n12345\n\n\n\n\n12345", {{"12345"}, over}},
        {"what follows a closing quote counts", "\"1\"23456,\"1\"234567", {{"1"}, over}},
        {"a quote never closed", "\"1234567\n89", {{}, over}},
        {"nothing but line ends", QByteArray(9, '\n'), {{}, over}},
        {"nothing but blanks", QByteArray(9, ' '), {{}, over}},
        {"line ends up to the limit", QByteArray(8, '\n'), {{}, fewer}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readWithLimitOfEight(c.bytes), c.outcome) << c.what;
}

// Serves a head and then the filler, as if without end, and counts what it
// served; so that a reader that does not stop cannot run away, it fails
// at 64 MiB.
class EndlessDevice : public QIODevice
{
public:
    // Serves m_head byte by byte, then m_filler, for as long as it is asked.
    EndlessDevice(QByteArray head, char filler) : m_head(std::move(head)), m_filler(filler) {}
    bool isSequential() const override { return true; }
    qint64 served() const { return m_served; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_served >= 64 * 1024 * 1024)
            return -1;
        // Each call fills the whole request, so a reader never sees a short read before the 64 MiB
        // stop.
        for (qint64 i = 0; i < maxSize; ++i, ++m_served)
            data[i] = m_served < m_head.size() ? m_head[m_served] : m_filler;
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    char m_filler;
    qint64 m_served = 0;
};

TEST(SequentialInput, StopsReadingAnEndlessFieldAtTheLimit)
{
    const qsizetype limit = 1024 * 1024;
    // The cases cover every way a field can keep growing: unquoted text, an open quote, text after
    // a closing quote, NUL bytes, blanks and line ends. The last case reaches the endless filler
    // only in its twelfth field.
    const struct
    {
        const char *what;
        QByteArray head;
        char filler;
    } cases[] = {
        {"unquoted", "", 'x'},         {"quoted", "\"", 'x'},
        {"after a closing quote", "\"a\"", 'x'}, {"zero bytes", "", '\0'},
        {"blanks", "", ' '},           {"line ends", "", '\n'},
        {"blank lines", "", '\r'},     {"after eleven fields", "1,2,3,4,5,6,7,8,9,10,11,", 'x'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto device = std::make_unique<EndlessDevice>(c.head, c.filler);
        // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so served()
        // counts only what the reader asked for.
        device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // The raw pointer is taken before ownership moves into the input, which keeps the device
        // alive for the checks.
        const EndlessDevice *endless = device.get();

        SequentialInput input;
        input.setFieldLimit(limit);
        input.open(std::move(device), QStringLiteral("endless.txt"));
        QString error;
        try {
            for (int k = 1; k <= 12; ++k)
                input.readText();
        } catch (const InputError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, tooLong(QStringLiteral("endless.txt"), limit));
        // The reader may take at most 64 KiB beyond the head and the limit before reporting the
        // error.
        EXPECT_LE(endless->served(), c.head.size() + limit + 64 * 1024);
    }
}

TEST(SequentialInput, WithoutItsDecoderEveryOpenFails)
{
    const QString cause = QStringLiteral("в системе нет декодера кодировки no-such-code-page");
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("1.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,2,3,4,5,6,7,8,9,10,11,12");
    file.close();

    SequentialInput input("no-such-code-page");
    // A missing file gives the decoder's cause, not a missing-file cause, so the decoder check
    // comes before the file is looked for.
    for (const QString &name : {existing, dir.filePath(QStringLiteral("missing.txt"))}) {
        try {
            input.open(name);
            ADD_FAILURE() << "opened " << name.toStdString();
        } catch (const InputError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(name, cause));
        }
        // A failed open leaves the input closed.
        EXPECT_FALSE(input.isOpen());
    }
    try {
        input.open(bufferOf("a,b"), QStringLiteral("b.txt"));
        ADD_FAILURE() << "opened a buffer";
    } catch (const InputError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Не удалось открыть файл «b.txt»: %1.").arg(cause));
    }
}

// Serves a head, then filler up to a limit, then fails: a reader that goes
// on past what it needs gets an error, or reads the filler.
class ProbeDevice : public QIODevice
{
public:
    explicit ProbeDevice(QByteArray head) : m_head(std::move(head)) {}
    bool isSequential() const override { return true; }
    qint64 served() const { return m_served; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_served >= Limit)
            return -1;
        // Serves at most up to 4 MiB in total, filling past the head with one byte value, and
        // returns -1 after that.
        const qint64 count = std::min(maxSize, Limit - m_served);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = m_served + i;
            data[i] = at < m_head.size() ? m_head[at] : '\x98';
        }
        m_served += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    static constexpr qint64 Limit = 4 * 1024 * 1024;
    QByteArray m_head;
    qint64 m_served = 0;
};

// 30 bytes holding the numbers 1 to 12, six to a line, each line ended by CR LF.
const QByteArray TwelveFields = "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n";

TEST(SequentialInput, ReadsTwelveFieldsWithoutReadingTheRest)
{
    auto device = std::make_unique<ProbeDevice>(TwelveFields);
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const ProbeDevice *probe = device.get();

    SequentialInput input;
    input.open(std::move(device), QStringLiteral("1.txt"));
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(input.readVariant(), Variant::fromNumber(k));
    // Though 4 MiB are on offer, at most 64 KiB may be read to return twelve fields.
    EXPECT_LE(probe->served(), 64 * 1024);
}

class SequentialInputFile : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The QFile closes when it goes out of scope at the end. The full file name is returned for
    // opening.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The message of the InputError that opening the file gives.
    static QString openError(const QString &fileName)
    {
        SequentialInput input;
        try {
            input.open(fileName);
        } catch (const InputError &error) {
            EXPECT_FALSE(input.isOpen());
            return error.message();
        }
        ADD_FAILURE() << "opened " << fileName.toStdString();
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(SequentialInputFile, ReadsFieldsFromAFileByName)
{
    const QString name = write(QStringLiteral("3.txt"), "\xc4\xe0, \"1, 2\"\r\n42\r\n");
    SequentialInput input;
    input.open(name);
    EXPECT_EQ(input.readText(), QStringLiteral("Да"));
    EXPECT_EQ(input.readText(), QStringLiteral("1, 2"));
    EXPECT_EQ(input.readVariant(), Variant::fromNumber(42));
    EXPECT_THROW(input.readText(), InputError);
    input.close();

    // Opened again, it starts from the first field.
    input.open(name);
    EXPECT_EQ(input.readText(), QStringLiteral("Да"));
}

TEST_F(SequentialInputFile, ReadsTwelveFieldsOfAHugeFile)
{
    // Twelve fields, then a gigabyte of zero bytes that the file system
    // need not store.
    QFile file(path(QStringLiteral("1.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TwelveFields);
    // Extending the file to 1 GiB adds zero bytes after the twelfth field's CR LF, which ends that
    // field, so reading the twelve fields does not depend on the rest.
    ASSERT_TRUE(file.resize(qint64(1) << 30));
    file.close();

    SequentialInput input;
    input.open(file.fileName());
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(input.readText(), QString::number(k));
    input.close();
}

TEST_F(SequentialInputFile, ReportsAFileThatCannotBeOpened)
{
    // A folder named like a text file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("7.txt")));
    const QString withNul = path(QStringLiteral("2")) + QChar(u'\0') + QStringLiteral(".txt");
    // A file named "2" exists, so a name cut short at the NUL would open it instead of failing.
    write(QStringLiteral("2"), "a"); // what the name would open if cut at the NUL
    // ".txt" is relative and missing from the working folder. 300 nines make a name longer than
    // the file system takes. "missing/3.txt" lies in a folder that does not exist.
    const struct
    {
        QString name;
        const char *cause;
    } cases[] = {
        {path(QStringLiteral("missing.txt")), "нет такого файла"},
        {QStringLiteral(".txt"), "нет такого файла"},
        {path(QStringLiteral("7.txt")), "это папка, а не файл"},
        {withNul, "в имени есть нулевой символ"},
        {path(QString(300, u'9') + QStringLiteral(".txt")), "слишком длинное имя"},
        {path(QStringLiteral("missing/3.txt")), "нет такого файла"},
    };
    for (const auto &c : cases) {
        const QString expected = QStringLiteral("Не удалось открыть файл «%1»: %2.")
                                     .arg(c.name, QString::fromUtf8(c.cause));
        EXPECT_EQ(openError(c.name), expected);
    }
}

TEST_F(SequentialInputFile, ReadsOnlyRegularFilesAlsoBehindALink)
{
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("folder")));
    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("pipe")));
    const QByteArray socketName = QFile::encodeName(path(QStringLiteral("socket")));
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less keeps room for the terminating zero, which the zeroed address supplies.
    ASSERT_LT(socketName.size(), qsizetype(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, socketName.constData(), socketName.size());
    // bind creates the socket's entry in the folder, which the link then points at.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);

    const QString regular = write(QStringLiteral("regular.txt"), "a,b");
    const struct
    {
        const char *target;
        const char *cause;
    } cases[] = {
        {"/dev/zero", "это устройство, а не обычный файл"},
        {"/dev/null", "это устройство, а не обычный файл"},
        {folder.constData(), "это папка, а не файл"},
        {pipe.constData(), "это именованный канал, а не обычный файл"},
        {socketName.constData(), "это не обычный файл"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target);
        const QString link = path(QStringLiteral("link.txt"));
        // QFile::link fails if the link already exists, so the previous case's link is removed
        // first.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(QFile::decodeName(c.target), link));
        const QString expected = QStringLiteral("Не удалось открыть файл «%1»: %2.");
        EXPECT_EQ(openError(link), expected.arg(link, QString::fromUtf8(c.cause)));
        const QString direct = QFile::decodeName(c.target);
        // Each target is also opened directly, by its own name, and must give the same cause.
        EXPECT_EQ(openError(direct), expected.arg(direct, QString::fromUtf8(c.cause)));
    }
    ::close(listener);

    // A link to a regular file reads it.
    const QString link = path(QStringLiteral("regular-link.txt"));
    ASSERT_TRUE(QFile::link(regular, link));
    SequentialInput input;
    input.open(link);
    EXPECT_EQ(input.readText(), QStringLiteral("a"));
}

TEST_F(SequentialInputFile, RefusesANamedPipeWithoutWaitingForAWriter)
{
    const QString pipe = path(QStringLiteral("3.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A POSIX open of a FIFO for reading blocks until a writer appears, so the attempt runs on
    // another thread with a time limit.
    auto opening = std::async(std::launch::async, [&pipe] { return openError(pipe); });
    if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A writer lets the waiting open go on, so that the test can end.
        const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        opening.wait();
        ::close(writer);
        FAIL() << "the open waited for a writer";
    }
    EXPECT_EQ(opening.get(),
              QStringLiteral("Не удалось открыть файл «%1»: это именованный канал, а не обычный файл.").arg(pipe));
}

TEST_F(SequentialInputFile, ReportsAFileWithoutRightToRead)
{
    // Read permission does not stop root, so for root the expected failure cannot happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const QString name = write(QStringLiteral("5.txt"), "a");
    // Only the owner's write right remains, so reading is refused.
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::WriteOwner));
    EXPECT_EQ(openError(name), QStringLiteral("Не удалось открыть файл «%1»: нет права на чтение.").arg(name));
}

TEST_F(SequentialInputFile, ReportsFewerFieldsNamingTheFile)
{
    // The message must name the file by the full path it was opened with.
    const QString name = write(QStringLiteral("4o.txt"), "a,b,c\r\n");
    SequentialInput input;
    input.open(name);
    for (int k = 1; k <= 3; ++k)
        input.readText();
    try {
        input.readText();
        FAIL() << "read a fourth field";
    } catch (const InputError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("В файле «%1» меньше полей, чем нужно.").arg(name));
    }
}

} // namespace
