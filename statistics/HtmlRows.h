#pragma once
// Builds the HTML row text of a statistics table piece by piece: literal pieces as they stand,
// numbers in plain decimal or as two-digit number texts, and texts from the data (issues, draws)
// HTML-escaped. A table over the whole history runs to a million cells, so the pieces are copied
// straight into one buffer that grows seldom, with no call per piece.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

class THtmlRows
{
public:
    THtmlRows() = default;
    THtmlRows(const THtmlRows &) = delete;
    THtmlRows &operator=(const THtmlRows &) = delete;

    // A literal piece: its length is known when compiling, so the copy is inlined.
    template <std::size_t N>
    THtmlRows &operator<<(const char16_t (&piece)[N])
    {
        Put(piece, qsizetype(N - 1));
        return *this;
    }
    THtmlRows &operator<<(QStringView piece)
    {
        Put(piece.utf16(), piece.size());
        return *this;
    }
    THtmlRows &operator<<(QChar c)
    {
        Room(1);
        m_buffer[m_used++] = c.unicode();
        return *this;
    }
    THtmlRows &Num(qint64 value)
    {
        char16_t digits[24];
        int at = 24;
        const bool negative = value < 0;
        quint64 v = negative ? quint64(0) - quint64(value) : quint64(value);
        do {
            digits[--at] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            digits[--at] = u'-';
        Put(digits + at, 24 - at);
        return *this;
    }
    // Two digits, "0" before numbers below 10.
    THtmlRows &NN(int n)
    {
        if (n >= 0 && n < 10) {
            Room(2);
            m_buffer[m_used++] = u'0';
            m_buffer[m_used++] = char16_t(u'0' + n);
            return *this;
        }
        return Num(n);
    }
    // A text of the data: &, <, > and " escaped; ordinary issues and draws pass unchanged.
    THtmlRows &Text(const QString &text)
    {
        Room(text.size() * 6);
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'&': Copy(u"&amp;", 5); break;
            case u'<': Copy(u"&lt;", 4); break;
            case u'>': Copy(u"&gt;", 4); break;
            case u'"': Copy(u"&quot;", 6); break;
            default: m_buffer[m_used++] = c.unicode(); break;
            }
        }
        return *this;
    }

    // Room for Extra more characters, so a long table is written without moving what is there.
    void Reserve(qsizetype extra)
    {
        if (m_used + extra > m_text.size())
            Resize(m_used + extra);
    }
    QString Take()
    {
        m_text.truncate(m_used);
        QString out = std::move(m_text);
        m_text = QString();
        m_buffer = nullptr;
        m_used = 0;
        return out;
    }

private:
    void Room(qsizetype n)
    {
        if (m_used + n > m_text.size())
            Resize(std::max(m_used + n, m_text.size() * 2 + 1024));
    }
    void Resize(qsizetype size)
    {
        m_text.resize(size);
        m_buffer = reinterpret_cast<char16_t *>(m_text.data());
    }
    void Copy(const char16_t *from, qsizetype n)
    {
        std::memcpy(m_buffer + m_used, from, sizeof(char16_t) * size_t(n));
        m_used += n;
    }
    void Put(const char16_t *from, qsizetype n)
    {
        // An empty text may have no data at all, and memcpy takes no null pointer.
        if (n == 0)
            return;
        Room(n);
        Copy(from, n);
    }

    QString m_text; // its size is the room; the first m_used characters are written
    char16_t *m_buffer = nullptr;
    qsizetype m_used = 0;
};

// The rows a builder appends, alone: RowsOf(BuildDrawMap, draws, true).
template <class Builder, class... Args>
QString RowsOf(Builder build, Args &&...args)
{
    THtmlRows rows;
    build(std::forward<Args>(args)..., rows);
    return rows.Take();
}

// A header row over number columns: the leading cells, then "<td><b>NN</b></td>" for every number
// First..Last.
inline QString NumberHeaderRow(QStringView leadCells, int first, int last)
{
    THtmlRows head;
    head << u"<tr align=\"center\">" << leadCells;
    for (int n = first; n <= last; ++n) {
        head << u"<td><b>";
        head.NN(n) << u"</b></td>";
    }
    head << u"</tr>\r\n";
    return head.Take();
}
