// The board at start, the countdown, the cells, the scores and the reveal.
#include "boardtest.h"
#include "ink.h"

#include "forms/widgets/units.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

using forms::twipsRect;

namespace {

// Pairs a cell's number `n` with the group index the board must give that cell. The number is also
// the caption the cell shows.
struct CellRow
{
    // The cell's number, from 1 to 12. `cell(n)` finds the cell by it, and its caption must read
    // the same.
    int n;
    // The group index that `CellsAreGraphicalWithTheirFixedGroupIndex` expects for cell `n`.
    // Several cells share an index, for example 2 and 5 both have 1.
    int index;
};

// Each cell's fixed index in its own control group; not its number.
const CellRow CellTable[] = {
    {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 4},
    {7, 3}, {8, 2}, {9, 5}, {10, 6}, {11, 7}, {12, 8},
};

// Records the captions that a label actually paints.
class PaintedCaptions : public QObject
{
public:
    // Installs itself as the label's event filter at once, so every paint after construction is
    // seen.
    explicit PaintedCaptions(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    // One entry per paint whose text differs from the last one recorded. A caption that is
    // repainted unchanged appears once.
    QStringList captions;

protected:
    // A caption is recorded only when a paint happens. A caption that is set and then replaced
    // before any repaint never enters the list, so a test must let the event loop run between
    // changes.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint
            && (captions.isEmpty() || captions.last() != m_label->text()))
            captions << m_label->text();
        // Returning false lets the label still paint; the filter only watches.
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

using StartState = BoardTest;

// Index 0 of `Questions` and `Answers` is checked too. A round load must leave it alone, as
// `RoundTest` shows.
TEST_F(StartState, NothingOpenNothingSelectedScoresZero)
{
    EXPECT_EQ(form.windowTitle(), "Тервик");
    for (int n = 1; n <= 12; ++n) {
        EXPECT_TRUE(shown(cell(n)->objectName())) << n;
        EXPECT_FALSE(cell(n)->value()) << n;
    }
    // `Option20` holds the group's selection, so all twelve cells read as unselected.
    EXPECT_TRUE(control<forms::OptionButton>("Option20")->value());
    EXPECT_EQ(caption("Label2"), "0");
    EXPECT_EQ(caption("Label3"), "0");
    EXPECT_EQ(caption("Label1"), "");
    EXPECT_EQ(caption("Label5"), "");
    EXPECT_EQ(caption("Label7"), "");
    EXPECT_FALSE(shown("Label7"));
    EXPECT_FALSE(shown("Command3"));
    EXPECT_FALSE(timer()->isEnabled());
    // One countdown step per second; `RealTimerStopsFourSecondsAfterTheClick` relies on this
    // interval.
    EXPECT_EQ(timer()->interval(), 1000);
    EXPECT_EQ(form.Countdown, 0);
    EXPECT_FALSE(sound()->isEnabled());
    EXPECT_EQ(sound()->activations(), 0);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_TRUE(form.Questions[k].isEmpty());
        EXPECT_TRUE(form.Answers[k].isEmpty());
    }
}

TEST_F(StartState, CellsAreGraphicalWithTheirFixedGroupIndex)
{
    for (const CellRow &row : CellTable) {
        forms::OptionButton *button = cell(row.n);
        EXPECT_EQ(button->caption(), QString::number(row.n));
        EXPECT_EQ(button->groupIndex(), row.index) << row.n;
        EXPECT_EQ(button->buttonStyle(), forms::OptionButton::Style::Graphical);
        // The expected size is built by `twipsRect`, so it uses the same conversion to pixels as
        // the form itself.
        EXPECT_EQ(button->size(), twipsRect(0, 0, 2295, 2025).size());
    }
}

TEST_F(StartState, EachNumberIsCentredOnItsCell)
{
    for (int n = 1; n <= 12; ++n) {
        forms::OptionButton *button = cell(n);
        // Looks for ink in the face's text colour within the button less a 5 px border. This keeps
        // the edge drawing of the graphical style out of the box.
        const QRect ink = inkBox(button, button->face().text, button->rect().adjusted(5, 5, -5, -5));
        ASSERT_FALSE(ink.isEmpty()) << n;
        const QPointF off = inkOffCentre(button, ink);
        // A tolerance of 4 px each way allows for glyph shapes; a number drawn in a corner would
        // miss it by far.
        EXPECT_LE(std::abs(off.x()), 4) << "cell " << n;
        EXPECT_LE(std::abs(off.y()), 4) << "cell " << n;
    }
}

TEST_F(StartState, WindowAtItsStoredPlaceAndSize)
{
    EXPECT_EQ(form.geometry(), twipsRect(4485, 1395, 12285, 11010));
    EXPECT_FALSE(form.isMaximized());
    EXPECT_FALSE(form.isMinimized());
    // The answer label reaches below the client area.
    EXPECT_GT(control("Label7")->geometry().bottom(), form.height());
}

TEST_F(StartState, ResizingMovesAndScalesNothing)
{
    QList<QRect> before;
    // Only direct children are compared, since nested widgets move with their parent anyway.
    const auto controls = form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *widget : controls)
        before << widget->geometry();
    form.resize(1200, 1000);
    // Lets the resize events be handled before the geometries are read again.
    QTest::qWait(20);
    // The same `controls` list is read again, so index `i` pairs each widget with its own earlier
    // rectangle.
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), before[i]) << controls[i]->objectName().toStdString();
}

