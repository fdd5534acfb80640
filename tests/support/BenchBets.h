#pragma once
// Bet files for the benchmarks.

#include "BetFile.h"
#include "Combination.h"

#include <QString>

// Every bet of K numbers from 1..N, in order, as a bet file of single bets.
inline void WriteAllBets(const QString &fileName, int n, int k)
{
    TBetFileWriter writer(fileName, 3 * k - 1);
    writer.Open();
    TCombination all(n, k, 0);
    all.Generate(TCombination::AllSubsets);
    all.ForEach([&](const uint8_t *items, int count) { return writer.AppendBet(items, count); });
    if (!writer.Commit())
        qFatal("cannot write the bet file: %s", qPrintable(writer.LastError()));
}
