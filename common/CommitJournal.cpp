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
std::atomic<unsigned> g_records{0};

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
// target in order; undone otherwise, or when a rename fails.
void Finish(const std::vector<TCommitFile> &files)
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
    if (!done) {
        UndoCommit(files);
        return;
    }
    for (const TCommitFile &f : files)
        RemoveKept(f);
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
}

QByteArray FolderName()
{
    const auto folder = g_folder.load();
    try {
        return folder ? QFile::encodeName(folder()) : QByteArray();
    } catch (const std::exception &) { // no folder can be made
        return QByteArray();
    }
}

} // namespace

bool TCommitJournal::Write(const std::vector<TCommitFile> &files)
{
    const QByteArray folder = FolderName();
    if (folder.isEmpty())
        return false;
    const QByteArray name =
        folder + kRecordPrefix + QByteArray::number(::getpid()) + '-' + QByteArray::number(++g_records);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray record = Encode(files);
    const char *data = record.constData();
    qsizetype left = record.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n <= 0)
            break;
        data += n;
        left -= n;
    }
    const bool written = left == 0 && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(name.constData());
        return false;
    }
    m_name = name;
    return true;
}

void TCommitJournal::Remove()
{
    if (!m_name.isEmpty())
        ::unlink(m_name.constData());
    m_name.clear();
}

void UndoCommit(const std::vector<TCommitFile> &files, QString *message)
{
    for (const TCommitFile &f : files) {
        if (HoldsNewContent(f.Target, f)) {
            const bool restored = f.Kept.isEmpty() ? ::unlink(f.Target.constData()) == 0
                                                   : std::rename(f.Kept.constData(), f.Target.constData()) == 0;
            if (!restored && !f.Kept.isEmpty()) {
                if (message)
                    *message += QStringLiteral("\r\n%1 原来的内容保存在 %2")
                                    .arg(QFile::decodeName(f.Target), QFile::decodeName(f.Kept));
                continue;
            }
        } else {
            RemoveKept(f);
        }
        for (const QByteArray &name : {f.Fresh, f.Temporary})
            if (HoldsNewContent(name, f))
                ::unlink(name.constData());
    }
}

void FinishInterruptedCommits(int folderFd)
{
    DIR *dir = ::fdopendir(::dup(folderFd));
    if (!dir)
        return;
    std::vector<QByteArray> records;
    while (const dirent *e = ::readdir(dir))
        if (std::strncmp(e->d_name, kRecordPrefix, sizeof kRecordPrefix - 1) == 0)
            records.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(records.begin(), records.end());
    for (const QByteArray &name : records) {
        const std::vector<TCommitFile> files = Decode(ReadRunNote(folderFd, name.constData(), kMaxRecord));
        if (!files.empty())
            Finish(files);
        ::unlinkat(folderFd, name.constData(), 0);
    }
    RemoveNotedTemporaryFiles(folderFd);
}

void NoteTemporaryFile(const QByteArray &name, quint64 device, quint64 inode)
{
    const QByteArray folder = FolderName();
    if (folder.isEmpty() || !name.startsWith('/') || name.contains('\n'))
        return;
    AppendRunNote(folder + kWritesName,
                  QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' + name + '\n');
}

void AppendRunNote(const QByteArray &file, const QByteArray &line)
{
    const int fd = ::open(file.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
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
