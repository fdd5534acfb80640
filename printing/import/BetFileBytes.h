#pragma once
// The byte layer under every bet-file reader. Other programs write their bet files as GBK text,
// and the readers' rules count positions in bytes, so lines stay GBK bytes until a bet reaches
// the print window. A search for an ASCII separator or marker matches only where a character
// begins: the second byte of many Chinese characters equals "|", "]" or "_".

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// One bet file, read whole into one buffer (GBK; a UTF-8 file is turned into GBK once) the first
// time a line is asked for, so a reader that needs only the name never reads it as text.
class TBetFile
{
public:
    explicit TBetFile(QString fileName);

    const QString &FileName() const { return FFileName; }
    // The next line without its line break (CR LF, LF or CR), untrimmed; False at the end.
    // Raises FileIO::EFileError when the file cannot be opened or read.
    bool NextLine(QByteArrayView &line);
    // The next line trimmed of blanks and control characters.
    bool NextTrimmed(QByteArrayView &line);
    // The number (from 1) of the line NextLine gave last; 0 before the first.
    qsizetype LineNumber() const { return FLine; }
    // Line (a view into this file) as a bet text without copying it: valid while the file lives,
    // copied as soon as it is changed.
    static QByteArray Keep(QByteArrayView line) { return QByteArray::fromRawData(line.data(), line.size()); }
    // Back to the first line, for a reader that hands the file to another reader.
    void Rewind()
    {
        FPos = 0;
        FLine = 0;
    }
    // Drops lines up to the first that holds Marker (searched in the untrimmed line) and gives
    // that line; False when the file ends first.
    bool SkipTo(QByteArrayView marker, QByteArrayView &line);

private:
    void Load();

    QString FFileName;
    QByteArray FBytes;
    qsizetype FPos = 0;
    qsizetype FLine = 0;
    bool FLoaded = false;
};

namespace BetBytes {

// The text without leading and trailing blanks and control characters (bytes up to 0x20).
QByteArrayView Trim(QByteArrayView text);
// The length in bytes of the character that starts at Pos (1, 2 or 4 in GB18030).
qsizetype CharLength(QByteArrayView text, qsizetype pos);
// The 0-based byte index of the first Needle that starts on a character boundary at or after
// From, or -1.
qsizetype Find(QByteArrayView text, QByteArrayView needle, qsizetype from = 0);
qsizetype Find(QByteArrayView text, char needle, qsizetype from = 0);
// The 1-based byte position of the first Needle, 0 when there is none (the readers' "position").
inline qsizetype Pos(char needle, QByteArrayView text) { return Find(text, needle) + 1; }
inline bool Contains(QByteArrayView text, char needle) { return Find(text, needle) >= 0; }
inline bool Contains(QByteArrayView text, QByteArrayView needle) { return Find(text, needle) >= 0; }
// The number of Ch characters in Text (whole characters only).
qsizetype Count(char ch, QByteArrayView text);
// A bet text as the print window holds it, and a text of ours (a marker) in the files' bytes.
QString ToText(QByteArrayView bytes);
QByteArray FromText(const QString &text);
// A marker of the readers, written in the source as UTF-8, in the files' bytes.
QByteArray Gbk(const char *utf8);

// The first N bytes of Text, cut back to the start of a character that N would split.
QByteArrayView Left(QByteArrayView text, qsizetype n);
// At most N bytes of Text from the 0-based byte From on (nothing when From is past the end).
QByteArrayView Mid(QByteArrayView text, qsizetype from, qsizetype n);
// The text after the first Sep, at most MaxLen bytes of it (-1: all). Without Sep: the whole
// text for a one-byte separator, nothing for a longer one.
QByteArrayView After(QByteArrayView text, QByteArrayView sep, qsizetype maxLen = -1);
// The text before the first Sep; the whole text without it.
QByteArrayView Before(QByteArrayView text, QByteArrayView sep);
// Text cut at every Sep: every piece in order, empty ones included.
QList<QByteArrayView> Split(QByteArrayView text, QByteArrayView sep);
// Every Ch character replaced by To (removed when To is empty).
QByteArray Replace(QByteArrayView text, char ch, QByteArrayView to);
inline QByteArray Remove(QByteArrayView text, char ch) { return Replace(text, ch, {}); }
// Every double blank made one blank, in one pass from the left (four blanks leave two).
QByteArray SingleBlanks(QByteArrayView text);

} // namespace BetBytes
