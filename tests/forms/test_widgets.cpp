/*
 * Tests of the forms widgets, run on real Qt widgets. They check that option buttons clear one
 * another only among siblings of one parent, that Click and Change come only from user actions on
 * visible controls, and that Window loading, Timer ticks, message boxes and start-up failure
 * happen in a fixed order and at fixed times. Most tests show a window and wait until it is
 * exposed before they send mouse or key events, so that clicks land on drawn controls.
 * answerModalBoxes runs the given code, passes each modal box to a callback that reads it and
 * clicks OK, and returns how many boxes there were.
 */
#include "forms/widgets/controls.h"
#include "forms/widgets/platform.h"
#include "forms/widgets/units.h"
#include "forms/widgets/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "ink.h"
#include "testsupport.h"

#include <vector>

using namespace forms;

namespace {

struct ThreeOptions
{
    // Members are built in declaration order, so the window must stay first: each button takes
    // &window as its parent.
    QWidget window;
    // The buttons are stacked 600 apart and do not overlap. Divided by 15, as the Window test's
    // expected geometry shows, each is 100 by 40 pixels and fits in the 200 by 200 window.
    OptionButton *first = new OptionButton(&window, "first", "1", twipsRect(0, 0, 1500, 600));
    OptionButton *second = new OptionButton(&window, "second", "2", twipsRect(0, 600, 1500, 600),
                                            OptionButton::Style::Graphical);
    OptionButton *third = new OptionButton(&window, "third", "3", twipsRect(0, 1200, 1500, 600));

