#pragma once

// A board shown off screen, with helpers to reach its controls by name and
// to click them as the host would.
#include "form1.h"

#include "forms/widgets/controls.h"
#include "forms/widgets/platform.h"
#include "forms/sound/soundobject.h"

#include "testsupport.h"

#include <QTest>

#include <gtest/gtest.h>

using tervik::Form1;

struct Board
{
    Form1 form;

    Board()
    {
        form.load();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    template <class Control = QWidget>
    Control *control(const QString &name)
    {
        return requireChild<Control>(form, name);
    }

    forms::Label *label(const QString &name) { return control<forms::Label>(name); }
    QString caption(const QString &labelName) { return label(labelName)->caption(); }
    bool shown(const QString &name) { return !control(name)->isHidden(); }
    forms::OptionButton *cell(int n) { return control<forms::OptionButton>(QString("Option%1").arg(n)); }
    forms::Timer *timer() { return control<forms::Timer>("Timer1"); }
    forms::SoundObject *sound() { return control<forms::SoundObject>("OLE1"); }

    // A click where the control lies, through the window, as the host clicks.
    void click(const QString &name)
    {
        QWidget *target = control(name);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, target->geometry().center());
    }
    void clickCell(int n) { click(QString("Option%1").arg(n)); }

    // Runs the countdown steps that the timer would run, up to "STOP".
    void tickToStop()
    {
        while (form.Countdown < 5)
            form.OnTimer1Timer();
    }

    void fillBanks()
    {
        for (int k = 1; k <= 12; ++k) {
            form.Questions[k] = forms::Variant::fromText(QString("Вопрос %1").arg(k));
            form.Answers[k] = QString("Ответ %1").arg(k);
        }
    }
};

class BoardTest : public ::testing::Test, public Board
{
};
