#pragma once
// Whole-file reading and writing. Every write goes to a temporary file beside the target and is
// renamed into place, so a crash or a full disk never leaves a half-written file. Every writer of
// the program puts its file in place through CommitSaveFile (the files of a command that writes
// several: CommitSaveFiles) or CommitWorkCopy, and says why a write failed through SystemErrorText.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <stdexcept>
#include <vector>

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

// Why a call on a file failed, in the program's words: a full disk and a file past the size the
// system allows by name, any other error (Error: the errno of the call) in the system's own text.
QString SystemErrorText(int error);
// The reason the last call on File failed: Error, the errno taken right after the call, when the
// system set one, else what the device says.
QString FailureText(int error, const QFileDevice &file);

// Gives the file or folder From the name To, unless something has that name already: that one
// stays as it is, From keeps its name, and the result is EEXIST. Never replaces and never copies
// (across file systems it fails with EXDEV), as QFile::rename would over a file that appeared after
// its check. Where the file system cannot rename without replacing, a link of From's file under To
// and the removal of From do it. 0 when renamed, else the errno.
int RenameNoReplace(const QByteArray &from, const QByteArray &to);
int RenameNoReplace(const QString &from, const QString &to);

// Why the folder Folder could not be made, Error the errno of the call that failed: a file (or
// anything but a folder) standing in the place of Folder or of a folder above it is named as such,
// any other error is told in the system's text (SystemErrorText).
QString FolderFailureText(const QString &folder, int error);
// Makes the folder Folder and those above it that are missing. False, with Reason
// (FolderFailureText), when it cannot.
// Each folder made here gets Mode (less the process's umask), 0700 for a folder of the account
// (below); folders already there keep theirs.
bool MakeFolders(const QString &folder, QString &reason, unsigned mode = 0777);

// What the program keeps for the account (AppPath::IsAccountPath: its settings, stores, draws,
// plans, records) is the account's alone, whatever the umask: every file the program writes there
// is 0600 (OpenFile gives a save's file that mode), every folder it makes 0700 (MakeFolders), while
// what the user saves anywhere else gets the ordinary mode.
// Path, a file or folder of the account owned by it whose mode lets others in (an earlier
// version's, or one loosened since), loses those rights; anything else (a link, another's file, a
// file elsewhere) stays as it is.
void KeepAccountPathPrivate(const QString &path);
// The same, and a file of the account that is missing is made empty, the account's alone, for a
// writer that makes its file by name itself (SQLite, whose journals take the file's mode).
void MakeAccountFilePrivate(const QString &path);

// Opens File in Mode; False, with Reason, when the system refuses. A QSaveFile writing to a named
// temporary file beside its target (a file system without unnamed files) has it noted
// (CommitJournal.h), so the next start removes it should the run be killed, or the machine stop,
// before the save ends.
bool OpenFile(QFileDevice &file, QIODevice::OpenMode mode, QString &reason);
// Opens the temporary file of a new file Name (WriteOnly for a QSaveFile, ReadWrite for a work
// copy); raises EFileError when the system refuses.
void OpenForWriting(QFileDevice &file, const QString &name, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Writes all Size bytes of Data to File. A write the system cuts short is tried again for the
// rest, so the error told is that of the call that failed. False, with Reason, when it fails.
bool WriteAll(QFileDevice &file, const char *data, qint64 size, QString &reason);
bool WriteAll(QFileDevice &file, const QByteArray &bytes, QString &reason);

// Finishes what was written to File without putting it in place: the buffered rest written and
// checked (QSaveFile::commit() itself drops an error of that last write, and a full disk would
// then leave a cut file reported as saved) and the file forced to the disk (ForceToDisk, CommitJournal.h),
// so that only its renaming is left to fail. On failure the temporary file is dropped, the target
// keeps its previous content and EFileError is raised.
void FinishSaveFile(QSaveFile &file);

// Puts the finished files (FinishSaveFile) of one command in place, in order, all or none: the
// previous content of every target but the last is kept under a second name beside it until all
// are in place, so when one cannot be renamed those already replaced get their content back and
// the rest are dropped. The commit, of one file as of several, keeps a record in the run's folder
// of records until it is done (CommitJournal.h), so a run killed in the middle, or stopped with
// the machine, is finished or undone at the next start and leaves nothing beside the files; where
// the record cannot be written no file is touched and the save fails with the reason.
// Raises EFileError.
void CommitSaveFiles(const std::vector<QSaveFile *> &files);

// FinishSaveFile, then the file put in place of its target. Raises EFileError.
void CommitSaveFile(QSaveFile &file);

// The same for a working copy kept open for reading and writing (a QTemporaryFile beside Target):
// written out and checked, then renamed over Target. On failure Target keeps its content and the
// copy stays its owner's to drop. Raises EFileError.
void CommitWorkCopy(QTemporaryFile &work, const QString &target);

// Called once at program start: a write past the process's file-size limit (ulimit -f) then fails
// like a full disk (EFBIG) and is reported, instead of SIGXFSZ ending the process mid-run.
void LetOversizedWritesFail();

} // namespace FileIO
