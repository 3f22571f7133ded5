#pragma once

#include "form1.h"
#include "form2.h"
#include "questions.h"

#include "forms/widgets/controls.h"

#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using lumask::Form1;
using lumask::Form2;
using lumask::question;
using lumask::QuestionCount;

// The test window after start-up, shown, with a hand on its controls.
struct TestWindow
{
    Form1 form;

    TestWindow()
    {
        form.load();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    template <class Control>
    Control *control(const char *name) const
    {
        return requireChild<Control>(form, name);
    }

    forms::OptionButton *choice(int number) const
    {
        return control<forms::OptionButton>(qPrintable(QString("Option%1").arg(number)));
    }
    forms::CommandButton *button(int number) const
    {
        return control<forms::CommandButton>(qPrintable(QString("Command%1").arg(number)));
    }
    forms::Image *image(int number) const
    {
        return control<forms::Image>(qPrintable(QString("Image%1").arg(number)));
    }
    QString questionText() const { return control<forms::Label>("Label1")->caption(); }
    int questionNumber() const { return int(form.QuestionNumber.toNumber()); }

    bool rightMark() const { return image(5)->isVisible(); }
    bool wrongMark() const { return image(3)->isVisible(); }

    int selectedChoice() const
    {
        for (int number = 1; number <= 5; ++number) {
            if (choice(number)->value())
                return number;
        }
        return 0;
    }

    // Clicks a choice, as the learner does.
    void pick(int number) const { QTest::mouseClick(choice(number), Qt::LeftButton); }

    // Presses "Ввод вопроса"; closes a reminder box if one comes up and
    // gives back its title and message.
    struct Box
    {
        QString title;
        QString message;
    };
    std::optional<Box> pressEnter() const { return pressClosingBox(button(1)); }

    static std::optional<Box> pressClosingBox(QAbstractButton *pressed)
    {
        std::optional<Box> shown;
        answerModalBoxes([&] { QTest::mouseClick(pressed, Qt::LeftButton); },
                         [&](QMessageBox &box) {
                             shown = Box{box.windowTitle(), box.text()};
                             clickOk(box);
                         });
        return shown;
    }

    // A choice on show that is not the key of question k.
    static int wrongChoice(int k) { return question(k).key == 2 ? 3 : 2; }

    // From the start, the first press and then questions 1 to k - 1
    // answered: the first `right` of them right, the rest wrong.
    void runTo(int k, int right) const
    {
        pressEnter();
        for (int answered = 1; answered < k; ++answered) {
            pick(answered <= right ? question(answered).key : wrongChoice(answered));
            pressEnter();
        }
        ASSERT_EQ(questionNumber(), k);
        ASSERT_EQ(form.CorrectCount, right);
    }

    static Form2 *results()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<Form2 *>(window))
                return found;
        }
        return nullptr;
    }
};

// The four results as the results window shows them.
struct Results
{
    QString answered;
    QString right;
    QString percent;
    QString grade;

    static Results of(const Form2 &window)
    {
        auto text = [&](const char *name) { return requireChild<QLineEdit>(window, name)->text(); };
        return {text("Text1"), text("Text2"), text("Text3"), text("Text4")};
    }
    bool operator==(const Results &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Results &results)
{
    return out << qPrintable(results.answered) << " answered, " << qPrintable(results.right) << " right, "
               << qPrintable(results.percent) << ", grade " << qPrintable(results.grade);
}
