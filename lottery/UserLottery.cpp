/*
 * Reads and writes user lotteries and their prize grades over the shared connection: the area tree
 * of active lotteries, a draft of one lottery's rule and info, saving and deleting, the choice of
 * new ids, and shot-type texts such as "5+1|5". A save runs in a single transaction: it inserts or
 * updates the LotteryRule and LotteryInfo rows, then FitGradesToSpecial reads the grade set and
 * adjusts its memos. Kept grade names go back to the caller only when the save succeeds.
 */
#include "UserLottery.h"

#include "dmLottery.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Opens a query on the connection and collects one row per record; raises EDatabaseError.
template <typename Row, typename Read>
QList<Row> Rows(TdmLottery &db, const QString &sql, const QVariantList &params, Read read)
{
    TDbQuery q(db.conShare);
    q.OpenOrRaise(sql, params);
    QList<Row> rows;
    for (; !q.Eof(); q.Next())
        rows.append(read(q));
    // Checked after the loop, since a failed fetch ends it early; the rows read so far are then
    // dropped with the raise.
    if (q.Failed())
        q.RaiseLastError();
    return rows;
}

TGradeRow GradeFromRow(const TDbQuery &q)
{
    TGradeRow g;
    g.ID = q.IntByName(QStringLiteral("ID"));
    g.GradeID = static_cast<int>(q.IntByName(QStringLiteral("GradeID")));
    g.GradeName = q.TextByName(QStringLiteral("GradeName"));
    g.GradeMemo = q.TextByName(QStringLiteral("GradeMemo"));
    g.ShotTypeA = q.TextByName(QStringLiteral("ShotTypeA"));
    g.GradeBounsMemo = q.TextByName(QStringLiteral("GradeBounsMemo"));
    g.GradeBouns = static_cast<int>(q.IntByName(QStringLiteral("GradeBouns")));
    return g;
}

QVariantList RuleValues(const TLotteryDraft &d)
{
    // CodeCount fills both CodeCount and KjBaseCodeCount, and HaveSpecial gives a special count of
    // 1 or 0. The order matches the INSERT's columns after RuleID and the UPDATE's columns before
    // RuleID.
    return {d.Name, d.CodeMin, d.CodeMax, d.CodeCount, d.CodeCount, d.HaveSpecial ? 1 : 0};
}

// Hits that only a way needing the special number wins: on a lottery without one, nothing.
bool NeedsSpecial(const QList<TShotPattern> &ways)
{
    // Example: ways 5+1 and 5 give false, since 5 hits also win without the special; 4+1 alone
    // gives true. A way with +0 never needs it.
    return std::any_of(ways.cbegin(), ways.cend(), [&ways](const TShotPattern &p) {
        return p.Special == 1 && std::none_of(ways.cbegin(), ways.cend(), [&p](const TShotPattern &q) {
                   return q.Hits == p.Hits && q.Special != 1;
               });
    });
}

} // namespace

QList<TLotteryTreeArea> LoadLotteryTree(TdmLottery &db)
{
    QList<TLotteryTreeArea> areas;
    TDbQuery q(db.conShare);
    // Only lotteries with an area row and a nonzero Active appear; rows come ordered by area, then
    // by lottery name.
    q.OpenOrRaise(QStringLiteral("SELECT LotteryInfo.LotteryID, ChinaCanton.AreaID, LotteryName, AreaName "
                                 "FROM LotteryInfo, ChinaCanton, LotteryArea "
                                 "WHERE LotteryInfo.LotteryID = LotteryArea.LotteryID "
                                 "AND LotteryArea.AreaID = ChinaCanton.AreaID AND LotteryInfo.Active <> 0 "
                                 "ORDER BY ChinaCanton.AreaID, LotteryName"));
    for (; !q.Eof(); q.Next()) {
        const QString areaName = q.Field(3).toString();
        // A new area starts where the name changes.
        if (areas.isEmpty() || areas.last().AreaName != areaName)
            areas.append({static_cast<int>(q.Field(1).toLongLong()), areaName, {}});
        areas.last().Lotteries.append({static_cast<int>(q.Field(0).toLongLong()), q.Field(2).toString()});
    }
    if (q.Failed())
        q.RaiseLastError();
    return areas;
}

bool IsValidLotteryName(const QString &Name)
{
    if (Name.trimmed().isEmpty())
        return false;
    // These characters cannot stand in the "[name]" header of a draw record file or in a
    // quick-switch "name = id" entry.
    for (QChar c : {u'=', u'[', u']', u'\r', u'\n'}) {
        if (Name.contains(c))
            return false;
    }
    return true;
}

