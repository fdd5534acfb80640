#include "CommitJournal.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

namespace {

constexpr char kRecordPrefix[] = ".commit-";
// Appended to the name of a record whose commit ended while the folders of its files could not be
// forced: the next start removes it without judging the files, which later saves may have
// replaced (an undo would then take a file's newer content, or the file, away).
constexpr char kDoneSuffix[] = ".done";
constexpr char kWritesName[] = ".writing"; // NoteTemporaryFile: a line of device, inode and name
// A record: this line, the SHA-256 of the rest, then the files. A record cut short (a power cut
// while it was written, before any name was made) fails the sum and is left alone.
constexpr char kMagic[] = "vqm commit 1\n";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr qsizetype kSumSize = 32;
constexpr qint64 kMaxRecord = 1 << 20;
constexpr qint64 kMaxNotes = qint64(1) << 26; // a line per save of a run

std::atomic<QString (*)()> g_folder{nullptr};
std::atomic<void (*)()> g_stepHook{nullptr};
std::atomic<TForceCall> g_forceCall{nullptr};
std::atomic<unsigned> g_records{0};
std::atomic<bool> g_recordsLeft{false};

QByteArray Encode(const std::vector<TCommitFile> &files)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(files.size());
    for (const TCommitFile &f : files)
        out << f.Target << f.Fresh << f.Kept << f.Temporary << f.Device << f.Inode;
    return QByteArray(kMagic, kMagicSize) + QCryptographicHash::hash(body, QCryptographicHash::Sha256) + body;
}

// The files of a record; none when it is not whole.
std::vector<TCommitFile> Decode(const QByteArray &record)
{
    if (record.size() <= kMagicSize + kSumSize || !record.startsWith(QByteArrayView(kMagic, kMagicSize)))
        return {};
    const QByteArray body = record.mid(kMagicSize + kSumSize);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != record.mid(kMagicSize, kSumSize))
        return {};
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    std::vector<TCommitFile> files;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        TCommitFile f;
        in >> f.Target >> f.Fresh >> f.Kept >> f.Temporary >> f.Device >> f.Inode;
        files.push_back(f);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return files;
}

// Name is File's new content.
bool HoldsNewContent(const QByteArray &name, const TCommitFile &file)
{
    struct stat st {};
    return !name.isEmpty() && ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)
           && quint64(st.st_dev) == file.Device && quint64(st.st_ino) == file.Inode;
}

void RemoveKept(const TCommitFile &file)
{
    struct stat st {};
    if (!file.Kept.isEmpty() && ::lstat(file.Kept.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(file.Kept.constData());
}

// A commit the next start found: finished when every new content is there, renamed over its
// target in order; undone otherwise, or when a rename fails. Answers what the undo could not put
// back.
std::vector<TUnrestoredFile> Finish(const std::vector<TCommitFile> &files)
{
    for (const TCommitFile &f : files)
        if (HoldsNewContent(f.Temporary, f) && !HoldsNewContent(f.Fresh, f))
            std::rename(f.Temporary.constData(), f.Fresh.constData()); // killed before it was named
    bool done = std::all_of(files.cbegin(), files.cend(), [](const TCommitFile &f) {
        return HoldsNewContent(f.Fresh, f) || HoldsNewContent(f.Target, f);
    });
    for (const TCommitFile &f : files)
        if (done && HoldsNewContent(f.Fresh, f))
            done = std::rename(f.Fresh.constData(), f.Target.constData()) == 0;
    if (!done)
        return UndoCommit(files);
    for (const TCommitFile &f : files)
        RemoveKept(f);
    return {};
}

// The folders the files of a commit are in, each once.
std::vector<QByteArray> FoldersOf(const std::vector<TCommitFile> &files)
{
    std::vector<QByteArray> folders;
    for (const TCommitFile &f : files) {
        const QByteArray folder = f.Target.left(std::max<qsizetype>(f.Target.lastIndexOf('/'), 1));
        if (std::find(folders.cbegin(), folders.cend(), folder) == folders.cend())
            folders.push_back(folder);
    }
    return folders;
}

// Forces every folder of Folders to the disk; False when one could not be.
bool ForceFolders(const std::vector<QByteArray> &folders)
{
    bool forced = true;
    for (const QByteArray &folder : folders)
        forced = ForceFolderToDisk(folder) == 0 && forced;
    return forced;
}

// The notes of a run that ended (NoteTemporaryFile): each file still there goes.
void RemoveNotedTemporaryFiles(int folderFd)
{
    const QByteArray notes = ReadRunNote(folderFd, kWritesName, kMaxNotes);
    for (const QByteArray &line : notes.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        TCommitFile file;
        file.Device = fields[0].toULongLong();
        file.Inode = fields[1].toULongLong();
        const QByteArray name = line.mid(fields[0].size() + fields[1].size() + 2);
        if (name.startsWith('/') && HoldsNewContent(name, file))
            ::unlink(name.constData());
    }
    ::unlinkat(folderFd, kWritesName, 0); // done with
}

// The folder of records (with a trailing "/"); empty, with Failure when records are kept but no
// folder can be had, else without.
QByteArray FolderName(TRecordFailure *failure = nullptr)
{
    const auto folder = g_folder.load();
    try {
        return folder ? QFile::encodeName(folder()) : QByteArray();
    } catch (const ERecordsFolderNotForced &e) {
        if (failure) {
            failure->Record = e.Folder;
            failure->Error = e.Error;
            failure->FolderNotForced = true;
        }
    } catch (const std::exception &e) {
        if (failure)
            failure->Reason = QString::fromUtf8(e.what());
    }
    return QByteArray();
}

// Writes all of Bytes to Fd; 0, or the errno of the failed write.
int WriteWhole(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n <= 0)
            return errno != 0 ? errno : ENOSPC;
        data += n;
        left -= n;
    }
    return 0;
}

