#include "FileIO.h"

#include "TextCodec.h"

#include <QFile>
#include <QSaveFile>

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

void WriteBytesAtomic(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("无法创建文件 %1：%2").arg(fileName, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString err = f.errorString();
        f.cancelWriting();
        throw EFileError(QStringLiteral("写入文件 %1 出错：%2").arg(fileName, err));
    }
    if (!f.commit())
        throw EFileError(QStringLiteral("写入文件 %1 出错：%2").arg(fileName, f.errorString()));
}

QString ReadText(const QString &fileName)
{
    return TextCodec::DecodeFileText(ReadBytes(fileName));
}

void WriteTextGbk(const QString &fileName, const QString &text)
{
    WriteBytesAtomic(fileName, TextCodec::EncodeGbk(text));
}

} // namespace FileIO
