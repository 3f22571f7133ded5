// Times loading one round into the board and reports the process's peak
// memory, so that a round that is refused can be set beside one that loads.
//   tervik_refusal FOLDER ROUND [loads]   prints the median time of a load,
//                                         the peak memory and the outcome
//   tervik_refusal --field-limit          prints the reader's field limit
#include "median.h"
#include "roundloader.h"

#include "forms/core/seqinput.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace {

long peakKibibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--field-limit") == 0) {
        std::printf("%lld\n", static_cast<long long>(forms::SequentialInput::DefaultFieldLimit));
        return 0;
    }
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tervik_refusal FOLDER ROUND [loads] | --field-limit\n");
        return 2;
    }
    const QString round = QString::fromLocal8Bit(argv[2]);
    const int loads = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;

    RoundLoader board(argv[1]);
    std::vector<double> micros;
    for (int i = 0; i < loads; ++i)
        micros.push_back(board.load(round));
    const QString outcome = board.failure().isEmpty() ? QStringLiteral("loaded") : board.failure();
    std::printf("median_us %.1f peak_kib %ld loads %d outcome %s\n", median(micros), peakKibibytes(), loads,
                qPrintable(outcome));
    return 0;
}