    // A window that never shows is recorded as a failure, but the test still goes on.
    ThreeOptions()
    {
        window.resize(200, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST(OptionGroup, SelectingOneClearsTheOthers)
{
    ThreeOptions options;
    // Setting the second button clears the first, which was set before it, and leaves the third
    // unset.
    options.first->setValue(true);
    options.second->setValue(true);
    EXPECT_FALSE(options.first->value());
    EXPECT_TRUE(options.second->value());
    EXPECT_FALSE(options.third->value());
}

TEST(OptionGroup, SettingFalseMayLeaveNoneSelected)
{
    ThreeOptions options;
    options.third->setValue(true);
    // Clearing the selected button does not move the selection to another button, so the group can
    // end up with none selected.
    options.third->setValue(false);
    EXPECT_FALSE(options.first->value());
    EXPECT_FALSE(options.second->value());
    EXPECT_FALSE(options.third->value());
}

TEST(OptionGroup, ClickSelectsFirstThenRaisesClickOnce)
{
    ThreeOptions options;
    bool selectedWhenRaised = false;
    int clicks = 0;
    // The handler reads value() while Click is being raised, so true shows that the button was
    // selected before the signal. The int argument is ignored here.
    QObject::connect(options.second, &OptionButton::Click, [&](int) {
        selectedWhenRaised = options.second->value();
        ++clicks;
    });
    options.first->setValue(true);
    QTest::mouseClick(options.second, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(selectedWhenRaised);
    EXPECT_FALSE(options.first->value());

    // A click on the selected button keeps it selected and still raises Click.
    QTest::mouseClick(options.second, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(options.second->value());
}

TEST(OptionGroup, HiddenButtonKeepsSelectionAndTakesNoClick)
{
    ThreeOptions options;
    options.third->setValue(true);
    options.third->hide();
    QSignalSpy clicks(options.third, &OptionButton::Click);
    // Clicked through the window, as a user would click where it was.
    QTest::mouseClick(options.window.windowHandle(), Qt::LeftButton, {}, options.third->geometry().center());
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(options.third->value());
    // The caption can be changed while the button is hidden, and showing it again keeps both the
    // new caption and the selection.
    options.third->setCaption("changed");
    options.third->show();
    EXPECT_TRUE(options.third->value());
    EXPECT_EQ(options.third->caption(), "changed");
}

TEST(OptionGroup, ButtonsInAFrameAreAGroupApartFromTheWindow)
{
    QWidget window;
    auto *onWindow = new OptionButton(&window, "onWindow", "w", twipsRect(0, 0, 600, 300));
    auto *frame = new Frame(&window, "Frame1", "frame", twipsRect(0, 600, 3000, 3000));
    auto *inFrameA = new OptionButton(frame, "a", "a", twipsRect(100, 300, 600, 300));
    auto *inFrameB = new OptionButton(frame, "b", "b", twipsRect(100, 900, 600, 300));

    // Trace: onWindow is set. Setting inFrameA leaves onWindow set, because the frame is a
    // different parent. Setting inFrameB then clears only inFrameA.
    onWindow->setValue(true);
    inFrameA->setValue(true);
    EXPECT_TRUE(onWindow->value());
    inFrameB->setValue(true);
    EXPECT_TRUE(onWindow->value());
    EXPECT_FALSE(inFrameA->value());
    EXPECT_TRUE(inFrameB->value());
}

TEST(ControlGroup, ClickPassesTheMembersFixedIndex)
{
    ThreeOptions options;
    // The group is built with first at index 6, and both operator[] and Click use that index, not
    // the button's position.
    ControlGroup<OptionButton> group(options.first, 6);
    EXPECT_EQ(&group[6], options.first);
    QSignalSpy clicks(options.first, &OptionButton::Click);
    QTest::mouseClick(options.first, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 6);
}

TEST(TextBox, ChangeOnEveryUserEditNotOnProgramSet)
{
    QWidget window;
    auto *box = new TextBox(&window, "Text1", twipsRect(0, 0, 1500, 500));
    window.show();
    QSignalSpy changes(box, &TextBox::Change);
    // Changes made by the program, this setText and the clear() below, raise no Change: the count
    // is still 2 after two typed keys. Backspace raises one more, so the count becomes 3.
    box->setText("set by the program");
    EXPECT_EQ(changes.count(), 0);
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, "12");
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(box->text(), "1");
}

TEST(CommandButton, ClickOnlyWhileVisible)
{
    QWidget window;
    auto *button = new CommandButton(&window, "Command1", "OK", twipsRect(0, 0, 1500, 500));
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &CommandButton::Click);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The point is taken before hiding, because after hide() the click goes to the window at that
    // point.
    const QPoint where = button->geometry().center();
    button->hide();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, where);
    EXPECT_EQ(clicks.count(), 1);
}

namespace {

class LoadRecorder : public Window
{
public:
    LoadRecorder() : Window(Border::None, twipsRect(900, 750, 3000, 2000)) {}
    int loads = 0;
    // This starts as true, so a false value can only come from OnFormLoad running while the window
    // was hidden.
    bool visibleAtLoad = true;

protected:
    void OnFormLoad() override
    {
        ++loads;
        visibleAtLoad = isVisible();
    }
};

} // namespace

TEST(Window, LoadRunsOnceBeforeTheWindowIsShown)
{
    LoadRecorder window;
    EXPECT_FALSE(window.isVisible());
    window.load();
    window.load();
    // Two load() calls and a show() lead to a single OnFormLoad. The geometry is the twips figures
    // divided by 15: 900/15 = 60, 750/15 = 50, 3000/15 = 200, and 2000/15 = 133.3, which is cut to
    // 133.
    window.show();
    EXPECT_EQ(window.loads, 1);
    EXPECT_FALSE(window.visibleAtLoad);
    EXPECT_EQ(window.geometry(), QRect(60, 50, 200, 133));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
}

TEST(Timer, FirstTickAFullIntervalAfterEnablingAndNoneWhileDisabled)
{
    QObject owner;
    Timer timer(&owner, "Timer1", 200);
    EXPECT_FALSE(timer.isEnabled());
    QElapsedTimer clock;
    qint64 firstTick = -1;
    int ticks = 0;
    QObject::connect(&timer, &Timer::Tick, [&] {
        // Only the first tick's time is stored, because the post-increment is 0 only once.
        if (ticks++ == 0)
            firstTick = clock.elapsed();
    });
    QTest::qWait(300);
    EXPECT_EQ(ticks, 0);

    clock.start();
    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 1000));
    // The lower bound of 195 allows 5 ms under the 200 ms interval.
    EXPECT_GE(firstTick, 195);
    timer.setEnabled(false);
    // After disabling, 300 ms pass, more than one 200 ms interval, and still no second tick
    // arrives.
    QTest::qWait(300);
    EXPECT_EQ(ticks, 1);
}

// The times of a timer's ticks, from when it was first enabled.
struct TimedTicks
{
    // The timer has no parent and lives as long as this struct.
    Timer timer;
    QElapsedTimer clock;
    std::vector<qint64> ticks;

