#include "FilterContext.h"

#include "dmLottery.h"
#include "unt_LotteryVar.h"

TFilterContext CurrentFilterContext()
{
    TFilterContext context;
    context.Lottery = CurLottery;
    context.Issue = CurIssue;
    context.BigCodeMin = BigCodeMin;
    if (dmLottery)
        context.Draws = std::make_shared<TDbDrawHistory>(*dmLottery, CurLottery.LotteryID);
    return context;
}
