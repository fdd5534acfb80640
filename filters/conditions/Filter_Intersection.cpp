#include "Filter_Intersection.h"

#include "CPBaseFunc.h"
#include "Combination.h"
#include "Progress.h"
#include "unt_ShareFunc.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr int kMaxNumber = 63; // numbers a 64-bit mask holds (1..63)
// A rank bitset up to this many bits (16 MB) is always taken; beyond, only when the list holds
// at least one bet per 64 bits of it.
constexpr uint64_t kRankBitsAlways = uint64_t(1) << 27;

// C(n, k) for n, k <= 64 (C(64, 32) still fits 64 bits).
const std::array<std::array<uint64_t, 65>, 65> &Binomials()
{
    static const auto table = [] {
        std::array<std::array<uint64_t, 65>, 65> c{};
        for (int n = 0; n <= 64; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0);
        }
        return c;
    }();
    return table;
}

// Bets counted into the set between two reports of a long expansion.
constexpr int64_t kBetsPerStep = int64_t(1) << 16;

// The value of the item at At as its two characters stand (two ASCII digits), else -1.
int PairValue(const QString &line, qsizetype at)
{
    if (at + 1 >= line.size())
        return -1;
    const char16_t hi = line[at].unicode();
    const char16_t lo = line[at + 1].unicode();
    if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
        return -1;
    return (hi - u'0') * 10 + (lo - u'0');
}

// A number of the line as its two characters stand (two ASCII digits, 1..63), else 0.
int PairNumber(const QString &line, qsizetype at)
{
    const int n = PairValue(line, at);
    return n >= 1 && n <= kMaxNumber ? n : 0;
}

// One condition line read: the numbers of its two-character items (0 for an item that is none).
struct TListLine
{
    std::vector<uint8_t> numbers;
    bool ordered = true; // every item a number, ascending: every choice of them is a bet text
};

// Whether a line of exactly Pick numbers is a bet text as it stands.
bool IsBetText(const QString &line, const TListLine &read, int pick)
{
    if (line.size() != qsizetype(pick) * 3 - 1 || !read.ordered)
        return false;
    for (int i = 0; i + 1 < pick; ++i)
        if (line[qsizetype(i) * 3 + 2] != QLatin1Char(' '))
            return false;
    return true;
}

// Whether the bet's text, without the padding of its record, is the bet text of its numbers.
bool InBetLayout(const TBetView &bet)
{
    if (!bet.text)
        return true; // a bet given by its numbers alone
    const int length = bet.TrimmedLength();
    const int k = bet.bet.len;
    if (length != k * 3 - 1)
        return false;
    for (int i = 0; i < k; ++i) {
        const char *p = bet.text + 3 * i;
        if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
            return false;
        if (i + 1 < k && (p[2] != ' ' || bet.bet.a[i] >= bet.bet.a[i + 1]))
            return false;
    }
    return true;
}

} // namespace

// ---- TSingleBetSet ------------------------------------------------------------------------------

void TSingleBetSet::Clear()
{
    m_pick = 0;
    m_top = 0;
    m_count = 0;
    m_outside = ~uint64_t(0);
    m_byRank = false;
    m_rankBits.clear();
    m_rankBits.shrink_to_fit();
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_shift = 64;
}

uint64_t TSingleBetSet::Rank(uint64_t mask) const
{
    // Colex rank of the numbers n1 < n2 < ... : the sum of C(n_i − 1, i).
    const auto &c = Binomials();
    uint64_t rank = 0;
    for (int i = 1; mask; ++i, mask &= mask - 1)
        rank += c[size_t(std::countr_zero(mask) - 1)][size_t(i)];
    return rank;
}

void TSingleBetSet::Add(uint64_t mask)
{
    if (m_byRank) {
        const uint64_t r = Rank(mask);
        uint64_t &word = m_rankBits[size_t(r >> 6)];
        const uint64_t bit = uint64_t(1) << (r & 63);
        m_count += (word & bit) ? 0 : 1;
        word |= bit;
        return;
    }
    const size_t last = m_slots.size() - 1;
    for (size_t i = size_t((mask * 0x9E3779B97F4A7C15ull) >> m_shift);; i = (i + 1) & last) {
        if (m_slots[i] == mask)
            return;
        if (m_slots[i] == 0) {
            m_slots[i] = mask;
            ++m_count;
            return;
        }
    }
}

