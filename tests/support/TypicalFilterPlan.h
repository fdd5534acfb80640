#pragma once
// One typical line of each filter of this edition, the synthetic draws they are judged against and
// the context of those draws: the plan of BM_Filter_AllKinds and BM_Filter_OneLine, which the
// threaded-run tests also judge with. A filter added later needs no line here: its own test checks
// its copies (ThreadedPassCheck.h), and a line here adds it to the benchmarks and those tests.

#include "BenchMediaConditions.h"
#include "CommFilterBase.h"
#include "DrawHistory.h"
#include "FilterContext.h"
#include "FilterFactory.h"
#include "QlcLottery.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

// One typical line of each filter, by display name (the common filter's item without an "E|" line:
// its items count towards the total tolerance).
inline const std::pair<const char16_t *, const char16_t *> kTypicalLines[] = {
    {u"号码个数过滤", u"E|0-99\r\nK|YYYYYYY:奇号个数:2-5"},
    {u"号码和值过滤", u"E|0-99\r\nK|YYYYYYY:号码和值:70-150"},
    {u"连续号码过滤", u"E|0-99\r\nK|YYYYYYY:连号个数:0-3"},
    {u"遗漏总值过滤", u"E|0-99\r\nK|YYYYYYY:号码遗漏总值:30-80"},
    {u"散度偏度过滤", u"E|0-99\r\nK|YYYYYYY:号码偏度:0-5"},
    {u"冷号过滤", u"E|0-99\r\nK|03 11 17 25 29:0,1"},
    {u"号码匹配过滤", u"E|0-99\r\nD|01 05 09 13 17 21 25 29:5,6,7"},
    {u"号码搭配过滤", u"E|0-99\r\n03|08 15 22 27:1,2"},
    {u"号码等级和过滤", u"E|0-99\r\n5-40|0=,1=01 02 03 04 05 06,2=07 08 09 10 11 12,3=13 14 15 16 17 18,"
                        u"4=19 20 21 22 23 24,5=25 26 27 28 29 30,6=,7=,8=,9="},
    {u"定位过滤", u"E|0-99\r\nK|** ** 1* ** ** ** **"},
    {u"交集滤除", u"E|0-99\r\n01 03 05 07 09 11 13 15 17 19 21 23"},
    {u"交集保留", u"E|0-99\r\n02 04 06 08 10 12 14 16 18 20 22 24"},
    {u"常用过滤", u"号码和值:70-150;"},
    {u"超级媒体过滤", BenchMedia::SupMediaCondition()},
    {u"分组分布过滤", BenchMedia::GroupDistributionCondition()},
    // The 100 newest of the 300 synthetic draws.
    {u"开奖记录过滤", u"E|0-99\r\n2002051-2002150\r\nD0\r\nD1\r\nD2"},
    {u"冷温热号过滤", u"E|0-99\r\nLWR:20\r\nRH:1-4\r\nLH:1-3"},
    {u"余数过滤", u"E|0-99\r\n3/0,1:3,4,5"},
    {u"定位余数过滤", u"E|0-99\r\nK|9/013,2,,45,678,1,0:0,1,2"},
    {u"号码区间过滤", u"E|0-99\r\nD|YYYYYYY:01-10:0-1"},
    {u"遗漏区间过滤", u"E|0-99\r\nK|YYYYYYY:0-9:3-6"},
    {u"数字特征过滤", u"E|0-99\r\nK|数字奇偶特征:1*0*1**"},
    {u"号码生克过滤", u"E|0-99\r\nK|03生05 12 23"},
    {u"差值组合过滤", u"E|0-99\r\nD|YYnnnnn:VAL=01,02"},
    {u"和值组合过滤", u"E|0-99\r\nK|nnnYnYY:VAL=40,45,50,55"},
    {u"遗传号码过滤", u"E|0-99\r\nD|YYYYYYY:G1YC:3-7"},
    {u"历史排除过滤", u"E|0-99\r\nG0:号码和值"},
    {u"单值排除过滤", u"E|0-99\r\nYYYYYYY:号码和值:105"},
    {u"和值奇偶过滤", u"E|0-99\r\nD|YYYYYYY:号码和值:奇数"},
    {u"尾数类型过滤", u"E|0-99\r\n号码和值|YYYYYYY:1*1***=2"},
    {u"间距个数过滤", u"E|0-99\r\nD0|YYYYYYY:0,1:1,2,3"},
    {u"遗漏尾数过滤", u"E|0-99\r\nD-M0/1256:0"},
    {u"尾数匹配过滤", u"E|0-99\r\nK|13,2,#,*,579,0,4:2,3,4"},
    {u"行列组合过滤", u"E|0-99\r\nR1R3C2:1-3"},
    {u"江恩螺旋过滤", u"E|0-99\r\nR2R4C3:1-4"},
};

