#pragma once
// Media recommendations kept with the draws (table FL_MediaCommend): scoring them against the draw
// of their issue, the statements of the media statistics window, and the media filter templates
// ("Data/ZCMTSet.mtm") that the super-media filter reads.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <cstdint>
#include <utility>

class IProgress;
class TExtIniFile;
class TQueryTableModel;
class TdmAdoBase;
struct TGridColumn;
struct TLotteryInfo;

// One statement with its values, ready for a query.
struct TSqlText {
    QString Sql;
    QVariantList Params;
};

// What a scoring run did. A refused update does not stop the run; the last refusal's text is kept
// so that the caller can tell the user once.
struct TMediaScoreRun {
    int Rows = 0;   // uncounted rows looked at
    int Scored = 0; // rows given their score
    int Failed = 0; // updates the database refused (all of them when the run could not commit)
    QString LastError;
    bool Succeeded() const { return Failed == 0; }
};

// One number filter of the summary: used when On, bounds included.
struct TNumberRange {
    bool On = false;
    double Min = 0;
    double Max = 0;
};

// The filters and the order of the summary per media (page " 高级媒体统计 ").
struct TMediaSummaryFilter {
    int LotteryID = 0;
    bool IssueRange = false;
    QString IssueMin;
    QString IssueMax;
    TNumberRange Bonus; // second prize of the draw
    TNumberRange Times; // recommendations of the media
    TNumberRange Count; // average recommended bets
    int SortIndex = 0;  // 媒体名称, 推荐次数, 平均推荐注数, 最小命中个数, 最大命中个数
    bool Descending = false;
};

// The hit chart of one media and the ranges shown beside it.
struct TMediaHitSummary {
    QList<int> Hits;     // MatchNum of each row, in row order
    QStringList Issues;  // the issue of each row, in row order
    int64_t BonusMin = 0;
    int64_t BonusMax = 0;
    int HitMin = 0;
    int HitMax = 0;
    // "min - max" of the second prizes and of the hits; empty with no rows, which have no range.
    QString BonusRange() const;
    QString HitRange() const;
    // The trend: the hits in issue order, oldest first, whatever order the rows are listed in,
    // each labelled with its issue without the century ("20003"), as the other trends are.
    void Trend(QStringList &labels, QList<int> &hits) const;
};

// One recommendation of an issue: a media name and its recommended numbers.
struct TMediaCommend {
    QString MediaName;
    QString Commend;
};

// One media of the summary as a template keeps it.
struct TMediaTemplateRow {
    QString MediaName;
    int ShotMin = 0;
    int ShotMax = 0;
};

class TZcMedia
{
public:
    TZcMedia() = delete;

    // How many numbers of the recommendation the draw holds (both ascending two-digit texts).
    static int MatchCount(QStringView commend, QStringView draw);

    // Scores the lottery's rows that are not counted yet (MatchNum NULL or 0) against the draw of
    // their own issue, in one transaction. Rows of undrawn issues stay uncounted. The progress
    // report runs over the rows; its Cancel does not stop the run.
    static TMediaScoreRun UpdateMatchNums(TdmAdoBase &db, int lotteryId, IProgress &progress);
    // Forgets every score of the lottery, then scores every row again, in one transaction.
    static TMediaScoreRun RecountMatchNums(TdmAdoBase &db, int lotteryId, IProgress &progress);

    // The lottery's distinct media names in ascending order, a CR LF after each. Raises
    // EDatabaseError.
    static QString MediaNames(TdmAdoBase &db, int lotteryId);

    // The statements of the three grids. Sort indexes follow the window's sort lists; an index
    // outside a list orders by its first entry. An issue range whose low end is a later issue than
    // its high end (in the summary only when its range is on) raises EIssueRangeReversed.
    static TSqlText IssueQuery(int lotteryId, const QString &issue, int sortIndex, bool descending);
    static TSqlText CompanyQuery(int lotteryId, const QString &media, const QString &lowIssue,
                                 const QString &highIssue, int sortIndex, bool descending);
    static TSqlText SummaryQuery(const TMediaSummaryFilter &filter);
    // The grid columns over the rows of each statement.
    static QList<TGridColumn> IssueColumns();
    static QList<TGridColumn> CompanyColumns();
    static QList<TGridColumn> SummaryColumns();

    // The hit chart and ranges of the rows of CompanyQuery: hits in row order, the second prize
    // range and the hit range from the first row on.
    static TMediaHitSummary SummariseHits(const TQueryTableModel &rows);

    // The issue's recommendations in media-name order. Raises EDatabaseError.
    static QList<TMediaCommend> IssueCommends(TdmAdoBase &db, int lotteryId, const QString &issue);
    // Every drawn issue of the lottery in issue order, as the issue (trimmed) and its zone-A result
    // (trimmed). Raises EDatabaseError.
    static QList<TMediaCommend> DrawnResults(TdmAdoBase &db, int lotteryId);
    // Stores the recommendations of one issue of the lottery with their single-bet counts, in one
    // transaction: a row of the same lottery, issue and media name is replaced (its score
    // forgotten). All or nothing: False, with the database's error as the user is told it
    // (DatabaseErrorText), when a row cannot be written.
    static bool SaveCommends(TdmAdoBase &db, const TLotteryInfo &lottery, const QString &issue,
                             const QList<TMediaCommend> &rows, QString &error);

    // ---- media filter templates ----
    // The one template file: "Data/ZCMTSet.mtm" under the account's data folder, the folder matched
    // without regard to case.
    static QString TemplateFileName();
    // "m1-m2@_@t1-t2": the match range, and the tolerance range one wider on each side within 0..13.
    static QString TemplateValue(int shotMin, int shotMax);
    // A template name becomes a section: it must not be empty nor hold "[", "]", "=", CR or LF.
    static bool IsTemplateName(const QString &name);
    // A media name becomes a key: it must not hold "=", "[", CR or LF.
    static bool IsTemplateKey(const QString &mediaName);
    // True when the file has a section of that name with at least one key.
    static bool TemplateExists(const TExtIniFile &ini, const QString &name);
    // The rows of the summary grid, in grid order.
    static QList<TMediaTemplateRow> TemplateRows(const TQueryTableModel &summary);
    // Replaces the section Name by the rows, in their order, and saves the file once (atomically;
    // raises FileIO::EFileError and leaves the previous file). Rows with an empty media name are
    // skipped; the names that cannot be keys are left out and returned.
    static QStringList WriteTemplate(TExtIniFile &ini, const QString &name, const QList<TMediaTemplateRow> &rows);
    // The same with each media's value given ("match range@_@tolerance range").
    static QStringList WriteTemplateValues(TExtIniFile &ini, const QString &name,
                                           const QList<std::pair<QString, QString>> &values);
    // The template names (sections) of the file, in file order.
    static QStringList TemplateNames(const TExtIniFile &ini);
    // The media names (keys) of a template and their values, in file order.
    static QList<std::pair<QString, QString>> TemplateValues(const TExtIniFile &ini, const QString &name);
    // A template value split into its match range (before "@_@") and tolerance range (at most ten
    // characters after it).
    static void SplitTemplateValue(const QString &value, QString &matchRange, QString &toleranceRange);
};
