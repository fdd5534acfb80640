/*
 * Parses each drawn issue of one lottery once into numbers, bit sets and validity flags, and keeps
 * them in issue order beside every issue row, drawn or not. The history is filled either by the
 * constructor or by Load. Both end by building the prefix counts and the miss walk, and the
 * queries below read only those. Every lookup is a binary search over issue texts, so m_draws and
 * m_rows must stay sorted by Issue as compared by QString. LoadMissRows is a separate step after
 * Load. GoldenSectionPick and FrequencyBandCodes turn count arrays into ascending code texts.
 */
#include "DrawHistory.h"

#include "CPBaseFunc.h"
#include "StrConv.h"
#include "dmAdoBase.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Bit sets are uint64_t with bit n for number n, and per-number arrays have 61 entries, so numbers
// must stay within 1..60.
constexpr int kMaxNumber = 60;

// The numbers of a trimmed code text, each a number of 1..60; false with the first piece that is
// not one.
bool ReadDrawNumbers(const QString &text, TByteArrayChip &out, QString *badPiece = nullptr)
{
    // Piece i is read as the two characters at offset 3 × i, one separator apart: "01 02 03" is
    // read at offsets 0, 3 and 6.
    const int count = TCPBaseFunc::CodeCountOf(text);
    out.assign(count, 0);
    for (int i = 0; i < count; ++i) {
        const QStringView pair = QStringView(text).mid(3 * qsizetype(i), 2);
        uint8_t n = 0;
        // A size other than 2 means the text ended inside a piece; out is cleared so that Base is
        // empty whenever BaseValid is false.
        if (pair.size() != 2 || !TCPBaseFunc::ReadPair(pair.data(), n) || n < 1 || n > kMaxNumber) {
            if (badPiece)
                *badPiece = pair.toString();
            out.clear();
            return false;
        }
        out[i] = n;
    }
    return true;
}

// An empty text is a valid "no special number" and gives 0; any other text must be one number of
// 1..60.
std::optional<int> ReadSpecial(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const std::optional<int> n = TryStrToInt(text);
    if (!n || *n < 1 || *n > kMaxNumber)
        return std::nullopt;
    return n;
}

// The numbers of a text of blank-separated pieces as a set, and how many; nothing when a piece is
// no number of 1..60 or a number comes twice.
std::optional<std::pair<uint64_t, int>> NumberSetOf(const QString &text)
{
    uint64_t set = 0;
    int count = 0;
    // Returns {0, 0} for an empty or all-blank text, which IssueOfDraw uses to mean "no special
    // numbers".
    for (QStringView piece : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<int> n = TryStrToInt(piece);
        // A bit that is already set marks the number as a repeat, so "03 03" gives nothing.
        if (!n || *n < 1 || *n > kMaxNumber || ((set >> *n) & 1u))
            return std::nullopt;
        set |= uint64_t(1) << *n;
        ++count;
    }
    return std::pair{set, count};
}

QString CodeText(const std::array<bool, kMaxNumber + 1> &selected, int last)
{
    QString out;
    // Walks upward, so the text is ascending whatever order the numbers were selected in.
    for (int n = 1; n <= last; ++n) {
        if (!selected[n])
            continue;
        if (!out.isEmpty())
            out += u' ';
        out += TCPBaseFunc::NumberText(n);
    }
    return out;
}

} // namespace

// ---- one draw -----------------------------------------------------------------------------------

TDrawnIssue TDrawnIssue::Make(const QString &issue, const QString &resultA1, const QString &resultA2)
{
    TDrawnIssue d;
    d.Issue = issue;
    d.ResultA1 = resultA1.trimmed();
    d.ResultA2 = resultA2.trimmed();
    d.BaseValid = ReadDrawNumbers(d.ResultA1, d.Base);
    // Base is empty for an unreadable result, so BaseSet then stays 0.
    for (uint8_t n : d.Base)
        d.BaseSet |= uint64_t(1) << n;
    const std::optional<int> special = ReadSpecial(d.ResultA2);
    d.SpecialValid = special.has_value();
    d.Special = special.value_or(0);
    return d;
}

