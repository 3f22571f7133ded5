#pragma once

// Running the GoogleTest cases of a test program.
#include <QString>

#include <functional>

// The status of a test program that cannot run where it is (ctest's
// SKIP_RETURN_CODE): it needs something that this machine lacks.
constexpr int CannotRunHere = 77;

// Runs the GoogleTest cases inside a QApplication, so tests can make
// widgets, run the event loop and use QTest's mouse and key helpers. When
// whyTheyCannotRun is given and gives a reason, none runs: the reason is
// printed and the result is CannotRunHere.
int runTests(int argc, char **argv, const std::function<QString()> &whyTheyCannotRun = {});