    explicit TimedTicks(int intervalMs) : timer(nullptr, "Timer1", intervalMs)
    {
        // This recorder is connected before any handler a test adds. Qt calls slots in the order
        // they were connected, so each time is taken before a slow handler runs.
        QObject::connect(&timer, &Timer::Tick, [this] { ticks.push_back(clock.elapsed()); });
    }
    void enable()
    {
        // The clock starts just before enabling, so tick times count from the moment of enabling.
        clock.start();
        timer.setEnabled(true);
    }
    bool waitForTicks(std::size_t count)
    {
        // This returns false after 3 s without the ticks, so callers ASSERT on it.
        return QTest::qWaitFor([&] { return ticks.size() >= count; }, 3000);
    }
};

// A tick handler that takes its time and enables its timer again (as the
// countdown does) must not push the next tick back by that time.
TEST(Timer, EnablingFromItsOwnTickKeepsTheInterval)
{
    TimedTicks timed(300);
    QObject::connect(&timed.timer, &Timer::Tick, [&] {
        QThread::msleep(200);
        timed.timer.setEnabled(true);
    });
    timed.enable();
    ASSERT_TRUE(timed.waitForTicks(2));
    // Kept: the second tick 600 ms after enabling; restarted, 800 ms.
    EXPECT_LT(timed.ticks[1], 700);
    // The lower bound shows that re-enabling did not bring the second tick forward either.
    EXPECT_GE(timed.ticks[1], 595);
}

// Enabling a running timer from outside its tick starts its interval anew.
TEST(Timer, EnablingFromOutsideRestartsTheInterval)
{
    TimedTicks timed(400);
    timed.enable();
    QTest::qWait(150);
    // The timer is still running and has not ticked when it is enabled again. Trace: the first
    // enabling is at 0 and the second at about 150. A kept interval would tick at 400, only 250
    // after the second enabling, and would fail the check.
    ASSERT_TRUE(timed.ticks.empty());
    const qint64 enabledAgain = timed.clock.elapsed();
    timed.timer.setEnabled(true);
    ASSERT_TRUE(timed.waitForTicks(1));
    // Restarted: the first tick 400 ms after enabling again; kept, 400 ms
    // after the first enabling.
    EXPECT_GE(timed.ticks[0] - enabledAgain, 395);
}

TEST(MessageBox, ReturnsOnceClosedWithItsTitleAndMessage)
{
    QString title;
    QString message;
    bool hadIcon = true;
    int buttons = 0;
    // The text passed to messageBox is expected as the box's title, with an empty body, no icon
    // and a single button.
    const int boxes = answerModalBoxes([] { messageBox("", "вы забыли дать ответ"); },
                                       [&](QMessageBox &box) {
                                           title = box.windowTitle();
                                           message = box.text();
                                           hadIcon = box.icon() != QMessageBox::NoIcon;
                                           buttons = box.buttons().size();
                                           clickOk(box);
                                       });
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(title, "вы забыли дать ответ");
    EXPECT_EQ(message, "");
    EXPECT_FALSE(hadIcon);
    EXPECT_EQ(buttons, 1);
}

namespace {

// The test sets this before runStartupWindow builds the window, and the window's constructor reads
// it.
QString damagedPicturePath;

// A start-up window whose built-in picture is damaged.
class DamagedPictureWindow : public Window
{
public:
    DamagedPictureWindow() : Window(Border::Sizable, QRect(100, 100, 300, 200), "повреждённая картинка")
    {
        // A load that fails inside the constructor must lead to exactly one box and an exit status
        // of 1.
        Picture::load(damagedPicturePath);
    }
};

} // namespace

TEST(Startup, ADamagedBuiltInPictureIsReportedAndEndsTheProgram)
{
    QTemporaryDir dir;
    damagedPicturePath = dir.filePath("sky.wmf");
    QFile file(damagedPicturePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a metafile at all");
    // The file is closed so that its bytes are written before the window reads it.
    file.close();

    // Ends the event loop if the window shows in spite of its picture.
    const EventLoopDeadline deadline(10000);

    QString title;
    QString message;
    int status = 0;
    const int boxes = answerModalBoxes([&] { status = runStartupWindow<DamagedPictureWindow>(); },
                                       [&](QMessageBox &box) {
                                           title = box.windowTitle();
                                           message = box.text();
                                           clickOk(box);
                                       });

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(status, 1);
    // The box's title is the application name, and the message starts with a fixed sentence and
    // names the damaged file.
    EXPECT_EQ(title, QApplication::applicationName());
    EXPECT_TRUE(message.startsWith("Программа не может начать работу: не удалось прочитать "
                                   "встроенную в неё картинку, курсор или звук."))
        << message.toStdString();
    EXPECT_TRUE(message.contains(damagedPicturePath)) << message.toStdString();
}

TEST(Beep, CountsEachBeep)
{
    // The count is taken before and after, so beeps made earlier in the process do not matter.
    const int before = beepCount();
    beep();
    beep();
    EXPECT_EQ(beepCount(), before + 2);
}

TEST(GraphicalButton, CaptionCentredWithoutAPictureAndAtTheBottomUnderOne)
{
    QTemporaryDir folder;
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(Qt::red);
    ASSERT_TRUE(square.save(folder.filePath("face.bmp")));

    QWidget window;
    window.resize(300, 200);
    auto *plain = new CommandButton(&window, "plain", "End", QRect(0, 0, 100, 120));
    plain->setGraphical(Qt::white);
    auto *pictured = new CommandButton(&window, "pictured", "End", QRect(120, 0, 100, 120));
    pictured->setGraphical(Qt::white, Picture::load(folder.filePath("face.bmp")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QColor text = plain->palette().color(QPalette::ButtonText);
    // inkBox finds the pixels in the text colour inside a 5-pixel inset, which keeps the button's
    // edge out. The text is centred if it lies within 2 pixels of the middle.
    const QRect centred = inkBox(plain, text, plain->rect().adjusted(5, 5, -5, -5));
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_LE(std::abs(inkOffCentre(plain, centred).x()), 2);
    EXPECT_LE(std::abs(inkOffCentre(plain, centred).y()), 2);

    const QRect underPicture = inkBox(pictured, text, pictured->rect().adjusted(5, 5, -5, -5));
    ASSERT_FALSE(underPicture.isEmpty());
    // With a picture above it, the caption's top must be below two thirds of the height: 120 * 2 /
    // 3 = 80.
    EXPECT_GT(underPicture.top(), pictured->height() * 2 / 3);
}

namespace {

// A widget that keeps the region of every paint it is asked for.
class PaintRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    QRegion painted;

protected:
    // The region grows with every paint and is never reset.
    void paintEvent(QPaintEvent *event) override { painted += event->region(); }
};

} // namespace

// A graphical option button whose face is opaque covers its whole box, so
// what lies under it is not painted first; under a standard option button,
// a see-through face or a command button it is.
TEST(GraphicalButton, WhatLiesUnderAnOpaqueOptionFaceIsNotPainted)
{
    QWidget window;
    window.resize(300, 100);
    // The recorder is added first and fills the whole window, so each button sits above part of
    // it.
    auto *under = new PaintRecorder(&window);
    under->setGeometry(window.rect());
    auto *opaque = new OptionButton(&window, "opaque", "O", QRect(0, 0, 50, 50), OptionButton::Style::Graphical);
    opaque->setFace({Qt::white, Qt::black, {}, Qt::AlignHCenter});
    auto *standard = new OptionButton(&window, "standard", "S", QRect(60, 0, 50, 50));
    auto *seeThrough = new OptionButton(&window, "seeThrough", "T", QRect(120, 0, 50, 50),
                                        OptionButton::Style::Graphical);
    // An alpha of 128 makes this face see-through, unlike the fully white opaque face above.
    seeThrough->setFace({QColor(255, 255, 255, 128), Qt::black, {}, Qt::AlignHCenter});
    auto *command = new CommandButton(&window, "command", "C", QRect(180, 0, 50, 50));
    command->setGraphical(Qt::white);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The test waits for at least one paint of the widget below, so the checks do not pass just
    // because nothing has been painted yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !under->painted.isEmpty(); }));

    EXPECT_FALSE(under->painted.intersects(opaque->geometry()));
    const QWidget *seeThroughOnes[] = {standard, seeThrough, command};
    for (const QWidget *button : seeThroughOnes)
        EXPECT_TRUE(under->painted.contains(button->geometry())) << button->objectName().toStdString();
}

TEST(Platform, X11FirstInAWaylandSessionWithAnXDisplayUnlessOneIsNamed)
{
    struct Case
    {
        const char *what;
        DisplayEnvironment environment;
        QByteArray platform;
    };
    // Going by the cases, either of the first two fields on its own marks a Wayland session, the
    // third must be set for xcb to come first, and any value in the fourth, even offscreen, gives
    // an empty result.
    const Case cases[] = {
        {"Wayland with XWayland", {"wayland-0", "wayland", ":0", ""}, "xcb;wayland"},
        {"Wayland display alone names the session", {"wayland-0", "", ":1", ""}, "xcb;wayland"},
        {"session type alone names it", {"", "wayland", ":0", ""}, "xcb;wayland"},
        {"Wayland without an X display", {"wayland-0", "wayland", "", ""}, ""},
        {"platform named", {"wayland-0", "wayland", ":0", "wayland"}, ""},
        {"offscreen named", {"wayland-0", "wayland", ":0", "offscreen"}, ""},
        {"X11 session", {"", "x11", ":0", ""}, ""},
        {"no display at all", {"", "", "", ""}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(preferredPlatform(c.environment).toStdString(), c.platform.toStdString()) << c.what;
}
