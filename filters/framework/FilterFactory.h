#pragma once
// A filter set: an ordered list of filters with one total tolerance. It creates filters from their
// Chinese display names, gives the verdict for one bet (the one verdict every run, validation and
// assistant uses), prepares its filters before a run and keeps itself in the sections "过滤" and
// "容错" of a filter-plan file.

#include "Filter.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TCommFilterBase;
class TExtIniFile;

class TFilterFactoryBase
{
public:
    TFilterFactoryBase();
    virtual ~TFilterFactoryBase();
    TFilterFactoryBase(const TFilterFactoryBase &) = delete;
    TFilterFactoryBase &operator=(const TFilterFactoryBase &) = delete;

    int Count() const { return int(m_filters.size()); }
    // Nullptr for an index outside the list.
    TFilter *Items(int index) const;
    // The set owns the filter from then on.
    TFilter *Add(std::unique_ptr<TFilter> filter);
    void Clear();

    // The filter of that display name, created and appended when the set does not hold it yet.
    virtual TFilter *CreateByName(const QString &name) = 0;
    // A plug-in filter on a library; an existing filter of the same (trimmed, lower-cased) name is
    // returned instead.
    TFilter *AddPlugin(const QString &name, const QString &path);
    // The index of the first filter whose name equals Name ignoring ASCII case and surrounding
    // blanks (plug-in filters carry their names lower-cased), -1 when none.
    int IndexOfName(const QString &name) const;
    // A display name as the set compares it: trimmed, ASCII letters lower-cased (other letters
    // stay, as they did in the files this program exchanges plans with).
    static QString NameKey(const QString &name);

    void SetTotalTolerance(bool on, int min, int max);
    void GetTotalTolerance(bool &on, int &min, int &max) const;
    bool TotalTolOn() const { return m_totalOn; }
    int TotalMin() const { return m_totalMin; }
    int TotalMax() const { return m_totalMax; }
    // The range the last loaded file gave the total tolerance, also when it was stored as off
    // (the verdict then uses 0-0); 0-0 when the file had none.
    int StoredTotalMin() const { return m_storedMin; }
    int StoredTotalMax() const { return m_storedMax; }

    // The verdict for one bet. Filters are asked in order; the bet is rejected as soon as the sum
    // of their scores exceeds the total maximum or a filter outside the total tolerance fails, and
    // after the last filter when the sum is below the total minimum.
    bool IsRejectedBet(const TBetView &bet) const
    {
        bool rejected = false;
        const int sum = SumScores<true>(bet, rejected);
        return rejected || sum < m_totalMin;
    }
    // The sum that IsRejectedBet compares with the total range, over every filter (no early stop),
    // an outright reject (999999) counted as 1: what the total-tolerance history shows per draw.
    int TotalScore(const TBetView &bet) const
    {
        bool rejected = false;
        return SumScores<false>(bet, rejected);
    }
    int TotalScore(const QString &bet) const;
    // The same for a bet text.
    bool IsRejected(const QString &bet) const;

    // Resolves and prepares every filter against the context; a condition that does not prepare
    // asks whether to go on. The set keeps the context its filters were prepared against.
    bool PrepareAll(const TFilterContext &context);
    const TFilterContext &PreparedContext() const { return m_context; }
    // Binds every filter to Issue (TFilter::BindIssue): the set then judges as of that issue.
    void BindIssue(const QString &issue);
    // The issue of the last BindIssue since PrepareAll; empty while the set judges as of its
    // context's issue.
    const QString &BoundIssue() const { return m_boundIssue; }

    // The sections "过滤" and "容错". Saving replaces both sections (other sections of the file,
    // such as the bet plan's, stay); False with LastError when the file cannot be written or read.
    bool SaveToFile(const QString &fileName);
    // Clears the set first. False with LastError when the file cannot be read or the total
    // tolerance is not two integers (the total tolerance is then off, 0-0).
    bool LoadFromFile(const QString &fileName);
    QString LastError() const { return m_error; }

    // A condition longer than 2000 bytes (in its GBK form) goes into a temporary ".mod" file of
    // this program and its path stands in its place; a file that cannot be written keeps the text.
    static QString SpillCondition(const QString &text, const QString &name);
    // The condition a spill path stands for: the file's content when the program itself spilled
    // it and the file still exists, otherwise empty. Any other text is returned as it is.
    static QString ResolveCondition(const QString &text);

