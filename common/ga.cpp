#include "ga.h"

#include "AppPath.h"
#include "FileIO.h"
#include "ProductInfo.h"
#include "QzREST.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "unt_IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {
QString Enc(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The fetch threads still running. At exit they are aborted and waited for before the libraries'
// own clean-up runs under them (the clean-up is registered earlier, so it runs later).
struct TRunningFetches {
    std::mutex Lock;
    std::condition_variable Done;
    int Count = 0;
};

TRunningFetches &RunningFetches()
{
    static auto *running = new TRunningFetches; // never destroyed: threads may still use it at exit
    return *running;
}

void FinishFetchesAtExit()
{
    AbortHttpTransfers();
    TRunningFetches &running = RunningFetches();
    std::unique_lock<std::mutex> guard(running.Lock);
    running.Done.wait_for(guard, std::chrono::seconds(5), [&running] { return running.Count == 0; });
}

std::shared_future<void> ReadyFuture()
{
    std::promise<void> done;
    done.set_value();
    return done.get_future().share();
}
} // namespace

QString BuildUsageEventUrl(const TUsageEventParams &params, bool start)
{
    QString url = WebHosts().AnalyticsUrl;
    if (url.isEmpty())
        return QString();
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    const QString app = Enc(params.AppName);
    url += QStringLiteral("collect?v=1&t=event&tid=") + Enc(params.TrackingId);
    url += QStringLiteral("&ds=") + app;
    url += QStringLiteral("&cid=") + Enc(params.ClientId);
    url += QStringLiteral("&uid=") + Enc(params.UserId);
    url += QStringLiteral("&sr=%1x%2").arg(params.ScreenSize.width()).arg(params.ScreenSize.height());
    url += QStringLiteral("&aid=") + app;
    url += QStringLiteral("&av=") + Enc(params.AppVersion);
    url += QStringLiteral("&an=") + app;
    url += QStringLiteral("&ec=") + app;
    url += start ? QStringLiteral("&sc=start&ea=open") : QStringLiteral("&sc=end&ea=close");
    url += QStringLiteral("&cg1=") + Enc(params.ContentGroup);
    return url;
}

std::shared_future<void> TAnonymousThread::Start(const QString &url)
{
    if (url.isEmpty())
        return ReadyFuture();
    InitHttp();
    static const bool waitsAtExit = std::atexit(FinishFetchesAtExit) == 0;
    (void)waitsAtExit;
    TRunningFetches &running = RunningFetches();
    try {
        std::promise<void> done;
        std::shared_future<void> result = done.get_future().share();
        {
            std::lock_guard<std::mutex> guard(running.Lock);
            ++running.Count;
        }
        try {
            std::thread([url, done = std::move(done), &running]() mutable {
                RunThreadBody("qz-usage", [&] {
                    QString reply;
                    HttpGetText(url, true, reply);
                });
                done.set_value();
                std::lock_guard<std::mutex> guard(running.Lock);
                --running.Count;
                running.Done.notify_all();
            }).detach();
        } catch (...) {
            std::lock_guard<std::mutex> guard(running.Lock);
            --running.Count;
            throw;
        }
        return result;
    } catch (...) {
        // Usage counting is best effort and unseen: a thread that cannot start counts nothing.
        return ReadyFuture();
    }
}

TGTag::TGTag(TUsageEventParams params, QObject *owner)
    : QObject(owner), m_params(std::move(params))
{
    if (m_params.AppVersion.isEmpty())
        m_params.AppVersion = FileVersionText(QString(), true);
    // The build part is always sent as 0: 1.5.1.3 goes out as 1.5.1.0.
    QStringList parts = m_params.AppVersion.split(QLatin1Char('.'));
    if (parts.size() == 4)
        parts[3] = QStringLiteral("0");
    m_params.AppVersion = parts.join(QLatin1Char('.'));
    TAnonymousThread::Start(BuildUsageEventUrl(m_params, true));
}

TGTag::~TGTag()
{
    TAnonymousThread::Start(BuildUsageEventUrl(m_params, false)).wait_for(std::chrono::milliseconds(CloseWaitMs));
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString TQzFirstTime::MachineGuid()
{
    try {
        // A configuration home the program makes is the account's alone, as the desktop makes it.
        const QString dir = AppPath::ConfigHomeDir();
        if (QString reason; dir.isEmpty() || !FileIO::MakeFolders(dir, reason, 0700))
            return QString();
        TExtIniFile ini(AppPath::ClientIdIniFile());
        const QString section = QStringLiteral("sys");
        const QString ident = QStringLiteral("qz");
        QString guid = ini.ReadString(section, ident, QString());
        if (guid.isEmpty()) {
            guid = NewGuidText();
            ini.WriteString(section, ident, guid);
        }
        return guid;
    } catch (...) {
        // An unreadable Qz.ini gives no id; the caller then makes one of its own.
        return QString();
    }
}

QString TQzFirstTime::StoredGuid()
{
    try {
        const QString file = AppPath::ClientIdIniFile();
        if (AppPath::ConfigHomeDir().isEmpty() || !QFileInfo(file).isFile())
            return QString();
        return TExtIniFile(file).ReadString(QStringLiteral("sys"), QStringLiteral("qz"), QString());
    } catch (...) {
        return QString();
    }
}

QString ShortDateFormat()
{
    return QStringLiteral("yyyy-MM-dd");
}

QString TimeFormat()
{
    return QStringLiteral("H:mm:ss");
}

void ForceDateTimeFormat()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

bool ShellRun(const QString &fileName, const QString &params, bool /*hidden*/)
{
    // A bare name is looked up on the PATH and runs in the current folder.
    if (!fileName.contains(QLatin1Char('/')))
        return QProcess::startDetached(fileName, QProcess::splitCommand(params));
    const QFileInfo info(fileName);
    return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(params), info.absolutePath());
}

QString FileVersionText(const QString &fileName, bool withBuild)
{
    if (!fileName.isEmpty()
        && QFileInfo(fileName).canonicalFilePath() != QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath())
        return QString();
    QStringList parts = ProductInfo::Version().split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    parts = parts.mid(0, withBuild ? 4 : 3);
    return parts.join(QLatin1Char('.'));
}

void TerminateSelf(int exitCode)
{
    _exit(exitCode);
}
