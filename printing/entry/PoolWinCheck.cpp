/*
 * Checks football-pool bet lines against a result string without expanding compound bets first.
 * Each line is normalised to the parenthesised form and parsed into per-match option ranges
 * (TMatches), and every option is marked as a hit or a miss. A polynomial product over the matches
 * then gives how many singles reach each hit count, and those counts feed the counters. Only when
 * some count inside the asked range is non-zero does WalkSingles enumerate the matching singles
 * into TWinCheckRows. TWinCheckRows stores each line once and packs the singles into one string.
 * TWinCheckModel presents those rows as a list model.
 */
#include "PoolWinCheck.h"

#include "FileIO.h"

#include <algorithm>
#include <climits>

namespace {

// Separates the parts of a row's text; the model shows it as a blank, while saved and copied text
// keep it.
constexpr QChar kBel = QChar(7);

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A bet line as its matches' options: match i offers Options[Start[i]] .. + Count[i].
struct TMatches {
    QString Options;
    std::vector<qsizetype> Start;
    std::vector<int> Count;

    qsizetype Size() const { return qsizetype(Start.size()); }
};

// False when the line has no single bet: its parentheses do not pair up, or a group is empty.
bool ParseMatches(QStringView bet, TMatches &m)
{
    m.Options.reserve(bet.size());
    // Blanks count as matches on this path, unlike inside a group.
    if (!bet.contains(u'(')) {
        // No group: every character is a match of its own, as the line stands.
        for (QChar c : bet) {
            m.Start.push_back(m.Options.size());
            m.Count.push_back(1);
            m.Options += c;
        }
        return true;
    }
    // Example: '3(3 1)0' gives Options '3310', Start {0,1,3} and Count {1,2,1}.
    for (qsizetype i = 0; i < bet.size(); ++i) {
        const QChar c = bet.at(i);
        // A ')' outside a group has no opening partner, so the whole line is rejected.
        if (c == u')')
            return false;
        m.Start.push_back(m.Options.size());
        if (c != u'(') {
            m.Count.push_back(1);
            m.Options += c;
            continue;
        }
        int count = 0;
        for (++i; i < bet.size() && bet.at(i) != u')'; ++i) {
            const QChar o = bet.at(i);
            if (o == u'(')
                return false;
            if (!IsBlank(o)) {
                m.Options += o;
                ++count;
            }
        }
        // Reaching the end without ')' means the group is unclosed; a group of only blanks has no
        // option.
        if (i == bet.size() || count == 0)
            return false;
        m.Count.push_back(count);
    }
    return true;
}

// Every single of M whose hits (the sum of Hit over its chosen options) lie in Min..Max, in the
// order of the groups' options with the first group outermost. Matches that cannot bring the
// count into range any more are not walked, so the work follows what is listed.
template <class Report>
void WalkSingles(const TMatches &m, const std::vector<char> &hit, int min, int max, Report report)
{
    const qsizetype n = m.Size();
    // The fewest and the most hits the matches from i on can still add.
    std::vector<int> least(size_t(n + 1), 0);
    std::vector<int> most(size_t(n + 1), 0);
    // Suffix bounds: a match always adds a hit when all its options hit, and can add one when any
    // does. Per-match hits {1},{1,0},{0} give least {1,0,0,0} and most {2,1,0,0}.
    for (qsizetype i = n - 1; i >= 0; --i) {
        const auto first = hit.begin() + m.Start[size_t(i)];
        const auto last = first + m.Count[size_t(i)];
        const bool all = std::all_of(first, last, [](char h) { return h != 0; });
        const bool any = std::any_of(first, last, [](char h) { return h != 0; });
        least[size_t(i)] = least[size_t(i + 1)] + (all ? 1 : 0);
        most[size_t(i)] = most[size_t(i + 1)] + (any ? 1 : 0);
    }
    // A partial single can still end inside Min..Max only if its maximum total reaches Min and its
    // minimum total stays at or below Max, so dead branches are never entered.
    const auto reachable = [&](qsizetype i, int hits) { return hits + most[size_t(i)] >= min && hits + least[size_t(i)] <= max; };
    if (!reachable(0, 0))
        return;
    std::vector<int> choice(size_t(n), -1);
    std::vector<int> hits(size_t(n + 1), 0);
    QString single(n, u' ');
    qsizetype i = 0;
    // Iterative depth-first walk: choice[i] is the option tried at match i (-1 before the first),
    // and hits[i] holds the hits of the matches before i. The walk ends when match 0 runs out of
    // options.
    while (i >= 0) {
        // A complete single is reported, then the walk backs up to try the next option of the last
        // match.
        if (i == n) {
            report(single, hits[size_t(n)]);
            --i;
            continue;
        }
        int &c = choice[size_t(i)];
        bool deeper = false;
        while (++c < m.Count[size_t(i)]) {
            const qsizetype option = m.Start[size_t(i)] + c;
            const int h = hits[size_t(i)] + hit[size_t(option)];
            if (reachable(i + 1, h)) {
                single[i] = m.Options.at(option);
                hits[size_t(i + 1)] = h;
                deeper = true;
                break;
            }
        }
        if (deeper) {
            ++i;
            // Entering a match afresh restarts it from its first option.
            if (i < n)
                choice[size_t(i)] = -1;
        } else {
            c = -1;
            --i;
        }
    }
}

} // namespace

