#pragma once
// Temporary work files: unique names in a private folder of the user, created empty and
// exclusively (nobody else can plant a file or link under the name first), and a list of every
// such file, all of which are deleted when the program ends.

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

extern TQzTempFileList TempFiles;

// The user's private temporary folder (mode 0700, owned by the user) inside the system's
// temporary folder, with a trailing "/". When the per-user folder is not safe to use (someone
// else's, a link), a fresh folder of this run is used instead. Raises FileIO::EFileError when no
// folder can be made.
QString WindowsTempDir();

// WindowsTempDir() + "~" + a new object id + "_" + the file part of Name; the file is created
// empty and exclusively and added to TempFiles. Raises FileIO::EFileError.
QString NewTempFileName(const QString &name);

// The same in Dir (which must exist): Dir + "/~" + object id + "_" + Name, created exclusively and
// added to TempFiles. Raises FileIO::EFileError.
QString NewTempFileNameIn(const QString &dir, const QString &name);
