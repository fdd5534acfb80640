/*
 * Judges a bet against a list of recommendations. Prepare decodes the list from the condition's
 * first line into number sets and builds the rounded share table. It then compiles every remaining
 * line into a hit-count mask, with primary bounds in lo/hi and secondary bounds in tolLo/tolHi.
 * For each bet, BeginBet fills m_hits with the recommendations per hit count, and LineValue sums
 * the buckets a line's mask chooses and turns that count into a share through m_shareOf. BeginBet
 * must run before LineValue for the same bet, because LineValue reads only m_hits and m_betLength.
 */
#include "Filter_HitFB.h"

#include "CondParse.h"
#include "TextCodec.h"
#include "VqmResult.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace {

constexpr int kDecimals = 4; // shares in percent × 10000

// "min~max" in fixed point.
bool ReadShareRange(QStringView text, int64_t &min, int64_t &max)
{
    QStringView low;
    QStringView high;
    if (!CondParse::SplitAt(text, QLatin1Char('~'), low, high))
        return false;
    const std::optional<int64_t> lo = CondParse::ReadFixed(low, kDecimals);
    const std::optional<int64_t> hi = CondParse::ReadFixed(high, kDecimals);
    if (!lo || !hi)
        return false;
    min = *lo;
    max = *hi;
    return true;
}

// A share bound as the compiled line holds it; shares lie in 0 .. 1000000, so clamping keeps
// every comparison.
int Bound(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

THitFBFilter::THitFBFilter()
{
    Name = FilterName();
    m_twoRange = true;
    m_stopAtLimit = false;
}

QString THitFBFilter::EncodeMedia(const QStringList &media)
{
    // CR becomes "|" and LF "#", so entries joined by CRLF are separated by "|#" and the whole
    // list fits on one condition line.
    QString text = TextCodec::JoinLinesCrLf(media);
    text.replace(QLatin1Char('\r'), QLatin1Char('|'));
    text.replace(QLatin1Char('\n'), QLatin1Char('#'));
    return text;
}

QStringList THitFBFilter::DecodeMedia(const QString &line)
{
    // Reverses EncodeMedia; each entry is trimmed and blank entries are dropped.
    QString text = line;
    text.replace(QLatin1Char('|'), QLatin1Char('\r'));
    text.replace(QLatin1Char('#'), QLatin1Char('\n'));
    QStringList media;
    for (const QString &entry : TextCodec::SplitLines(text))
        if (!entry.trimmed().isEmpty())
            media << entry.trimmed();
    return media;
}

bool THitFBFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_prepared = true;
    Media.clear();
    Sets.clear();
    m_media.clear();
    m_shareOf.clear();
    m_countsRead = 0;
    // On failure Media stays as decoded, while the compiled lines, the sets and the number sets
    // are emptied.
    const auto fail = [this] {
        m_compiled.clear();
        Sets.clear();
        m_media.clear();
        return false;
    };
    if (!ParseCondition())
        return false;
    // After ParseCondition the first remaining line is the recommendation list.
    Media = DecodeMedia(Lines.takeFirst());
    if (Media.isEmpty() || Lines.isEmpty())
        return fail();
    for (const QString &entry : Media) {
        TByteArrayChip numbers;
        // A recommendation whose codes throw while converting, or give no number, fails the whole
        // condition.
        if (!CondParse::Converts([&] { numbers = TVqmResult::CodesToBytes(entry); }) || numbers.empty())
            return fail();
        m_media.push_back(TVqmResult::CodesToSet64(entry));
    }
    const int64_t count = int64_t(m_media.size());
    // Share of a recommendations out of count, in percent × 10000, rounded half up: count 3 and a
    // = 1 give (2000000 + 3) / 6 = 333333, that is 33.3333%; count 8 and a = 1 give 2000008 / 16 =
    // 125000. count is never 0 here because Media is not empty.
    for (int64_t a = 0; a <= count; ++a)
        m_shareOf.push_back(int((2 * a * 1000000 + count) / (2 * count))); // rounded half up
    // The mask characters cover hit counts 0 .. perBet.
    const int perBet = context.Lottery.CodeCountA > 0 ? context.Lottery.CodeCountA : context.Lottery.RuleA.CodeCount;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        QStringView mask;
        QStringView ranges;
        QStringView primary;
        QStringView secondary;
        TMZFBSet set;
        if (!CondParse::SplitAt(Lines[i], QLatin1Char(':'), mask, ranges) ||
            !CondParse::SplitAt(ranges, QLatin1Char('|'), primary, secondary) ||
            !ReadShareRange(primary, set.PrimaryMin, set.PrimaryMax) ||
            !ReadShareRange(secondary, set.SecondaryMin, set.SecondaryMax))
            return fail();
        TCondLine line;
        line.line = int(i);
        line.deleteLine = false;
        for (int k = 0; k <= perBet; ++k) {
            // Only an upper-case "Y" chooses; a mask shorter than perBet + 1 leaves the rest
            // unchosen, and characters beyond perBet are ignored.
            const bool chosen = k < mask.size() && mask[k] == QLatin1Char('Y');
            set.Flags.push_back(chosen);
            // Hit counts of 64 and up keep a flag but never enter the bit mask.
            if (chosen && k < 64)
                line.numbers |= uint64_t(1) << k;
        }
        line.lo = Bound(set.PrimaryMin);
        line.hi = Bound(set.PrimaryMax);
        line.tolLo = Bound(set.SecondaryMin);
        line.tolHi = Bound(set.SecondaryMax);
        // Union of every line's mask, so BeginBet fills only buckets some line will read.
        m_countsRead |= line.numbers;
        m_compiled.push_back(line);
        Sets.push_back(std::move(set));
    }
    m_byNumber.Assign(m_media);
    return true;
}

