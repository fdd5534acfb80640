#include "StatWebPages.h"

#include "AppPath.h"
#include "StatPage.h"

QString WebPagesFolder()
{
    return AppPath::AccountDataFile(QStringLiteral("Soft/www/"));
}

QString WebPicturesFolder()
{
    return WebPagesFolder() + QStringLiteral("pic/");
}

QString WebPageName(int n)
{
    return QStringLiteral("qz%1.htm").arg(n);
}

QString WebPictureName(int n)
{
    return QStringLiteral("pic/qz%1.png").arg(n);
}

QString WebTableTemplateFile()
{
    return SoftFile(QStringLiteral("qz.htm"));
}

QString WebChartTemplateFile()
{
    return SoftFile(QStringLiteral("ZAV.htm"));
}

QString BuildChartPage(const QString &templateText, const QString &caption, const QString &picture)
{
    const QString row = QStringLiteral("<tr><td><img src=\"") + picture.toHtmlEscaped() + QStringLiteral("\"></td></tr>");
    return FillStatTemplate(templateText, caption, row);
}
