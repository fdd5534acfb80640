// The program's window globals of the lottery, filter and main-window layers (declared with the
// others in AppGlobals.h).
#include "AppGlobals.h"

#include "Session.h"

TdmLottery *dmLottery = nullptr;
TFilterFactory *FilterFactory = nullptr;

namespace {
TSession *g_installed = nullptr;
} // namespace

TSession &AppSession()
{
    static TSession standby;
    return g_installed ? *g_installed : standby;
}

void InstallAppSession(TSession *session)
{
    g_installed = session;
}

void ResetAppSession()
{
    AppSession() = TSession();
}
