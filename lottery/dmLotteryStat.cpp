// The miss statistics of TdmLottery: the LotteryStat rows and the reads of them.
#include "dmLottery.h"

#include "CPBaseFunc.h"
#include "unt_ShareFunc.h"

#include <algorithm>
#include <cstdint>

namespace {

// Numbers 1 to 60 map to bits 1 to 60 of a 64-bit set; bit 0 is never used.
constexpr int kMaxNumber = 60;

// Every readable number of 1..60 in the text, whatever else it holds.
uint64_t LooseDrawSet(const QString &text)
{
    uint64_t set = 0;
    // Reads a two-digit pair every three characters, so "03 17" sets bits 3 and 17. Pairs that
    // cannot be read, or that fall outside 1 to 60, are passed over.
    for (qsizetype at = 0; at + 1 < text.size(); at += 3) {
        uint8_t n = 0;
        if (TCPBaseFunc::ReadPair(text.constData() + at, n) && n >= 1 && n <= kMaxNumber)
            set |= uint64_t(1) << n;
    }
    return set;
}

QString MissColumns(const TLotBaseRule &rule)
{
    QStringList columns;
    // StatLow 1 and StatHigh 3 give "Miss1,Miss2,Miss3"; when low is above high the list is empty.
    for (int n = StatLow(rule); n <= StatHigh(rule); ++n)
        columns << QStringLiteral("Miss%1").arg(n);
    return columns.join(u',');
}

// The oldest drawn issue without a LotteryStat row; empty when every drawn issue has one.
QString FirstUnstatted(SqlDatabase &db, int lotteryId)
{
    TDbQuery q(db);
    // Issues compare as text, so "oldest" is the first issue in text order.
    q.OpenOrRaise(QStringLiteral("SELECT i.Issue FROM LotteryIssue AS i WHERE i.LotteryID = ? AND i.ResultA1 <> '' "
                                 "AND NOT EXISTS (SELECT 1 FROM LotteryStat AS s "
                                 "WHERE s.LotteryID = i.LotteryID AND s.Issue = i.Issue) "
                                 "ORDER BY i.Issue LIMIT 1"),
                  {lotteryId});
    return q.Eof() ? QString() : q.Field(0).toString();
}

// True when the lottery has no drawn issue or its newest drawn issue has a LotteryStat row.
bool NewestDrawnHasRow(SqlDatabase &db, int lotteryId)
{
    TDbQuery q(db);
    q.OpenOrRaise(QStringLiteral("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND ResultA1 <> '' "
                                 "ORDER BY Issue DESC LIMIT 1"),
                  {lotteryId});
    if (q.Eof())
        return true;
    const QString newest = q.Field(0).toString();
    q.OpenOrRaise(QStringLiteral("SELECT 1 FROM LotteryStat WHERE LotteryID = ? AND Issue = ? LIMIT 1"),
                  {lotteryId, newest});
    return !q.Eof();
}

} // namespace

