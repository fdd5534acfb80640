#include "CodeLost.h"

#include "StrConv.h"
#include "VqmFunc.h"
#include "unt_MTStat.h"

#include <algorithm>
#include <cmath>

namespace {

// A share in percent, to two decimals as the statistics tables give shares.
QString ShareText(double share)
{
    return FormatFixed(share, 2);
}

// Hits of Count draws in percent; no share of no draws exists.
double Share(int hits, std::size_t count)
{
    if (count == 0)
        throw EZeroDivide();
    return double(hits) / double(count) * 100;
}

} // namespace

void TCodeLost::Setup(const TLotteryInfo &lottery)
{
    m_zone = lottery.RuleA;
    m_codeCountA = lottery.CodeCountA;
    FValueList = ValueList();
    FValueCount = ValueCount();
    FTheoryPercent = TheoryPercent();
    FMask = QString(std::max(m_zone.CodeCount, 0), QLatin1Char('Y'));
}

QString TCodeLost::ItemName() const
{
    return QStringLiteral("单号遗漏");
}

void TCodeLost::DrawValues(const TByteArrayChip &codes, TDrawValues &values) const
{
    values.append(DrawValue(codes));
}

int TCodeLost::DrawValue(const TByteArrayChip &) const
{
    return 0;
}

double TCodeLost::TheoryPercent() const
{
    return 100.0 / FValueCount;
}

int TCodeLost::ValueCount() const
{
    return m_zone.CodeMax;
}

QStringList TCodeLost::ValueList() const
{
    return NumberTexts(0, m_zone.CodeCount);
}

QStringList TCodeLost::NumberTexts(int first, int last)
{
    QStringList texts;
    for (int v = first; v <= last; ++v)
        texts << QString::number(v);
    return texts;
}

int TCodeLost::SumTerms() const
{
    if (m_zone.CodeMax < m_zone.CodeMin)
        return 0;
    return std::max(std::min(m_codeCountA, m_zone.CodeMax - m_zone.CodeMin + 1), 0);
}

int TCodeLost::MinSum() const
{
    int sum = 0;
    for (int i = 0; i < SumTerms(); ++i)
        sum += m_zone.CodeMin + i;
    return sum;
}

int TCodeLost::MaxSum() const
{
    int sum = 0;
    for (int i = 0; i < SumTerms(); ++i)
        sum += m_zone.CodeMax - i;
    return sum;
}

std::vector<int> TCodeLost::WantedValues() const
{
    std::vector<int> wanted;
    wanted.reserve(std::size_t(FValueList.size()));
    for (const QString &text : FValueList)
        wanted.push_back(StrToInt(text));
    return wanted;
}

TCodeLost::TCounts TCodeLost::Count(TDrawSpan draws, const std::vector<int> &wanted) const
{
    // Value → its place among the wanted ones.
    const int top = wanted.empty() ? -1 : *std::max_element(wanted.begin(), wanted.end());
    std::vector<int> slot(std::size_t(std::max(top + 1, 0)), -1);
    for (std::size_t k = wanted.size(); k-- > 0;)
        if (wanted[k] >= 0)
            slot[std::size_t(wanted[k])] = int(k);

    TCounts counts;
    counts.Hits.assign(wanted.size(), 0);
    std::vector<std::ptrdiff_t> newest(wanted.size(), -1);
    TDrawValues values;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        values.clear();
        DrawValues(draws[i].Numbers(), values);
        for (int v : values) {
            if (v < 0 || v > top || slot[std::size_t(v)] < 0)
                continue;
            const std::size_t k = std::size_t(slot[std::size_t(v)]);
            ++counts.Hits[k];
            newest[k] = std::ptrdiff_t(i);
        }
    }
    const auto n = std::ptrdiff_t(draws.size());
    counts.Miss.resize(wanted.size());
    for (std::size_t k = 0; k < wanted.size(); ++k)
        counts.Miss[k] = int(newest[k] < 0 ? n : n - 1 - newest[k]);
    return counts;
}

int TCodeLost::HitCount(const QString &value, TDrawSpan draws) const
{
    return Count(draws, {StrToInt(value)}).Hits.front();
}

int TCodeLost::CurrentMiss(const QString &value, TDrawSpan draws) const
{
    return Count(draws, {StrToInt(value)}).Miss.front();
}

