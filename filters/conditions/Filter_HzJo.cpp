/*
 * Judges the parity of a sum metric over masked positions. CompileLine maps the line's parity word
 * to a range over an encoded value, and LineValue encodes the metric's value the same way, so the
 * engine's ordinary range test decides the parity. ValueText strips the encoding again for
 * display.
 */
#include "Filter_HzJo.h"

#include "CondParse.h"
#include "Filter_CommFz.h"

namespace {

// A line's value carries the parity above the metric's value, so that the engine's range test
// judges the parity while the explanation can still show the value: odd values lie in
// [kOdd, 2·kOdd), even ones below kOdd.
constexpr int kOdd = 1 << 24;

const QString &Odd()
{
    // Built once and shared by compiling, matching and ParityWord.
    static const QString word = QStringLiteral("奇数");
    return word;
}

const QString &Even()
{
    static const QString word = QStringLiteral("偶数");
    return word;
}

} // namespace

THzJoFilter::THzJoFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

const QStringList &THzJoFilter::MetricNames()
{
    return TCodeCountFilter::KindMetrics(1);
}

QString THzJoFilter::ParityWord(int value)
{
    // value % 2 is -1 for negative odd values, so those also read as odd.
    return value % 2 != 0 ? Odd() : Even();
}

bool THzJoFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    QStringView mask;
    QStringView rest;
    QStringView name;
    QStringView parity;
    // Mask, name and parity are each split off at the first ":"; only the first 100 characters
    // after the mask are read, and the parity word is cut to 100 characters too.
    if (!CondParse::SplitAt(body, QLatin1Char(':'), mask, rest) ||
        !CondParse::SplitAt(rest.left(100), QLatin1Char(':'), name, parity))
        return false;
    const int id = TVqmFunc::MetricIdByName(name.toString());
    if (id < 0)
        return false;
    const QString word = parity.left(100).toString();
    line.arg = id;
    line.mask = ParsePosMask(mask);
    line.room = m_masked.Room(line.mask);
    if (word == Odd()) {
        // Example: 105 becomes 105 + 16777216 = 16777321, inside [16777216, 33554431]; 104 stays
        // 104, inside [0, 16777215].
        line.lo = kOdd;
        line.hi = 2 * kOdd - 1;
    } else if (word == Even()) {
        line.lo = 0;
        line.hi = kOdd - 1;
    } else {
        line.lo = 1; // an empty range: the word never equals the value's parity
        line.hi = 0;
    }
    Sets.push_back({id, line.deleteLine, mask.toString(), word});
    return true;
}

int THzJoFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return THzJoFilter::LineValue(line, b); });
}

int THzJoFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    const int v = m_masked.Value(line.arg, bet.bet, line.mask, line.room, m_kinds);
    // Values in 0 .. kOdd - 1 keep their parity range: odd ones are lifted by kOdd, even ones stay
    // below it.
    return (v & 1) != 0 ? v + kOdd : v;
}

QString THzJoFilter::ValueText(const TCondLine &, int value)
{
    // Undoes LineValue's offset, so 16777321 gives "105[奇数]".
    const int v = value >= kOdd ? value - kOdd : value;
    return QString::number(v) + QLatin1Char('[') + ParityWord(v) + QLatin1Char(']');
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &THzJoFilter::Descriptor()
{
    // Order 35, panel row 33, no chart.
    static const TFilterDescriptor d{.Name = QStringLiteral("和值奇偶过滤"),
                                    .Order = 35,
                                    .Panel = {33, 1, QStringLiteral("和值奇偶")},
                                    .Create = MakeFilter<THzJoFilter>};
    return d;
}

namespace {

const TFilterRegistration kHzJoFilterRegistration(THzJoFilter::Descriptor);

} // namespace
