// Loading a round from its two files when the host changes the round field.
#include "boardtest.h"

#include "forms/core/seqinput.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Round files are read as Windows-1251, so test data is written in that encoding.
QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// Fields "<prefix> 1" to "<prefix> <count>", one to a line.
QByteArray twelveFields(const QString &prefix, int count = 12)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes += cp1251(QString("%1 %2").arg(prefix).arg(k)) + "\r\n";
    return bytes;
}

// The tests probe exactly this many characters and one more.
constexpr qint64 FieldLimit = forms::SequentialInput::DefaultFieldLimit;

// A file of size zero bytes, which the file system need not store, with
// the tail after them.
void writeSparse(const QString &name, qint64 size, const QByteArray &tail = {})
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    // Resizing fills the file with zero bytes up to `size` without writing them.
    ASSERT_TRUE(file.resize(size));
    // The tail goes after the zeros. An empty tail leaves a file of zeros alone.
    ASSERT_TRUE(file.seek(size));
    file.write(tail);
}

} // namespace

// Runs each test in its own temporary folder, made current. The board looks for round N as "N.txt"
// (questions) and "No.txt" (answers) there.
class RoundTest : public BoardTest
{
protected:
    QTemporaryDir folder;
    // Read at construction, before `SetUp` changes the current folder.
    QString startFolder = QDir::currentPath();

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    // Restores the folder, so later tests find their paths and the temporary one can be removed.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Static, so the capture-less lambdas in the failure table can call it.
    static void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }
    static void writeRound(const QString &round, const QString &prefix)
    {
        write(round + ".txt", twelveFields("Вопрос " + prefix));
        write(round + "o.txt", twelveFields("Ответ " + prefix));
    }

    forms::TextBox *roundField() { return control<forms::TextBox>("Text1"); }

    // The host replaces the field's text in one change (as by pasting).
    void changeRoundTo(const QString &text)
    {
        roundField()->setText(text);
        emit roundField()->textEdited(text);
    }
    // Every key is an edit of its own. Typing "12" therefore asks for round "1" first and then
    // round "12".
    void type(const QString &keys)
    {
        roundField()->setFocus();
        QTest::keyClicks(roundField(), keys);
    }

    // A failure needs both marks: a tooltip with the reason and a red background.
    bool showsFailure() { return !roundField()->toolTip().isEmpty() && isRed(roundField()); }
    static bool isRed(QWidget *widget)
    {
        const QColor back = widget->palette().color(QPalette::Base);
        // Red means strong red with green and blue well below it. A white or grey base fails all
        // three.
        return back.red() > 200 && back.green() < 160 && back.blue() < 160;
    }
};

TEST_F(RoundTest, LoadsTheFirstTwelveFieldsAndResetsTheBoard)
{
    // Fields are split at commas and line ends: "5,6,7,8" gives fields 5 to 8 and "12,тринадцатый"
    // gives 12 and 13. Only the first twelve load, so "тринадцатый" and 14 are dropped. Quotes
    // keep a comma in, and leading spaces go.
    write("3.txt", cp1251("Первый\r\n2\r\n\"Москва, Кремль\"\r\n   с отступом\r\n"
                          "5,6,7,8\r\n9\r\n10\r\n11\r\n12,тринадцатый\r\n14\r\n"));
    // All answers sit on one line. "в, г" stays whole, and "а13" is the thirteenth field, which is
    // dropped.
    write("3o.txt", cp1251("а1,2,\"в, г\",а4,а5,а6,а7,а8,а9,а10,а11,а12,а13"));
    form.Questions[0] = forms::Variant::fromText("не трогать");
    // Some play before the load: two cells open, a point, an open question.
    clickCell(1);
    click("Command1");
    clickCell(7);

    type("3");

    EXPECT_EQ(form.Questions[1], forms::Variant::fromText("Первый"));
    // A question that reads as a number is stored as one; the text "2" becomes the number 2.
    EXPECT_EQ(form.Questions[2], forms::Variant::fromNumber(2));
    EXPECT_EQ(form.Questions[3], forms::Variant::fromText("Москва, Кремль"));
    EXPECT_EQ(form.Questions[4], forms::Variant::fromText("с отступом"));
    EXPECT_EQ(form.Questions[12], forms::Variant::fromNumber(12));
    EXPECT_EQ(form.Answers[1], "а1");
    // Answers are held as text, so the same "2" stays a string here.
    EXPECT_EQ(form.Answers[2], "2");
    EXPECT_EQ(form.Answers[3], "в, г");
    EXPECT_EQ(form.Answers[12], "а12");
    // Loading fills indices 1 to 12 only.
    EXPECT_EQ(form.Questions[0], forms::Variant::fromText("не трогать"));

    // A load reopens all cells, zeroes both scores and clears the question and answer labels.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_TRUE(shown(cell(n)->objectName())) << n;
        EXPECT_FALSE(cell(n)->value()) << n;
    }
    EXPECT_EQ(caption("Label2"), "0");
    EXPECT_EQ(caption("Label3"), "0");
    EXPECT_EQ(caption("Label1"), "");
    EXPECT_EQ(caption("Label7"), "");
    EXPECT_FALSE(showsFailure());
    EXPECT_EQ(roundField()->text(), "3");
}

