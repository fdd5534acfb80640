#include "AppPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {
QMutex g_lock;
QString g_programDir;
QString g_commonDataDir;
} // namespace

namespace AppPath {

QString ProgramDir()
{
    QMutexLocker lock(&g_lock);
    if (!g_programDir.isEmpty())
        return g_programDir;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramDir(const QString &dir)
{
    QMutexLocker lock(&g_lock);
    g_programDir = dir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString CommonDataDir()
{
    QMutexLocker lock(&g_lock);
    if (!g_commonDataDir.isEmpty())
        return g_commonDataDir;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void SetCommonDataDir(const QString &dir)
{
    QMutexLocker lock(&g_lock);
    g_commonDataDir = dir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString MakerDataDir()
{
    return CommonDataDir() + QStringLiteral("/qz");
}

QString NormalizeSeparators(const QString &name)
{
    QString s = name;
    s.replace(u'\\', u'/');
    return s;
}

QString ResolveUnder(const QString &base, const QString &relativeName)
{
    const QString rel = NormalizeSeparators(relativeName);
    if (QDir::isAbsolutePath(rel))
        return rel;
    QString path = base;
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QString next = path + u'/' + part;
        if (part != QLatin1String(".") && part != QLatin1String("..") && !QFileInfo::exists(next)) {
            const QDir dir(path);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                      | QDir::NoDotAndDotDot);
            for (const QString &e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = path + u'/' + e;
                    break;
                }
            }
        }
        path = next;
    }
    if (rel.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace AppPath