// The answer Error of a forcing as a fault: none when it was done or cannot be.
int Fault(int error)
{
    return CannotForce(error) ? 0 : error;
}

} // namespace

ERecordsFolderNotForced::ERecordsFolderNotForced(const QString &folder, int error)
    : std::runtime_error(folder.toStdString()), Folder(folder), Error(error)
{
}

bool TCommitJournal::Write(const std::vector<TCommitFile> &files, TRecordFailure &failure)
{
    const QByteArray folder = FolderName(&failure);
    if (folder.isEmpty())
        return failure.Reason.isEmpty() && failure.Error == 0;
    const QByteArray name =
        folder + kRecordPrefix + QByteArray::number(::getpid()) + '-' + QByteArray::number(++g_records);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : WriteWhole(fd, Encode(files));
    // As a database's journal: the record, and its name in the folder, on the disk before the first
    // name is made beside the user's files.
    if (error == 0)
        error = Fault(ForceToDisk(TForce::File, fd, name));
    if (fd >= 0)
        ::close(fd);
    if (error == 0)
        error = Fault(ForceFolderToDisk(folder));
    if (error != 0) {
        ::unlink(name.constData());
        failure.Record = QFile::decodeName(name);
        failure.Error = error;
        return false;
    }
    m_name = name;
    m_folders = FoldersOf(files);
    return true;
}

void TCommitJournal::Remove()
{
    if (m_name.isEmpty())
        return;
    // A record that goes before the renames are on the disk would leave a power cut a mixed set.
    if (ForceFolders(m_folders)) {
        ::unlink(m_name.constData());
    } else {
        // Not forced either: a file system that keeps its changes in order keeps this one after
        // the renames, so a power cut that loses them leaves the record as it was.
        std::rename(m_name.constData(), (m_name + kDoneSuffix).constData());
        g_recordsLeft = true;
    }
    m_name.clear();
    m_folders.clear();
}

bool CommitRecordsLeft()
{
    return g_recordsLeft;
}

std::vector<TUnrestoredFile> UndoCommit(const std::vector<TCommitFile> &files)
{
    std::vector<TUnrestoredFile> unrestored;
    for (const TCommitFile &f : files) {
        struct stat kept {};
        const bool hasKept = !f.Kept.isEmpty() && ::lstat(f.Kept.constData(), &kept) == 0 && S_ISREG(kept.st_mode);
        bool restored = true;
        if (HoldsNewContent(f.Target, f)) {
            restored = f.Kept.isEmpty() ? ::unlink(f.Target.constData()) == 0
                                        : std::rename(f.Kept.constData(), f.Target.constData()) == 0;
        } else if (hasKept) {
            struct stat target {};
            if (::lstat(f.Target.constData(), &target) != 0)
                restored = errno == ENOENT && std::rename(f.Kept.constData(), f.Target.constData()) == 0;
            else if (S_ISREG(target.st_mode))
                ::unlink(f.Kept.constData()); // the target still holds it, or the user put a file there
            else
                restored = false; // a folder took the target's name
        }
        if (!restored && hasKept) {
            unrestored.push_back({QFile::decodeName(f.Target), QFile::decodeName(f.Kept)});
            continue;
        }
        for (const QByteArray &name : {f.Fresh, f.Temporary})
            if (HoldsNewContent(name, f))
                ::unlink(name.constData());
    }
    return unrestored;
}

