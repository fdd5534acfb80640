// A program that uses only the bets core: it enumerates combinations into a bet file, reads them
// back and expands a compound record into its single bets. It is linked against the core target
// alone, and its link map shows what that pulls in.
#include "BetExpand.h"
#include "BetFile.h"
#include "Combination.h"

#include <QTemporaryDir>

#include <cstdio>

int main()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("all.vqm"));
    TBetFileWriter writer(file, 20);
    if (!writer.Open())
        return 1;
    TCombination all(10, 7, 0);
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int k) { return writer.AppendBet(items, k); });
    if (!writer.Commit())
        return 1;

    TBetFileReader reader;
    if (!reader.Open(file) || reader.RecordCount() != 120)
        return 2;
    QStringList singles;
    if (TBetExpand::ExpandToSingles({QStringLiteral("01 02 03 04 05 06 07 08")}, singles, 7) != 8)
        return 3;
    std::printf("%lld bets, %d singles\n", static_cast<long long>(reader.RecordCount()), int(singles.size()));
    return 0;
}
