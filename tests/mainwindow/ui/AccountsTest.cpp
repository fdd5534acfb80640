// Accounts that start one program folder: each starts from its first time, whatever the folder's
// rights, finds what it set itself at its last start and never what another account set, and the
// program folder is the same, byte for byte and mode for mode, after every start.
//
// Each start runs in a child process of its own, as the program would, with the account's home
// given through the environment (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, TMPDIR). Run as root, the
// two accounts are two users of their own (uids without an entry in the user database, nothing
// added to the system) and the program folder belongs to root; run as a user, they are two homes
// of that user.
#include "AppGlobals.h"
#include "AppPath.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "MainForm.h"
#include "Session.h"
#include "StartCleanup.h"
#include "SystemOptions.h"
#include "TestSupport.h"
#include "qzPrtID.h"
#include "qztempfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kUidA = 61001;
constexpr uid_t kUidB = 61002;

void SetMode(const QString &path, mode_t mode)
{
    QVERIFY2(::chmod(QFile::encodeName(path).constData(), mode) == 0, qPrintable(path));
}

// One account: a home of its own, owned by its user when the test runs as root.
struct TAccount {
    QString Name;
    uid_t Uid;
    QString Home;
};

TAccount MakeAccount(const QString &root, const QString &name, uid_t uid)
{
    const bool asRoot = ::geteuid() == 0;
    const TAccount account{name, asRoot ? uid : ::geteuid(), root + QStringLiteral("/home-") + name};
    for (const char *sub : {"", "/config", "/data", "/tmp"}) {
        const QString dir = account.Home + QLatin1String(sub);
        QDir().mkpath(dir);
        SetMode(dir, 0700);
        if (asRoot)
            [&] { QVERIFY(::chown(QFile::encodeName(dir).constData(), uid, uid) == 0); }();
    }
    return account;
}

// What a start finds of what the account sets, as one text.
QString Found(TfrmMain *w)
{
    const TSystemOptions options = ReadSystemOptions(*AppIni);
    const bool odd = ChildOf<QCheckBox>(w, QStringLiteral("chkComm1"))->isChecked();
    const QSize grown = w->size() - w->minimumSizeHint();
    return QStringLiteral("+%1+%2 复式分解=%3 显示过期期号=%4 奇号=%5")
        .arg(grown.width())
        .arg(grown.height())
        .arg(options.UncombineBeforeFlt)
        .arg(options.ShowExceed)
        .arg(odd ? ChildOf<QComboBox>(w, QStringLiteral("cbxMin1"))->currentText() + u'-'
                       + ChildOf<QComboBox>(w, QStringLiteral("cbxMax1"))->currentText()
                 : QStringLiteral("off"));
}

// What a start sets: the window's size (the smallest one and Grow more each way), the two
// "系统设置" options, and 奇号个数 in the plan.
struct TChange {
    int Grow = 0;
    bool Uncombine = false;
    bool ShowExceed = true;
    QString OddMin;
    QString OddMax;
};

// The homes a start finds through the desktop's variables; empty: the account's own below its home.
struct THomes {
    QString Config;
    QString Data;
};