bool LoadLotteryDraft(TdmLottery &db, int LotteryID, TLotteryDraft &Draft)
{
    Draft.LotteryID = LotteryID;
    Draft.ResultID = db.GetResultID(LotteryID);

    TDbQuery q(db.conShare);
    q.OpenOrRaise(QStringLiteral("SELECT * FROM LotteryRule WHERE RuleID = ?"), {db.GetRuleIDA(LotteryID)});
    // Without a rule row the draft keeps the rule fields it had; only a special count of exactly 1
    // sets HaveSpecial.
    if (!q.Eof()) {
        Draft.CodeMin = static_cast<int>(q.IntByName(QStringLiteral("CodeMin")));
        Draft.CodeMax = static_cast<int>(q.IntByName(QStringLiteral("CodeMax")));
        Draft.CodeCount = static_cast<int>(q.IntByName(QStringLiteral("CodeCount")));
        Draft.HaveSpecial = q.IntByName(QStringLiteral("KjSpecCodeCount")) == 1;
    }
    q.OpenOrRaise(QStringLiteral("SELECT * FROM LotteryInfo WHERE LotteryID = ?"), {LotteryID});
    // False only when the lottery row is missing; a missing rule does not fail the load.
    if (q.Eof())
        return false;
    Draft.Name = q.TextByName(QStringLiteral("LotteryName"));
    Draft.Welfare = q.IntByName(QStringLiteral("TypeID")) == 1;
    Draft.Active = q.IntByName(QStringLiteral("Active")) != 0;
    return true;
}

