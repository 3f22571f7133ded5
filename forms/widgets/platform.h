#pragma once

#include <QString>

namespace forms {

// A modal box with the message, the OK button alone, no icon and the
// title; returns when the user closes it.
void messageBox(const QString &message, const QString &title);

// The system's default sound; returns at once.
void beep();

// How many beeps the program has made; lets tests hear the beeps.
int beepCount();

// Closes every window and ends the program.
void endProgram();

} // namespace forms
