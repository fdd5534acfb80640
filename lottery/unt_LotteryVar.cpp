#include "unt_LotteryVar.h"

TSession &AppSession()
{
    static TSession session;
    return session;
}

void ResetLotteryVars()
{
    AppSession() = TSession();
}
