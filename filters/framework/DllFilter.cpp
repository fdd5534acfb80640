#include "DllFilter.h"

#include "FilterFactory.h"
#include "Wrapper.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <exception>

// What the filter objects on one loaded library share: whose settings its globals hold now.
struct TPluginLibraryState
{
    const TDllFilterBase *owner = nullptr;
};

namespace {

// The state of each library in use, by its canonical path; it ends with the last filter object
// on the library, as the library itself does.
std::shared_ptr<TPluginLibraryState> LibraryState(const QString &path)
{
    static QHash<QString, std::weak_ptr<TPluginLibraryState>> states;
    std::shared_ptr<TPluginLibraryState> state = states.value(path).lock();
    if (!state) {
        state = std::make_shared<TPluginLibraryState>();
        states.insert(path, state);
    }
    return state;
}

// A text the plug-in returned, copied at once (null: empty).
QString FromPlugin(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The sink VqmFltDebug fills: every callback copies what it is given into the host's record and
// lets nothing escape into the plug-in's frames.
struct TDebugSink
{
    vqm_debug_sink c{};
    TDebugResult *r = nullptr;

    explicit TDebugSink(TDebugResult &result)
        : r(&result)
    {
        c.size = sizeof(vqm_debug_sink);
        c.ctx = this;
        c.set_name = [](void *ctx, const char *name) {
            Guard(ctx, [name](TDebugResult &r) { r.Name = FromPlugin(name); });
        };
        c.add_row = [](void *ctx, const char *line, const char *value, int32_t hit) {
            Guard(ctx, [=](TDebugResult &r) {
                r.Rows.push_back({FromPlugin(line), FromPlugin(value), hit == 1 || hit == 2 ? int(hit) : 0});
            });
        };
        c.set_note = [](void *ctx, const char *note) {
            Guard(ctx, [note](TDebugResult &r) { r.Note = FromPlugin(note); });
        };
        c.set_counts = [](void *ctx, int32_t own, int32_t extra) {
            Guard(ctx, [=](TDebugResult &r) {
                r.Own = own;
                r.Extra = extra;
            });
        };
        c.set_tolerance_text = [](void *ctx, const char *text) {
            Guard(ctx, [text](TDebugResult &r) { r.ToleranceText = FromPlugin(text); });
        };
    }

    template <class F>
    static void Guard(void *ctx, F &&f)
    {
        if (!ctx)
            return;
        try {
            f(*static_cast<TDebugSink *>(ctx)->r);
        } catch (...) {
            // Called from the plug-in's C code, which nothing may unwind into; the note is lost.
        }
    }
};

} // namespace

// --- TDllFilterBase ---

TDllFilterBase::TDllFilterBase(const QString &name, const QString &path)
    : Path(path)
{
    Name = name.isEmpty() ? QStringLiteral("过滤插件") : name;
}

TDllFilterBase::~TDllFilterBase()
{
    Entry = TEntryPoints{};
    if (m_library && m_library->owner == this)
        m_library->owner = nullptr;
    m_library.reset();
    if (Handle && Handle->isLoaded())
        Handle->unload();
}

void TDllFilterBase::BindEntryPoints()
{
    auto bind = [this](auto &entry, const char *name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(Handle->resolve(name));
    };
    bind(Entry.VqmExecute, "VqmExecute");
    bind(Entry.VqmFltDebug, "VqmFltDebug");
    bind(Entry.VqmDebug, "VqmDebug");
    bind(Entry.VqmOpen, "VqmOpen");
    bind(Entry.GetFilterStr, "GetFilterStr");
    bind(Entry.SetFilterStr, "SetFilterStr");
    bind(Entry.VqmPrepare, "VqmPrepare");
    bind(Entry.SetLotInfo, "SetLotInfo");
    bind(Entry.SetIIWrapper, "SetIIWrapper");
    bind(Entry.GetFilterName, "GetFilterName");
    bind(Entry.GetVersion, "GetVersion");
    bind(Entry.GetAuthor, "GetAuthor");
    m_library = LibraryState(Handle->fileName());
}

bool TDllFilterBase::SendSettings()
{
    TPluginCallScope scope(m_context, m_issue);
    if (Entry.SetLotInfo)
        Entry.SetLotInfo(m_context.Lottery.LotteryName.toUtf8().constData(), m_context.Lottery.RuleA.CodeMax,
                         m_context.Lottery.RuleA.CodeCount);
    if (Entry.SetFilterStr)
        Entry.SetFilterStr(Condition.toUtf8().constData());
    const bool ok = !Entry.VqmPrepare || Entry.VqmPrepare() != 0;
    if (m_library)
        m_library->owner = this;
    return ok;
}

void TDllFilterBase::MakeCurrent()
{
    if (m_library && m_library->owner != this)
        SendSettings();
}

bool TDllFilterBase::Prepare(const TFilterContext &context)
{
    m_context = context;
    m_issue = context.Issue;
    if (!Handle || !Entry.VqmExecute)
        return false;
    return SendSettings();
}

void TDllFilterBase::BindIssue(const QString &issue)
{
    if (issue == m_issue)
        return;
    m_issue = issue;
    if (m_library && m_library->owner == this)
        m_library->owner = nullptr;
}

const char *TDllFilterBase::BetText(const TBetView &bet)
{
    m_bet.clear();
    if (bet.text) {
        m_bet.assign(bet.text, bet.text + bet.TrimmedLength());
    } else {
        // A view made from numbers alone: the bet text of its numbers.
        for (int i = 0; i < bet.bet.len; ++i) {
            if (i > 0)
                m_bet.push_back(' ');
            m_bet.push_back(char('0' + bet.bet.a[i] / 10));
            m_bet.push_back(char('0' + bet.bet.a[i] % 10));
        }
    }
    m_bet.push_back('\0');
    return m_bet.data();
}

int TDllFilterBase::CalcBet(const TBetView &bet)
{
    if (!Entry.VqmExecute)
        return 0;
    MakeCurrent();
    const char *text = BetText(bet);
    TPluginCallScope scope(m_context, m_issue);
    return Entry.VqmExecute(text);
}

void TDllFilterBase::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    r.Name = Name;
    if (!Entry.VqmFltDebug && !Entry.VqmDebug)
        return;
    MakeCurrent();
    const QByteArray text = bet.trimmed().toUtf8();
    TPluginCallScope scope(m_context, m_issue);
    if (Entry.VqmFltDebug) {
        TDebugSink sink(r);
        Entry.VqmFltDebug(&sink.c, text.constData(), showAll ? 1 : 0);
    } else {
        r.Note = FromPlugin(Entry.VqmDebug(text.constData(), showAll ? 1 : 0));
    }
}

