#include "Filter_KjRecord.h"

#include "DrawHistory.h"
#include "dmAdoBase.h"

#include <algorithm>
#include <bit>

TKjRecFilter::TKjRecFilter()
{
    Name = QStringLiteral("开奖记录过滤");
}

bool TKjRecFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_prepared = true;
    ConditionText.clear();
    Differences = 0;
    m_sets.clear();
    m_issues.clear();
    m_first = 0;
    if (!ParseCondition())
        return false;
    ConditionText = Lines.join(QStringLiteral("\r\n"));
    const QString range = Lines.takeFirst();
    const qsizetype dash = range.indexOf(QLatin1Char('-'));
    const QString first = dash < 0 ? QString() : range.left(dash);
    const QString last = range.mid(dash + 1, 100);
    for (const QString &line : Lines) {
        // Only the second character counts; 8 and 9 would lie outside the differences a bet of
        // up to seven numbers can have, so they are refused like any other character.
        const int d = line.size() < 2 ? -1 : line[1].unicode() - '0';
        if (d < 0 || d > 7) {
            Lines.clear();
            Differences = 0;
            return false;
        }
        Differences |= uint8_t(1u << d);
    }
    Lines.clear();
    if (context.Draws) {
        std::vector<TDrawnIssue> draws;
        try {
            draws = context.Draws->DrawsBetween(first, last);
        } catch (const EDatabaseError &) {
            return false;
        }
        for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
            if (!d->BaseValid) {
                Lines.clear();
                m_sets.clear();
                m_issues.clear();
                return false;
            }
            Lines << d->ResultA1;
            m_sets.push_back(d->BaseSet);
            m_issues.push_back(d->Issue);
        }
    }
    BindIssue(context.Issue);
    return true;
}

void TKjRecFilter::BindIssue(const QString &issue)
{
    // Newest first: the draws before the issue are those from the first older one on.
    const auto at = std::partition_point(m_issues.begin(), m_issues.end(),
                                         [&issue](const QString &drawn) { return !(drawn < issue); });
    m_first = std::size_t(at - m_issues.begin());
}

int TKjRecFilter::CalcBet(const TBetView &view)
{
    const TBetSpan &bet = view.bet;
    const uint64_t differences = Differences;
    const std::size_t n = m_sets.size();
    int count = 0;
    if (bet.simple) {
        // Difference = the bet's numbers minus those it shares with the draw; at most 60, so the
        // shift stays inside the word and a difference above 7 is never in the set.
        const int k = bet.len;
        for (std::size_t i = m_first; i < n; ++i) {
            const int d = k - std::popcount(bet.bits & m_sets[i]);
            if ((differences >> d) & 1u) {
                if (LimitReached(++count))
                    break;
            }
        }
        return count;
    }
    for (std::size_t i = m_first; i < n; ++i) {
        int d = 0;
        for (int p = 0; p < bet.len; ++p)
            d += (bet.a[p] < 64 && ((m_sets[i] >> bet.a[p]) & 1u)) ? 0 : 1;
        if (d <= 7 && ((differences >> d) & 1u)) {
            if (LimitReached(++count))
                break;
        }
    }
    return count;
}

void TKjRecFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    const TBetText text(bet);
    const bool rejected = LimitReached(CalcBet(text.View()));
    if (rejected)
        ++r.Own;
    if (showAll || rejected)
        r.Rows.push_back({ConditionText, rejected ? QStringLiteral("符合") : QStringLiteral("不符合"), rejected ? 1 : 0});
}
