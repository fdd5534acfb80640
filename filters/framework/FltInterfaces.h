#pragma once
// What a condition window offers the filter assistant for its current condition line: a value per
// draw (IHelp) or a match with a short feature text (IHtml). The assistant calls it once per draw
// of its issue range.

#include "LotteryRecords.h"

#include <QString>

class IHelp
{
public:
    virtual ~IHelp() = default;
    virtual int GetValue(const TByteArrayChip &bet) = 0;
};

class IHtml
{
public:
    virtual ~IHtml() = default;
    virtual bool GetMatch(const TByteArrayChip &bet, QString &text) = 0;
};
