#pragma once
// For tests: the records of a bet file as trimmed texts, with its header.

#include "BetFile.h"

#include <QStringList>

inline QStringList BetFileRecords(const QString &fileName, TBetFileHeader &header)
{
    TBetFileReader reader;
    QStringList out;
    if (!reader.Open(fileName))
        return out;
    header = reader.Header();
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i)
            out << BetRecordText(block.Record(i), block.recordLength).trimmed();
    return out;
}
