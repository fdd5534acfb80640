#include "TextCodec.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <unordered_map>
#include <vector>

namespace {

// Runs iconv over the whole input; on an invalid or unencodable sequence it substitutes and goes on.
QByteArray Convert(const char *to, const char *from, const QByteArray &in, const QByteArray &substitute,
                   int unitSize)
{
    if (in.isEmpty())
        return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char *dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: skip one input unit and write the substitute.
        const qsizetype skip = std::min<qsizetype>(unitSize, static_cast<qsizetype>(srcLeft));
        src += skip;
        srcLeft -= static_cast<size_t>(skip);
        if (dstLeft < static_cast<size_t>(substitute.size())) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2 + substitute.size());
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
        }
        memcpy(dst, substitute.constData(), static_cast<size_t>(substitute.size()));
        dst += substitute.size();
        dstLeft -= static_cast<size_t>(substitute.size());
    }
    // Flush any shift state.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(dst - out.data());
    return out;
}

bool IsAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Chinese in UTF-8 takes three bytes a character. Pairs of GBK bytes often happen to form valid
// two-byte UTF-8 sequences ("[投注]" does), so UTF-8 without any longer sequence is taken as GBK.
bool HasLongUtf8Sequence(const QByteArray &bytes)
{
    for (char c : bytes)
        if ((static_cast<unsigned char>(c) & 0xF0) >= 0xE0)
            return true;
    return false;
}

} // namespace

namespace TextCodec {

bool IsValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned int cp;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)
            || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString DecodeGbk(const QByteArray &bytes)
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    const QByteArray utf8 = Convert("UTF-8", "GB18030", bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1);
    return QString::fromUtf8(utf8);
}

QByteArray EncodeGbk(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x80; }))
        return text.toLatin1();
    // ASCII stands for itself and every other character of the basic plane has bytes of its own
    // (the encoding keeps no state from one character to the next): each is converted once per
    // thread, so a long text that is mostly ASCII (a report) goes through no converter.
    thread_local std::unordered_map<char16_t, QByteArray> known;
    // The bytes gather in a buffer of the thread's (four bytes at most per character), so that a
    // text of a block or so takes no fresh memory but its result; a longer one has its own.
    constexpr size_t kKeptBuffer = size_t(1) << 20;
    thread_local std::vector<char> kept;
    std::vector<char> own;
    const size_t size = size_t(text.size()) * 4;
    std::vector<char> &buffer = size <= kKeptBuffer ? kept : own;
    if (buffer.size() < size)
        buffer.resize(size);
    char *to = buffer.data();
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *to++ = char(c);
            continue;
        }
        // Unpaired surrogates cannot be encoded; they become "?".
        if (ch.isSurrogate())
            return Convert("GB18030", "UTF-8", text.toUtf8(), QByteArrayLiteral("?"), 1);
        auto it = known.find(c);
        if (it == known.end())
            it = known.emplace(c, Convert("GB18030", "UTF-8", QString(ch).toUtf8(), QByteArrayLiteral("?"), 1)).first;
        for (char b : it->second)
            *to++ = b;
    }
    return QByteArray(buffer.data(), to - buffer.data());
}

QString DecodeFileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    if (IsValidUtf8(bytes) && HasLongUtf8Sequence(bytes))
        return QString::fromUtf8(bytes);
    return DecodeGbk(bytes);
}

QByteArray FileBytesToGbk(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || (!IsAscii(bytes) && IsValidUtf8(bytes) && HasLongUtf8Sequence(bytes)))
        return EncodeGbk(DecodeFileText(bytes));
    return bytes;
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString JoinLinesCrLf(const QStringList &lines)
{
    QString out;
    qsizetype total = 0;
    for (const QString &l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (const QString &l : lines) {
        out += l;
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace TextCodec
