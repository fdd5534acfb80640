#pragma once
// The 双色球 tickets: six red numbers and one blue number a bet, more of either in a compound bet.
// The provinces' tickets differ in where a compound bet is marked and in their extra boxes.

#include "NumberTicketType.h"

class TSSQPrint : public TNumberTicketType
{
public:
    TSSQPrint();
    void PrintMultiplier() override;
    bool PrintSingle(int index, int position) override;
    bool PrintMultiple(int index, int position) override;

protected:
    // User/printredonly: leave the blue numbers off the ticket; read afresh for every bet.
    bool m_redOnly = false;
    void ReadRedOnly();
};

// 北京 and 全国: a compound bet fills the first grid and spills into the second grid; the id line
// runs down the ticket.
class TSSQBjPrint : public TSSQPrint
{
public:
    bool PrintMultiple(int index, int position) override;
    void PrintFooterLine(const QString &line, const QString &contact) override;

protected:
    bool TwoGridCompound(int index, int redLow, int redHigh, int blueLow, int blueHigh);
};

// 深圳: the Beijing form with wider bounds for the second grid.
class TSSQSzPrint : public TSSQBjPrint
{
public:
    bool PrintMultiple(int index, int position) override;
};

class TSSQCqPrint : public TSSQPrint
{
};

// 甘肃, 广西, 山西, 宁夏, 新疆, 广东, 河南: all numbers, then the red and blue compound boxes.
class TSsqSxPrint : public TSSQPrint
{
public:
    bool PrintMultiple(int index, int position) override;
};

// 江西: the box "M0" before the multiplier.
class TSsqJxPrint : public TSSQPrint
{
public:
    void PrintMultiplier() override;
};