const TByteArrayChip &TDrawnIssue::Numbers() const
{
    // Make keeps no error text, so the result is read again only to find the piece to name in the
    // error.
    if (!BaseValid) {
        TByteArrayChip ignored;
        QString piece;
        ReadDrawNumbers(ResultA1, ignored, &piece);
        throw EConvertError(piece);
    }
    return Base;
}

int TDrawnIssue::SpecialNumber() const
{
    if (!SpecialValid)
        throw EConvertError(ResultA2);
    return Special;
}

// ---- one draw as the omission statistics count it ------------------------------------------------

QString TStatDraw::Text(const TLotBaseRule &rule, const QString &resultA1, const QString &resultA2)
{
    QString text = resultA1.trimmed();
    // The special number counts only when a bet picks more numbers than the base draw holds; the
    // outer trim drops the blank left by an empty ResultA2.
    if (rule.CodeCount > rule.KjBaseCodeCount)
        text = (text + u' ' + resultA2.trimmed()).trimmed();
    return text;
}

int StatLow(const TLotBaseRule &rule)
{
    // Clamps the zone's range into 1..60 so every shift and array index below stays in bounds.
    return std::max(rule.CodeMin, 1);
}

int StatHigh(const TLotBaseRule &rule)
{
    return std::min(rule.CodeMax, kMaxNumber);
}

bool TStatDraw::Read(const QString &text, const TLotBaseRule &rule, TStatDraw &draw)
{
    uint8_t numbers[kMaxNumber + 4];
    const int count = TCPBaseFunc::ReadCodes(text.constData(), text.size(), numbers, kMaxNumber + 4);
    // More numbers than CodeCount are accepted, and all of them enter the set, but only the first
    // CodeCount go to leading.
    if (count < 1 || count < rule.CodeCount)
        return false;
    draw.set = 0;
    for (int i = 0; i < count; ++i) {
        if (numbers[i] < StatLow(rule) || numbers[i] > StatHigh(rule))
            return false;
        draw.set |= uint64_t(1) << numbers[i];
    }
    draw.leading.assign(numbers, numbers + rule.CodeCount);
    return true;
}

void TStatDraw::Advance(std::array<int, kMaxNumber + 1> &misses) const
{
    for (int n = 1; n <= kMaxNumber; ++n)
        misses[n] = ((set >> n) & 1u) ? 0 : misses[n] + 1;
}

// ---- the history --------------------------------------------------------------------------------

TDrawHistory::TDrawHistory(int lotteryId, const TLotteryInfo &lottery, std::vector<TDrawnIssue> draws)
    : m_lotteryId(lotteryId)
    , m_lottery(lottery)
    , m_draws(std::move(draws))
{
    // Given draws each get a row of their own, so every row here is drawn; PrevRowDrawn keeps
    // whatever the caller set.
    for (std::size_t i = 0; i < m_draws.size(); ++i)
        m_rows.push_back({m_draws[i].Issue, static_cast<int>(i)});
    BuildPrefixCounts();
    BuildMissWalk();
}

