#include "FileIO.h"

#include "AppPath.h"
#include "CommitJournal.h"
#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

EFileError::EFileError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString EFileError::Message() const
{
    return QString::fromStdString(what());
}

QByteArray ReadBytes(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("无法打开文件 %1：%2").arg(fileName, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("读取文件 %1 出错：%2").arg(fileName, f.errorString()));
    return data;
}

namespace {

QString WriteErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("写入文件 %1 出错：%2").arg(fileName, reason);
}

QString SaveErrorText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("无法保存文件 %1：%2").arg(fileName, reason);
}

// strerror_r comes in two forms: the XSI one answers 0 and fills the buffer, the GNU one answers
// the text.
[[maybe_unused]] const char *ErrnoText(int result, const char *buffer)
{
    return result == 0 ? buffer : nullptr;
}

[[maybe_unused]] const char *ErrnoText(const char *text, const char *)
{
    return text;
}

// Drops a temporary file that will not be put in place; its target stays as it was.
void Drop(QSaveFile &file)
{
    file.cancelWriting();
    file.commit();
}

// Source block by block into Out, which writes Dest; False with Error set when a block fails.
bool CopyBlocks(const QString &source, QFileDevice &out, const QString &dest, QString &error)
{
    constexpr qint64 kBlock = 1 << 20;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法打开文件 %1：%2").arg(source, in.errorString());
        return false;
    }
    QByteArray block;
    while (!in.atEnd()) {
        block = in.read(kBlock);
        if (in.error() != QFileDevice::NoError) {
            error = QStringLiteral("读取文件 %1 出错：%2").arg(source, in.errorString());
            return false;
        }
        QString reason;
        if (!WriteAll(out, block, reason)) {
            error = WriteErrorText(dest, reason);
            return false;
        }
    }
    return true;
}

// A name beside Target for a file of a commit: Target + ".~" + eight hexadecimal digits, free
// now and not among Taken.
QByteArray FreeNameBeside(const QByteArray &target, const std::vector<QByteArray> &taken)
{
    QByteArray name;
    struct stat st {};
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = target + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        if (::lstat(name.constData(), &st) != 0 && std::find(taken.cbegin(), taken.cend(), name) == taken.cend())
            break;
    }
    return name; // made exclusively: a name taken meanwhile fails its step
}

// Target's present content under the new name Name: a hard link, or a copy where the file system
// has none. False, with Reason, when neither can be made.
bool KeepUnder(const QByteArray &target, const QByteArray &name, QString &reason)
{
    if (::link(target.constData(), name.constData()) == 0)
        return true;
    if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) {
        reason = SystemErrorText(errno);
        return false;
    }
    QFile copy(QFile::decodeName(name));
    errno = 0;
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        reason = FailureText(errno, copy);
        return false;
    }
    if (CopyBlocks(QFile::decodeName(target), copy, copy.fileName(), reason)) {
        errno = 0;
        if (copy.flush())
            return true;
        reason = FailureText(errno, copy);
    }
    copy.close();
    copy.remove();
    return false;
}

// The file File writes to (a QSaveFile's temporary file) when it has a name, and what tells it;
// empty for an unnamed file (a file system that has them). False when File has no open file.
bool WrittenFile(const QFileDevice &file, QByteArray &name, struct stat &own)
{
    name.clear();
    errno = EBADF;
    if (file.handle() < 0 || ::fstat(file.handle(), &own) != 0)
        return false;
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + QByteArray::number(file.handle())).constData(), path,
                                      sizeof path - 1);
    struct stat named {};
    if (length > 0) {
        path[length] = '\0';
        if (::lstat(path, &named) == 0 && named.st_dev == own.st_dev && named.st_ino == own.st_ino)
            name = path;
    }
    return true;
}

