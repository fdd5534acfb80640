/*
 * Keeps the media recommendations of FL_MediaCommend scored and queryable. UpdateMatchNums and
 * RecountMatchNums read the uncounted rows, look up each issue's zone-A draw in LotteryIssue and
 * write MatchNum, all inside one transaction through InOneTransaction. The statistics window's
 * three grids get their SQL as TSqlText with ? placeholders, and their sort columns come only from
 * the fixed lists below through OrderBy. SummariseHits and TMediaHitSummary turn the rows of
 * CompanyQuery into the hit chart and its ranges. The template functions turn summary rows into
 * values "m1-m2@_@t1-t2", write them under one INI section per template, and read them back.
 */
#include "ZcMedia.h"

#include "AppPath.h"
#include "LotteryRecords.h"
#include "Progress.h"
#include "QueryTableModel.h"
#include "StatRange.h"
#include "VqmResult.h"
#include "dmAdoBase.h"
#include "unt_IniFile.h"

#include <QDir>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The separator MediaNames appends after each name, the last one included.
const QString kCrLf = QStringLiteral("\r\n");

// ORDER BY comes only from these lists, never from outside text.
const QStringList kIssueOrder = {QStringLiteral("MediaName"), QStringLiteral("MatchNum"), QStringLiteral("FsCount")};
// Indexes 0 to 3 of the company grid's sort list; the columns are qualified because CompanyQuery
// joins two tables that both have Issue.
const QStringList kCompanyOrder = {QStringLiteral("LotteryIssue.Issue"), QStringLiteral("FL_MediaCommend.MatchNum"),
                                   QStringLiteral("FL_MediaCommend.FsCount"), QStringLiteral("LotteryIssue.Bonus2")};
// The average divides as a real number: SQLite would divide two integers as integers.
const QString kCountAvg = QStringLiteral("Sum(FsCount)*1.0/Count(MediaName)");
// The entries are the aggregate expressions themselves, so index 2 sorts by the same real-number
// average that SummaryQuery selects and filters on.
const QStringList kSummaryOrder = {QStringLiteral("MediaName"), QStringLiteral("Count(MediaName)"), kCountAvg,
                                   QStringLiteral("Min(MatchNum)"), QStringLiteral("Max(MatchNum)")};

// An index outside the list falls back to entry 0. With kIssueOrder, index 5 gives "ORDER BY
// MediaName", and index 1 with descending gives "ORDER BY MatchNum DESC". The list must not be
// empty, since first() is taken.
QString OrderBy(const QStringList &columns, int index, bool descending)
{
    const QString column = index >= 0 && index < columns.size() ? columns.at(index) : columns.first();
    return QStringLiteral("ORDER BY ") + column + (descending ? QStringLiteral(" DESC") : QString());
}

// One row as ReadUncounted reads it: the issue and media name that, with the lottery, name the row
// in the update, and the recommendation to score.
struct TUncounted {
    QString Issue;
    QString MediaName;
    QString Commend;
};

// Rows come in issue order, so ScoreUncounted looks up a draw once for each run of equal issues. A
// row whose score was 0 counts as uncounted, so a recommendation that hit nothing is scored again
// on every update.
std::vector<TUncounted> ReadUncounted(TdmAdoBase &db, int lotteryId)
{
    std::vector<TUncounted> rows;
    TDbQuery query(db.conShare);
    query.OpenOrRaise(QStringLiteral("SELECT Issue, MediaName, Commend FROM FL_MediaCommend WHERE LotteryID = ? "
                                     "AND ((MatchNum IS NULL) OR (MatchNum = 0)) ORDER BY Issue"),
                      {lotteryId});
    for (; !query.Eof(); query.Next())
        rows.push_back({query.Field(0).toString(), query.Field(1).toString(), query.Field(2).toString()});
    // A read that stops on an error also ends the loop; Failed then raises instead of returning
    // the rows read so far.
    if (query.Failed())
        query.RaiseLastError();
    return rows;
}

