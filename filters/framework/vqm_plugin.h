/*
 * vqm_plugin.h: what a filter plug-in of 七乐彩缩水过滤专家 exports, and the callback interface
 * the program hands it. A plug-in is a shared library (".so") placed in the program's "Com"
 * folder and registered with the plug-in manager; it is loaded only from there.
 *
 * Rules of the interface:
 * - Every export has C linkage and the name given here; a plug-in exports what it offers and the
 *   program skips what is missing (see each export).
 * - Texts are UTF-8 and NUL-terminated. Booleans are 32-bit: 0 is false, anything else true.
 * - A text the plug-in returns stays the plug-in's; the program copies it at once, so it needs to
 *   stay valid only until the plug-in is called again.
 * - A text the program passes in is valid only during that call.
 * - Every call, into the plug-in and back into the program, is made on the program's
 *   user-interface thread, one at a time. Windows a plug-in opens should be modal.
 * - The plug-in's settings text is held in the plug-in's own globals. Before another filter object
 *   on the same library scores, explains or edits, the program sends SetLotInfo, SetFilterStr and
 *   VqmPrepare again, so a plug-in must keep nothing between calls that these do not rebuild.
 * - No memory allocated by one side is freed by the other; nothing is reference-counted.
 */
#ifndef VQM_PLUGIN_H
#define VQM_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VQM_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define VQM_PLUGIN_EXPORT
#endif

typedef int32_t vqm_bool;

/* The version GetInterfaceVersion of the callback interface answers. */
#define VQM_INTERFACE_VERSION 1

/* Status of the assistant callbacks. */
#define VQM_OK 0    /* the assistant closed; the range buffer holds "min-max" when the user confirmed one, else "" */
#define VQM_ERROR 1 /* the assistant failed (or the range did not fit the buffer); the buffer holds "" */

/* ---- explanation of one bet ----------------------------------------------------------------- */

/* Handed to VqmFltDebug: the plug-in describes its verdict through these callbacks; the program
 * builds its report from them. Size is sizeof(vqm_debug_sink) as the program built it. */
typedef struct vqm_debug_sink {
    uint32_t size;
    void *ctx;
    /* the filter's name in the report (the registered name when not called) */
    void (*set_name)(void *ctx, const char *name);
    /* one condition line, the bet's value under it, and hit: 0 satisfied, 1 violated, 2 second level */
    void (*add_row)(void *ctx, const char *line, const char *value, int32_t hit);
    /* free text for a filter that gives no rows; lines separated by CR LF */
    void (*set_note)(void *ctx, const char *note);
    /* violated lines (all counted) and second-level violations */
    void (*set_counts)(void *ctx, int32_t own, int32_t extra);
    /* the tolerance cell: text whose lines are separated by "<br>", the only markup the report
     * keeps. A plug-in that sets it names itself (set_name) */
    void (*set_tolerance_text)(void *ctx, const char *text);
} vqm_debug_sink;

/* ---- what a plug-in hands to the callback interface ------------------------------------------ */

/* A condition of the plug-in's own that the tolerance assistant charts (method 1). */
typedef struct vqm_filter_ref {
    uint32_t size;
    void *ctx;
    /* the condition's name: the assistant's title */
    const char *name;
    /* the full number of condition lines the bet (zone A, two-digit numbers separated by blanks)
     * violates, judged as of the issue */
    int32_t (*score_at_issue)(void *ctx, const char *bet, const char *issue);
} vqm_filter_ref;

/* The value of the plug-in's condition for one draw (method 4). */
typedef struct vqm_help {
    uint32_t size;
    void *ctx;
    int32_t (*get_value)(void *ctx, const char *draw);
} vqm_help;

/* Whether a draw matches the plug-in's condition, with a short feature text (method 3). *text
 * may be set to a text of the plug-in's (copied at once). */
typedef struct vqm_html {
    uint32_t size;
    void *ctx;
    vqm_bool (*get_match)(void *ctx, const char *draw, const char **text);
} vqm_html;

/* The condition lines a past draw produces in the plug-in's line format, several lines separated
 * by CR LF (method 8). A mask holds one character per zone-A position, "Y" for a chosen position
 * and "n" otherwise. NULL: the plug-in does not support this way of generation (it tells the user
 * itself); the generator then stops quietly. */
