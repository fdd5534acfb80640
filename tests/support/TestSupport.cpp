#include "TestSupport.h"

#include "AppPath.h"
#include "CommitJournal.h"
#include "FileIO.h"
#include "qztempfile.h"
#include "unt_ShareVar2.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <climits>
#include <csignal>
#include <cstddef>
#include <iterator>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

ScopedMessageBoxes::ScopedMessageBoxes()
{
    TShareFunc::SetMessageBoxHandler(
        [this](TMsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton,
               const QStringList &buttonTexts, QWidget *owner) {
            m_shown.append({kind, caption, text, buttons, buttonTexts, owner});
            if (buttons == MB_OK)
                return static_cast<int>(IDOK);
            if (!m_answers.empty()) {
                const int id = m_answers.front();
                m_answers.pop_front();
                return id;
            }
            return defaultButton;
        });
}

ScopedMessageBoxes::~ScopedMessageBoxes()
{
    TShareFunc::SetMessageBoxHandler({});
}

QString ScopedMessageBoxes::Texts() const
{
    QStringList texts;
    for (const Shown &shown : m_shown)
        texts << shown.text;
    return texts.join(u'|');
}

ScopedProgramDir::ScopedProgramDir()
{
    AppPath::SetProgramDir(m_dir.path());
    if (!ScopedConfigHome::Active())
        m_config.emplace();
    if (!ScopedCommonDataDir::Active())
        m_common.emplace();
    // The account's folders, as the program makes them at its first start.
    QDir().mkpath(AppPath::MakerConfigDir());
    QDir().mkpath(AppPath::AccountDataDir());
}

ScopedProgramDir::~ScopedProgramDir()
{
    AppPath::SetProgramDir(QString());
}

QString ScopedProgramDir::IniFile()
{
    return ProgramIniFile();
}

QString ScopedProgramDir::AccountFile(const QString &name)
{
    return AppPath::AccountDataFile(name);
}

namespace {
// Before anything runs, the desktop's configuration home of every test is the build's own, as its
// data home is (the tests' environment): what a test does not redirect itself never reaches the
// user's own configuration.
[[maybe_unused]] const bool g_configHomeSet = ::setenv("XDG_CONFIG_HOME", VQM_TEST_CONFIG_HOME, 1) == 0;

int g_commonDataDirs = 0; // ScopedCommonDataDir helpers alive
int g_configHomes = 0;    // ScopedConfigHome helpers alive
} // namespace

ScopedConfigHome::ScopedConfigHome()
    : m_previous(g_configHomes > 0 ? AppPath::ConfigHomeDir() : QString())
{
    ++g_configHomes;
    AppPath::SetConfigHomeDir(m_dir.path());
}

ScopedConfigHome::~ScopedConfigHome()
{
    --g_configHomes;
    AppPath::SetConfigHomeDir(m_previous);
}

bool ScopedConfigHome::Active()
{
    return g_configHomes > 0;
}

ScopedCommonDataDir::ScopedCommonDataDir()
    : m_previous(g_commonDataDirs > 0 ? AppPath::CommonDataDir() : QString())
{
    ++g_commonDataDirs;
    AppPath::SetCommonDataDir(m_dir.path());
}

ScopedCommonDataDir::~ScopedCommonDataDir()
{
    --g_commonDataDirs;
    AppPath::SetCommonDataDir(m_previous);
}

bool ScopedCommonDataDir::Active()
{
    return g_commonDataDirs > 0;
}

ScopedEnv::ScopedEnv(const char *name, const QString &value)
    : m_name(name)
    , m_saved(qgetenv(name))
    , m_wasSet(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (m_wasSet)
        qputenv(m_name, m_saved);
    else
        qunsetenv(m_name);
}

ScopedUserFolders::ScopedUserFolders()
    : m_tmpEnv("TMPDIR", m_tmp.path())
    , m_configEnv("XDG_CONFIG_HOME", m_config.path())
{
}

QString TestDataDir()
{
    return QStringLiteral(VQM_TEST_DATA_DIR);
}

TChildEnd RunWithFileSizeLimit(qint64 limit, const std::function<void()> &body, bool ignoreSignal,
                               QString *message)
{
    int said[2];
    if (::pipe(said) != 0)
        return TChildEnd::Died;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(said[0]);
        ::close(said[1]);
        return TChildEnd::Died;
    }
    if (pid == 0) {
        ::close(said[0]);
        ::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
        const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        int code = 3;
        if (::setrlimit(RLIMIT_FSIZE, &rl) == 0) {
            try {
                body();
                code = 0;
            } catch (const FileIO::EFileError &e) {
                code = 1;
                const QByteArray text = e.Message().toUtf8();
                if (::write(said[1], text.constData(), size_t(text.size())) < 0)
                    code = 3;
            } catch (...) {
                code = 2;
            }
        }
        ::_exit(code); // no exit handlers: they belong to the parent
    }
    ::close(said[1]);
    const QByteArray text = ReadToEnd(said[0]);
    if (message)
        *message = QString::fromUtf8(text);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return TChildEnd::Died;
    switch (WEXITSTATUS(status)) {
    case 0: return TChildEnd::Returned;
    case 1: return TChildEnd::RaisedFileError;
    case 2: return TChildEnd::RaisedOther;
    default: return TChildEnd::Died;
    }
}