// One start of the program as the account: the start-up of main(), the main window shown, what it
// finds, the change made through the window and the options, and the close that keeps them for
// the next start. Returns what it found and every message it told; a start that ends before its
// window is shown returns what it told.
// A run of the account: its homes, as the program finds them through the desktop's variables.
void RunAs(const TAccount &account, const THomes &homes)
{
    qputenv("HOME", QFile::encodeName(account.Home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(homes.Config.isEmpty() ? account.Home + QStringLiteral("/config") : homes.Config));
    qputenv("XDG_DATA_HOME", QFile::encodeName(homes.Data.isEmpty() ? account.Home + QStringLiteral("/data") : homes.Data));
    qputenv("TMPDIR", QFile::encodeName(account.Home + QStringLiteral("/tmp")));
    // The desktop's folders, as the program finds them, not the test's.
    AppPath::SetConfigHomeDir(QString());
    AppPath::SetCommonDataDir(QString());
}

QByteArray StartAs(const TAccount &account, const TChange &change, const THomes &homes = {})
{
    RunAs(account, homes);
    ScopedMessageBoxes boxes;
    const auto told = [&boxes] {
        QStringList texts;
        for (const ScopedMessageBoxes::Shown &shown : boxes.Messages())
            if (!shown.text.startsWith(QStringLiteral("当前投注方案被修改")))
                texts << shown.text;
        return texts.join(u'|');
    };
    ResetAppSession();
    EndEarlierRuns();
    if (!PrepareAccountFolders())
        return (QStringLiteral("(no window) | told: ") + told()).toUtf8();
    try {
        InitQzUtils();
    } catch (const std::exception &e) {
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(QString::fromUtf8(e.what())));
        return (QStringLiteral("(no window) | told: ") + told()).toUtf8();
    }
    LoadProgramSettings();
    QString found;
    try {
        TfrmMain w;
        w.show();
        QCoreApplication::processEvents();
        found = Found(&w);
        TSystemOptions options = ReadSystemOptions(*AppIni);
        options.UncombineBeforeFlt = change.Uncombine;
        options.ShowExceed = change.ShowExceed;
        WriteSystemOptions(*AppIni, options);
        w.resize(w.minimumSizeHint() + QSize(change.Grow, change.Grow));
        ChildOf<QCheckBox>(&w, QStringLiteral("chkComm1"))->setChecked(true);
        ChildOf<QComboBox>(&w, QStringLiteral("cbxMin1"))->setCurrentText(change.OddMin);
        ChildOf<QComboBox>(&w, QStringLiteral("cbxMax1"))->setCurrentText(change.OddMax);
        // "当前投注方案被修改，是否需要将当前投注方案保存？": no; the plan is kept for the next start.
        boxes.QueueAnswer(IDNO);
        if (!w.close())
            found += QStringLiteral(" (the window stayed)");
    } catch (const std::exception &e) {
        // As main() tells it.
        found = QStringLiteral("(no window)");
        TShareFunc::ShowWarning(QStringLiteral("程序启动失败：%1").arg(QString::fromUtf8(e.what())));
    }
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    return (found + QStringLiteral(" | told: ") + told()).toUtf8();
}

// The client id a start of the account finds: the start-up of main() up to the settings stores,
// then the id the main window sends with its usage events; what it told where it ends before.
QByteArray ClientIdAs(const TAccount &account, const THomes &homes = {})
{
    RunAs(account, homes);
    ScopedMessageBoxes boxes;
    ResetAppSession();
    EndEarlierRuns();
    if (!PrepareAccountFolders())
        return "(no start) " + boxes.Texts().toUtf8();
    InitQzUtils();
    ClearClientIdCache();
    QString id;
    ReadClientId(id);
    FreeQzUtils();
    return id.toUtf8();
}

// A configuration (Config) or data home of the kind Kind that A cannot use (a file, B's private
// folder, or its own that it may only read, its settings there); empty when it cannot be made.
QString UnusableHome(const TAccount &a, const TAccount &b, bool config, const QString &kind)
{
    const bool asRoot = ::geteuid() == 0;
    const QString sub = config ? QStringLiteral("/config") : QStringLiteral("/data");
    QString home = a.Home + sub;
    if (kind == QLatin1String("a file")) {
        home = a.Home + QStringLiteral("/home-file");
        QFile f(home);
        if (!f.open(QIODevice::WriteOnly))
            return {};
    } else if (kind == QLatin1String("another account's private folder")) {
        home = b.Home + sub;
        if (!asRoot && ::chmod(QFile::encodeName(home).constData(), 0) != 0)
            return {}; // the test's user is both accounts: a folder closed to it stands in
    } else {
        // The account's own settings in a folder it may only read.
        const QString own = home + (config ? QStringLiteral("/qz") : QStringLiteral("/qz/vqm"));
        if (!QDir().mkpath(own))
            return {};
        if (config) {
            QFile f(own + QStringLiteral("/vqm.ini"));
            if (!f.open(QIODevice::WriteOnly) || f.write("[SYSTEM]\r\nUncombineBeforeFlt=1\r\n") < 0)
                return {};
        }
        for (QString at = own; at.startsWith(home); at = QFileInfo(at).absolutePath()) {
            const QByteArray path = QFile::encodeName(at);
            if ((asRoot && ::chown(path.constData(), a.Uid, a.Uid) != 0) || ::chmod(path.constData(), 0500) != 0)
                return {};
        }
    }
    return home;
}

