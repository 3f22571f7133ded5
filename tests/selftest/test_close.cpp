// Closing lumask's windows from the desktop (Alt+F4, the window list): the
// test window ends the program, as the farewell button does; the results
// window is only hidden, as "End" does.
#include "testwindow.h"

#include <QWindow>

namespace {

enum class CloseRequest {
    FromDesktop, // through the platform window, as the window manager's request comes in
    FromCode,    // QWidget::close()
};

void requestClose(QWidget &window, CloseRequest request)
{
    if (request == CloseRequest::FromDesktop)
        window.windowHandle()->close();
    else
        window.close();
}

std::string requestName(const ::testing::TestParamInfo<CloseRequest> &info)
{
    return info.param == CloseRequest::FromDesktop ? "FromDesktop" : "FromCode";
}

// Where the test stands when its window is closed.
enum class Stage {
    BeforeTheFirstPress,
    AtQuestion5,
    ResultsOpen, // after "Выход", the farewell button on show
};

struct Closing
{
    Stage stage;
    CloseRequest request;
};

std::string closingName(const ::testing::TestParamInfo<Closing> &info)
{
    const char *stages[] = {"BeforeTheFirstPress", "AtQuestion5", "ResultsOpen"};
    return stages[int(info.param.stage)] + requestName({info.param.request, info.index});
}

class ClosingTheTestWindow : public ::testing::TestWithParam<Closing>
{
};

TEST_P(ClosingTheTestWindow, EndsTheProgramAndClosesTheResults)
{
    TestWindow window;
    if (GetParam().stage == Stage::AtQuestion5)
        window.runTo(5, 3);
    if (GetParam().stage == Stage::ResultsOpen) {
        window.runTo(3, 2);
        QTest::mouseClick(window.button(2), Qt::LeftButton);
        ASSERT_NE(TestWindow::results(), nullptr);
        ASSERT_TRUE(TestWindow::results()->isVisible());
    }

    // Asked inside the event loop, as in the program: the loop must end.
    QTimer::singleShot(0, [&] { requestClose(window.form, GetParam().request); });
    QTimer giveUp;
    giveUp.callOnTimeout([] { QApplication::exit(1); });
    giveUp.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.form.isVisible());
    if (Form2 *results = TestWindow::results()) {
        EXPECT_FALSE(results->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingTheTestWindow,
    ::testing::Values(Closing{Stage::BeforeTheFirstPress, CloseRequest::FromDesktop},
                      Closing{Stage::AtQuestion5, CloseRequest::FromDesktop},
                      Closing{Stage::ResultsOpen, CloseRequest::FromDesktop},
                      Closing{Stage::BeforeTheFirstPress, CloseRequest::FromCode},
                      Closing{Stage::ResultsOpen, CloseRequest::FromCode}),
    closingName);

class ClosingTheResults : public ::testing::TestWithParam<CloseRequest>
{
};

TEST_P(ClosingTheResults, OnlyHidesThemAndTheProgramGoesOn)
{
    TestWindow window;
    window.runTo(3, 2);
    QTest::mouseClick(window.button(2), Qt::LeftButton);
    Form2 *results = TestWindow::results();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());

    QTimer::singleShot(0, [&] { requestClose(*results, GetParam()); });
    QTimer stillRunning;
    stillRunning.callOnTimeout([] { QApplication::exit(7); });
    stillRunning.start(300);
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(results->isVisible());
    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(window.button(3)->isVisible());

    // Hidden, not gone: the same window, with its texts, and it shows again.
    EXPECT_EQ(TestWindow::results(), results);
    EXPECT_EQ(Results::of(*results), (Results{"2", "2", "100%", "2"}));
    results->ShowResults(14, 12);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(results));
    EXPECT_EQ(Results::of(*results), (Results{"14", "12", "85%", "5"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingTheResults,
                         ::testing::Values(CloseRequest::FromDesktop, CloseRequest::FromCode), requestName);

} // namespace