QString UnrestoredLines(const std::vector<TUnrestoredFile> &files)
{
    QString lines;
    for (const TUnrestoredFile &f : files)
        lines += QStringLiteral("\r\n%1 原来的内容保存在 %2").arg(f.Target, f.Kept);
    return lines;
}

QString UnrestoredAtStartText(const std::vector<TUnrestoredFile> &files)
{
    return QStringLiteral("程序上次运行时在保存文件的中途被中断，下列文件原来的内容未能恢复：") + UnrestoredLines(files)
           + QStringLiteral("\r\n请排除原因（例如文件所在的文件夹不允许写入，或已有同名的文件夹），程序下次启动时会再次恢复。");
}

std::vector<TUnrestoredFile> FinishInterruptedCommits(int folderFd)
{
    std::vector<TUnrestoredFile> unrestored;
    DIR *dir = ::fdopendir(::dup(folderFd));
    if (!dir)
        return unrestored;
    std::vector<QByteArray> records;
    while (const dirent *e = ::readdir(dir))
        if (std::strncmp(e->d_name, kRecordPrefix, sizeof kRecordPrefix - 1) == 0)
            records.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(records.begin(), records.end());
    for (const QByteArray &name : records) {
        if (name.endsWith(kDoneSuffix)) {
            ::unlinkat(folderFd, name.constData(), 0);
            continue;
        }
        const std::vector<TCommitFile> files = Decode(ReadRunNote(folderFd, name.constData(), kMaxRecord));
        std::vector<TUnrestoredFile> left;
        if (!files.empty()) {
            left = Finish(files);
            ForceFolders(FoldersOf(files));
        }
        if (left.empty())
            ::unlinkat(folderFd, name.constData(), 0);
        else
            unrestored.insert(unrestored.end(), left.cbegin(), left.cend()); // the next start tries again
    }
    RemoveNotedTemporaryFiles(folderFd);
    return unrestored;
}

void NoteTemporaryFile(const QByteArray &name, quint64 device, quint64 inode)
{
    const QByteArray folder = FolderName();
    if (folder.isEmpty() || !name.startsWith('/') || name.contains('\n'))
        return;
    AppendRunNote(folder + kWritesName,
                  QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' + name + '\n', true);
}

void SetForceCall(TForceCall call)
{
    g_forceCall.store(call);
}

int ForceToDisk(TForce what, int fd, const QByteArray &name)
{
    if (const TForceCall call = g_forceCall.load())
        return call(what, fd, name);
    errno = 0;
    if ((what == TForce::File ? ::fdatasync(fd) : ::fsync(fd)) == 0)
        return 0;
    return errno != 0 ? errno : EIO;
}

bool CannotForce(int error)
{
    // What fsync answers for a file or folder its file system does not force.
    return error == EINVAL || error == EROFS || error == ENOTSUP || error == ENOSYS;
}

int ForceFolderToDisk(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ForceToDisk(TForce::Folder, fd, folder);
    ::close(fd);
    return error;
}

bool ForceFolder(const QByteArray &folder)
{
    return Fault(ForceFolderToDisk(folder)) == 0;
}

void AppendRunNote(const QByteArray &file, const QByteArray &line, bool durable)
{
    struct stat st {};
    const bool made = durable && ::lstat(file.constData(), &st) != 0;
    const int fd = ::open(file.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (WriteWhole(fd, line) == 0 && durable && ForceToDisk(TForce::File, fd, file) == 0 && made)
        ForceFolder(file.left(file.lastIndexOf('/') + 1));
    ::close(fd);
}

QByteArray ReadRunNote(int folderFd, const char *name, qint64 maxSize)
{
    QByteArray note;
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return note;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() && st.st_size <= maxSize) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            note.append(buffer, n);
    }
    ::close(fd);
    return note;
}

void KeepCommitJournalsIn(QString (*folder)())
{
    g_folder.store(folder);
}

void SetCommitStepHook(void (*hook)())
{
    g_stepHook.store(hook);
}

void CommitStepDone()
{
    if (const auto hook = g_stepHook.load())
        hook();
}

} // namespace FileIO