// The folders of Home open again, for the temporary folder to go.
void MakeRemovable(const QString &home)
{
    for (const QString &dir : {home, home + QStringLiteral("/qz"), home + QStringLiteral("/qz/vqm")})
        if (QFileInfo(dir).isDir())
            ::chmod(QFile::encodeName(dir).constData(), 0755);
}

// A program folder with nothing in it, readable by every account, in a temporary root that the
// accounts' homes go into; the program folder the tests point to while it lives.
struct TBareInstall {
    QTemporaryDir Root;
    QString Program = Root.filePath(QStringLiteral("program"));
    bool Made = Root.isValid() && ::chmod(QFile::encodeName(Root.path()).constData(), 0755) == 0 && QDir().mkpath(Program);

    TBareInstall() { AppPath::SetProgramDir(Program); }
    ~TBareInstall() { AppPath::SetProgramDir(QString()); }
};

// Two accounts of a bare install, and a configuration (Config) or data home of the kind Kind
// that A cannot use (UnusableHome), opened again when the test ends.
struct TUnusableHome {
    TBareInstall Install;
    TAccount A = MakeAccount(Install.Root.path(), QStringLiteral("a"), kUidA);
    TAccount B = MakeAccount(Install.Root.path(), QStringLiteral("b"), kUidB);
    QString Home;

    TUnusableHome(bool config, const QString &kind)
        : Home(Install.Made ? UnusableHome(A, B, config, kind) : QString())
    {
    }
    ~TUnusableHome() { MakeRemovable(Home); }
};

} // namespace

class AccountsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachAccountKeepsItsOwnAndTheProgramFolderIsOnlyRead_data();
    void eachAccountKeepsItsOwnAndTheProgramFolderIsOnlyRead();
    void anAccountsFilesAreItsAlone();
    void aFolderThatCannotBeUsedIsNamed_data();
    void aFolderThatCannotBeUsedIsNamed();
    void anAccountKeepsItsClientIdWhateverARunCouldNotReach_data();
    void anAccountKeepsItsClientIdWhateverARunCouldNotReach();
    void aFullDataHomeEndsTheStartInOneMessage_data();
    void aFullDataHomeEndsTheStartInOneMessage();
};

void AccountsTest::initTestCase()
{
    RegisterConditionFilters();
}

void AccountsTest::eachAccountKeepsItsOwnAndTheProgramFolderIsOnlyRead_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("startedByAnother");
    QTest::addColumn<bool>("earlierFiles");
    QTest::newRow("writable by both") << 0777 << 0666 << false << false;
    QTest::newRow("read-only") << 0555 << 0444 << false << false;
    QTest::newRow("started once by another account") << 0777 << 0666 << true << false;
    // An earlier version's settings, draws and last plan, private to the account that wrote them:
    // every other account starts as new, and leaves them as they are.
    QTest::newRow("an earlier version's files of another account") << 0755 << 0644 << false << true;
}

