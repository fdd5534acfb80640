#include "FilterContext.h"

#include "dmAdoBase.h"
#include "dmLottery.h"
#include "unt_LotteryVar.h"

TFilterContext CurrentFilterContext()
{
    TFilterContext context;
    context.Lottery = AppSession().Lottery;
    context.Issue = AppSession().Issue;
    context.BigCodeMin = AppSession().BigCodeMin;
    if (dmLottery) {
        // The draws held in memory, so that a filter bound to issue after issue never asks the
        // database per draw; the database itself only when they cannot be loaded.
        try {
            context.Draws = dmLottery->DrawHistory(AppSession().Lottery.LotteryID);
        } catch (const EDatabaseError &) {
            context.Draws = std::make_shared<TDbDrawHistory>(*dmLottery, AppSession().Lottery);
        }
    }
    return context;
}
