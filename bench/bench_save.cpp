// Saving small files over their previous contents, as the settings, a plan or a list of bets are
// saved: what every save pays for being put in place whole (its content forced to the disk, the
// record of its commit, the folders forced), next to nothing to write.
#include "FileIO.h"

#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QByteArray kContent(4096, 'x');

void BM_Save_SmallFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.txt"));
    FileIO::WriteBytesAtomic(file, kContent);
    for (auto _ : state)
        FileIO::WriteBytesAtomic(file, kContent);
}
BENCHMARK(BM_Save_SmallFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two files put in place together, as a filter run puts its kept and removed bets.
void BM_Save_TwoSmallFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList names = {dir.filePath(QStringLiteral("kept.vqm")), dir.filePath(QStringLiteral("removed.vqm"))};
    for (const QString &name : names)
        FileIO::WriteBytesAtomic(name, kContent);
    for (auto _ : state) {
        std::vector<std::unique_ptr<QSaveFile>> files;
        std::vector<QSaveFile *> all;
        for (const QString &name : names) {
            files.push_back(std::make_unique<QSaveFile>(name));
            FileIO::OpenForWriting(*files.back(), name);
            QString reason;
            FileIO::WriteAll(*files.back(), kContent, reason);
            FileIO::FinishSaveFile(*files.back());
            all.push_back(files.back().get());
        }
        FileIO::CommitSaveFiles(all);
    }
}
BENCHMARK(BM_Save_TwoSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
