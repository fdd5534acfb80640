#pragma once
// Test helpers: message boxes that record their text and answer from a queue, and a temporary
// program folder that the program's file names point into while the helper lives.

#include "CommitJournal.h"
#include "unt_ShareFunc.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <sys/types.h>

// Readable QString values in GoogleTest failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class ScopedMessageBoxes
{
public:
    struct Shown {
        TMsgKind kind;
        QString caption;
        QString text;
        int buttons;
        QStringList buttonTexts; // the buttons' own captions, when the question gives them
        QWidget *owner = nullptr;
    };

    ScopedMessageBoxes();
    ~ScopedMessageBoxes();

    // Answers for the next questions, in order; once used up the box's default button answers.
    void QueueAnswer(int id) { m_answers.push_back(id); }
    const QList<Shown> &Messages() const { return m_shown; }
    QString LastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    // Every text shown so far, in order, joined by "|".
    QString Texts() const;
    void Clear() { m_shown.clear(); }

private:
    QList<Shown> m_shown;
    std::deque<int> m_answers;
};

// A temporary common application-data folder, used instead of the desktop's while the helper lives
// (the folder used before it afterwards).
class ScopedCommonDataDir
{
public:
    ScopedCommonDataDir();
    ~ScopedCommonDataDir();
    QString Path() const { return m_dir.path(); }
    // Whether one lives: the program's per-user data (the records of commits among them) is then
    // kept out of the user's own folder.
    static bool Active();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A temporary configuration home (where the account's "vqm.ini" lives), used instead of the
// desktop's while the helper lives (the folder used before it afterwards).
class ScopedConfigHome
{
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    QString Path() const { return m_dir.path(); }
    static bool Active();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A temporary program folder, and, unless the test set its own, a temporary configuration home and
// common application-data folder, with the account's folders made in them: the account's files the
// program writes (its "vqm.ini", its draw database, its last plan) go there, never into the user's
// own folders.
class ScopedProgramDir
{
public:
    ScopedProgramDir();
    ~ScopedProgramDir();
    QString Path() const { return m_dir.path(); }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    // The account's "vqm.ini", and a file of the account's data folder by its relative name, as
    // the program finds them now.
    static QString IniFile();
    static QString AccountFile(const QString &name);

private:
    QTemporaryDir m_dir;
    std::optional<ScopedConfigHome> m_config;
    std::optional<ScopedCommonDataDir> m_common;
};

// An environment variable set (TMPDIR, XDG_CONFIG_HOME, ...) while the helper lives.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();

private:
    const char *m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// The user's temporary folder (TMPDIR) and configuration folder (XDG_CONFIG_HOME) point into
// throw-away folders while the helper lives, so nothing a window test does reaches the user's own.
class ScopedUserFolders
{
public:
    ScopedUserFolders();

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_config;
    ScopedEnv m_tmpEnv;
    ScopedEnv m_configEnv;
};

// Every folder a window test writes in, temporary while the helper lives: the user's folders, the
// program folder and the common application-data folder.
class ScopedTestFolders
{
public:
    QString ProgramPath() const { return m_program.Path(); }
    QString ProgramFile(const QString &name) const { return m_program.File(name); }
    static QString IniFile() { return ScopedProgramDir::IniFile(); }
    static QString AccountFile(const QString &name) { return ScopedProgramDir::AccountFile(name); }

private:
    ScopedUserFolders m_user;
    ScopedProgramDir m_program;
    ScopedCommonDataDir m_common;
};

// The named child of a window; the test stops when it is missing.
template <class T>
T *ChildOf(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        qFatal("missing %s", qPrintable(name));
    return child;
}

// The tests' data folder of the source tree (tests/data: the real draw history and other public
// figures), read-only.
QString TestDataDir();

// How a body run in a child process ended.
enum class TChildEnd { Returned, RaisedFileError, RaisedOther, Died };

// Runs Body in a forked child whose files may not grow past Limit bytes (RLIMIT_FSIZE, with
// SIGXFSZ ignored, so a write past it fails the way a full disk fails a write). Whatever the
// child changes in memory stays in the child; what it leaves on disk is the test's to check.
// With IgnoreSignal false the child keeps the signal as the process had it, as a program that
// did not ignore it at start: a write past the limit then ends the child (Died). Message, when
// given, receives the text of the FileIO::EFileError the body raised.
TChildEnd RunWithFileSizeLimit(qint64 limit, const std::function<void()> &body, bool ignoreSignal = true,
                               QString *message = nullptr);

// Everything under Dir, at any depth, relative to it, sorted.
QStringList EntriesUnder(const QString &dir);
// The same, each entry with its mode, owner, size and time, and the hash of its bytes where the
// test can read them (a file private to another account is told by its status alone): two
// snapshots are equal only when the folder is the same byte for byte and mode for mode.
QStringList FolderSnapshot(const QString &dir);

// Everything a child process writes into the pipe end Fd until it closes it; Fd is closed.
QByteArray ReadToEnd(int fd);

// What Body tells, run in a forked child: a run of the program of its own (what it changes in
// memory, the run's folders and the warnings told once a run, stays there). What Body raises is
// told as "uncaught: " + its text.
QString SaidInARunOfItsOwn(const std::function<QByteArray()> &body);
// The same, run as the user who runs the program: the child runs as "nobody" when the test runs
// as root (who could write anywhere, whatever a folder's mode), else as the user. Empty when the
// child cannot reach the folder Reach (the test should skip).
std::optional<QString> SaidAsUser(const QString &reach, const std::function<QByteArray()> &body);
// The same as the user Uid (its group the same number) when the test runs as root, else as the
// test's own user; 0 stays root.
std::optional<QString> SaidAsUid(uid_t uid, const QString &reach, const std::function<QByteArray()> &body);
// The same, run as the test's user in a forked child in which the folder Folder (there, and empty)
// is a file system of its own, holding a copy of what the folder Seed holds, with RoomKb KiB free
// beside it, none at all for 0: a full disk for that child alone. Empty, with WhyNot, where the
// kernel does not let the child mount one.
std::optional<QString> SaidOnAFullDisk(const QString &folder, int roomKb, const std::function<QByteArray()> &body,
                                       QString &whyNot, const QString &seed = QString());

// A run killed inside its saves (FileIO::CommitSaveFiles), then the next start.
struct TKilledCommit
{
    bool Killed = false;    // false: the body ended before the step
    QStringList LeftInTemp; // what the start left in the system temporary folder of the run
    // What the start left of ended runs in the folder of records, and the previous contents it
    // said it could not put back.
    QStringList LeftOfRuns;
    std::vector<FileIO::TUnrestoredFile> Unrestored;
};
struct TKillOptions
{
    // Runs while the child is stopped after the step, a run that still lives, before it is killed.
    std::function<void()> WhileAlive;
    // Runs between the kill and the start.
    std::function<void()> BeforeStart;
    // The system temporary folder emptied before the start, as a restart of the machine does.
    bool EmptyTemp = false;
};
// Runs Body in a forked child killed (SIGKILL) as its saves end their step Step (1, 2, ..., every
// step of every save counted: FileIO::SetCommitStepHook), in a system temporary folder of its own
// and, unless the test set one (ScopedCommonDataDir), a common application-data folder of its own;
// then the start of the program's next run (RemoveWorkFilesOfEndedRuns) as Options say. Body may
// also end the child itself.
TKilledCommit RunKilledInACommit(int step, const std::function<void()> &body, const TKillOptions &options = {});

// From now on the process gets no unnamed temporary files, as on a file system without them: its
// saves write named temporary files beside their targets. For a forked child only.
void ForbidUnnamedFiles();

// The faults of a run killed at each step of its commit in turn (RunKilledInACommit), each step
// once with the temporary folder kept and once emptied (a restart of the machine), Files put back
// by Reset before each: once the program started again, Files must hold wholly what they held
// before Body or wholly what Body writes, their folders what they held before, and the run's
// temporary folder and the folder of records nothing of the run. Meanwhile, when given, runs
// between the kill and the start and says whether the files must then be as before. Also a fault:
// no kill left the files mixed, or a name beside them, before the start (the steps that matter were
// never reached). Empty when all is well.
QStringList CommitKilledAtEachStepFaults(const QStringList &files, const std::function<void()> &reset,
                                         const std::function<void()> &body,
                                         const std::function<bool()> &meanwhile = {});