void AccountsTest::eachAccountKeepsItsOwnAndTheProgramFolderIsOnlyRead()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, startedByAnother);
    QFETCH(bool, earlierFiles);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    SetMode(root.path(), 0755);
    // The program folder as an install lays it out: the shipped files, its shipped "vqm.ini" with
    // a default of its own.
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Soft")));
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Data")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod.htm"), program + QStringLiteral("/Soft/StatMod.htm")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Data/qlc_history-NOTICE.txt"),
                        program + QStringLiteral("/Data/qlc_history-NOTICE.txt")));
    QStringList files = {QStringLiteral("Soft/StatMod.htm"), QStringLiteral("Data/qlc_history-NOTICE.txt")};
    if (earlierFiles) {
        const struct {
            const char *name;
            QByteArray bytes;
        } earlier[] = {
            {"vqm.ini", "[SYSTEM]\r\nUncombineBeforeFlt=1\r\nchkShowExceed=0\r\n[frmMain]\r\nWidth=1100\r\nHeight=640\r\n"},
            {"Data/vqm.db", "SQLite format 3"},
            {"LastProj.tmp", "[过滤]\r\n"},
        };
        for (const auto &e : earlier) {
            QFile f(program + u'/' + QLatin1String(e.name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(e.bytes);
            f.close();
            // Private to the account that wrote it: the test's own user, to whom A and B are others.
            SetMode(f.fileName(), ::geteuid() == 0 ? 0600 : 0);
        }
    }
    for (const QString &file : std::as_const(files))
        SetMode(program + u'/' + file, mode_t(fileMode));
    for (const char *dir : {"/Soft", "/Data", ""})
        SetMode(program + QLatin1String(dir), mode_t(folderMode));
    AppPath::SetProgramDir(program);
    const QStringList before = FolderSnapshot(program);

    const TAccount a = MakeAccount(root.path(), QStringLiteral("a"), kUidA);
    const TAccount b = MakeAccount(root.path(), QStringLiteral("b"), kUidB);
    const auto start = [&](const TAccount &account, const TChange &change) {
        const std::optional<QString> said = SaidAsUid(account.Uid, account.Home, [&] { return StartAs(account, change); });
        return said ? *said : QString();
    };
    if (startedByAnother) {
        // Another account (root, where the test runs as root: as an install's first run) starts first.
        const TAccount other = MakeAccount(root.path(), QStringLiteral("other"), ::geteuid());
        const QString said = start(other, {1, true, false, QStringLiteral("1"), QStringLiteral("6")});
        QVERIFY2(said.endsWith(QStringLiteral(" | told: ")), qPrintable(said));
    }

    // A, B, A, B, each changing what it finds, then each once more to show what the last start
    // kept: each finds what it set at its own last start, or what a new account finds.
    const TChange changeA1{1, true, true, QStringLiteral("3"), QStringLiteral("4")};
    const TChange changeB1{2, false, false, QStringLiteral("2"), QStringLiteral("5")};
    const TChange changeA2{3, false, false, QStringLiteral("0"), QStringLiteral("1")};
    const TChange changeB2{4, true, true, QStringLiteral("4"), QStringLiteral("6")};
    const QString firstA = start(a, changeA1);
    if (firstA.isEmpty())
        QSKIP("the test folder cannot be reached as another user");
    QVERIFY2(firstA.endsWith(QStringLiteral(" 复式分解=0 显示过期期号=1 奇号=off | told: ")), qPrintable(firstA));
    // B's first start is a new account's, whatever A did.
    QCOMPARE(start(b, changeB1), firstA);
    const auto kept = [](const TChange &last) {
        return QStringLiteral("+%1+%1 复式分解=%2 显示过期期号=%3 奇号=%4-%5 | told: ")
            .arg(last.Grow)
            .arg(last.Uncombine)
            .arg(last.ShowExceed)
            .arg(last.OddMin, last.OddMax);
    };
    QCOMPARE(start(a, changeA2), kept(changeA1));
    QCOMPARE(start(b, changeB2), kept(changeB1));
    QCOMPARE(start(a, changeA2), kept(changeA2));
    QCOMPARE(start(b, changeB2), kept(changeB2));

    // Each account's files are its own, in its own folders; the program folder is as it was.
    for (const TAccount &account : {a, b}) {
        const QString ini = account.Home + QStringLiteral("/config/qz/vqm.ini");
        const QString db = account.Home + QStringLiteral("/data/qz/vqm/Data/vqm.db");
        const QString plan = account.Home + QStringLiteral("/data/qz/vqm/LastProj.tmp");
        for (const QString &file : {ini, db, plan}) {
            struct stat st {};
            QVERIFY2(::stat(QFile::encodeName(file).constData(), &st) == 0, qPrintable(file));
            QCOMPARE(st.st_uid, account.Uid);
        }
    }
    QCOMPARE(FolderSnapshot(program), before);
    AppPath::SetProgramDir(QString());
    // Removable again with the temporary folder (the homes hold only what their users made, which
    // root, or the user who is both accounts, removes).
    for (const char *dir : {"", "/Soft", "/Data"})
        SetMode(program + QLatin1String(dir), 0755);
}

// What the program writes for an account, under the umask most accounts have (others may read what
// is not made private): after a start with its saves (the options, the window's place, the plan
// kept for the next start) and another start, every file of the account's folders is its alone
// (0600) and every folder 0700, each file a start writes among them. Those files loosened since,
// as an earlier version left them, are the account's alone again after the next start.
void AccountsTest::anAccountsFilesAreItsAlone()
{
    const QStringList written = {QStringLiteral("config/Qz.ini"),           QStringLiteral("config/qz/vqm.ini"),
                                 QStringLiteral("data/qz/settings.key"),    QStringLiteral("data/qz/qz.cfg.v1"),
                                 QStringLiteral("data/qz/qz.user.v1"),      QStringLiteral("data/qz/vqm/user.v1"),
                                 QStringLiteral("data/qz/vqm/Data/vqm.db"), QStringLiteral("data/qz/vqm/LastProj.tmp")};
    const TBareInstall install;
    QVERIFY(install.Made);
    const TAccount a = MakeAccount(install.Root.path(), QStringLiteral("a"), kUidA);
    const auto start = [&](const TChange &change) {
        const std::optional<QString> said = SaidAsUid(a.Uid, a.Home, [&] {
            ::umask(022);
            return StartAs(a, change);
        });
        return said ? *said : QString();
    };
    // The entries of the account's folders that are not its alone (a file not 0600, a folder not
    // 0700, or another's), and the files a start writes that are missing.
    const auto notItsAlone = [&] {
        QStringList faults;
        QStringList seen;
        for (const QString &home : {QStringLiteral("config"), QStringLiteral("data")}) {
            for (const QString &entry : EntriesUnder(a.Home + u'/' + home)) {
                const QString name = home + u'/' + entry;
                struct stat st {};
                ::lstat(QFile::encodeName(a.Home + u'/' + name).constData(), &st);
                const mode_t alone = S_ISDIR(st.st_mode) ? S_IFDIR | 0700 : S_IFREG | 0600;
                if (st.st_mode != alone || st.st_uid != a.Uid)
                    faults << QStringLiteral("%1 %2 of uid %3").arg(name).arg(st.st_mode, 0, 8).arg(st.st_uid);
                seen << name;
            }
        }
        for (const QString &file : written) {
            if (!seen.contains(file))
                faults << file + QStringLiteral(" missing");
        }
        return faults;
    };

    const QString said = start({1, true, true, QStringLiteral("3"), QStringLiteral("4")});
    if (said.isEmpty())
        QSKIP("the test folder cannot be reached as another user");
    QVERIFY2(said.endsWith(QStringLiteral(" | told: ")), qPrintable(said));
    QVERIFY(start({2, false, false, QStringLiteral("2"), QStringLiteral("5")}).endsWith(QStringLiteral(" | told: ")));
    QVERIFY2(notItsAlone().isEmpty(), qPrintable(notItsAlone().join(u'\n')));

    for (const QString &file : written)
        SetMode(a.Home + u'/' + file, 0644);
    QVERIFY(start({3, true, false, QStringLiteral("1"), QStringLiteral("6")}).endsWith(QStringLiteral(" | told: ")));
    QVERIFY2(notItsAlone().isEmpty(), qPrintable(notItsAlone().join(u'\n')));
}

void AccountsTest::aFolderThatCannotBeUsedIsNamed_data()
{
    QTest::addColumn<bool>("config"); // the configuration home, else the data home
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // %1: the home, %2: the system's word for a refusal
    const QString file = QStringLiteral("a file");
    const QString other = QStringLiteral("another account's private folder");
    const QString readOnly = QStringLiteral("read-only");
    QTest::newRow("configuration home a file")
        << true << file << QStringLiteral("无法创建配置文件夹“%1/qz”：文件“%1”占用了文件夹的位置");
    QTest::newRow("configuration home another account's") << true << other << QStringLiteral("无法创建配置文件夹“%1/qz”：%2");
    QTest::newRow("configuration home read-only") << true << readOnly << QStringLiteral("无法写入配置文件夹“%1/qz”：%2");
    QTest::newRow("data home a file") << false << file << QStringLiteral("无法创建数据文件夹“%1/qz/vqm”：文件“%1”占用了文件夹的位置");
    QTest::newRow("data home another account's") << false << other << QStringLiteral("无法创建数据文件夹“%1/qz/vqm”：%2");
    QTest::newRow("data home read-only") << false << readOnly << QStringLiteral("无法写入数据文件夹“%1/qz”：%2");
}

// A configuration or data home the account cannot use: a regular file, another account's private
// folder, or one it may only read. The start names the folder and the reason. Without its
// configuration folder it goes on, saying that this run's settings will not be kept, and the next
// start finds the settings the last one found (those the read-only folder holds) and only the plan,
// which the data folder keeps; without its data folder it ends there.
void AccountsTest::aFolderThatCannotBeUsedIsNamed()
{
    QFETCH(bool, config);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const TUnusableHome unusable(config, kind);
    QVERIFY(!unusable.Home.isEmpty());
    const TAccount &a = unusable.A;
    const QString &home = unusable.Home;
    const auto start = [&](const TChange &change) {
        const std::optional<QString> said = SaidAsUid(a.Uid, a.Home, [&] {
            return StartAs(a, change, config ? THomes{home, {}} : THomes{{}, home});
        });
        return said ? *said : QString();
    };
    const QString first = start({1, false, false, QStringLiteral("1"), QStringLiteral("6")});
    if (first.isEmpty())
        QSKIP("the test folder cannot be reached as another user");
    const QString said = reason.arg(home, FileIO::SystemErrorText(EACCES));
    if (config) {
        const QString told = QStringLiteral(" | told: 设置文件“%1/qz/vqm.ini”无法使用：%2\r\n本次运行中修改的设置将不会保存。")
                                 .arg(home, said);
        const QString found = QStringLiteral(" 复式分解=%1 显示过期期号=1 奇号=").arg(kind == QLatin1String("read-only"));
        QVERIFY2(first.endsWith(found + QStringLiteral("off") + told), qPrintable(first));
        QCOMPARE(start({2, true, true, QStringLiteral("2"), QStringLiteral("5")}),
                 QString(first).replace(found + QStringLiteral("off"), found + QStringLiteral("1-6")));
    } else {
        QCOMPARE(first, QStringLiteral("(no window) | told: 程序启动失败：") + said);
        QCOMPARE(start({}), first);
    }
}

void AccountsTest::anAccountKeepsItsClientIdWhateverARunCouldNotReach_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("reached"); // whether the run reaches Qz.ini to read it
    QTest::newRow("configuration home a file") << QStringLiteral("a file") << false;
    QTest::newRow("configuration home another account's") << QStringLiteral("another account's private folder") << false;
    QTest::newRow("configuration home read-only") << QStringLiteral("read-only") << true;
}

