/*
 * Checks the test window's start state and the layout of both windows: places and sizes in twips,
 * frameless flags, which controls sit in Frame1, their stacking and tab order, cursors, pressed
 * pictures, and the results window's colours, centred caption and focus rules. Each test builds
 * its own TestWindow or Form2, so no state passes between tests. The colour checks grab a control
 * into an image and read its pixels, through inkBox and mostCommonColour.
 */
#include "testwindow.h"

#include "ink.h"

#include "forms/widgets/units.h"

#include <QHash>

using forms::twipsRect;

namespace {

TEST(TestWindowStart, StartStateBeforeTheFirstPress)
{
    TestWindow window;
    // The question counter already holds a number before any press, and it reads as 0.
    EXPECT_TRUE(window.form.QuestionNumber.isNumber());
    EXPECT_EQ(window.questionNumber(), 0);
    EXPECT_EQ(window.form.CorrectCount, 0);
    // The greeting is compared exactly, so any change to its characters or spaces fails the test.
    EXPECT_EQ(window.questionText(), "Внамательно прочти вопрос и выбери правильный ответ");
    for (int number = 1; number <= 5; ++number) {
        EXPECT_TRUE(window.choice(number)->isVisible()) << number;
        // Before the first press the five choices are captioned with their own numbers, not with a
        // question's answers.
        EXPECT_EQ(window.choice(number)->caption(), QString::number(number));
    }
    EXPECT_EQ(window.selectedChoice(), 0);
    EXPECT_TRUE(window.button(1)->isVisible());
    EXPECT_TRUE(window.button(2)->isVisible());
    EXPECT_FALSE(window.button(3)->isVisible());
    EXPECT_FALSE(window.rightMark());
    EXPECT_FALSE(window.wrongMark());
    EXPECT_EQ(TestWindow::results(), nullptr);
}

TEST(TestWindowStart, ClickingChoicesMovesTheOneSelection)
{
    TestWindow window;
    window.pick(4);
    EXPECT_EQ(window.selectedChoice(), 4);
    window.pick(1);
    EXPECT_EQ(window.selectedChoice(), 1);
    // Picking choice 1 must clear choice 4, so the choices act as one exclusive group.
    EXPECT_FALSE(window.choice(4)->value());
}

TEST(TestWindowLayout, BorderlessAtItsPlaceWithControlsInTheFrame)
{
    TestWindow window;
    // Expected rectangles are written in twips and passed through twipsRect before they are
    // compared with the pixel geometry.
    EXPECT_EQ(window.form.geometry(), twipsRect(930, 765, 11610, 9315));
    EXPECT_TRUE(window.form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.control<QWidget>("Frame1")->geometry(), twipsRect(120, 0, 11415, 9255));
    EXPECT_EQ(window.choice(5)->geometry(), twipsRect(120, 7440, 11175, 855));
    EXPECT_EQ(window.button(3)->geometry(), twipsRect(3000, 1440, 6135, 5055));
    EXPECT_EQ(window.image(5)->geometry(), twipsRect(0, 0, 1125, 1275));
    // Each of these controls must be a direct child of Frame1, not of the form itself.
    for (const char *name : {"Option1", "Option5", "Command1", "Command3", "Label1", "Image1", "Image5"})
        EXPECT_EQ(window.control<QWidget>(name)->parentWidget()->objectName(), "Frame1") << name;
}

TEST(TestWindowLayout, StackingFromBackToFront)
{
    TestWindow window;
    // Qt keeps siblings in paint order, so a child later in this list is drawn over the earlier
    // ones.
    const QObjectList children = window.control<QWidget>("Frame1")->children();
    // A widget's depth is its index among Frame1's children, or -1 if it is not a direct child.
    auto depth = [&](const char *name) { return children.indexOf(window.control<QWidget>(name)); };
    const char *backToFront[] = {"Image1", "Image2", "Image3", "Image5", "Label1"};
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(depth(backToFront[i - 1]), depth(backToFront[i])) << backToFront[i];
    // Every option and command button must come after Label1, so the label never covers them.
    for (const char *button : {"Option1", "Option2", "Option3", "Option4", "Option5", "Command1", "Command2", "Command3"})
        EXPECT_GT(depth(button), depth("Label1")) << button;
}

TEST(TestWindowLayout, TabOrder)
{
    TestWindow window;
    // Command1 to Command3 sit between Option3 and Option4 in the chain, which the seven steps
    // from Option1 follow.
    const char *order[] = {"Option1", "Option2", "Option3", "Command1", "Command2", "Command3", "Option4", "Option5"};
    QWidget *widget = window.control<QWidget>(order[0]);
    for (int i = 1; i < 8; ++i) {
        widget = widget->nextInFocusChain();
        EXPECT_EQ(widget->objectName(), order[i]);
    }
}

TEST(TestWindowLayout, HandCursorsOverTheirControls)
{
    TestWindow window;
    // The two custom cursors are told apart only by their hot spots.
    const QPoint ringHand(7, 7);
    const QPoint pointingHand(12, 1);
    for (int number : {1, 3, 5})
        EXPECT_EQ(window.choice(number)->cursor().hotSpot(), ringHand) << number;
    for (int number : {2, 4})
        EXPECT_EQ(window.choice(number)->cursor().hotSpot(), pointingHand) << number;
    EXPECT_EQ(window.button(1)->cursor().hotSpot(), pointingHand);
    EXPECT_EQ(window.button(2)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(window.button(3)->cursor().shape(), Qt::ArrowCursor);
}

TEST(TestWindowLayout, PressedPicturesWhileHeldDown)
{
    TestWindow window;
    for (int number : {1, 2}) {
        forms::CommandButton *button = window.button(number);
        // The shown picture is compared by its size: holding the button down must switch to a
        // picture of another size.
        const QSize face = button->shownPicture().naturalSize();
        button->setDown(true);
        EXPECT_NE(button->shownPicture().naturalSize(), face) << number;
        button->setDown(false);
    }
}

// The colour that most of the widget's pixels have.
QColor mostCommonColour(QWidget *widget, const QRect &area)
{
    // RGB32 makes every pixel opaque, so equal colours give equal keys in the count.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // Starting from key 0 works because value() gives 0 for a missing key; on a tie the colour met
    // first in the hash's order stays.
    QRgb common = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(common))
            common = it.key();
    }
    return QColor(common);
}

