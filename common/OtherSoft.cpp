#include "OtherSoft.h"

#include "AppPath.h"
#include "QzREST.h"
#include "TextCodec.h"
#include "WebHosts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Shipped with no programs: without the maker's reply only the web-site tile shows.
const char *const kBuiltInSoftList = "[]";

// An "exe" file holds one path; anything longer is not one.
constexpr qint64 kExeFileMaxBytes = 4096;

bool IsSoftId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(id).hasMatch();
}

bool IsRunnable(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString WebSiteSoftId()
{
    return QStringLiteral("www");
}

QList<TSoftEntry> ParseSoftList(const QString &json)
{
    QList<TSoftEntry> list;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    for (const QJsonValue &item : doc.array()) {
        const QJsonObject entry = item.toObject();
        const QString id = entry.value(QLatin1String("id")).toString();
        if (IsSoftId(id))
            list.append({id, entry.value(QLatin1String("name")).toString()});
    }
    list.append({WebSiteSoftId(), QStringLiteral("访问澜岳网站")});
    return list;
}

QList<TSoftEntry> LoadSoftList()
{
    QString text;
    const QString base = UpdateHostUrl();
    if (!base.isEmpty())
        HttpGetText(base + QStringLiteral("inf/soft.json"), true, text, kSoftListMaxBytes);
    if (text.isEmpty())
        text = QString::fromLatin1(kBuiltInSoftList);
    return ParseSoftList(text);
}

int SoftWindowHeight(int count)
{
    return (count + 2) / 3 * 90 + 45;
}

QString SoftDownloadUrl(const QString &id)
{
    const QString site = WebHosts().WebSite.trimmed();
    if (site.isEmpty() || !IsSoftId(id))
        return QString();
    return QStringLiteral("http://") + site + QStringLiteral("/down/qz") + id + QStringLiteral(".exe");
}

bool FindInstalledExe(const QString &id, QString &exePath)
{
    exePath.clear();
    if (!IsSoftId(id))
        return false;
    QFile file(AppPath::MakerDataDir() + QLatin1Char('/') + id + QStringLiteral("/exe"));
    if (!QFileInfo(file).isFile() || file.size() > kExeFileMaxBytes || !file.open(QIODevice::ReadOnly))
        return false;
    QString path = TextCodec::DecodeFileText(file.readAll());
    while (path.endsWith(QLatin1Char('\n')) || path.endsWith(QLatin1Char('\r')))
        path.chop(1);
    exePath = path;
    return IsRunnable(path);
}

TSoftAction SoftAction(const QString &id, QString &target)
{
    if (id == WebSiteSoftId()) {
        target = WebSiteUrl();
        return target.isEmpty() ? TSoftAction::None : TSoftAction::OpenSite;
    }
    if (FindInstalledExe(id, target))
        return TSoftAction::RunInstalled;
    target = SoftDownloadUrl(id);
    return target.isEmpty() ? TSoftAction::None : TSoftAction::Download;
}

bool RunInstalled(const QString &exePath)
{
    if (!IsRunnable(exePath))
        return false;
    const QFileInfo info(exePath);
    // An argument list, never a shell line: nothing in the path is expanded or run besides it.
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}