typedef struct vqm_his_cond {
    uint32_t size;
    void *ctx;
    const char *(*gen_by_hit_count)(void *ctx, const char *draw, const char *mask);
    const char *(*gen_by_group_count)(void *ctx, const char *draw, int32_t count, int32_t item_count);
    const char *(*gen_by_type)(void *ctx, const char *draw, const char *types, const char *value_mask);
    const char *(*gen_by_position)(void *ctx, const char *draw, const char *types, const char *position_mask);
} vqm_his_cond;

/* The sample of the batch-filter assistant (method 2). */
typedef struct vqm_sample {
    uint32_t size;
    const char *samples;  /* one bet text per line, lines separated by CR LF */
    int32_t sample_count; /* lines of samples */
    int32_t bet_count;    /* entries of the (unset) bet array: one per sample */
    vqm_bool delete_sup;  /* drop outliers */
    double overlay_rate;  /* share of the sample a range must cover: 0.95 for 95 % */
    const char *issue_from;
    const char *issue_to;
} vqm_sample;

/* ---- what the program answers ---------------------------------------------------------------- */

typedef struct vqm_zone_rule {
    int32_t rule_id;
    const char *rule_name;
    int32_t code_min;
    int32_t code_max;
    int32_t code_count;         /* numbers per bet */
    int32_t kj_base_code_count; /* base numbers per draw */
    int32_t kj_spec_code_count; /* special numbers per draw */
    vqm_bool has_spec_code;
    vqm_bool want_seq_shot;
} vqm_zone_rule;

typedef struct vqm_lottery_info {
    uint32_t size;
    int32_t lottery_id;
    int32_t type_id;
    const char *lottery_name;
    int32_t code_count_a;
    int32_t code_count_b;
    vqm_zone_rule rule_a;
    vqm_bool has_zone_b;
    vqm_zone_rule rule_b;
    const char *lot_name; /* download code */
} vqm_lottery_info;

/*
 * The program's callback interface, handed to SetIIWrapper once after loading; one object serves
 * every plug-in for the whole run of the program. Every method takes the interface itself first.
 * Texts and records the program returns stay valid until the next method call that returns a text
 * or record. The assistants run modally and return when they close; a range reaches the plug-in
 * only through its range buffer (range, cap: NULL/0 when the plug-in wants none).
 */
typedef struct vqm_wrapper vqm_wrapper;
struct vqm_wrapper {
    uint32_t size; /* sizeof(vqm_wrapper) as the program built it */
    /* 1: the tolerance assistant on the plug-in's condition, titled name */
    int32_t (*ShowFilterErrAssistant)(const vqm_wrapper *self, const vqm_filter_ref *filter, const char *name,
                                      int32_t help_context, char *range, size_t cap);
    /* 2: the batch-filter sample dialog on a copy of sample; the filled copy (also when
     * cancelled: then the copy unchanged) */
    const vqm_sample *(*ShowBatchSampleDialog)(const vqm_wrapper *self, const vqm_sample *sample);
    /* 3: the filter assistant on the plug-in's match per draw */
    int32_t (*ShowHtmlAssistant)(const vqm_wrapper *self, const vqm_html *html, const char *name,
                                 const char *condition, char *range, size_t cap);
    /* 4: the filter assistant on the plug-in's value per draw */
    int32_t (*ShowHelpAssistant)(const vqm_wrapper *self, const vqm_help *help, const char *name,
                                 const char *condition, char *range, size_t cap);
    /* 5: the filter assistant for a condition name and text */
    int32_t (*ShowFilterAssistant)(const vqm_wrapper *self, const char *name, const char *condition,
                                   int32_t help_context, char *range, size_t cap);
    /* 6: the draw-records window; the picked draw's zone A ("01 05 ..."), NULL when cancelled */
    const char *(*PickDraw)(const vqm_wrapper *self);
    /* 7: VQM_INTERFACE_VERSION */
    int32_t (*GetInterfaceVersion)(const vqm_wrapper *self);
    /* 8: the history-condition generator on the plug-in's generator; the generated lines, ""
     * when cancelled */
    const char *(*ShowHisCondGenerator)(const vqm_wrapper *self, const vqm_his_cond *cond, const char *param,
                                        int32_t help_context, const char *type_list, const char *value_list,
                                        int32_t page_index);
    /* 9: the issue before issue of that lottery ("" when none); lottery 0 with an empty issue:
     * the current lottery and issue */
    const char *(*GetPrevIssue)(const vqm_wrapper *self, int32_t lottery_id, const char *issue);
    /* 10: the current lottery's id */
    int32_t (*GetCurrentLotteryID)(const vqm_wrapper *self);
    /* 11: the current issue */
    const char *(*GetCurrentIssue)(const vqm_wrapper *self);
    /* 12: zone A of the draw one issue before issue, without the special number ("" when none) */
    const char *(*GetPrevDrawCode)(const vqm_wrapper *self, int32_t lottery_id, const char *issue);
    /* 13: the default number of issues of the statistics */
    int32_t (*GetDefaultIssues)(const vqm_wrapper *self);
    /* 14: the current lottery */
    const vqm_lottery_info *(*GetLotteryInfo)(const vqm_wrapper *self);
    /* 15: zone A of the draw before the current issue */
    const char *(*GetLastDrawCode)(const vqm_wrapper *self);
    /* 16: opens help topic topic */
    void (*ShowHelp)(const vqm_wrapper *self, int32_t topic);
};
/* "Current" means: while the program is inside a call into the plug-in for a filter run,
 * validation or assistant (VqmPrepare, VqmExecute, VqmFltDebug, VqmDebug), the lottery and issue
 * that run judges for; otherwise the main window's. */

