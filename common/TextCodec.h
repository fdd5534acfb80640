#pragma once
// The one place where text changes encoding. The system's files are GBK with CR LF line ends,
// exchanged unchanged with the Windows world; in memory text is QString.

#include <QByteArray>
#include <QString>

namespace TextCodec {

// True when the bytes form valid UTF-8 (a leading BOM allowed).
bool IsValidUtf8(const QByteArray &bytes);

// Decodes GB18030 (a superset of GBK). Undecodable bytes become U+FFFD.
QString DecodeGbk(const QByteArray &bytes);

// Encodes to GBK; characters outside GBK take their GB18030 form instead of being lost.
QByteArray EncodeGbk(const QString &text);

// The reading rule for every text file of the system: UTF-8 when the bytes start with a BOM, or
// are valid UTF-8 holding at least one sequence of three or more bytes; otherwise GB18030.
QString DecodeFileText(const QByteArray &bytes);
// The same file's bytes in GBK, for readers that count positions in GBK bytes: unchanged unless
// the reading rule takes them as UTF-8.
QByteArray FileBytesToGbk(QByteArray bytes);

// Splits at CR LF, CR or LF, the way the INI and list readers load files.
QStringList SplitLines(const QString &text);

// Joins with CR LF, with a CR LF after the last line too (an empty list gives an empty text).
QString JoinLinesCrLf(const QStringList &lines);

} // namespace TextCodec
