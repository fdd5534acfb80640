/*
 * Host side of the plug-in C interface. TWrapper fills a vqm_wrapper table of C callbacks that
 * forward to the program's services (windows, session and draw database), converting between UTF-8
 * char pointers and QString. TPluginCallScope records the context and issue of the plug-in call in
 * progress, so questions about the current lottery, issue or draws answer for that call instead of
 * the main window's session. The adapter classes wrap a plug-in's C structs as the host interfaces
 * the assistants expect. Each callback catches every exception, and pointers returned to the
 * plug-in refer to buffers inside the single TWrapper, which the next call of the same kind
 * overwrites.
 */
#include "Wrapper.h"

#include "VqmResult.h"
#include "dmAdoBase.h"
#include "dmLottery.h"
#include "unt_ShareFunc.h"
#include "unt_ShareVar2.h"

#include <QCoreApplication>
#include <QThread>

#include <cstring>
#include <exception>

namespace {

// This one process-wide pointer holds the innermost call in progress; scopes nest and each
// restores its predecessor.
const TPluginCall *g_activeCall = nullptr;

} // namespace

const TPluginCall *ActivePluginCall()
{
    return g_activeCall;
}

TPluginCallScope::TPluginCallScope(const TFilterContext &context, const QString &issue)
    : m_previous(g_activeCall)
{
    // Only addresses are stored, so the context and issue must outlive the scope.
    m_call.context = &context;
    m_call.issue = &issue;
    g_activeCall = &m_call;
}

TPluginCallScope::~TPluginCallScope()
{
    // Restoring the saved pointer lets nested scopes unwind in reverse order.
    g_activeCall = m_previous;
}

