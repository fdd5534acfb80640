#include "ResultStat.h"

#include "BetFile.h"
#include "Combination.h"
#include "DrawHistory.h"
#include "FileIO.h"
#include "Progress.h"
#include "StrConv.h"
#include "VqmChip.h"

#include <QFile>

#include <algorithm>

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

// A line into the tally: each of its numbers once, and to the totals the single bets it stands
// for (PickCount numbers a bet) or, one of a compound record's single bets, itself.
void TallyLine(TNumberTally &tally, const TResultLine &line, int pickCount)
{
    const TFastBet &bet = *line.bet;
    for (int j = 0; j < bet.len; ++j)
        ++tally.Counts[bet.n[j]];
    if (line.ofCompound) {
        ++tally.Compounds;
        return;
    }
    const int64_t singles = TCombination::CountCombinations(bet.len, pickCount, 0);
    if (singles == 1)
        ++tally.Singles;
    else
        tally.Compounds += singles;
}

// The lines read between two looks at the progress report's cancel (a power of two).
constexpr qint64 kLinesBetweenLooks = 1 << 15;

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
    m_file = {fileName, lengths};
    m_count = 0;
    TBetFileReader reader(1);
    if (!reader.Open(fileName, lengths)) {
        m_error = reader.LastError();
        return false;
    }
    m_error.clear();
    m_count = reader.RecordCount();
    return true;
}

void TResultLines::SetTexts(const QStringList &texts)
{
    m_file = {};
    m_error.clear();
    m_count = texts.size();
    m_bets.assign(size_t(m_count), TFastBet());
    m_valid.assign(size_t(m_count), 0);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray bytes = texts.at(i).toLatin1();
        m_valid[size_t(i)] = TFastBet::Decode(bytes.constData(), int(bytes.size()), m_bets[size_t(i)]);
    }
}

std::optional<TNumberTally> CountLineNumbers(const TResultLines &lines, qint64 first, qint64 last, int pickCount)
{
    if (!TRowRange{first, last}.Within(lines.Count()))
        return std::nullopt;
    TNumberTally tally;
    bool bad = false;
    const bool read = lines.ForEachLine(first - 1, last - 1, [&](const TResultLine &line) {
        if (!line.valid) {
            bad = true;
            return false;
        }
        TallyLine(tally, line, pickCount);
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

void TComboCounter::AddLine(uint64_t set)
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
            ++counts[p[a]];
        break;
    case 2:
        for (int b = 1; b < m; ++b) {
            const int64_t rb = c[size_t(p[b])][2];
            for (int a = 0; a < b; ++a)
                ++counts[rb + p[a]];
        }
        break;
    default:
        for (int d = 2; d < m; ++d) {
            const int64_t rd = c[size_t(p[d])][3];
            for (int b = 1; b < d; ++b) {
                const int64_t rb = rd + c[size_t(p[b])][2];
                for (int a = 0; a < b; ++a)
                    ++counts[rb + p[a]];
            }
        }
        break;
    }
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
    bool cancelled = false;
    // The lines of a bet file count as the single bets they stand for, in the counts and in the
    // shares' whole.
    qint64 whole = 0;
    const bool read = lines.ForEachLine(0, lines.Count() - 1, [&](const TResultLine &line) {
        if (line.valid)
            counter.AddLine(line.bet->bits);
        // The rows of the numbers page.
        if (line.line >= tallyFirst && line.line <= tallyLast && !badRow) {
            if (!line.valid)
                badRow = true;
            else
                TallyLine(numbers, line, pickCount);
        }
        // The window stays responsive and Cancel is seen while the lines are read.
        if ((++whole & (kLinesBetweenLooks - 1)) == 0) {
            progress.SetPosition(1);
            cancelled = progress.Cancelled();
        }
        return !cancelled;
    });
    if (!read)
        throw FileIO::EFileError(lines.Error());
    if (!cancelled) {
        progress.SetPosition(1);
        cancelled = progress.Cancelled();
    }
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
