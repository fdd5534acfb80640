#pragma once
// The record a command that puts several files in place (CommitSaveFiles) keeps while it does, as a
// database keeps its journal: written and forced to the disk before the first name is made beside
// the user's files, removed once all of it is done (the folders of the renamed files forced to the
// disk first). Should the run be killed, or the machine stop, in between, the next start finds the
// record in the run's folder and finishes the commit, or undoes it where a new content is missing,
// so the files are wholly old or wholly new and nothing is left beside them.

#include <QByteArray>
#include <QString>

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

// The record of one commit, in the folder KeepCommitJournalsIn names.
class TCommitJournal
{
public:
    // Writes the record of Files, the record and its folder forced to the disk; False when it
    // cannot (no folder, a full disk), and the commit then goes on without one.
    bool Write(const std::vector<TCommitFile> &files);
    // Forces the folders of the files to the disk, so that what was renamed there stays renamed
    // after a power cut, then removes the record.
    void Remove();

private:
    QByteArray m_name;
    std::vector<QByteArray> m_folders;
};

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
// target, so that the next start removes it should the run be killed before the write is put in
// place or dropped.
void NoteTemporaryFile(const QByteArray &name, quint64 device, quint64 inode);

// Forces the names made, renamed or removed in the folder Folder to the disk; False when the
// system reports a failure (a file system that cannot force a folder is none).
bool ForceFolder(const QByteArray &folder);

// A note of the run's folder: Line appended to the file File, made the user's own (best effort:
// a note that cannot be written leaves only a file for the user to remove).
void AppendRunNote(const QByteArray &file, const QByteArray &line);
// The whole of the note Name in the folder FolderFd; empty unless it is a file of the user's of at
// most MaxSize bytes.
QByteArray ReadRunNote(int folderFd, const char *name, qint64 maxSize);

// Where commits keep their records and runs their notes of files outside their work folder: the
// folder Folder returns (with a trailing "/"). Without one, or when it raises, a commit keeps none.
void KeepCommitJournalsIn(QString (*folder)());

// Hook is called after each step of a commit of several files, each a state a kill may leave
// (tests end a process there); Null: none.
void SetCommitStepHook(void (*hook)());
void CommitStepDone();

} // namespace FileIO
