#pragma once
// The callback interface filter plug-ins receive (IWrapper, the C struct vqm_wrapper of
// vqm_plugin.h): the program's assistants for a plug-in's own conditions and the program's state.
// One TWrapper serves every plug-in for the whole run of the program. It keeps the last text it
// returned and the last sample of its sample dialog, so what it hands out stays valid until the
// next such call.
//
// The state answers are the engine context's while a call into a plug-in runs for a filter run,
// validation or assistant (ActivePluginCall), otherwise the main window's. The windows are the
// program's: it installs them (SetWindows); without them the assistant methods report an error.

#include "Filter.h"
#include "FltInterfaces.h"

#define VQM_PLUGIN_HOST
#include "vqm_plugin.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TWrapper
{
public:
    // The windows behind the assistant methods. Each returns the range "min-max" the user
    // confirmed, "" otherwise; an error raised in one reaches the method, which reports it.
    struct TWindows
    {
        // The tolerance assistant on one filter, titled Name.
        std::function<QString(TFilter &filter, const QString &name, int helpContext)> errAssistant;
        // The batch-filter sample dialog; False when cancelled (the sample then unchanged).
        std::function<bool(TBatFltSet &sample)> sampleDialog;
        // The filter assistant on a condition's match per draw, or its value per draw.
        std::function<QString(std::shared_ptr<IHtml> html, const QString &name, const QString &condition)> htmlAssistant;
        std::function<QString(std::shared_ptr<IHelp> help, const QString &name, const QString &condition)> helpAssistant;
        // The filter assistant for a condition name and text.
        std::function<QString(const QString &name, const QString &condition, int helpContext)> filterAssistant;
        // The draw-records window with its OK button: the picked draw's zone A, nothing when cancelled.
        std::function<std::optional<QString>()> pickDraw;
        // The history-condition generator on a plug-in's generator: the lines, "" when cancelled.
        std::function<QString(IHisCond &cond, const QString &param, int helpContext, const QString &typeList,
                              const QString &valueList, int pageIndex)>
            hisCondGenerator;
        // Opens help topic Topic.
        std::function<void(int topic)> showHelp;
    };

    static TWrapper &Instance();
    static void SetWindows(TWindows windows);

    // The interface handed to SetIIWrapper.
    const vqm_wrapper *Interface() const { return &m_interface; }

    // The state answers (methods 9 to 15).
    static int CurrentLotteryID();
    static QString CurrentIssue();
    static TLotteryInfo CurrentLottery();
    // The issue before Issue of that lottery ("" when none); 0 and "" ask for the current ones.
    static QString PrevIssue(int lotteryId, const QString &issue);
    // Zone A of the draw one issue before Issue ("" when none).
    static QString PrevDrawCode(int lotteryId, const QString &issue);
    // Zone A of the draw before the current issue.
    static QString LastDrawCode();

private:
    TWrapper();
    TWrapper(const TWrapper &) = delete;
    TWrapper &operator=(const TWrapper &) = delete;

    // Keeps a returned text until the next one.
    const char *KeepText(const QString &text);
    // The text Answer gives, kept; "" when it fails (nothing escapes into the plug-in).
    template <class F>
    const char *ReturnText(F &&answer);
    const vqm_sample *KeepSample(const TBatFltSet &sample);
    const vqm_lottery_info *KeepLottery(const TLotteryInfo &lottery);
    static TWrapper &Of(const vqm_wrapper *self);
    // The windows, on the window thread only; elsewhere none (the methods then report an error).
    const TWindows &WindowsHere() const;

    vqm_wrapper m_interface{};
    TWindows m_windows;
    QByteArray m_text;
    // The last sample: the record and the texts its C form points into.
    TBatFltSet m_sample;
    QByteArray m_sampleTexts[3];
    vqm_sample m_sampleC{};
    QByteArray m_lotteryTexts[4];
    vqm_lottery_info m_lottery{};
};

// The lottery and issue a call into a plug-in runs for, while it runs (the callback interface
// answers them as the current ones).
struct TPluginCall
{
    const TFilterContext *context = nullptr;
    const QString *issue = nullptr;
};
// Null outside such a call.
const TPluginCall *ActivePluginCall();

// Marks the time a call into a plug-in runs for a lottery and issue; both must outlive it.
class TPluginCallScope
{
public:
    TPluginCallScope(const TFilterContext &context, const QString &issue);
    ~TPluginCallScope();
    TPluginCallScope(const TPluginCallScope &) = delete;
    TPluginCallScope &operator=(const TPluginCallScope &) = delete;

private:
    TPluginCall m_call;
    const TPluginCall *m_previous;
};

// The newest callback object handed to a plug-in; null until a plug-in that exports SetIIWrapper
// was loaded.
extern TWrapper *Wrapper;