// Scores the uncounted rows (read in full first, so the updates never disturb the reading).
void ScoreUncounted(TdmAdoBase &db, int lotteryId, IProgress &progress, TMediaScoreRun &run)
{
    const std::vector<TUncounted> rows = ReadUncounted(db, lotteryId);
    // Rows counts every row read, those of undrawn issues included, so Rows can exceed Scored plus
    // Failed.
    run.Rows = static_cast<int>(rows.size());
    progress.SetMax(run.Rows);
    progress.SetInfo(QStringLiteral("正在进行历史媒体数据统计，请稍等 ..."));
    progress.SetPosition(0);
    // "-" holds no issue yet, so the first row (any issue other than "-") forces a draw lookup.
    QString issue = QStringLiteral("-");
    QString draw;
    int position = 0;
    for (const TUncounted &row : rows) {
        if (row.Issue != issue) {
            issue = row.Issue;
            // The draw of this very issue: a recommendation never scores against an earlier draw.
            draw = db.QueryStr(QStringLiteral("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"),
                               QString(), {lotteryId, issue})
                       .trimmed();
        }
        // An empty draw (no LotteryIssue row answering, or a blank result) leaves the row
        // untouched, counted neither as scored nor as failed.
        if (!draw.isEmpty()) {
            const int n = TZcMedia::MatchCount(row.Commend, draw);
            // A refused update goes into Failed with its error text kept, and the loop carries on
            // with the next row.
            if (db.ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = ? "
                                          "WHERE Issue = ? AND MediaName = ? AND LotteryID = ?"),
                           {n, row.Issue, row.MediaName, lotteryId})) {
                ++run.Scored;
            } else {
                ++run.Failed;
                run.LastError = db.LastError();
            }
        }
        // The position advances for skipped rows too, so it ends at Rows.
        progress.SetPosition(++position);
    }
}

// Runs Body in one transaction. A transaction that cannot start, or a file that cannot take the
// commit, raises as RaiseDatabaseError does; another failed commit writes nothing, and the run
// says so.
template <typename F>
TMediaScoreRun InOneTransaction(TdmAdoBase &db, F &&body)
{
    TMediaScoreRun run;
    // Tells a transaction that never began, because Body was never called, from one that ran but
    // failed to commit.
    bool ran = false;
    const bool committed = InTransaction(db.conShare, [&] {
        body(run);
        ran = true;
        return true;
    });
    // After a failed commit none of the updates remain, so every row counted as scored moves to
    // Failed. Scored 7 and Failed 1 become Scored 0 and Failed 8, and Succeeded turns false.
    if (!committed) {
        if (!ran || LastErrorIsTheFile(db.conShare))
            RaiseDatabaseError(db.conShare);
        run.LastError = db.conShare.LastError();
        run.Failed += run.Scored;
        run.Scored = 0;
    }
    return run;
}

// A value that comes back as a double is rounded to the nearest whole number, not truncated, so
// 2.9999 gives 3. Other values pass through toLongLong, where a null gives 0.
int64_t WholeNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::Double ? qRound64(value.toDouble()) : value.toLongLong();
}

// Any is false when there are no rows, so the zero defaults are never shown as a range. Min 3 and
// max 7 give "3 - 7".
QString RangeText(bool any, int64_t min, int64_t max)
{
    return any ? QStringLiteral("%1 - %2").arg(min).arg(max) : QString();
}

} // namespace

int TZcMedia::MatchCount(QStringView commend, QStringView draw)
{
    return TVqmResult::HitCount(commend, draw);
}

TMediaScoreRun TZcMedia::UpdateMatchNums(TdmAdoBase &db, int lotteryId, IProgress &progress)
{
    return InOneTransaction(db, [&](TMediaScoreRun &run) { ScoreUncounted(db, lotteryId, progress, run); });
}

TMediaScoreRun TZcMedia::RecountMatchNums(TdmAdoBase &db, int lotteryId, IProgress &progress)
{
    return InOneTransaction(db, [&](TMediaScoreRun &run) {
        // Clearing first makes every row of the lottery uncounted, so ScoreUncounted scores them
        // all again. Because the reset shares the transaction, a failed commit keeps the old
        // scores. A refused reset is counted, yet scoring still runs, then only over the rows that
        // were already uncounted.
        if (!db.ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = NULL WHERE LotteryID = ?"), {lotteryId})) {
            ++run.Failed;
            run.LastError = db.LastError();
        }
        ScoreUncounted(db, lotteryId, progress, run);
    });
}