// The client id is the account's: Qz.ini's GUID, made at its first start. A run whose
// configuration home cannot be used goes with one of its own where it cannot read Qz.ini, and
// stores none: the next run is the account again.
void AccountsTest::anAccountKeepsItsClientIdWhateverARunCouldNotReach()
{
    QFETCH(QString, kind);
    QFETCH(bool, reached);
    // The account's first start, before its configuration home is made unusable.
    const TBareInstall install;
    QVERIFY(install.Made);
    const TAccount a = MakeAccount(install.Root.path(), QStringLiteral("a"), kUidA);
    const TAccount b = MakeAccount(install.Root.path(), QStringLiteral("b"), kUidB);
    const auto idOf = [&](const THomes &homes) {
        const std::optional<QString> said = SaidAsUid(a.Uid, a.Home, [&] { return ClientIdAs(a, homes); });
        return said ? *said : QString();
    };
    const QString account = idOf({});
    if (account.isEmpty())
        QSKIP("the test folder cannot be reached as another user");
    QCOMPARE(account, QString::fromLatin1(FileIO::ReadBytes(a.Home + QStringLiteral("/config/Qz.ini")))
                          .section(QStringLiteral("qz="), 1)
                          .trimmed());
    const QString home = UnusableHome(a, b, true, kind);
    QVERIFY(!home.isEmpty());
    const QString alone = idOf({home, {}});
    MakeRemovable(home);
    QVERIFY2(!QUuid::fromString(alone).isNull(), qPrintable(alone));
    QCOMPARE(alone == account, reached);
    QCOMPARE(idOf({}), account);
    QCOMPARE(idOf({}), account);
}