    // The plug-in filter of a display name and library; installed by the plug-in support. Without
    // it a plug-in filter is a filter that does not prepare.
    using TPluginCreator = std::function<std::unique_ptr<TFilter>(const QString &name, const QString &path)>;
    // The registration of a plug-in by its name (a name key), "" when there is none: the program
    // installs a look-up in its settings (FindPluginRegistration). Without it CreateByName knows
    // no plug-in.
    using TPluginRegistry = std::function<QString(const QString &name)>;
    static void SetPluginCreator(TPluginCreator creator, TPluginRegistry registry = {});
    static bool HasPluginCreator();

    // The library of a plug-in registration ("version&_&author&_&library"): its third part,
    // trimmed, relative to the program folder unless absolute. Plug-ins are loaded only from the
    // plug-in folder (program folder + "Com/"); a library anywhere else (".." and links resolved)
    // is refused. Path is the resolved library also when it is refused.
    // Reason, when given, gets why a library is refused (PluginRefusal).
    enum class TPluginPath { Missing, Refused, Accepted };
    static TPluginPath PluginLibraryPath(const QString &registration, QString &path, QString *reason = nullptr);
    // The same for the registration's third part alone (never Missing).
    static TPluginPath PluginFilePath(const QString &fileName, QString &path, QString *reason = nullptr);
    // Why the library at an absolute Path may not be loaded, as the message shows it after the
    // path; "" when it may. A plug-in runs inside the program with the user's rights, so only what
    // nobody else can change is loaded: a library below the plug-in folder (".." and links
    // resolved), that folder the program folder's own "Com" (no link, owned by the user or root),
    // and neither the library nor any folder from it up to "Com" writable by other users (through
    // its group too, unless that group is the user's own private group with no other member).
    static QString PluginRefusal(const QString &path);
    // The registration of a plug-in under "过滤插件" of Ini whose key matches Name ignoring ASCII
    // case; empty when there is none.
    static QString FindPluginRegistration(const TExtIniFile &ini, const QString &name);
    // The plug-in folder, without a trailing "/".
    static QString PluginFolder();
    // Whether an absolute path lies below the plug-in folder (".." and links resolved).
    static bool InPluginFolder(const QString &path);
    // The reason given for a library outside the plug-in folder.
    static QString OutsidePluginFolder();

protected:
    std::unique_ptr<TFilter> CreatePlugin(const QString &name, const QString &path) const;
    // The filter whose NameKey equals Key, or nullptr.
    TFilter *FindByKey(const QString &key) const;

private:
    // The scores the total tolerance sums, filter by filter in order: the one loop of the verdict
    // and of the total score, so the two cannot differ. For the verdict it stops as soon as the
    // bet is rejected (Rejected set); otherwise it runs over every filter with a 999999 as 1.
    template <bool Verdict>
    int SumScores(const TBetView &bet, bool &rejected) const
    {
        int sum = 0;
        for (const auto &f : m_filters) {
            const int s = f->TestBet(bet);
            if constexpr (Verdict) {
                sum += s;
                if (sum > m_totalMax || (s > 0 && !f->InTotalTolerance)) {
                    rejected = true;
                    return sum;
                }
            } else {
                sum += s == kScoreReject ? 1 : s;
            }
        }
        return sum;
    }

    std::vector<std::unique_ptr<TFilter>> m_filters;
    bool m_totalOn = false;
    int m_totalMin = 0;
    int m_totalMax = 0;
    int m_storedMin = 0;
    int m_storedMax = 0;
    QString m_error;
    TFilterContext m_context;
    QString m_boundIssue;
};

// A filter the program cannot run: a display name that is neither a filter of this edition nor
// an installed plug-in. It keeps its name and condition (a plan saved again keeps them), does not
// prepare, and keeps every bet.
class TPlaceholderFilter : public TFilter
{
public:
    explicit TPlaceholderFilter(const QString &name);
    int CalcBet(const TBetView &) override { return 0; }
    void Debug(const QString &, bool, TDebugResult &) override {}
    bool Prepare(const TFilterContext &) override { return false; }
};

// The filter set of this edition: display names mapped to the filter classes.
class TFilterFactory : public TFilterFactoryBase
{
public:
    TFilter *CreateByName(const QString &name) override;

    // The display names in the order they are tested: the filter catalogue's order.
    static const QStringList &DisplayNames();
    // The filter classes register their creators under their display names.
    using TCreator = std::unique_ptr<TFilter> (*)();
    static void RegisterClass(const QString &displayName, TCreator creator);
    // Whether a filter class stands behind the display name yet.
    static bool IsRegistered(const QString &displayName);
    // The display name a filter name (any case, blanks around) stands for when a filter class is
    // registered under it; "" otherwise.
    static QString RegisteredDisplayName(const QString &name);
};