TEST_F(RoundTest, ALoadLeavesTheCountdownAndTheRevealAlone)
{
    writeRound("1", "первого тура");
    clickCell(2);
    tickToStop();
    click("Command3");
    clickCell(3);
    form.OnTimer1Timer();
    ASSERT_EQ(caption("Label5"), " 2");

    type("1");

    EXPECT_EQ(form.Questions[1].toText(), "Вопрос первого тура 1");
    // The countdown keeps its step and its timer across the load.
    EXPECT_EQ(caption("Label5"), " 2");
    EXPECT_EQ(form.Countdown, 2);
    EXPECT_TRUE(timer()->isEnabled());
    EXPECT_TRUE(shown("Command3"));
    // The reveal stays on, but the cleared answer label shows nothing.
    EXPECT_TRUE(shown("Label7")); // revealed, now empty
    EXPECT_EQ(caption("Label7"), "");
    EXPECT_TRUE(control<forms::OptionButton>("Option20")->value());
    tickToStop();
    EXPECT_EQ(caption("Label5"), "STOP");
    clickCell(4);
    // After the load, a cell's answer comes from the new round.
    EXPECT_EQ(caption("Label7"), "Ответ первого тура 4");
}

struct FailureCase
{
    const char *what;
    std::function<void()> prepare;
    QString round;
    // The name the tooltip must quote between « and ».
    QString fileNamed;
    QString cause = {}; // checked where given
};

