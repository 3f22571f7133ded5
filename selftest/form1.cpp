#include "form1.h"

#include "form2.h"
#include "questions.h"

#include "forms/widgets/cursorfile.h"
#include "forms/widgets/fonts.h"
#include "forms/widgets/picture.h"
#include "forms/widgets/platform.h"
#include "forms/widgets/units.h"

#include <QCloseEvent>

namespace lumask {

using forms::rgb;
using forms::twipsRect;

namespace {

const unsigned FrameBack = 0xC0C0FF;

forms::Picture builtInPicture(const QString &file)
{
    return forms::Picture::load(":/pictures/" + file);
}

QCursor builtInCursor(const QString &file)
{
    return forms::loadCursor(":/cursors/" + file);
}

forms::OptionButton *makeChoice(QWidget *frame, const QString &name, const QString &caption,
                                const QRect &place)
{
    auto *choice = new forms::OptionButton(frame, name, caption, place, forms::OptionButton::Style::Graphical);
    choice->setFont(forms::layoutFont("Times New Roman", 18, 700, true));
    return choice;
}

// A choice's face: the strip as a thin rule above the caption. The caption
// is centred, so a choice that wraps to two lines reads evenly across the
// full width of the button.
forms::GraphicalFace choiceFace(unsigned textColor, const forms::Picture &strip)
{
    return {rgb(FrameBack), rgb(textColor), strip, Qt::AlignHCenter};
}

} // namespace

Form1::Form1()
    : Window(Border::None, twipsRect(930, 765, 11610, 9315))
{
    layOutControls();
    setPicturesAndCursors();
    arrangeTabOrder();

    connect(Command1, &forms::CommandButton::Click, this, &Form1::OnCommand1Click);
    connect(Command2, &forms::CommandButton::Click, this, &Form1::OnCommand2Click);
    connect(Command3, &forms::CommandButton::Click, this, &Form1::OnCommand3Click);
}

Form1::~Form1() = default;

// The controls are made from back to front, so each lies in front of the
// ones made before it.
void Form1::layOutControls()
{
    Frame1 = new forms::Frame(this, "Frame1", "Тестовые вопросы по теме MS Excel", twipsRect(120, 0, 11415, 9255));
    Frame1->setBackColor(rgb(FrameBack));
    Frame1->setCaptionColor(rgb(0xC000C0));
    Frame1->setFont(forms::layoutFont("MS Serif", 13.5, 700));

    Image1 = new forms::Image(Frame1, "Image1", twipsRect(120, 360, 11175, 8655));
    Image2 = new forms::Image(Frame1, "Image2", twipsRect(240, 240, 2940, 2790));
    Image3 = new forms::Image(Frame1, "Image3", twipsRect(1320, 1440, 1440, 1395));
    Image3->hide();
    Image5 = new forms::Image(Frame1, "Image5", twipsRect(0, 0, 1125, 1275));
    Image5->hide();

    Label1 = new forms::Label(Frame1, "Label1", "Внамательно прочти вопрос и выбери правильный ответ",
                              twipsRect(1920, 240, 9135, 2535));
    Label1->setTransparent();
    Label1->setTextColor(rgb(0xC00000));
    Label1->setFont(forms::layoutFont("Bookman Old Style", 24, 600, true));
    Label1->setHorizontalAlignment(Qt::AlignHCenter);

    Option1 = makeChoice(Frame1, "Option1", "1", twipsRect(120, 2520, 11175, 735));
    Option2 = makeChoice(Frame1, "Option2", "2", twipsRect(120, 3360, 11175, 1215));
    Option3 = makeChoice(Frame1, "Option3", "3", twipsRect(120, 4680, 11175, 1335));

    Command1 = new forms::CommandButton(Frame1, "Command1", "Ввод вопроса", twipsRect(7320, 8400, 3975, 735));
    Command1->setFont(forms::layoutFont("Times New Roman", 24, 700, true));
    Command2 = new forms::CommandButton(Frame1, "Command2", "Выход", twipsRect(120, 8400, 1695, 735));
    Command2->setFont(forms::layoutFont("Monotype Corsiva", 15.75, 700, true));
    Command3 = new forms::CommandButton(Frame1, "Command3", "До свиданья, желаем успеха в следующий раз",
                                        twipsRect(3000, 1440, 6135, 5055));
    Command3->setFont(forms::layoutFont("Monotype Corsiva", 24, 700, true));
    Command3->hide();

    Option4 = makeChoice(Frame1, "Option4", "4", twipsRect(120, 6120, 11175, 1215));
    Option5 = makeChoice(Frame1, "Option5", "5", twipsRect(120, 7440, 11175, 855));
}

void Form1::setPicturesAndCursors()
{
    const forms::Picture sky = builtInPicture("sky.bmp");
    const forms::Picture greyGreenStrip = builtInPicture("strip_grey_green.gif");
    const forms::Picture greyStrip = builtInPicture("strip_grey.gif");
    const QCursor ringHand = builtInCursor("ring_hand.cur");
    const QCursor pointingHand = builtInCursor("pointing_hand.cur");

    Image1->setPicture(sky, true);
    Image2->setPicture(builtInPicture("man_at_computer.wmf"), false);
    Image3->setPicture(builtInPicture("wrong_mark.wmf"), false);
    Image5->setPicture(builtInPicture("right_mark.wmf"), true);

    Option1->setFace(choiceFace(0xFF0000, greyGreenStrip));
    Option2->setFace(choiceFace(0xFF0000, greyStrip));
    Option3->setFace(choiceFace(0xFF0000, greyGreenStrip));
    Option4->setFace(choiceFace(0xC00000, greyStrip));
    Option5->setFace(choiceFace(0xC00000, greyGreenStrip));

    Command1->setGraphical(rgb(FrameBack), builtInPicture("alarm_clock.wmf"), builtInPicture("racing_car.wmf"));
    Command2->setGraphical(palette().color(QPalette::Button), sky, builtInPicture("computer_globe.wmf"));
    Command3->setGraphical(rgb(FrameBack), builtInPicture("teacher.wmf"));

    Option1->setCursor(ringHand);
    Option3->setCursor(ringHand);
    Option5->setCursor(ringHand);
    Option2->setCursor(pointingHand);
    Option4->setCursor(pointingHand);
    Command1->setCursor(pointingHand);
}

void Form1::arrangeTabOrder()
{
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Option3);
    QWidget::setTabOrder(Option3, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, Option4);
    QWidget::setTabOrder(Option4, Option5);
}

