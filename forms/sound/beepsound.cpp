/*
 * Routes beep() to one WaveSound owned by the application, created by the first load and loaded
 * again only for a different source.
 */
#include "beepsound.h"

#include "wavesound.h"
#include "forms/widgets/platform.h"

#include <QCoreApplication>

namespace forms {

namespace {

// Owned by the application.
WaveSound *beepSound = nullptr;

void playBeep()
{
    if (beepSound)
        beepSound->play();
}

} // namespace

void loadBeepSound(const QUrl &sound)
{
    // Set on every call, even when the sound is already loaded.
    setBeepSound(playBeep);
    if (beepSound && beepSound->source() == sound)
        return;
    if (!beepSound) {
        beepSound = new WaveSound(QCoreApplication::instance());
        // The application deletes the sound as it ends; clearing the pointer then keeps playBeep
        // from using it.
        QObject::connect(beepSound, &QObject::destroyed, [] { beepSound = nullptr; });
    }
    beepSound->load(sound);
}

} // namespace forms
