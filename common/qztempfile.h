#pragma once
// Temporary work files: unique names in a private folder of the user, created empty and
// exclusively (nobody else can plant a file or link under the name first), and a list of every
// such file, all of which are deleted when the program ends.

#include "CommitJournal.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

class TQzTempFileList
{
public:
    TQzTempFileList() = default;
    // Deletes every listed file.
    ~TQzTempFileList();
    TQzTempFileList(const TQzTempFileList &) = delete;
    TQzTempFileList &operator=(const TQzTempFileList &) = delete;

    // Safe from any thread.
    void Add(const QString &fileName);
    QStringList Files() const;
    // Deletes every listed file in list order (missing files and failures ignored) and empties
    // the list.
    void DeleteAll();

private:
    mutable QMutex m_lock;
    QStringList m_files;
    QList<QByteArray> m_encoded; // file-system form, usable even while the program winds down
};

// The work files this run has listed so far (NewTempFileName, NewTempFileNameIn), oldest first.
// The list is the process's own, like the run's work folder below: the files are the process's
// and go when it ends (the list's destructor deletes what is left).
QStringList TempFileNames();
// Deletes every listed work file and empties the list: at exit, and when the main window or a
// restart lets its work files go.
void DeleteTempFiles();

// This run's work folder, with a trailing "/": a folder of its own ("run-" + process id + "-" +
// six random characters, mode 0700) inside the user's private temporary folder "qz-" + user id
// (mode 0700, owned by the user) of the system's temporary folder. When the user's folder is not
// safe to use (someone else's, a link), a fresh folder of this run is used in its place. The run
// holds a lock in its folder while it lives, and the folder goes with everything in it when the
// run ends normally. Raises FileIO::EFileError when no folder can be made.
QString WindowsTempDir();

// WindowsTempDir() + "~" + a new object id + "_" + the file part of Name; the file is created
// empty and exclusively and listed (TempFileNames). Raises FileIO::EFileError.
QString NewTempFileName(const QString &name);

// The same in Dir (which must exist): Dir + "/~" + object id + "_" + Name, created exclusively and
// listed. A name outside the work folder is also noted in this run's folder of records (see
// RemoveWorkFilesOfEndedRuns), so that it goes at the next start should the run be killed or the
// machine stop. Raises FileIO::EFileError.
QString NewTempFileNameIn(const QString &dir, const QString &name);

// Dir + "/~" + the process id + "_" + a counter + "_" + the file part of Name, created empty and
// exclusively (readable by the user only; a taken name moves on to the next counter) and not
// listed: its user deletes it. The counter is one process-wide integer, raised atomically before
// each use. Raises FileIO::EFileError.
QString NewCountedTempFileIn(const QString &dir, const QString &name);
// Where that counter starts (the printing library seeds it with the tick count at start-up).
void SeedTempFileCounter(quint32 seed);

// The folder of the runs' folders of records: "journal" in the program's data folder (common
// application-data folder + "/qz/vqm"), private (mode 0700); a restart of the machine keeps it.
// Each run makes its own folder there (named as its work folder, holding its lock) when it first
// keeps a record or a note, and removes it when it ends normally, unless a record stays for the
// next start (FileIO::CommitRecordsLeft): its folders are then that start's to end. Every save
// keeps its record there, of one file as of several. Where the folder cannot be made (or is not
// private) the run keeps its records in its work folder, which a restart of the machine may empty,
// and the user is told once a run (a file in the way named as such); where the name of the
// folder, or of one above it, cannot be forced to the disk (one found there too, which an earlier
// try may have failed to force and to remove), the save is refused, naming the folder whose
// forcing failed (FileIO::ERecordsFolderNotForced).
QString RunJournalsDir();

// Removes the folders of this user's earlier runs that ended (their lock is free): the work
// folders and the folders of records (RunJournalsDir). A save such a run was stopped in is first
// finished or undone by its record (CommitJournal.h); the files it noted outside its work folder
// go, with what it left beside them while it put a file in place (the previous content under a
// second name, a temporary file). A live run's folders and anything of another user stay.
// Answers the previous contents an undo could not put back: each stays under its kept name, and
// its record with it, until a start puts it back. Called at start.
std::vector<FileIO::TUnrestoredFile> RemoveWorkFilesOfEndedRuns();
