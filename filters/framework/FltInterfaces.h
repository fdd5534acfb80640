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

// What a condition window offers the history-condition generators: the condition lines a past
// draw (two-digit numbers separated by one blank) produces in the window's own line format,
// several lines separated by CR LF. A mask holds one character per zone-A position, "Y" for a
// chosen position and "n" otherwise. A window that does not support one way of generation says so
// itself and raises EAbort. Plug-ins reach the generators through an adapter, so the order of the
// methods is fixed.
class IHisCond
{
public:
    virtual ~IHisCond() = default;
    // Lines for the positions of Mask.
    virtual void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) = 0;
    // Lines for every run of Count consecutive positions among ItemCount positions.
    virtual void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) = 0;
    // Types: one metric or type name, or several joined by ","; ValueMask: "Y"/"n" for each entry
    // of the value list handed to the generator.
    virtual void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) = 0;
    // Lines for the metric names of Types over the positions of PositionMask.
    virtual void GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines) = 0;
};
