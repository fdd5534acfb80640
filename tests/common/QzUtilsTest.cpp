#include "AppPath.h"
#include "DbIni.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "WebHosts.h"
#include "qzPrtID.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_HelpControl.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A throw-away system temporary folder and common application-data folder (where runs keep their
// records) for the test.
class TempFilesTest : public ::testing::Test
{
protected:
    void TearDown() override { DeleteTempFiles(); }

    QTemporaryDir tmp;
    ScopedEnv env{"TMPDIR", tmp.path()};
    ScopedCommonDataDir common;
    QString UserDir() const { return tmp.path() + QStringLiteral("/qz-%1").arg(::getuid()); }
    // This run's work folder, inside the user's folder.
    QString RunDir() const { return QFileInfo(WindowsTempDir()).absolutePath(); }
};

mode_t ModeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

TEST_F(TempFilesTest, NamesAreUniqueCreatedPrivatelyAndGoneAfterDeleteAll)
{
    const QString a = NewTempFileName(QStringLiteral("~CurTZ.vqm"));
    const QString b = NewTempFileName(QStringLiteral("~CurTZ.vqm"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/run-%2-[A-Za-z0-9]{6}/$")
                                       .arg(QRegularExpression::escape(UserDir()))
                                       .arg(::getpid()))
                    .match(WindowsTempDir())
                    .hasMatch())
        << WindowsTempDir().toStdString();
    const QFileInfo info(a);
    EXPECT_EQ(info.absolutePath(), RunDir());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~[0-9a-f]{24}_~CurTZ\\.vqm$")).match(info.fileName()).hasMatch())
        << info.fileName().toStdString();
    // Created empty and exclusively, readable by the user only, in a folder closed to others.
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.size(), 0);
    EXPECT_EQ(ModeOf(a), 0600u);
    EXPECT_EQ(ModeOf(UserDir()), 0700u);
    EXPECT_EQ(ModeOf(RunDir()), 0700u);
    EXPECT_EQ(TempFileNames(), (QStringList{a, b}));

    QFile::remove(b); // a file already gone is no failure
    DeleteTempFiles();
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(TempFileNames().isEmpty());
}

TEST_F(TempFilesTest, OnlyTheFilePartOfTheNameIsUsed)
{
    for (const QString &name : {QStringLiteral("..\\..\\x\\y.txt"), QStringLiteral("../../y.txt"),
                                QStringLiteral("/etc/y.txt")}) {
        const QString made = NewTempFileName(name);
        EXPECT_EQ(QFileInfo(made).absolutePath(), RunDir()) << name.toStdString();
        EXPECT_TRUE(made.endsWith(QStringLiteral("_y.txt")));
    }
    EXPECT_TRUE(NewTempFileName(QStringLiteral("..")).endsWith(QStringLiteral("_tmp")));
}

TEST_F(TempFilesTest, AnOpenUserFolderIsClosedAndALinkIsNeverFollowed)
{
    ASSERT_TRUE(QDir().mkdir(UserDir()));
    ::chmod(QFile::encodeName(UserDir()).constData(), 0777);
    EXPECT_TRUE(WindowsTempDir().startsWith(UserDir() + QStringLiteral("/run-")));
    EXPECT_EQ(ModeOf(UserDir()), 0700u);

    // Someone put a link where the user's folder belongs: a folder of this run is used instead.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(UserDir()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), UserDir()));
    const QString made = NewTempFileName(QStringLiteral("a.vqm"));
    EXPECT_FALSE(made.startsWith(UserDir() + u'/'));
    EXPECT_TRUE(made.startsWith(tmp.path() + u'/'));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(ModeOf(QFileInfo(made).absolutePath()), 0700u);
}

// A process that made its work folder (and one work file outside it) and then waits to be told to
// go; it never cleans up after itself.
struct TWorkingRun {
    pid_t pid = -1;
    QString folder;
    QString outside;

