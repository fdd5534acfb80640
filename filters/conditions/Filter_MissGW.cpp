#include "Filter_MissGW.h"

#include "CondParse.h"
#include "VqmResult.h"

#include <bit>

namespace {

// The text after the separator is read to at most this many characters, and so is the count list.
constexpr qsizetype kPartChars = 100;

// Bit d for every digit d of the text; other characters never match a tail.
unsigned DigitBits(QStringView digits)
{
    unsigned bits = 0;
    for (QChar c : digits)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            bits |= 1u << (c.unicode() - u'0');
    return bits;
}

} // namespace

TMissGWFilter::TMissGWFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

bool TMissGWFilter::Prepare(const TFilterContext &context)
{
    Sets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    Sets.clear();
    return false;
}

bool TMissGWFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    qsizetype sep = body.indexOf(QLatin1Char('/'));
    const bool cumulative = sep < 0;
    if (cumulative)
        sep = body.indexOf(QLatin1Char('\\'));
    if (sep < 0)
        return false;
    QStringView digits;
    QStringView counts;
    if (!CondParse::SplitAt(QStringView(body).mid(sep + 1, kPartChars), QLatin1Char(':'), digits, counts))
        return false;
    const std::optional<TNumSet64> set = CondParse::ListToSet64(counts.left(kPartChars).toString(), QLatin1Char(','));
    if (!set)
        return false;
    const unsigned tails = DigitBits(digits);
    line.kind = cumulative ? 1 : 0;
    line.arg = int(tails);
    // The numbers 0..63 whose tail is in the string: a cumulative count is one popcount.
    for (int n = 0; n < 64; ++n)
        if ((tails >> (n % 10)) & 1u)
            line.numbers |= TNumSet64(1) << n;
    line.useSet = true;
    line.set = *set;
    Sets.push_back({line.deleteLine, cumulative, digits.toString(), *set});
    return true;
}

int TMissGWFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TMissGWFilter::LineValue(line, b); });
}

int TMissGWFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    if (line.kind == 1 && bet.bet.simple)
        return std::popcount(bet.bet.bits & line.numbers);
    if (line.kind == 1) {
        const TByteArrayChip numbers(bet.bet.a, bet.bet.a + bet.bet.len);
        return TVqmResult::CountTailsIn(Sets[size_t(line.line)].Digits, numbers, true);
    }
    unsigned seen = 0;
    for (int i = 0; i < bet.bet.len; ++i)
        seen |= 1u << (bet.bet.a[i] % 10);
    return std::popcount(seen & unsigned(line.arg));
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: how many numbers of the draw end in a tail digit of the draw before ("遗漏": in one it
// lacked; "\": counted once per digit).
class TMissGWChart : public TFilterChart
{
public:
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        if (m_previous.empty())
            m_previous = draw.BaseNumbersBefore();
        QString digits = TVqmResult::TailDigits(m_previous);
        if (draw.Param.contains(QStringLiteral("遗漏")))
            digits = TVqmResult::MissingDigits(digits);
        const int u = TVqmResult::CountTailsIn(digits, draw.Numbers, draw.Param.contains(u'\\'));
        m_previous = draw.Numbers;
        return u;
    }

private:
    TByteArrayChip m_previous; // the draw before
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TMissGWFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("遗漏尾数过滤"),
                                    .Order = 29,
                                    .Panel = {27, 1, QStringLiteral("遗漏尾数")},
                                    .Create = MakeFilter<TMissGWFilter>,
                                    .ChartId = 602,
                                    .Chart = MakeChart<TMissGWChart>};
    return d;
}

namespace {

const TFilterRegistration kMissGWFilterRegistration(TMissGWFilter::Descriptor);

} // namespace