// Names A and B give "A\r\nB\r\n"; a lottery with no rows gives an empty string.
QString TZcMedia::MediaNames(TdmAdoBase &db, int lotteryId)
{
    TDbQuery query(db.conShare);
    query.OpenOrRaise(QStringLiteral("SELECT DISTINCT MediaName FROM FL_MediaCommend WHERE LotteryID = ? "
                                     "ORDER BY MediaName"),
                      {lotteryId});
    QString names;
    for (; !query.Eof(); query.Next())
        names += query.Field(0).toString() + kCrLf;
    if (query.Failed())
        query.RaiseLastError();
    return names;
}

QList<TMediaCommend> TZcMedia::IssueCommends(TdmAdoBase &db, int lotteryId, const QString &issue)
{
    TDbQuery query(db.conShare);
    query.OpenOrRaise(QStringLiteral("SELECT MediaName, Commend FROM FL_MediaCommend WHERE LotteryID = ? AND Issue = ? "
                                     "ORDER BY MediaName"),
                      {lotteryId, issue});
    QList<TMediaCommend> rows;
    for (; !query.Eof(); query.Next())
        rows.append({query.Field(0).toString(), query.Field(1).toString()});
    if (query.Failed())
        query.RaiseLastError();
    return rows;
}

// The issue travels in MediaName and the result in Commend. SQL drops NULL and empty results, but
// a result of spaces only passes the filter and comes back as "" after trimming.
QList<TMediaCommend> TZcMedia::DrawnResults(TdmAdoBase &db, int lotteryId)
{
    TDbQuery query(db.conShare);
    query.OpenOrRaise(QStringLiteral("SELECT Issue, ResultA1 FROM LotteryIssue WHERE ResultA1 IS NOT NULL "
                                     "AND ResultA1 <> '' AND LotteryID = ? ORDER BY Issue"),
                      {lotteryId});
    QList<TMediaCommend> rows;
    for (; !query.Eof(); query.Next())
        rows.append({query.Field(0).toString().trimmed(), query.Field(1).toString().trimmed()});
    if (query.Failed())
        query.RaiseLastError();
    return rows;
}

bool TZcMedia::SaveCommends(TdmAdoBase &db, const TLotteryInfo &lottery, const QString &issue,
                            const QList<TMediaCommend> &rows, QString &error)
{
    error.clear();
    const bool saved = InTransaction(db.conShare, [&] {
        for (const TMediaCommend &row : rows) {
            // FsCount comes from TVqmResult::BetCount with the lottery's rules. MatchNum is not
            // among the columns written.
            if (!db.conShare.Exec(QStringLiteral("INSERT OR REPLACE INTO FL_MediaCommend "
                                                 "(LotteryID, Issue, MediaName, Commend, FsCount) VALUES (?, ?, ?, ?, ?)"),
                                  {lottery.LotteryID, issue, row.MediaName, row.Commend,
                                   QVariant::fromValue<qint64>(TVqmResult::BetCount(row.Commend, lottery))})) {
                // The first failing row's text is kept, and returning false stops the loop, so no
                // later row is tried.
                error = DatabaseErrorText(db.conShare);
                return false;
            }
        }
        return true;
    });
    // Failure with no row error came from InTransaction itself, on begin or commit, for example
    // with an empty row list, so the text is taken from the connection.
    if (!saved && error.isEmpty())
        error = DatabaseErrorText(db.conShare);
    return saved;
}

TSqlText TZcMedia::IssueQuery(int lotteryId, const QString &issue, int sortIndex, bool descending)
{
    // The values follow the placeholders: the issue first, then the lottery, the reverse of the
    // argument order.
    return {QStringLiteral("SELECT MediaName, Commend, FsCount, MatchNum FROM FL_MediaCommend "
                           "WHERE Issue = ? AND LotteryID = ? ")
                + OrderBy(kIssueOrder, sortIndex, descending),
            {issue, lotteryId}};
}