namespace {

QString FromPlugin(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A range into the plug-in's buffer; one that does not fit is an error, never cut short.
int32_t PutRange(const QString &range, char *out, size_t cap)
{
    // Without a buffer there is nothing to fill, and the call still counts as success.
    if (!out || cap == 0)
        return VQM_OK;
    const QByteArray bytes = range.toUtf8();
    // The comparison uses >= because the terminator also needs a byte: a cap of 8 holds at most 7
    // bytes of UTF-8.
    if (size_t(bytes.size()) >= cap) {
        out[0] = '\0';
        return VQM_ERROR;
    }
    // The copy includes QByteArray's terminating NUL.
    std::memcpy(out, bytes.constData(), size_t(bytes.size()) + 1);
    return VQM_OK;
}

// Runs an assistant for a range; every error becomes VQM_ERROR (nothing crosses into the plug-in).
template <class F>
int32_t RunAssistant(char *range, size_t cap, F &&assistant)
{
    // The buffer is emptied first, so any failure leaves the plug-in an empty range.
    if (range && cap > 0)
        range[0] = '\0';
    try {
        return PutRange(assistant(), range, cap);
    } catch (...) {
        // The plug-in hears of it through the result.
        return VQM_ERROR;
    }
}

// The plug-in's condition as the tolerance assistant scores it.
class TPluginFilterRef : public TFilter
{
public:
    TPluginFilterRef(const vqm_filter_ref &ref, const QString &name)
        : m_ref(ref)
    {
        // The name the plug-in gives in its struct wins over the one passed alongside it.
        Name = ref.name ? FromPlugin(ref.name) : name;
    }
    int CalcBet(const TBetView &bet) override
    {
        // The record is scored without its padding, at the issue last bound.
        return bet.text ? Score(QByteArray(bet.text, bet.TrimmedLength()), m_issue.toUtf8()) : 0;
    }
    int CalcAtIssue(const QString &bet, const QString &issue) override
    {
        m_issue = issue;
        return Score(bet.trimmed().toUtf8(), issue.toUtf8());
    }
    void BindIssue(const QString &issue) override { m_issue = issue; }
    void Debug(const QString &, bool, TDebugResult &) override {}
    bool Prepare(const TFilterContext &context) override
    {
        m_issue = context.Issue;
        return true;
    }

private:
    int Score(const QByteArray &bet, const QByteArray &issue)
    {
        // A plug-in without a score callback scores every bet 0.
        return m_ref.score_at_issue ? m_ref.score_at_issue(m_ref.ctx, bet.constData(), issue.constData()) : 0;
    }
    vqm_filter_ref m_ref;
    QString m_issue;
};

class TPluginHelp : public IHelp
{
public:
    explicit TPluginHelp(const vqm_help &c)
        : m_c(c)
    {
    }
    int GetValue(const TByteArrayChip &bet) override
    {
        return m_c.get_value ? m_c.get_value(m_c.ctx, TVqmResult::BytesToCodes(bet).toUtf8().constData()) : 0;
    }

private:
    vqm_help m_c;
};

class TPluginHtml : public IHtml
{
public:
    explicit TPluginHtml(const vqm_html &c)
        : m_c(c)
    {
    }
    bool GetMatch(const TByteArrayChip &bet, QString &text) override
    {
        if (!m_c.get_match)
            return false;
        const char *out = nullptr;
        // A nonzero return means a match. The plug-in may leave out at null, which gives empty
        // text.
        const bool match = m_c.get_match(m_c.ctx, TVqmResult::BytesToCodes(bet).toUtf8().constData(), &out) != 0;
        text = FromPlugin(out);
        return match;
    }

private:
    vqm_html m_c;
};

// A plug-in's generator; a way it does not support (NULL) stops the generator quietly.
class TPluginHisCond : public IHisCond
{
public:
    explicit TPluginHisCond(const vqm_his_cond &c)
        : m_c(c)
    {
    }
    void GenByHitCount(const QString &Draw, const QString &Mask, QString &Line) override
    {
        Line = Take(m_c.gen_by_hit_count ? m_c.gen_by_hit_count(m_c.ctx, U(Draw), U(Mask)) : nullptr);
    }
    void GenByGroupCount(const QString &Draw, int Count, int ItemCount, QString &Line) override
    {
        Line = Take(m_c.gen_by_group_count ? m_c.gen_by_group_count(m_c.ctx, U(Draw), Count, ItemCount) : nullptr);
    }
    void GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines) override
    {
        Lines = Take(m_c.gen_by_type ? m_c.gen_by_type(m_c.ctx, U(Draw), U(Types), U(ValueMask)) : nullptr);
    }
    void GenByPosition(const QString &Draw, const QString &Types, const QString &PositionMask, QString &Lines) override
    {
        Lines = Take(m_c.gen_by_position ? m_c.gen_by_position(m_c.ctx, U(Draw), U(Types), U(PositionMask)) : nullptr);
    }

private:
    // The UTF-8 form of an argument, alive until the next call.
    const char *U(const QString &text)
    {
        // Three rotating buffers cover the most arguments any generator call passes, so every
        // pointer handed over stays valid through that call.
        m_args[m_next] = text.toUtf8();
        const char *p = m_args[m_next].constData();
        m_next = (m_next + 1) % 3;
        return p;
    }
    QString Take(const char *lines)
    {
        // Resetting the slot index makes each generator call start from the first buffer.
        m_next = 0;
        if (!lines)
            throw EAbort();
        return FromPlugin(lines);
    }
    vqm_his_cond m_c;
    QByteArray m_args[3];
    int m_next = 0;
};

// A plug-in's C struct, copied no further than the size it states (an older, smaller struct
// leaves the newer fields null).
template <class T>
T CopyStruct(const T *in)
{
    T out{};
    if (!in)
        return out;
    // A size of 0 is read as the full struct. For example, a stated size of 16 with sizeof 24
    // copies 16 bytes and leaves the rest zero.
    const size_t size = in->size ? std::min<size_t>(in->size, sizeof(T)) : sizeof(T);
    std::memcpy(static_cast<void *>(&out), in, size);
    return out;
}

TBatFltSet SampleOf(const vqm_sample *in)
{
    TBatFltSet set;
    const vqm_sample c = CopyStruct(in);
    // For a null pointer the copy is all zero, and the default set is returned.
    if (!in)
        return set;
    const QString samples = FromPlugin(c.samples);
    // An empty sample text keeps the set's default sample lines.
    if (!samples.isEmpty())
        set.Samples = ConditionLines(samples);
    set.DeleteSup = c.delete_sup != 0;
    set.OverlayRate = c.overlay_rate;
    set.IssueFrom = FromPlugin(c.issue_from);
    set.IssueTo = FromPlugin(c.issue_to);
    return set;
}

} // namespace

// --- TWrapper ---

TWrapper &TWrapper::Instance()
{
    // Every plug-in shares this one instance.
    static TWrapper wrapper;
    return wrapper;
}

void TWrapper::SetServices(const TFilterServices *services)
{
    Instance().m_services = services;
}

const TFilterServices &TWrapper::Services()
{
    static const TFilterServices none;
    const TFilterServices *services = Instance().m_services;
    // Without registered services, a default-built set answers, and its function members are
    // tested before each use.
    return services ? *services : none;
}

// The pointer is ignored; every table belongs to the one instance.
TWrapper &TWrapper::Of(const vqm_wrapper *)
{
    return Instance();
}

