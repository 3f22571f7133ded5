#pragma once

#include "picture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// The controls that the windows are laid out from. Each is made with its
// parent, its name (the object name, so tests can find it), its caption and
// its place in pixels (see twipsRect in units.h); the window sets the rest.
namespace forms {

// A label: opaque in the window's colours unless made transparent; the
// caption wraps at word boundaries from the top edge down and is cut at the
// label's edges.
class Label : public QLabel
{
    Q_OBJECT
public:
    Label(QWidget *parent, const QString &name, const QString &caption, const QRect &place);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    void setBackColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setTransparent();
    void setHorizontalAlignment(Qt::Alignment alignment);
};

// How a graphical-style button is drawn: a push button in its back colour,
// its picture at natural size centred above the caption, the caption
// wrapped along the bottom edge, everything cut at the button's edges.
// Without a picture the caption is centred on the face, across and down.
struct GraphicalFace
{
    QColor back;
    QColor text;
    Picture picture;
    Qt::Alignment captionAlignment = Qt::AlignHCenter;
};

// A command button in standard or graphical style. Click is raised once per
// click while the button is visible and enabled.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    // Graphical style: a face in the back colour with the face picture;
    // the pressed picture shows while the button is held down.
    void setGraphical(const QColor &back, const Picture &face = {}, const Picture &pressed = {});
    bool isGraphical() const { return m_graphical; }
    // The picture drawn now: the pressed picture while held down, if any.
    const Picture &shownPicture() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_graphical = false;
    GraphicalFace m_face;
    Picture m_pressed;
};

// An option button in standard or graphical style. The option buttons
// directly inside one container form one group: setting one true clears the
// others; setting one false may leave none selected. A click selects the
// button first, then raises Click with the button's fixed index in its
// control group (0 when it is in none).
class OptionButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Style { Standard, Graphical };

    OptionButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
                 Style style = Style::Standard);

    QString caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }

    bool value() const { return isChecked(); }
    void setValue(bool selected);

    // Graphical style only: colours, face picture and caption alignment.
    void setFace(const GraphicalFace &face);
    const GraphicalFace &face() const { return m_face; }
    Style buttonStyle() const { return m_style; }

    void setGroupIndex(int index) { m_groupIndex = index; }
    int groupIndex() const { return m_groupIndex; }

signals:
    void Click(int index);

protected:
    bool event(QEvent *event) override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void markOpaqueFace();

    Style m_style;
    GraphicalFace m_face;
    int m_groupIndex = 0;
};

// A one-line text box. Change is raised after each change of its text by
// the user (typing, deleting, cutting, pasting), never when the program
// sets the text. Disabled, it keeps its back colour (by default the window
// colour) and shows its text in the disabled grey.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    TextBox(QWidget *parent, const QString &name, const QRect &place);

    // The back colour, enabled and disabled alike.
    void setBackColor(const QColor &color);

signals:
    void Change();
};

// A frame: a captioned box in its back colour that holds other controls.
class Frame : public QWidget
{
    Q_OBJECT
public:
    Frame(QWidget *parent, const QString &name, const QString &caption, const QRect &place);

    QString caption() const { return m_caption; }
    void setBackColor(const QColor &color);
    void setCaptionColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_back;
    QColor m_captionColor;
};

// An image: its picture at natural size from the top-left corner, or
// stretched to the box. Transparent where the picture draws nothing.
class Image : public QWidget
{
    Q_OBJECT
public:
    Image(QWidget *parent, const QString &name, const QRect &place);

    void setPicture(const Picture &picture, bool stretch);
    const Picture &picture() const { return m_picture; }
    bool isStretched() const { return m_stretch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
    bool m_stretch = false;
};

// A periodic timer. While enabled it raises Tick every interval, the first a
// full interval after it was enabled; enabling it again starts the interval
// anew. At a tick the next interval has already started anew, on time, so
// enabling the timer from its own Tick handler keeps that interval rather
// than starting a later one (which would add each tick's delay to the next).
class Timer : public QObject
{
    Q_OBJECT
public:
    Timer(QObject *parent, const QString &name, int intervalMs);

    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return m_timer.interval(); }

signals:
    void Tick();

private:
    void tick();

    QTimer m_timer;
    bool m_ticking = false;
};

// A control group with a single member, reached by the group's fixed index.
template <class Control>
class ControlGroup
{
public:
    ControlGroup() = default;
    ControlGroup(Control *member, int index) : m_member(member), m_index(index)
    {
        m_member->setGroupIndex(index);
    }

    Control &operator[](int index) const
    {
        if (index != m_index || !m_member)
            qFatal("control group %s has no member %d", qPrintable(m_member ? m_member->objectName() : QString()), index);
        return *m_member;
    }
    Control *member() const { return m_member; }
    int index() const { return m_index; }

private:
    Control *m_member = nullptr;
    int m_index = 0;
};

} // namespace forms
