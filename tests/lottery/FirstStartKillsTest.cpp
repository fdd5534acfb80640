// An account's first start killed at every call that changes the disk, then its next start: the
// next start finds every draw and every setting the first one was to take in or make, and nothing
// beside them. The first start runs in a child process traced as a debugger traces one, and is
// killed as it enters its Nth such call, for every N until it ends by itself. Two first starts at
// once meet the same way: while the first waits at its Nth call, the other runs.
#include "AccountFiles.h"
#include "AppGlobals.h"
#include "AppPath.h"
#include "FileIO.h"
#include "RealHistory.h"
#include "SqlDatabase.h"
#include "StartCleanup.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "ga.h"
#include "qzPrtID.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The calls that may change the disk: names made, renamed, linked or removed, contents written,
// cut or forced to the disk, modes changed, and locks taken, which change what another start
// running at the same time may do. Only these stop a traced run.
const long kDiskCalls[] = {
    SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_pwritev2, SYS_ftruncate, SYS_truncate, SYS_fallocate,
    SYS_fsync, SYS_fdatasync, SYS_fchmod, SYS_fchmodat, SYS_flock, SYS_openat, SYS_renameat, SYS_renameat2,
    SYS_linkat, SYS_unlinkat, SYS_mkdirat, SYS_symlinkat,
#ifdef SYS_open
    SYS_open, SYS_creat, SYS_rename, SYS_link, SYS_unlink, SYS_mkdir, SYS_rmdir, SYS_symlink, SYS_chmod,
#endif
};

// Which of those calls change the disk: opens only when they make or cut a file, the calls on an
// open file only when it is a file of the disk (not a pipe or the terminal). Each run of writes to
// one file counts once, at its first write: a kill later in the run leaves the same names and that
// file shorter.
class TDiskCalls
{
public:
    explicit TDiskCalls(pid_t pid)
        : m_fds(QByteArrayLiteral("/proc/") + QByteArray::number(pid) + "/fd/")
    {
    }

    // Whether the call the process is entering (Number, Args), one of kDiskCalls, is one.
    bool Counts(quint64 number, const quint64 *args)
    {
        const int lastWritten = m_lastWritten;
        m_lastWritten = -1;
        switch (number) {
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
        case SYS_pwritev:
        case SYS_pwritev2: {
            const int fd = int(args[0]);
            if (!IsFile(fd))
                return false;
            m_lastWritten = fd;
            return fd != lastWritten;
        }
        case SYS_ftruncate:
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_fallocate:
        case SYS_fchmod:
        case SYS_flock:
            return IsFile(int(args[0]));
        case SYS_openat:
            return Creates(args[2]);
#ifdef SYS_open
        case SYS_open:
            return Creates(args[1]);
#endif
        default:
            return true;
        }
    }

private:
    static bool Creates(quint64 flags)
    {
        return (flags & (O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    }

    bool IsFile(int fd) const
    {
        char target[16] = {};
        const ssize_t n = ::readlink((m_fds + QByteArray::number(fd)).constData(), target, sizeof target - 1);
        return n > 0 && target[0] == '/' && std::strncmp(target, "/dev/", 5) != 0;
    }

    QByteArray m_fds;
    int m_lastWritten = -1;
};

// In a traced child: every call of kDiskCalls stops the child for its tracer before it is made.
bool StopAtDiskCalls()
{
    std::vector<sock_filter> filter = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const long call : kDiskCalls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<quint32>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// What a traced child answers, and the code it ends with, where it cannot be traced as asked: the
// reason follows.
const char kUntraceable = '\x01';
constexpr int kUntraceableExit = 3;

// In a child: tells why it cannot be traced, and ends.
[[noreturn]] void EndUntraceable(int fd, const char *what)
{
    const QByteArray text = kUntraceable + QByteArray(what) + ": " + std::strerror(errno);
    // The parent reads no reason when the write fails, and says so itself.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    ::_exit(kUntraceableExit);
}

// A forked child that answers what Body answers through a pipe and then ends as the program ends
// (what it lets go at its end is let go). Traced: it stops for its parent to trace it first.
pid_t ForkARun(const std::function<QByteArray()> &body, bool traced, int &said)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(pipeFds[1]);
        said = pipeFds[0];
        return pid;
    }
    ::close(pipeFds[0]);
    if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        EndUntraceable(pipeFds[1], "the kernel refuses to let the child be traced");
    if (traced && ::raise(SIGSTOP) != 0)
        EndUntraceable(pipeFds[1], "the child cannot stop for its tracer");
    if (traced && !StopAtDiskCalls())
        EndUntraceable(pipeFds[1], "the kernel refuses the seccomp filter that stops the child at its calls");
    const QByteArray text = body();
    if (::write(pipeFds[1], text.constData(), size_t(text.size())) != text.size())
        ::_exit(1);
    ::close(pipeFds[1]);
    std::exit(0);
}

// How a traced run went: whether it reached the call it was to stop at, and what it answered when
// it was not killed; or, where it could not be traced, why.
struct TTracedRun {
    bool Reached = false;
    QString Said;
    QString Untraceable;
};

// Whether the process Pid waits for another: it sleeps in a call that waits for a lock, or between
// tries of one (a lock with a limited wait, SQLite's wait for a busy database).
bool WaitsForAnother(pid_t pid)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    const long nr = QString::fromLatin1(call.readAll()).section(u' ', 0, 0).toLong(&number);
    return number && (nr == SYS_flock || nr == SYS_nanosleep || nr == SYS_clock_nanosleep);
}

