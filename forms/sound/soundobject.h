#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace forms {

class WaveSound;

// An embedded sound object: a box that shows the object's icon view (the
// two lines "Sound Recorder " and "Document") and holds a sound clip.
// It is not enabled, so it takes no mouse or keyboard input.
//
// Two settings make it play:
//   setVerb(PlayVerb)  chooses what the object does when it is activated;
//                      the board's design stores PlayVerb (3);
//   setActivate(true)  activates it: it carries out its verb once. The
//                      setting does not stay on; each true activates again.
// With the play verb the clip is played once through the default audio
// output. The clip is loaded when it is set, so that it starts at once.
// Without an audio output nothing is heard and nothing fails.
class SoundObject : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PlayVerb = 3;

    SoundObject(QWidget *parent, const QString &name, const QRect &place);
    ~SoundObject() override;

    // The clip, e.g. a wave file in the program's resources ("qrc:/...").
    // Throws SoundError when it cannot be read.
    void setClip(const QUrl &clip);
    QUrl clip() const;

    void setVerb(int verb) { m_verb = verb; }
    int verb() const { return m_verb; }

    void setActivate(bool activate);
    // How many times the object has been activated; lets tests check it.
    int activations() const { return m_activations; }
    // How many times it has been told to play its clip.
    int plays() const { return m_plays; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void play();

    int m_verb = 0;
    int m_activations = 0;
    int m_plays = 0;
    WaveSound *m_sound = nullptr;
};

} // namespace forms
