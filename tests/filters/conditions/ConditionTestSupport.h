#pragma once
// What the condition-filter tests share: a fixture with the filters registered, the filters made
// by name as the program makes them, the context of 七乐彩 they prepare against, conditions written
// on one line with "¶" for the line breaks, and fitting samples from bet texts.

#include "ConditionFilters.h"
#include "Filter.h"
#include "FilterCatalog.h"
#include "QlcLottery.h"
#include "TestSupport.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// A new filter of the display name, made by the catalogue as the factory and the windows make it,
// as the class T; a name no filter of T carries stops the test program.
template <class T = TFilter>
std::unique_ptr<T> NewFilter(const char *name)
{
    const TFilterDescriptor *d = FilterCatalog::Find(QString::fromUtf8(name));
    if (!d)
        qFatal("no filter is named %s", name);
    std::unique_ptr<TFilter> filter = d->Create();
    if (!dynamic_cast<T *>(filter.get()))
        qFatal("the filter %s is not of the class asked for", name);
    return std::unique_ptr<T>(static_cast<T *>(filter.release()));
}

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
