/*
 * Checks what the results window shows and how each way of ending the test fills it: ShowResults
 * called directly, "Выход" at several questions, the press after question 14, then "End" and the
 * farewell button. Results::of reads the four texts together, in the order answered, right,
 * percent and grade. TestWindow::results() gives the one results window the test window opened, or
 * null before any. The event-loop test runs QApplication::exec with a timer so that a loop that
 * never ends shows as a failure rather than a hang.
 */
#include "testwindow.h"

#include "forms/widgets/units.h"

namespace {

// One ShowResults call and the four texts it must write.
struct Fill
{
    qint16 answered;
    qint16 right;
    Results shown;
};

class ResultsFill : public ::testing::TestWithParam<Fill>
{
};

TEST_P(ResultsFill, WritesCountsPercentRoundedDownAndGradeFromRightAlone)
{
    Form2 window;
    window.ShowResults(GetParam().answered, GetParam().right);
    // All four texts are compared at once, so one wrong text fails the whole case.
    EXPECT_EQ(Results::of(window), GetParam().shown);
    EXPECT_TRUE(window.isVisible());
}

// The percent is rounded down: 12 of 14 is 85.7, shown as "85%", and 2 of 3 gives "66%". The grade
// follows the right count: 12 to 14 give 5, 9 and 11 give 4, 6 and 8 give 3, 5 and below give 2,
// so 2 of 3 still gets 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsFill,
    ::testing::Values(Fill{14, 14, {"14", "14", "100%", "5"}}, Fill{14, 13, {"14", "13", "92%", "5"}},
                      Fill{14, 12, {"14", "12", "85%", "5"}}, Fill{14, 11, {"14", "11", "78%", "4"}},
                      Fill{14, 9, {"14", "9", "64%", "4"}}, Fill{14, 8, {"14", "8", "57%", "3"}},
                      Fill{14, 6, {"14", "6", "42%", "3"}}, Fill{14, 5, {"14", "5", "35%", "2"}},
                      Fill{14, 0, {"14", "0", "0%", "2"}}, Fill{3, 2, {"3", "2", "66%", "2"}},
                      // An early finish before any answer: no share of nothing.
                      Fill{0, 0, {"0", "0", "0%", "2"}}));

// "Выход" while question `at` is on show, after `rightBefore` right answers,
// with the key of the question on show picked (it must not count).
struct EarlyFinish
{
    int at;
    int rightBefore;
    Results shown;
};

class Exit : public ::testing::TestWithParam<EarlyFinish>
{
};

TEST_P(Exit, ShowsResultsForTheQuestionsBeforeTheOneOnShow)
{
    const EarlyFinish &finish = GetParam();
    TestWindow window;
    // With at 0 the window stays in its start state, before the first press.
    if (finish.at > 0)
        window.runTo(finish.at, finish.rightBefore);
    // Picking the right key for the question on show proves that "Выход" does not score it: the
    // count must stay rightBefore.
    if (finish.at >= 1)
        window.pick(question(finish.at).key);
    const QString questionOnShow = window.questionText();
    const bool rightMark = window.rightMark();
    const bool wrongMark = window.wrongMark();

    // Button 2 is "Выход".
    QTest::mouseClick(window.button(2), Qt::LeftButton);

    Form2 *results = TestWindow::results();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Results::of(*results), finish.shown);
    EXPECT_TRUE(results->isVisible());
    // "Выход" leaves the question number and the right count as they were.
    EXPECT_EQ(window.questionNumber(), finish.at);
    EXPECT_EQ(window.form.CorrectCount, finish.rightBefore);

    // The farewell state, with the question and its mark left in place.
    for (int number = 1; number <= 5; ++number)
        EXPECT_FALSE(window.choice(number)->isVisible()) << number;
    EXPECT_FALSE(window.button(1)->isVisible());
    EXPECT_FALSE(window.button(2)->isVisible());
    EXPECT_TRUE(window.button(3)->isVisible());
    EXPECT_EQ(window.questionText(), questionOnShow);
    EXPECT_EQ(window.rightMark(), rightMark);
    EXPECT_EQ(window.wrongMark(), wrongMark);
}

// At question 4 with 1 right, questions 1 to 3 count as answered: 1 of 3 is 33.3, shown as "33%".
// At 14 with 12 right, 13 are answered and 12 of 13 gives "92%" and grade 5.
INSTANTIATE_TEST_SUITE_P(Cases, Exit,
                         ::testing::Values(EarlyFinish{0, 0, {"0", "0", "0%", "2"}},
                                           EarlyFinish{1, 0, {"0", "0", "0%", "2"}},
                                           EarlyFinish{4, 1, {"3", "1", "33%", "2"}},
                                           EarlyFinish{5, 4, {"4", "4", "100%", "2"}},
                                           EarlyFinish{14, 12, {"13", "12", "92%", "5"}}));

