#pragma once
// The lottery operations every user of the draw database calls, implemented by TdmLottery.

#include "LotteryRecords.h"
#include "dmAdoBase.h"

#include <QString>

class TdmLotteryBase : public TdmAdoBase
{
public:
    // Lists are texts of lines joined by CR LF, in the statement's row order.
    virtual QString ListLotteryNames(int AreaID) = 0;
    virtual QString GetLotteryName(int LotteryID) = 0;
    virtual int GetLotteryID(const QString &LotteryName) = 0;
    // OLE day serial (see OleDate.h); 0 when there is none.
    virtual double GetIssueEndTime(int LotteryID, const QString &Issue) = 0;
    virtual bool LoadLotteryInfo(int LotteryID, TLotteryInfo &Info) = 0;
    virtual QString ListIssues(int LotteryID) = 0;
    virtual QString GetIssueByDate(int LotteryID, double Date = 0) = 0;
    virtual QString GetPrevIssue(int LotteryID, const QString &Issue) = 0;
    virtual QString GetNextIssue(int LotteryID, const QString &Issue) = 0;
    virtual QString ListResults(int LotteryID) = 0;
    virtual QString GetLatestResult(int LotteryID) = 0;
    virtual QString GetResultBefore(int LotteryID, const QString &Issue, int Back, bool WithSpecial) = 0;
};