QList<TCodeLost::TColumn> TCodeLost::Columns() const
{
    return {{QStringLiteral("序号"), 50},     {ItemName(), 100},
            {QStringLiteral("出现次数"), 80}, {QStringLiteral("出现概率"), 80},
            {QStringLiteral("理论概率"), 80}, {QStringLiteral("概率偏差"), 80},
            {QStringLiteral("全期次数"), 80}, {QStringLiteral("全期概率"), 80},
            {QStringLiteral("统计范围遗漏"), 100}, {QStringLiteral("全期遗漏"), 100}};
}

QList<QStringList> TCodeLost::Rows(TDrawSpan all, TDrawSpan range) const
{
    const std::vector<int> wanted = WantedValues();
    const TCounts inRange = Count(range, wanted);
    const TCounts inAll = Count(all, wanted);
    if (!std::isfinite(FTheoryPercent))
        throw EZeroDivide();
    QList<QStringList> rows;
    rows.reserve(FValueList.size());
    for (qsizetype k = 0; k < FValueList.size(); ++k) {
        const std::size_t i = std::size_t(k);
        const double rangeShare = Share(inRange.Hits[i], range.size());
        rows.append({QString::number(k + 1), FValueList[k], QString::number(inRange.Hits[i]), ShareText(rangeShare),
                     ShareText(FTheoryPercent), ShareText(rangeShare - FTheoryPercent),
                     QString::number(inAll.Hits[i]), ShareText(Share(inAll.Hits[i], all.size())),
                     QString::number(inRange.Miss[i]), QString::number(inAll.Miss[i])});
    }
    return rows;
}

// --- 常规号码遗漏 ---

QString TOneCodeLost::ItemName() const
{
    return QStringLiteral("单号遗漏");
}

void TOneCodeLost::DrawValues(const TByteArrayChip &codes, TDrawValues &values) const
{
    TNumSet64 set = 0;
    for (uint8_t n : codes)
        if (n < 64)
            set |= TNumSet64(1) << n;
    for (int n = 0; set != 0; ++n, set >>= 1)
        if (set & 1)
            values.append(n);
}

double TOneCodeLost::TheoryPercent() const
{
    // The chance to be among N numbers drawn one by one, as the program has always shown it.
    double share = 0;
    for (int k = 0; k < m_zone.CodeCount; ++k)
        share += 100.0 / (m_zone.CodeMax - k);
    return share;
}

QStringList TOneCodeLost::ValueList() const
{
    QStringList texts;
    for (int n = m_zone.CodeMin; n <= m_zone.CodeMax; ++n)
        texts << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return texts;
}

QString TEndLost::ItemName() const
{
    return QStringLiteral("尾号遗漏");
}

void TEndLost::DrawValues(const TByteArrayChip &codes, TDrawValues &values) const
{
    unsigned digits = 0;
    for (uint8_t n : codes)
        digits |= 1u << (n % 10);
    for (int d = 0; d < 10; ++d)
        if (digits & (1u << d))
            values.append(d);
}

QStringList TEndLost::ValueList() const
{
    return NumberTexts(0, 9);
}

// --- 号码和值遗漏 ---

QString TSumCodeLost::ItemName() const
{
    return QStringLiteral("号码和值");
}

int TSumCodeLost::DrawValue(const TByteArrayChip &codes) const
{
    return TVqmFunc::CodeSum(codes);
}

int TSumCodeLost::ValueCount() const
{
    return MaxSum() - MinSum() + 1;
}

QStringList TSumCodeLost::ValueList() const
{
    return NumberTexts(MinSum(), MaxSum());
}

QString TAverageLost::ItemName() const
{
    return QStringLiteral("平均值");
}

int TAverageLost::DrawValue(const TByteArrayChip &codes) const
{
    return TAverage::Calc(codes, Mask(), m_zone);
}

int TAverageLost::ValueCount() const
{
    // Without numbers per bet there is no value count; the share then refuses to be shown.
    return m_zone.CodeCount > 0 ? RoundedQuotient(MaxSum() - MinSum() + 1, m_zone.CodeCount) : 0;
}

