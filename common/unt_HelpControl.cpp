/*
 * Turns a help topic into a URL. It tries a local page in the program's help folder (the topic's
 * .html page, else index.html), then the web site's help address with the topic percent-encoded.
 * If neither exists it returns an empty string, and ShowHelpTopic then opens nothing.
 */
#include "unt_HelpControl.h"

#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

QString HelpPageUrl(const QString &folder, const QString &page, const QString &fallback)
{
    // Only a bare file name of letters, digits, underscores and hyphens ending in .html is looked
    // up, so a name cannot point outside folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+\\.html$"));
    for (const QString &name : {page, fallback}) {
        const QString file = folder + u'/' + name;
        if (plain.match(name).hasMatch() && QFileInfo(file).isFile())
            return QUrl::fromLocalFile(file).toString();
    }
    return QString();
}

QString HelpTopicUrl(const QString &topic)
{
    const QString local = HelpPageUrl(TShareFunc::AppPathFile(QStringLiteral("help")), topic + QStringLiteral(".html"),
                                      QStringLiteral("index.html"));
    if (!local.isEmpty())
        return local;
    const QString site = WebSiteUrl();
    if (site.isEmpty())
        return QString();
    return site + QStringLiteral("help/?") + QString::fromLatin1(QUrl::toPercentEncoding(topic));
}

void ShowHelpTopic(const QString &topic)
{
    const QString url = HelpTopicUrl(topic);
    if (!url.isEmpty())
        TShareFunc::OpenDocument(url);
}

void THelpFun::ShowTopic(int number)
{
    ShowHelpTopic(QString::number(number));
}
