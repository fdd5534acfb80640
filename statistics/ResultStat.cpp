#include "ResultStat.h"

#include "BetFile.h"
#include "Combination.h"
#include "CompoundRecords.h"
#include "DrawHistory.h"
#include "FileIO.h"
#include "Progress.h"
#include "StrConv.h"
#include "VqmChip.h"

#include <QFile>

#include <algorithm>
#include <type_traits>

#include <sys/stat.h>

namespace {

// C(n, j) for n < 64 and j <= 3, the ranks of the combination counters.
struct TBinomials
{
    std::array<std::array<int64_t, 4>, 64> c{};
    TBinomials()
    {
        for (int n = 0; n < 64; ++n) {
            c[size_t(n)][0] = 1;
            for (int j = 1; j < 4; ++j)
                c[size_t(n)][size_t(j)] = n == 0 ? 0 : c[size_t(n - 1)][size_t(j - 1)] + c[size_t(n - 1)][size_t(j)];
        }
    }
};
const TBinomials kBinom;

// How many of the single bets a line stands for hold K given numbers of it: with Pick numbers a
// bet, C(Len − K, Pick − K) of a compound bet of Len numbers (none when K is above Pick); 1 for a
// line of one bet, and for every line when the lines are no bets (Pick 0: draws).
int64_t BetsHolding(int len, int pick, int k)
{
    if (pick <= 0 || len <= pick)
        return 1;
    return k > pick ? 0 : TCombination::CountCombinations(len - k, pick - k, 0);
}

// A line into the tally: each of its numbers once, its single bets (PickCount numbers a bet) to the
// totals.
void TallyLine(TNumberTally &tally, const TFastBet &bet, int pickCount)
{
    for (int j = 0; j < bet.len; ++j)
        ++tally.Counts[bet.n[j]];
    const int64_t singles = TCombination::CountCombinations(bet.len, pickCount, 0);
    if (singles == 1)
        ++tally.Singles;
    else
        tally.Compounds += singles;
}

// A line of a bet file (BetPick numbers a bet) into the tally: a compound bet's numbers each as
// often as its single bets hold them.
void TallyBetLine(TNumberTally &tally, const TFastBet &bet, int betPick, int pickCount)
{
    if (bet.len > betPick) [[unlikely]] {
        const int64_t more = BetsHolding(bet.len, betPick, 1) - 1;
        for (int j = 0; j < bet.len; ++j)
            tally.Counts[bet.n[j]] += more;
    }
    TallyLine(tally, bet, pickCount);
}

// The valid lines of a block of a bet file (BetPick numbers a bet) into the combination counts,
// each as the single bets it stands for; Whole grows by the single bets beyond one a line.
[[gnu::noinline]] void AddBetLines(TComboCounter &counter, const TFastBet *bets, const uint8_t *valid, int n,
                                   int betPick, int k, qint64 &whole)
{
    for (int i = 0; i < n; ++i) {
        if (!valid[i])
            continue;
        if (bets[i].len > betPick) [[unlikely]] {
            counter.AddLine(bets[i].bits, BetsHolding(bets[i].len, betPick, k));
            whole += TCombination::CountCombinations(bets[i].len, betPick, 0) - 1;
        } else {
            counter.AddLine(bets[i].bits);
        }
    }
}

} // namespace

QStringList RangeDrawTexts(const TDrawHistory &history, const QString &from, const QString &to)
{
    const auto [begin, end] = history.Range(from, to);
    QStringList texts;
    texts.reserve(qsizetype(end - begin));
    for (std::size_t i = begin; i < end; ++i)
        texts << history.Draws()[i].ResultA1;
    return texts;
}

bool TResultLines::OpenBetFile(const QString &fileName, const TBetRecordLengths &lengths)
{
    m_bets.clear();
    m_valid.clear();
    m_file = fileName;
    m_lengths = lengths;
    m_count = 0;
    TBetFileReader reader(1);
    if (!reader.Open(fileName, lengths)) {
        m_error = reader.LastError();
        return false;
    }
    m_error.clear();
    m_count = reader.RecordCount();
    // Records no longer than a single bet hold no compound bet.
    const TCompoundRecords compounds = TCompoundRecords::Of(lengths.Bets, reader.RecordLength());
    m_betPick = compounds.possible ? lengths.Bets.Pick : 0;
    return true;
}

