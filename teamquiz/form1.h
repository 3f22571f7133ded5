#pragma once

#include "forms/widgets/controls.h"
#include "forms/sound/soundobject.h"
#include "forms/core/variant.h"
#include "forms/widgets/window.h"

#include <QString>

#include <array>

namespace tervik {

// The quiz board: twelve question cells, the round field, the countdown,
// the answer button and the two teams' scores.
class Form1 : public forms::Window
{
    Q_OBJECT
public:
    Form1();

    // The round's questions and answers; entry n belongs to cell n (1 to 12).
    std::array<forms::Variant, 13> Questions;
    std::array<QString, 13> Answers;
    // Steps taken in the current countdown, 0 to 5.
    qint16 Countdown = 0;

    void OnText1Change();
    void OnTimer1Timer();

    void OnOption1Click(qint16 Index);
    void OnOption2Click(qint16 Index);
    void OnOption3Click(qint16 Index);
    void OnOption4Click(qint16 Index);
    void OnOption5Click(qint16 Index);
    void OnOption6Click(qint16 Index);
    void OnOption7Click(qint16 Index);
    void OnOption8Click(qint16 Index);
    void OnOption9Click(qint16 Index);
    void OnOption10Click(qint16 Index);
    void OnOption11Click(qint16 Index);
    void OnOption12Click(qint16 Index);

    void OnCommand1Click();
    void OnCommand2Click();
    void OnCommand3Click();

protected:
    void OnFormLoad() override;

private:
    using CellGroup = forms::ControlGroup<forms::OptionButton>;

    void createCells();
    void createRightColumn();
    void createQuestionAndAnswer();
    void arrangeTabOrder();
    void connectHandlers();

    forms::OptionButton *createCell(const QString &name, int number, const QRect &place,
                                    unsigned faceColor, unsigned numberColor);
    void showLoadFailure(const QString &cause);
    void clearLoadFailure();
    void showAllCells();
    void OpenCell(int n, const CellGroup &cell, int index);
    void CreditPoint(forms::Label *score);

    // Control groups of one member each, reached by their fixed index.
    CellGroup Option1, Option2, Option3, Option4, Option5, Option6;
    CellGroup Option7, Option8, Option9, Option10, Option11, Option12;
    CellGroup Option20;

    forms::Label *Label1 = nullptr;   // the open question
    forms::Label *Label2 = nullptr;   // team 1's score
    forms::Label *Label3 = nullptr;   // team 2's score
    forms::Label *Label4 = nullptr;   // "ТУР"
    forms::Label *Label5 = nullptr;   // the countdown
    forms::Label *Label6 = nullptr;   // "ВРЕМЯ"
    forms::Label *Label7 = nullptr;   // the answer of the open question
    forms::TextBox *Text1 = nullptr;  // the round field
    forms::CommandButton *Command1 = nullptr;
    forms::CommandButton *Command2 = nullptr;
    forms::CommandButton *Command3 = nullptr; // "ОТВЕТ"
    forms::SoundObject *OLE1 = nullptr;
    forms::Timer *Timer1 = nullptr;
};

} // namespace tervik
