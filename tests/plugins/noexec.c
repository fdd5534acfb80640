/* A sample plug-in that cannot score: it has settings but no VqmExecute. */
#include "vqm_plugin.h"

VQM_PLUGIN_EXPORT void SetFilterStr(const char *text)
{
    (void)text;
}

VQM_PLUGIN_EXPORT vqm_bool VqmPrepare(void)
{
    return 1;
}

VQM_PLUGIN_EXPORT const char *GetFilterName(void)
{
    return "NoExec";
}
