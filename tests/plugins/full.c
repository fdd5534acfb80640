/* A sample filter plug-in for the tests: its settings text is the largest first number a bet may
 * have ("12"); a bet whose first number is larger scores 5. It explains bets through the sink,
 * reports what the callback interface answers in its note, and edits its settings by picking a
 * draw (the draw's first number becomes the limit). */
#include "vqm_plugin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const vqm_wrapper *g_wrapper;
static int g_limit = -1;
static char g_settings[64];
static char g_lottery[64];
static int g_max_number;
static int g_pick_count;
static char g_prepared_issue[32];
static int g_prepares;
static char g_text[512];

static int FirstNumber(const char *bet)
{
    if (!bet || bet[0] < '0' || bet[0] > '9' || bet[1] < '0' || bet[1] > '9')
        return -1;
    return (bet[0] - '0') * 10 + (bet[1] - '0');
}

VQM_PLUGIN_EXPORT int32_t VqmExecute(const char *bet)
{
    return FirstNumber(bet) > g_limit ? 5 : 0;
}

VQM_PLUGIN_EXPORT void VqmFltDebug(const vqm_debug_sink *sink, const char *bet, vqm_bool show_all)
{
    char line[32], value[8];
    const int first = FirstNumber(bet);
    const int hit = first > g_limit;
    snprintf(line, sizeof line, "首号<=%d", g_limit);
    snprintf(value, sizeof value, "%d", first);
    if (show_all || hit)
        sink->add_row(sink->ctx, line, value, hit);
    sink->set_counts(sink->ctx, hit, 0);
    if (g_wrapper) {
        const vqm_wrapper *w = g_wrapper;
        /* A returned text lasts until the next call that returns one: each is copied at once. */
        char issue[32], prev[32], draw[64], last[64], name[64];
        snprintf(issue, sizeof issue, "%s", w->GetCurrentIssue(w));
        snprintf(prev, sizeof prev, "%s", w->GetPrevIssue(w, 0, ""));
        snprintf(draw, sizeof draw, "%s", w->GetPrevDrawCode(w, w->GetCurrentLotteryID(w), issue));
        snprintf(last, sizeof last, "%s", w->GetLastDrawCode(w));
        snprintf(name, sizeof name, "%s", w->GetLotteryInfo(w)->lottery_name);
        snprintf(g_text, sizeof g_text, "v%d lottery=%d issue=%s prev=%s draw=%s last=%s days=%d name=%s prepared=%s",
                 w->GetInterfaceVersion(w), w->GetCurrentLotteryID(w), issue, prev, draw, last,
                 w->GetDefaultIssues(w), name, g_prepared_issue);
        sink->set_note(sink->ctx, g_text);
    }
}

VQM_PLUGIN_EXPORT vqm_bool VqmOpen(int32_t param)
{
    const char *draw;
    (void)param;
    if (!g_wrapper)
        return 0;
    draw = g_wrapper->PickDraw(g_wrapper);
    if (!draw)
        return 0;
    snprintf(g_settings, sizeof g_settings, "%d", FirstNumber(draw));
    return 1;
}

VQM_PLUGIN_EXPORT const char *GetFilterStr(void)
{
    return g_settings;
}

VQM_PLUGIN_EXPORT void SetFilterStr(const char *text)
{
    snprintf(g_settings, sizeof g_settings, "%s", text ? text : "");
}

VQM_PLUGIN_EXPORT vqm_bool VqmPrepare(void)
{
    char *end = NULL;
    const long limit = strtol(g_settings, &end, 10);
    ++g_prepares;
    snprintf(g_prepared_issue, sizeof g_prepared_issue, "%s", g_wrapper ? g_wrapper->GetCurrentIssue(g_wrapper) : "");
    if (end == g_settings || *end != '\0' || limit < 0 || limit > g_max_number) {
        g_limit = -1;
        return 0;
    }
    g_limit = (int)limit;
    return 1;
}

VQM_PLUGIN_EXPORT void SetLotInfo(const char *lottery_name, int32_t max_number, int32_t pick_count)
{
    snprintf(g_lottery, sizeof g_lottery, "%s", lottery_name ? lottery_name : "");
    g_max_number = max_number;
    g_pick_count = pick_count;
}

VQM_PLUGIN_EXPORT void SetIIWrapper(const vqm_wrapper *wrapper)
{
    g_wrapper = wrapper;
}

VQM_PLUGIN_EXPORT const char *GetFilterName(void)
{
    return "MyFlt";
}

VQM_PLUGIN_EXPORT const char *GetVersion(void)
{
    return "1.0";
}

VQM_PLUGIN_EXPORT const char *GetAuthor(void)
{
    return "测试";
}

/* For the tests only: how often the plug-in was prepared. */
VQM_PLUGIN_EXPORT int32_t TestPrepareCount(void)
{
    return g_prepares;
}
