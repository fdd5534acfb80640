#include "qztempfile.h"

#include "CommitJournal.h"
#include "FileIO.h"
#include "qzid.h"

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
#include <sys/file.h>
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
constexpr char kLockName[] = ".lock";
constexpr char kOutsideName[] = ".outside"; // work files of the run made outside its folder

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
}

// The process whose id a run folder carries still exists (or may: another user's process).
bool ProcessExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// This run's work folder and the lock it holds there while the process lives.
struct TRunDir {
    QString base;     // the system temporary folder the folders were made in
    QString userDir;  // "qz-<uid>", or this run's own folder when that one cannot be trusted
    bool ownUserDir = false;
    QString dir;
    // The same in the file system's form, ready for the end of the process, when Qt's own
    // conversions may already be gone.
    QByteArray userPath;
    QByteArray runName;
    int lockFd = -1;
    pid_t pid = 0;

    bool Usable(const QString &tempBase) const
    {
        return !dir.isEmpty() && base == tempBase && IsPrivateDir(QFile::encodeName(userDir)) && IsPrivateDir(QFile::encodeName(dir));
    }

    // The folder goes when its run ends; a forked child (which works in its parent's folder) leaves
    // it alone.
    void Release()
    {
        if (lockFd >= 0)
            ::close(lockFd);
        lockFd = -1;
        if (!runName.isEmpty() && pid == ::getpid()) {
            RemoveTree(userPath, runName);
            if (ownUserDir)
                ::rmdir(userPath.constData());
        }
        dir.clear();
        runName.clear();
    }

    void Start(const QString &tempBase)
    {
        Release();
        base = tempBase;
        pid = ::getpid();
        userDir = base + QStringLiteral("/qz-%1").arg(::getuid());
        ownUserDir = false;
        const QByteArray path = QFile::encodeName(userDir);
        if (!((::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && IsPrivateDir(path))) {
            QByteArray pattern = QFile::encodeName(base + QStringLiteral("/qz-%1-XXXXXX").arg(::getuid()));
            if (!::mkdtemp(pattern.data()))
                throw FileIO::EFileError(QStringLiteral("无法创建临时文件夹：%1").arg(userDir));
            userDir = QFile::decodeName(pattern);
            ownUserDir = true;
        }
        QByteArray pattern = QFile::encodeName(userDir + u'/' + QLatin1String(kRunPrefix) + QString::number(pid)
                                               + QStringLiteral("-XXXXXX"));
        if (!::mkdtemp(pattern.data()))
            throw FileIO::EFileError(QStringLiteral("无法创建临时文件夹：%1").arg(userDir));
        dir = QFile::decodeName(pattern);
        userPath = QFile::encodeName(userDir);
        runName = pattern.mid(pattern.lastIndexOf('/') + 1);
        // Held until the process ends, whatever way it ends; RemoveWorkFilesOfEndedRuns leaves the
        // folder of a run that holds it.
        lockFd = ::open((pattern + '/' + kLockName).constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFd);
            lockFd = -1;
        }
    }

    ~TRunDir() { Release(); }
};

TRunDir g_run;

// Commits of several files keep their records in the run's folder, where the next start finds
// them should the run be killed.
[[maybe_unused]] const bool g_journalsKept = (FileIO::KeepCommitJournalsIn(&WindowsTempDir), true);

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
    FileIO::AppendRunNote(QFile::encodeName(WindowsTempDir()) + kOutsideName, path + '\n');
}

} // namespace

QString WindowsTempDir()
{
    const QString base = QDir::tempPath();
    QMutexLocker lock(&g_dirLock);
    if (!g_run.Usable(base))
        g_run.Start(base);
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

void RemoveWorkFilesOfEndedRuns()
{
    const QByteArray userDir = QFile::encodeName(QDir::tempPath() + QStringLiteral("/qz-%1").arg(::getuid()));
    const int userFd = ::open(userDir.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (userFd < 0)
        return;
    struct stat st {};
    DIR *list = nullptr;
    if (::fstat(userFd, &st) == 0 && st.st_uid == ::getuid())
        list = ::fdopendir(::dup(userFd));
    std::string own;
    {
        QMutexLocker lock(&g_dirLock);
        own = g_run.runName.toStdString();
    }
    std::vector<std::string> ended;
    while (list) {
        const dirent *e = ::readdir(list);
        if (!e)
            break;
        const std::string name = e->d_name;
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
        if (name == own || (pid != ::getpid() && ProcessExists(pid))
            || ::fstatat(userFd, name.c_str(), &run, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISDIR(run.st_mode) || run.st_uid != ::getuid())
            continue;
        ended.push_back(name);
    }
    if (list)
        ::closedir(list);
    for (const std::string &name : ended) {
        const int runFd = ::openat(userFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (runFd < 0)
            continue;
        // A run of another process space may carry an id this one does not see: its lock tells.
        const int lockFd = ::openat(runFd, kLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
            FileIO::FinishInterruptedCommits(runFd);
            RemoveNotedFiles(runFd);
            RemoveTreeAt(userFd, name.c_str());
        }
        if (lockFd >= 0)
            ::close(lockFd);
        ::close(runFd);
    }
    ::close(userFd);
}
