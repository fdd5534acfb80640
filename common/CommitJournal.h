#pragma once
// The record every save keeps while it puts its files in place (CommitSaveFiles), as a database
// keeps its journal: written and forced to the disk before the first name is made beside the
// user's files, removed once all of it is done and the folders of the renamed files are on the
// disk. Should the run be killed, or the machine stop, in between, the next start finds the
// record in the run's folder and finishes the commit, or undoes it where a new content is missing,
// so the files are wholly old or wholly new and nothing is left beside them.

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

namespace FileIO {

// One file of a commit; names in the file system's form.
struct TCommitFile
{
    QByteArray Target; // the file put in place (a link followed)
    QByteArray Fresh;  // its new content, under a name of its own beside Target until renamed
    QByteArray Kept;   // Target's previous content, kept aside until all are in place; empty: none
    // Where the new content was written, when that file has a name (a file system without
    // unnamed files): it is renamed Fresh.
    QByteArray Temporary;
    // What tells the new content under either name: a file the user put under one of the names
    // is never taken for it.
    quint64 Device = 0;
    quint64 Inode = 0;
};

// Why the record of a commit could not be written: the errno Error of the failed call on the
// record Record (or of forcing its folder to the disk); with FolderNotForced, of forcing the
// folder Record (ERecordsFolderNotForced); or (Error 0) the Reason no folder could be had for it.
struct TRecordFailure
{
    QString Record;
    int Error = 0;
    QString Reason;
    bool FolderNotForced = false;
};

// Raised by the folder of records (KeepCommitJournalsIn) when it, or a folder above it, is there
// but forcing its name to the disk failed (Error, the errno of the forcing of the folder Folder
// that holds the name): a record there would not be found after a power cut, so no commit begins,
// as when the record itself cannot be forced.
class ERecordsFolderNotForced : public std::runtime_error
{
public:
    ERecordsFolderNotForced(const QString &folder, int error);
    const QString Folder;
    const int Error;
};

// The record of one commit, in the folder KeepCommitJournalsIn names.
class TCommitJournal
{
public:
    // Writes the record of Files, the record and its name in its folder forced to the disk (a
    // folder whose file system cannot be forced is no fault). False, with Failure, when it cannot
    // (no folder, a full disk, a failed forcing): the commit must not begin. A program that keeps
    // no records (KeepCommitJournalsIn never called) writes none and gets True.
    bool Write(const std::vector<TCommitFile> &files, TRecordFailure &failure);
    // Once the commit is done or undone: the folders of the files forced to the disk, so that what
    // was renamed there stays renamed after a power cut, then the record removed. Where a folder
    // cannot be forced the record stays for the next start, marked as ended: that start removes it
    // without judging the files again, which later saves may have replaced.
    void Remove();

private:
    QByteArray m_name;
    std::vector<QByteArray> m_folders;
};

// Whether a record of this process stays for the next start (its folders could not be forced):
// the run's folders are then left for that start to end.
bool CommitRecordsLeft();

// A previous content an undo could not put back (the target's folder refuses the rename, a folder
// took the target's name): it stays under its kept name beside the target.
struct TUnrestoredFile
{
    QString Target;
    QString Kept;
};

// Undoes a commit: every target that holds its new content gets its previous content back (one
// that did not exist goes again), as does a target whose name is free again; the new contents not
// in place and the kept ones go. Answers the previous contents that stay under their kept names.
std::vector<TUnrestoredFile> UndoCommit(const std::vector<TCommitFile> &files);

// One line per file ("\r\n" + the target + where its previous content is), to be appended to a
// message.
QString UnrestoredLines(const std::vector<TUnrestoredFile> &files);
// The warning of a start that could not put Files back.
QString UnrestoredAtStartText(const std::vector<TUnrestoredFile> &files);

// The commits whose records a run that ended left in its folder FolderFd: each is finished when
// every new content is there (in place or still under its own name), else undone; then what it
// kept aside and the record go. Only the names of a whole record are acted on. A record whose undo
// left a previous content under its kept name stays, so the next start tries again; those
// contents are answered. Then the noted temporary files of the run's writes that are still there
// go.
std::vector<TUnrestoredFile> FinishInterruptedCommits(int folderFd);

// Notes the named temporary file Name (Device and Inode tell it) that a write makes beside its
// target, the note forced to the disk, so that the next start removes it should the run be killed,
// or the machine stop, before the write is put in place or dropped.
void NoteTemporaryFile(const QByteArray &name, quint64 device, quint64 inode);

// What is forced to the disk: a file's content, or the names made, renamed or removed in a folder.
enum class TForce { File, Folder };
// The call that forces the open file or folder Fd (Name says which) to the disk; answers 0, or
// the errno of the failure.
using TForceCall = int (*)(TForce what, int fd, const QByteArray &name);
// Every forcing of the program's saves goes through Call (fdatasync for a file, fsync for a
// folder, by default), so tests see their order and make one fail, as a database's test file
// system does; Null: the system's calls again.
void SetForceCall(TForceCall call);
// Forces Fd (Name) through that call: 0, or the errno of the failure.
int ForceToDisk(TForce what, int fd, const QByteArray &name);
// Error, the answer of a forcing, says that the file system cannot force what was asked (a folder
// on some file systems): no fault, nothing more can be done.
bool CannotForce(int error);

// Forces the folder Folder to the disk: 0, or the errno of the failure (of opening it, or of the
// forcing).
int ForceFolderToDisk(const QByteArray &folder);
// The same; False only when it failed (a file system that cannot force a folder is no failure).
bool ForceFolder(const QByteArray &folder);

// A note of the run's folder: Line appended to the file File, made the user's own (best effort:
// a note that cannot be written leaves only a file for the user to remove); Durable: forced to the
// disk, with the note's name when it is new.
void AppendRunNote(const QByteArray &file, const QByteArray &line, bool durable = false);
// The whole of the note Name in the folder FolderFd; empty unless it is a file of the user's of at
// most MaxSize bytes.
QByteArray ReadRunNote(int folderFd, const char *name, qint64 maxSize);

// Where commits keep their records and runs their notes of files outside their work folder: the
// folder Folder returns (with a trailing "/"). When it raises (FileIO::EFileError, or
// ERecordsFolderNotForced) no commit can keep its record, and none begins; without one (a program
// that keeps no records) commits keep none.
void KeepCommitJournalsIn(QString (*folder)());

// Hook is called after each step of a save, each a state a kill may leave (tests end a process
// there): its temporary file opened, its content finished, then each step of its commit; Null:
// none.
void SetCommitStepHook(void (*hook)());
void CommitStepDone();

} // namespace FileIO