TSqlText TZcMedia::CompanyQuery(int lotteryId, const QString &media, const QString &lowIssue,
                                const QString &highIssue, int sortIndex, bool descending)
{
    // Raises before any statement is built. Both ends of the range are inclusive, and MatchNum > 0
    // keeps only rows with at least one hit, so unscored and zero-hit rows never reach the company
    // grid.
    CheckIssueRangeOrder(lowIssue, highIssue);
    return {QStringLiteral("SELECT LotteryIssue.Issue, (LotteryIssue.ResultA1) AS Result, LotteryIssue.Bonus1, "
                           "LotteryIssue.Bonus2, FL_MediaCommend.Commend, FL_MediaCommend.FsCount, "
                           "FL_MediaCommend.MatchNum FROM LotteryIssue, FL_MediaCommend "
                           "WHERE LotteryIssue.Issue = FL_MediaCommend.Issue "
                           "AND LotteryIssue.LotteryID = FL_MediaCommend.LotteryID "
                           "AND FL_MediaCommend.MatchNum > 0 AND FL_MediaCommend.MediaName = ? "
                           "AND LotteryIssue.LotteryID = ? "
                           "AND LotteryIssue.Issue >= ? AND LotteryIssue.Issue <= ? ")
                + OrderBy(kCompanyOrder, sortIndex, descending),
            {media, lotteryId, lowIssue, highIssue}};
}

TSqlText TZcMedia::SummaryQuery(const TMediaSummaryFilter &filter)
{
    TSqlText q;
    // As in the company grid, only rows with at least one hit enter the counts and averages.
    q.Sql = QStringLiteral("SELECT MediaName, Count(MediaName) AS MtTimes, ") + kCountAvg
            + QStringLiteral(" AS CountAvg, Min(MatchNum) AS ShotMin, Max(MatchNum) AS ShotMax "
                             "FROM FL_MediaCommend, LotteryIssue "
                             "WHERE FL_MediaCommend.Issue = LotteryIssue.Issue "
                             "AND LotteryIssue.LotteryID = FL_MediaCommend.LotteryID "
                             "AND FL_MediaCommend.MatchNum > 0 AND LotteryIssue.LotteryID = ? ");
    // Params are appended in the order their placeholders appear: the lottery, the optional issue
    // and bonus bounds in WHERE, then the Times and Count bounds in HAVING. With only Count on,
    // Params are {LotteryID, Count.Min, Count.Max}.
    q.Params << filter.LotteryID;
    if (filter.IssueRange) {
        CheckIssueRangeOrder(filter.IssueMin, filter.IssueMax);
        q.Sql += QStringLiteral("AND FL_MediaCommend.Issue >= ? AND FL_MediaCommend.Issue <= ? ");
        q.Params << filter.IssueMin << filter.IssueMax;
    }
    if (filter.Bonus.On) {
        q.Sql += QStringLiteral("AND LotteryIssue.Bonus2 >= ? AND LotteryIssue.Bonus2 <= ? ");
        q.Params << filter.Bonus.Min << filter.Bonus.Max;
    }
    q.Sql += QStringLiteral("GROUP BY MediaName ");
    QStringList having;
    if (filter.Times.On) {
        having << QStringLiteral("Count(MediaName) >= ? AND Count(MediaName) <= ?");
        q.Params << filter.Times.Min << filter.Times.Max;
    }
    if (filter.Count.On) {
        // Repeating kCountAvg keeps this filter on the same real average the CountAvg column
        // shows, so 2.5 can match a range of 2 to 3.
        having << kCountAvg + QStringLiteral(" >= ? AND ") + kCountAvg + QStringLiteral(" <= ?");
        q.Params << filter.Count.Min << filter.Count.Max;
    }
    if (!having.isEmpty())
        q.Sql += QStringLiteral("HAVING ") + having.join(QStringLiteral(" AND ")) + u' ';
    q.Sql += OrderBy(kSummaryOrder, filter.SortIndex, filter.Descending);
    return q;
}

// The field names are the columns IssueQuery selects, in the same order.
QList<TGridColumn> TZcMedia::IssueColumns()
{
    return {{QStringLiteral("MediaName"), QStringLiteral("媒体名称"), 100},
            {QStringLiteral("Commend"), QStringLiteral("媒体推荐"), 320},
            {QStringLiteral("FsCount"), QStringLiteral("复式注数"), 70},
            {QStringLiteral("MatchNum"), QStringLiteral("命中个数"), 65}};
}

