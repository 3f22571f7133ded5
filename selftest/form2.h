#pragma once

#include "forms/widgets/controls.h"
#include "forms/widgets/window.h"

namespace lumask {

// The results window: questions answered, answered right, the share of
// right answers in per cent and the grade.
class Form2 : public forms::Window
{
    Q_OBJECT
public:
    Form2();

    // Writes the four results and shows the window in front of the test.
    void ShowResults(qint16 answered, qint16 right);

    void OnCommand1Click();

protected:
    // Closed from the desktop: hidden, as by "End"; the program goes on.
    void closeEvent(QCloseEvent *event) override;

private:
    forms::Label *makeLabel(const QString &name, const QString &caption, const QRect &place);

    forms::Frame *Frame1;
    forms::Label *Label1;
    forms::Label *Label2;
    forms::Label *Label3;
    forms::TextBox *Text1;
    forms::TextBox *Text2;
    forms::Label *Label5;
    forms::TextBox *Text3;
    forms::Label *Label6;
    forms::TextBox *Text4;
    forms::CommandButton *Command1;
};

} // namespace lumask
