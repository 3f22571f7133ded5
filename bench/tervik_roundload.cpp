// Times loading a round into the board, two rounds side by side.
//   tervik_roundload FOLDER ROUND_A ROUND_B [loads]
// Loads ROUND_A and ROUND_B in turn, as the host would by changing the round
// field, and prints the median time of each and the ratio B / A.
#include "median.h"
#include "roundloader.h"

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
    const QString rounds[2] = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    const int loads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 51;

    RoundLoader board(argv[1]);
    std::vector<double> micros[2];
    for (int i = 0; i < loads; ++i) {
        for (int r = 0; r < 2; ++r) {
            micros[r].push_back(board.load(rounds[r]));
            if (!board.failure().isEmpty()) {
                std::fprintf(stderr, "round %s did not load: %s\n", argv[2 + r], qPrintable(board.failure()));
                return 1;
            }
        }
    }
    const double a = median(micros[0]);
    const double b = median(micros[1]);
    std::printf("round %s: median %.1f us; round %s: median %.1f us; ratio %.2f (%d loads each)\n", argv[2], a,
                argv[3], b, b / a, loads);
    return 0;
}