TEST_F(RoundTest, ARoundThatCannotLoadLeavesEverythingAndSaysWhy)
{
    writeRound("1", "первого тура");
    // Each case breaks one of the two files of a round. The board must refuse it and name the
    // failing file.
    const FailureCase cases[] = {
        {"no question file", [] {}, "4", "4.txt"},
        {"no answer file", [] { write("5.txt", twelveFields("в")); }, "5", "5o.txt"},
        {"a folder named 3.txt",
         [] {
             QDir().mkdir("3.txt");
             write("3o.txt", twelveFields("о"));
         },
         "3", "3.txt"},
        {"an empty question file",
         [] {
             write("7.txt", {});
             write("7o.txt", twelveFields("о"));
         },
         "7", "7.txt"},
        {"eleven questions",
         [] {
             write("8.txt", twelveFields("в", 11));
             write("8o.txt", twelveFields("о"));
         },
         "8", "8.txt"},
        {"eleven answers",
         [] {
             write("9.txt", twelveFields("в"));
             write("9o.txt", twelveFields("о", 11));
         },
         "9", "9o.txt"},
        {"the empty round name", [] { write("o.txt", twelveFields("о")); }, "", ".txt"},
        {"a folder that does not exist", [] {}, "нет/1", "нет/1.txt"},
        {"a named pipe",
         [] {
             ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
             write("pipeo.txt", twelveFields("о"));
         },
         "pipe", "pipe.txt", "это именованный канал, а не обычный файл"},
        {"a link to /dev/zero",
         [] {
             write("zero.txt", twelveFields("в"));
             ASSERT_TRUE(QFile::link("/dev/zero", "zeroo.txt"));
         },
         "zero", "zeroo.txt", "это устройство, а не обычный файл"},
        {"a link to a folder",
         [] {
             QDir().mkdir("folder");
             ASSERT_TRUE(QFile::link("folder", "linked.txt"));
             write("linkedo.txt", twelveFields("о"));
         },
         "linked", "linked.txt", "это папка, а не файл"},
        {"four sparse gigabytes without a delimiter",
         [] {
             writeSparse("huge.txt", qint64(4) << 30);
             write("hugeo.txt", twelveFields("о"));
         },
         "huge", "huge.txt", "слишком длинное поле"},
        {"an answer one character over the limit",
         [] {
             write("over.txt", twelveFields("в"));
             writeSparse("overo.txt", FieldLimit + 1);
         },
         "over", "overo.txt", "слишком длинное поле"},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Loading round 1 resets the board and clears the previous case's failure marks, so each
        // case starts alike.
        changeRoundTo("1");
        ASSERT_FALSE(showsFailure());
        // Play after the load: cells 6 and 2 hidden, one point for the second team, question 2
        // open.
        clickCell(6);
        click("Command2");
        clickCell(2);
        // Whole copies, so a failed load that had filled only some entries would show up. For
        // example, "eleven questions" would otherwise change entries 1 to 11.
        const auto questions = form.Questions;
        const auto answers = form.Answers;

        c.prepare();
        // `prepare` runs before the change, so the files exist when the name arrives.
        changeRoundTo(c.round);

        EXPECT_EQ(form.Questions, questions);
        EXPECT_EQ(form.Answers, answers);
        EXPECT_FALSE(shown("Option6"));
        EXPECT_FALSE(shown("Option2"));
        EXPECT_EQ(caption("Label3"), " 1");
        EXPECT_EQ(caption("Label1"), "Вопрос первого тура 2");
        EXPECT_EQ(caption("Label7"), "Ответ первого тура 2");
        EXPECT_TRUE(showsFailure());
        EXPECT_TRUE(roundField()->toolTip().contains("«" + c.fileNamed + "»"))
            << roundField()->toolTip().toStdString();
        // An empty `cause` is contained in every string, so cases without one pass this check.
        EXPECT_TRUE(roundField()->toolTip().contains(c.cause)) << roundField()->toolTip().toStdString();
    }
    // A good load afterwards removes both the red background and the tooltip.
    changeRoundTo("1");
    EXPECT_FALSE(isRed(roundField()));
    EXPECT_EQ(roundField()->toolTip(), "");
}

TEST_F(RoundTest, AnUnreadableFileLeavesEverythingAndSaysWhy)
{
    // Removing permissions does not stop root from reading, so the failure could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeRound("1", "первого тура");
    writeRound("6", "шестого тура");
    // An empty permission set clears every read, write and execute bit.
    QFile::setPermissions("6o.txt", {});
    type("1");
    clickCell(1);
    // Round 6's question file is readable, yet nothing of it may load while its answers cannot be
    // read.
    changeRoundTo("6");
    EXPECT_EQ(form.Questions[1].toText(), "Вопрос первого тура 1");
    EXPECT_FALSE(shown("Option1"));
    EXPECT_TRUE(showsFailure());
    EXPECT_TRUE(roundField()->toolTip().contains("6o.txt"));
}

struct OddCase
{
    const char *what;
    QByteArray questionFile;
    int entry;
    QString expected;
};