// Waits until the child Pid ends (collected) or waits for another process; true when it ended.
bool EndsOrWaitsForAnother(pid_t pid)
{
    for (;;) {
        const pid_t ended = ::waitpid(pid, nullptr, WNOHANG);
        if (ended == pid || ended < 0)
            return true;
        if (WaitsForAnother(pid))
            return false;
        ::usleep(500);
    }
}

// A call that changes the disk (TDiskCalls), which the traced process Pid is entering: its
// Count-th such call, with its number and arguments.
struct TDiskCall {
    pid_t Pid;
    int Count;
    quint64 Number;
    const quint64 *Args;
};

// The name a rename or a link the call Call makes gives its file, as the call reads it; empty for
// any other call.
QByteArray NewName(const TDiskCall &call)
{
    int arg = -1;
    switch (call.Number) {
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_linkat: arg = 3; break;
#ifdef SYS_rename
    case SYS_rename:
    case SYS_link: arg = 1; break;
#endif
    default: return {};
    }
    QFile memory(QStringLiteral("/proc/%1/mem").arg(call.Pid));
    if (!memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !memory.seek(qint64(call.Args[arg])))
        return {};
    const QByteArray bytes = memory.read(PATH_MAX);
    return bytes.left(bytes.indexOf('\0'));
}

