#include "AutoUpgrader.h"

#include "ProductInfo.h"
#include "QzUpdater.h"
#include "WebHosts.h"
#include "WorkerThread.h"
#include "qzDown.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>

TAutoUpgrader::TAutoUpgrader(const QString &VersionDate, QObject *parent)
    : QObject(parent)
    , m_versionDate(VersionDate)
    , m_infoUrl(DefaultInfoUrl())
{
}

TAutoUpgrader::~TAutoUpgrader()
{
    if (m_worker.joinable())
        m_worker.join();
}

QString TAutoUpgrader::DefaultInfoUrl()
{
    const QString base = UpdateHostUrl();
    return base.isEmpty() ? QString() : base + QStringLiteral("inf/") + ProductInfo::ProgramCode() + QStringLiteral(".txt");
}

std::optional<QDate> TAutoUpgrader::ReleaseDate(const QByteArray &info)
{
    const QJsonDocument doc = QJsonDocument::fromJson(info);
    if (!doc.isObject())
        return std::nullopt;
    return ParseDashDate(doc.object().value(QStringLiteral("time")).toString());
}

bool TAutoUpgrader::IsNewer(const QByteArray &info, const QString &VersionDate)
{
    const std::optional<QDate> newest = ReleaseDate(info);
    const std::optional<QDate> installed = ParseDashDate(VersionDate);
    return newest && installed && *newest > *installed;
}

void TAutoUpgrader::CheckUpdate()
{
    if (m_checking)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_checking = true;
    const QString url = m_infoUrl;
    const QString versionDate = m_versionDate;
    m_worker = std::thread([this, url, versionDate] {
        bool newer = false;
        bool failed = true;
        RunThreadBody("qz-upgrader", [&] {
            if (!url.isEmpty()) {
                TqzDownText down;
                const QByteArray info = down.GetRaw(url);
                failed = !ReleaseDate(info);
                newer = IsNewer(info, versionDate);
            }
        });
        // The destructor joins this thread, so the object is alive while the call is queued;
        // a queued call to a deleted object is dropped.
        QMetaObject::invokeMethod(this, [this, newer, failed] { Finish(newer, failed); }, Qt::QueuedConnection);
    });
}

void TAutoUpgrader::Finish(bool newer, bool failed)
{
    m_checking = false;
    m_lastCheckFailed = failed;
    if (newer) {
        m_updateKnown = true;
        emit UpdateFound();
    }
    emit CheckDone();
}
