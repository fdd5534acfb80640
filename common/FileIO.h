#pragma once
// Whole-file reading and writing. Every write goes to a temporary file beside the target and is
// renamed into place, so a crash or a full disk never leaves a half-written file.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace FileIO {

// Raised when a file cannot be opened, read or written; carries a user-facing text.
class EFileError : public std::runtime_error
{
public:
    explicit EFileError(const QString &message);
    QString Message() const;
};

QByteArray ReadBytes(const QString &fileName);            // raises EFileError
void WriteBytesAtomic(const QString &fileName, const QByteArray &bytes); // raises EFileError
// Copies Source over Dest block by block, Dest replaced only once the copy is complete.
void CopyFileAtomic(const QString &source, const QString &dest); // raises EFileError

// Text in the system's reading rule (UTF-8 when valid, else GB18030) and writing rule (GBK).
QString ReadText(const QString &fileName);                 // raises EFileError
void WriteTextGbk(const QString &fileName, const QString &text); // raises EFileError

} // namespace FileIO