void TResultLines::SetTexts(const QStringList &texts)
{
    m_file.clear();
    m_error.clear();
    m_count = texts.size();
    m_bets.assign(size_t(m_count), TFastBet());
    m_valid.assign(size_t(m_count), 0);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray bytes = texts.at(i).toLatin1();
        m_valid[size_t(i)] = TFastBet::Decode(bytes.constData(), int(bytes.size()), m_bets[size_t(i)]);
    }
}

bool TResultLines::ForEachBlock(qint64 first, qint64 last, const TVisit &visit) const
{
    first = std::max<qint64>(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last)
        return true;
    if (m_file.isEmpty()) {
        visit(m_bets.data() + first, m_valid.data() + first, int(last - first + 1));
        return true;
    }
    TBetFileReader reader;
    if (!reader.Open(m_file, m_lengths)) {
        m_error = reader.LastError();
        return false;
    }
    reader.SeekRecord(first);
    TBetBlock block;
    while (reader.NextBlock(block)) {
        const int n = int(std::min<qint64>(block.count, last - block.firstIndex + 1));
        if (n <= 0 || !visit(block.bets, block.valid, n) || block.firstIndex + n > last)
            return true;
    }
    m_error = reader.LastError();
    return m_error.isEmpty();
}

std::optional<TNumberTally> CountLineNumbers(const TResultLines &lines, qint64 first, qint64 last, int pickCount)
{
    if (!TRowRange{first, last}.Within(lines.Count()))
        return std::nullopt;
    TNumberTally tally;
    bool bad = false;
    const int betPick = lines.BetPick();
    const bool read = lines.ForEachBlock(first - 1, last - 1, [&](const TFastBet *bets, const uint8_t *valid, int n) {
        for (int i = 0; i < n; ++i) {
            if (!valid[i]) {
                bad = true;
                return false;
            }
            if (betPick > 0)
                TallyBetLine(tally, bets[i], betPick, pickCount);
            else
                TallyLine(tally, bets[i], pickCount);
        }
        return true;
    });
    if (!read)
        throw FileIO::EFileError(lines.Error());
    if (bad)
        return std::nullopt;
    tally.Total = tally.Singles + tally.Compounds;
    return tally;
}

TComboCounter::TComboCounter(int first, int last, int k)
    : m_first(std::max(first, 1))
    , m_k(std::clamp(k, 1, 3))
{
    last = std::min(last, 63);
    const int places = std::max(last - m_first + 1, 0);
    for (int n = m_first; n <= last; ++n)
        m_domain |= uint64_t(1) << n;
    m_counts.assign(size_t(places >= m_k ? kBinom.c[size_t(places)][size_t(m_k)] : 0), 0);
}

// The one body of both AddLine, each with its own copy of it.
template <class Weight>
[[gnu::always_inline]] inline void TComboCounter::Add(uint64_t set, Weight weight)
{
    set &= m_domain;
    int p[64];
    int m = 0;
    for (uint64_t s = set; s; s &= s - 1)
        p[m++] = __builtin_ctzll(s) - m_first;
    const auto &c = kBinom.c;
    qint64 *counts = m_counts.data();
    switch (m_k) {
    case 1:
        for (int a = 0; a < m; ++a)
            counts[p[a]] += weight;
        break;
    case 2:
        for (int b = 1; b < m; ++b) {
            const int64_t rb = c[size_t(p[b])][2];
            for (int a = 0; a < b; ++a)
                counts[rb + p[a]] += weight;
        }
        break;
    default:
        for (int d = 2; d < m; ++d) {
            const int64_t rd = c[size_t(p[d])][3];
            for (int b = 1; b < d; ++b) {
                const int64_t rb = rd + c[size_t(p[b])][2];
                for (int a = 0; a < b; ++a)
                    counts[rb + p[a]] += weight;
            }
        }
        break;
    }
}

void TComboCounter::AddLine(uint64_t set)
{
    Add(set, std::integral_constant<qint64, 1>());
}

void TComboCounter::AddLine(uint64_t set, qint64 weight)
{
    Add(set, weight);
}

qint64 TComboCounter::CountOf(const uint8_t *numbers) const
{
    int64_t rank = 0;
    for (int j = 0; j < m_k; ++j)
        rank += kBinom.c[size_t(numbers[j] - m_first)][size_t(j + 1)];
    return m_counts[size_t(rank)];
}

std::vector<TComboRow> CountCombinations(const TResultLines &lines, const TLotBaseRule &rule, int k, bool onlyDrawn,
                                         IProgress &progress)
{
    return CountResults(lines, std::nullopt, rule, 0, k, onlyDrawn, progress).Combinations;
}

