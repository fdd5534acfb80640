/* A sample plug-in whose first judgement takes a long time (1.5 s), as a plug-in that hangs does
 * until it returns; it keeps every bet. */
#define _POSIX_C_SOURCE 199309L
#include "vqm_plugin.h"

#include <time.h>

static int g_calls;

VQM_PLUGIN_EXPORT int32_t VqmExecute(const char *bet)
{
    (void)bet;
    if (g_calls++ == 0) {
        struct timespec pause = {1, 500000000};
        nanosleep(&pause, NULL);
    }
    return 0;
}

VQM_PLUGIN_EXPORT const char *GetFilterName(void)
{
    return "Slow";
}
