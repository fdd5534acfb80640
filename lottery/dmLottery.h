#pragma once
// The lottery data module: the only way to the draw database "Data/vqm.db". It answers every
// question about lotteries, rules, issues and results. Issues are texts and are compared and
// ordered as texts; a drawn issue is one whose ResultA1 is neither NULL nor empty.

#include "DrawHistory.h"
#include "dmLotteryBase.h"

#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What one run of RebuildMissStat did.
struct TMissRebuildResult {
    int Written = 0;  // LotteryStat rows appended
    QString BadIssue; // the drawn issue whose result stopped the run; empty when it ran through
    bool Complete() const { return BadIssue.isEmpty(); }
};

// The counts of an import of draws. Skipped draws are left out on purpose (malformed, against
// the lottery's rule, already there, or a deletion of an issue that does not exist); failed ones
// are statements the database refused, after which the import writes nothing at all. A file that
// cannot take them (damaged, or the file system refuses the write) raises instead, as
// RaiseDatabaseError does, and the import writes nothing either.
struct TDrawImportResult {
    int Written = 0;
    int Skipped = 0;  // not draws of the lottery (or, downloaded, nothing to remove)
    int Existing = 0; // issues already in the database, left as they are
    int Failed = 0;
    bool Succeeded() const { return Failed == 0; }
    TDrawImportResult &operator+=(const TDrawImportResult &other);
};

// What separates the fields of a draw record line.
inline const QString kDrawRecordSeparator = QStringLiteral("  ");

// One draw as an import writes it. Figures in column order: Sale, Count1, Bonus1, Count2, Bonus2,
// Count3, Bonus3.
struct TDrawRecord {
    QString Issue;
    std::optional<double> EndTime; // OLE day serial; none: NULL
    QString ResultA1;
    QString ResultA2;
    std::array<qint64, 7> Figures{};
};

// What a new draw database holds beside the built-in lotteries, rules, areas and prize grades.
enum class TNewDatabase {
    WithHistory,    // the 七乐彩 draws the program carries, with their miss statistics
    WithoutHistory, // no draw at all
};

// The draw database file cannot serve: damaged (a page anywhere in it), cut short, no database at
// all, a database of something else or of another version (a table or column the program uses is
// missing), or one without any lottery. The text names the file and says why, for the user; the
// file was left as it is.
class EBadDrawDatabase : public EDatabaseError
{
public:
    EBadDrawDatabase(const QString &fileName, const QString &message);
    QString FileName() const { return m_fileName; }

private:
    QString m_fileName;
};

class TdmLottery : public TdmLotteryBase
{
public:
    // Opens "Data/vqm.db" of the account's data folder (DatabaseFileName). A missing file, and one
    // that holds nothing (no bytes or no table, as an interrupted first start or a full disk leaves
    // it), is built as for a new install. Raises EBadDrawDatabase for a file that cannot serve,
    // EDatabaseError when the file cannot be made or reached (the reason in the user's words where
    // the file system tells it).
    TdmLottery();

    static QString DatabaseFileName();
    // Builds a new database file with the built-in schema and content: into a file of its own
    // beside it ("~vqm.db." and six letters or digits), locked while it is built and renamed into
    // place, so a failure leaves no half-built file. An existing file is left as it is, and so is
    // one another process put in place meanwhile. Raises EDatabaseError.
    static void CreateDatabaseFile(const QString &fileName, TNewDatabase content = TNewDatabase::WithHistory);
    // Removes what a process killed while it built a database beside FileName left there: the file
    // it was building and SQLite's journal of it ("-journal"). A file another process is building
    // now (its lock held) stays, and so does every name of another form. The start calls it
    // before it opens the draw database.
    static void RemoveUnfinishedDatabases(const QString &fileName);

