#include "soundobject.h"

#include "wavesound.h"
#include "forms/widgets/fonts.h"

#include <QPainter>

namespace forms {

namespace {

// The icon view is a picture of 96 x 75 units with two lines of text in
// black Tahoma, 11 units high, centred on x 48 with their tops at y 36 and 49.
constexpr double IconViewWidth = 96;
constexpr double IconViewHeight = 75;
constexpr double IconViewLineHeight = 11;
constexpr double IconViewFirstLineTop = 36;
constexpr double IconViewSecondLineTop = 49;

} // namespace

SoundObject::SoundObject(QWidget *parent, const QString &name, const QRect &place)
    : QWidget(parent)
{
    setObjectName(name);
    setGeometry(place);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    m_sound = new WaveSound(this);
}

SoundObject::~SoundObject() = default;

void SoundObject::setClip(const QUrl &clip)
{
    m_sound->load(clip);
}

QUrl SoundObject::clip() const
{
    return m_sound->source();
}

void SoundObject::setActivate(bool activate)
{
    if (!activate)
        return;
    ++m_activations;
    if (m_verb == PlayVerb)
        play();
}

void SoundObject::play()
{
    ++m_plays;
    m_sound->play();
}

void SoundObject::paintEvent(QPaintEvent *)
{
    // The icon view stretched to the box.
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(width() / IconViewWidth, height() / IconViewHeight);
    QFont font(substituteFamily("Tahoma"));
    font.setPixelSize(int(IconViewLineHeight));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
    painter.drawText(QRectF(0, IconViewFirstLineTop, IconViewWidth, IconViewLineHeight), flags,
                     QStringLiteral("Sound Recorder "));
    painter.drawText(QRectF(0, IconViewSecondLineTop, IconViewWidth, IconViewLineHeight), flags,
                     QStringLiteral("Document"));
}

} // namespace forms
