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

bool TAutoUpgrader::IsNewer(const QByteArray &info, const QString &VersionDate)
{
    const QJsonDocument doc = QJsonDocument::fromJson(info);
    if (!doc.isObject())
        return false;
    const std::optional<QDate> newest = ParseDashDate(doc.object().value(QStringLiteral("time")).toString());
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
        RunThreadBody("qz-upgrader", [&] {
            if (!url.isEmpty()) {
                TqzDownText down;
                newer = IsNewer(down.GetRaw(url), versionDate);
            }
        });
        // The destructor joins this thread, so the object is alive while the call is queued;
        // a queued call to a deleted object is dropped.
        QMetaObject::invokeMethod(this, [this, newer] { Finish(newer); }, Qt::QueuedConnection);
    });
}

void TAutoUpgrader::Finish(bool newer)
{
    m_checking = false;
    if (newer) {
        m_updateKnown = true;
        emit UpdateFound();
    }
    emit CheckDone();
}
