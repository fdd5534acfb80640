// Importing a shrink program's bet file into the print window: a million lines of the standard
// lotto form, final pass included, must stay linear.
#include "FileIO.h"
#include "unt_ResultFormat.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_Import_LottoStandard(benchmark::State &state)
{
    const int lines = 1000000;
    QByteArray bytes;
    bytes.reserve(lines * 26);
    for (int i = 0; i < lines; ++i) {
        // Mostly singles; every tenth line a compound by length, every hundredth by "(".
        if (i % 100 == 0)
            bytes += "(01 02) 03 04 05 06 07 08\r\n";
        else if (i % 10 == 0)
            bytes += "01 02 03 04 05 06 07 08\r\n";
        else
            bytes += "01 05 09 14 18 22 27\r\n";
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bets.txt"));
    FileIO::WriteBytesAtomic(file, bytes);
    QStringList singles;
    QStringList multiples;
    for (auto _ : state) {
        TResultFormat::ReadLottoFile(file, multiples, 20, 1, singles);
        benchmark::DoNotOptimize(singles.size() + multiples.size());
    }
    state.counters["bets/s"] = benchmark::Counter(double(lines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Import_LottoStandard)->Unit(benchmark::kMillisecond);

} // namespace