void Form1::OnFormLoad()
{
    setQuestionNumber(0);
    CorrectCount = 0;
}

qint16 Form1::questionNumber() const
{
    return static_cast<qint16>(QuestionNumber.toNumber());
}

void Form1::setQuestionNumber(qint16 number)
{
    QuestionNumber = forms::Variant::fromNumber(number);
}

forms::OptionButton *Form1::choice(int number) const
{
    forms::OptionButton *const choices[] = {Option1, Option2, Option3, Option4, Option5};
    return choices[number - 1];
}

bool Form1::anyChoiceSelected() const
{
    for (int number = 1; number <= 5; ++number) {
        if (choice(number)->value())
            return true;
    }
    return false;
}

// "Ввод вопроса": scores the answer to the question on show and moves on
// to the next question; after question 14 it opens the results.
void Form1::OnCommand1Click()
{
    setQuestionNumber(questionNumber() + 1);
    Image3->hide();
    Image5->hide();

    if (questionNumber() > 1 && !anyChoiceSelected()) {
        forms::messageBox("", "вы забыли дать ответ");
        setQuestionNumber(questionNumber() - 1);
    }

    const int k = questionNumber();
    if (k == 1)
        showQuestion(1);
    if (k >= 2 && k <= QuestionCount) {
        CheckAnswer(choice(question(k - 1).key));
        showQuestion(k);
    }
    if (k == QuestionCount + 1)
        finishTest();
}

void Form1::CheckAnswer(forms::OptionButton *key)
{
    if (key->value()) {
        ++CorrectCount;
        Image5->show();
    } else {
        Image3->show();
    }
    for (int number = 1; number <= 5; ++number)
        choice(number)->setValue(false);
}

void Form1::showQuestion(int k)
{
    const Question &shown = question(k);
    Label1->setCaption(shown.text);

    if (k == 1 || k == 9) {
        Option1->hide();
        Option5->hide();
    }
    if (k == 6)
        Option5->show();

    Option2->setCaption(shown.choices[0]);
    Option3->setCaption(shown.choices[1]);
    Option4->setCaption(shown.choices[2]);
    if (shown.choice5)
        Option5->setCaption(shown.choice5);
}

// The press after question 14: counts its answer without a mark, shows the
// results and leaves the farewell button alone on the window.
void Form1::finishTest()
{
    if (choice(question(QuestionCount).key)->value())
        ++CorrectCount;
    showResults(QuestionCount, CorrectCount);

    Image3->hide();
    Image5->hide();
    Label1->setCaption("");
    hideChoicesAndButtons();
}

// "Выход": the results for the questions before the one on show.
void Form1::OnCommand2Click()
{
    // Before the first press no question has been shown, so none was
    // answered (not -1).
    const auto answered = static_cast<qint16>(qMax(questionNumber() - 1, 0));
    showResults(answered, CorrectCount);
    hideChoicesAndButtons();
}

// The farewell button ends the program.
void Form1::OnCommand3Click()
{
    forms::endProgram();
}

// The test window is a tool window, and closing one of those does not end
// the event loop by itself: without this the process would run on with no
// window to show for it.
void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    forms::endProgram();
}

void Form1::showResults(qint16 answered, qint16 right)
{
    if (!results)
        results = std::make_unique<Form2>();
    results->ShowResults(answered, right);
}

void Form1::hideChoicesAndButtons()
{
    for (int number = 1; number <= 5; ++number)
        choice(number)->hide();
    Command1->hide();
    Command2->hide();
    Command3->show();
}

} // namespace lumask
