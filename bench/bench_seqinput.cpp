// Reading a round's twelve fields should cost the same whatever follows
// them in the file: compares a file of exactly twelve fields with one that
// has 500 MB after them.
#include "forms/core/seqinput.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QByteArray TwelveFields =
    "\"\xc2\xee\xef\xf0\xee\xf1 1, \xef\xe5\xf0\xe2\xfb\xe9\",2,3,4,5,6\r\n"
    "7,8,9,10,11,\"\xc2\xee\xef\xf0\xee\xf1 12\"\r\n";
constexpr qint64 TailSize = 500 * 1024 * 1024;

QString smallFile;
QString bigFile;

// Twelve fields, then tailSize bytes of text that the reader must not need.
bool writeRoundFile(const QString &name, qint64 tailSize)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(TwelveFields);
    const QByteArray lines = (QByteArray(1023, 'x') + '\n').repeated(1024);
    for (qint64 written = 0; written < tailSize; written += lines.size()) {
        if (file.write(lines) != lines.size())
            return false;
    }
    return true;
}

void readTwelveFields(benchmark::State &state, const QString *fileName)
{
    for (auto _ : state) {
        forms::SequentialInput input;
        input.open(*fileName);
        for (int k = 1; k <= 12; ++k)
            benchmark::DoNotOptimize(input.readVariant());
        input.close();
    }
}

} // namespace

BENCHMARK_CAPTURE(readTwelveFields, twelve_fields, &smallFile);
BENCHMARK_CAPTURE(readTwelveFields, twelve_fields_and_500MB, &bigFile);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir; // removed with its files on return
    smallFile = dir.filePath(QStringLiteral("small.txt"));
    bigFile = dir.filePath(QStringLiteral("big.txt"));
    if (!dir.isValid() || !writeRoundFile(smallFile, 0) || !writeRoundFile(bigFile, TailSize)) {
        std::fprintf(stderr, "cannot write the round files in %s\n", qPrintable(dir.path()));
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