void TDrawHistory::Load(SqlDatabase &db, int lotteryId, const TLotteryInfo &lottery)
{
    m_lotteryId = lotteryId;
    m_lottery = lottery;
    m_draws.clear();
    m_rows.clear();
    // Clearing the miss rows makes HasMissRows false until LoadMissRows runs against the new
    // draws.
    m_missRows.clear();
    m_missLoaded = false;

    // Every row, drawn or not, so that each draw knows whether the row before it is a draw.
    TDbQuery q(db);
    // The ORDER BY gives the sorted order that every binary search below relies on.
    q.OpenOrRaise(QStringLiteral("SELECT Issue, ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                 "ORDER BY Issue"),
                  {lotteryId});
    bool previousDrawn = false;
    for (; !q.Eof(); q.Next()) {
        const QString issue = q.Field(0).toString();
        const QString resultA1 = q.Field(1).toString();
        // Drawn is judged on the untrimmed text; Make trims it afterwards.
        const bool drawn = !resultA1.isEmpty();
        m_rows.push_back({issue, drawn ? static_cast<int>(m_draws.size()) : -1});
        if (drawn) {
            m_draws.push_back(TDrawnIssue::Make(issue, resultA1, q.Field(2).toString()));
            // previousDrawn still describes the row before this one, because it is updated only
            // after this line.
            m_draws.back().PrevRowDrawn = previousDrawn;
        }
        previousDrawn = drawn;
    }
    if (q.Failed())
        q.RaiseLastError();
    BuildPrefixCounts();
    BuildMissWalk();
}

void TDrawHistory::LoadMissRows(SqlDatabase &db)
{
    // Sized to m_draws so that MissRows()[i] belongs to Draws()[i]; issues with no stat row keep
    // Present false.
    m_missRows.assign(m_draws.size(), TMissRow{});
    QHash<QString, std::size_t> index;
    index.reserve(qsizetype(m_draws.size()));
    // With a repeated issue text, insert keeps the later index, so only that draw gets the row.
    for (std::size_t i = 0; i < m_draws.size(); ++i)
        index.insert(m_draws[i].Issue, i);

    TDbQuery q(db);
    // Ordered by ZoneID within each issue, so the first row met for an issue is its lowest zone,
    // and later zones are skipped below.
    q.OpenOrRaise(QStringLiteral("SELECT * FROM LotteryStat WHERE LotteryID = ? ORDER BY Issue, ZoneID"), {m_lotteryId});
    const int issueCol = q.FieldIndex(QStringLiteral("Issue"));
    const int sumCol = q.FieldIndex(QStringLiteral("MissSumA"));
    const int inheritCol = q.FieldIndex(QStringLiteral("InheritNumA"));
    std::array<int, kMaxNumber + 1> missCols{};
    for (int n = 0; n <= kMaxNumber; ++n)
        missCols[n] = q.FieldIndex(QStringLiteral("Miss%1").arg(n));
    for (; !q.Eof(); q.Next()) {
        const auto at = index.constFind(q.Field(issueCol).toString());
        if (at == index.constEnd() || m_missRows[*at].Present)
            continue; // a row of an issue without a draw, or a second zone
        TMissRow &row = m_missRows[*at];
        row.Present = true;
        row.MissSumA = q.Field(sumCol).toInt();
        row.InheritNumA = q.Field(inheritCol).toInt();
        for (int n = 0; n <= kMaxNumber; ++n) {
            const QVariant v = q.Field(missCols[n]);
            // An invalid variant is stored as kMissNull so it stays distinct from a real count of
            // 0.
            row.Miss[n] = v.isValid() ? v.toInt() : kMissNull;
        }
    }
    if (q.Failed())
        q.RaiseLastError();
    m_missLoaded = true;
}

std::pair<std::size_t, std::size_t> TDrawHistory::Range(const QString &from, const QString &to) const
{
    const std::size_t first = CountBefore(from);
    const auto last = std::upper_bound(m_draws.begin(), m_draws.end(), to,
                                       [](const QString &issue, const TDrawnIssue &d) { return issue < d.Issue; });
    const std::size_t end = static_cast<std::size_t>(last - m_draws.begin());
    // When From sorts after To, end would lie before first; the max turns that into an empty range
    // at first.
    return {first, std::max(first, end)};
}

std::size_t TDrawHistory::CountBefore(const QString &issue) const
{
    const auto at = std::lower_bound(m_draws.begin(), m_draws.end(), issue,
                                     [](const TDrawnIssue &d, const QString &i) { return d.Issue < i; });
    return static_cast<std::size_t>(at - m_draws.begin());
}

QString TDrawHistory::ResultBefore(const QString &issue, int back) const
{
    // The rows at or before the issue, newest first, Back of them passed over.
    const auto after = std::upper_bound(m_rows.begin(), m_rows.end(), issue,
                                        [](const QString &i, const TIssueRow &row) { return i < row.Issue; });
    // Example: rows "001", "002" (no result) and "003" with issue "003" and back 1 give index 1,
    // an undrawn row, so the result is "". A negative back acts as 0.
    const qsizetype at = qsizetype(after - m_rows.begin()) - 1 - std::max(back, 0);
    if (at < 0 || m_rows[at].Drawn < 0)
        return QString();
    return m_draws[m_rows[at].Drawn].ResultA1;
}

QString TDrawHistory::PrevIssue(const QString &issue) const
{
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), issue,
                                     [](const TIssueRow &row, const QString &i) { return row.Issue < i; });
    // Undrawn rows count too, so the answer can be an issue with no result.
    return at == m_rows.begin() ? QString() : std::prev(at)->Issue;
}

