#include "form2.h"

#include "forms/core/convert.h"
#include "forms/widgets/fonts.h"
#include "forms/widgets/units.h"

#include <QCloseEvent>

namespace lumask {

using forms::rgb;
using forms::twipsRect;

namespace {

// A results box: disabled, so it never takes the focus; it keeps its back
// colour and shows its text in the disabled grey.
forms::TextBox *makeTextBox(QWidget *frame, const QString &name, const QRect &place, const QFont &font)
{
    auto *box = new forms::TextBox(frame, name, place);
    box->setFont(font);
    box->setEnabled(false);
    return box;
}

QString grade(qint16 right)
{
    if (right >= 12)
        return "5";
    if (right >= 9)
        return "4";
    if (right >= 6)
        return "3";
    return "2";
}

} // namespace

Form2::Form2()
    : Window(Border::None, twipsRect(4095, 4440, 6150, 4590))
{
    Frame1 = new forms::Frame(this, "Frame1", "Ваши результаты", twipsRect(0, 0, 6135, 4575));
    Frame1->setBackColor(rgb(0xC0C0FF));
    Frame1->setCaptionColor(rgb(0xC00000));
    Frame1->setFont(forms::layoutFont("Garamond", 18, 700, true));
    Frame1->setCursor(Qt::IBeamCursor);

    Label1 = makeLabel("Label1", "Вы ответили на ", twipsRect(480, 720, 2295, 375));
    Label2 = makeLabel("Label2", "вопросов", twipsRect(4560, 720, 1455, 375));
    Label3 = makeLabel("Label3", "Из них правильно на", twipsRect(600, 1440, 3015, 375));

    Text1 = makeTextBox(Frame1, "Text1", twipsRect(3360, 720, 735, 405), forms::layoutFont("MS Sans Serif", 13.5, 700));
    Text1->setBackColor(rgb(0xFFFFFF));
    Text2 = makeTextBox(Frame1, "Text2", twipsRect(3960, 1440, 735, 405),
                        forms::layoutFont("MS Sans Serif", 13.5, 700, true));

    Label5 = makeLabel("Label5", "Качество знаний по данной теме составило", twipsRect(600, 2040, 2655, 975));
    Text3 = makeTextBox(Frame1, "Text3", twipsRect(3720, 2400, 975, 495),
                        forms::layoutFont("Monotype Corsiva", 15.75, 700, true));

    Label6 = makeLabel("Label6", "Ваша оценка ", twipsRect(240, 3480, 2775, 615));
    Label6->setTextColor(rgb(0xC00000));
    Label6->setFont(forms::layoutFont("MS Sans Serif", 18, 700, true));
    Text4 = makeTextBox(Frame1, "Text4", twipsRect(3480, 3360, 735, 735),
                        forms::layoutFont("Monotype Corsiva", 24, 700, true));

    Command1 = new forms::CommandButton(Frame1, "Command1", "End", twipsRect(4920, 3720, 1095, 615));
    Command1->setFont(forms::layoutFont("Monotype Corsiva", 21.75, 700, true));
    Command1->setGraphical(rgb(0xC0C0FF));
    Command1->setCursor(Qt::ArrowCursor);

    connect(Command1, &forms::CommandButton::Click, this, &Form2::OnCommand1Click);
}

// A results label: dark blue on pink. It keeps the arrow pointer; the
// frame's I-beam is the frame's own.
forms::Label *Form2::makeLabel(const QString &name, const QString &caption, const QRect &place)
{
    auto *label = new forms::Label(Frame1, name, caption, place);
    label->setBackColor(rgb(0xFFC0C0));
    label->setTextColor(rgb(0x0000C0));
    label->setFont(forms::layoutFont("Times New Roman", 14.25, 700, true));
    label->setCursor(Qt::ArrowCursor);
    return label;
}

void Form2::ShowResults(qint16 answered, qint16 right)
{
    Text1->setText(forms::plainText(answered));
    Text2->setText(forms::plainText(right));
    // With no question answered there is no share to take: 0%.
    const double percent = answered > 0 ? forms::floorOf(double(right) / double(answered) * 100) : 0;
    Text3->setText(forms::plainText(percent) + "%");
    Text4->setText(grade(right));

    show();
    raise();
    activateWindow();
}

// "End": hides the results; the window keeps its texts.
void Form2::OnCommand1Click()
{
    hide();
}

// Closing the results only hides them, as "End" does: the window lives on
// with its texts, and the program goes on with the test window.
void Form2::closeEvent(QCloseEvent *event)
{
    OnCommand1Click();
    event->accept();
}

} // namespace lumask
