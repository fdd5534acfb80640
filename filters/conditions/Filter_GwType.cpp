#include "Filter_GwType.h"

#include "SampleFit.h"
#include "StrConv.h"

namespace {

// The feature kinds of a number, in the order of the tail type: odd, big digit, prime digit,
// 阴码, digit mod 3, small/middle/big digit. None of them reads the lottery's smallest big number.
constexpr int kFeatureKinds[] = {0, 4, 6, 8, 5, 9};

// Before and after the first Sep; a missing separator leaves the whole text for both.
void Cut(QStringView text, QChar sep, QStringView &head, QStringView &rest)
{
    const qsizetype p = text.indexOf(sep);
    head = p < 0 ? text : text.left(p);
    rest = p < 0 ? text : text.mid(p + 1);
}

// Three bits per digit: the hit count of each digit's tail type against a pattern (at most 6).
uint64_t HitTable(QStringView pattern)
{
    uint64_t table = 0;
    for (int d = 0; d < 10; ++d)
        table |= uint64_t(TGwTypeFilter::TypeMatchCount(TGwTypeFilter::TailTypeString(d), pattern)) << (3 * d);
    return table;
}

int HitsOf(uint64_t table, int digit)
{
    return int((table >> (3 * digit)) & 7u);
}

} // namespace

TGwTypeFilter::TGwTypeFilter()
{
    Name = Descriptor().Name;
    m_stopAtLimit = false;
}

QString TGwTypeFilter::TailTypeString(int digit)
{
    QString type;
    for (int kind : kFeatureKinds) {
        QString c;
        TVqmFunc::EigenChar(uint8_t(digit), kind, 0, c);
        type += c;
    }
    return type;
}

int TGwTypeFilter::TypeMatchCount(QStringView tailType, QStringView pattern)
{
    int hits = 0;
    for (qsizetype i = 0; i < std::min(tailType.size(), pattern.size()); ++i)
        if (pattern[i] != QLatin1Char('*') && pattern[i] == tailType[i])
            ++hits;
    return hits;
}

bool TGwTypeFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The lines carry no prefix: the metric name stands first.
    const QString text = Lines.at(line.line).trimmed();
    QStringView name, rest, mask, rest2, pattern, counts;
    Cut(text, QLatin1Char('|'), name, rest);
    Cut(rest, QLatin1Char(':'), mask, rest2);
    Cut(rest2, QLatin1Char('='), pattern, counts);
    TByteSet countSet;
    // An empty list is no error (the line then keeps nothing); an empty or non-numeric item is.
    if (!counts.isEmpty()) {
        for (QStringView item : counts.split(QLatin1Char(','))) {
            const std::optional<int> n = TryStrToInt(item);
            if (!n)
                return false;
            if (*n >= 0 && *n <= 255)
                countSet.set(size_t(*n));
        }
    }
    const int id = TVqmFunc::MetricIdByName(name.toString());
    line.deleteLine = false;
    line.arg = id;
    line.mask = ParsePosMask(mask);
    line.room = m_masked.Room(line.mask);
    line.numbers = HitTable(pattern);
    line.useSet = true;
    line.set = 0;
    // A hit count is at most 6: counts up to 63 are all the set needs.
    for (int n = 0; n < 64; ++n)
        if (countSet.test(size_t(n)))
            line.set |= uint64_t(1) << n;
    Sets.push_back({id, pattern.toString(), countSet, mask.toString()});
    return true;
}

int TGwTypeFilter::Digit(const TCondLine &line, const TBetView &bet)
{
    const int v = line.arg < 0 ? 0 : m_masked.Value(line.arg, bet.bet, line.mask, line.room, m_kinds);
    return LastDigit(v);
}

int TGwTypeFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TGwTypeFilter::LineValue(line, b); });
}

int TGwTypeFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    return HitsOf(line.numbers, Digit(line, bet));
}

void TGwTypeFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    const TBetText text(bet);
    for (const TCondLine &line : m_compiled) {
        const int digit = Digit(line, text.View());
        const int hits = HitsOf(line.numbers, digit);
        const bool violated = line.Violated(hits);
        if (violated)
            ++r.Own;
        if (showAll || violated)
            r.Rows.push_back({LineText(line),
                              QStringLiteral("%1[%2:%3]").arg(hits).arg(digit).arg(TailTypeString(digit)),
                              violated ? 1 : 0});
    }
}

int TGwTypeFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::Equals, 1);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TGwTypeFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("尾数类型过滤"),
                                    .Order = 34,
                                    .Panel = {32, 1, QStringLiteral("尾数类型")},
                                    .Create = MakeFilter<TGwTypeFilter>};
    return d;
}

namespace {

const TFilterRegistration kGwTypeFilterRegistration(TGwTypeFilter::Descriptor);

} // namespace