    // Lotteries. LoadLotteryInfo sets Info.LotteryID; when the row exists it fills the rest and
    // returns true, otherwise every other field keeps what the caller put there.
    QString ListLotteryNames(int AreaID) override;
    QString GetLotteryName(int LotteryID) override;
    int GetLotteryID(const QString &LotteryName) override;
    bool LoadLotteryInfo(int LotteryID, TLotteryInfo &Info) override;
    int MaxRuleID();
    int MaxLotteryID();
    int MaxResultID();
    // -1 when the lottery has no grade set (0, NULL or no row).
    int GetResultID(int LotteryID);
    int GetRuleIDA(int LotteryID);

    // Issues, drawn or not, newest first.
    QString ListIssues(int LotteryID) override;
    // AllIssues False: only issues whose end time is today or later. Values trimmed.
    QString ListAllIssues(bool AllIssues, int LotteryID);
    // The first issue in end-time order that ends on or after Date (0: today).
    QString GetIssueByDate(int LotteryID, double Date = 0) override;
    QString GetPrevIssue(int LotteryID, const QString &Issue) override;
    QString GetNextIssue(int LotteryID, const QString &Issue) override;
    double GetIssueEndTime(int LotteryID, const QString &Issue) override;

    // Results. ListResults and GetLatestResult read drawn issues only.
    QString ListResults(int LotteryID) override;
    QString GetLatestResult(int LotteryID) override;
    // Walks the rows at or below Issue, newest first (drawn or not), skips Back rows and gives
    // that row's result, with " " + the special number when WithSpecial; "" past the oldest row.
    QString GetResultBefore(int LotteryID, const QString &Issue, int Back, bool WithSpecial) override;
    // Results of the rows below Issue, newest first, drawn or not.
    QString ListResultsBefore(const TLotteryInfo &Lottery, const QString &Issue);
    // Results of the rows FromIssue <= Issue <= ToIssue, newest first, drawn or not.
    QString ListResultsBetween(int LotteryID, const QString &FromIssue, const QString &ToIssue);

    // Whole draws. LoadIssues runs the statement on a query of its own (the scratch queries are not
    // touched); with Reverse the rows fill the array from its end. Rows with an empty Issue are
    // skipped and leave empty elements at the far end. Raise EDatabaseError.
    void LoadIssueRange(int LotteryID, const QString &FromIssue, const QString &ToIssue, TArrIssue &Draws);
    void LoadIssues(const QString &Sql, const QVariantList &Params, bool Reverse, TArrIssue &Draws);

    // ---- miss statistics (LotteryStat) ----
    // Every write to LotteryIssue drops the lottery's LotteryStat rows from the written issue on
    // (triggers of the schema), so the rows always cover the oldest drawn issues without a gap and
    // a rebuild only appends.

    // The miss counts over the drawn issues FromIssue..ToIssue (all of them when ToIssue is
    // empty), seen from the newest of them.
    void CountMisses(int LotteryID, const QString &FromIssue, const QString &ToIssue, TMissArray &Misses);
    // Appends the rows of the drawn issues that have none, in one pass from the oldest of them,
    // carrying the misses on from the row before; with DeleteFirst every row of the lottery is
    // rebuilt. A result that is not a draw of the lottery stops the run with a warning (rows
    // before it stay); a lazy run warns about the same draw only once. Raises EDatabaseError.
    TMissRebuildResult RebuildMissStat(int LotteryID, bool DeleteFirst);
    // The Miss columns of the lottery's row of Issue; zeros when there is none.
    void ReadMissRow(const TLotteryInfo &Lottery, const QString &Issue, TMissArray &Misses);
    // The lottery's miss counts as they stood just before the draw Issue (the row of the issue
    // before it, the issue's own row for the oldest), after bringing the rows up to date.
    void GetMissesAt(const TLotteryInfo &Lottery, const QString &Issue, TMissArray &Misses);

