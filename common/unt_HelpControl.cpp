#include "unt_HelpControl.h"

#include "WebHosts.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

QString HelpTopicUrl(const QString &topic)
{
    const QString index = TShareFunc::AppPathFile(QStringLiteral("help/index.html"));
    if (QFileInfo(index).isFile()) {
        // Only a plain topic name may become a file name.
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
        QString page = index;
        if (plain.match(topic).hasMatch()) {
            const QString candidate = TShareFunc::AppPathFile(QStringLiteral("help/") + topic + QStringLiteral(".html"));
            if (QFileInfo(candidate).isFile())
                page = candidate;
        }
        return QUrl::fromLocalFile(page).toString();
    }
    const QString site = WebSiteUrl();
    if (site.isEmpty())
        return QString();
    return site + QStringLiteral("help/?") + QString::fromLatin1(QUrl::toPercentEncoding(topic));
}

void ShowHelpTopic(const QString &topic)
{
    const QString url = HelpTopicUrl(topic);
    if (!url.isEmpty())
        TShareFunc::BrowseUrl(url);
}

void THelpFun::ShowTopic(int number)
{
    ShowHelpTopic(QString::number(number));
}
