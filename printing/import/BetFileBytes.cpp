/*
 * Implements TBetFile's line reader over one whole-file GBK buffer, and the BetBytes helpers that
 * search, cut and count in such bytes. Searches step one character at a time with CharLength, so
 * an ASCII needle never matches the trailing byte of a double-byte character. The views returned
 * point into the buffer or into the given text, and stay valid only while that storage lives.
 */
#include "BetFileBytes.h"

#include "FileIO.h"
#include "TextCodec.h"

#include <algorithm>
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
    // The file is read on the first call, so read errors surface here.
    if (!FLoaded)
        Load();
    const qsizetype n = FBytes.size();
    // A final line break yields no extra empty line: after "a\n", FPos equals n.
    if (FPos >= n)
        return false;
    const char *data = FBytes.constData();
    // CR and LF are below every byte of a multi-byte character, so a plain scan is safe.
    qsizetype end = FPos;
    while (end < n && data[end] != '\r' && data[end] != '\n')
        ++end;
    line = QByteArrayView(data + FPos, end - FPos);
    ++FLine;
    FPos = end;
    // Exactly one break is eaten per line: CR, LF, or CR then LF. For example, "a\r\n\nb" gives
    // "a", "", "b".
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

bool TBetFile::SkipTo(QByteArrayView marker, QByteArrayView &line)
{
    // The marker line itself is used up, so the next NextLine starts after it.
    while (NextLine(line))
        if (BetBytes::Contains(line, marker))
            return true;
    return false;
}

namespace BetBytes {

QByteArrayView Trim(QByteArrayView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Every byte of a multi-byte character is at least 0x81, so only single-byte blanks and
    // control characters are cut.
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20)
        --e;
    return text.sliced(b, e - b);
}

qsizetype CharLength(QByteArrayView text, qsizetype pos)
{
    const auto c = static_cast<unsigned char>(text[pos]);
    // ASCII, 0xFF, and a lead byte in the last position count as one byte.
    if (c < 0x81 || c == 0xFF || pos + 1 >= text.size())
        return 1;
    const auto c2 = static_cast<unsigned char>(text[pos + 1]);
    // A digit as the second byte marks the four-byte form, but only when all four bytes are in the
    // text; otherwise it counts as two.
    if (c2 >= 0x30 && c2 <= 0x39 && pos + 3 < text.size())
        return 4;
    return 2;
}

qsizetype Find(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    // An empty needle is found at From itself, provided From is not past the end.
    if (m == 0)
        return from <= n ? from : -1;
    const char first = needle[0];
    // Steps by characters from 0 even when From is larger, so every candidate starts on a
    // boundary; only positions at or after From can match.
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
        // Only single-byte characters are compared; the bytes of a multi-byte character are
        // skipped whole.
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
    // Only each character's first byte is compared, and a multi-byte lead byte is at least 0x81,
    // so an ASCII Ch counts whole characters only.
    for (qsizetype i = 0; i < text.size(); i += CharLength(text, i))
        if (text[i] == ch)
            ++count;
    return count;
}

QString ToText(QByteArrayView bytes)
{
    return TextCodec::DecodeGbk(bytes.toByteArray());
}

QByteArray FromText(const QString &text)
{
    return TextCodec::EncodeGbk(text);
}

QByteArray Gbk(const char *utf8)
{
    return FromText(QString::fromUtf8(utf8));
}

QByteArrayView Left(QByteArrayView text, qsizetype n)
{
    if (n < 0 || n >= text.size())
        return text;
    qsizetype end = 0;
    while (end < n) {
        const qsizetype next = end + CharLength(text, end);
        // Stops before a character that would run past N. For "a" followed by a two-byte
        // character, N = 2 gives "a".
        if (next > n)
            break;
        end = next;
    }
    return text.first(end);
}

QByteArrayView Mid(QByteArrayView text, qsizetype from, qsizetype n)
{
    if (from >= text.size())
        return {};
    // Cuts by bytes and does not look at character boundaries.
    return text.sliced(from, std::min(n, text.size() - from));
}

QByteArrayView After(QByteArrayView text, QByteArrayView sep, qsizetype maxLen)
{
    const qsizetype at = Find(text, sep);
    // The two cases without Sep differ on purpose: see the declaration.
    if (at < 0)
        return sep.size() == 1 ? Left(text, maxLen) : QByteArrayView();
    return Left(text.sliced(at + sep.size()), maxLen);
}

QByteArrayView Before(QByteArrayView text, QByteArrayView sep)
{
    const qsizetype at = Find(text, sep);
    return at < 0 ? text : text.first(at);
}

QList<QByteArrayView> Split(QByteArrayView text, QByteArrayView sep)
{
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    // Each search restarts just after the previous separator. For example, "a||b" split at "|"
    // gives "a", "", "b".
    for (qsizetype at = Find(text, sep); at >= 0; at = Find(text, sep, start)) {
        pieces.append(text.sliced(start, at - start));
        start = at + sep.size();
    }
    pieces.append(text.sliced(start));
    return pieces;
}

QByteArray Replace(QByteArrayView text, char ch, QByteArrayView to)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = CharLength(text, i);
        // Only a one-byte character equal to Ch is replaced; To is appended as given.
        if (n == 1 && text[i] == ch)
            out.append(to);
        else
            out.append(text.sliced(i, n));
        i += n;
    }
    return out;
}

QByteArray SingleBlanks(QByteArrayView text)
{
    // A blank is never part of a multi-byte character, so a plain byte scan is safe.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        // The second blank of a pair is skipped and the scan goes on past it, so three blanks
        // become two.
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

} // namespace BetBytes
