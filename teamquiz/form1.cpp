#include "form1.h"

#include "forms/core/convert.h"
#include "forms/sound/beepsound.h"
#include "forms/widgets/fonts.h"
#include "forms/widgets/platform.h"
#include "forms/core/seqinput.h"
#include "forms/widgets/units.h"

#include <QApplication>

// The bell and the beep live in the resources of this library; Qt's macro that
// registers them works only outside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(tervik);
}

namespace tervik {

using forms::rgb;
using forms::twipsRect;

namespace {

// The round field's back colour while the round that it names cannot be loaded.
const QColor LoadFailureColor = QColor(0xFF, 0x80, 0x80);

// Reads the first twelve fields of a question file into entries 1 to 12.
std::array<forms::Variant, 13> readQuestions(const QString &fileName)
{
    std::array<forms::Variant, 13> questions;
    forms::SequentialInput file;
    file.open(fileName);
    for (int k = 1; k <= 12; ++k)
        questions[k] = file.readVariant();
    file.close();
    return questions;
}

// Reads the first twelve fields of an answer file into entries 1 to 12.
std::array<QString, 13> readAnswers(const QString &fileName)
{
    std::array<QString, 13> answers;
    forms::SequentialInput file;
    file.open(fileName);
    for (int k = 1; k <= 12; ++k)
        answers[k] = file.readText();
    file.close();
    return answers;
}

} // namespace

Form1::Form1()
    : forms::Window(Border::Sizable, twipsRect(4485, 1395, 12285, 11010), QStringLiteral("Тервик"))
{
    initResources();
    // Loaded with the board, so that each beep of the countdown starts at its step.
    forms::loadBeepSound(QUrl("qrc:/teamquiz/beep.wav"));
    createCells();
    createRightColumn();
    createQuestionAndAnswer();
    arrangeTabOrder();
    connectHandlers();
}

forms::OptionButton *Form1::createCell(const QString &name, int number, const QRect &place,
                                       unsigned faceColor, unsigned numberColor)
{
    auto *cell = new forms::OptionButton(this, name, QString::number(number), place,
                                         forms::OptionButton::Style::Graphical);
    cell->setFont(forms::layoutFont("Arial Black", 72));
    cell->setFace({rgb(faceColor), rgb(numberColor), {}, Qt::AlignHCenter});
    return cell;
}

void Form1::createCells()
{
    const int width = 2295;
    const int height = 2025;
    Option1 = CellGroup(createCell("Option1", 1, twipsRect(0, 0, width, height), 0xFFC0FF, 0xC000C0), 0);
    Option2 = CellGroup(createCell("Option2", 2, twipsRect(2280, 0, width, height), 0xC0C0FF, 0x0000C0), 1);
    Option3 = CellGroup(createCell("Option3", 3, twipsRect(4560, 0, width, height), 0xC0FFC0, 0x00C000), 2);
    Option4 = CellGroup(createCell("Option4", 4, twipsRect(6840, 0, width, height), 0xC0FFFF, 0x008080), 3);
    Option5 = CellGroup(createCell("Option5", 5, twipsRect(0, 2040, width, height), 0xFFFFC0, 0x808000), 1);
    Option6 = CellGroup(createCell("Option6", 6, twipsRect(2280, 2040, width, height), 0xFFC080, 0x804000), 4);
    Option7 = CellGroup(createCell("Option7", 7, twipsRect(4560, 2040, width, height), 0xFF8080, 0xC00000), 3);
    Option8 = CellGroup(createCell("Option8", 8, twipsRect(6840, 2040, width, height), 0xC0C0C0, 0xFFFF00), 2);
    Option9 = CellGroup(createCell("Option9", 9, twipsRect(0, 4080, width, height), 0x80FF80, 0x008000), 5);
    Option10 = CellGroup(createCell("Option10", 10, twipsRect(2280, 4080, width, height), 0xFFFF80, 0xFF8000), 6);
    Option11 = CellGroup(createCell("Option11", 11, twipsRect(4560, 4080, width, height), 0xFF80FF, 0x800080), 7);
    Option12 = CellGroup(createCell("Option12", 12, twipsRect(6840, 4080, width, height), 0x8080FF, 0x000080), 8);
}

void Form1::createRightColumn()
{
    const QFont roundFont = forms::layoutFont("MS Sans Serif", 24);
    const QFont teamFont = forms::layoutFont("MS Sans Serif", 8.25, 700);
    const QFont scoreFont = forms::layoutFont("Arial Black", 48);

    // At this size only the round mark shows; the caption is cut off.
    Option20 = CellGroup(new forms::OptionButton(this, "Option20", "Option2", twipsRect(11400, 0, 255, 255)), 0);

    Label4 = new forms::Label(this, "Label4", "ТУР", twipsRect(9720, 480, 975, 495));
    Label4->setFont(roundFont);

    Text1 = new forms::TextBox(this, "Text1", twipsRect(11040, 360, 855, 735));
    Text1->setFont(roundFont);

    Command1 = new forms::CommandButton(this, "Command1", "КОМАНДА 1", twipsRect(9720, 2160, 2055, 615));
    Command1->setFont(teamFont);

    Label2 = new forms::Label(this, "Label2", "0", twipsRect(9960, 2880, 1695, 1095));
    Label2->setFont(scoreFont);
    Label2->setHorizontalAlignment(Qt::AlignHCenter);

    Command2 = new forms::CommandButton(this, "Command2", "КОМАНДА 2", twipsRect(9840, 4560, 2055, 615));
    Command2->setFont(teamFont);

    Label3 = new forms::Label(this, "Label3", "0", twipsRect(9960, 5280, 1815, 1095));
    Label3->setFont(scoreFont);
    Label3->setHorizontalAlignment(Qt::AlignHCenter);

    Label6 = new forms::Label(this, "Label6", "ВРЕМЯ", twipsRect(10080, 6720, 1575, 375));
    Label6->setFont(forms::layoutFont("MS Sans Serif", 18, 700));
    Label6->setHorizontalAlignment(Qt::AlignHCenter);

    Label5 = new forms::Label(this, "Label5", QString(), twipsRect(10200, 7200, 1335, 1455));
    Label5->setFont(forms::layoutFont("MS Sans Serif", 24, 700));
    Label5->setTextColor(rgb(0xFF0000));
    Label5->setHorizontalAlignment(Qt::AlignHCenter);

    Command3 = new forms::CommandButton(this, "Command3", "ОТВЕТ", twipsRect(10320, 8760, 1095, 375));
    Command3->setFont(teamFont);
    Command3->setGraphical(rgb(0xFF8080));
    Command3->setVisible(false);

    OLE1 = new forms::SoundObject(this, "OLE1", twipsRect(10440, 9120, 975, 375));
    OLE1->setClip(QUrl("qrc:/teamquiz/bell.wav"));
    OLE1->setVerb(forms::SoundObject::PlayVerb);

    Timer1 = new forms::Timer(this, "Timer1", 1000);
}

void Form1::createQuestionAndAnswer()
{
    Label1 = new forms::Label(this, "Label1", QString(), twipsRect(360, 6360, 9015, 2415));
    Label1->setFont(forms::layoutFont("Arial", 27.75));
    Label1->setTextColor(rgb(0x000080));
    Label1->setHorizontalAlignment(Qt::AlignHCenter);

    // Reaches 645 twips below the client area: at the stored size only its
    // top shows.
    Label7 = new forms::Label(this, "Label7", QString(), twipsRect(360, 9960, 11775, 1695));
    Label7->setFont(forms::layoutFont("Arial", 36));
    Label7->setTextColor(rgb(0x008000));
    Label7->setHorizontalAlignment(Qt::AlignHCenter);
    Label7->setVisible(false);
}

void Form1::arrangeTabOrder()
{
    QWidget *order[] = {
        &Option1[0], &Option2[1], &Option20[0], &Option3[2], &Option4[3], &Option5[1],
        &Option8[2], &Option7[3], &Option6[4], &Option9[5], &Option10[6], &Option11[7],
        &Option12[8], Command1, Command2, Text1, Command3,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form1::connectHandlers()
{
    using forms::OptionButton;
    connect(Option1.member(), &OptionButton::Click, this, &Form1::OnOption1Click);
    connect(Option2.member(), &OptionButton::Click, this, &Form1::OnOption2Click);
    connect(Option3.member(), &OptionButton::Click, this, &Form1::OnOption3Click);
    connect(Option4.member(), &OptionButton::Click, this, &Form1::OnOption4Click);
    connect(Option5.member(), &OptionButton::Click, this, &Form1::OnOption5Click);
    connect(Option6.member(), &OptionButton::Click, this, &Form1::OnOption6Click);
    connect(Option7.member(), &OptionButton::Click, this, &Form1::OnOption7Click);
    connect(Option8.member(), &OptionButton::Click, this, &Form1::OnOption8Click);
    connect(Option9.member(), &OptionButton::Click, this, &Form1::OnOption9Click);
    connect(Option10.member(), &OptionButton::Click, this, &Form1::OnOption10Click);
    connect(Option11.member(), &OptionButton::Click, this, &Form1::OnOption11Click);
    connect(Option12.member(), &OptionButton::Click, this, &Form1::OnOption12Click);
    connect(Text1, &forms::TextBox::Change, this, &Form1::OnText1Change);
    connect(Timer1, &forms::Timer::Tick, this, &Form1::OnTimer1Timer);
    connect(Command1, &forms::CommandButton::Click, this, &Form1::OnCommand1Click);
    connect(Command2, &forms::CommandButton::Click, this, &Form1::OnCommand2Click);
    connect(Command3, &forms::CommandButton::Click, this, &Form1::OnCommand3Click);
}

void Form1::OnFormLoad()
{
    // All option buttons of the board are one group, so no cell shows as selected.
    Option20[0].setValue(true);
}

// The round field changed: load the round that it names. Both files are read
// whole before anything changes, so a round that cannot be loaded (as round 1
// on the way to typing 12) leaves the board as it was and says why.
void Form1::OnText1Change()
{
    const QString questionFile = Text1->text() + ".txt";
    const QString answerFile = Text1->text() + "o.txt";
    std::array<forms::Variant, 13> questions;
    std::array<QString, 13> answers;
    try {
        questions = readQuestions(questionFile);
        answers = readAnswers(answerFile);
    } catch (const forms::InputError &error) {
        showLoadFailure(error.message());
        return;
    }
    clearLoadFailure();
    for (int k = 1; k <= 12; ++k) {
        Questions[k] = questions[k];
        Answers[k] = answers[k];
    }
    showAllCells();
    Label2->setCaption("0");
    Label3->setCaption("0");
    Label1->setCaption(QString());
    Label7->setCaption(QString());
}

void Form1::showLoadFailure(const QString &cause)
{
    Text1->setBackColor(LoadFailureColor);
    Text1->setToolTip(cause);
}

void Form1::clearLoadFailure()
{
    Text1->setBackColor(QApplication::palette(Text1).color(QPalette::Base));
    Text1->setToolTip(QString());
}

void Form1::showAllCells()
{
    Option1[0].setVisible(true);
    Option10[6].setVisible(true);
    Option11[7].setVisible(true);
    Option12[8].setVisible(true);
    Option2[1].setVisible(true);
    Option3[2].setVisible(true);
    Option4[3].setVisible(true);
    Option5[1].setVisible(true);
    Option6[4].setVisible(true);
    Option7[3].setVisible(true);
    Option8[2].setVisible(true);
    Option9[5].setVisible(true);
}

// One step of the countdown: run by each tick of Timer1 and at once by a
// cell click. The fifth step shows "STOP", rings the bell and offers the answer.
void Form1::OnTimer1Timer()
{
    Timer1->setEnabled(true);
    Countdown += 1;
    Label5->setCaption(forms::textWithBlank(Countdown));
    forms::beep();
    if (Countdown == 5) {
        Timer1->setEnabled(false);
        Label5->setCaption("STOP");
        OLE1->setVerb(forms::SoundObject::PlayVerb);
        OLE1->setActivate(true);
        Command3->setVisible(true);
    }
}

// Opens cell n: shows its question and puts its answer in place, takes the
// cell off the board and starts the countdown.
void Form1::OpenCell(int n, const CellGroup &cell, int index)
{
    Label1->setCaption(Questions[n].toText());
    Label7->setCaption(Answers[n]);
    Option20[0].setValue(true);
    cell[index].setVisible(false);
    Countdown = 0;
    OnTimer1Timer();
}

void Form1::OnOption1Click(qint16) { OpenCell(1, Option1, 0); }
void Form1::OnOption2Click(qint16) { OpenCell(2, Option2, 1); }
void Form1::OnOption3Click(qint16) { OpenCell(3, Option3, 2); }
void Form1::OnOption4Click(qint16) { OpenCell(4, Option4, 3); }
void Form1::OnOption5Click(qint16) { OpenCell(5, Option5, 1); }
void Form1::OnOption6Click(qint16) { OpenCell(6, Option6, 4); }
void Form1::OnOption7Click(qint16) { OpenCell(7, Option7, 3); }
void Form1::OnOption8Click(qint16) { OpenCell(8, Option8, 2); }
void Form1::OnOption9Click(qint16) { OpenCell(9, Option9, 5); }
void Form1::OnOption10Click(qint16) { OpenCell(10, Option10, 6); }
void Form1::OnOption11Click(qint16) { OpenCell(11, Option11, 7); }
void Form1::OnOption12Click(qint16) { OpenCell(12, Option12, 8); }

// A point to a team: the question and its answer leave the board.
void Form1::CreditPoint(forms::Label *score)
{
    Label1->setCaption(QString());
    Label7->setCaption(QString());
    Label7->setVisible(false);
    const double points = forms::textToNumber(score->caption()) + 1;
    score->setCaption(forms::textWithBlank(points));
}

void Form1::OnCommand1Click() { CreditPoint(Label2); }
void Form1::OnCommand2Click() { CreditPoint(Label3); }

void Form1::OnCommand3Click()
{
    Label7->setVisible(true);
}

} // namespace tervik