// Result is the alias CompanyQuery gives ResultA1. Bonus1 is selected there but shown by no
// column, and SummariseHits reads Issue, MatchNum and Bonus2 from the same rows.
QList<TGridColumn> TZcMedia::CompanyColumns()
{
    return {{QStringLiteral("Issue"), QStringLiteral("期号"), 60},
            {QStringLiteral("Result"), QStringLiteral("开奖结果"), 140},
            {QStringLiteral("Commend"), QStringLiteral("媒体推荐结果"), 260},
            {QStringLiteral("FsCount"), QStringLiteral("注数"), 50},
            {QStringLiteral("MatchNum"), QStringLiteral("命中"), 36},
            {QStringLiteral("Bonus2"), QStringLiteral("二等奖金"), 70}};
}

// The field names are the aliases SummaryQuery gives its aggregates; CountAvg, the one real-valued
// column, is shown with two decimals.
QList<TGridColumn> TZcMedia::SummaryColumns()
{
    return {{QStringLiteral("MediaName"), QStringLiteral("媒体名称"), 100},
            {QStringLiteral("MtTimes"), QStringLiteral("推荐次数"), 80},
            {QStringLiteral("CountAvg"), QStringLiteral("平均推荐注数"), 80, TGridFormat::TwoDecimals},
            {QStringLiteral("ShotMin"), QStringLiteral("最小命中个数"), 80},
            {QStringLiteral("ShotMax"), QStringLiteral("最大命中个数"), 80}};
}

// The first row seeds the minima and maxima, so with no rows they stay 0 and the range texts are
// empty. Hits 3, 1 and 4 give HitMin 1, HitMax 4, and Hits in that order.
TMediaHitSummary TZcMedia::SummariseHits(const TQueryTableModel &rows)
{
    TMediaHitSummary s;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int hits = static_cast<int>(WholeNumber(rows.Value(r, QStringLiteral("MatchNum"))));
        const int64_t bonus = WholeNumber(rows.Value(r, QStringLiteral("Bonus2")));
        if (r == 0) {
            s.BonusMin = s.BonusMax = bonus;
            s.HitMin = s.HitMax = hits;
        }
        s.Hits << hits;
        s.Issues << rows.Value(r, QStringLiteral("Issue")).toString().trimmed();
        s.BonusMin = std::min(s.BonusMin, bonus);
        s.BonusMax = std::max(s.BonusMax, bonus);
        s.HitMin = std::min(s.HitMin, hits);
        s.HitMax = std::max(s.HitMax, hits);
    }
    return s;
}

QString TMediaHitSummary::BonusRange() const
{
    return RangeText(!Hits.isEmpty(), BonusMin, BonusMax);
}

QString TMediaHitSummary::HitRange() const
{
    return RangeText(!Hits.isEmpty(), HitMin, HitMax);
}

// Indexes are sorted instead of the lists, so each hit stays paired with its issue, and
// stable_sort keeps equal issues in row order. Issues "20005" and "20003" with hits 2 and 4 give
// the labels of 20003 then 20005, and hits 4 then 2.
void TMediaHitSummary::Trend(QStringList &labels, QList<int> &hits) const
{
    QList<qsizetype> order(Hits.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Issues compare as texts, as the draw database orders them.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return Issues.value(a) < Issues.value(b); });
    labels.clear();
    hits.clear();
    for (const qsizetype i : order) {
        labels << IssueLabel(Issues.value(i));
        hits << Hits.at(i);
    }
}

// ---- media filter templates ----------------------------------------------------------------

QString TZcMedia::TemplateFileName()
{
    return AppPath::AccountDataFile(QStringLiteral("Data/ZCMTSet.mtm"));
}

// Shots 3 and 6 give "3-6@_@2-7"; shots 0 and 13 give "0-13@_@0-13", the tolerance clamped at both
// ends.
QString TZcMedia::TemplateValue(int shotMin, int shotMax)
{
    return QStringLiteral("%1-%2@_@%3-%4")
        .arg(shotMin)
        .arg(shotMax)
        .arg(std::max(shotMin - 1, 0))
        .arg(std::min(shotMax + 1, 13));
}

