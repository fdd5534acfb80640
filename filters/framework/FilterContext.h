#pragma once
// What a filter is prepared against: the lottery whose bets it judges, the issue it judges for and
// the draws before that issue it may read. Filters take nothing of this from the program-wide
// state, so validation and batch runs can prepare the same filter at each past issue while the
// main window keeps its own.

#include "DrawHistory.h"
#include "LotteryRecords.h"
#include "Session.h"

#include <QString>

#include <memory>

class TdmLottery;

struct TFilterContext
{
    TLotteryInfo Lottery;
    QString Issue;
    // The smallest big number of zone A (number kinds).
    int BigCodeMin = 16;
    // The lottery's draws; none when there is no draw database. Read while preparing and when a
    // prepared filter is bound to another issue (TFilter::BindIssue), so a filter may keep it.
    std::shared_ptr<const IDrawHistory> Draws;
};

// The context of a session (the main window's: its lottery and issue) over a draw database (none:
// no draws).
TFilterContext CurrentFilterContext(const TSession &session, TdmLottery *database);
