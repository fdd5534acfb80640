#include "WebHosts.h"

#include "unt_IniFile.h"

#include <QMutex>

namespace {
// Never freed: worker threads may still read it while the process ends.
struct HostState {
    QMutex lock;
    TWebHosts hosts;
};
HostState &State()
{
    static HostState *state = new HostState;
    return *state;
}
} // namespace

TWebHosts WebHosts()
{
    HostState &s = State();
    QMutexLocker locker(&s.lock);
    return s.hosts;
}

void SetWebHosts(const TWebHosts &hosts)
{
    HostState &s = State();
    QMutexLocker locker(&s.lock);
    s.hosts = hosts;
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
