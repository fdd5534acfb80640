#pragma once
// The callback interface filter plug-ins receive (IWrapper, the C struct vqm_wrapper of
// vqm_plugin.h): the program's assistants for a plug-in's own conditions and the program's state.
// One TWrapper serves every plug-in for the whole run of the program. It keeps the last text it
// returned and the last sample of its sample dialog, so what it hands out stays valid until the
// next such call.
//
// The state answers are the engine context's while a call into a plug-in runs for a filter run,
// validation or assistant (ActivePluginCall), otherwise the main window's as the program's services
// give it. The windows are the program's too: it installs its services (SetServices); without them
// the assistant methods report an error.

#include "Filter.h"
#include "FilterServices.h"
#include "FltInterfaces.h"

#define VQM_PLUGIN_HOST
#include "vqm_plugin.h"

#include <QByteArray>
#include <QString>


class TWrapper
{
public:
    static TWrapper &Instance();
    // The program's services (FilterServices.h) behind the assistant methods and the state answers
    // outside a plug-in call; the table must outlive its use (null: none).
    static void SetServices(const TFilterServices *services);
    // The services installed (an empty table when there are none).
    static const TFilterServices &Services();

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
    // The services, on the window thread only; elsewhere none (the methods then report an error).
    const TFilterServices &WindowsHere() const;

    vqm_wrapper m_interface{};
    const TFilterServices *m_services = nullptr;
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