void TdmLottery::CountMisses(int LotteryID, const QString &FromIssue, const QString &ToIssue, TMissArray &Misses)
{
    // Each Misses[n - 1] ends as the number of draws, walking back from the newest, that passed
    // before n last appeared. A number in the newest draw gets 0; one first seen in the second
    // newest gets 1; one never seen gets the number of draws read. With an empty ToIssue, every
    // drawn issue is read and FromIssue is ignored.
    Misses.fill(0);
    TLotteryInfo info;
    LoadLotteryInfo(LotteryID, info);
    if (ToIssue.isEmpty())
        qryPrivate.OpenOrRaise(QStringLiteral("SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                              "AND ResultA1 <> '' ORDER BY Issue DESC"),
                               {LotteryID});
    else
        qryPrivate.OpenOrRaise(QStringLiteral("SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                              "AND ResultA1 <> '' AND Issue >= ? AND Issue <= ? ORDER BY Issue DESC"),
                               {LotteryID, FromIssue, ToIssue});
    uint64_t seen = 0;
    for (; !qryPrivate.Eof(); qryPrivate.Next()) {
        seen |= LooseDrawSet(TStatDraw::Text(info.RuleA, qryPrivate.Field(0).toString(), qryPrivate.Field(1).toString()));
        for (int n = 1; n <= kMaxNumber; ++n)
            if (!((seen >> n) & 1u))
                ++Misses[n - 1];
    }
    // Taken before Close, so the query is closed before any error is raised.
    const bool failed = qryPrivate.Failed();
    qryPrivate.Close();
    if (failed)
        qryPrivate.RaiseLastError();
}

TMissRebuildResult TdmLottery::RebuildMissStat(int LotteryID, bool DeleteFirst)
{
    TMissRebuildResult result;
    // The readers call this before every read. The rows cover the oldest drawn issues without a
    // gap (see the header), so they are complete when the newest drawn issue has one.
    if (!DeleteFirst && NewestDrawnHasRow(conShare, LotteryID))
        return result;
    TLotteryInfo info;
    LoadLotteryInfo(LotteryID, info);
    const TLotBaseRule &rule = info.RuleA;
    QString badText;

    const auto raiseOnFailure = [this](bool ok) {
        if (!ok)
            RaiseDatabaseError(conShare);
    };

    const bool committed = InTransaction(conShare, [&] {
        if (DeleteFirst)
            raiseOnFailure(conShare.Exec(QStringLiteral("DELETE FROM LotteryStat WHERE LotteryID = ?"), {LotteryID}));
        const QString first = FirstUnstatted(conShare, LotteryID);
        // When every drawn issue already has a row, or the rule has no codes, nothing is written.
        if (first.isEmpty() || rule.CodeCount < 1)
            return true;
        // Rows after a gap were counted without the missing draw.
        raiseOnFailure(conShare.Exec(QStringLiteral("DELETE FROM LotteryStat WHERE LotteryID = ? AND Issue > ?"),
                                     {LotteryID, first}));

        // The misses and the draw as they stood at the drawn issue before the first new row.
        std::array<int, kMaxNumber + 1> carried{};
        TStatDraw previous;
        TDbQuery q(conShare);
        q.OpenOrRaise(QStringLiteral("SELECT Issue, ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                     "AND ResultA1 <> '' AND Issue < ? ORDER BY Issue DESC LIMIT 1"),
                      {LotteryID, first});
        if (!q.Eof()) {
            const QString previousIssue = q.Field(0).toString();
            // A previous draw that cannot be read counts as an empty draw, so the first new row
            // inherits 0.
            if (!TStatDraw::Read(TStatDraw::Text(rule, q.Field(1).toString(), q.Field(2).toString()), rule, previous))
                previous = {};
            q.OpenOrRaise(QStringLiteral("SELECT %1 FROM LotteryStat WHERE LotteryID = ? AND Issue = ? "
                                         "ORDER BY ZoneID LIMIT 1")
                              .arg(MissColumns(rule)),
                          {LotteryID, previousIssue});
            // With no stat row for the previous issue, the carried misses stay at zero, as for a
            // first draw.
            for (int n = StatLow(rule), col = 0; !q.Eof() && n <= StatHigh(rule); ++n, ++col)
                carried[n] = static_cast<int>(q.Field(col).toLongLong());
        }

        struct TWalkRow {
            QString issue;
            QString text;
        };
        // Every row is read into memory and the query closed before any insert runs on the same
        // connection.
        std::vector<TWalkRow> rows;
        q.OpenOrRaise(QStringLiteral("SELECT Issue, ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? "
                                     "AND ResultA1 <> '' AND Issue >= ? ORDER BY Issue"),
                      {LotteryID, first});
        for (; !q.Eof(); q.Next())
            rows.push_back({q.Field(0).toString(), TStatDraw::Text(rule, q.Field(1).toString(), q.Field(2).toString())});
        if (q.Failed())
            q.RaiseLastError();
        q.Close();

        const int low = StatLow(rule);
        const int high = StatHigh(rule);
        // One ",?" per miss column; low 1 and high 3 give ",?,?,?".
        QString placeholders;
        for (int n = low; n <= high; ++n)
            placeholders += QStringLiteral(",?");
        SqlStatement insert = conShare.Prepare(
            QStringLiteral("INSERT INTO LotteryStat (LotteryID, Issue, ZoneID, MissSumA, InheritNumA, %1) "
                           "VALUES (?, ?, 1, ?, ?%2)")
                .arg(MissColumns(rule), placeholders));
        raiseOnFailure(insert.IsValid());

        TStatDraw current;
        for (const TWalkRow &row : rows) {
            // The walk stops at the first draw the rule cannot read. Later issues get no row, so
            // the newest drawn issue stays without one and each later call rebuilds from this
            // point again.
            if (!TStatDraw::Read(row.text, rule, current)) {
                result.BadIssue = row.issue;
                badText = row.text;
                break;
            }
            // The miss sum adds the carried misses of this draw's leading numbers as they stood
            // before this draw. Inherited counts how many of the previous draw's leading numbers
            // appear again in this draw.
            int missSum = 0;
            for (uint8_t n : current.leading)
                missSum += carried[n];
            int inherited = 0;
            for (uint8_t n : previous.leading)
                inherited += (current.set >> n) & 1u;
            current.Advance(carried);

            insert.Reset();
            insert.BindInt(1, LotteryID).BindText(2, row.issue).BindInt(3, missSum).BindInt(4, inherited);
            for (int n = low; n <= high; ++n)
                insert.BindInt(5 + n - low, carried[n]);
            raiseOnFailure(insert.Exec());
            ++result.Written;
            // The draw just written becomes the previous one for the next row's inherited count.
            std::swap(previous, current);
        }
        return true;
    });
    if (!committed)
        RaiseDatabaseError(conShare);

    if (!result.Complete()) {
        // The key joins lottery, issue and draw text, so each bad draw is reported once per object
        // unless DeleteFirst is set. A corrected text makes a new key and a new warning.
        const QString key = QStringLiteral("%1|%2|%3").arg(LotteryID).arg(result.BadIssue, badText);
        if (DeleteFirst || !m_reportedBadDraws.contains(key)) {
            m_reportedBadDraws.insert(key);
            TShareFunc::ShowWarning(QStringLiteral("对不起，") + result.BadIssue + QStringLiteral("期开奖结果错误，请检查：")
                                    + QStringLiteral("\r\n") + badText);
        }
    }
    return result;
}

void TdmLottery::ReadMissRow(const TLotteryInfo &Lottery, const QString &Issue, TMissArray &Misses)
{
    // Zeroed first, so a missing row, or an empty range of columns, reads as all misses 0.
    Misses.fill(0);
    const TLotBaseRule &rule = Lottery.RuleA;
    if (StatLow(rule) > StatHigh(rule))
        return;
    qryPrivate.OpenOrRaise(QStringLiteral("SELECT %1 FROM LotteryStat WHERE Issue = ? AND LotteryID = ? "
                                          "ORDER BY ZoneID LIMIT 1")
                               .arg(MissColumns(rule)),
                           {Issue, Lottery.LotteryID});
    // Number n goes to Misses[n - 1], as in CountMisses.
    for (int n = StatLow(rule), col = 0; !qryPrivate.Eof() && n <= StatHigh(rule); ++n, ++col)
        Misses[n - 1] = static_cast<int>(qryPrivate.Field(col).toLongLong());
    qryPrivate.Close();
}

void TdmLottery::GetMissesAt(const TLotteryInfo &Lottery, const QString &Issue, TMissArray &Misses)
{
    // Reads the row of the issue before Issue, giving the misses as they stood before Issue was
    // drawn. An issue with none before it uses its own row.
    QString previous = GetPrevIssue(Lottery.LotteryID, Issue);
    if (previous.isEmpty())
        previous = Issue;
    RebuildMissStat(Lottery.LotteryID, false);
    ReadMissRow(Lottery, previous, Misses);
}
