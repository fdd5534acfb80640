#include "AccountFiles.h"

#include "AppPath.h"
#include "FileIO.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kIniName = QStringLiteral("vqm.ini");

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

// The lock of the take-in, held on the account's data folder while the object lives: two starts
// of the account at once take in one after the other, never over each other's copies. A file
// system without locks leaves it to the files' atomic copies.
class TTakeInLock
{
public:
    explicit TTakeInLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TTakeInLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TTakeInLock(const TTakeInLock &) = delete;
    TTakeInLock &operator=(const TTakeInLock &) = delete;

private:
    int m_fd;
};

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
    const TTakeInLock lock(AppPath::AccountDataDir());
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