void TDrawHistory::MissesAfter(const QString &issue, TMissArray &misses) const
{
    misses.fill(0);
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), issue,
                                     [](const TIssueRow &row, const QString &i) { return row.Issue < i; });
    // Needs an exact issue match on a drawn row, and that draw must lie before the point where the
    // miss walk stopped.
    if (at == m_rows.end() || at->Issue != issue || at->Drawn < 0 || std::size_t(at->Drawn) >= m_missAfter.size())
        return;
    misses = m_missAfter[std::size_t(at->Drawn)];
}

QString TDrawHistory::IssueOfDraw(const QString &draw, const QString &preferred) const
{
    const qsizetype plus = draw.indexOf(u'+');
    const auto base = NumberSetOf(draw.left(plus < 0 ? draw.size() : plus));
    // Every further "+" becomes a blank, so "… + 08 + 09" gives the special set {8, 9}.
    const auto special = NumberSetOf(plus < 0 ? QString() : draw.mid(plus + 1).replace(u'+', u' '));
    if (!base || !special || base->second == 0)
        return QString();
    QString newest;
    // Walks newest first, so the first match is the newest; the preferred issue ends the walk as
    // soon as it is met.
    for (auto d = m_draws.rbegin(); d != m_draws.rend(); ++d) {
        // The count check also matters because BaseSet alone cannot tell a draw with a repeated
        // number from one without the repeat.
        if (!d->BaseValid || d->BaseSet != base->first || int(d->Base.size()) != base->second ||
            NumberSetOf(d->ResultA2) != special)
            continue;
        if (d->Issue == preferred)
            return d->Issue;
        if (newest.isEmpty())
            newest = d->Issue;
    }
    return newest;
}

std::vector<TDrawnIssue> TDrawHistory::DrawsBetween(const QString &from, const QString &to) const
{
    const auto [first, end] = Range(from, to);
    return std::vector<TDrawnIssue>(m_draws.begin() + std::ptrdiff_t(first), m_draws.begin() + std::ptrdiff_t(end));
}

QString TDrawHistory::BandCodes(const QString &issue, int issuesBack, int lowTenths, int highTenths) const
{
    TCodeCounts counts{};
    // The window ends at the first draw at or after Issue, so only draws before it are counted;
    // kind 1 counts base numbers only.
    Frequency(CountBefore(issue), issuesBack, 1, counts);
    return FrequencyBandCodes(counts, m_lottery.RuleA.CodeMax, lowTenths, highTenths);
}

void TDrawHistory::MissesAt(const QString &issue, TMissArray &misses) const
{
    const QString previous = PrevIssue(issue);
    // Falls back to Issue's own counts when no row comes before it, as the interface describes.
    MissesAfter(previous.isEmpty() ? issue : previous, misses);
}

