#include "FileIO.h"

#include "TextCodec.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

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

} // namespace

void CommitSaveFile(QSaveFile &file)
{
    const QString target = file.fileName();
    if (!file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit(); // drops the temporary file
        throw EFileError(WriteErrorText(target, reason));
    }
    if (!file.commit())
        throw EFileError(WriteErrorText(target, file.errorString()));
}

void CommitWorkCopy(QTemporaryFile &work, const QString &target)
{
    if (!work.flush())
        throw EFileError(WriteErrorText(target, work.errorString()));
    work.close();
    if (std::rename(QFile::encodeName(work.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        throw EFileError(QStringLiteral("无法保存文件 %1：%2").arg(target, QString::fromLocal8Bit(std::strerror(error))));
    }
    work.setAutoRemove(false);
}

void WriteBytesAtomic(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("无法创建文件 %1：%2").arg(fileName, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString err = f.errorString();
        f.cancelWriting();
        throw EFileError(WriteErrorText(fileName, err));
    }
    CommitSaveFile(f);
}

namespace {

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
        if (out.write(block) != block.size()) {
            error = WriteErrorText(dest, out.errorString());
            return false;
        }
    }
    return true;
}

} // namespace

void CopyFileAtomic(const QString &source, const QString &dest)
{
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("无法创建文件 %1：%2").arg(dest, out.errorString()));
    QString error;
    if (!CopyBlocks(source, out, dest, error)) {
        out.cancelWriting();
        throw EFileError(error);
    }
    CommitSaveFile(out);
}

void CopyWorkFile(const QString &source, const QString &dest)
{
    QTemporaryFile out(dest + QStringLiteral(".XXXXXX"));
    if (!out.open())
        throw EFileError(QStringLiteral("无法创建文件 %1：%2").arg(dest, out.errorString()));
    QString error;
    if (!CopyBlocks(source, out, dest, error))
        throw EFileError(error); // the temporary copy goes with Out
    CommitWorkCopy(out, dest);
}

void MoveFileAtomic(const QString &source, const QString &dest)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(dest).constData()) == 0)
        return;
    if (errno != EXDEV) {
        const int error = errno;
        throw EFileError(QStringLiteral("无法保存文件 %1：%2").arg(dest, QString::fromLocal8Bit(std::strerror(error))));
    }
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
