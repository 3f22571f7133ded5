#pragma once

#include <QUrl>

namespace forms {

// Makes beep() play this sound through the default audio output, as the
// sound object plays its clip. The sound is loaded here, so that each beep
// starts at once: call it when the program starts. It stays loaded while
// the application runs; a call with the sound already loaded does nothing.
// With no audio output the beep is silent. Throws SoundError when the sound
// cannot be read.
void loadBeepSound(const QUrl &sound);

} // namespace forms