EWinCheckError::EWinCheckError(const QString &text) : EUserRequestError(text)
{
}

void TWinCheckRows::Clear()
{
    m_lines.clear();
    m_singles.clear();
    m_rows.clear();
    m_plain.clear();
    // Zeroed so that each check starts its tallies from nothing.
    m_counters.fill(0);
}

QString TWinCheckRows::Text(qsizetype row) const
{
    // Plain lines are numbered after all single rows; value() gives an empty string beyond them.
    if (row >= qsizetype(m_rows.size()))
        return m_plain.value(row - qsizetype(m_rows.size()));
    const TRow &r = m_rows[size_t(row)];
    // The text is rebuilt from the shared line and this row's slice of m_singles on each call.
    return QString::number(r.LineNo) + QStringLiteral(": ") + m_lines.at(r.Line) + kBel + QStringLiteral(" - ") + kBel +
           m_singles.mid(r.SingleFrom, r.SingleLength) + kBel + QStringLiteral(" 中 %1 场").arg(r.Hits);
}

QStringList TWinCheckRows::Lines() const
{
    QStringList lines;
    lines.reserve(Count());
    for (qsizetype i = 0; i < Count(); ++i)
        lines << Text(i);
    return lines;
}

QString TWinCheckRows::Summary() const
{
    QString text;
    // Counting down from kMaxHits puts the most hits first; hit counts with no singles are
    // skipped.
    for (int hits = kMaxHits; hits >= 0; --hits)
        if (m_counters[size_t(hits)] != 0)
            text += QStringLiteral("中 %1 场：%2 注\n").arg(hits).arg(m_counters[size_t(hits)]);
    if (!text.isEmpty())
        text.prepend(QStringLiteral("本次查询结果如下：\n\n"));
    return text;
}

QString TPoolWinCheck::NormaliseBet(QStringView line)
{
    QStringView bet = line.trimmed();
    const qsizetype close = bet.indexOf(u']');
    if (close >= 0)
        bet = bet.sliced(close + 1).trimmed();
    // Without ',' or '-', the line is already in the plain or parenthesised form.
    if (!bet.contains(u',') && !bet.contains(u'-'))
        return bet.toString();
    // The comma form: one item a match, an item of several characters the match's options.
    QString out;
    out.reserve(bet.size() + 8);
    qsizetype from = 0;
    // i runs one past the end so the last item is flushed like the others. '3,31,0' gives
    // '3(31)0', and an item '(3 1)' is stripped to '31' before being wrapped again.
    for (qsizetype i = 0; i <= bet.size(); ++i) {
        if (i < bet.size() && bet.at(i) != u',' && bet.at(i) != u'-')
            continue;
        QString item;
        for (QChar c : bet.sliced(from, i - from))
            if (!IsBlank(c) && c != u'(' && c != u')')
                item += c;
        if (item.size() > 1)
            out += u'(' + item + u')';
        else
            out += item;
        from = i + 1;
    }
    return out;
}

void TPoolWinCheck::ExpandCompound(const QString &line, QStringList &singles)
{
    TMatches m;
    if (!ParseMatches(line, m))
        return;
    // With no option hitting and the range 0..0, every single is reachable, so the walk lists all
    // of them.
    const std::vector<char> noHits(size_t(m.Options.size()), 0);
    WalkSingles(m, noHits, 0, 0, [&](const QString &single, int) { singles << single; });
}

int TPoolWinCheck::Hits(QStringView single, QStringView result)
{
    int hits = 0;
    // Only the overlapping length is compared, so extra characters on either side add no hit.
    const qsizetype n = std::min(single.size(), result.size());
    for (qsizetype i = 0; i < n; ++i)
        if (result.at(i) == u'*' || result.at(i) == single.at(i))
            ++hits;
    return hits;
}