// Runs Body in a forked child traced as a debugger traces one: as it enters each call that
// changes the disk, OnCall runs while it waits there; it is killed there when OnCall answers true,
// and goes on otherwise. None when no child can be made.
std::optional<TTracedRun> TracedRun(const std::function<QByteArray()> &body,
                                    const std::function<bool(const TDiskCall &)> &onCall)
{
    int said = -1;
    const pid_t pid = ForkARun(body, true, said);
    int status = 0;
    if (pid < 0)
        return std::nullopt;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)
        || ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                    PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE) != 0) {
        const int error = errno;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        TTracedRun run;
        run.Untraceable = QString::fromUtf8(ReadToEnd(said)).mid(1);
        if (run.Untraceable.isEmpty())
            run.Untraceable = QStringLiteral("the child cannot be traced: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
        return run;
    }
    TDiskCalls calls(pid);
    TTracedRun run;
    int counted = 0;
    bool killed = false;
    for (pid_t stopped = pid;;) {
        int signal = 0;
        if (WIFSTOPPED(status)) {
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
                __ptrace_syscall_info info{};
                const auto *args = reinterpret_cast<const quint64 *>(info.seccomp.args);
                if (::ptrace(PTRACE_GET_SYSCALL_INFO, stopped, sizeof info, &info) > 0
                    && info.op == PTRACE_SYSCALL_INFO_SECCOMP && calls.Counts(info.seccomp.nr, args)
                    && (killed = onCall({stopped, ++counted, info.seccomp.nr, args})))
                    ::kill(pid, SIGKILL);
            } else if (WSTOPSIG(status) != SIGTRAP && WSTOPSIG(status) != SIGSTOP) {
                signal = WSTOPSIG(status); // the process's own; a new thread's first stop and events are ours
            }
            if (!killed)
                ::ptrace(PTRACE_CONT, stopped, nullptr, signal);
        } else if (stopped == pid) {
            break;
        }
        stopped = ::waitpid(-1, &status, __WALL);
        if (stopped < 0)
            break;
    }
    const QByteArray text = ReadToEnd(said);
    if (text.startsWith(kUntraceable))
        run.Untraceable = QString::fromUtf8(text.mid(1));
    else if (!killed)
        run.Said = QString::fromUtf8(text);
    return run;
}

// The same, AtCall running only as it enters its Call-th such call: whether it reached it.
std::optional<TTracedRun> StoppedAtCall(int call, const std::function<QByteArray()> &body,
                                        const std::function<bool()> &atCall)
{
    bool reached = false;
    std::optional<TTracedRun> run = TracedRun(body, [&](const TDiskCall &c) {
        if (c.Count != call)
            return false;
        reached = true;
        return atCall();
    });
    if (run)
        run->Reached = reached;
    return run;
}

// Every entry below Dir, each with "/" after a folder, sorted.
QStringList Entries(const QString &dir)
{
    QStringList entries;
    for (const QString &entry : EntriesUnder(dir))
        entries << entry + (QFileInfo(dir + u'/' + entry).isDir() ? QStringLiteral("/") : QString());
    return entries;
}

// What lies below Dir that others than its owner may read, write or enter.
QStringList OpenToOthers(const QString &dir)
{
    QStringList open;
    for (const QString &entry : EntriesUnder(dir)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(dir + u'/' + entry).constData(), &st) == 0 && (st.st_mode & 077) != 0)
            open << entry;
    }
    return open;
}

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("(none)");
}

void PutFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    FileIO::WriteBytesAtomic(name, bytes);
}

// The steps of a start up to the draw database, as the program takes them, with every lock a start
// takes: what killed runs left ends, what an earlier version left comes in (the take-in's lock) and
// the key of the settings stores is made (its lock), the shared settings store is opened (the
// store's lock, where it is made), the settings are read, the draw database is opened (made at a
// first start, in a locked file), the user store is opened and the client id looked up (the
// client id's lock). What it finds: the draws, the settings Keys ("section/key") read, whether the
// client id is the account's (Qz.ini's), and every message it told.
QByteArray StartUp(const QStringList &keys)
{
    ScopedMessageBoxes boxes;
    QString found;
    EndEarlierRuns();
    if (PrepareAccountFolders()) {
        try {
            InitQzUtils();
            const std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
            TdmLottery db;
            found = QStringLiteral("draws %1 %2..%3")
                        .arg(db.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), -1))
                        .arg(db.QueryStr(QStringLiteral("SELECT min(Issue) FROM LotteryIssue"), QString()),
                             db.QueryStr(QStringLiteral("SELECT max(Issue) FROM LotteryIssue"), QString()));
            for (const QString &key : keys)
                found += u' ' + key + u'=' + ini->ReadString(key.section(u'/', 0, 0), key.section(u'/', 1), QStringLiteral("-"));
            InitAppDataDir(QStringLiteral("vqm"));
            ClearClientIdCache();
            QString id;
            ReadClientId(id);
            found += id == TQzFirstTime().StoredGuid() ? QStringLiteral(" id=account") : QStringLiteral(" id=") + id;
        } catch (const std::exception &e) {
            found += QString::fromUtf8(e.what());
        }
        FreeQzUtils();
    }
    return (found + QStringLiteral(" | told: ") + boxes.Texts()).toUtf8();
}

