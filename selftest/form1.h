#pragma once

#include "forms/widgets/controls.h"
#include "forms/core/variant.h"
#include "forms/widgets/window.h"

#include <memory>

namespace lumask {

class Form2;

// The test window: the learner reads each question, picks a choice and
// presses "Ввод вопроса"; "Выход" ends the test early.
class Form1 : public forms::Window
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // The number of the question on show: 0 before the first press,
    // 1 to 14 during the test, 15 after the final press.
    forms::Variant QuestionNumber;
    // Right answers counted so far.
    qint16 CorrectCount = 0;

    void OnCommand1Click();
    void OnCommand2Click();
    void OnCommand3Click();

protected:
    void OnFormLoad() override;
    // Closed from the desktop (Alt+F4, the window list): the program ends,
    // as by the farewell button.
    void closeEvent(QCloseEvent *event) override;

private:
    void layOutControls();
    void setPicturesAndCursors();
    void arrangeTabOrder();

    qint16 questionNumber() const;
    void setQuestionNumber(qint16 number);
    forms::OptionButton *choice(int number) const;
    bool anyChoiceSelected() const;

    void CheckAnswer(forms::OptionButton *key);
    void showQuestion(int k);
    void finishTest();
    void showResults(qint16 answered, qint16 right);
    void hideChoicesAndButtons();

    std::unique_ptr<Form2> results;

    forms::Frame *Frame1;
    forms::Image *Image1;
    forms::Image *Image2;
    forms::Image *Image3;
    forms::Image *Image5;
    forms::Label *Label1;
    forms::OptionButton *Option1;
    forms::OptionButton *Option2;
    forms::OptionButton *Option3;
    forms::CommandButton *Command1;
    forms::CommandButton *Command2;
    forms::CommandButton *Command3;
    forms::OptionButton *Option4;
    forms::OptionButton *Option5;
};

} // namespace lumask