TEST_F(StartState, TabOrder)
{
    const QStringList expected = {"Option1", "Option2", "Option20", "Option3", "Option4", "Option5",
                                  "Option8", "Option7", "Option6", "Option9", "Option10", "Option11",
                                  "Option12", "Command1", "Command2", "Text1", "Command3"};
    QStringList order;
    QWidget *widget = control("Option1");
    // Walks the whole focus chain once round, back to `Option1`. Only widgets that take tab focus
    // are listed, so labels and the timer stay out.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != control("Option1"));
    EXPECT_EQ(order, expected);
}

using Countdown = BoardTest;

TEST_F(Countdown, FiveStepsThenStopAndTheBell)
{
    // Records what the countdown label actually shows, not just its last text. This proves each
    // step reached the screen.
    PaintedCaptions painted(label("Label5"));
    const int beepsBefore = forms::beepCount();
    clickCell(7);
    // 10 ms lets the repaint happen but stays far below the 1000 ms interval. Only the direct
    // `OnTimer1Timer` calls advance the countdown.
    QTest::qWait(10);
    EXPECT_EQ(caption("Label5"), " 1");
    EXPECT_TRUE(timer()->isEnabled());
    for (int step = 2; step <= 4; ++step) {
        form.OnTimer1Timer();
        QTest::qWait(10);
        EXPECT_EQ(caption("Label5"), " " + QString::number(step));
        EXPECT_TRUE(timer()->isEnabled());
        EXPECT_FALSE(shown("Command3"));
    }
    // Four steps in, the bell is still silent; it sounds only at STOP.
    EXPECT_EQ(sound()->activations(), 0);
    form.OnTimer1Timer();
    QTest::qWait(10);

    EXPECT_EQ(painted.captions, QStringList({" 1", " 2", " 3", " 4", "STOP"}));
    EXPECT_EQ(form.Countdown, 5);
    // One beep per step: the click's " 1", the ticks to " 2" to " 4", and STOP, which makes 5.
    EXPECT_EQ(forms::beepCount() - beepsBefore, 5);
    EXPECT_FALSE(timer()->isEnabled());
    EXPECT_EQ(sound()->verb(), forms::SoundObject::PlayVerb);
    EXPECT_EQ(sound()->activations(), 1);
    EXPECT_EQ(sound()->plays(), 1);
    EXPECT_TRUE(shown("Command3"));
}

TEST_F(Countdown, TheAnswerButtonShownAtStopHasItsCaptionCentred)
{
    clickCell(1);
    tickToStop();
    auto *answer = control<forms::CommandButton>("Command3");
    ASSERT_TRUE(answer->isVisible());
    // The caption's ink is searched in the button's own text colour, within the button less a 3 px
    // border.
    const QColor text = answer->palette().color(QPalette::ButtonText);
    const QRect ink = inkBox(answer, text, answer->rect().adjusted(3, 3, -3, -3));
    ASSERT_FALSE(ink.isEmpty());
    const QPointF off = inkOffCentre(answer, ink);
    EXPECT_LE(std::abs(off.x()), 2);
    EXPECT_LE(std::abs(off.y()), 2);
}

TEST_F(Countdown, ACellClickRestartsARunningOrStoppedCountdown)
{
    clickCell(1);
    form.OnTimer1Timer();
    form.OnTimer1Timer();
    ASSERT_EQ(caption("Label5"), " 3");
    int beeps = forms::beepCount();
    // A click mid-countdown starts over at " 1", with a single beep, not at " 4".
    clickCell(2);
    EXPECT_EQ(caption("Label5"), " 1");
    EXPECT_EQ(form.Countdown, 1);
    EXPECT_TRUE(timer()->isEnabled());
    EXPECT_EQ(forms::beepCount() - beeps, 1);

    tickToStop();
    ASSERT_EQ(caption("Label5"), "STOP");
    beeps = forms::beepCount();
    clickCell(3);
    EXPECT_EQ(caption("Label5"), " 1");
    EXPECT_TRUE(timer()->isEnabled());
    // The answer button stays once shown, even while a new countdown runs.
    EXPECT_TRUE(shown("Command3"));
    EXPECT_EQ(forms::beepCount() - beeps, 1);
    tickToStop();
    // Each STOP activates the bell once, so two countdowns give 2.
    EXPECT_EQ(sound()->activations(), 2);
}