QByteArray ReadToEnd(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

namespace {

// In a forked child: Folder becomes a file system of its own (tmpfs), seen by this process alone,
// holding a copy of Seed with RoomKb KiB free. An empty text when it is, else why not.
QByteArray MountFullDisk(const QString &folder, int roomKb, const QString &seed)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Root makes a mount namespace of its own; a user a user namespace too, mapped onto itself.
    if (uid == 0 ? ::unshare(CLONE_NEWNS) != 0 : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return QByteArray("the kernel refuses a mount namespace: ") + std::strerror(errno);
    if (uid != 0) {
        const auto put = [](const char *file, const QByteArray &text) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
            if (fd >= 0)
                ::close(fd);
            return ok;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1")
            || !put("/proc/self/gid_map", QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
            return QByteArray("the kernel refuses to map the user: ") + std::strerror(errno);
    }
    // Nothing mounted here reaches the test's own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QByteArray("the kernel refuses a private mount: ") + std::strerror(errno);
    // A file system takes at least a few pages; what is beyond the room asked for is filled.
    const int sizeKb = std::max(roomKb, 64) + 8192;
    const QByteArray path = QFile::encodeName(folder);
    if (::mount("vqm-full", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                ("size=" + QByteArray::number(sizeKb) + "k,mode=0700").constData())
        != 0)
        return QByteArray("the kernel refuses to mount a tmpfs: ") + std::strerror(errno);
    if (!seed.isEmpty()) {
        for (const QString &entry : EntriesUnder(seed)) {
            const QFileInfo from(seed + u'/' + entry);
            const QString to = folder + u'/' + entry;
            if (from.isDir() ? !QDir().mkpath(to) : !QFile::copy(from.filePath(), to))
                return "the seed does not copy: " + QFile::encodeName(entry);
            QFile::setPermissions(to, from.permissions());
        }
    }
    struct statvfs fs {};
    if (::statvfs(path.constData(), &fs) != 0)
        return QByteArray("the disk cannot be measured: ") + std::strerror(errno);
    const qint64 fill = qint64(fs.f_bavail) * qint64(fs.f_frsize) - qint64(roomKb) * 1024;
    const int filler = ::open((path + "/.filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray block(1024, 'f');
    for (qint64 written = 0; filler >= 0 && (roomKb == 0 || written < fill); written += block.size())
        if (::write(filler, block.constData(), size_t(block.size())) != block.size())
            break;
    if (filler >= 0)
        ::close(filler);
    return {};
}

} // namespace

namespace {

// What Body tells in a forked child; with Reach, the child runs as the user who runs the program
// (SaidAsUser), and none is told when it cannot reach that folder. SetUp runs in the child first:
// where it answers why it could not be done, none is told either, and WhyNot gets the answer.
std::optional<QString> SaidByChild(const std::function<QByteArray()> &body, const QString *reach, uid_t uid = 65534,
                                   const std::function<QByteArray()> &setUp = {}, QString *whyNot = nullptr)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return QStringLiteral("no pipe");
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("no child process");
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (reach && ::getuid() == 0 && uid != 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(2);
        if (reach && ::access(QFile::encodeName(*reach).constData(), X_OK) != 0)
            ::_exit(3);
        if (const QByteArray why = setUp ? setUp() : QByteArray(); !why.isEmpty())
            ::_exit(::write(pipeFds[1], why.constData(), size_t(why.size())) < 0 ? 1 : 3);
        QByteArray said;
        try {
            said = body();
        } catch (const std::exception &e) {
            said = QByteArray("uncaught: ") + e.what();
        }
        ::_exit(::write(pipeFds[1], said.constData(), size_t(said.size())) == said.size() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    const QByteArray said = ReadToEnd(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
        if (whyNot)
            *whyNot = QString::fromUtf8(said);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child process failed: %1").arg(status);
    return QString::fromUtf8(said);
}

} // namespace

QString SaidInARunOfItsOwn(const std::function<QByteArray()> &body)
{
    return SaidByChild(body, nullptr).value_or(QString());
}

std::optional<QString> SaidAsUser(const QString &reach, const std::function<QByteArray()> &body)
{
    return SaidByChild(body, &reach);
}

std::optional<QString> SaidAsUid(uid_t uid, const QString &reach, const std::function<QByteArray()> &body)
{
    return SaidByChild(body, &reach, uid);
}

std::optional<QString> SaidOnAFullDisk(const QString &folder, int roomKb, const std::function<QByteArray()> &body,
                                       QString &whyNot, const QString &seed)
{
    return SaidByChild(body, nullptr, 0, [&] { return MountFullDisk(folder, roomKb, seed); }, &whyNot);
}

namespace {

int g_commitStepsLeft = 0;

void StopAfterLastStep()
{
    if (--g_commitStepsLeft == 0)
        ::raise(SIGSTOP);
}

} // namespace

QStringList EntriesUnder(const QString &dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next().mid(dir.size() + 1);
    entries.sort();
    return entries;
}

QStringList FolderSnapshot(const QString &dir)
{
    QStringList lines;
    for (const QString &entry : EntriesUnder(dir)) {
        const QString path = dir + u'/' + entry;
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QString line = QStringLiteral("%1 %2 %3:%4 %5 %6.%7")
                           .arg(entry)
                           .arg(st.st_mode, 0, 8)
                           .arg(st.st_uid)
                           .arg(st.st_gid)
                           .arg(st.st_size)
                           .arg(st.st_mtim.tv_sec)
                           .arg(st.st_mtim.tv_nsec);
        QFile f(path);
        if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
            line += u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        lines << line;
    }
    return lines;
}

TKilledCommit RunKilledInACommit(int step, const std::function<void()> &body, const TKillOptions &options)
{
    TKilledCommit end;
    // The records of the killed run never reach the user's own data folder, nor the temporary
    // folder a restart of the machine empties.
    std::optional<ScopedCommonDataDir> common;
    if (!ScopedCommonDataDir::Active())
        common.emplace();
    QTemporaryDir temp;
    const ScopedEnv env("TMPDIR", temp.path());
    const pid_t pid = ::fork();
    if (pid < 0)
        return end;
    if (pid == 0) {
        g_commitStepsLeft = step;
        FileIO::SetCommitStepHook(&StopAfterLastStep);
        try {
            body();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
        if (options.WhileAlive)
            options.WhileAlive();
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    end.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (options.BeforeStart)
        options.BeforeStart();
    if (options.EmptyTemp) {
        for (const QString &entry : QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString path = temp.filePath(entry);
            if (!QDir(path).removeRecursively())
                QFile::remove(path);
        }
    }
    end.Unrestored = RemoveWorkFilesOfEndedRuns();
    end.LeftInTemp = EntriesUnder(temp.path());
    end.LeftInTemp.removeOne(QStringLiteral("qz-%1").arg(::getuid())); // the user's folder of every run
    const QString ownRuns = QStringLiteral("run-%1-").arg(::getpid());
    for (const QString &entry : EntriesUnder(RunJournalsDir()))
        if (!entry.startsWith(ownRuns))
            end.LeftOfRuns << entry;
    return end;
}

namespace {

QList<QByteArray> Contents(const QStringList &files)
{
    QList<QByteArray> contents;
    for (const QString &name : files) {
        QFile file(name);
        contents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>"));
    }
    return contents;
}

// What the folders of Files hold besides them.
QStringList Listing(const QStringList &files)
{
    QStringList names;
    for (const QString &name : files) {
        const QDir dir = QFileInfo(name).absoluteDir();
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            names << dir.filePath(entry);
    }
    for (const QString &name : files)
        names.removeAll(QFileInfo(name).absoluteFilePath());
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace

QStringList CommitKilledAtEachStepFaults(const QStringList &files, const std::function<void()> &reset,
                                         const std::function<void()> &body, const std::function<bool()> &meanwhile)
{
    reset();
    const QList<QByteArray> before = Contents(files);
    RunKilledInACommit(INT_MAX, body); // Body is run in a child only
    const QList<QByteArray> written = Contents(files);
    reset();
    const QStringList listing = Listing(files);
    QStringList faults;
    bool reached = false;
    for (int step = 1; step < 100; ++step) {
        for (const bool emptyTemp : {false, true}) {
            reset();
            bool mustBeAsBefore = false;
            TKillOptions options;
            options.EmptyTemp = emptyTemp;
            options.BeforeStart = [&] {
                const QList<QByteArray> now = Contents(files);
                reached = reached || (now != before && now != written) || Listing(files) != listing;
                mustBeAsBefore = meanwhile && meanwhile();
            };
            const TKilledCommit end = RunKilledInACommit(step, body, options);
            if (!end.Killed)
                return reached ? faults : faults << QStringLiteral("no kill left the files mixed or a name beside them");
            const QString at = QStringLiteral("killed after step %1%2: ")
                                   .arg(step)
                                   .arg(emptyTemp ? QStringLiteral(", the temporary folder emptied") : QString());
            const QList<QByteArray> now = Contents(files);
            if (now != before && (mustBeAsBefore || now != written))
                faults << at + (mustBeAsBefore ? QStringLiteral("the files are not as before") : QStringLiteral("the files are mixed"));
            if (Listing(files) != listing)
                faults << at + QStringLiteral("beside the files: ") + Listing(files).join(u' ');
            if (!end.LeftInTemp.isEmpty())
                faults << at + QStringLiteral("in the temporary folder: ") + end.LeftInTemp.join(u' ');
            if (!end.LeftOfRuns.isEmpty())
                faults << at + QStringLiteral("in the folder of records: ") + end.LeftOfRuns.join(u' ');
            if (!end.Unrestored.empty())
                faults << at + QStringLiteral("not put back:") + FileIO::UnrestoredLines(end.Unrestored);
        }
    }
    return faults << QStringLiteral("the run never ended");
}

void ForbidUnnamedFiles()
{
    // Open calls asking for an unnamed file fail as on a file system that has none.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        ::_exit(4);
}