// The finished content of File (the commit's file F) under its new name beside its target, File
// let go: its temporary file renamed when it has a name, else linked there. An unnamed file is let
// go first and linked through a descriptor of its own: letting go of a QSaveFile forces its file to
// the disk once more, which costs next to nothing before the link changes the file.
bool NameFinished(QSaveFile &file, const TCommitFile &f, QString &reason)
{
    bool named = false;
    int error = 0;
    if (!f.Temporary.isEmpty()) {
        // Never over a file that took the name meanwhile.
        error = RenameNoReplace(f.Temporary, f.Fresh);
        named = error == 0;
        Drop(file);
    } else {
        const int fd = ::dup(file.handle());
        Drop(file);
        named = fd >= 0
                && ::linkat(AT_FDCWD, ("/proc/self/fd/" + QByteArray::number(fd)).constData(), AT_FDCWD,
                            f.Fresh.constData(), AT_SYMLINK_FOLLOW) == 0;
        error = errno;
        if (fd >= 0)
            ::close(fd);
    }
    if (!named)
        reason = SystemErrorText(error);
    return named;
}

} // namespace

int RenameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // No such rename here: a link fails on a name that is taken, as the rename would.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
        return errno;
    // A folder, or a file system without links either: the name is looked at first, which is all
    // such a file system allows.
    if (struct stat st {}; ::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int RenameNoReplace(const QString &from, const QString &to)
{
    return RenameNoReplace(QFile::encodeName(from), QFile::encodeName(to));
}

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘空间不足");
    case EFBIG:
        return QStringLiteral("文件超过系统允许的大小");
    default:
        break;
    }
    char buffer[256] = {};
    const char *text = ErrnoText(strerror_r(error, buffer, sizeof buffer), buffer);
    return text && *text ? QString::fromLocal8Bit(text) : QStringLiteral("系统错误 %1").arg(error);
}

QString FailureText(int error, const QFileDevice &file)
{
    return error != 0 ? SystemErrorText(error) : file.errorString();
}

