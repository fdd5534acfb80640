#include "WebHosts.h"

#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include "SharedSetting.h"

#include <QDir>

namespace {
TSharedSetting<TWebHosts> &Hosts()
{
    static auto *hosts = new TSharedSetting<TWebHosts>;
    return *hosts;
}
} // namespace

TWebHosts WebHosts()
{
    return Hosts().Get();
}

void SetWebHosts(const TWebHosts &hosts)
{
    Hosts().Set(hosts);
}

void LoadWebHosts(const TExtIniFile &ini)
{
    const QString section = QStringLiteral("SYSTEM");
    TWebHosts hosts;
    hosts.ApiHost = ini.ReadString(section, QStringLiteral("ApiHost"), QString()).trimmed();
    hosts.UpdateHost = ini.ReadString(section, QStringLiteral("UpdateHost"), QString()).trimmed();
    hosts.StaticHost = ini.ReadString(section, QStringLiteral("StaticHost"), QString()).trimmed();
    hosts.WebSite = ini.ReadString(section, QStringLiteral("WebSite"), QString()).trimmed();
    hosts.AnalyticsUrl = ini.ReadString(section, QStringLiteral("AnalyticsUrl"), QString()).trimmed();
    SetWebHosts(hosts);
}

QString WebSiteUrl()
{
    const QString site = WebHosts().WebSite;
    return site.isEmpty() ? QString() : QStringLiteral("http://") + site + QLatin1Char('/');
}

QString UpdateHostUrl()
{
    const QString host = WebHosts().UpdateHost;
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host + QLatin1Char('/');
}

QString DownloadPageUrl()
{
    const QString site = WebSiteUrl();
    return site.isEmpty() ? UpdateHostUrl() : site;
}

QString HostNotSetText(const QString &lead, const QString &key)
{
    return lead + QStringLiteral("\r\n请在下面文件的 [SYSTEM] 节中设置 %1：\r\n\r\n").arg(key)
           + QDir::toNativeSeparators(ProgramIniFile());
}
