/* A sample plug-in whose name, version and developer the test sets through the environment
 * (VQM_TEST_PLUGIN_NAME, _VERSION, _AUTHOR; unset: empty), for the plug-in manager's checks. */
#include "vqm_plugin.h"

#include <stdlib.h>

static const char *env_text(const char *name)
{
    const char *text = getenv(name);
    return text ? text : "";
}

VQM_PLUGIN_EXPORT const char *GetFilterName(void)
{
    return env_text("VQM_TEST_PLUGIN_NAME");
}

VQM_PLUGIN_EXPORT const char *GetVersion(void)
{
    return env_text("VQM_TEST_PLUGIN_VERSION");
}

VQM_PLUGIN_EXPORT const char *GetAuthor(void)
{
    return env_text("VQM_TEST_PLUGIN_AUTHOR");
}
