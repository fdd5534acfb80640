#pragma once
// Whole-file reading and writing. Every write goes to a temporary file beside the target and is
// renamed into place, so a crash or a full disk never leaves a half-written file. Every writer of
// the program puts its file in place through CommitSaveFile or CommitWorkCopy.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class QFileDevice;
class QSaveFile;
class QTemporaryFile;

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
// The same for a copy among the run's own work files, which are deleted when the run ends: Dest is
// still replaced only once the copy is complete, but the copy is not forced to the disk first (a
// power cut takes the work files with it anyway).
void CopyWorkFile(const QString &source, const QString &dest); // raises EFileError
// Puts Source in the place of Dest in one step (renamed; copied and removed across file systems);
// Dest keeps its content when it fails.
void MoveFileAtomic(const QString &source, const QString &dest); // raises EFileError

// Text in the system's reading rule (UTF-8 when valid, else GB18030) and writing rule (GBK).
QString ReadText(const QString &fileName);                 // raises EFileError
void WriteTextGbk(const QString &fileName, const QString &text); // raises EFileError

// Puts what was written to File in place of its target. The buffered rest is written and checked
// first: QSaveFile::commit() itself drops an error of that last write, and a full disk would then
// leave a cut file reported as saved. On any failure the temporary file is dropped, the target
// keeps its previous content and EFileError is raised.
void CommitSaveFile(QSaveFile &file);

// The same for a working copy kept open for reading and writing (a QTemporaryFile beside Target):
// written out and checked, then renamed over Target. On failure Target keeps its content and the
// copy stays its owner's to drop. Raises EFileError.
void CommitWorkCopy(QTemporaryFile &work, const QString &target);

// Called once at program start: a write past the process's file-size limit (ulimit -f) then fails
// like a full disk (EFBIG) and is reported, instead of SIGXFSZ ending the process mid-run.
void LetOversizedWritesFail();

} // namespace FileIO
