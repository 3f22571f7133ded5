// The sample rounds in examples/, as a host first meets them: each loads,
// no comma splits a field, and every question and answer fits its label on
// the board at the window's own size.
#include "boardtest.h"

#include "forms/core/seqinput.h"

#include <QDir>
#include <QFontMetrics>

namespace {

// The rounds in the folder: every N with both N.txt and No.txt.
QStringList roundsIn(const QDir &folder)
{
    QStringList rounds;
    for (const QString &answerFile : folder.entryList({"*o.txt"}, QDir::Files, QDir::Name)) {
        const QString round = answerFile.chopped(5);
        if (folder.exists(round + ".txt"))
            rounds << round;
    }
    return rounds;
}

// How many fields the file holds, read as the board reads them.
int fieldCount(const QString &fileName)
{
    forms::SequentialInput input;
    input.open(fileName);
    int count = 0;
    try {
        for (;;) {
            input.readText();
            ++count;
        }
    } catch (const forms::InputError &) {
        // past the last field
    }
    return count;
}

// The part of a label that lies inside the board's client area, in the
// label's own coordinates.
QRect shownPart(const forms::Label &label)
{
    const QRect board = label.parentWidget()->rect().translated(-label.pos());
    return label.contentsRect() & board;
}

// Where the caption's lines land in the label: wrapped at word boundaries
// within its width, in its font and alignment, as the label draws them.
QRect drawnPart(const forms::Label &label, const QString &caption)
{
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return QFontMetrics(label.font()).boundingRect(label.contentsRect(), flags, caption);
}

class SampleRound : public BoardTest
{
protected:
    QString startFolder = QDir::currentPath();

    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(EXAMPLES_DIR)); }
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Types the round's name into the round field, as the host does.
    void load(const QString &round)
    {
        auto *field = control<forms::TextBox>("Text1");
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, round);
        ASSERT_TRUE(field->toolTip().isEmpty()) << field->toolTip().toStdString();
    }

    void expectFits(const char *labelName, const QString &caption, const QString &round, int cell)
    {
        const forms::Label &label = *this->label(labelName);
        const QRect drawn = drawnPart(label, caption);
        const QRect shown = shownPart(label);
        EXPECT_TRUE(shown.contains(drawn))
            << "round " << round.toStdString() << ", cell " << cell << ", " << labelName << ": \""
            << caption.toStdString() << "\" takes " << drawn.width() << " x " << drawn.height()
            << " px; " << shown.width() << " x " << shown.height() << " px show";
    }
};

TEST_F(SampleRound, TheLabelsShowWhatTheBoardLeavesInSight)
{
    // The question label whole; of the answer label only its top 70 px,
    // the rest lies below the client area.
    EXPECT_EQ(shownPart(*label("Label1")).size(), QSize(601, 161));
    EXPECT_EQ(shownPart(*label("Label7")).size(), QSize(785, 70));
}

TEST_F(SampleRound, EachFileHoldsExactlyTwelveFields)
{
    const QStringList rounds = roundsIn(QDir::current());
    EXPECT_GE(rounds.size(), 2);
    for (const QString &round : rounds) {
        // A thirteenth field is a sign of a comma left unquoted.
        EXPECT_EQ(fieldCount(round + ".txt"), 12) << round.toStdString() << ".txt";
        EXPECT_EQ(fieldCount(round + "o.txt"), 12) << round.toStdString() << "o.txt";
    }
}

TEST_F(SampleRound, EveryQuestionAndAnswerFitsItsLabel)
{
    for (const QString &round : roundsIn(QDir::current())) {
        load(round);
        for (int cell = 1; cell <= 12; ++cell) {
            clickCell(cell);
            const QString question = caption("Label1");
            const QString answer = caption("Label7");
            EXPECT_FALSE(question.isEmpty()) << round.toStdString() << ", cell " << cell;
            EXPECT_FALSE(answer.isEmpty()) << round.toStdString() << ", cell " << cell;
            expectFits("Label1", question, round, cell);
            expectFits("Label7", answer, round, cell);
        }
    }
}

} // namespace