    // ---- drawn issues in memory, number frequencies and frequency picks ----
    // The lottery's drawn issues. They are loaded again when another lottery is asked for or when
    // anything was written on the connection since the last load (imports, downloads, the draw
    // records window, any statement), so they are never stale. WithMissRows first brings LotteryStat
    // up to date without deleting, as every reader of it does, and adds its rows. A caller may keep
    // the history it got for as long as it needs one consistent view. Raises EDatabaseError.
    std::shared_ptr<const TDrawHistory> DrawHistory(int LotteryID, bool WithMissRows = false);
    // How often each number was drawn in the Count newest drawn issues before Issue (text
    // comparison): Kind 1 the base numbers, 2 the special number, 3 both. Raises EConvertError when
    // a counted draw does not read.
    void CodeFrequency(int LotteryID, const QString &Issue, int Count, int Kind, TCodeCounts &Counts);
    // GoldenSectionPick over the base-number counts of the IssuesBack draws before Issue.
    QString GoldenPick(int LotteryID, const QString &Issue, int IssuesBack, const QString &Widths, int PickCount,
                       int N);
    // FrequencyBandCodes over the numbers of the lottery's zone A and the counts of the IssuesBack
    // draws before Issue.
    QString BandCodes(int LotteryID, const QString &Issue, int IssuesBack, int LowTenths, int HighTenths);

    // ---- draw imports ----
    // Merges the downloaded draw array into the lottery's draws, in one transaction. Every element
    // is checked against the lottery's rule first; see TDrawImportResult for the counts. An absent
    // or null value is nothing to import; any other value that is no array fails, as does a
    // lottery without an id.
    TDrawImportResult ImportDrawsJson(const TLotteryInfo &Lottery, const QJsonValue &Draws);
    // Inserts draws (lottery id, draw) whose issue does not exist yet, in one transaction; the
    // caller has checked them. Without WithSpecial ResultA2 stays NULL.
    TDrawImportResult InsertDraws(const std::vector<std::pair<int, TDrawRecord>> &Draws, bool WithSpecial);
    // Inserts the draws of draw record lines (the lines of a draw record file: issue, date, result,
    // special number, sales, then winners and prize of grades 1 to 3, separated by two blanks) as
    // InsertDraws does. Lines after a header "[lottery name]" naming a lottery go to that lottery,
    // the others to Lottery. Every draw is checked against its lottery's rule; lines that are not
    // draws are skipped, their numbers (from 1) added to BadLines when given.
    TDrawImportResult ImportRecordLines(const TLotteryInfo &Lottery, const QString &Text, bool WithSpecial,
                                        QList<qint64> *BadLines = nullptr);

private:
    // Opens FileName as it is (a new database being built).
    explicit TdmLottery(const QString &fileName);
    // Opens the file and checks that it is a whole draw database; false when it holds no table at all.
    // Raises EBadDrawDatabase, and EDatabaseError when the file cannot be reached.
    bool OpenDrawFile(const QString &fileName);
    // Adds the draw history the program carries, with its miss statistics.
    void LoadBuiltInHistory();
    void LoadZone(int LotteryID, bool zoneB, TLotBaseRule &Rule);
    bool IssueExists(int LotteryID, const QString &Issue);
    // Runs Body in one transaction; rolls everything back when a statement failed, and raises when
    // it failed for the file's sake.
    void RunImport(TDrawImportResult &Result, const std::function<void()> &Body);

    // Draws a lazy rebuild has warned about ("id|issue|text").
    QSet<QString> m_reportedBadDraws;
    // The drawn issues in memory and the connection's change count they were loaded at.
    std::shared_ptr<TDrawHistory> m_history;
    qint64 m_historyStamp = -1;
};

// The program's draw database. When the file cannot serve, the user is told which file and why
// and may set it aside (renamed ".bad" beside it) and start with a new database; null when the user
// chose to quit instead, or the file could not be set aside. Raises EDatabaseError.
std::unique_ptr<TdmLottery> OpenDrawDatabase();

struct TSession;

// The main window's moments of change that read the draw database.
// Loads Session.Lottery from Db; a stored id without a row (for example -1 after an aborted
// edit) starts with lottery 1 instead.
void LoadCurLottery(TdmLottery &Db, TSession &Session, int LotteryID);
// The issue box changed: Session.Issue := Issue, Session.LastDrawCode := the main-zone result of
// the issue before it in Db ("" when there is none).
void SetCurIssue(TdmLottery &Db, TSession &Session, const QString &Issue);