TEST_F(Countdown, RealTimerStopsFourSecondsAfterTheClick)
{
    QElapsedTimer sinceClick;
    const int beepsBefore = forms::beepCount();
    clickCell(4);
    sinceClick.start();
    // At 3.7 s only three intervals have passed, so STOP must not have appeared yet.
    QTest::qWait(3700);
    EXPECT_NE(caption("Label5"), "STOP");
    // The upper bound only catches a countdown that hangs; its precision is
    // measured by bench/tervik_countdown.sh, not here, where other tests load
    // the machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption("Label5") == "STOP"; }, 3000));
    const qint64 elapsed = sinceClick.elapsed();
    // Four 1000 ms intervals separate the click from STOP. 3990 leaves 10 ms for the timer's
    // coarseness.
    EXPECT_GE(elapsed, 3990);
    EXPECT_LE(elapsed, 6000);
    EXPECT_EQ(forms::beepCount() - beepsBefore, 5);
    EXPECT_FALSE(timer()->isEnabled());
}

using Cells = BoardTest;

// A fresh `Board` for each row, because a clicked cell hides. It also makes sure no earlier click
// shapes the result.
TEST(CellFamily, EachCellShowsItsOwnQuestionAndHidesOnlyItself)
{
    for (const CellRow &row : CellTable) {
        SCOPED_TRACE(row.n);
        Board board;
        board.fillBanks();
        board.clickCell(row.n);

        // The expected texts show that `fillBanks` gives cell n the question "Вопрос n" and the
        // answer "Ответ n".
        EXPECT_EQ(board.caption("Label1"), QString("Вопрос %1").arg(row.n));
        EXPECT_EQ(board.caption("Label7"), QString("Ответ %1").arg(row.n));
        EXPECT_FALSE(board.shown("Label7"));
        for (int other = 1; other <= 12; ++other)
            EXPECT_EQ(board.shown(board.cell(other)->objectName()), other != row.n) << other;
        // The clicked cell is hidden and unselected again, and `Option20` takes the selection
        // back.
        EXPECT_FALSE(board.cell(row.n)->value());
        EXPECT_TRUE(board.control<forms::OptionButton>("Option20")->value());
        EXPECT_EQ(board.form.Countdown, 1);
        EXPECT_EQ(board.caption("Label5"), " 1");
    }
}

TEST_F(Cells, BeforeAnyRoundTheLabelsStayEmptyAndTheCountdownRuns)
{
    // No round is loaded here, so the banks are empty and the labels stay blank. The countdown
    // still runs.
    clickCell(9);
    EXPECT_EQ(caption("Label1"), "");
    EXPECT_EQ(caption("Label7"), "");
    EXPECT_FALSE(shown("Option9"));
    tickToStop();
    EXPECT_EQ(caption("Label5"), "STOP");
    EXPECT_TRUE(shown("Command3"));
}

TEST_F(Cells, ANumericQuestionShowsInPlainForm)
{
    // Numbers are shown in plain form, 1961 as "1961" and -2.5 as "-2.5", with no padding or
    // exponent.
    form.Questions[6] = forms::Variant::fromNumber(1961);
    form.Questions[8] = forms::Variant::fromNumber(-2.5);
    clickCell(6);
    EXPECT_EQ(caption("Label1"), "1961");
    clickCell(8);
    EXPECT_EQ(caption("Label1"), "-2.5");
}

TEST_F(Cells, ClickingTheSelectionHolderRunsNothing)
{
    const int beeps = forms::beepCount();
    // Selecting the holder neither beeps, starts the countdown nor hides a cell.
    click("Option20");
    EXPECT_EQ(forms::beepCount(), beeps);
    EXPECT_EQ(caption("Label5"), "");
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(shown(cell(n)->objectName()));
}

using Scores = BoardTest;

