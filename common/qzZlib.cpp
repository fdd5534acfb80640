#include "qzZlib.h"

#include "ZlibStream.h"

#include "DbIni.h"
#include "TextCodec.h"

#include <zlib.h>

QByteArray DecodeBase64Stream(const QString &text, bool *ok)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar ch : text) {
        if (!ch.isSpace())
            compact.append(ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : '?');
    }
    const auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = static_cast<bool>(result);
    return result ? *result : QByteArray();
}

QString EncodeBase64Lines(const QByteArray &bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out.append("\r\n");
        out.append(b64.mid(i, 76));
    }
    return QString::fromLatin1(out);
}

bool InflateToString(const QByteArray &zlibStream, QString &text)
{
    QByteArray out;
    if (ZlibStream::Inflate(zlibStream, ZlibStream::Format::Zlib, out) != ZlibStream::Result::Done)
        return false;
    text = TextCodec::DecodeFileText(out);
    return true;
}

QString ZippedIniText(const QString &text)
{
    const QByteArray raw = TextCodec::EncodeGbk(text);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(raw.constData()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.truncate(static_cast<qsizetype>(size));
    return QString::fromLatin1(packed.toBase64());
}

bool ReadZippedIniString(const TDBIniFile &ini, const QString &section, const QString &ident, QString &value,
                         const QString &defaultValue)
{
    const QString v = ini.ReadString(section, ident, defaultValue);
    if (v.isEmpty())
        return true;
    bool ok = false;
    const QByteArray bytes = DecodeBase64Stream(v, &ok);
    return ok && InflateToString(bytes, value);
}