void AccountsTest::aFullDataHomeEndsTheStartInOneMessage_data()
{
    QTest::addColumn<int>("roomKb");
    QTest::addColumn<QStringList>("kept"); // what the data home's "qz" holds of an earlier start
    QTest::addColumn<QString>("told");     // %1: the data home
    const QString noRoom = QStringLiteral("程序启动失败：无法在数据文件夹“%1/qz/vqm”中建立本账户的文件（需要约 2 MB，只剩 %2 KB）：")
                           + FileIO::SystemErrorText(ENOSPC);
    QTest::newRow("a first start, no room at all") << 0 << QStringList() << noRoom.arg(QStringLiteral("%1"), QStringLiteral("0"));
    QTest::newRow("a first start, room for less than it makes")
        << 1024 << QStringList() << noRoom.arg(QStringLiteral("%1"), QStringLiteral("1024"));
    const QStringList draws = {QStringLiteral("vqm/"), QStringLiteral("vqm/Data/"), QStringLiteral("vqm/Data/vqm.db")};
    QTest::newRow("a later start whose stores went, no room")
        << 0 << draws << QStringLiteral("程序启动失败：写入文件 %1/qz/settings.key 出错：") + FileIO::SystemErrorText(ENOSPC);
    QTest::newRow("a later start whose stores went, room for their key only")
        << 4 << draws + QStringList{QStringLiteral("settings.key")}
        << QStringLiteral("程序启动失败：%1/qz/qz.cfg.v1: ") + FileIO::SystemErrorText(ENOSPC);
}