// The throw-away folders of one account's starts: the program folder, the account's configuration
// and data homes and its temporary folder, as the program finds them through the desktop's
// variables and the program's own folder.
class FirstStart : public ::testing::Test
{
protected:
    FirstStart()
        : m_tmpEnv("TMPDIR", Temp())
    {
        AppPath::SetProgramDir(Program());
        AppPath::SetConfigHomeDir(Config());
        AppPath::SetCommonDataDir(Data());
        QDir().mkpath(Program());
    }
    ~FirstStart() override
    {
        AppPath::SetProgramDir(QString());
        AppPath::SetConfigHomeDir(QString());
        AppPath::SetCommonDataDir(QString());
    }

    QString Program() const { return m_root.filePath(QStringLiteral("program")); }
    QString Config() const { return m_root.filePath(QStringLiteral("config")); }
    QString Data() const { return m_root.filePath(QStringLiteral("data")); }
    QString Temp() const { return m_root.filePath(QStringLiteral("tmp")); }

    // The account's homes as before its first start.
    void NewAccount() const
    {
        for (const QString &home : {Config(), Data(), Temp()}) {
            QDir(home).removeRecursively();
            QDir().mkpath(home);
        }
    }

    // What the temporary folder holds but the folder of the user's runs.
    QStringList LeftInTemp() const
    {
        QStringList left = Entries(Temp());
        left.removeOne(QStringLiteral("qz-%1/").arg(::getuid()));
        return left;
    }

    QString Root() const { return m_root.path(); }

    // What the other start does while the first one waits at a call.
    enum class TMeanwhile {
        Killed, // the first is killed there; the next start follows
        // Another start of the account runs to its end, or until it waits for the first (a lock
        // the first holds), and the first goes on.
        AnotherStarted,
    };

