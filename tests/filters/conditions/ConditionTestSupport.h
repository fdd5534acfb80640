#pragma once
// What the condition-filter tests share: a fixture with the filters registered, the context of
// 七乐彩 they prepare against, conditions written on one line with "¶" for the line breaks, and
// fitting samples from bet texts.

#include "ConditionFilters.h"
#include "Filter.h"
#include "QlcLottery.h"
#include "TestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// 七乐彩 as of Issue, big numbers from 16, with Draws (none by default).
inline TFilterContext QlcContext(const QString &issue = QStringLiteral("2024005"),
                                 std::shared_ptr<const IDrawHistory> draws = nullptr)
{
    TFilterContext context;
    context.Lottery = QlcLottery();
    context.Issue = issue;
    context.BigCodeMin = 16;
    context.Draws = std::move(draws);
    return context;
}

// Lines separated by "¶" as the condition text ("\r\n" between lines).
inline QString Text(const char *lines)
{
    return QString::fromUtf8(lines).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// A fitting sample of the given bets, each sample bet standing for itself.
inline TBatFltSet Sample(std::initializer_list<const char *> bets, double overlay = 1.0)
{
    TBatFltSet s;
    for (const char *b : bets)
        s.Samples << QString::fromLatin1(b);
    s.Bets.resize(size_t(s.Samples.size()));
    s.OverlayRate = overlay;
    return s;
}

// Every condition-filter test starts with the filters registered; the
// message boxes it shows are answered and recorded.
class ConditionFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterConditionFilters(); }

    ScopedMessageBoxes m_boxes;
};