// A start on a data home whose disk is full: one message ends the start and names the reason;
// none says the run goes on. A first start sees at once that its files would not fit; a later one
// that must make a settings store again is told what could not be written. The next start with
// room again is a first start, as nothing was kept.
void AccountsTest::aFullDataHomeEndsTheStartInOneMessage()
{
    QFETCH(int, roomKb);
    QFETCH(QStringList, kept);
    QFETCH(QString, told);
    const TBareInstall install;
    QVERIFY(install.Made);
    const TAccount a = MakeAccount(install.Root.path(), QStringLiteral("a"), ::geteuid());
    const QString home = a.Home + QStringLiteral("/data");
    // What an earlier start of the account left, in a home of its own.
    const TAccount earlier = MakeAccount(install.Root.path(), QStringLiteral("earlier"), ::geteuid());
    const QString seed = earlier.Home + QStringLiteral("/data");
    if (!kept.isEmpty()) {
        QVERIFY(SaidInARunOfItsOwn([&] { return StartAs(earlier, {}); }).endsWith(QStringLiteral(" | told: ")));
        for (const QString &entry : EntriesUnder(seed + QStringLiteral("/qz")))
            if (!kept.contains(entry) && QFileInfo(seed + QStringLiteral("/qz/") + entry).isFile())
                QVERIFY(QFile::remove(seed + QStringLiteral("/qz/") + entry));
    }
    QString whyNot;
    const std::optional<QString> said =
        SaidOnAFullDisk(home, roomKb, [&] { return StartAs(a, {}); }, whyNot, kept.isEmpty() ? QString() : seed);
    if (!said)
        QSKIP(qPrintable(whyNot));
    QCOMPARE(*said, QStringLiteral("(no window) | told: ") + told.arg(home));
    const QString next = SaidInARunOfItsOwn([&] { return StartAs(a, {}); });
    QVERIFY2(next.endsWith(QStringLiteral(" 复式分解=0 显示过期期号=1 奇号=off | told: ")), qPrintable(next));
}

QTEST_MAIN(AccountsTest)
#include "AccountsTest.moc"