TEST_F(RoundTest, OddRoundsLoadAsDecoded)
{
    // Eleven more fields after the odd first one, so every file still has twelve.
    const QByteArray eleven = twelveFields("в", 11);
    const QByteArray tenMegabytes(10 * 1024 * 1024, '\xFF');
    const OddCase cases[] = {
        {"NUL bytes", QByteArray("a\0b\r\n", 5) + eleven, 1, QString("a") + QChar(u'\0') + "b"},
        {"the byte 0x98", "\x98\xe4\x98\r\n" + eleven, 1,
         QChar(0x98) + QStringLiteral("д") + QChar(0x98)},
        {"a ten-megabyte field", tenMegabytes + "\r\n" + eleven, 1, QString(tenMegabytes.size(), u'я')},
        {"CR-only line ends", cp1251("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\rДвенадцать\r"), 12, "Двенадцать"},
        {"a quote never closed in the last field", eleven + cp1251("\"без конца,\r\nи дальше"), 12,
         "без конца,\r\nи дальше"},
    };
    for (const OddCase &c : cases) {
        SCOPED_TRACE(c.what);
        write("odd.txt", c.questionFile);
        write("oddo.txt", twelveFields("о"));
        changeRoundTo("odd");
        EXPECT_FALSE(showsFailure()) << roundField()->toolTip().toStdString();
        EXPECT_EQ(form.Questions[c.entry].toText(), c.expected);
        EXPECT_EQ(form.Answers[12], "о 12");
        // Leaves the field on a name with no files before the next case.
        changeRoundTo("");
    }
}

TEST_F(RoundTest, AFieldAtTheLimitLoads)
{
    // Exactly `FieldLimit` zero bytes, then CR LF and eleven more questions. The first question is
    // that many NUL characters.
    writeSparse("limit.txt", FieldLimit, "\r\n" + twelveFields("в", 11));
    // In the answers, a comma ends the long field. Answer 2 is then the first of the eleven
    // written, "о 1".
    writeSparse("limito.txt", FieldLimit, "," + twelveFields("о", 11));
    changeRoundTo("limit");
    EXPECT_FALSE(showsFailure()) << roundField()->toolTip().toStdString();
    EXPECT_EQ(form.Questions[1].toText(), QString(FieldLimit, QChar(u'\0')));
    EXPECT_EQ(form.Questions[12].toText(), "в 11");
    EXPECT_EQ(form.Answers[1].size(), FieldLimit);
    EXPECT_EQ(form.Answers[2], "о 1");
    EXPECT_EQ(form.Answers[12], "о 11");
}

TEST_F(RoundTest, TypingTwelveEndsOnRoundTwelve)
{
    writeRound("12", "двенадцатого тура");
    for (bool roundOneHasFiles : {true, false}) {
        SCOPED_TRACE(roundOneHasFiles ? "round 1 has files" : "round 1 has none");
        if (roundOneHasFiles)
            writeRound("1", "первого тура");
        else
            QFile::remove("1.txt");
        roundField()->clear();
        type("12");
        EXPECT_EQ(form.Questions[1].toText(), "Вопрос двенадцатого тура 1");
        EXPECT_EQ(form.Answers[12], "Ответ двенадцатого тура 12");
        EXPECT_FALSE(showsFailure());
    }
}

TEST_F(RoundTest, TheSampleRoundsLoad)
{
    // `EXAMPLES_DIR` holds the sample rounds; `TearDown` restores the folder afterwards.
    QDir::setCurrent(EXAMPLES_DIR);
    type("1");
    EXPECT_FALSE(showsFailure()) << roundField()->toolTip().toStdString();
    EXPECT_EQ(form.Questions[1].toText(), "Столица Австралии?");
    EXPECT_EQ(form.Questions[6], forms::Variant::fromNumber(1961));
    EXPECT_TRUE(form.Questions[3].toText().contains("«Евгений Онегин», Пушкин"));
    EXPECT_EQ(form.Answers[8], "Шишкин, с Савицким");
    EXPECT_EQ(form.Answers[12], "Голубь");

    // Backspace leaves the field empty, so typing "2" asks for round 2 and not "12".
    QTest::keyClick(roundField(), Qt::Key_Backspace);
    type("2");
    EXPECT_FALSE(showsFailure()) << roundField()->toolTip().toStdString();
    EXPECT_EQ(form.Questions[1].toText(), "Столица Канады?");
    // A numeric sample question loads as a number, as in round 1's question 6.
    EXPECT_EQ(form.Questions[10], forms::Variant::fromNumber(1703));
    EXPECT_EQ(form.Answers[6], "Миля, на 609 метров");
    EXPECT_EQ(form.Questions[12].toText(), "Сколько нот в октаве, не считая полутонов?");
    EXPECT_EQ(form.Answers[12], "Семь");
}
