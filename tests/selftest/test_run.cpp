/*
 * Walks the test window through runs of "Ввод вопроса" presses and checks, after each press, the
 * question number, the right count, the marks, the selection, the reminder box and the shown
 * choices against a table of Press rows. Runs are put together from FirstPress and from
 * answering() slices joined with operator+. It also checks selected question texts character for
 * character and the answer keys in order, and shows that closing the reminder inside the event
 * loop leaves the program running.
 */
#include "testwindow.h"

#include <vector>

namespace {

enum class Mark { None, Right, Wrong };

// One press of "Ввод вопроса": the choice clicked before it (0 for none)
// and the state after it.
struct Press
{
    // 0 means no choice is clicked before the press.
    int pick;
    // Whether this press must open the "вы забыли дать ответ" box.
    bool reminder;
    // The question number, right count and mark expected after the press.
    int questionNumber;
    int right;
    Mark mark;
};

struct Run
{
    const char *name;
    std::vector<Press> presses;
};

// Lets googletest print a run by its name instead of its raw bytes.
void PrintTo(const Run &run, std::ostream *out)
{
    *out << run.name;
}

// The presses that answer questions from..to: right ones with their key,
// wrong ones with another choice on show.
std::vector<Press> answering(int from, int to, bool right, int rightBefore)
{
    std::vector<Press> presses;
    for (int k = from; k <= to; ++k) {
        // The count grows by one for each right answer: answering(5, 9, true, 0) gives 1 to 5,
        // while answering(10, 13, false, 5) keeps 5 throughout.
        const int count = rightBefore + (right ? k - from + 1 : 0);
        // Each press answers question k and shows the next one, so the expected number is k + 1.
        presses.push_back({right ? question(k).key : TestWindow::wrongChoice(k), false, k + 1, count,
                           right ? Mark::Right : Mark::Wrong});
    }
    return presses;
}

// first is taken by value so it can be extended and returned, which lets runs be joined in one
// expression.
std::vector<Press> operator+(std::vector<Press> first, const std::vector<Press> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The first press from the start state: nothing picked, no reminder, question 1 on show, count 0
// and no mark.
const Press FirstPress{0, false, 1, 0, Mark::None};

class QuestionRun : public ::testing::TestWithParam<Run>
{
};

// After each press: the question number, the count, the mark, and the
// question of that number with its choices on show.
TEST_P(QuestionRun, EachPressMovesAsTheStateTableSays)
{
    TestWindow window;
    int pressNumber = 0;
    for (const Press &press : GetParam().presses) {
        SCOPED_TRACE(::testing::Message() << "press " << ++pressNumber);
        if (press.pick)
            window.pick(press.pick);
        // The selection is read before the press because the first press keeps it.
        const int selectedBefore = window.selectedChoice();
        const auto box = window.pressEnter();

        ASSERT_EQ(box.has_value(), press.reminder);
        if (box) {
            EXPECT_EQ(box->title, "вы забыли дать ответ");
            EXPECT_EQ(box->message, "");
        }
        EXPECT_EQ(window.questionNumber(), press.questionNumber);
        EXPECT_TRUE(window.form.QuestionNumber.isNumber());
        EXPECT_EQ(window.form.CorrectCount, press.right);
        EXPECT_EQ(window.rightMark(), press.mark == Mark::Right);
        EXPECT_EQ(window.wrongMark(), press.mark == Mark::Wrong);
        // Only the first press leaves a choice selected.
        EXPECT_EQ(window.selectedChoice(), pressNumber == 1 ? selectedBefore : 0);

        const int k = press.questionNumber;
        // This bound also keeps question(k) inside the table.
        ASSERT_TRUE(k >= 1 && k <= QuestionCount);
        EXPECT_EQ(window.questionText(), question(k).text);
        // In every question choice 1 is hidden, and choices 2 to 4 show the question's three
        // answers from choices[0] to choices[2].
        EXPECT_FALSE(window.choice(1)->isVisible());
        for (int number = 2; number <= 4; ++number) {
            EXPECT_TRUE(window.choice(number)->isVisible()) << number;
            EXPECT_EQ(window.choice(number)->caption(), question(k).choices[number - 2]) << number;
        }
        // Only questions 6 to 8 use a fifth choice.
        const bool choice5Shown = k >= 6 && k <= 8;
        EXPECT_EQ(window.choice(5)->isVisible(), choice5Shown);
        if (choice5Shown) {
            EXPECT_EQ(window.choice(5)->caption(), question(k).choice5);
        }
        EXPECT_TRUE(window.button(1)->isVisible());
        EXPECT_TRUE(window.button(2)->isVisible());
        EXPECT_FALSE(window.button(3)->isVisible());
        // No results window opens during any run, including the reminder at question 14.
        EXPECT_EQ(TestWindow::results(), nullptr);
    }
}

// In the reminder-after-a-right-answer run, question 2 stays on show, its mark turns to Wrong and
// the count stays 1 until choice 3 is picked. In the choice-5 run, five right answers give 5,
// choice 5 then scores only at question 7, making 6.
INSTANTIATE_TEST_SUITE_P(
    Presses, QuestionRun,
    ::testing::Values(
        Run{"first press never reminds", {FirstPress}},
        Run{"reminder at question 1 shows it again without a mark",
            {FirstPress, {0, true, 1, 0, Mark::None}, {3, false, 2, 1, Mark::Right}}},
        Run{"reminder after a right answer judges it again as wrong, count kept",
            {FirstPress, {3, false, 2, 1, Mark::Right}, {0, true, 2, 1, Mark::Wrong},
             {0, true, 2, 1, Mark::Wrong}, {3, false, 3, 2, Mark::Right}}},
        Run{"choice 3 picked before the first press is scored by the second",
            {{3, false, 1, 0, Mark::None}, {0, false, 2, 1, Mark::Right}}},
        Run{"choice 2 picked before the first press is scored wrong by the second",
            {{2, false, 1, 0, Mark::None}, {0, false, 2, 0, Mark::Wrong}}},
        Run{"choice 5 picked before the first press is hidden yet selected: no reminder, wrong",
            {{5, false, 1, 0, Mark::None}, {0, false, 2, 0, Mark::Wrong}}},
        Run{"choice 5 is wrong at 6 and 8, right at 7",
            std::vector{FirstPress} + answering(1, 5, true, 0) +
                std::vector<Press>{{5, false, 7, 5, Mark::Wrong}, {5, false, 8, 6, Mark::Right},
                                   {5, false, 9, 6, Mark::Wrong}}},
        Run{"all right up to question 14", std::vector{FirstPress} + answering(1, 13, true, 0)},
        Run{"all wrong up to question 14, then a reminder at 14 opens no results",
            std::vector{FirstPress} + answering(1, 13, false, 0) + std::vector<Press>{{0, true, 14, 0, Mark::Wrong}}},
        Run{"right and wrong answers mixed",
            std::vector{FirstPress} + answering(1, 4, false, 0) + answering(5, 9, true, 0) +
                answering(10, 13, false, 5)}),
    [](const auto &info) { return "run" + std::to_string(info.index); });

// Each block starts from a new window, so runTo begins from the start state every time.
TEST(QuestionTexts, ShownCharacterForCharacter)
{
    {
        TestWindow window;
        window.runTo(2, 0);
        EXPECT_EQ(window.questionText(), "Ячейка электронной таблицы определяется  ");
        EXPECT_EQ(window.choice(3)->caption(), "областью пересечения строк и столбцов");
    }
    {
        TestWindow window;
        window.runTo(6, 0);
        EXPECT_EQ(window.questionText(), " Статестические функии табличных процессоров используются для:");
        EXPECT_EQ(window.choice(5)->caption(), " вычисление длины строки, преобразования значений букв в строчные");
    }
    {
        TestWindow window;
        window.runTo(9, 0);
        EXPECT_EQ(window.questionText(), "Для переноса и копирования данных в электронной таблице используется: ");
        EXPECT_EQ(window.choice(3)->caption(), "временный файл ");
    }
    {
        TestWindow window;
        window.runTo(13, 0);
        EXPECT_EQ(window.choice(3)->caption(),
                  " с их помощью производятся математические операции, не содержащие алфавитных и специальных символов");
        EXPECT_EQ(window.choice(4)->caption(),
                  "они включают арифметические, логические и другие действия, производимыми с данными из других ячеек.");
    }
}

TEST(QuestionTexts, KeysInOrder)
{
    // Only question 7 has key 5, which matches choice 5 scoring only there.
    const int keys[QuestionCount] = {3, 3, 2, 4, 4, 4, 5, 2, 2, 3, 2, 4, 3, 2};
    for (int k = 1; k <= QuestionCount; ++k)
        EXPECT_EQ(question(k).key, keys[k - 1]) << "question " << k;
}

} // namespace

namespace {

// In the program the reminder runs inside the event loop; closing it must
// leave the program running on the borderless test window.
TEST(Reminder, ClosingItInTheEventLoopKeepsTheProgramRunning)
{
    TestWindow window;
    // The first press brings up question 1, so the next press with nothing picked opens the
    // reminder.
    window.pressEnter();
    bool reminded = false;
    // Found out here: a missing button must end the test, not the event loop.
    forms::CommandButton *enter = window.button(1);
    // reminded records whether a box came up when Enter was pressed inside the loop.
    QTimer::singleShot(0, [&] { reminded = TestWindow::pressClosingBox(enter).has_value(); });
    QTimer stillRunning;
    // exec returning 7 shows that the loop ran until this timer fired rather than ending when the
    // box closed.
    stillRunning.callOnTimeout([] { QApplication::exit(7); });
    stillRunning.start(300);
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(reminded);
    EXPECT_TRUE(window.form.isVisible());
}

} // namespace