const char *TWrapper::KeepText(const QString &text)
{
    // m_text is reused, so the pointer returned by the previous KeepText stops being valid.
    m_text = text.toUtf8();
    return m_text.constData();
}

template <class F>
const char *TWrapper::ReturnText(F &&answer)
{
    try {
        return KeepText(answer());
    } catch (...) {
        // Nothing unwinds into the plug-in's C code; an empty text is the answer it knows for none.
        return KeepText(QString());
    }
}

const vqm_sample *TWrapper::KeepSample(const TBatFltSet &sample)
{
    m_sample = sample;
    // The texts are kept in members so the pointers stored in m_sampleC stay valid until the next
    // KeepSample.
    m_sampleTexts[0] = sample.Samples.join(QStringLiteral("\r\n")).toUtf8();
    m_sampleTexts[1] = sample.IssueFrom.toUtf8();
    m_sampleTexts[2] = sample.IssueTo.toUtf8();
    m_sampleC = vqm_sample{};
    m_sampleC.size = sizeof(vqm_sample);
    m_sampleC.samples = m_sampleTexts[0].constData();
    m_sampleC.sample_count = int32_t(sample.Samples.size());
    // The bet array the plug-in gets: one unset entry per sample.
    m_sampleC.bet_count = int32_t(sample.Samples.size());
    m_sampleC.delete_sup = sample.DeleteSup ? 1 : 0;
    m_sampleC.overlay_rate = sample.OverlayRate;
    m_sampleC.issue_from = m_sampleTexts[1].constData();
    m_sampleC.issue_to = m_sampleTexts[2].constData();
    return &m_sampleC;
}

const vqm_lottery_info *TWrapper::KeepLottery(const TLotteryInfo &lottery)
{
    m_lotteryTexts[0] = lottery.LotteryName.toUtf8();
    m_lotteryTexts[1] = lottery.RuleA.RuleName.toUtf8();
    m_lotteryTexts[2] = lottery.RuleB.RuleName.toUtf8();
    m_lotteryTexts[3] = lottery.LotName.toUtf8();
    // The rule's name pointer refers to a buffer in m_lotteryTexts, which stays alive with the
    // wrapper.
    auto rule = [](const TLotBaseRule &r, const QByteArray &name) {
        vqm_zone_rule c{};
        c.rule_id = r.RuleID;
        c.rule_name = name.constData();
        c.code_min = r.CodeMin;
        c.code_max = r.CodeMax;
        c.code_count = r.CodeCount;
        c.kj_base_code_count = r.KjBaseCodeCount;
        c.kj_spec_code_count = r.KjSpecCodeCount;
        c.has_spec_code = r.HasSpecCode ? 1 : 0;
        c.want_seq_shot = r.WantSeqShot ? 1 : 0;
        return c;
    };
    // Zeroing first leaves fields this code does not set at zero.
    m_lottery = vqm_lottery_info{};
    m_lottery.size = sizeof(vqm_lottery_info);
    m_lottery.lottery_id = lottery.LotteryID;
    m_lottery.type_id = lottery.TypeID;
    m_lottery.lottery_name = m_lotteryTexts[0].constData();
    m_lottery.code_count_a = lottery.CodeCountA;
    m_lottery.code_count_b = lottery.CodeCountB;
    m_lottery.rule_a = rule(lottery.RuleA, m_lotteryTexts[1]);
    m_lottery.has_zone_b = lottery.HasZoneB ? 1 : 0;
    m_lottery.rule_b = rule(lottery.RuleB, m_lotteryTexts[2]);
    m_lottery.lot_name = m_lotteryTexts[3].constData();
    return &m_lottery;
}

namespace {

// The main window's session as the program's services give it; a blank one without them.
const TSession &MainSession()
{
    static const TSession blank;
    const TFilterServices &services = TWrapper::Services();
    return services.session ? services.session() : blank;
}

TdmLottery *MainDrawDatabase()
{
    const TFilterServices &services = TWrapper::Services();
    return services.drawDatabase ? services.drawDatabase() : nullptr;
}

} // namespace

int TWrapper::CurrentLotteryID()
{
    const TPluginCall *call = ActivePluginCall();
    // The context of the call in progress wins over the main window's session.
    return call ? call->context->Lottery.LotteryID : MainSession().Lottery.LotteryID;
}

QString TWrapper::CurrentIssue()
{
    const TPluginCall *call = ActivePluginCall();
    return call ? *call->issue : MainSession().Issue;
}