    // For an account whose program folder holds an earlier version's files, and for a new account
    // whose draw database is made from the history the program carries: a first start waits at each
    // of its calls that change the disk, for every call until it ends by itself, while Meanwhile
    // happens. Every start that ends finds the earlier version's every draw and setting, or the
    // whole history; the account holds the earlier version's files byte for byte, and nothing
    // beside what it should hold in its folders or its temporary folder; the program folder is as
    // it was.
    void AtEveryCallOfAFirstStart(TMeanwhile meanwhile)
    {
        const QByteArray earlierIni = "[SYSTEM]\r\nUncombineBeforeFlt=1\r\nCurLotteryID=1\r\n"
                                      "[frmMain]\r\nLeft=40\r\nTop=30\r\nWidth=1100\r\nHeight=640\r\n";
        const QMap<QString, QByteArray> earlierFiles = {
            {QStringLiteral("LastProj.tmp"), "[投注]\r\n奇号=3-4\r\n"},
            {QStringLiteral("LastBat.tmp"), "a.chp\r\n"},
            {QStringLiteral("LastBB.tmp"), "b.chp\r\n"},
            {QStringLiteral("Data/ZCMTSet.mtm"), "[t]\r\nm=3-5@_@2-6\r\n"},
        };
        const QStringList keys = {QStringLiteral("SYSTEM/UncombineBeforeFlt"), QStringLiteral("frmMain/Width")};
        const QList<THistoryDraw> history = ReadRealHistory();
        // Beside its draws and what it takes in, every start leaves the account the same: the client
        // id's Qz.ini, the settings stores with their key, the empty files of their locks, and the
        // records of its saves.
        const auto with = [](QStringList own, const QStringList &every) {
            own << every;
            own.sort();
            return own;
        };
        const QStringList config = {QStringLiteral("Qz.ini"), QStringLiteral("qz/")};
        const QStringList data = {
            QStringLiteral("qz/"), QStringLiteral("qz/QZ_DB_key.lock"), QStringLiteral("qz/QZ_DB_pid.lock"),
            QStringLiteral("qz/QZ_DB_qz.cfg.lock"), QStringLiteral("qz/QZ_DB_qz.user.lock"), QStringLiteral("qz/QZ_DB_user.lock"),
            QStringLiteral("qz/qz.cfg.v1"), QStringLiteral("qz/qz.user.v1"), QStringLiteral("qz/settings.key"),
            QStringLiteral("qz/vqm/"), QStringLiteral("qz/vqm/Data/"), QStringLiteral("qz/vqm/Data/vqm.db"),
            QStringLiteral("qz/vqm/journal/"), QStringLiteral("qz/vqm/user.v1")};
        const struct {
            const char *what;
            bool earlier;
            QString found;
            QStringList config; // what the account's folders hold
            QStringList data;
        } cases[] = {
            {"an earlier version's files", true,
             QStringLiteral("draws 2 2026041..2026042 SYSTEM/UncombineBeforeFlt=1 frmMain/Width=1100 id=account | told: "),
             with({QStringLiteral("qz/vqm.ini")}, config),
             with({QStringLiteral("qz/vqm/Data/ZCMTSet.mtm"), QStringLiteral("qz/vqm/LastBB.tmp"),
                   QStringLiteral("qz/vqm/LastBat.tmp"), QStringLiteral("qz/vqm/LastProj.tmp")},
                  data)},
            {"a new account", false,
             QStringLiteral("draws %1 %2..%3 SYSTEM/UncombineBeforeFlt=- frmMain/Width=- id=account | told: ")
                 .arg(history.size())
                 .arg(history.first().issue, history.last().issue),
             config, data},
        };
        const auto start = [&keys] { return StartUp(keys); };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            QDir(Program()).removeRecursively();
            QDir().mkpath(Program());
            if (c.earlier) {
                PutFile(Program() + QStringLiteral("/vqm.ini"), earlierIni);
                for (auto it = earlierFiles.begin(); it != earlierFiles.end(); ++it)
                    PutFile(Program() + u'/' + it.key(), it.value());
                // An earlier version's draws: none of the history a new database is made with.
                const QString draws = Program() + QStringLiteral("/Data/vqm.db");
                TdmLottery::CreateDatabaseFile(draws, TNewDatabase::WithoutHistory);
                SqlDatabase db;
                ASSERT_TRUE(db.Open(draws, SqlDatabase::ReadWrite));
                ASSERT_TRUE(db.ExecScript(QStringLiteral(
                    "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) VALUES "
                    "(1, '2026041', 46120, '01 02 03 04 05 06 07', '08'), "
                    "(1, '2026042', 46122, '03 07 12 19 25 28 29', '30');")));
            }
            const QStringList programBefore = Entries(Program());
            int call = 1;
            for (bool reached = true; reached && !HasFailure(); ++call) {
                SCOPED_TRACE(QStringLiteral("the first start waits at call %1").arg(call).toStdString());
                NewAccount();
                // The other start runs in a process of its own, and may wait for the first.
                pid_t other = -1;
                int otherSaid = -1;
                bool otherEnded = false;
                const std::optional<TTracedRun> first = StoppedAtCall(call, start, [&] {
                    if (meanwhile == TMeanwhile::AnotherStarted) {
                        other = ForkARun(start, false, otherSaid);
                        otherEnded = other < 0 || EndsOrWaitsForAnother(other);
                    }
                    return meanwhile == TMeanwhile::Killed;
                });
                ASSERT_TRUE(first) << "no child process";
                if (!first->Untraceable.isEmpty())
                    GTEST_SKIP() << first->Untraceable.toStdString();
                reached = first->Reached;
                if (other < 0) // the next start, once the first is gone (or ended before that call)
                    other = ForkARun(start, false, otherSaid);
                const QString said = QString::fromUtf8(ReadToEnd(otherSaid));
                if (!otherEnded)
                    ::waitpid(other, nullptr, 0); // unless the first one's tracer collected it
                EXPECT_EQ(said, c.found);
                if (meanwhile == TMeanwhile::AnotherStarted || !reached) {
                    EXPECT_EQ(first->Said, c.found);
                }
                if (c.earlier) {
                    EXPECT_EQ(Bytes(AccountIniFile()), earlierIni);
                    for (auto it = earlierFiles.begin(); it != earlierFiles.end(); ++it)
                        EXPECT_EQ(Bytes(AppPath::AccountDataFile(it.key())), it.value()) << qPrintable(it.key());
                }
                EXPECT_EQ(Entries(Config()), c.config);
                EXPECT_EQ(Entries(Data()), c.data);
                EXPECT_EQ(OpenToOthers(Config()) + OpenToOthers(Data()), QStringList());
                EXPECT_EQ(LeftInTemp(), QStringList());
            }
            EXPECT_GT(call, 2) << "the first start never waited";
            EXPECT_EQ(Entries(Program()), programBefore);
        }
    }

