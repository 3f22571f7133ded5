#include "controls.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace forms {

namespace {

// The system's grey for the text of a control that is not enabled.
const QColor DisabledTextColor(0x80, 0x80, 0x80);

void placeControl(QWidget *control, const QString &name, const QRect &place)
{
    control->setObjectName(name);
    control->setGeometry(place);
}

// The caption's box along the bottom edge: as high as its wrapped lines.
QRect captionBox(const QRect &inside, const QFontMetrics &metrics, const QString &caption)
{
    if (caption.isEmpty())
        return QRect(inside.left(), inside.bottom() + 1, inside.width(), 0);
    const QRect needed = metrics.boundingRect(inside, Qt::TextWordWrap | Qt::AlignHCenter, caption);
    const int height = qMin(needed.height(), inside.height());
    return QRect(inside.left(), inside.bottom() + 1 - height, inside.width(), height);
}

void paintGraphicalButton(QWidget *button, const GraphicalFace &face, const Picture &picture,
                          const QString &caption, bool sunken)
{
    QPainter painter(button);
    const QRect whole = button->rect();
    painter.fillRect(whole, face.back);
    qDrawWinButton(&painter, whole, button->palette(), sunken);

    const int border = 2;
    const QRect inside = whole.adjusted(border, border, -border, -border);
    painter.setClipRect(inside);
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    painter.setPen(face.text.isValid() ? face.text : button->palette().color(QPalette::ButtonText));

    // Without a picture the caption has the face to itself and is centred
    // on it; with one it goes along the bottom edge, under the picture.
    if (picture.isNull()) {
        painter.drawText(inside.translated(shift), Qt::TextWordWrap | Qt::AlignVCenter | face.captionAlignment,
                         caption);
    } else {
        const QRect text = captionBox(inside, painter.fontMetrics(), caption).translated(shift);
        const QRect above(inside.left(), inside.top(), inside.width(), text.top() - inside.top());
        QRect pictureRect(QPoint(0, 0), picture.naturalSize());
        pictureRect.moveCenter(above.center());
        picture.draw(painter, pictureRect.translated(shift));
        painter.drawText(text, Qt::TextWordWrap | Qt::AlignBottom | face.captionAlignment, caption);
    }

    if (button->hasFocus()) {
        painter.setClipping(false);
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = whole.adjusted(4, 4, -4, -4);
        button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
    }
}

} // namespace

// Label

Label::Label(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
    : QLabel(caption, parent)
{
    placeControl(this, name, place);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void Label::setBackColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
    setAutoFillBackground(true);
}

void Label::setTextColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void Label::setTransparent()
{
    setAutoFillBackground(false);
}

void Label::setHorizontalAlignment(Qt::Alignment alignment)
{
    setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

// CommandButton

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
    : QPushButton(caption, parent)
{
    placeControl(this, name, place);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setGraphical(const QColor &back, const Picture &face, const Picture &pressed)
{
    m_graphical = true;
    m_face.back = back;
    m_face.picture = face;
    m_pressed = pressed;
    update();
}

const Picture &CommandButton::shownPicture() const
{
    return isDown() && !m_pressed.isNull() ? m_pressed : m_face.picture;
}

void CommandButton::paintEvent(QPaintEvent *event)
{
    if (!m_graphical) {
        QPushButton::paintEvent(event);
        return;
    }
    paintGraphicalButton(this, m_face, shownPicture(), text(), isDown());
}

// OptionButton

OptionButton::OptionButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
                           Style style)
    : QAbstractButton(parent), m_style(style)
{
    placeControl(this, name, place);
    setText(caption);
    setCheckable(true);
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(m_groupIndex); });
}

void OptionButton::setValue(bool selected)
{
    if (selected && parentWidget()) {
        const auto siblings = parentWidget()->findChildren<OptionButton *>(Qt::FindDirectChildrenOnly);
        for (OptionButton *other : siblings) {
            if (other != this)
                other->setChecked(false);
        }
    }
    setChecked(selected);
}

void OptionButton::setFace(const GraphicalFace &face)
{
    m_face = face;
    markOpaqueFace();
    update();
}

bool OptionButton::event(QEvent *event)
{
    const bool handled = QAbstractButton::event(event);
    // The style clears the attribute when it polishes a button.
    if (event->type() == QEvent::Polish)
        markOpaqueFace();
    return handled;
}

// A graphical face fills the whole button in its back colour: when that
// colour is opaque, what lies under the button need not be painted first.
// Command buttons are left unmarked: one that shows while the controls
// around it hide would have a smoothly stretched picture under them
// repainted in pieces around it, and such a picture can come out a shade
// off at the cuts; the windows must look as they always have.
void OptionButton::markOpaqueFace()
{
    setAttribute(Qt::WA_OpaquePaintEvent, m_style == Style::Graphical && m_face.back.alpha() == 255);
}

void OptionButton::nextCheckState()
{
    // A click selects; it never clears a selected button.
    setValue(true);
}

void OptionButton::paintEvent(QPaintEvent *)
{
    if (m_style == Style::Graphical) {
        paintGraphicalButton(this, m_face, m_face.picture, text(), isChecked() || isDown());
        return;
    }
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
}

// TextBox

TextBox::TextBox(QWidget *parent, const QString &name, const QRect &place)
    : QLineEdit(parent)
{
    placeControl(this, name, place);
    connect(this, &QLineEdit::textEdited, this, &TextBox::Change);
    // Disabled, the box keeps its back colour, by default the window colour,
    // and shows its text in the disabled grey, so it stays readable.
    QPalette colors = palette();
    colors.setColor(QPalette::Disabled, QPalette::Base, colors.color(QPalette::Active, QPalette::Base));
    colors.setColor(QPalette::Disabled, QPalette::Text, DisabledTextColor);
    setPalette(colors);
}

void TextBox::setBackColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    colors.setColor(QPalette::Disabled, QPalette::Base, color);
    setPalette(colors);
}

// Frame

Frame::Frame(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
    : QWidget(parent), m_caption(caption)
{
    placeControl(this, name, place);
}

void Frame::setBackColor(const QColor &color)
{
    m_back = color;
    update();
}

void Frame::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back.isValid() ? m_back : palette().color(QPalette::Window));
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineY = metrics.height() / 2;
    qDrawShadeRect(&painter, QRect(0, lineY, width(), height() - lineY), palette(), true, 1);
    if (m_caption.isEmpty())
        return;
    const int indent = 6;
    const QRect captionRect(indent, 0, metrics.horizontalAdvance(m_caption) + 4, metrics.height());
    painter.fillRect(captionRect, m_back.isValid() ? m_back : palette().color(QPalette::Window));
    painter.setPen(m_captionColor.isValid() ? m_captionColor : palette().color(QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignCenter, m_caption);
}

// Image

Image::Image(QWidget *parent, const QString &name, const QRect &place)
    : QWidget(parent)
{
    placeControl(this, name, place);
}

void Image::setPicture(const Picture &picture, bool stretch)
{
    m_picture = picture;
    m_stretch = stretch;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target = m_stretch ? rect() : QRect(QPoint(0, 0), m_picture.naturalSize());
    m_picture.draw(painter, target);
}

// Timer

Timer::Timer(QObject *parent, const QString &name, int intervalMs)
    : QObject(parent)
{
    setObjectName(name);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool enabled)
{
    if (!enabled)
        m_timer.stop();
    else if (!(m_ticking && m_timer.isActive()))
        m_timer.start();
}

void Timer::tick()
{
    m_ticking = true;
    emit Tick();
    m_ticking = false;
}

} // namespace forms