/* ---- the exports of a filter plug-in ---------------------------------------------------------- */

/* The score of one bet (two-digit numbers separated by blanks): 0 keeps it, anything else removes
 * it. Missing: the plug-in cannot filter; a run that uses it asks whether to go on. */
typedef int32_t (*VqmExecuteProc)(const char *bet);
/* The explanation of one bet for the validation report (show_all: every line, else the violated
 * ones). Preferred over VqmDebug. */
typedef void (*VqmFltDebugProc)(const vqm_debug_sink *sink, const char *bet, vqm_bool show_all);
/* Used when VqmFltDebug is missing: the report shows the text as a note. */
typedef const char *(*VqmDebugProc)(const char *bet, vqm_bool show_all);
/* Shows the plug-in's settings dialog (param is 0); true when the user confirmed. Missing: the
 * plug-in has no settings. */
typedef vqm_bool (*VqmOpenProc)(int32_t param);
/* The settings text after VqmOpen returned true; a plug-in that exports VqmOpen exports it. */
typedef const char *(*GetFilterStrProc)(void);
/* The stored settings text, before editing and before a run. */
typedef void (*SetFilterStrProc)(const char *text);
/* Prepares a run; false when the settings are not usable (the user is asked whether to go on).
 * Missing: true. */
typedef vqm_bool (*VqmPrepareProc)(void);
/* The lottery: its name, the largest number and the numbers per bet of zone A; before editing and
 * before each preparation. */
typedef void (*SetLotInfoProc)(const char *lottery_name, int32_t max_number, int32_t pick_count);
/* The callback interface, once after loading; it lives until the program ends. */
typedef void (*SetIIWrapperProc)(const vqm_wrapper *wrapper);
/* Display name, version and developer, read by the plug-in manager. */
typedef const char *(*GetFilterNameProc)(void);
typedef const char *(*GetVersionProc)(void);
typedef const char *(*GetAuthorProc)(void);

#ifndef VQM_PLUGIN_HOST
VQM_PLUGIN_EXPORT int32_t VqmExecute(const char *bet);
VQM_PLUGIN_EXPORT void VqmFltDebug(const vqm_debug_sink *sink, const char *bet, vqm_bool show_all);
VQM_PLUGIN_EXPORT const char *VqmDebug(const char *bet, vqm_bool show_all);
VQM_PLUGIN_EXPORT vqm_bool VqmOpen(int32_t param);
VQM_PLUGIN_EXPORT const char *GetFilterStr(void);
VQM_PLUGIN_EXPORT void SetFilterStr(const char *text);
VQM_PLUGIN_EXPORT vqm_bool VqmPrepare(void);
VQM_PLUGIN_EXPORT void SetLotInfo(const char *lottery_name, int32_t max_number, int32_t pick_count);
VQM_PLUGIN_EXPORT void SetIIWrapper(const vqm_wrapper *wrapper);
VQM_PLUGIN_EXPORT const char *GetFilterName(void);
VQM_PLUGIN_EXPORT const char *GetVersion(void);
VQM_PLUGIN_EXPORT const char *GetAuthor(void);
#endif

#ifdef __cplusplus
}
#endif

#endif /* VQM_PLUGIN_H */
