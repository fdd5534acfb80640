#pragma once
// The release check made once when the main window is first shown: the API host names the date
// of the newest release; "upgrader.cfg" in the account's data folder tells an outside updater which
// program this is; when the release is strictly newer than the installed one the user is asked
// whether to upgrade, and "升级" opens the download page. Nothing is downloaded or run.

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TUiHandOver;
struct TQzUpdaterData;

// A date "yyyy-mm-dd" (month and day may have one digit); nothing for any other text, a time of
// day after the date included.
std::optional<QDate> ParseDashDate(const QString &s);

// Both update checks of the program tell the user about a newer version at most once per run:
// the first that finds one claims the question.
class TNewVersionQuestion
{
public:
    TNewVersionQuestion() = delete;
    // True for the first claim of the run.
    static bool Claim();
    // The next finding asks again (a new run).
    static void Forget();
};

// A newer version is out. With a page to get it from (the web site, else the update host), Ask
// decides whether that page opens; without one the user is only told, never offered a page that
// does not exist.
void OfferNewVersionPage(const std::function<bool()> &ask);

class TQzUpdater : public QObject
{
    Q_OBJECT
public:
    // Asked on the user-interface thread before the upgrade starts; true lets it start.
    using TNewUpdateEvent = std::function<bool(TQzUpdater *sender)>;

    explicit TQzUpdater(QObject *owner = nullptr);
    ~TQzUpdater() override;

    // The application code sent to the server; the configuration's "app" and "exe".
    void SetApp(const QString &app);
    // The installed version; the configuration's "ver".
    void SetVersion(const QString &ver);
    // The installed release date, "yyyy-mm-dd".
    void SetVersionDate(const QString &date);
    QString App() const;

    // Starts one check on a thread of its own and returns at once. The thread keeps what it needs,
    // so the updater may go while it runs. Without an API host nothing is requested.
    void Check();

    // Time is strictly later than the installed release date; false when either is no date.
    bool IsNewer(const QString &time) const;
    // Writes "upgrader.cfg"; a failure is ignored.
    void SaveUpgraderConfig();
    static QString UpgraderConfigFile();
    // "升级提示": true when the user chooses "升级".
    bool ConfirmUpgrade();

    TNewUpdateEvent OnNewUpdateEvent;

Q_SIGNALS:
    // After every check, on the updater's thread.
    void CheckDone();

private:
    friend class TAsyncCallUpdater;
    // A newer release is out: ask (once per run) and open the download page.
    void NewUpdateFound();

    std::shared_ptr<TQzUpdaterData> m_data;
    std::shared_ptr<TUiHandOver> m_handOver;
};

// One check of an updater's data on a detached thread.
class TAsyncCallUpdater
{
public:
    static void Start(TQzUpdater *updater);

private:
    TAsyncCallUpdater(TQzUpdater *updater);
    void Execute();

    std::shared_ptr<TQzUpdaterData> m_data;
    std::shared_ptr<TUiHandOver> m_handOver;
    TQzUpdater *m_updater; // only for the calls handed to its thread
};
