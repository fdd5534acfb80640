#pragma once
// Filters users add as shared libraries ("过滤插件"). A TDllFilter loads its library from the
// plug-in folder and forwards every filter operation to the library's exports (vqm_plugin.h), so it
// takes part in filter runs, plans, the total tolerance and validation like a built-in filter. Its
// Condition is the plug-in's own settings text, stored in plans and handed back unparsed.
//
// A plug-in keeps its settings in its globals, shared by every filter object on the library: the
// library remembers which object's settings it holds, and an object that finds another's there
// sends its own again (SetLotInfo, SetFilterStr, VqmPrepare) before it scores or explains.

#include "Filter.h"
#include "FilterFactory.h"

#define VQM_PLUGIN_HOST
#include "vqm_plugin.h"

#include <QString>

#include <memory>
#include <vector>

class QLibrary;
struct TPluginLibraryState;

class TDllFilterBase : public TFilter
{
public:
    // The constructor the factory uses through TDllFilter::CreatePlugin: Name ("过滤插件" when
    // empty) and Path set, nothing loaded, every entry point unbound.
    TDllFilterBase(const QString &name, const QString &path);
    // Unbinds the entry points and releases the library when it was loaded.
    ~TDllFilterBase() override;

    // The entry points of the library's exports; null when it does not export one.
    struct TEntryPoints
    {
        VqmExecuteProc VqmExecute = nullptr;
        VqmFltDebugProc VqmFltDebug = nullptr;
        VqmDebugProc VqmDebug = nullptr;
        VqmOpenProc VqmOpen = nullptr;
        GetFilterStrProc GetFilterStr = nullptr;
        SetFilterStrProc SetFilterStr = nullptr;
        VqmPrepareProc VqmPrepare = nullptr;
        SetLotInfoProc SetLotInfo = nullptr;
        SetIIWrapperProc SetIIWrapper = nullptr;
        GetFilterNameProc GetFilterName = nullptr;
        GetVersionProc GetVersion = nullptr;
        GetAuthorProc GetAuthor = nullptr;
    };

    QString Path;                    // full path of the library
    std::unique_ptr<QLibrary> Handle; // the loaded library; null until loaded
    TEntryPoints Entry;

    // VqmExecute of the bet text; 0 (keep) without it.
    int CalcBet(const TBetView &bet) override;
    // VqmFltDebug through a sink of the host's, else VqmDebug's text as the note.
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;
    // SetLotInfo (the main window's lottery), SetFilterStr(Condition), then VqmOpen; when the user
    // confirmed, Condition := GetFilterStr. False without VqmOpen.
    bool Edit() override;
    bool IsValid() override { return true; }
    // SetLotInfo (the context's lottery), SetFilterStr(Condition), VqmPrepare. False also when the
    // library is not loaded or cannot score (no VqmExecute): the set then asks whether to go on.
    bool Prepare(const TFilterContext &context) override;
    // The plug-in judges as of Issue from now on; it is prepared again for it before its next call.
    void BindIssue(const QString &issue) override;

    virtual bool LoadPlugin() = 0;

protected:
    // Binds every export the loaded Handle offers.
    void BindEntryPoints();

private:
    // Sends this object's lottery and settings and prepares the plug-in; the library then holds
    // this object's settings.
    bool SendSettings();
    // SendSettings unless the library holds this object's settings already.
    void MakeCurrent();
    // The bet text of a view, NUL-terminated in a buffer of this object's.
    const char *BetText(const TBetView &bet);

    std::shared_ptr<TPluginLibraryState> m_library;
    TFilterContext m_context;
    QString m_issue; // the issue judged for: the context's, or the one bound since
    std::vector<char> m_bet;
};

class TDllFilter : public TDllFilterBase
{
public:
    using TDllFilterBase::TDllFilterBase;

    // A filter on the library Path, loaded at once (a library that does not load leaves it
    // unbound, after a message).
    static std::unique_ptr<TDllFilter> CreatePlugin(const QString &name, const QString &path);

    // Loads the library, only from the plug-in folder and only a regular file; binds its exports
    // and hands a plug-in that exports SetIIWrapper the callback interface. False, after the
    // message "过滤插件没有成功装入!" with the path (and, for a refused library, the reason),
    // when the library is refused or does not load.
    bool LoadPlugin() override;
};

// Makes TDllFilter the filter set's creator of plug-in filters, on the registrations Registry finds.
void InstallPluginFilters(TFilterFactoryBase::TPluginRegistry registry);
