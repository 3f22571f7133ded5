#pragma once

#include <QString>

namespace forms {

// A modal box with the message, the OK button alone, no icon and the
// title; returns when the user closes it.
void messageBox(const QString &message, const QString &title);

// The system's default sound; returns at once. It is the sound that the
// program has given to setBeepSound(), else the windowing system's bell.
void beep();

// Gives beep() the sound to play: a function that starts it and returns at
// once (see forms/sound/beepsound.h). nullptr gives back the windowing
// system's bell.
void setBeepSound(void (*play)());

// How many beeps the program has made; lets tests hear the beeps.
int beepCount();

// Closes every window and ends the program.
void endProgram();

} // namespace forms