QString FolderFailureText(const QString &folder, int error)
{
    if (error == EEXIST || error == ENOTDIR) {
        // The first name on the way that is there but is no folder (a link is followed).
        const QByteArray path = QFile::encodeName(folder);
        for (qsizetype slash = 0; slash >= 0;) {
            slash = path.indexOf('/', slash + 1);
            const QByteArray part = slash < 0 ? path : path.left(slash);
            struct stat st {};
            if (::lstat(part.constData(), &st) != 0)
                break;
            if (::stat(part.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return QStringLiteral("文件“%1”占用了文件夹的位置").arg(QFile::decodeName(part));
        }
    }
    return SystemErrorText(error);
}

bool MakeFolders(const QString &folder, QString &reason, unsigned mode)
{
    if (AppPath::IsAccountPath(folder))
        mode = 0700; // and so is each folder made above it (a new data home's, as the desktop makes one)
    const QByteArray path = QFile::encodeName(folder);
    for (qsizetype slash = 0; slash >= 0;) {
        slash = path.indexOf('/', slash + 1);
        const QByteArray part = slash < 0 ? path : path.left(slash);
        struct stat st {};
        if (part.isEmpty() || ::mkdir(part.constData(), static_cast<mode_t>(mode)) == 0)
            continue;
        // A folder that is there already answers EEXIST, or on some file systems another error.
        const int error = errno;
        if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        reason = FolderFailureText(folder, error);
        return false;
    }
    return true;
}

void KeepAccountPathPrivate(const QString &path)
{
    if (!AppPath::IsAccountPath(path))
        return;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(name.constData(), st.st_mode & 0700);
}

void MakeAccountFilePrivate(const QString &path)
{
    if (!AppPath::IsAccountPath(path))
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else
        KeepAccountPathPrivate(path);
}

bool OpenFile(QFileDevice &file, QIODevice::OpenMode mode, QString &reason)
{
    errno = 0;
    if (file.open(mode)) {
        // A temporary file with a name beside the target goes at the next start should the run
        // be killed while it writes.
        QByteArray name;
        struct stat st {};
        if (qobject_cast<QSaveFile *>(&file)) {
            // The account's file is its alone, whatever the file it replaces allowed.
            if (AppPath::IsAccountPath(file.fileName()))
                ::fchmod(file.handle(), 0600);
            if (WrittenFile(file, name, st) && !name.isEmpty())
                NoteTemporaryFile(name, st.st_dev, st.st_ino);
            CommitStepDone();
        }
        return true;
    }
    reason = FailureText(errno, file);
    return false;
}

void OpenForWriting(QFileDevice &file, const QString &name, QIODevice::OpenMode mode)
{
    QString reason;
    if (!OpenFile(file, mode, reason))
        throw EFileError(QStringLiteral("无法创建文件 %1：%2").arg(name, reason));
}

bool WriteAll(QFileDevice &file, const char *data, qint64 size, QString &reason)
{
    while (size > 0) {
        errno = 0;
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            reason = FailureText(errno, file);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool WriteAll(QFileDevice &file, const QByteArray &bytes, QString &reason)
{
    return WriteAll(file, bytes.constData(), bytes.size(), reason);
}

void FinishSaveFile(QSaveFile &file)
{
    QString reason;
    errno = 0;
    if (file.error() != QFileDevice::NoError)
        reason = file.errorString(); // a write failed before, and its caller went on
    else if (!file.flush())
        reason = FailureText(errno, file);
    else if (const int error =
                 file.handle() < 0 ? 0 : ForceToDisk(TForce::File, file.handle(), QFile::encodeName(file.fileName()));
             error != 0 && !CannotForce(error))
        reason = SystemErrorText(error);
    if (reason.isEmpty()) {
        CommitStepDone();
        return;
    }
    Drop(file);
    throw EFileError(WriteErrorText(file.fileName(), reason));
}

void CommitSaveFiles(const std::vector<QSaveFile *> &files)
{
    // The steps, each of which a kill may end: the record written (TCommitJournal); the previous
    // content of every target but the last kept aside under a name of its own; every new content
    // named beside its target; the new contents renamed over their targets in order; the kept
    // contents and the record removed. The next start finishes a commit whose new contents are all
    // there and undoes one where one is missing (FinishInterruptedCommits). The last target needs
    // no kept content: once it is replaced, all are. A save of one file takes the same steps: its
    // new content gets a name beside its target only once the record can tell it.
    std::vector<TCommitFile> plan(files.size());
    std::vector<QByteArray> taken;
    for (size_t i = 0; i < files.size(); ++i) {
        // The file the target names (a symbolic link followed, as QSaveFile does).
        const QFileInfo target(files[i]->fileName());
        TCommitFile &f = plan[i];
        f.Target = QFile::encodeName(target.exists() ? target.canonicalFilePath() : target.absoluteFilePath());
        taken.push_back(f.Fresh = FreeNameBeside(f.Target, taken));
        if (i + 1 < files.size() && target.exists())
            taken.push_back(f.Kept = FreeNameBeside(f.Target, taken));
        // What a caller wrote but did not finish is written out, and a failed write refused, as
        // QSaveFile::commit() does.
        struct stat st {};
        errno = 0;
        QString reason;
        if (files[i]->error() != QFileDevice::NoError)
            reason = files[i]->errorString();
        else if (!files[i]->flush())
            reason = FailureText(errno, *files[i]);
        else if (!WrittenFile(*files[i], f.Temporary, st))
            reason = SystemErrorText(errno);
        if (!reason.isEmpty()) {
            for (QSaveFile *file : files)
                Drop(*file);
            throw EFileError(SaveErrorText(files[i]->fileName(), reason));
        }
        f.Device = st.st_dev;
        f.Inode = st.st_ino;
    }
    TCommitJournal journal;
    // Undoes what was done, the files from Unnamed on still in their temporary files.
    const auto fail = [&](size_t unnamed, const QString &message) {
        const QString unrestored = UnrestoredLines(UndoCommit(plan));
        for (size_t j = unnamed; j < files.size(); ++j)
            Drop(*files[j]);
        journal.Remove();
        throw EFileError(message + unrestored);
    };
    // No commit without its record: every file stays as it was.
    if (TRecordFailure failure; !journal.Write(plan, failure)) {
        QStringList targets;
        for (QSaveFile *file : files) {
            targets << file->fileName();
            Drop(*file);
        }
        const QString text = failure.FolderNotForced
                                 ? QStringLiteral("无法写入保存过程的记录，文件夹 %1 未能写入磁盘：%2")
                                 : QStringLiteral("无法写入保存过程的记录 %1：%2");
        throw EFileError(SaveErrorText(targets.join(QStringLiteral("、")),
                                       failure.Error == 0 ? failure.Reason
                                                          : text.arg(failure.Record, SystemErrorText(failure.Error))));
    }
    CommitStepDone();
    for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].Kept.isEmpty())
            continue;
        if (QString reason; !KeepUnder(plan[i].Target, plan[i].Kept, reason)) {
            for (size_t j = i; j < plan.size(); ++j)
                plan[j].Kept.clear(); // not made: not the commit's to remove
            fail(0, SaveErrorText(files[i]->fileName(), reason));
        }
        CommitStepDone();
    }
    for (size_t i = 0; i < plan.size(); ++i) {
        if (QString reason; !NameFinished(*files[i], plan[i], reason))
            fail(i + 1, SaveErrorText(files[i]->fileName(), reason));
        CommitStepDone();
    }
    for (size_t i = 0; i < plan.size(); ++i) {
        if (std::rename(plan[i].Fresh.constData(), plan[i].Target.constData()) != 0)
            fail(files.size(), SaveErrorText(files[i]->fileName(), SystemErrorText(errno)));
        CommitStepDone();
    }
    for (const TCommitFile &f : plan) {
        if (f.Kept.isEmpty())
            continue;
        ::unlink(f.Kept.constData());
        CommitStepDone();
    }
    journal.Remove();
}

void CommitSaveFile(QSaveFile &file)
{
    FinishSaveFile(file);
    CommitSaveFiles({&file});
}

void CommitWorkCopy(QTemporaryFile &work, const QString &target)
{
    errno = 0;
    if (!work.flush())
        throw EFileError(WriteErrorText(target, FailureText(errno, work)));
    work.close();
    if (std::rename(QFile::encodeName(work.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw EFileError(SaveErrorText(target, SystemErrorText(errno)));
    work.setAutoRemove(false);
}

void WriteBytesAtomic(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    OpenForWriting(f, fileName);
    QString reason;
    if (!WriteAll(f, bytes, reason)) {
        Drop(f);
        throw EFileError(WriteErrorText(fileName, reason));
    }
    CommitSaveFile(f);
}

void CopyFileAtomic(const QString &source, const QString &dest)
{
    QSaveFile out(dest);
    OpenForWriting(out, dest);
    QString error;
    if (!CopyBlocks(source, out, dest, error)) {
        Drop(out);
        throw EFileError(error);
    }
    CommitSaveFile(out);
}

void CopyWorkFile(const QString &source, const QString &dest)
{
    QTemporaryFile out(dest + QStringLiteral(".XXXXXX"));
    OpenForWriting(out, dest, QIODevice::ReadWrite);
    QString error;
    if (!CopyBlocks(source, out, dest, error))
        throw EFileError(error); // the temporary copy goes with Out
    CommitWorkCopy(out, dest);
}

void MoveFileAtomic(const QString &source, const QString &dest)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(dest).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw EFileError(SaveErrorText(dest, SystemErrorText(errno)));
    CopyFileAtomic(source, dest);
    QFile::remove(source);
}

QString ReadText(const QString &fileName)
{
    return TextCodec::DecodeFileText(ReadBytes(fileName));
}

void WriteTextGbk(const QString &fileName, const QString &text)
{
    WriteBytesAtomic(fileName, TextCodec::EncodeGbk(text));
}

void LetOversizedWritesFail()
{
    ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace FileIO
