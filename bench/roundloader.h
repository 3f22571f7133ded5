#pragma once

// The board shown off screen, in the folder that holds the rounds, with a
// round loaded as the host loads one: by changing the round field.
#include "form1.h"

#include "forms/widgets/controls.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

class RoundLoader
{
public:
    explicit RoundLoader(const char *folder)
    {
        QDir::setCurrent(QString::fromLocal8Bit(folder));
        m_form.load();
        m_form.show();
        QApplication::processEvents();
        m_text1 = m_form.findChild<forms::TextBox *>("Text1");
    }

    // Loads the round and gives back how long that took, in microseconds.
    double load(const QString &round)
    {
        m_text1->setText(round);
        QElapsedTimer timer;
        timer.start();
        emit m_text1->textEdited(round); // the host's edit
        const double micros = timer.nsecsElapsed() / 1e3;
        QApplication::processEvents();
        return micros;
    }

    // Why the last round did not load; empty when it did.
    QString failure() const { return m_text1->toolTip(); }

private:
    tervik::Form1 m_form;
    forms::TextBox *m_text1 = nullptr;
};
