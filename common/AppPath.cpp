#include "AppPath.h"

#include "ProductInfo.h"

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
QString g_configHomeDir;

// A folder a test or a portable install may point elsewhere: Slot when set, else the desktop's.
QString FolderOr(const QString &slot, QStandardPaths::StandardLocation desktops)
{
    QMutexLocker lock(&g_lock);
    return slot.isEmpty() ? QStandardPaths::writableLocation(desktops) : slot;
}

void SetFolder(QString &slot, const QString &dir)
{
    QMutexLocker lock(&g_lock);
    slot = dir.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}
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
    SetFolder(g_programDir, dir);
}

QString CommonDataDir()
{
    return FolderOr(g_commonDataDir, QStandardPaths::GenericDataLocation);
}

void SetCommonDataDir(const QString &dir)
{
    SetFolder(g_commonDataDir, dir);
}

QString MakerDataDir()
{
    return CommonDataDir() + QStringLiteral("/qz");
}

QString ConfigHomeDir()
{
    return FolderOr(g_configHomeDir, QStandardPaths::GenericConfigLocation);
}

void SetConfigHomeDir(const QString &dir)
{
    SetFolder(g_configHomeDir, dir);
}

QString MakerConfigDir()
{
    return ConfigHomeDir() + QStringLiteral("/qz");
}

QString AccountDataDir()
{
    return MakerDataDir() + u'/' + ProductInfo::ProgramCode();
}

QString AccountDataFile(const QString &relativeName)
{
    return ResolveUnder(AccountDataDir(), relativeName);
}

QString ClientIdIniFile()
{
    return ConfigHomeDir() + QStringLiteral("/Qz.ini");
}

bool IsAccountPath(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const auto within = [&clean](const QString &folder) {
        return clean == folder || clean.startsWith(folder + u'/');
    };
    // The account's folder the path lies in.
    QString account;
    if (!ConfigHomeDir().isEmpty()) {
        if (const QString ini = QDir::cleanPath(ClientIdIniFile()); clean == ini)
            account = ini;
        else if (const QString config = QDir::cleanPath(MakerConfigDir()); within(config))
            account = config;
    }
    if (const QString data = QDir::cleanPath(MakerDataDir()); account.isEmpty() && !CommonDataDir().isEmpty() && within(data))
        account = data;
    if (account.isEmpty())
        return false;
    // A program folder inside the account's (a portable install there) keeps its files as shipped.
    const QString program = QDir::cleanPath(ProgramDir());
    return !(program.size() > account.size() && within(program));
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