bool TDllFilterBase::Edit()
{
    if (!Handle)
        return false;
    // Editing happens in the main window, on its lottery (the one the callback interface answers
    // outside a run); the library then holds settings that no run has prepared.
    if (Entry.SetLotInfo) {
        const TLotteryInfo lottery = TWrapper::CurrentLottery();
        Entry.SetLotInfo(lottery.LotteryName.toUtf8().constData(), lottery.RuleA.CodeMax, lottery.RuleA.CodeCount);
    }
    if (Entry.SetFilterStr)
        Entry.SetFilterStr(Condition.toUtf8().constData());
    if (m_library)
        m_library->owner = nullptr;
    if (!Entry.VqmOpen || Entry.VqmOpen(0) == 0)
        return false;
    if (Entry.GetFilterStr)
        Condition = FromPlugin(Entry.GetFilterStr());
    return true;
}

// --- TDllFilter ---

std::unique_ptr<TDllFilter> TDllFilter::CreatePlugin(const QString &name, const QString &path)
{
    auto filter = std::make_unique<TDllFilter>(name, path);
    filter->LoadPlugin();
    return filter;
}

bool TDllFilter::LoadPlugin()
{
    const QString failed = QStringLiteral("过滤插件没有成功装入!\r\n") + Path;
    // Only a regular file of the plug-in folder is ever loaded, by its canonical path, so no
    // search path and no link leading elsewhere can change what runs.
    const QFileInfo info(Path);
    if (const QString refusal = TFilterFactoryBase::PluginRefusal(Path); !refusal.isEmpty()) {
        TShareFunc::ShowInfo(failed + QStringLiteral("\r\n") + refusal);
        return false;
    }
    if (!info.isFile()) {
        TShareFunc::ShowInfo(failed);
        return false;
    }
    auto library = std::make_unique<QLibrary>(info.canonicalFilePath());
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
        TShareFunc::ShowInfo(failed);
        return false;
    }
    Handle = std::move(library);
    try {
        BindEntryPoints();
        if (Entry.SetIIWrapper)
            Entry.SetIIWrapper(TWrapper::Instance().Interface());
    } catch (const std::exception &) {
        TShareFunc::ShowInfo(QStringLiteral("定位应用入口函数失败!\r\n") + Path);
    }
    return true;
}

void InstallPluginFilters(TFilterFactoryBase::TPluginRegistry registry)
{
    TFilterFactoryBase::SetPluginCreator(
        [](const QString &name, const QString &path) {
            return std::unique_ptr<TFilter>(TDllFilter::CreatePlugin(name, path));
        },
        std::move(registry));
}