void TPoolWinCheck::CheckLine(const QString &line, int lineNo, QStringView result, int min, int max,
                              TWinCheckRows &rows)
{
    // The range is clamped to 0..kMaxHits; a range that ends up empty checks nothing.
    max = std::min(max, TWinCheckRows::kMaxHits);
    min = std::max(min, 0);
    if (min > max)
        return;
    TMatches m;
    if (!ParseMatches(NormaliseBet(line), m))
        return;
    const qsizetype n = m.Size();
    if (n == 0)
        return;
    std::vector<char> hit(size_t(m.Options.size()), 0);
    // Singles by their hits: the product over the matches of (hit options · x + missing options).
    std::array<uint64_t, TWinCheckRows::kMaxHits + 2> ways{};
    ways[0] = 1;
    int degree = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype start = m.Start[size_t(i)];
        uint64_t hitting = 0;
        for (int c = 0; c < m.Count[size_t(i)]; ++c) {
            // A match beyond the result's length never hits, and a '*' makes each of its options
            // hit.
            const bool h = i < result.size() && (result.at(i) == u'*' || result.at(i) == m.Options.at(start + c));
            hit[size_t(start + c)] = h ? 1 : 0;
            hitting += h ? 1 : 0;
        }
        const uint64_t missing = uint64_t(m.Count[size_t(i)]) - hitting;
        // degree bounds the highest non-zero power, so the loop skips the zeros above it; the cap
        // keeps k inside the array.
        if (hitting != 0)
            degree = std::min(degree + 1, TWinCheckRows::kMaxHits + 1);
        // k descends so that ways[k-1] still holds the previous match's value. With '(31)0'
        // against '30', the first match gives {1,1} and the second gives {0,1,1}: one single with
        // 1 hit and one with 2.
        for (int k = degree; k >= 0; --k) {
            uint64_t stay = 0;
            uint64_t up = 0;
            // Any 64-bit overflow aborts the whole check with this line's number in the message.
            if (__builtin_mul_overflow(ways[size_t(k)], missing, &stay)
                || (k > 0 && __builtin_mul_overflow(ways[size_t(k - 1)], hitting, &up))
                || __builtin_add_overflow(stay, up, &ways[size_t(k)]))
                throw EWinCheckError(QStringLiteral("第 %1 行的投注所含单式投注过多，无法查询！").arg(lineNo));
        }
    }
    // A line is stored only when some count in range is non-zero, so m_lines never holds a line
    // without a listed single.
    bool listed = false;
    for (int k = min; k <= max; ++k) {
        if (ways[size_t(k)] == 0)
            continue;
        listed = true;
        // A count above INT64_MAX is clipped before it is added, and an overflowing sum raises the
        // same error.
        if (__builtin_add_overflow(rows.m_counters[size_t(k)], int64_t(std::min<uint64_t>(ways[size_t(k)], INT64_MAX)),
                                   &rows.m_counters[size_t(k)]))
            throw EWinCheckError(QStringLiteral("第 %1 行的投注所含单式投注过多，无法查询！").arg(lineNo));
    }
    if (!listed)
        return;
    // Rows refer to their line by its index in m_lines and to their single by offset and length in
    // m_singles.
    const qsizetype lineIndex = rows.m_lines.size();
    rows.m_lines << line;
    WalkSingles(m, hit, min, max, [&](const QString &single, int hits) {
        rows.m_rows.push_back({lineNo, hits, lineIndex, rows.m_singles.size(), single.size()});
        rows.m_singles += single;
    });
}

void TPoolWinCheck::Check(const QString &fileName, const QString &result, int min, int max, TWinCheckRows &rows,
                          const std::function<void()> &pump)
{
    rows.Clear();
    const QString text = FileIO::ReadText(fileName);
    int lineNo = 0;
    // A trailing '\r' is dropped, and blank lines are neither checked nor numbered.
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        ++lineNo;
        CheckLine(line.toString(), lineNo, result, min, max, rows);
        // Pump runs once for every 500 numbered lines, and only when one is given.
        if (pump && lineNo % 500 == 0)
            pump();
    }
}

QStringList TPoolWinCheck::NoResultLines()
{
    return {QStringLiteral("本次查询没有找到符合您的查询条件的投注！"), QStringLiteral("请修改查询条件后重新查询！")};
}

void TWinCheckModel::SetRows(TWinCheckRows rows)
{
    // The reset brackets the swap, so attached views drop the old rows before the new ones arrive.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TWinCheckModel::Text() const
{
    QString text;
    for (const QString &line : m_rows.Lines())
        text += line + u'\n';
    return text;
}

int TWinCheckModel::rowCount(const QModelIndex &parent) const
{
    // The count is capped at INT_MAX because the model interface uses int row numbers.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_rows.Count(), INT_MAX));
}

QVariant TWinCheckModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // BEL parts a row where it is saved and copied; no font draws it, so the list shows a blank.
    return m_rows.Text(index.row()).replace(kBel, u' ');
}