QStringList TAverageLost::ValueList() const
{
    const int k = SumTerms();
    if (k == 0)
        return {};
    return NumberTexts(RoundedQuotient(MinSum(), k), RoundedQuotient(MaxSum(), k));
}

QString TSumEndLost::ItemName() const
{
    return QStringLiteral("和值尾");
}

int TSumEndLost::DrawValue(const TByteArrayChip &codes) const
{
    return TSumEnd::Calc(codes, Mask(), m_zone);
}

int TSumEndLost::ValueCount() const
{
    return 10;
}

QStringList TSumEndLost::ValueList() const
{
    return NumberTexts(0, 9);
}

// --- 号码特征遗漏 ---

QString TOddCountLost::ItemName() const
{
    return QStringLiteral("奇号个数");
}

int TOddCountLost::DrawValue(const TByteArrayChip &codes) const
{
    return TOddCount::Calc(codes, Mask(), m_zone);
}

int TOddCountLost::ValueCount() const
{
    return m_zone.CodeCount + 1;
}

QString TEvenCount::ItemName() const
{
    return QStringLiteral("偶号个数");
}

int TEvenCount::DrawValue(const TByteArrayChip &codes) const
{
    // The draw's own count of numbers: a bet may hold more numbers than a draw.
    return int(codes.size()) - TOddCountLost::DrawValue(codes);
}

QString TBigCountLost::ItemName() const
{
    return QStringLiteral("大号个数");
}

int TBigCountLost::DrawValue(const TByteArrayChip &codes) const
{
    return TBigCount::Calc(codes, Mask(), m_zone);
}

int TBigCountLost::ValueCount() const
{
    return m_zone.CodeCount + 1;
}

QString TLitCountLost::ItemName() const
{
    return QStringLiteral("小号个数");
}

int TLitCountLost::DrawValue(const TByteArrayChip &codes) const
{
    return int(codes.size()) - TBigCountLost::DrawValue(codes);
}

QString TPrimeCountLost::ItemName() const
{
    return QStringLiteral("质号个数");
}

int TPrimeCountLost::DrawValue(const TByteArrayChip &codes) const
{
    return TPrime::Calc(codes, Mask(), m_zone);
}

int TPrimeCountLost::ValueCount() const
{
    return m_zone.CodeCount + 1;
}

QString TBreakPointLost::ItemName() const
{
    return QStringLiteral("尾号断点");
}

int TBreakPointLost::DrawValue(const TByteArrayChip &codes) const
{
    return TBreakPoint::Calc(codes, Mask(), m_zone);
}

int TBreakPointLost::ValueCount() const
{
    return m_zone.CodeCount + 1;
}

QStringList TBreakPointLost::ValueList() const
{
    return NumberTexts(0, m_zone.CodeCount - 1);
}

QString TReCodeLost::ItemName() const
{
    return QStringLiteral("尾号重号");
}

int TReCodeLost::DrawValue(const TByteArrayChip &codes) const
{
    return TReCodeCount::Calc(codes, Mask(), m_zone);
}

int TReCodeLost::ValueCount() const
{
    return m_zone.CodeCount + 1;
}

std::vector<TCodeLostGroup> CreateCodeLostGroups(const TLotteryInfo &lottery)
{
    std::vector<TCodeLostGroup> groups(3);
    groups[0].Name = QStringLiteral("常规号码遗漏");
    groups[0].Items.push_back(TCodeLost::Create<TOneCodeLost>(lottery));
    groups[0].Items.push_back(TCodeLost::Create<TEndLost>(lottery));
    groups[1].Name = QStringLiteral("号码和值遗漏");
    groups[1].Items.push_back(TCodeLost::Create<TSumCodeLost>(lottery));
    groups[1].Items.push_back(TCodeLost::Create<TAverageLost>(lottery));
    groups[1].Items.push_back(TCodeLost::Create<TSumEndLost>(lottery));
    groups[2].Name = QStringLiteral("号码特征遗漏");
    groups[2].Items.push_back(TCodeLost::Create<TOddCountLost>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TEvenCount>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TBigCountLost>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TLitCountLost>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TPrimeCountLost>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TBreakPointLost>(lottery));
    groups[2].Items.push_back(TCodeLost::Create<TReCodeLost>(lottery));
    return groups;
}
