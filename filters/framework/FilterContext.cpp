#include "FilterContext.h"

#include "dmAdoBase.h"
#include "dmLottery.h"

TFilterContext CurrentFilterContext(const TSession &session, TdmLottery *database)
{
    TFilterContext context;
    context.Lottery = session.Lottery;
    context.Issue = session.Issue;
    context.BigCodeMin = session.BigCodeMin;
    if (database) {
        // The draws held in memory, so that a filter bound to issue after issue never asks the
        // database per draw; the database itself only when they cannot be loaded.
        try {
            context.Draws = database->DrawHistory(session.Lottery.LotteryID);
        } catch (const EDatabaseError &) {
            context.Draws = std::make_shared<TDbDrawHistory>(*database, session.Lottery);
        }
    }
    return context;
}