TLotteryInfo TWrapper::CurrentLottery()
{
    const TPluginCall *call = ActivePluginCall();
    return call ? call->context->Lottery : MainSession().Lottery;
}

namespace {

// The draws of the run in progress when they are the lottery's, so a plug-in judged at a past issue
// reads what the run reads; otherwise the draw database.
const IDrawHistory *RunDraws(int lotteryId)
{
    const TPluginCall *call = ActivePluginCall();
    // The run's draws are used only for the run's own lottery; any other lottery goes to the
    // database.
    if (call && call->context->Draws && call->context->Lottery.LotteryID == lotteryId)
        return call->context->Draws.get();
    return nullptr;
}

} // namespace

QString TWrapper::PrevIssue(int lotteryId, const QString &issue)
{
    QString asked = issue;
    // Lottery 0 with an empty issue means the current lottery and issue.
    if (lotteryId == 0 && issue.isEmpty()) {
        lotteryId = CurrentLotteryID();
        asked = CurrentIssue();
    }
    try {
        if (const IDrawHistory *draws = RunDraws(lotteryId))
            return draws->PrevIssue(asked);
        TdmLottery *database = MainDrawDatabase();
        return database ? database->GetPrevIssue(lotteryId, asked) : QString();
    } catch (const EDatabaseError &) {
        return QString();
    }
}

QString TWrapper::PrevDrawCode(int lotteryId, const QString &issue)
{
    try {
        if (const IDrawHistory *draws = RunDraws(lotteryId))
            return draws->ResultBefore(issue, 1);
        TdmLottery *database = MainDrawDatabase();
        return database ? database->GetResultBefore(lotteryId, issue, 1, false) : QString();
    } catch (const EDatabaseError &) {
        return QString();
    }
}

QString TWrapper::LastDrawCode()
{
    // Outside a plug-in call this is the session's last draw. Inside one, it is the draw before
    // the call's issue, so a past issue sees only earlier draws.
    if (!ActivePluginCall())
        return MainSession().LastDrawCode;
    return PrevDrawCode(CurrentLotteryID(), CurrentIssue());
}