TResultCount CountResults(const TResultLines &lines, std::optional<TRowRange> rows, const TLotBaseRule &rule,
                          int pickCount, int k, bool onlyDrawn, IProgress &progress)
{
    TResultCount out;
    if (lines.Count() <= 0)
        return out;
    const int first = std::max(rule.CodeMin, 1);
    const int last = std::min(rule.CodeMax, 60);
    TCombination combinations(last - first + 1, k, 0);
    combinations.SetLabels(TVqmChip::NumberLabelText(first, last));
    combinations.Generate(TCombination::AllSubsets);
    TComboCounter counter(first, last, k);

    progress.SetMax(int(std::min<int64_t>(counter.CombinationCount(), INT32_MAX)));
    progress.SetPosition(0);
    progress.ClearCancel();

    // The rows whose numbers are counted, 0-based.
    const bool tally = rows && rows->Within(lines.Count());
    const qint64 tallyFirst = tally ? rows->First - 1 : 0;
    const qint64 tallyLast = tally ? rows->Last - 1 : -1;
    TNumberTally numbers;
    bool badRow = false;
    qint64 at = 0; // the index of the block's first line
    bool cancelled = false;
    // The lines of a bet file count as the single bets they stand for: a compound bet adds to each
    // combination of its numbers the bets that hold it, and all its bets to the shares' whole.
    const int pick = lines.BetPick();
    qint64 whole = lines.Count();
    // One visitor for lines of single bets, one for a bet file that may hold compound bets.
    const auto visitor = [&](auto bets) {
        constexpr bool kBets = decltype(bets)::value;
        return [&](const TFastBet *bets, const uint8_t *valid, int n) {
            if constexpr (kBets) {
                AddBetLines(counter, bets, valid, n, pick, k, whole);
            } else {
                for (int i = 0; i < n; ++i)
                    if (valid[i])
                        counter.AddLine(bets[i].bits);
            }
            // The block's rows of the numbers page, apart: the combination loop stays branch-free.
            const qint64 from = std::max(at, tallyFirst) - at;
            const qint64 to = std::min(at + n - 1, tallyLast) - at;
            for (qint64 i = from; i <= to && !badRow; ++i) {
                if (!valid[i])
                    badRow = true;
                else if constexpr (kBets)
                    TallyBetLine(numbers, bets[i], pick, pickCount);
                else
                    TallyLine(numbers, bets[i], pickCount);
            }
            at += n;
            // The window stays responsive and Cancel is seen while the lines are read.
            progress.SetPosition(1);
            cancelled = progress.Cancelled();
            return !cancelled;
        };
    };
    const bool read = pick > 0 ? lines.ForEachBlock(0, lines.Count() - 1, visitor(std::true_type()))
                               : lines.ForEachBlock(0, lines.Count() - 1, visitor(std::false_type()));
    if (!read)
        throw FileIO::EFileError(lines.Error());
    if (cancelled)
        return out;
    if (tally && !badRow) {
        numbers.Total = numbers.Singles + numbers.Compounds;
        out.Numbers = numbers;
    }

    std::vector<TComboRow> &combos = out.Combinations;
    const double lineCount = double(whole);
    int64_t i = 0;
    uint8_t picked[3];
    combinations.ForEach([&](const uint8_t *items, int count) {
        if (i % 10 == 1) {
            progress.SetPosition(int(i + 1));
            if (progress.Cancelled())
                return false;
        }
        for (int j = 0; j < count; ++j)
            picked[j] = uint8_t(first + items[j] - 1);
        const qint64 c = counter.CountOf(picked);
        if (c > 0 || !onlyDrawn) {
            TComboRow row;
            row.Index = int(i + 1);
            for (int j = 0; j < count; ++j) {
                if (j > 0)
                    row.Text += QLatin1Char(' ');
                row.Text += combinations.Label(items[j]);
            }
            row.Count = c;
            row.Share = FormatFixed(double(c) * 100 / lineCount, 2);
            combos.push_back(std::move(row));
        }
        ++i;
        return true;
    });
    return out;
}

TFileStamp FileStampOf(const QString &fileName)
{
    TFileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Device = quint64(st.st_dev);
    stamp.Inode = quint64(st.st_ino);
    stamp.Size = qint64(st.st_size);
    stamp.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return stamp;
}