TLotterySaveResult SaveLotteryDraft(TdmLottery &db, TLotteryDraft &Draft, QStringList *Kept)
{
    // Set to the failure code of each step before it runs, so a false from the transaction tells
    // how far the save got.
    TLotterySaveResult result = TLotterySaveResult::Saved;
    // A LotteryID of −1 marks a lottery not saved yet.
    const bool isNew = Draft.LotteryID == -1;
    int lotteryId = Draft.LotteryID;
    QStringList kept;
    // Rewritten within the lottery's own transaction, so that its rule and its grades agree.
    const auto writeGrades = [&] {
        // A built-in grade set belongs to the built-in lotteries.
        return Draft.ResultID < kFirstUserGradeSetID || FitGradesToSpecial(db, Draft.ResultID, Draft.HaveSpecial, kept);
    };
    const bool saved = InDrawTransaction(db.conShare, [&] {
        // A new lottery gets new rule and lottery ids, its rule, info and area rows, and its
        // grades fitted; this branch returns, so the update below is for existing lotteries only.
        if (isNew) {
            const int ruleId = NewUserRuleID(db);
            if (!db.ExecSQL(QStringLiteral("INSERT INTO LotteryRule (RuleID, RuleName, CodeMin, CodeMax, CodeCount, "
                                           "KjBaseCodeCount, KjSpecCodeCount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            QVariantList{ruleId} + RuleValues(Draft))) {
                result = TLotterySaveResult::RuleFailed;
                return false;
            }
            lotteryId = NewUserLotteryID(db);
            // Set before the chain, so a failure in the info insert, the area insert or the grade
            // fitting all report LotteryFailed.
            result = TLotterySaveResult::LotteryFailed;
            // No download code and no zone B for a lottery of the user's own.
            return db.ExecSQL(QStringLiteral("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleIDA, "
                                             "ResultID, Active) VALUES (?, ?, ?, ?, ?, ?)"),
                              {lotteryId, Draft.Name, Draft.Welfare ? 1 : 0, ruleId, Draft.ResultID,
                               Draft.Active ? 1 : 0})
                && db.ExecSQL(QStringLiteral("INSERT INTO LotteryArea (AreaID, LotteryID) VALUES (?, ?)"),
                              {kUserLotteryArea, lotteryId})
                && writeGrades();
        }
        // The rule id comes from the stored lottery, not the draft, so the lottery keeps its rule
        // row.
        const int ruleId = db.GetRuleIDA(lotteryId);
        if (!db.ExecSQL(QStringLiteral("UPDATE LotteryRule SET RuleName = ?, CodeMin = ?, CodeMax = ?, CodeCount = ?, "
                                       "KjBaseCodeCount = ?, KjSpecCodeCount = ? WHERE RuleID = ?"),
                        RuleValues(Draft) + QVariantList{ruleId})) {
            result = TLotterySaveResult::RuleFailed;
            return false;
        }
        result = TLotterySaveResult::LotteryFailed;
        return db.ExecSQL(QStringLiteral("UPDATE LotteryInfo SET LotteryName = ?, TypeID = ?, RuleIDA = ?, "
                                         "ResultID = ?, Active = ? WHERE LotteryID = ?"),
                          {Draft.Name, Draft.Welfare ? 1 : 0, ruleId, Draft.ResultID, Draft.Active ? 1 : 0,
                           lotteryId})
            && writeGrades();
    });
    if (!saved)
        return result == TLotterySaveResult::Saved ? TLotterySaveResult::LotteryFailed : result;
    // The new id reaches the draft only on success, so a failed new save stays −1 and is tried as
    // new again.
    Draft.LotteryID = lotteryId;
    if (Kept)
        *Kept = kept;
    return TLotterySaveResult::Saved;
}

bool DeleteUserLottery(TdmLottery &db, int LotteryID)
{
    // Both ids are read before the transaction, while the lottery's row still names them. The
    // deletes run in order, and the first one that fails ends the transaction; draw and statistics
    // rows stay, which NewUserLotteryID steps over.
    const int ruleId = db.GetRuleIDA(LotteryID);
    const int resultId = db.GetResultID(LotteryID);
    return InDrawTransaction(db.conShare, [&] {
        return db.ExecSQL(QStringLiteral("DELETE FROM LotteryArea WHERE LotteryID = ?"), {LotteryID})
            && db.ExecSQL(QStringLiteral("DELETE FROM LotteryInfo WHERE LotteryID = ?"), {LotteryID})
            && db.ExecSQL(QStringLiteral("DELETE FROM LotteryRule WHERE RuleID = ?"), {ruleId})
            && db.ExecSQL(QStringLiteral("DELETE FROM BonusGrade WHERE ResultID = ?"), {resultId});
    });
}

int NewUserLotteryID(TdmLottery &db)
{
    // Rows of a deleted lottery stay behind; a new lottery must not inherit them.
    const int leftOver = db.QueryInt(QStringLiteral("SELECT MAX(LotteryID) FROM (SELECT MAX(LotteryID) AS LotteryID "
                                                    "FROM LotteryIssue UNION ALL SELECT MAX(LotteryID) FROM LotteryStat "
                                                    "UNION ALL SELECT MAX(LotteryID) FROM FL_MediaCommend "
                                                    "UNION ALL SELECT MAX(LotteryID) FROM LotteryArea)"),
                                     0);
    // Example: largest lottery id 12 and left-over 15 give 16, raised to kFirstUserLotteryID when
    // below it.
    return qMax(qMax(db.MaxLotteryID(), leftOver) + 1, kFirstUserLotteryID);
}

int NewUserRuleID(TdmLottery &db)
{
    // One above the largest rule id, never below kFirstUserRuleID.
    return qMax(db.MaxRuleID() + 1, kFirstUserRuleID);
}

int NewUserGradeSetID(TdmLottery &db)
{
    // A set whose grades were all deleted may still be named by a lottery.
    const int named = db.QueryInt(QStringLiteral("SELECT MAX(ResultID) FROM LotteryInfo"), 0);
    // Example: a largest id of 40 gives 41, which is at most 1000, so kFirstUserGradeSetID is
    // used; a largest id of 1005 gives 1006.
    const int id = qMax(db.MaxResultID(), named) + 1;
    return id <= 1000 ? kFirstUserGradeSetID : id;
}

// ---- prize grades ---------------------------------------------------------------------------

TShotRule ReadShotType(const QString &ShotType)
{
    return {ShotPatterns(ShotType)};
}

QString ShotTypeText(const TShotRule &Rule)
{
    QStringList pieces;
    for (const TShotPattern &p : Rule.Ways)
        pieces << (p.Special < 0 ? QString::number(p.Hits) : QStringLiteral("%1+%2").arg(p.Hits).arg(p.Special));
    return pieces.join(u'|');
}

QString GradeMemoText(const TShotRule &Rule, bool HaveSpecial)
{
    QStringList ways;
    for (const TShotPattern &p : Rule.Ways) {
        QString way = QStringLiteral("选中%1个基本号码").arg(p.Hits);
        // A Special of 1 adds "and the special number"; −1 adds "special number not restricted"
        // only for a lottery with one; 0 adds nothing.
        if (p.Special == 1)
            way += QStringLiteral("及特别号码");
        else if (p.Special < 0 && HaveSpecial)
            way += QStringLiteral("（特别号码不限）");
        ways << way;
    }
    return ways.join(QStringLiteral("或"));
}

QString BonusMemoText(int Bonus)
{
    // A bonus of 0 means a floating prize.
    return Bonus != 0 ? QStringLiteral("固定奖金%1元").arg(Bonus) : QStringLiteral("浮动奖金");
}

QList<TShotPattern> ShotPatterns(const QString &ShotType)
{
    QList<TShotPattern> patterns;
    // Each piece is trimmed; its count must be one or two digits, and its special, if any, "0" or
    // "1". Any other piece is dropped: "5+1| 4 |x|3+2" gives 5+1 and 4, and an empty text gives no
    // ways.
    for (const QString &piece : ShotType.split(u'|')) {
        const QString p = piece.trimmed();
        const qsizetype plus = p.indexOf(u'+');
        const QString count = plus < 0 ? p : p.left(plus);
        const QString special = plus < 0 ? QString() : p.mid(plus + 1);
        const bool digits = !count.isEmpty() && count.size() <= 2 &&
                            std::all_of(count.cbegin(), count.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || (plus >= 0 && special != u"0" && special != u"1"))
            continue;
        patterns << TShotPattern{count.toInt(), plus < 0 ? -1 : special.toInt()};
    }
    return patterns;
}

bool PatternWon(const TShotPattern &Pattern, int Hits, bool Special, bool HaveSpecial)
{
    if (Pattern.Hits != Hits)
        return false;
    // Without a special number in the lottery, only ways that require it lose; with one, −1
    // accepts either outcome. Example with 5 hits and the special drawn: "5+1" and "5" win, "5+0"
    // does not.
    if (!HaveSpecial)
        return Pattern.Special != 1;
    return Pattern.Special < 0 || Pattern.Special == (Special ? 1 : 0);
}

bool FitGradesToSpecial(TdmLottery &db, int ResultID, bool HaveSpecial, QStringList &Kept)
{
    for (const TGradeRow &grade : LoadGradeSet(db, ResultID)) {
        const TShotRule rule = ReadShotType(grade.ShotTypeA);
        // Such grades are reported through Kept but stay in the set.
        if (!HaveSpecial && NeedsSpecial(rule.Ways))
            Kept << grade.GradeName;
        const QString memo = GradeMemoText(rule, HaveSpecial);
        // A memo is rewritten only when it equals the text made for the other special setting, so
        // memos edited by hand stay as they are.
        if (grade.GradeMemo == memo || grade.GradeMemo != GradeMemoText(rule, !HaveSpecial))
            continue;
        if (!db.ExecSQL(QStringLiteral("UPDATE BonusGrade SET GradeMemo = ? WHERE ID = ?"), {memo, grade.ID}))
            return false;
    }
    return true;
}

QList<TGradeRow> LoadGradeSet(TdmLottery &db, int ResultID)
{
    // Grades come ordered by GradeID, then by ID.
    return Rows<TGradeRow>(db, QStringLiteral("SELECT * FROM BonusGrade WHERE ResultID = ? ORDER BY GradeID, ID"),
                           {ResultID}, GradeFromRow);
}

QList<TGradeRow> LoadLotteryGrades(TdmLottery &db, int LotteryID)
{
    return Rows<TGradeRow>(db,
                           QStringLiteral("SELECT BonusGrade.* FROM BonusGrade, LotteryInfo "
                                          "WHERE BonusGrade.ResultID = LotteryInfo.ResultID "
                                          "AND LotteryInfo.LotteryID = ? ORDER BY GradeID, ID"),
                           {LotteryID}, GradeFromRow);
}

bool InsertGrade(TdmLottery &db, int &ResultID, const TGradeRow &Grade)
{
    // −1 means the draft has no grade set yet; the new id goes back through ResultID so that later
    // grades join the same set.
    if (ResultID == -1)
        ResultID = NewUserGradeSetID(db);
    return db.ExecSQL(QStringLiteral("INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotTypeA, "
                                     "GradeBounsMemo, GradeBouns) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {ResultID, Grade.GradeID, Grade.GradeName, Grade.GradeMemo, Grade.ShotTypeA,
                       Grade.GradeBounsMemo, Grade.GradeBouns});
}

bool UpdateGrade(TdmLottery &db, int ResultID, const TGradeRow &Grade)
{
    // ResultID is written too, so an update can move a grade to another set.
    return db.ExecSQL(QStringLiteral("UPDATE BonusGrade SET ResultID = ?, GradeID = ?, GradeName = ?, GradeMemo = ?, "
                                     "ShotTypeA = ?, GradeBounsMemo = ?, GradeBouns = ? WHERE ID = ?"),
                      {ResultID, Grade.GradeID, Grade.GradeName, Grade.GradeMemo, Grade.ShotTypeA,
                       Grade.GradeBounsMemo, Grade.GradeBouns, Grade.ID});
}

bool DeleteGrade(TdmLottery &db, qint64 ID)
{
    return db.ExecSQL(QStringLiteral("DELETE FROM BonusGrade WHERE ID = ?"), {ID});
}
