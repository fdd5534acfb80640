// The draws of TdmLottery as a computation reads them: straight from the database, or held in
// memory with the number frequencies answered from them.
#include "dmLottery.h"

TDbDrawHistory::TDbDrawHistory(TdmLottery &db, const TLotteryInfo &lottery)
    : m_db(&db)
    , m_lottery(lottery)
{
}

QString TDbDrawHistory::ResultBefore(const QString &issue, int back) const
{
    // Always asks for the result without its special part, since WithSpecial is passed as false.
    return m_db->GetResultBefore(m_lottery.LotteryID, issue, back, false);
}

QString TDbDrawHistory::PrevIssue(const QString &issue) const
{
    return m_db->GetPrevIssue(m_lottery.LotteryID, issue);
}

// Goes through GetMissesAt, which brings the LotteryStat rows up to date before reading one.
void TDbDrawHistory::MissesAt(const QString &issue, TMissArray &misses) const
{
    m_db->GetMissesAt(m_lottery, issue, misses);
}

std::vector<TDrawnIssue> TDbDrawHistory::DrawsBetween(const QString &from, const QString &to) const
{
    // LoadIssueRange fills the rows newest first, and the loop below walks them backwards, so the
    // returned draws run oldest first.
    TArrIssue rows;
    m_db->LoadIssueRange(m_lottery.LotteryID, from, to, rows);
    std::vector<TDrawnIssue> draws;
    // The rows come newest first; issues without a result are no draws (as in memory).
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (!row->Issue.isEmpty() && !row->ResultA1.isEmpty())
            draws.push_back(TDrawnIssue::Make(row->Issue, row->ResultA1, row->ResultA2));
    return draws;
}

QString TDbDrawHistory::BandCodes(const QString &issue, int issuesBack, int lowTenths, int highTenths) const
{
    return m_db->BandCodes(m_lottery.LotteryID, issue, issuesBack, lowTenths, highTenths);
}

// Keeps one cached history for the last lottery asked for. It is rebuilt when none is held, when
// another LotteryID is asked for, or when the connection's change count has moved since it was
// loaded. The stamp is read after RebuildMissStat, so that the rebuild's own writes do not force a
// second load on the next call.
std::shared_ptr<const TDrawHistory> TdmLottery::DrawHistory(int LotteryID, bool WithMissRows)
{
    if (WithMissRows)
        RebuildMissStat(LotteryID, false);
    // Every write on the connection, triggers included, moves the count; reads never do.
    const qint64 stamp = conShare.TotalChanges();
    if (!m_history || m_history->LotteryID() != LotteryID || m_historyStamp != stamp) {
        TLotteryInfo lottery;
        LoadLotteryInfo(LotteryID, lottery);
        auto history = std::make_shared<TDrawHistory>();
        history->Load(conShare, LotteryID, lottery);
        m_history = std::move(history);
        m_historyStamp = stamp;
    }
    // Miss rows are added to the cached history on the first call that wants them, and stay for
    // later callers while the cache lives.
    if (WithMissRows && !m_history->HasMissRows())
        m_history->LoadMissRows(conShare);
    return m_history;
}

void TdmLottery::CodeFrequency(int LotteryID, const QString &Issue, int Count, int Kind, TCodeCounts &Counts)
{
    const std::shared_ptr<const TDrawHistory> history = DrawHistory(LotteryID);
    // The history is given the position of Issue among its draws, so only draws held before that
    // issue feed the counts.
    history->Frequency(history->CountBefore(Issue), Count, Kind, Counts);
}

QString TdmLottery::GoldenPick(int LotteryID, const QString &Issue, int IssuesBack, const QString &Widths,
                               int PickCount, int N)
{
    // Zeroed first, so counts that Frequency does not touch stay at zero for GoldenSectionPick.
    TCodeCounts counts{};
    CodeFrequency(LotteryID, Issue, IssuesBack, 1, counts);
    return GoldenSectionPick(counts, Widths, PickCount, N);
}

QString TdmLottery::BandCodes(int LotteryID, const QString &Issue, int IssuesBack, int LowTenths, int HighTenths)
{
    return DrawHistory(LotteryID)->BandCodes(Issue, IssuesBack, LowTenths, HighTenths);
}
