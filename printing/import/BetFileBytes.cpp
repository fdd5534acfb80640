#include "BetFileBytes.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <cstring>

TBetFile::TBetFile(QString fileName)
    : FFileName(std::move(fileName))
{
}

void TBetFile::Load()
{
    FBytes = TextCodec::FileBytesToGbk(FileIO::ReadBytes(FFileName));
    FLoaded = true;
    FPos = 0;
}

bool TBetFile::NextLine(QByteArrayView &line)
{
    if (!FLoaded)
        Load();
    const qsizetype n = FBytes.size();
    if (FPos >= n)
        return false;
    const char *data = FBytes.constData();
    // CR and LF are below every byte of a multi-byte character, so a plain scan is safe.
    qsizetype end = FPos;
    while (end < n && data[end] != '\r' && data[end] != '\n')
        ++end;
    line = QByteArrayView(data + FPos, end - FPos);
    FPos = end;
    if (FPos < n && data[FPos] == '\r')
        ++FPos;
    if (FPos < n && data[FPos] == '\n' && (FPos == end || data[end] == '\r'))
        ++FPos;
    return true;
}

bool TBetFile::NextTrimmed(QByteArrayView &line)
{
    if (!NextLine(line))
        return false;
    line = BetBytes::Trim(line);
    return true;
}

namespace BetBytes {

QByteArrayView Trim(QByteArrayView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20)
        --e;
    return text.sliced(b, e - b);
}

qsizetype CharLength(QByteArrayView text, qsizetype pos)
{
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x81 || c == 0xFF || pos + 1 >= text.size())
        return 1;
    const auto c2 = static_cast<unsigned char>(text[pos + 1]);
    if (c2 >= 0x30 && c2 <= 0x39 && pos + 3 < text.size())
        return 4;
    return 2;
}

qsizetype Find(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    if (m == 0)
        return from <= n ? from : -1;
    const char first = needle[0];
    for (qsizetype i = 0; i + m <= n; i += CharLength(text, i)) {
        if (i >= from && text[i] == first && std::memcmp(text.data() + i, needle.data(), static_cast<size_t>(m)) == 0)
            return i;
    }
    return -1;
}

qsizetype Find(QByteArrayView text, char needle, qsizetype from)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x81) {
            if (c == needle && i >= from)
                return i;
            ++i;
        } else {
            i += CharLength(text, i);
        }
    }
    return -1;
}

qsizetype Count(char ch, QByteArrayView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += CharLength(text, i))
        if (text[i] == ch)
            ++count;
    return count;
}

QString ToText(QByteArrayView bytes)
{
    return TextCodec::DecodeGbk(bytes.toByteArray());
}

} // namespace BetBytes
