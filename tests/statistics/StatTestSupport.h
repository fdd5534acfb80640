#pragma once
// What the statistics tests share: small lottery rules, draws made from texts, and a comparison of
// long page texts that points at the first difference.

#include "DrawHistory.h"
#include "TestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

inline QString Q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Numbers 1..8, four base numbers and one special number a draw, a bet of four.
inline TLotBaseRule SmallRule()
{
    TLotBaseRule rule;
    rule.RuleID = 1;
    rule.CodeMin = 1;
    rule.CodeMax = 8;
    rule.CodeCount = 4;
    rule.KjBaseCodeCount = 4;
    rule.KjSpecCodeCount = 1;
    rule.HasSpecCode = true;
    return rule;
}

// 七乐彩's zone: 1..30, seven base numbers and one special number, a bet of seven.
inline TLotBaseRule QlcLikeRule()
{
    TLotBaseRule rule = SmallRule();
    rule.CodeMax = 30;
    rule.CodeCount = 7;
    rule.KjBaseCodeCount = 7;
    return rule;
}

// A drawn issue as stored; by default the issue before it in the lottery is a draw too.
inline TDrawnIssue Drawn(const char16_t *issue, const char16_t *base, const char16_t *special,
                         bool prevRowDrawn = true)
{
    TDrawnIssue d = TDrawnIssue::Make(Q(issue), Q(base), Q(special));
    d.PrevRowDrawn = prevRowDrawn;
    return d;
}

// A LotteryStat row: the misses of the numbers 1, 2, ... in order.
inline TMissRow MissRow(std::initializer_list<int> misses, int missSum, int inherited)
{
    TMissRow row;
    row.Present = true;
    row.MissSumA = missSum;
    row.InheritNumA = inherited;
    row.Miss.fill(kMissNull);
    int n = 1;
    for (int m : misses)
        row.Miss[n++] = m;
    return row;
}

// Equal texts; otherwise the place of the first difference with some text around it.
inline void ExpectSameText(const QString &actual, const QString &expected)
{
    if (actual == expected)
        return;
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(at - 60, 0);
    ADD_FAILURE() << "texts differ at " << at << " (lengths " << actual.size() << ", " << expected.size() << ")\n"
                  << "actual:   ..." << actual.mid(from, 160).toStdString() << "\n"
                  << "expected: ..." << expected.mid(from, 160).toStdString();
}
