#include "forms/core/seqinput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace forms;

namespace {

std::unique_ptr<QIODevice> bufferOf(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    return buffer;
}

// Reads every field as text until the input reports its end.
QStringList readAllTexts(const QByteArray &bytes)
{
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

#define BYTES(literal) QByteArray(literal, sizeof(literal) - 1)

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
    EXPECT_FALSE(input.isOpen());
    EXPECT_THROW(input.readText(), InputError);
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
    EXPECT_LE(probe->served(), 64 * 1024);
}

class SequentialInputFile : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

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
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("7.txt")));
    const QString withNul = path(QStringLiteral("2")) + QChar(u'\0') + QStringLiteral(".txt");
    write(QStringLiteral("2"), "a"); // what the name would open if cut at the NUL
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

TEST_F(SequentialInputFile, ReportsAFileWithoutRightToRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const QString name = write(QStringLiteral("5.txt"), "a");
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::WriteOwner));
    EXPECT_EQ(openError(name), QStringLiteral("Не удалось открыть файл «%1»: нет права на чтение.").arg(name));
}

TEST_F(SequentialInputFile, ReportsFewerFieldsNamingTheFile)
{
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
