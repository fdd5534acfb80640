#include "qztempfile.h"

#include "AppPath.h"
#include "FileIO.h"
#include "FileLock.h"
#include "ProductInfo.h"
#include "qzid.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <functional>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TQzTempFileList::~TQzTempFileList()
{
    DeleteAll();
}

void TQzTempFileList::Add(const QString &fileName)
{
    QMutexLocker lock(&m_lock);
    m_files.append(fileName);
    m_encoded.append(QFile::encodeName(fileName));
}

QStringList TQzTempFileList::Files() const
{
    QMutexLocker lock(&m_lock);
    return m_files;
}

void TQzTempFileList::DeleteAll()
{
    QList<QByteArray> names;
    {
        QMutexLocker lock(&m_lock);
        names.swap(m_encoded);
        m_files.clear();
    }
    for (const QByteArray &name : names)
        ::unlink(name.constData());
}

namespace {

constexpr char kRunPrefix[] = "run-";
constexpr char kNewRunPrefix[] = ".new-"; // a run folder being made, its lock not yet held
constexpr char kLockName[] = ".lock";
constexpr char kOutsideName[] = ".outside"; // work files of the run made outside its folder
constexpr char kJournalName[] = "journal";  // the folder of runs' records in the program's data folder

QMutex g_dirLock;
// The work files of this run (TempFileNames).
TQzTempFileList g_tempFiles;

// A folder we may keep private files in: a real folder (no link), ours, closed to others.
bool IsPrivateDir(const QByteArray &path)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

// Removes Name inside the folder ParentFd with everything in it, never following a link.
void RemoveTreeAt(int parentFd, const char *name)
{
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(parentFd, name, 0); // a file or a link
        return;
    }
    if (DIR *dir = ::fdopendir(fd)) {
        while (const dirent *e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                RemoveTreeAt(::dirfd(dir), e->d_name);
        }
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

// Removes Name inside the folder Parent, unless Parent itself is a link.
void RemoveTree(const QByteArray &parent, const QByteArray &name)
{
    const int fd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    RemoveTreeAt(fd, name.constData());
    ::close(fd);
}

// Whether Entry is a name the run made beside its work file Name while putting a file in place: the
// file's previous content under a second name (Name + ".~" + 8 characters, or + ".~" + 6 for a copy)
// or a temporary file being written (Name + "." + 6 characters). A run killed in mid-write leaves
// them behind.
bool IsLeftOverOf(const QByteArray &entry, const QByteArray &name)
{
    if (!entry.startsWith(name) || entry.size() <= name.size() || entry[name.size()] != '.')
        return false;
    const QByteArray suffix = entry.mid(name.size() + 1);
    const bool secondName = suffix.startsWith('~') && (suffix.size() == 7 || suffix.size() == 9);
    if (!secondName && suffix.size() != 6)
        return false;
    return std::all_of(suffix.cbegin() + (secondName ? 1 : 0), suffix.cend(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Deletes the files a run noted outside its folder (work files are named "~..."), with what it
// left beside them (IsLeftOverOf).
void RemoveNotedFiles(int runFd)
{
    const QByteArray list = FileIO::ReadRunNote(runFd, kOutsideName, std::numeric_limits<qint64>::max());
    std::map<QByteArray, std::vector<QByteArray>> byFolder;
    for (const QByteArray &path : list.split('\n')) {
        const qsizetype slash = path.lastIndexOf('/');
        if (!path.startsWith('/') || slash < 0 || !path.mid(slash + 1).startsWith('~'))
            continue;
        ::unlink(path.constData());
        byFolder[path.left(std::max<qsizetype>(slash, 1))].push_back(path.mid(slash + 1));
    }
    for (const auto &[folder, names] : byFolder) {
        DIR *dir = ::opendir(folder.constData());
        if (!dir)
            continue;
        std::vector<QByteArray> leftOver;
        while (const dirent *e = ::readdir(dir)) {
            const QByteArray entry(e->d_name);
            const auto isLeftOver = [&entry](const QByteArray &name) { return IsLeftOverOf(entry, name); };
            if (std::any_of(names.cbegin(), names.cend(), isLeftOver))
                leftOver.push_back(entry);
        }
        for (const QByteArray &entry : leftOver)
            ::unlinkat(::dirfd(dir), entry.constData(), 0);
        ::closedir(dir);
    }
    ::unlinkat(runFd, kOutsideName, 0); // done with
}

// The process whose id a run folder carries still exists (or may: another user's process).
bool ProcessExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Why a folder of the run could not be had: it cannot be made (or is not private), for the Reason
// the user reads; or forcing its name to the disk, in the folder Folder, failed with the errno
// Forcing.
struct TFolderFault {
    QString Reason;
    int Forcing = 0;
    QByteArray Folder;
};

// The fault of forcing the folder Folder to the disk: 0 when it is there, or its file system
// cannot force it.
int ForcingFault(const QByteArray &folder)
{
    const int error = FileIO::ForceFolderToDisk(folder);
    return FileIO::CannotForce(error) ? 0 : error;
}

// Makes a run folder in the folder Parent, "run-" + the process id + "-" + six random characters,
// and takes the lock in it that the run holds until it ends. The folder is made under a name a
// start does not take for a run's (".new-..."), and given its name once its lock is held, so a start
// never meets a live run's folder without its lock. Durable: the new name forced to the disk, and
// the folder removed again when that fails. False, with Fault, when no folder can be had.
bool MakeRunFolder(const QByteArray &parent, bool durable, QByteArray &runName, int &lockFd, TFolderFault &fault)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray made = parent + '/' + kNewRunPrefix + QByteArray::number(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(made.data())) {
            fault.Reason = FileIO::SystemErrorText(errno);
            return false;
        }
        const QByteArray hidden = made.mid(parent.size() + 1);
        const QByteArray name = kRunPrefix + hidden.mid(sizeof kNewRunPrefix - 1);
        const int fd = ::open((made + '/' + kLockName).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A file system without locks leaves the run to its process id.
        int error = fd < 0 ? errno : FileLock::Take(fd, false);
        const bool held = fd >= 0 && (error == 0 || FileLock::Unsupported(error));
        const QByteArray named = parent + '/' + name;
        if (held)
            error = FileIO::RenameNoReplace(made, named);
        const bool renamed = held && error == 0;
        const int forcing = renamed && durable ? ForcingFault(parent) : 0;
        fault.Folder = parent;
        if (renamed && forcing == 0) {
            runName = name;
            lockFd = fd;
            return true;
        }
        // A start took the folder for a killed run's meanwhile, or the name was taken: another one.
        if (fd >= 0)
            ::close(fd);
        RemoveTree(parent, renamed ? name : hidden);
        if (forcing != 0) {
            fault.Forcing = forcing;
            return false;
        }
        fault.Reason = FileIO::SystemErrorText(error);
    }
    return false;
}

// Folder with the folders above it that are missing, the last one and those of the account
// (AppPath::IsAccountPath) private (mode 0700). The name of each folder made is forced to the disk,
// and a folder whose name cannot be is removed again, so that the next try makes and forces it
// anew; the names of the folders found from Own on (the program's own) are forced too, as a removal
// can fail as well. False, with Fault, when it cannot be had.
bool MakeDurablePrivateDir(const QByteArray &folder, const QByteArray &own, TFolderFault &fault)
{
    qsizetype slash = 0;
    while (slash >= 0) {
        slash = folder.indexOf('/', slash + 1);
        const QByteArray path = slash < 0 ? folder : folder.left(slash);
        const bool made =
            ::mkdir(path.constData(), slash < 0 || AppPath::IsAccountPath(QFile::decodeName(path)) ? 0700 : 0777) == 0;
        if (!made && errno != EEXIST) {
            fault.Reason = FileIO::FolderFailureText(QFile::decodeName(folder), errno);
            return false;
        }
        if (!made && path != own && !path.startsWith(own + '/'))
            continue;
        const QByteArray parent = path.left(std::max<qsizetype>(path.lastIndexOf('/'), 1));
        if (const int forcing = ForcingFault(parent)) {
            if (made)
                ::rmdir(path.constData());
            fault.Forcing = forcing;
            fault.Folder = parent;
            return false;
        }
    }
    if (!IsPrivateDir(folder)) {
        struct stat st {};
        const bool folderOrLink = ::lstat(folder.constData(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
        fault.Reason = folderOrLink ? QStringLiteral("该文件夹不是当前用户专用的（属于其他用户，或是一个链接）")
                                    : FileIO::FolderFailureText(QFile::decodeName(folder), EEXIST);
        return false;
    }
    return true;
}

// A run's folder (its work folder, or its folder of records) and the lock it holds there while
// the process lives.
struct TRunDir {
    QString base;     // where the folders were made
    QString userDir;  // the folder of runs' folders, or this run's own when that one cannot be trusted
    bool ownUserDir = false;
    QString dir;
    // The same in the file system's form, ready for the end of the process, when Qt's own
    // conversions may already be gone.
    QByteArray userPath;
    QByteArray runName;
    int lockFd = -1;
    pid_t pid = 0;

    bool Usable(const QString &wanted) const
    {
        return !dir.isEmpty() && base == wanted && IsPrivateDir(QFile::encodeName(userDir)) && IsPrivateDir(QFile::encodeName(dir));
    }

    // The folder goes when its run ends; a forked child (which works in its parent's folder) leaves
    // it alone, and so does a run that left a record for the next start (a folder of its files
    // could not be forced to the disk): that start ends the run.
    void Release()
    {
        if (lockFd >= 0)
            ::close(lockFd);
        lockFd = -1;
        if (!runName.isEmpty() && pid == ::getpid() && !FileIO::CommitRecordsLeft()) {
            RemoveTree(userPath, runName);
            if (ownUserDir)
                ::rmdir(userPath.constData());
        }
        dir.clear();
        runName.clear();
    }

    void Begin(const QString &wanted, const QString &runsDir)
    {
        Release();
        base = wanted;
        pid = ::getpid();
        userDir = runsDir;
        ownUserDir = false;
    }

    // Its run folder in UserDir; Durable: its name forced to the disk. False, with Fault, when it
    // cannot be had.
    bool MakeRunFolder(bool durable, TFolderFault &fault)
    {
        const QByteArray path = QFile::encodeName(userDir);
        if (!::MakeRunFolder(path, durable, runName, lockFd, fault))
            return false;
        userPath = path;
        dir = userDir + u'/' + QFile::decodeName(runName);
        return true;
    }

    // The work folder: in the user's private folder "qz-<uid>" of the system temporary folder Base.
    void StartWork(const QString &tempBase)
    {
        Begin(tempBase, tempBase + QStringLiteral("/qz-%1").arg(::getuid()));
        const QByteArray path = QFile::encodeName(userDir);
        if (!((::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && IsPrivateDir(path))) {
            QByteArray pattern = QFile::encodeName(base + QStringLiteral("/qz-%1-XXXXXX").arg(::getuid()));
            if (!::mkdtemp(pattern.data()))
                throw FileIO::EFileError(QStringLiteral("无法创建临时文件夹：%1").arg(userDir));
            userDir = QFile::decodeName(pattern);
            ownUserDir = true;
        }
        if (TFolderFault fault; !MakeRunFolder(false, fault))
            throw FileIO::EFileError(QStringLiteral("无法创建临时文件夹：%1").arg(userDir));
    }

    // The folder of records: in the folder "journal" of the program's data folder DataDir, which a
    // restart of the machine keeps; the names of its folders forced to the disk, of those made and
    // of the maker's data folder and those below it that were there. False, with Fault, when it
    // cannot be had.
    bool StartJournal(const QString &dataDir, TFolderFault &fault)
    {
        Begin(dataDir, dataDir + u'/' + QLatin1String(kJournalName));
        if (!QDir::isAbsolutePath(dataDir)) {
            fault.Reason = QStringLiteral("不是完整的路径");
            return false;
        }
        return MakeDurablePrivateDir(QFile::encodeName(userDir), QFile::encodeName(AppPath::MakerDataDir()), fault)
               && MakeRunFolder(true, fault);
    }

    // The run folder's name when it is this process's own.
    QByteArray OwnRunName() const { return pid == ::getpid() ? runName : QByteArray(); }

    ~TRunDir() { Release(); }
};

TRunDir g_run;
// The run's folder of records; one per process, as each holds its own lock.
TRunDir g_journal;

// The program's data folder, whose "journal" holds the runs' folders of records.
QString ProgramDataDir()
{
    return AppPath::MakerDataDir() + u'/' + ProductInfo::ProgramCode();
}

// Whether the user was told that this run keeps its records in its work folder.
std::atomic<bool> g_toldRecordsInWork{false};

// Tells the user, once a run, that the folder of records Folder cannot be made (Reason) and the
// records are kept in the work folder Work, which a restart of the machine may empty.
void TellRecordsInWorkFolder(const QString &folder, const QString &reason, const QString &work)
{
    if (g_toldRecordsInWork.exchange(true))
        return;
    const QString text =
        QStringLiteral("无法创建数据文件夹“%1”：%2\r\n本次运行中，保存文件过程的记录改为存放在临时文件夹“%3”中；"
                       "如果保存文件的中途计算机停止运行，下次启动时可能无法恢复正在保存的文件。")
            .arg(folder, reason, QDir::cleanPath(work));
    // A save may run off the window thread (a filter run with a plug-in): the box is that thread's.
    TShareFunc::ShowWarningFromAnyThread(text);
}

// This run's folder of records (with a trailing "/"), where the next start finds what a run left
// beside the user's files should it be killed or the machine stop. When it cannot be made the work
// folder serves, and the user is told; when it was made but cannot be forced to the disk it raises
// FileIO::ERecordsFolderNotForced, and no save begins.
QString JournalDir()
{
    const QString dataDir = ProgramDataDir();
    TFolderFault fault;
    {
        QMutexLocker lock(&g_dirLock);
        if ((g_journal.Usable(dataDir) && g_journal.pid == ::getpid()) || g_journal.StartJournal(dataDir, fault))
            return g_journal.dir + u'/';
        g_journal.Release();
    }
    if (fault.Forcing != 0)
        throw FileIO::ERecordsFolderNotForced(QFile::decodeName(fault.Folder), fault.Forcing);
    const QString work = WindowsTempDir();
    TellRecordsInWorkFolder(RunJournalsDir(), fault.Reason, work);
    return work;
}

// Every save, of one file as of several, keeps its record in the run's folder of records.
[[maybe_unused]] const bool g_journalsKept = (FileIO::KeepCommitJournalsIn(&JournalDir), true);

// The file part of Name, or "tmp" when it has none.
QString TempBaseName(const QString &name)
{
    QString base = QDir::fromNativeSeparators(QString(name).replace(u'\\', u'/'));
    base = base.mid(base.lastIndexOf(u'/') + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        base = QStringLiteral("tmp");
    return base;
}

// Dir + "/~" + a stem from NextStem + "_" + the file part of Name, created with O_EXCL; a taken
// name moves on to the next stem.
QString CreateExclusive(const QString &dir, const QString &name, const std::function<QString()> &nextStem)
{
    const QString base = TempBaseName(name);
    QString prefix = dir;
    if (!prefix.endsWith(u'/'))
        prefix += u'/';
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString fileName = prefix + u'~' + nextStem() + u'_' + base;
        const int fd = ::open(QFile::encodeName(fileName).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return fileName;
        }
        if (errno != EEXIST)
            break;
    }
    throw FileIO::EFileError(QStringLiteral("无法创建临时文件：%1").arg(prefix + base));
}

// Dir + "/~" + id + "_" + the file part of Name, created with O_EXCL and listed.
QString CreateUnique(const QString &dir, const QString &name)
{
    const QString fileName = CreateExclusive(dir, name, [] { return NewObjectId(); });
    g_tempFiles.Add(fileName);
    return fileName;
}

std::atomic<quint32> g_tempCounter{0};

// Notes a work file made outside the run's folder in that folder (best effort).
void NoteOutsideFile(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    if (path.contains('\n'))
        return;
    QString folder;
    try {
        folder = JournalDir();
    } catch (const FileIO::ERecordsFolderNotForced &) {
        folder = WindowsTempDir(); // a note is not forced: the start ends the work folders' runs alike
    }
    FileIO::AppendRunNote(QFile::encodeName(folder) + kOutsideName, path + '\n');
}

// Acts on the folder Name inside the folder UserFd when its run ended: its lock is free (a folder
// without a lock lost it while it was being removed). The lock is held meanwhile, so no other start
// acts on it at the same time.
void IfRunEnded(int userFd, const std::string &name, const std::function<void(int runFd)> &act)
{
    const int runFd = ::openat(userFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (runFd < 0)
        return;
    const int lockFd = ::openat(runFd, kLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd < 0 ? errno == ENOENT : FileLock::Take(lockFd, false) == 0)
        act(runFd);
    if (lockFd >= 0)
        ::close(lockFd);
    ::close(runFd);
}

// Ends the runs whose folders are in the folder Path and whose lock no run holds: a save such a
// run was killed in is finished or undone by its record, and the files it noted go, with what it
// left beside them; then the folder goes, unless a previous content that could not be put back
// keeps it (added to Unrestored) for the next start. Own (this run's folder)
// and the folders of live runs stay; ByPid: a folder whose process id lives is a live run's.
// Folders a run did not finish making go when their lock is free.
void EndRunsIn(const QByteArray &path, const QByteArray &own, bool byPid,
               std::vector<FileIO::TUnrestoredFile> &unrestored)
{
    const int userFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (userFd < 0)
        return;
    struct stat st {};
    DIR *list = nullptr;
    if (::fstat(userFd, &st) == 0 && st.st_uid == ::getuid())
        list = ::fdopendir(::dup(userFd));
    std::vector<std::string> ended;
    std::vector<std::string> unmade;
    while (list) {
        const dirent *e = ::readdir(list);
        if (!e)
            break;
        const std::string name = e->d_name;
        if (name.rfind(kNewRunPrefix, 0) == 0) {
            unmade.push_back(name);
            continue;
        }
        if (name.rfind(kRunPrefix, 0) != 0)
            continue;
        const size_t dash = name.find('-', sizeof kRunPrefix - 1);
        const std::string digits = name.substr(sizeof kRunPrefix - 1, dash - (sizeof kRunPrefix - 1));
        if (dash == std::string::npos || digits.empty() || digits.size() > 9
            || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto pid = static_cast<pid_t>(std::stol(digits));
        struct stat run {};
        // A folder of this process's id but not its own was an ended run's: in a container or a
        // sandbox the program may start with the same id every time. Its lock tells below.
        if (name == own.toStdString() || (byPid && pid != ::getpid() && ProcessExists(pid))
            || ::fstatat(userFd, name.c_str(), &run, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(run.st_mode)
            || run.st_uid != ::getuid())
            continue;
        ended.push_back(name);
    }
    if (list)
        ::closedir(list);
    // A run of another process space may carry an id this one does not see: its lock tells.
    for (const std::string &name : ended)
        IfRunEnded(userFd, name, [&](int runFd) {
            const std::vector<FileIO::TUnrestoredFile> left = FileIO::FinishInterruptedCommits(runFd);
            RemoveNotedFiles(runFd);
            if (left.empty())
                RemoveTreeAt(userFd, name.c_str());
            unrestored.insert(unrestored.end(), left.cbegin(), left.cend());
        });
    // A run killed before its folder was named left it empty but for its lock.
    for (const std::string &name : unmade)
        IfRunEnded(userFd, name, [&](int runFd) {
            ::unlinkat(runFd, kLockName, 0);
            ::unlinkat(userFd, name.c_str(), AT_REMOVEDIR); // only when nothing else is there
        });
    ::close(userFd);
}

} // namespace

QString WindowsTempDir()
{
    const QString base = QDir::tempPath();
    QMutexLocker lock(&g_dirLock);
    if (!g_run.Usable(base))
        g_run.StartWork(base);
    return g_run.dir + u'/';
}

QStringList TempFileNames()
{
    return g_tempFiles.Files();
}

void DeleteTempFiles()
{
    g_tempFiles.DeleteAll();
}

QString NewTempFileName(const QString &name)
{
    return CreateUnique(WindowsTempDir(), name);
}

QString NewTempFileNameIn(const QString &dir, const QString &name)
{
    const QString fileName = CreateUnique(dir, name);
    if (QFileInfo(fileName).absolutePath() + u'/' != WindowsTempDir())
        NoteOutsideFile(fileName);
    return fileName;
}

void SeedTempFileCounter(quint32 seed)
{
    g_tempCounter.store(seed);
}

QString NewCountedTempFileIn(const QString &dir, const QString &name)
{
    const QString pid = QString::number(::getpid());
    return CreateExclusive(dir, name, [&pid] { return pid + u'_' + QString::number(++g_tempCounter); });
}

QString RunJournalsDir()
{
    return ProgramDataDir() + u'/' + QLatin1String(kJournalName);
}

std::vector<FileIO::TUnrestoredFile> RemoveWorkFilesOfEndedRuns()
{
    QByteArray ownWork;
    QByteArray ownJournal;
    {
        QMutexLocker lock(&g_dirLock);
        ownWork = g_run.runName;
        ownJournal = g_journal.OwnRunName();
    }
    std::vector<FileIO::TUnrestoredFile> unrestored;
    // The work folders go with the system's temporary folder at a restart of the machine, when
    // process ids start again: those tell a run that ended only until then.
    EndRunsIn(QFile::encodeName(QDir::tempPath() + QStringLiteral("/qz-%1").arg(::getuid())), ownWork, true,
              unrestored);
    EndRunsIn(QFile::encodeName(RunJournalsDir()), ownJournal, false, unrestored);
    return unrestored;
}