TEST(ResultsWindowLayout, TheFourBoxesAreWhiteWithTheirTextInTheDisabledGrey)
{
    Form2 window;
    window.ShowResults(14, 8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The boxes are disabled, so their text is drawn in the Disabled Text colour of their palette,
    // expected to be this grey.
    const QColor grey(0x80, 0x80, 0x80);
    for (const char *name : {"Text1", "Text2", "Text3", "Text4"}) {
        auto *box = window.findChild<forms::TextBox *>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->isEnabled()) << name;
        // Three pixels in from each edge leave out the box's frame.
        const QRect inside = box->rect().adjusted(3, 3, -3, -3);
        EXPECT_EQ(mostCommonColour(box, inside).name().toStdString(), "#ffffff") << name;
        const QRect ink = inkBox(box, grey, inside);
        // Half the cap height is enough to show that text is drawn in the grey without fixing any
        // glyph size.
        EXPECT_GE(ink.height(), box->fontMetrics().capHeight() / 2) << name;
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Text), grey) << name;
    }
}

TEST(ResultsWindowLayout, EndHasItsCaptionCentred)
{
    Form2 window;
    window.ShowResults(14, 8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *end = window.findChild<forms::CommandButton *>("Command1");
    ASSERT_NE(end, nullptr);
    const QColor text = end->palette().color(QPalette::ButtonText);
    // Inside the focus mark, which the button holds.
    const QRect ink = inkBox(end, text, end->rect().adjusted(5, 5, -5, -5));
    ASSERT_FALSE(ink.isEmpty());
    // Positive x means the ink lies right of the centre, positive y below it.
    const QPointF off = inkOffCentre(end, ink);
    // The italic "d" leans out to the right of its advance.
    EXPECT_LE(std::abs(off.x()), 5);
    EXPECT_LE(std::abs(off.y()), 3);
}

TEST(ResultsWindowLayout, BorderlessAtItsPlaceOnlyEndTakesFocus)
{
    Form2 window;
    // Form2 stays hidden until ShowResults is called.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.geometry(), twipsRect(4095, 4440, 6150, 4590));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    window.ShowResults(14, 8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QWidget *control : window.findChildren<QWidget *>()) {
        // A control counts as taking focus only if it is enabled and has a focus policy; of all
        // children only Command1 may.
        const bool takesFocus = control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
        EXPECT_EQ(takesFocus, control->objectName() == "Command1") << qPrintable(control->objectName());
    }
    // Frame1 shows the I-beam, yet Label5 lying on it keeps the arrow.
    EXPECT_EQ(window.findChild<QWidget *>("Frame1")->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(window.findChild<QWidget *>("Label5")->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