bool TSingleBetSet::Has(uint64_t mask) const
{
    if (m_byRank) {
        const uint64_t r = Rank(mask);
        return (m_rankBits[size_t(r >> 6)] >> (r & 63)) & 1u;
    }
    if (m_slots.empty())
        return false;
    const size_t last = m_slots.size() - 1;
    for (size_t i = size_t((mask * 0x9E3779B97F4A7C15ull) >> m_shift);; i = (i + 1) & last) {
        if (m_slots[i] == mask)
            return true;
        if (m_slots[i] == 0)
            return false;
    }
}

TSingleBetSet::TRangeFault TSingleBetSet::CheckRange(const QStringList &lines, int low, int high)
{
    low = std::max(low, 1);
    high = std::min(high, kMaxNumber);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString &line = lines[l];
        const int count = TCPBaseFunc::CodeCountOf(line);
        for (int i = 0; i < count; ++i) {
            const int n = PairValue(line, qsizetype(i) * 3);
            if (n >= 0 && (n < low || n > high))
                return {l, n, count, false};
        }
        if (count > high - low + 1)
            return {l, 0, count, true};
    }
    return {};
}

bool TSingleBetSet::Build(const QStringList &lines, int pick, const TStep &step)
{
    Clear();
    m_pick = pick;
    if (pick < 1 || pick > kMaxNumber)
        return true;
    const auto &c = Binomials();

    // First the lines, to know the numbers and how many bets they may give.
    std::vector<std::pair<qsizetype, TListLine>> read;
    uint64_t estimate = 0;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString &line = lines[l];
        const int count = TCPBaseFunc::CodeCountOf(line);
        // Fewer numbers than a bet stand for nothing; more than the enumerator takes neither.
        if (count < pick || count > kMaxNumber)
            continue;
        TListLine one;
        one.numbers.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            one.numbers[size_t(i)] = uint8_t(PairNumber(line, qsizetype(i) * 3));
            one.ordered = one.ordered && one.numbers[size_t(i)] != 0 &&
                          (i == 0 || one.numbers[size_t(i)] > one.numbers[size_t(i - 1)]);
        }
        if (count == pick && !IsBetText(line, one, pick))
            continue; // copied as it stands, it equals no bet text
        for (uint8_t n : one.numbers)
            m_top = std::max<int>(m_top, n);
        estimate += c[size_t(count)][size_t(pick)];
        read.emplace_back(l, std::move(one));
    }
    if (m_top < pick)
        return true;
    // Every bit above the highest number, and bit 0, which is no number.
    m_outside = (m_top >= kMaxNumber ? 0 : ~uint64_t(0) << (m_top + 1)) | 1u;

    const uint64_t total = c[size_t(m_top)][size_t(pick)];
    m_byRank = total <= kRankBitsAlways || total / 64 <= estimate;
    if (m_byRank) {
        m_rankBits.assign(size_t((total + 63) / 64), 0);
    } else {
        uint64_t capacity = 16;
        int bits = 4;
        while (capacity < 2 * std::min(estimate, total)) {
            capacity <<= 1;
            ++bits;
        }
        m_slots.assign(size_t(capacity), 0);
        m_shift = 64 - bits;
    }

    // A long expansion reports every so many bets and stops when told to.
    int64_t done = 0;
    int64_t nextStep = kBetsPerStep;
    bool stopped = false;
    const auto counted = [&] {
        if (++done < nextStep)
            return true;
        nextStep += kBetsPerStep;
        stopped = step && !step(done, int64_t(estimate));
        return !stopped;
    };
    for (const auto &[index, one] : read) {
        const std::vector<uint8_t> &numbers = one.numbers;
        if (int(numbers.size()) == pick) {
            uint64_t mask = 0;
            for (uint8_t n : numbers)
                mask |= uint64_t(1) << n;
            Add(mask);
            if (!counted())
                break;
            continue;
        }
        TCombination combination(int(numbers.size()), pick, 0);
        combination.Generate(TCombination::AllSubsets);
        const bool ordered = one.ordered;
        combination.ForEach([&](const uint8_t *items, int k) {
            if (!counted())
                return false;
            uint64_t mask = 0;
            int previous = 0;
            for (int j = 0; j < k; ++j) {
                const int n = numbers[size_t(items[j] - 1)];
                // An item that is no number, or one out of order, makes a text no bet has.
                if (!ordered && (n == 0 || n <= previous))
                    return true;
                previous = n;
                mask |= uint64_t(1) << n;
            }
            Add(mask);
            return true;
        });
        if (stopped)
            break;
    }
    if (stopped)
        Clear();
    return !stopped;
}