void THitFBFilter::BeginBet(const TBetView &bet)
{
    // Capped at 63 so that (2 << m_betLength) - 1 stays within 64 bits: m_betLength 5 gives 63,
    // bits 0..5; for 63 the shift wraps to 0 and the mask becomes all ones.
    m_betLength = std::min(bet.bet.len, 63);
    std::fill_n(m_hits.begin(), m_betLength + 1, 0);
    if (bet.bet.simple && bet.bet.len < 64) {
        // Only the counts some line reads, for 64 recommendations at a time.
        const uint64_t counts = m_countsRead & ((uint64_t(2) << m_betLength) - 1);
        m_byNumber.ForEachWord(bet.bet, [&](std::size_t w, const auto &withCount) {
            const uint64_t present = m_byNumber.Present(w);
            // Walks the set bits from the lowest up; c &= c - 1 clears the lowest.
            for (uint64_t c = counts; c; c &= c - 1) {
                const int k = std::countr_zero(c);
                m_hits[size_t(k)] += std::popcount(present & withCount(k));
            }
            return true;
        });
        return;
    }
    // Fallback for compound or long bets: each recommendation lands in exactly one bucket, its hit
    // count capped at m_betLength.
    for (uint64_t media : m_media)
        ++m_hits[size_t(std::min(std::popcount(bet.bet.bits & media), m_betLength))];
}

int THitFBFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return THitFBFilter::LineValue(line, b); });
}

int THitFBFilter::LineValue(const TCondLine &line, const TBetView &)
{
    int a = 0;
    // Example: 4 recommendations hit 0, 1, 1 and 2 times; mask "nYY" chooses counts 1 and 2, so a
    // = 3 and m_shareOf[3] = (6000000 + 4) / 8 = 750000, shown as 75.
    for (uint64_t chosen = line.numbers & ((uint64_t(2) << m_betLength) - 1); chosen; chosen &= chosen - 1)
        a += m_hits[size_t(std::countr_zero(chosen))];
    return m_shareOf[size_t(a)];
}

QString THitFBFilter::ValueText(const TCondLine &, int value)
{
    // Up to four decimals, trailing zeros left out: "50", "33.3333", "12.5".
    QString text = QString::number(value / 10000) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(value % 10000, 4, 10, QLatin1Char('0'));
    // Strips trailing zeros, then a bare dot: 500000 gives "50.0000", "50." and then "50"; 0 gives
    // "0". The dot stops the stripping, so 1000000 stays "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &THitFBFilter::Descriptor()
{
    // Order 28 and no panel row; no chart is registered.
    static const TFilterDescriptor d{.Name = QStringLiteral("分组分布过滤"),
                                    .Order = 28,
                                    .Panel = {}, // not on the filter panel
                                    .Create = MakeFilter<THitFBFilter>};
    return d;
}

namespace {

const TFilterRegistration kHitFBFilterRegistration(THitFBFilter::Descriptor);

} // namespace
