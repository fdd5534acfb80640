#pragma once
// The maker's hosts. Every one of them is configuration with an empty default: with no host set,
// the network features fail the quiet way they fail when a host cannot be reached, and nothing
// leaves the machine.

#include <QString>

class TExtIniFile;

struct TWebHosts {
    QString ApiHost;      // host name (and ":port"), no scheme: API, draws, messages, reports
    QString UpdateHost;   // host name of the update information and the program list
    QString StaticHost;   // host name of static files
    QString WebSite;      // host name of the maker's web site
    QString AnalyticsUrl; // base URL of the usage-event collect endpoint, e.g. "https://host/"
};

// A copy of the current configuration (safe from any thread).
TWebHosts WebHosts();
void SetWebHosts(const TWebHosts &hosts);

// Reads the hosts from section "SYSTEM" of the program INI: "ApiHost", "UpdateHost", "StaticHost",
// "WebSite", "AnalyticsUrl" (all empty by default).
void LoadWebHosts(const TExtIniFile &ini);

// "http://" + WebSite + "/", or an empty text when no web site is configured.
QString WebSiteUrl();

// "http://" + UpdateHost + "/", or an empty text when no update host is configured.
QString UpdateHostUrl();

// The page where the user gets a newer version: the web site, else the update host; empty when
// neither is configured.
QString DownloadPageUrl();

// What a user is told when a command needs a host that is not set: Lead (what cannot be done),
// then where the host is set: section "SYSTEM", key Key of the program INI, its full path on a
// line of its own.
QString HostNotSetText(const QString &lead, const QString &key);
