/*
 * Checks in the background for a newer release and hands the results back through a UI hand-over
 * object. TQzUpdater and each TAsyncCallUpdater share one mutex-guarded TQzUpdaterData through
 * shared_ptr. Check starts a detached thread that fetches a JSON release record, first for
 * "app.version" and then for the plain app name. When a record arrives, the thread writes the
 * upgrader config file and compares the record's "time" with VersionDate. NewUpdateFound (when it
 * is newer) and CheckDone are posted to the hand-over. The constructor sets ExePath before any
 * SetApp, because SetApp copies it into Json.
 */
#include "QzUpdater.h"

#include "AppPath.h"
#include "FileIO.h"
#include "UiHandOver.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "qzDown.h"
#include "unt_ShareFunc.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <atomic>
#include <mutex>
#include <thread>

// What a check works on; shared by the updater and its thread.
struct TQzUpdaterData {
    // Mutable so the const accessors can lock it.
    mutable std::mutex Lock;
    QString App;
    QJsonObject Json; // exactly "app", "exe" and "ver"
    QString VersionDate;
    QString Version;
    QString ExePath;

    // Re-inserts "exe" each time, so Json always carries the current ExePath with the app name.
    void SetApp(const QString &app)
    {
        std::lock_guard<std::mutex> guard(Lock);
        App = app;
        Json.insert(QStringLiteral("app"), app);
        Json.insert(QStringLiteral("exe"), ExePath);
    }
    QString AppValue() const
    {
        std::lock_guard<std::mutex> guard(Lock);
        return App;
    }
    QString VersionValue() const
    {
        std::lock_guard<std::mutex> guard(Lock);
        return Version;
    }
    // The lock is held only to copy VersionDate; parsing runs unlocked. It is false whenever
    // either side fails to parse, so a missing or malformed date never triggers an update.
    bool IsNewer(const QString &time) const
    {
        QString installed;
        {
            std::lock_guard<std::mutex> guard(Lock);
            installed = VersionDate;
        }
        const std::optional<QDate> released = ParseDashDate(time);
        const std::optional<QDate> own = ParseDashDate(installed);
        return released && own && *released > *own;
    }
    // One line, compact, every non-ASCII character escaped, so that the file reads the same in
    // any code page.
    QString ConfigText() const
    {
        QByteArray json;
        {
            std::lock_guard<std::mutex> guard(Lock);
            json = QJsonDocument(Json).toJson(QJsonDocument::Compact);
        }
        QString text;
        for (const QChar c : QString::fromUtf8(json)) {
            if (c.unicode() < 0x80)
                text += c;
            else
                text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
        return text + QStringLiteral("\r\n");
    }
    void SaveConfig() const
    {
        try {
            // ConfigText is pure ASCII, so the code page of the write does not change its bytes.
            FileIO::WriteTextGbk(TQzUpdater::UpgraderConfigFile(), ConfigText());
        } catch (...) {
            // A data folder that cannot be written only loses the hand-over file.
        }
    }
};

namespace {
// Process-wide: once claimed, no updater asks again until Forget.
std::atomic<bool> g_newVersionAsked{false};

// Plain http. A reply that is not a JSON object fails the isObject checks in Execute.
QJsonDocument ReleaseInfo(const QString &apiHost, const QString &app)
{
    const QString url = QStringLiteral("http://") + apiHost + QStringLiteral("/cfg/updater.") + app;
    return QJsonDocument::fromJson(DownloadUtf8Text(url).toUtf8());
}
} // namespace

std::optional<QDate> ParseDashDate(const QString &s)
{
    // Anchored after trimming: a four-digit year and one- or two-digit month and day. QDate then
    // refuses impossible values such as month 13.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = pattern.match(s.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

void OfferNewVersionPage(const std::function<bool()> &ask)
{
    // The new version is installed by the user from its page; nothing is downloaded or run here.
    const QString page = DownloadPageUrl();
    // Ask runs only when a download page is configured.
    if (page.isEmpty())
        TShareFunc::ShowInfo(QStringLiteral("已有新版软件发布！"));
    else if (ask())
        TShareFunc::OpenDocument(page);
}

bool TNewVersionQuestion::Claim()
{
    // exchange returns the previous value, so exactly one caller gets true between calls to
    // Forget.
    return !g_newVersionAsked.exchange(true);
}

void TNewVersionQuestion::Forget()
{
    g_newVersionAsked = false;
}

TQzUpdater::TQzUpdater(QObject *owner)
    : QObject(owner)
    , m_data(std::make_shared<TQzUpdaterData>())
    , m_handOver(TUiHandOver::Create(this))
{
    m_data->ExePath = QCoreApplication::applicationFilePath();
    // The default handler asks the user. Replacing it, or clearing it, changes or suppresses the
    // question in NewUpdateFound.
    OnNewUpdateEvent = [](TQzUpdater *sender) { return sender->ConfirmUpgrade(); };
}

TQzUpdater::~TQzUpdater() = default;

void TQzUpdater::SetApp(const QString &app)
{
    m_data->SetApp(app);
}

void TQzUpdater::SetVersion(const QString &ver)
{
    // Also stored as "ver" in Json, so the config file carries it.
    std::lock_guard<std::mutex> guard(m_data->Lock);
    m_data->Version = ver;
    m_data->Json.insert(QStringLiteral("ver"), ver);
}

void TQzUpdater::SetVersionDate(const QString &date)
{
    std::lock_guard<std::mutex> guard(m_data->Lock);
    m_data->VersionDate = date;
}

QString TQzUpdater::App() const
{
    return m_data->AppValue();
}

// Returns at once; the outcome arrives later through the posted CheckDone.
void TQzUpdater::Check()
{
    TAsyncCallUpdater::Start(this);
}

bool TQzUpdater::IsNewer(const QString &time) const
{
    return m_data->IsNewer(time);
}

void TQzUpdater::SaveUpgraderConfig()
{
    m_data->SaveConfig();
}

QString TQzUpdater::UpgraderConfigFile()
{
    return AppPath::AccountDataFile(QStringLiteral("upgrader.cfg"));
}

bool TQzUpdater::ConfirmUpgrade()
{
    // Only the first choice (IDYES) counts as consent.
    return TShareFunc::AskChoice(QStringLiteral("升级提示"), QStringLiteral("已有新版软件发布，是否现在升级？"),
                                 QStringLiteral("升级"), QStringLiteral("稍候提醒"))
           == IDYES;
}

void TQzUpdater::NewUpdateFound()
{
    // The question is claimed before asking and not released here; only Forget allows another.
    if (!OnNewUpdateEvent || !TNewVersionQuestion::Claim())
        return;
    OfferNewVersionPage([this] { return OnNewUpdateEvent(this); });
}

// The shared pointers keep the data and hand-over alive on the thread; the updater itself is held
// only by raw pointer.
TAsyncCallUpdater::TAsyncCallUpdater(TQzUpdater *updater)
    : m_data(updater->m_data)
    , m_handOver(updater->m_handOver)
    , m_updater(updater)
{
}

void TAsyncCallUpdater::Start(TQzUpdater *updater)
{
    // The call object moves into the thread, which is detached so Check never waits. The lambda is
    // mutable because Execute is not const.
    std::thread([call = TAsyncCallUpdater(updater)]() mutable {
        RunThreadBody("qz-update", [&] { call.Execute(); });
    }).detach();
}

void TAsyncCallUpdater::Execute()
{
    TQzUpdater *updater = m_updater;
    try {
        const QString apiHost = WebHosts().ApiHost;
        if (!apiHost.isEmpty()) {
            const QString base = m_data->AppValue();
            // Example: app "qz" with version "3.1" is looked up as "qz.3.1". That name stays in
            // App and in the config when its record is found.
            m_data->SetApp(base + u'.' + m_data->VersionValue());
            QJsonDocument reply = ReleaseInfo(apiHost, m_data->AppValue());
            if (!reply.isObject()) {
                // Falls back to the base name, restoring App before the second lookup.
                m_data->SetApp(base);
                reply = ReleaseInfo(apiHost, base);
            }
            if (reply.isObject()) {
                // The config is saved for any record found, newer or not, with the app name that
                // produced it.
                m_data->SaveConfig();
                if (m_data->IsNewer(reply.object().value(QStringLiteral("time")).toString()))
                    m_handOver->Post([updater] { updater->NewUpdateFound(); });
            }
        }
    } catch (...) {
        // A failed check ends quietly.
    }
    // Posted on every path, failures included, after any NewUpdateFound post.
    m_handOver->Post([updater] { emit updater->CheckDone(); });
}