TEST_F(Scores, ATeamPressAddsOneAndClearsTheQuestion)
{
    struct Case
    {
        const char *before;
        const char *after;
    };
    // Whatever the old caption, the new one is the count plus one with a single leading space. For
    // example "0" becomes " 1" and " 99" becomes " 100".
    const Case cases[] = {{"0", " 1"}, {" 1", " 2"}, {" 9", " 10"}, {" 99", " 100"}};
    const char *teams[][2] = {{"Command1", "Label2"}, {"Command2", "Label3"}};
    fillBanks();
    for (const auto &team : teams) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(team[0]) + " from '" + c.before + "'");
            // Reopens cell 5 on each pass, so a question is open when the team presses.
            clickCell(5);
            // Both scores get the same start, so the other team's score can be shown to stay put.
            label("Label2")->setCaption(c.before);
            label("Label3")->setCaption(c.before);
            click(team[0]);
            EXPECT_EQ(caption(team[1]), c.after);
            const QString other = QString(team[1]) == "Label2" ? "Label3" : "Label2";
            EXPECT_EQ(caption(other), c.before);
            EXPECT_EQ(caption("Label1"), "");
            EXPECT_EQ(caption("Label7"), "");
            EXPECT_FALSE(shown("Label7"));
            // The countdown runs on.
            EXPECT_TRUE(timer()->isEnabled());
            EXPECT_EQ(caption("Label5"), " 1");
        }
    }
}

TEST_F(Scores, APressWithNoQuestionOpenStillCounts)
{
    // The scores grow with no cell open, and the countdown label stays empty: a press starts no
    // countdown.
    click("Command2");
    click("Command2");
    click("Command1");
    EXPECT_EQ(caption("Label2"), " 1");
    EXPECT_EQ(caption("Label3"), " 2");
    EXPECT_EQ(caption("Label1"), "");
    EXPECT_FALSE(shown("Label7"));
    EXPECT_EQ(caption("Label5"), "");
}

TEST_F(Scores, TheRevealStaysOnAcrossACellAndGoesWithATeamPress)
{
    fillBanks();
    clickCell(1);
    tickToStop();
    click("Command3");
    EXPECT_TRUE(shown("Label7"));
    EXPECT_EQ(caption("Label7"), "Ответ 1");

    // Once shown, the answer label stays shown for the next cell and takes that cell's answer.
    clickCell(2);
    EXPECT_TRUE(shown("Label7"));
    EXPECT_EQ(caption("Label7"), "Ответ 2");
    EXPECT_EQ(caption("Label1"), "Вопрос 2");

    // A team press hides the answer again, and the next cell keeps it hidden.
    click("Command1");
    EXPECT_FALSE(shown("Label7"));
    clickCell(3);
    EXPECT_FALSE(shown("Label7"));
    EXPECT_EQ(caption("Label7"), "Ответ 3");
    // The answer button stays from the first STOP on, also mid-countdown.
    click("Command3");
    EXPECT_TRUE(shown("Label7"));
    EXPECT_EQ(caption("Label5"), " 1");
    EXPECT_TRUE(timer()->isEnabled());
}

using Sound = BoardTest;

TEST_F(Sound, TheBellAndTheBeepAreBuiltIn)
{
    const QUrl clip = sound()->clip();
    // The bell is read from the program's Qt resources, not from a file beside it.
    ASSERT_EQ(clip.scheme(), "qrc");
    QFile file(":" + clip.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << clip.toString().toStdString();
    const QByteArray wave = file.readAll();
    // A RIFF file with the form type "WAVE" at bytes 8 to 11, as the WAV format lays out.
    EXPECT_EQ(wave.size(), 73200);
    EXPECT_TRUE(wave.startsWith("RIFF"));
    EXPECT_EQ(wave.mid(8, 4), "WAVE");

    QFile beep(":/teamquiz/beep.wav");
    ASSERT_TRUE(beep.open(QIODevice::ReadOnly));
    EXPECT_EQ(beep.readAll().mid(8, 4), "WAVE");
}

TEST_F(Sound, OnlyThePlayVerbPlaysAndPlayingNeverBlocks)
{
    forms::SoundObject *bell = sound();
    // Deactivating does not count. Every `setActivate(true)` counts, whatever the verb.
    bell->setActivate(false);
    EXPECT_EQ(bell->activations(), 0);
    // Verb 0 is not `PlayVerb`, so this activation plays nothing.
    bell->setVerb(0);
    bell->setActivate(true);
    EXPECT_EQ(bell->activations(), 1);
    EXPECT_EQ(bell->plays(), 0);

    bell->setVerb(forms::SoundObject::PlayVerb);
    QElapsedTimer played;
    played.start();
    bell->setActivate(true);
    bell->setActivate(true);
    QTest::qWait(50);
    // Two plays returning well within a second, with 50 ms of event loop, show `setActivate` does
    // not wait for the clip to end.
    EXPECT_LT(played.elapsed(), 1000);
    EXPECT_EQ(bell->activations(), 3);
    EXPECT_EQ(bell->plays(), 2);
}

