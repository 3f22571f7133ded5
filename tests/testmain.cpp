// Runs the GoogleTest cases inside a QApplication, so tests can make
// widgets, run the event loop and use QTest's mouse and key helpers.
#include <QApplication>
#include <gtest/gtest.h>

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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the printer, which has reported the failure by then.
    ::testing::UnitTest::GetInstance()->listeners().Append(new StopTestOnFatalFailure);
    return RUN_ALL_TESTS();
}