    explicit TWorkingRun(const QString &outsideDir)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const QByteArray made = (WindowsTempDir() + u'\n' + NewTempFileName(QStringLiteral("~CurTZ.vqm")) + u'\n'
                                     + NewTempFileNameIn(outsideDir, QStringLiteral("vqm.txt")))
                                        .toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(fds[1], made.constData(), made.size());
            ::close(fds[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        const QStringList parts = QString::fromUtf8(ReadToEnd(fds[0])).split(u'\n');
        if (parts.size() == 3) {
            folder = QFileInfo(parts[0]).absolutePath();
            outside = parts[2];
        }
    }
    void Kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~TWorkingRun() { Kill(); }
};

// At start the work folders of runs whose process has ended go, with the work files they noted
// elsewhere; a live run's folder, this run's and another user's stay.
TEST_F(TempFilesTest, WorkFoldersOfEndedRunsGoAtStart)
{
    QTemporaryDir appData;
    TWorkingRun live(appData.path());
    TWorkingRun killed(appData.path());
    ASSERT_FALSE(live.folder.isEmpty());
    ASSERT_FALSE(killed.folder.isEmpty());
    EXPECT_NE(live.folder, killed.folder);
    EXPECT_TRUE(QFile::exists(killed.outside));
    killed.Kill();

    const QString own = NewTempFileName(QStringLiteral("~CurTZ.vqm"));
    // A folder named like an ended run's, of another user (only root can make one).
    const QString foreign = killed.folder + QStringLiteral("x");
    const bool root = ::getuid() == 0;
    if (root) {
        ASSERT_TRUE(QDir().mkdir(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    }

    RemoveWorkFilesOfEndedRuns();
    EXPECT_FALSE(QFileInfo::exists(killed.folder));
    EXPECT_FALSE(QFileInfo::exists(killed.outside));
    EXPECT_TRUE(QFileInfo::exists(live.folder));
    EXPECT_TRUE(QFileInfo::exists(live.outside));
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_EQ(QFileInfo::exists(foreign), root);

    live.Kill();
    RemoveWorkFilesOfEndedRuns();
    EXPECT_FALSE(QFileInfo::exists(live.folder));
    EXPECT_FALSE(QFileInfo::exists(live.outside));
    EXPECT_TRUE(QFileInfo::exists(own));
}

// A restart of the machine empties the system's temporary folder, work folders and all: the work
// files a killed run made elsewhere go at the next start all the same, noted where it keeps its
// records.
TEST_F(TempFilesTest, WorkFilesElsewhereOfAKilledRunGoAfterARestartOfTheMachine)
{
    QTemporaryDir appData;
    TWorkingRun killed(appData.path());
    ASSERT_TRUE(QFileInfo::exists(killed.outside));
    killed.Kill();
    ASSERT_TRUE(QDir(UserDir()).removeRecursively());

    RemoveWorkFilesOfEndedRuns();
    EXPECT_FALSE(QFileInfo::exists(killed.outside));
    EXPECT_TRUE(QDir(appData.path()).isEmpty());
    EXPECT_TRUE(QDir(RunJournalsDir()).isEmpty());
}

// The files under Dir, at any depth, whose names match Pattern.
QStringList FilesUnder(const QString &dir, const QString &pattern)
{
    QStringList found;
    QDirIterator it(dir, {pattern}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// A run killed while it puts the removed and the kept bets of a filter run in place (the previous
// contents kept under second names until both are renamed) leaves nothing behind once the next
// run starts: not in its work folder, nor beside the work files it made elsewhere.
TEST_F(TempFilesTest, ARunKilledInsideACommitLeavesNothingOnceTheNextStarts)
{
    QTemporaryDir appData;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        try {
            const QStringList targets = {NewTempFileNameIn(appData.path(), QStringLiteral("~FltTZ.vqm")),
                                         NewTempFileNameIn(appData.path(), QStringLiteral("~CurTZ.vqm")),
                                         NewTempFileName(QStringLiteral("~FltTZ.vqm")),
                                         NewTempFileName(QStringLiteral("~CurTZ.vqm"))};
            [[maybe_unused]] const ssize_t n = ::write(ready[1], "1", 1);
            ::close(ready[1]);
            for (int round = 0;; ++round) {
                std::vector<std::unique_ptr<QSaveFile>> files;
                std::vector<QSaveFile *> commit;
                for (const QString &target : targets) {
                    files.push_back(std::make_unique<QSaveFile>(target));
                    FileIO::OpenForWriting(*files.back(), target);
                    QString reason;
                    FileIO::WriteAll(*files.back(), QByteArray::number(round), reason);
                    FileIO::FinishSaveFile(*files.back());
                    commit.push_back(files.back().get());
                }
                FileIO::CommitSaveFiles(commit);
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ASSERT_GT(pid, 0);
    ::close(ready[1]);
    ASSERT_EQ(ReadToEnd(ready[0]), QByteArray("1"));
    ::close(ready[0]);

    // Stopped while a second name is there, then killed.
    const auto secondNames = [&] { return FilesUnder(appData.path(), QStringLiteral("~*.~*")); };
    bool killed = false;
    for (int look = 0; look < 1000000 && !killed; ++look) {
        if (secondNames().isEmpty())
            continue;
        int status = 0;
        ::kill(pid, SIGSTOP);
        ::waitpid(pid, &status, WUNTRACED);
        killed = !secondNames().isEmpty();
        ::kill(pid, killed ? SIGKILL : SIGCONT);
    }
    if (!killed)
        ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(killed) << "the run was never caught inside a commit";

    RemoveWorkFilesOfEndedRuns();
    for (const QString &left : {FilesUnder(tmp.path(), QStringLiteral("~*.~*")).join(u' '),
                                FilesUnder(appData.path(), QStringLiteral("*")).join(u' '),
                                FilesUnder(UserDir(), QStringLiteral("*")).join(u' '),
                                FilesUnder(RunJournalsDir(), QStringLiteral("*")).join(u' ')})
        EXPECT_TRUE(left.isEmpty()) << left.toStdString();
}

// A folder named with this run's process id that is not its own is an ended run's (in a sandbox
// the program may get the same id at every start): it goes, unless a run still holds its lock.
TEST_F(TempFilesTest, AnEndedRunWithThisRunsIdGoesAtStart)
{
    const QString own = RunDir();
    const auto runFolder = [&](const char *suffix) {
        const QString folder = UserDir() + QStringLiteral("/run-%1-%2").arg(::getpid()).arg(QLatin1String(suffix));
        QDir().mkdir(folder);
        QFile(folder + QStringLiteral("/.lock")).open(QIODevice::WriteOnly);
        QFile(folder + QStringLiteral("/~0_~CurTZ.vqm")).open(QIODevice::WriteOnly);
        return folder;
    };
    const QString ended = runFolder("ended0");
    const QString held = runFolder("held00");
    QFile lock(held + QStringLiteral("/.lock"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);

    RemoveWorkFilesOfEndedRuns();
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo::exists(held + QStringLiteral("/~0_~CurTZ.vqm")));
    EXPECT_TRUE(QFileInfo::exists(own));
}

TEST_F(TempFilesTest, AListDeletesItsFilesWhenItGoes)
{
    const QString name = tmp.filePath(QStringLiteral("listed.txt"));
    QFile(name).open(QIODevice::WriteOnly);
    {
        TQzTempFileList list;
        list.Add(name);
        list.Add(tmp.filePath(QStringLiteral("never-made.txt")));
    }
    EXPECT_FALSE(QFile::exists(name));
}

class AppDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearClientIdCache();
        SetClientIdStoreOpener([this]() -> std::unique_ptr<IClientIdStore> {
            if (clientId.isEmpty())
                return nullptr; // no client id to be had
            return std::make_unique<FixedStore>(clientId);
        });
    }
    void TearDown() override
    {
        userIni.reset();
        userDb.reset();
        ForgetAppDataDir();
        DeleteTempFiles();
        SetClientIdStoreOpener(nullptr);
        ClearClientIdCache();
    }
    // The user store of the data folder, as the program opens it.
    void OpenUserStore()
    {
        userDb = TDbIni::Create(AppDataFile(QStringLiteral("user")));
        userIni = userDb->GetIniFile(QStringLiteral("user"));
    }

    struct FixedStore : IClientIdStore {
        explicit FixedStore(QString id) : m_id(std::move(id)) {}
        QString ReadClientId() override { return m_id; }
        void WriteClientId(const QString &) override {}
        QString m_id;
    };

    ScopedCommonDataDir common;
    QString clientId;
    std::unique_ptr<TDbIni> userDb;
    std::unique_ptr<TDBIniFile> userIni;
};

TEST_F(AppDataTest, DataFolderIsMadeUnderTheMakersFolder)
{
    MakeAppDataDir(QStringLiteral("vqm"));
    const QString folder = AppDataFile(QString());
    EXPECT_EQ(folder, common.Path() + QStringLiteral("/qz/vqm/"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(AppDataFile(QStringLiteral("x.dat")), folder + QStringLiteral("x.dat"));

    const QString temp = AppDataTempFile(QStringLiteral("ad.jpg"));
    EXPECT_EQ(QFileInfo(temp).absolutePath() + u'/', folder);
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(u'~'));
    DeleteTempFiles();
    EXPECT_FALSE(QFile::exists(temp));

    ForgetAppDataDir();
    EXPECT_TRUE(AppDataFile(QString()).isEmpty());
}

TEST_F(AppDataTest, UserIdIsTheStoredIdElseTheClientIdElseAStoredRandomId)
{
    // A stored id wins over the client id.
    clientId = QStringLiteral("client-1");
    MakeAppDataDir(QStringLiteral("vqm"));
    OpenUserStore();
    userIni->WriteString(QStringLiteral("sys"), QStringLiteral("id"), QStringLiteral("stored"));
    EXPECT_EQ(LoadUserId(userIni.get()), QStringLiteral("stored"));

    // Nothing stored: the client id, and it is not written.
    userIni->DeleteKey(QStringLiteral("sys"), QStringLiteral("id"));
    EXPECT_EQ(LoadUserId(userIni.get()), QStringLiteral("client-1"));
    EXPECT_TRUE(userIni->ReadString(QStringLiteral("sys"), QStringLiteral("id"), QString()).isEmpty());

    // Neither: 40 lower-case hexadecimal digits, stored and kept from then on.
    ClearClientIdCache();
    clientId.clear();
    const QString made = LoadUserId(userIni.get());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(made).hasMatch());
    EXPECT_EQ(LoadUserId(userIni.get()), made);
    EXPECT_EQ(userIni->ReadString(QStringLiteral("sys"), QStringLiteral("id"), QString()), made);
}

TEST(TicketMachine, LotteryCodes)
{
    const struct {
        int lottery;
        int code;
    } cases[] = {{11, 130011}, {19, 130019}, {33, 110033}, {51, 220051}, {52, 210053}, {1, 0}, {53, 0}, {-1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(PrintMachineLotteryId(c.lottery), c.code) << c.lottery;
}

class TicketProgramTest : public ::testing::Test
{
protected:
    void SetProgram(const QString &path)
    {
        ini->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("TicketProgram"), path);
    }

    ScopedProgramDir dir;
    std::unique_ptr<TExtIniFile> ini = OpenProgramIni();
};

TEST_F(TicketProgramTest, ProgramGetsTheCodeAndTheFileNameAsTwoArguments)
{
    // The stand-in ticket program writes each argument on a line of its own.
    const QString out = dir.File(QStringLiteral("args.txt"));
    const QString script = dir.File(QStringLiteral("ticket.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" \"");
        f.write(QFile::encodeName(out));
        f.write("\"\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetProgram(script);

    EXPECT_EQ(SendFileToTicketMachine(*ini, 130011, QStringLiteral("/home/u/My Bets/a;rm x.txt")), 0);
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(out) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("130011\n/home/u/My|Bets/a;rm|x.txt\n"));
}

TEST_F(TicketProgramTest, MissingOrUnstartableProgram)
{
    EXPECT_EQ(SendFileToTicketMachine(*ini, 130011, QStringLiteral("a.txt")), -1); // nothing set
    SetProgram(dir.File(QStringLiteral("nowhere")));
    EXPECT_EQ(SendFileToTicketMachine(*ini, 130011, QStringLiteral("a.txt")), -1);
    SetProgram(dir.Path()); // a folder is no program file
    EXPECT_EQ(SendFileToTicketMachine(*ini, 130011, QStringLiteral("a.txt")), -1);
    const QString plain = dir.File(QStringLiteral("plain.txt"));
    QFile(plain).open(QIODevice::WriteOnly);
    SetProgram(plain); // exists but cannot run
    EXPECT_EQ(SendFileToTicketMachine(*ini, 130011, QStringLiteral("a.txt")), -99);
}

class HelpTopicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = WebHosts();
        TShareFunc::SetUrlOpener([this](const QString &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        TShareFunc::SetUrlOpener({});
        SetWebHosts(m_saved);
    }
    void SetSite(const QString &site)
    {
        TWebHosts hosts;
        hosts.WebSite = site;
        SetWebHosts(hosts);
    }
    void WritePage(const QString &name)
    {
        QDir(dir.Path()).mkpath(QStringLiteral("help"));
        QFile f(dir.File(QStringLiteral("help/") + name));
        f.open(QIODevice::WriteOnly);
        f.write("<html></html>");
    }

    ScopedProgramDir dir;
    QStringList opened;
    TWebHosts m_saved;
};

TEST_F(HelpTopicTest, WithoutLocalHelpTheWebHelpOpensOnlyWhenASiteIsSet)
{
    SetSite(QString());
    ShowHelpTopic(QStringLiteral("601"));
    EXPECT_TRUE(opened.isEmpty());

    SetSite(QStringLiteral("help.example.org"));
    THelpFun::ShowTopic(601);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QStringLiteral("http://help.example.org/help/?601"));
    EXPECT_EQ(HelpTopicUrl(QStringLiteral("a&b")), QStringLiteral("http://help.example.org/help/?a%26b"));
}

TEST_F(HelpTopicTest, LocalPagesWinAndUnknownTopicsShowTheContents)
{
    SetSite(QStringLiteral("help.example.org"));
    WritePage(QStringLiteral("index.html"));
    WritePage(QStringLiteral("101.html"));
    const QString index = QUrl::fromLocalFile(dir.File(QStringLiteral("help/index.html"))).toString();
    const struct {
        QString topic;
        QString url;
    } cases[] = {
        {QStringLiteral("101"), QUrl::fromLocalFile(dir.File(QStringLiteral("help/101.html"))).toString()},
        {QStringLiteral("601"), index},
        {QString(), index},
        {QStringLiteral("../101"), index},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpTopicUrl(c.topic), c.url) << c.topic.toStdString();
    THelpFun::ShowTopic(101);
    EXPECT_EQ(opened, QStringList{cases[0].url});

    // A desktop without a browser: the page's file is named instead.
    TShareFunc::SetUrlOpener([](const QString &) { return false; });
    ScopedMessageBoxes boxes;
    THelpFun::ShowTopic(101);
    EXPECT_TRUE(boxes.LastText().endsWith(QStringLiteral("\r\n") + dir.File(QStringLiteral("help/101.html"))))
        << boxes.LastText().toStdString();
}

} // namespace