TEST(Exit, RightAfterAReminderCountsTheQuestionsBeforeTheOneOnShow)
{
    TestWindow window;
    window.runTo(3, 2);
    // The reminder leaves question 3 on show, so "Выход" still counts questions 1 and 2.
    ASSERT_TRUE(window.pressEnter().has_value());
    QTest::mouseClick(window.button(2), Qt::LeftButton);
    EXPECT_EQ(Results::of(*TestWindow::results()), (Results{"2", "2", "100%", "2"}));
}

struct FinalPress
{
    int right;
    Results shown;
};

class Final : public ::testing::TestWithParam<FinalPress>
{
};

// The press after question 14 counts its answer, shows the results and
// leaves the farewell button alone on the test window.
TEST_P(Final, CountsTheLastAnswerAndLeavesTheFarewellButtonAlone)
{
    const int right = GetParam().right;
    TestWindow window;
    // The window reaches question 14 with at most 13 answers, so 14 right needs the last pick to
    // be the key.
    window.runTo(14, std::min(right, 13));
    window.pick(right == 14 ? question(14).key : TestWindow::wrongChoice(14));
    // Question 14 has been answered, so the final press opens no reminder box.
    EXPECT_FALSE(window.pressEnter().has_value());

    Form2 *results = TestWindow::results();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Results::of(*results), GetParam().shown);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->geometry(), forms::twipsRect(4095, 4440, 6150, 4590));

    // The number moves past the last question to 15, and the question text and both marks are
    // cleared.
    EXPECT_EQ(window.questionNumber(), 15);
    EXPECT_EQ(window.form.CorrectCount, right);
    EXPECT_EQ(window.questionText(), "");
    EXPECT_FALSE(window.rightMark());
    EXPECT_FALSE(window.wrongMark());
    for (int number = 1; number <= 5; ++number)
        EXPECT_FALSE(window.choice(number)->isVisible()) << number;
    EXPECT_FALSE(window.button(1)->isVisible());
    EXPECT_FALSE(window.button(2)->isVisible());
    EXPECT_TRUE(window.button(3)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, Final,
                         ::testing::Values(FinalPress{14, {"14", "14", "100%", "5"}},
                                           FinalPress{13, {"14", "13", "92%", "5"}},
                                           FinalPress{7, {"14", "7", "50%", "3"}},
                                           FinalPress{0, {"14", "0", "0%", "2"}}));

TEST(End, HidesTheResultsForGood)
{
    TestWindow window;
    window.runTo(2, 1);
    QTest::mouseClick(window.button(2), Qt::LeftButton);
    Form2 *results = TestWindow::results();
    ASSERT_NE(results, nullptr);

    // Command1 on the results window is "End".
    QTest::mouseClick(requireChild<forms::CommandButton>(*results, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(TestWindow::results(), results); // hidden, not gone
    // Question 1 was answered right before "Выход": 1 of 1 gives "100%", yet the grade is 2, since
    // it depends on the right count alone.
    EXPECT_EQ(Results::of(*results), (Results{"1", "1", "100%", "2"}));
    // Nothing on the test window leads back to the results.
    EXPECT_FALSE(window.button(1)->isVisible());
    EXPECT_FALSE(window.button(2)->isVisible());
}

TEST(Farewell, ButtonClosesBothWindowsAndEndsTheProgram)
{
    TestWindow window;
    window.runTo(14, 13);
    window.pick(question(14).key);
    window.pressEnter();
    Form2 *results = TestWindow::results();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());

    // Clicked inside the event loop, as in the program: the loop must end.
    // Found out here: a missing button must end the test, not the event loop.
    forms::CommandButton *farewell = window.button(3);
    // The click is posted, so it runs inside exec; giveUp ends the loop with 1 after five seconds,
    // so a loop that never ends fails the test instead of hanging it.
    QTimer::singleShot(0, [&] { QTest::mouseClick(farewell, Qt::LeftButton); });
    QTimer giveUp;
    giveUp.callOnTimeout([] { QApplication::exit(1); });
    giveUp.start(5000);
    // Exit code 0 is the normal end that the farewell button must cause.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.form.isVisible());
    EXPECT_FALSE(results->isVisible());
}

} // namespace
