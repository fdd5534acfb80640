/*
 * Turns each "divisor/remainders:counts" line into a 64-bit table of the numbers 0..63 whose
 * remainder by the divisor is named, so a simple bet is scored with one AND and a popcount. Other
 * bets are counted number by number through TCPBaseFunc::RemainderCount with the line's ModSets
 * entry. LineValue finds that entry by line.line, so CompileLine pushes exactly one entry per
 * compiled line, and Prepare empties ModSets before compiling and again after a failure. The chart
 * reads its parameter once and counts each draw through the same RemainderCount.
 */
#include "Filter_ModCount.h"

#include "CondParse.h"
#include "SampleFit.h"
#include "StrConv.h"

#include <bit>

// Example: divisor 3 and remainders 0b011 (0 and 1) give the numbers 0, 1, 3, 4, 6, 7, ... and
// leave out 2, 5, 8, ...
TNumSet64 NumbersWithRemainder(int divisor, uint64_t remainders)
{
    TNumSet64 numbers = 0;
    // Returning before the loop keeps n % divisor from dividing by zero.
    if (divisor < 1)
        return numbers;
    for (int n = 0; n < 64; ++n)
        if (InSet64(remainders, n % divisor))
            numbers |= TNumSet64(1) << n;
    return numbers;
}

TModCountFilter::TModCountFilter()
{
    Name = Descriptor().Name;
}

bool TModCountFilter::Prepare(const TFilterContext &context)
{
    ModSets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    ModSets.clear();
    return false;
}

bool TModCountFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The lines carry no prefix: the divisor stands first.
    const QStringView text = Lines.at(line.line);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Rejects a line without "/" (index -1) and one whose divisor is empty ("/0:1").
    if (slash < 1)
        return false;
    // A divisor below 1 would divide by zero.
    const std::optional<int> divisor = TryStrToInt(text.left(slash));
    if (!divisor || *divisor < 1)
        return false;
    QStringView remainders;
    QStringView counts;
    if (!CondParse::SplitAt(text.mid(slash + 1), QLatin1Char(':'), remainders, counts))
        return false;
    // One digit, a separator, one digit, ...: the characters in between are not read.
    const QString digits = remainders.toString() + QLatin1Char(',');
    TModSet16 set = 0;
    // Reads every second character: "0,1" becomes "0,1," and yields '0' and '1'; "01" becomes
    // "01," and fails on the ',' at index 2; an empty list fails on its lone ','.
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        if (digits[i] < QLatin1Char('0') || digits[i] > QLatin1Char('9'))
            return false;
        set |= TModSet16(1u << (digits[i].unicode() - u'0'));
    }
    const std::optional<TNumSet64> allowed = CondParse::ListToSet64(counts.toString(), QLatin1Char(','));
    if (!allowed)
        return false;
    // Every line is a keep line; the divisor in arg feeds the number-by-number count.
    line.deleteLine = false;
    line.arg = *divisor;
    line.numbers = NumbersWithRemainder(*divisor, set);
    line.useSet = true;
    line.set = *allowed;
    ModSets.push_back({*divisor, set, *allowed});
    return true;
}

int TModCountFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TModCountFilter::LineValue(line, b); });
}

int TModCountFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // Example: line "3/0,1" and bet {3, 4, 5}: the table holds 3 and 4 but not 5, so the value is
    // 2.
    if (bet.bet.simple)
        return std::popcount(bet.bet.bits & line.numbers);
    // A bet the number set does not describe (a repeated number, one above 63): number by number.
    const TByteArrayChip numbers(bet.bet.a, bet.bet.a + bet.bet.len);
    // Passes len - 1 just as the chart passes size() - 1, so the filter and the chart count alike.
    return TCPBaseFunc::RemainderCount(numbers, bet.bet.len - 1, line.arg, ModSets[size_t(line.line)].Remainders);
}

int TModCountFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 1);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many numbers of the draw leave one of the remainders ("M/r,r,...") by M.
class TModCountChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        const qsizetype slash = param.indexOf(u'/');
        if (slash < 1)
            return false;
        m_m = StrToInt(QStringView(param).left(slash));
        // A digit, a separator, a digit, ...
        const QString remainders = param.mid(slash + 1, 100) + u',';
        for (qsizetype i = 0; i + 1 < remainders.size(); i += 2) {
            const int r = StrToInt(QStringView(remainders).mid(i, 1));
            // r < 16 drops remainders that have no bit in the set; the loop stops before the
            // appended ',' ("0,1," reads indexes 0 and 2).
            if (r < 16)
                m_remainders |= TModSet16(1u << r);
        }
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        const TByteArrayChip &x = draw.Numbers;
        return TCPBaseFunc::RemainderCount(x, int(x.size()) - 1, m_m, m_remainders);
    }

private:
    int m_m = 0;
    TModSet16 m_remainders = 0;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TModCountFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("余数过滤"),
                                    .Order = 16,
                                    .Panel = {15, 0, QStringLiteral("余数过滤")},
                                    .Create = MakeFilter<TModCountFilter>,
                                    .ChartId = 561,
                                    .Chart = MakeChart<TModCountChart>};
    return d;
}

namespace {

const TFilterRegistration kModCountFilterRegistration(TModCountFilter::Descriptor);

} // namespace