TWrapper::TWrapper()
{
    vqm_wrapper &w = m_interface;
    w.size = sizeof(vqm_wrapper);
    w.ShowFilterErrAssistant = [](const vqm_wrapper *self, const vqm_filter_ref *filter, const char *name,
                                  int32_t helpContext, char *range, size_t cap) -> int32_t {
        return RunAssistant(range, cap, [&] {
            const TFilterServices &windows = Of(self).WindowsHere();
            if (!windows.errAssistant || !filter)
                throw EAbort();
            // The reference copies the plug-in's struct and lives only for this dialog.
            TPluginFilterRef ref(CopyStruct(filter), FromPlugin(name));
            return windows.errAssistant(ref, FromPlugin(name), helpContext);
        });
    };
    w.ShowBatchSampleDialog = [](const vqm_wrapper *self, const vqm_sample *sample) -> const vqm_sample * {
        TWrapper &me = Of(self);
        try {
            // The dialog edits a host copy, and KeepSample hands back a struct whose texts the
            // wrapper owns.
            TBatFltSet copy = SampleOf(sample);
            if (me.WindowsHere().sampleDialog)
                me.WindowsHere().sampleDialog(copy);
            return me.KeepSample(copy);
        } catch (...) {
            // Nothing unwinds into the plug-in: it gets its sample back unchanged.
            return me.KeepSample(SampleOf(sample));
        }
    };
    w.ShowHtmlAssistant = [](const vqm_wrapper *self, const vqm_html *html, const char *name, const char *condition,
                             char *range, size_t cap) -> int32_t {
        return RunAssistant(range, cap, [&] {
            const TFilterServices &windows = Of(self).WindowsHere();
            if (!windows.htmlAssistant || !html)
                throw EAbort();
            return windows.htmlAssistant(std::make_shared<TPluginHtml>(CopyStruct(html)), FromPlugin(name),
                                         FromPlugin(condition));
        });
    };
    w.ShowHelpAssistant = [](const vqm_wrapper *self, const vqm_help *help, const char *name, const char *condition,
                             char *range, size_t cap) -> int32_t {
        return RunAssistant(range, cap, [&] {
            const TFilterServices &windows = Of(self).WindowsHere();
            if (!windows.helpAssistant || !help)
                throw EAbort();
            return windows.helpAssistant(std::make_shared<TPluginHelp>(CopyStruct(help)), FromPlugin(name),
                                         FromPlugin(condition));
        });
    };
    w.ShowFilterAssistant = [](const vqm_wrapper *self, const char *name, const char *condition, int32_t helpContext,
                               char *range, size_t cap) -> int32_t {
        return RunAssistant(range, cap, [&] {
            const TFilterServices &windows = Of(self).WindowsHere();
            if (!windows.pickRange)
                throw EAbort();
            return windows.pickRange(FromPlugin(name), FromPlugin(condition), helpContext);
        });
    };
    w.PickDraw = [](const vqm_wrapper *self) -> const char * {
        TWrapper &me = Of(self);
        try {
            if (!me.WindowsHere().pickDraw)
                return nullptr;
            const std::optional<QString> draw = me.WindowsHere().pickDraw();
            // The plug-in gets null when the user picks no draw.
            return draw ? me.KeepText(*draw) : nullptr;
        } catch (...) {
            // Nothing unwinds into the plug-in: no draw, as when the user picks none.
            return nullptr;
        }
    };
    w.GetInterfaceVersion = [](const vqm_wrapper *) -> int32_t { return VQM_INTERFACE_VERSION; };
    w.ShowHisCondGenerator = [](const vqm_wrapper *self, const vqm_his_cond *cond, const char *param,
                                int32_t helpContext, const char *typeList, const char *valueList,
                                int32_t pageIndex) -> const char * {
        TWrapper &me = Of(self);
        QString lines;
        try {
            // The generator wraps a copy of the plug-in's struct and exists only for this dialog.
            if (me.WindowsHere().hisCondGenerator && cond) {
                TPluginHisCond generator(CopyStruct(cond));
                lines = me.WindowsHere().hisCondGenerator(generator, FromPlugin(param), helpContext, FromPlugin(typeList),
                                                      FromPlugin(valueList), pageIndex);
            }
        } catch (...) {
            // Nothing unwinds into the plug-in: no lines, as when the user generates none.
            lines.clear();
        }
        // The text is kept in the wrapper and is empty when nothing was generated or something
        // failed.
        return me.KeepText(lines);
    };
    w.GetPrevIssue = [](const vqm_wrapper *self, int32_t lotteryId, const char *issue) {
        return Of(self).ReturnText([&] { return PrevIssue(lotteryId, FromPlugin(issue)); });
    };
    w.GetCurrentLotteryID = [](const vqm_wrapper *) -> int32_t { return CurrentLotteryID(); };
    w.GetCurrentIssue = [](const vqm_wrapper *self) { return Of(self).ReturnText(&CurrentIssue); };
    w.GetPrevDrawCode = [](const vqm_wrapper *self, int32_t lotteryId, const char *issue) {
        return Of(self).ReturnText([&] { return PrevDrawCode(lotteryId, FromPlugin(issue)); });
    };
    w.GetDefaultIssues = [](const vqm_wrapper *) -> int32_t {
        try {
            const TFilterServices &services = Services();
            // Without the service, the program's default number of issues answers.
            return services.defaultIssues ? services.defaultIssues() : kDefaultIssues;
        } catch (...) {
            // Nothing unwinds into the plug-in: the program's default stands in.
            return kDefaultIssues;
        }
    };
    w.GetLotteryInfo = [](const vqm_wrapper *self) -> const vqm_lottery_info * {
        TWrapper &me = Of(self);
        try {
            // The answer is for the call in progress when there is one, otherwise for the session.
            return me.KeepLottery(CurrentLottery());
        } catch (...) {
            // Nothing unwinds into the plug-in: an empty lottery is its answer for none.
            return me.KeepLottery(TLotteryInfo{});
        }
    };
    w.GetLastDrawCode = [](const vqm_wrapper *self) { return Of(self).ReturnText(&LastDrawCode); };
    w.ShowHelp = [](const vqm_wrapper *self, int32_t topic) {
        try {
            const TFilterServices &windows = Of(self).WindowsHere();
            if (windows.showHelp)
                windows.showHelp(topic);
        } catch (...) {
            // Nothing unwinds into the plug-in; help that cannot open leaves its window as it was.
        }
    };
}

const TFilterServices &TWrapper::WindowsHere() const
{
    // A plug-in judging off the window thread (a filter run) may not open a window from there.
    static const TFilterServices none;
    const QCoreApplication *app = QCoreApplication::instance();
    // Off the thread that owns the application object, the default services answer, so every
    // window function is null there. The assistants then return VQM_ERROR, PickDraw returns null
    // and help does nothing. Without an application object, the registered services answer.
    return app && QThread::currentThread() != app->thread() ? none : Services();
}
