#pragma once
// Bet files for the benchmarks.

#include "BetFile.h"
#include "Combination.h"

#include <QString>

#include <cstdint>
#include <vector>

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

// Every Size of N numbers spread over 01–30 (item i stands for the number (3i + 1) / 2: 02 03 05
// 06 ... 29 30 for N = 20), as a bet file of compound records, each counted as the C(Size, Pick)
// single bets it stands for. Returns the single bets.
inline int64_t WriteSpreadCompounds(const QString &fileName, int n, int size, int pick)
{
    TBetFileWriter writer(fileName, 3 * size - 1);
    writer.Open();
    const int64_t singles = TCombination::CountCombinations(size, pick, 0);
    TCombination all(n, size, 0);
    all.Generate(TCombination::AllSubsets);
    std::vector<char> record(size_t(3 * size), ' ');
    const int64_t records = all.ForEach([&](const uint8_t *items, int count) {
        for (int i = 0; i < count; ++i) {
            const int number = (3 * items[i] + 1) / 2;
            record[size_t(3 * i)] = char('0' + number / 10);
            record[size_t(3 * i + 1)] = char('0' + number % 10);
        }
        writer.AppendRecord(record.data(), singles);
        return true;
    });
    if (!writer.Commit())
        qFatal("cannot write the bet file: %s", qPrintable(writer.LastError()));
    return records * singles;
}
