// Times loading a round into the board, two rounds side by side.
//   tervik_roundload FOLDER ROUND_A ROUND_B [loads]
// Loads ROUND_A and ROUND_B in turn, as the host would by changing the round
// field, and prints the median time of each and the ratio B / A.
#include "form1.h"
#include "median.h"

#include "forms/widgets/controls.h"

using tervik::Form1;

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: tervik_roundload FOLDER ROUND_A ROUND_B [loads]\n");
        return 2;
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    const QString rounds[2] = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    const int loads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 51;

    Form1 form;
    form.load();
    form.show();
    QApplication::processEvents();
    auto *text1 = form.findChild<forms::TextBox *>("Text1");

    std::vector<double> micros[2];
    for (int i = 0; i < loads; ++i) {
        for (int r = 0; r < 2; ++r) {
            text1->setText(rounds[r]);
            QElapsedTimer timer;
            timer.start();
            emit text1->textEdited(rounds[r]); // the host's edit
            micros[r].push_back(timer.nsecsElapsed() / 1e3);
            if (!text1->toolTip().isEmpty()) {
                std::fprintf(stderr, "round %s did not load: %s\n", argv[2 + r], qPrintable(text1->toolTip()));
                return 1;
            }
            QApplication::processEvents();
        }
    }
    const double a = median(micros[0]);
    const double b = median(micros[1]);
    std::printf("round %s: median %.1f us; round %s: median %.1f us; ratio %.2f (%d loads each)\n", argv[2], a,
                argv[3], b, b / a, loads);
    return 0;
}
