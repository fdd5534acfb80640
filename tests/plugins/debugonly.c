/* A sample plug-in that explains bets with VqmDebug only (no VqmFltDebug) and removes every bet
 * that holds the number 01. */
#include "vqm_plugin.h"

#include <string.h>

static int HasOne(const char *bet)
{
    const char *p;
    for (p = bet; p && p[0] && p[1]; ++p)
        if (p[0] == '0' && p[1] == '1' && (p == bet || p[-1] == ' ') && (p[2] == ' ' || p[2] == '\0'))
            return 1;
    return 0;
}

VQM_PLUGIN_EXPORT int32_t VqmExecute(const char *bet)
{
    return HasOne(bet);
}

VQM_PLUGIN_EXPORT const char *VqmDebug(const char *bet, vqm_bool show_all)
{
    (void)show_all;
    return HasOne(bet) ? "含 01 <b>\r\n滤除" : "不含 01";
}