void TDrawHistory::BuildMissWalk()
{
    // The walk of the statistics rebuild: from the oldest draw, stopping at the first result that
    // is no draw of the zone.
    m_missAfter.clear();
    const TLotBaseRule &rule = m_lottery.RuleA;
    // With no zone numbers, m_missAfter stays empty and MissesAfter answers zeros for every issue.
    if (rule.CodeCount < 1)
        return;
    m_missAfter.reserve(m_draws.size());
    std::array<int, kMaxNumber + 1> carried{};
    TStatDraw draw;
    for (const TDrawnIssue &d : m_draws) {
        // The walk stops for good at the first result that does not read, so m_missAfter can be
        // shorter than m_draws.
        if (!TStatDraw::Read(TStatDraw::Text(rule, d.ResultA1, d.ResultA2), rule, draw))
            break;
        draw.Advance(carried);
        TMissArray row{};
        // Only the zone's numbers are copied, to entry n − 1. For a zone of 1..35, entries 35..59
        // stay 0.
        for (int n = StatLow(rule); n <= StatHigh(rule); ++n)
            row[n - 1] = carried[n];
        m_missAfter.push_back(row);
    }
}

void TDrawHistory::BuildPrefixCounts()
{
    const std::size_t n = m_draws.size();
    // Entry 0 is all zeros, so a window starting at draw 0 subtracts nothing.
    m_baseCounts.assign(n + 1, {});
    m_specialCounts.assign(n + 1, {});
    m_badBase.assign(n + 1, 0);
    m_badSpecial.assign(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const TDrawnIssue &d = m_draws[i];
        m_baseCounts[i + 1] = m_baseCounts[i];
        m_specialCounts[i + 1] = m_specialCounts[i];
        // Invalid draws have an empty Base and add nothing, and the bad counts below report them
        // instead.
        for (uint8_t number : d.Base)
            ++m_baseCounts[i + 1][number];
        if (d.Special > 0)
            ++m_specialCounts[i + 1][d.Special];
        m_badBase[i + 1] = m_badBase[i] + (d.BaseValid ? 0 : 1);
        // The special number is read as a number, so an empty one does not read either.
        m_badSpecial[i + 1] = m_badSpecial[i] + (d.Special > 0 ? 0 : 1);
    }
}

void TDrawHistory::Frequency(std::size_t end, int count, int kind, TCodeCounts &counts) const
{
    counts.fill(0);
    end = std::min(end, m_draws.size());
    // A negative count gives an empty window, and a count beyond end starts at 0. For example, end
    // 10 and count 30 give from 0.
    const std::size_t from = end - std::min<std::size_t>(end, std::size_t(std::max(count, 0)));
    const bool base = kind == 1 || kind == 3;
    const bool special = kind == 2 || kind == 3;
    // If any draw in the window does not read, RaiseBadDraw throws before any counting.
    if (base && m_badBase[end] != m_badBase[from])
        RaiseBadDraw(from, end, false);
    if (special && m_badSpecial[end] != m_badSpecial[from])
        RaiseBadDraw(from, end, true);
    for (int n = 1; n <= kMaxNumber; ++n) {
        int c = 0;
        if (base)
            c += m_baseCounts[end][n] - m_baseCounts[from][n];
        if (special)
            c += m_specialCounts[end][n] - m_specialCounts[from][n];
        counts[n - 1] = c;
    }
}

void TDrawHistory::RaiseBadDraw(std::size_t from, std::size_t end, bool special) const
{
    // The newest draws are read first, as a newest-first walk over the window would.
    for (std::size_t i = end; i-- > from;) {
        const TDrawnIssue &d = m_draws[i];
        if (!special) {
            d.Numbers();
        } else if (d.SpecialNumber() == 0) {
            throw EConvertError(d.ResultA2);
        }
    }
    // Reached only when the flags and the prefix counts disagree.
    throw EConvertError(QString());
}

// ---- frequency picks -----------------------------------------------------------------------------

