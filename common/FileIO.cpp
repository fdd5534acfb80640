#include "FileIO.h"

#include "TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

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

// A second name beside File for its present content: a hard link, or a copy where the file system
// has none. Empty, with Reason, when neither can be made.
QString KeepUnderSecondName(const QString &file, QString &reason)
{
    const QByteArray from = QFile::encodeName(file);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            file + QStringLiteral(".~%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (::link(from.constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != EMLINK && errno != EXDEV && errno != EOPNOTSUPP) {
            reason = SystemErrorText(errno);
            return QString();
        }
        break;
    }
    QTemporaryFile copy(file + QStringLiteral(".~XXXXXX"));
    if (!OpenFile(copy, QIODevice::ReadWrite, reason) || !CopyBlocks(file, copy, copy.fileName(), reason))
        return QString();
    errno = 0;
    if (!copy.flush()) {
        reason = FailureText(errno, copy);
        return QString();
    }
    copy.setAutoRemove(false);
    return copy.fileName();
}

} // namespace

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

bool OpenFile(QFileDevice &file, QIODevice::OpenMode mode, QString &reason)
{
    errno = 0;
    if (file.open(mode))
        return true;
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
    else if (file.handle() >= 0 && ::fdatasync(file.handle()) != 0 && errno != EINVAL)
        reason = SystemErrorText(errno);
    if (reason.isEmpty())
        return;
    Drop(file);
    throw EFileError(WriteErrorText(file.fileName(), reason));
}

void CommitSaveFiles(const std::vector<QSaveFile *> &files)
{
    // The previous content of each target but the last under its second name (empty where there
    // was no file), and the file the target names (a symbolic link followed, as QSaveFile does).
    std::vector<QString> real;
    std::vector<QString> second;
    const auto forgetFrom = [&second](size_t from) {
        for (size_t j = from; j < second.size(); ++j)
            if (!second[j].isEmpty())
                QFile::remove(second[j]);
    };
    // Nothing is renamed before every previous content has its second name.
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        const QFileInfo target(files[i]->fileName());
        real.push_back(target.exists() ? target.canonicalFilePath() : target.absoluteFilePath());
        second.emplace_back();
        QString reason;
        if (target.exists() && (second.back() = KeepUnderSecondName(real.back(), reason)).isEmpty()) {
            forgetFrom(0);
            for (QSaveFile *file : files)
                Drop(*file);
            throw EFileError(SaveErrorText(files[i]->fileName(), reason));
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        errno = 0;
        if (files[i]->commit())
            continue;
        QString message = SaveErrorText(files[i]->fileName(), FailureText(errno, *files[i]));
        // The targets already replaced get their previous content back; one that cannot keeps it
        // under its second name, which the message gives.
        for (size_t j = 0; j < i; ++j) {
            const bool restored = second[j].isEmpty()
                                      ? QFile::remove(real[j])
                                      : std::rename(QFile::encodeName(second[j]).constData(),
                                                    QFile::encodeName(real[j]).constData()) == 0;
            if (!restored && !second[j].isEmpty())
                message += QStringLiteral("\r\n%1 原来的内容保存在 %2").arg(real[j], second[j]);
            second[j].clear();
        }
        forgetFrom(i);
        for (size_t j = i + 1; j < files.size(); ++j)
            Drop(*files[j]);
        throw EFileError(message);
    }
    forgetFrom(0);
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
