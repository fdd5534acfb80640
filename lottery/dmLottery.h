#pragma once
// The lottery data module: the only way to the draw database "Data/vqm.db". It answers every
// question about lotteries, rules, issues and results. Issues are texts and are compared and
// ordered as texts; a drawn issue is one whose ResultA1 is neither NULL nor empty.

#include "dmLotteryBase.h"

#include <QString>
#include <QVariantList>

class TdmLottery : public TdmLotteryBase
{
public:
    // Opens "Data/vqm.db" of the program folder, creating it from the built-in schema and content
    // when it is missing. Raises EDatabaseError when it cannot be created or opened.
    TdmLottery();

    static QString DatabaseFileName();
    // Builds a new database file with the built-in schema and content: into a temporary file
    // beside it, renamed into place, so a failure leaves no half-built file. An existing file is
    // left as it is. Raises EDatabaseError.
    static void CreateDatabaseFile(const QString &fileName);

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

private:
    void LoadZone(int LotteryID, bool zoneB, TLotBaseRule &Rule);
};

// The program's one lottery data module, created and freed by the main window.
extern TdmLottery *dmLottery;