namespace {
// True as soon as any character of Chars occurs in Text.
bool HoldsAny(const QString &text, QStringView chars)
{
    return std::any_of(chars.begin(), chars.end(), [&](QChar c) { return text.contains(c); });
}
} // namespace

bool TZcMedia::IsTemplateName(const QString &name)
{
    return !name.isEmpty() && !HoldsAny(name, u"[]=\r\n");
}

bool TZcMedia::IsTemplateKey(const QString &mediaName)
{
    // Unlike a template name, a key may hold "]" and may be empty; WriteTemplateValues skips empty
    // names before this check.
    return !HoldsAny(mediaName, u"=[\r\n");
}

// A section that exists but holds no keys counts as absent.
bool TZcMedia::TemplateExists(const TExtIniFile &ini, const QString &name)
{
    QStringList keys;
    ini.ReadSection(name, keys);
    return !keys.isEmpty();
}

// ShotMin and ShotMax go through WholeNumber, so a real value is rounded and a null gives 0.
QList<TMediaTemplateRow> TZcMedia::TemplateRows(const TQueryTableModel &summary)
{
    QList<TMediaTemplateRow> rows;
    for (int r = 0; r < summary.rowCount(); ++r)
        rows.append({summary.Value(r, QStringLiteral("MediaName")).toString(),
                     static_cast<int>(WholeNumber(summary.Value(r, QStringLiteral("ShotMin")))),
                     static_cast<int>(WholeNumber(summary.Value(r, QStringLiteral("ShotMax"))))});
    return rows;
}

QStringList TZcMedia::WriteTemplate(TExtIniFile &ini, const QString &name, const QList<TMediaTemplateRow> &rows)
{
    QList<std::pair<QString, QString>> values;
    for (const TMediaTemplateRow &row : rows)
        values.append({row.MediaName, TemplateValue(row.ShotMin, row.ShotMax)});
    return WriteTemplateValues(ini, name, values);
}

QStringList TZcMedia::WriteTemplateValues(TExtIniFile &ini, const QString &name,
                                          const QList<std::pair<QString, QString>> &values)
{
    // The section is rebuilt in memory and the file written once, so a failure leaves the old file.
    struct TAutoSaveOff {
        TExtIniFile &Ini;
        bool Was;
        ~TAutoSaveOff() { Ini.SetAutoSave(Was); }
    } autoSaveOff{ini, ini.AutoSave()};
    ini.SetAutoSave(false);

    QStringList leftOut;
    ini.EraseSection(name);
    for (const auto &[mediaName, value] : values) {
        // Empty names are dropped silently and are not returned in leftOut.
        if (mediaName.isEmpty())
            continue;
        if (!IsTemplateKey(mediaName)) {
            leftOut << mediaName;
            continue;
        }
        ini.WriteString(name, mediaName, value);
    }
    // Written even when every name was left out, and then the section stays erased in the file.
    ini.UpdateFile();
    return leftOut;
}

QStringList TZcMedia::TemplateNames(const TExtIniFile &ini)
{
    QStringList names;
    ini.ReadSections(names);
    return names;
}

// Empty keys are dropped, and a key read back with no value gives an empty string.
QList<std::pair<QString, QString>> TZcMedia::TemplateValues(const TExtIniFile &ini, const QString &name)
{
    QStringList keys;
    ini.ReadSection(name, keys);
    QList<std::pair<QString, QString>> values;
    for (const QString &key : keys) {
        if (!key.isEmpty())
            values.append({key, ini.ReadString(name, key, QString())});
    }
    return values;
}

// Only the first "@_@" splits. "3-6@_@2-7" gives "3-6" and "2-7", and without the separator the
// whole value is the match range and the tolerance range is empty.
void TZcMedia::SplitTemplateValue(const QString &value, QString &matchRange, QString &toleranceRange)
{
    const QString separator = QStringLiteral("@_@");
    const qsizetype at = value.indexOf(separator);
    matchRange = at < 0 ? value : value.left(at);
    toleranceRange = at < 0 ? QString() : value.mid(at + separator.size(), 10);
}