private:
    QTemporaryDir m_root;
    ScopedEnv m_tmpEnv;
};

} // namespace

// A first start killed at each call that changes the disk, then the next start.
TEST_F(FirstStart, KilledAtAnyCallTheNextStartFindsItWholeAndNothingBeside)
{
    AtEveryCallOfAFirstStart(TMeanwhile::Killed);
}

// Two first starts of one account at once: while one waits at each of its calls that change the
// disk, the other starts, and the first goes on.
TEST_F(FirstStart, TwoAtOnceBothFindItWholeWhereverOneWaits)
{
    AtEveryCallOfAFirstStart(TMeanwhile::AnotherStarted);
}

// Two first starts at once, the other one's database put in place at the very call that gives
// this one's its name (after every check this start could make): the other's stays in place as it
// was, byte for byte, and is the one this start opens; this start's build goes, and nothing is
// left beside it.
TEST_F(FirstStart, AnotherStartsDatabaseAppearingAtThePutInPlaceStaysAndIsOpened)
{
    NewAccount();
    const QString place = TdmLottery::DatabaseFileName();
    const QString others = Root() + QStringLiteral("/others.db");
    TdmLottery::CreateDatabaseFile(others, TNewDatabase::WithoutHistory);
    {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(others, SqlDatabase::ReadWrite));
        ASSERT_TRUE(db.ExecScript(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) "
                                                 "VALUES (1, '2026099', 46200, '01 02 03 04 05 06 07', '08');")));
    }
    const QByteArray othersBytes = Bytes(others);
    struct stat othersFile {};
    ASSERT_EQ(::stat(QFile::encodeName(others).constData(), &othersFile), 0);
    int appeared = 0;
    const std::optional<TTracedRun> run = TracedRun([] { return StartUp({}); }, [&](const TDiskCall &call) {
        if (NewName(call) == QFile::encodeName(place) && appeared++ == 0) {
            EXPECT_EQ(::rename(QFile::encodeName(others).constData(), QFile::encodeName(place).constData()), 0);
        }
        return false;
    });
    ASSERT_TRUE(run) << "no child process";
    if (!run->Untraceable.isEmpty())
        GTEST_SKIP() << run->Untraceable.toStdString();
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(run->Said, QStringLiteral("draws 1 2026099..2026099 id=account | told: "));
    EXPECT_TRUE(Bytes(place) == othersBytes) << "the other start's database was written over";
    struct stat placed {};
    ASSERT_EQ(::stat(QFile::encodeName(place).constData(), &placed), 0);
    EXPECT_EQ(placed.st_ino, othersFile.st_ino);
    EXPECT_EQ(Entries(QFileInfo(place).absolutePath()), QStringList{QStringLiteral("vqm.db")});
}