QString GoldenSectionPick(const TCodeCounts &counts, const QString &widths, int pickCount, int n)
{
    n = std::min(n, kMaxNumber);
    if (n < 1)
        return QString();
    const auto F = [&](int number) { return counts[number - 1]; };
    // Example: n 33 and pickCount 6 give Trunc(20.394) − 3 + 1 = 18, so ranks 18..23 are taken.
    const int start = static_cast<int>(n * 0.618) - pickCount / 2 + 1;

    std::array<bool, kMaxNumber + 1> selected{};
    std::array<int, kMaxNumber + 1> window{};
    std::array<uint64_t, kMaxNumber> ranked{};
    for (const QString &item : widths.split(u',')) {
        // Skips the empty items left by a trailing or doubled comma.
        if (item.isEmpty())
            continue;
        // The window is 2 × half + 1 numbers wide. Width 5 gives half 2, summing j − 2..j + 2, and
        // an even width 4 sums the same.
        const int half = StrToInt(item) / 2;
        for (int j = 1; j <= n; ++j) {
            int w = F(j);
            // Circular within 1..N: after N comes 1, before 1 comes N, also for windows wider
            // than N. Stepped, not divided: every pick of a chart walks this.
            for (int k = 1, up = j, down = j; k <= half; ++k) {
                up = up == n ? 1 : up + 1;
                down = down == 1 ? n : down - 1;
                w += F(up) + F(down);
            }
            window[j] = w;
        }
        // Least frequent window first; equal windows in number order: one key of both, so the
        // sort needs no buffer and no second comparison.
        for (int j = 1; j <= n; ++j)
            ranked[j - 1] = (uint64_t(uint32_t(window[j])) << 8) | uint64_t(j);
        std::sort(ranked.begin(), ranked.begin() + n);
        for (int rank = start; rank < start + pickCount; ++rank)
            selected[ranked[std::clamp(rank, 1, n) - 1] & 0xFF] = true;
    }
    // Selections of all widths accumulate in one array, so the result is their union.
    return CodeText(selected, n);
}

QString FrequencyBandCodes(const TCodeCounts &counts, int m, int lowTenths, int highTenths)
{
    m = std::min(m, kMaxNumber);
    if (m < 1)
        return QString();
    qint64 sum = 0;
    for (int n = 1; n <= m; ++n)
        sum += counts[n - 1];
    // Ties to even, as the counts are compared in units of 1/10000.
    const double mean = std::nearbyint(double(sum) / m * 10000);
    const double lo = std::nearbyint(lowTenths / 10.0 * mean);
    // With lowTenths 8 and highTenths 12, lo is 24242 and hi is 36364. A count of 3 (30000) is
    // taken, while 4 (40000) is not.
    const double hi = std::nearbyint(highTenths / 10.0 * mean);
    std::array<bool, kMaxNumber + 1> selected{};
    for (int n = 1; n <= m; ++n) {
        const double f = double(counts[n - 1]) * 10000;
        selected[n] = lo <= f && f < hi;
    }
    return CodeText(selected, m);
}

std::optional<QString> ResultOfIssueBefore(const IDrawHistory &draws, const QString &issue, int back)
{
    if (back < 0)
        return std::nullopt;
    // Starts at the issue before Issue, so Issue's own row is never read, even when it exists.
    QString at = draws.PrevIssue(issue);
    if (at.isEmpty())
        return std::nullopt;
    // An empty answer means either the row back issues earlier has no result or there are fewer
    // rows than back. The steps below tell these apart.
    const QString result = draws.ResultBefore(at, back);
    if (!result.isEmpty())
        return result;
    // No result there: an issue without a draw, or fewer issues than Back before it.
    for (int i = 0; i < back; ++i) {
        // Each step moves one row back, drawn or not, and running out of rows means nothing is
        // returned.
        at = draws.PrevIssue(at);
        if (at.isEmpty())
            return std::nullopt;
    }
    // Gives "" when the row reached has no result.
    return draws.ResultBefore(at, 0);
}