// Draws of 七乐彩 in memory: Count random draws of 7 from 1..30, issues 2001001 on.
inline std::shared_ptr<const TDrawHistory> SyntheticDraws(int count)
{
    TLotteryInfo lottery = QlcLottery();
    lottery.RuleA.KjBaseCodeCount = 7;
    std::mt19937 rng(20240101);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<TDrawnIssue> draws;
    for (int i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 7);
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
        draws.push_back(TDrawnIssue::Make(QStringLiteral("%1%2").arg(2001 + i / 150).arg(i % 150 + 1, 3, 10, QLatin1Char('0')),
                                          numbers.join(u' '), QString()));
    }
    return std::make_shared<TDrawHistory>(1, lottery, std::move(draws));
}

inline TFilterContext BenchContext(std::shared_ptr<const TDrawHistory> draws)
{
    TFilterContext context;
    context.Lottery = draws->Lottery();
    context.BigCodeMin = 16;
    context.Issue = QStringLiteral("2099001");
    context.Draws = std::move(draws);
    return context;
}

// The typical line of a filter by display name, "" when the plan has none.
inline QString TypicalLineOf(const QString &name)
{
    for (const auto &[typicalName, line] : kTypicalLines)
        if (QString::fromUtf16(typicalName) == name)
            return QString::fromUtf16(line);
    return QString();
}

inline void AddTypicalLine(TFilterFactory &set, const QString &name, const QString &condition)
{
    TFilter *f = set.CreateByName(name);
    f->Condition = condition;
    if (name == CommFilterName())
        static_cast<TCommFilterBase *>(f)->TolerantNames = condition.section(QLatin1Char(':'), 0, 0) + QLatin1Char('|');
}

// Every typical line in one plan.
inline void AddEveryTypicalLine(TFilterFactory &set)
{
    for (const auto &[name, line] : kTypicalLines)
        AddTypicalLine(set, QString::fromUtf16(name), QString::fromUtf16(line));
}

// The common filter as the panel sets it by default, all sixteen items ticked and tolerant, and a
// total tolerance of 0-2, prepared for 7 numbers per bet (BM_Filter_Common).
inline void AddPanelCommonPlan(TFilterFactory &set)
{
    TFilterContext context;
    context.BigCodeMin = 16;
    context.Lottery.RuleA.CodeCount = 7;
    auto *comm = static_cast<TCommFilterBase *>(set.CreateByName(CommFilterName()));
    comm->Condition = QStringLiteral("奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;"
                                     "最大奇号连续:0-3;最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;"
                                     "最大邻号间距:8-18;AC值:6-16;连号个数:0-3;质号个数:2-4;尾数组数:3-6;"
                                     "连号组数:0-2;最大升序连号:0-3;");
    for (const QString &item : comm->Condition.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        comm->TolerantNames += item.section(QLatin1Char(':'), 0, 0) + QLatin1Char('|');
    set.SetTotalTolerance(true, 0, 2);
    if (!set.PrepareAll(context))
        qFatal("the common filter does not prepare");
}
