#include "testmain.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Turns every fatal failure into an exception that ends the running test,
// so an ASSERT_* inside a helper stops the test that called it as well.
// Never let it pass through Qt's event loop: no ASSERT_* in callbacks that
// Qt calls (timers, signals).
class StopTestOnFatalFailure : public ::testing::EmptyTestEventListener
{
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.fatally_failed())
            throw ::testing::AssertionException(result);
    }
};

} // namespace

int runTests(int argc, char **argv, const std::function<QString()> &whyTheyCannotRun)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (whyTheyCannotRun) {
        const QString reason = whyTheyCannotRun();
        if (!reason.isEmpty()) {
            std::printf("Not run here: %s\n", qPrintable(reason));
            return CannotRunHere;
        }
    }
    // Appended after the printer, which has reported the failure by then.
    ::testing::UnitTest::GetInstance()->listeners().Append(new StopTestOnFatalFailure);
    return RUN_ALL_TESTS();
}
