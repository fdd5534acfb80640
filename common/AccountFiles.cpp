#include "AccountFiles.h"

#include "AppPath.h"
#include "FileIO.h"
#include "FileLock.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString kIniName = QStringLiteral("vqm.ini");
// What a first start writes into the data folder, with room to spare: the draw database with the
// history it carries (about 0.7 MB, its journal beside it while it is built) and the settings
// stores.
constexpr quint64 kFirstStartRoom = quint64(2) << 20;

bool IsReadableFile(const QString &name)
{
    const QFileInfo info(name);
    return info.isFile() && info.isReadable();
}

// Makes the account's data folder Folder (and those above it that are missing) private to the
// account. Raises FileIO::EFileError naming the folder and the reason.
void MakeDataFolder(const QString &folder)
{
    if (QString reason; !FileIO::MakeFolders(folder, reason, 0700))
        throw FileIO::EFileError(
            QStringLiteral("无法创建数据文件夹“%1”：%2").arg(QDir::toNativeSeparators(folder), reason));
}

// Why the folder Folder, the account's Kind of folder, may not be written: empty when it may.
QString WriteProblem(const QString &folder, const QString &kind)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0)
        return {};
    const int error = errno;
    return QStringLiteral("无法写入%1“%2”：%3").arg(kind, QDir::toNativeSeparators(folder), FileIO::SystemErrorText(error));
}

} // namespace

QString AccountIniFile()
{
    return AppPath::MakerConfigDir() + u'/' + kIniName;
}

bool WrittenByAnEarlierRun(const TExtIniFile &ini)
{
    const QString section = QStringLiteral("frmMain");
    return !ini.ReadString(section, QStringLiteral("Left"), QString()).isEmpty()
           && !ini.ReadString(section, QStringLiteral("Top"), QString()).isEmpty();
}

QString AccountIniFolderProblem()
{
    const QString folder = AppPath::MakerConfigDir();
    if (QString reason; !FileIO::MakeFolders(folder, reason, 0700))
        return QStringLiteral("无法创建配置文件夹“%1”：%2").arg(QDir::toNativeSeparators(folder), reason);
    return WriteProblem(folder, QStringLiteral("配置文件夹"));
}

QString AccountDataFolderProblem()
{
    try {
        MakeDataFolder(AppPath::AccountDataDir());
    } catch (const FileIO::EFileError &e) {
        return e.Message();
    }
    // The settings stores and their key live in the maker's folder above it.
    for (const QString &folder : {AppPath::MakerDataDir(), AppPath::AccountDataDir()})
        if (const QString problem = WriteProblem(folder, QStringLiteral("数据文件夹")); !problem.isEmpty())
            return problem;
    // A start that makes the draw database (the account's first) makes its stores too: on a disk
    // without room for them it would fail midway, file by file.
    if (!QFileInfo::exists(AppPath::AccountDataFile(QStringLiteral("Data/vqm.db")))) {
        const QString folder = AppPath::AccountDataDir();
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0
            && quint64(fs.f_bavail) * fs.f_frsize < kFirstStartRoom)
            return QStringLiteral("无法在数据文件夹“%1”中建立本账户的文件（需要约 %2 MB，只剩 %3 KB）：%4")
                .arg(QDir::toNativeSeparators(folder))
                .arg(kFirstStartRoom >> 20)
                .arg(quint64(fs.f_bavail) * fs.f_frsize >> 10)
                .arg(FileIO::SystemErrorText(ENOSPC));
    }
    return {};
}

QStringList TakeInEarlierFiles()
{
    const QString mark = AccountIniFile();
    if (QFileInfo::exists(mark))
        return {};
    const QString earlierIni = TShareFunc::AppPathFile(kIniName);
    bool iniIsEarlier = false;
    try {
        iniIsEarlier = IsReadableFile(earlierIni) && WrittenByAnEarlierRun(TExtIniFile(earlierIni));
    } catch (const FileIO::EFileError &) {
    }
    QStringList names;
    for (const char *name : {"Data/vqm.db", "LastProj.tmp", "LastBat.tmp", "LastBB.tmp", "Data/ZCMTSet.mtm"}) {
        if (IsReadableFile(TShareFunc::AppPathFile(QString::fromLatin1(name))))
            names << QString::fromLatin1(name);
    }
    if (!iniIsEarlier && names.isEmpty())
        return {};

    try {
        MakeDataFolder(AppPath::AccountDataDir());
    } catch (const FileIO::EFileError &e) {
        return {e.Message()};
    }
    // Two starts of the account at once take in one after the other, never over each other's
    // copies.
    const TFileLock lock = TFileLock::OnFolder(AppPath::AccountDataDir());
    if (!lock)
        return {lock.Reason()};
    if (QFileInfo::exists(mark))
        return {}; // another start took it in meanwhile
    // A file the account holds already stays: copies are put in place whole, so it is one a take-in
    // that was killed copied, or one the account made in a run that could not make the mark (its
    // configuration folder could not be used), which is the account's own.
    QStringList failures;
    for (const QString &name : std::as_const(names)) {
        const QString own = AppPath::AccountDataFile(name);
        if (QFileInfo::exists(own))
            continue;
        try {
            MakeDataFolder(QFileInfo(own).absolutePath());
            FileIO::CopyFileAtomic(TShareFunc::AppPathFile(name), own);
        } catch (const FileIO::EFileError &e) {
            failures << e.Message();
        }
    }
    if (!failures.isEmpty() || !AccountIniFolderProblem().isEmpty())
        return failures;
    try {
        if (iniIsEarlier)
            FileIO::CopyFileAtomic(earlierIni, mark);
        else
            FileIO::WriteBytesAtomic(mark, QByteArray());
    } catch (const FileIO::EFileError &e) {
        failures << e.Message();
    }
    return failures;
}
