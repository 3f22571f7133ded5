// Runs the GoogleTest cases inside a QApplication, so tests can make
// widgets, run the event loop and use QTest's mouse and key helpers.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