bool TSingleBetSet::Contains(const TBetView &bet) const
{
    if (m_count == 0 || bet.bet.len != m_pick || !bet.bet.simple)
        return false;
    if (bet.bet.bits & m_outside)
        return false; // a number no member holds
    return Has(bet.bet.bits) && InBetLayout(bet);
}

// ---- the filters --------------------------------------------------------------------------------

TIntersectDeleteFilter::TIntersectDeleteFilter()
{
    Name = Descriptor().Name;
}

bool TIntersectDeleteFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_prepared = true;
    Bets.Clear();
    if (!ParseCondition())
        return false;
    const TLotteryInfo &lottery = context.Lottery;
    // A number beyond the lottery's can be no bet's, and a line of more numbers than the lottery
    // has would only make the expansion long: both are refused, naming the line.
    const int low = std::max(lottery.RuleA.CodeMin, 1);
    const int high = lottery.RuleA.CodeMax > 0 ? lottery.RuleA.CodeMax : kMaxNumber;
    if (const TSingleBetSet::TRangeFault fault = TSingleBetSet::CheckRange(Lines, low, high); fault.line >= 0) {
        if (!m_fitting) {
            const QString range =
                QStringLiteral("%1-%2").arg(low, 2, 10, QLatin1Char('0')).arg(high, 2, 10, QLatin1Char('0'));
            const QString what =
                fault.tooMany
                    ? QStringLiteral("有 %1 个号码，多于本彩票的全部号码 %2").arg(fault.count).arg(range)
                    : QStringLiteral("的号码 %1 不在本彩票的号码范围 %2 之内")
                          .arg(fault.number, 2, 10, QLatin1Char('0'))
                          .arg(range);
            TShareFunc::ShowWarning(Name + QStringLiteral("：第 %1 行").arg(fault.line + 1) + what +
                                    QStringLiteral("！\r\n") + Lines[fault.line]);
        }
        return false;
    }
    // The expansion moves the progress report of a run and stops when the user cancels.
    if (!Bets.Build(Lines, lottery.CodeCountA > 0 ? lottery.CodeCountA : lottery.RuleA.CodeCount, ProgressStep))
        return false;
    TCondLine line;
    line.line = -1;
    line.deleteLine = DeleteMode;
    line.lo = 1;
    line.hi = 1;
    m_compiled.push_back(line);
    return true;
}

int TIntersectDeleteFilter::LineValue(const TCondLine &, const TBetView &bet)
{
    return Bets.Contains(bet) ? 1 : 0;
}

QString TIntersectDeleteFilter::ValueText(const TCondLine &, int value)
{
    return value ? QStringLiteral("符合") : QStringLiteral("不符合");
}

QString TIntersectDeleteFilter::LineText(const TCondLine &)
{
    return QStringLiteral("略...");
}

TIntersectKeepFilter::TIntersectKeepFilter()
{
    Name = Descriptor().Name;
    DeleteMode = false;
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TIntersectDeleteFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("交集滤除"),
                                    .Order = 10,
                                    .Panel = {7, 0, QStringLiteral("交集滤除")},
                                    .Create = MakeFilter<TIntersectDeleteFilter>};
    return d;
}

const TFilterDescriptor &TIntersectKeepFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("交集保留"),
                                    .Order = 11,
                                    .Panel = {8, 0, QStringLiteral("交集保留")},
                                    .Create = MakeFilter<TIntersectKeepFilter>};
    return d;
}

namespace {

const TFilterRegistration kIntersectDeleteFilterRegistration(TIntersectDeleteFilter::Descriptor);
const TFilterRegistration kIntersectKeepFilterRegistration(TIntersectKeepFilter::Descriptor);

} // namespace
