#include "DrawDbFixture.h"

#include "AppPath.h"
#include "DamagedPages.h"
#include "FileIO.h"
#include "OleDate.h"
#include "RealHistory.h"

#include "UserLottery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kR2003149 = QStringLiteral("01 02 03 04 05 06 07");
const QString kR2003150 = QStringLiteral("01 05 09 12 18 27 30");
const QString kR2004001 = QStringLiteral("03 07 12 19 25 28 29");
const int kQuoteLottery = 100001;

QStringList DataFolderEntries(const ScopedProgramDir &dir)
{
    return QDir(dir.AccountFile(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden);
}

// The draws of the history a new database holds.
int RealDraws()
{
    return int(ReadRealHistory().size());
}

// ---- the database file ----------------------------------------------------------------------

TEST(DrawDatabaseFile, AFreshProgramFolderGetsTheBuiltInDatabase)
{
    ScopedProgramDir dir;
    TdmLottery db;
    EXPECT_EQ(db.conShare.FileName(), dir.AccountFile(QStringLiteral("Data/vqm.db")));
    EXPECT_EQ(DataFolderEntries(dir), QStringList{QStringLiteral("vqm.db")}); // no temporary file left

    TLotteryInfo info;
    ASSERT_TRUE(db.LoadLotteryInfo(1, info));
    EXPECT_EQ(info.LotteryName, QStringLiteral("七乐彩"));
    EXPECT_EQ(info.TypeID, 1);
    EXPECT_EQ(info.LotName, QStringLiteral("qlc"));
    EXPECT_EQ(info.RuleA.CodeMin, 1);
    EXPECT_EQ(info.RuleA.CodeMax, 30);
    EXPECT_EQ(info.CodeCountA, 7);
    EXPECT_EQ(info.RuleA.KjBaseCodeCount, 7);
    EXPECT_EQ(info.RuleA.KjSpecCodeCount, 1);
    EXPECT_TRUE(info.RuleA.HasSpecCode);
    EXPECT_FALSE(info.HasZoneB);
    EXPECT_EQ(db.GetResultID(1), 1);
    EXPECT_EQ(db.ListLotteryNames(1), QStringLiteral("七乐彩"));
    EXPECT_EQ(db.QueryJoined(QStringLiteral("SELECT AreaID || ':' || AreaName FROM ChinaCanton ORDER BY AreaID"),
                             QStringLiteral("|"), false),
              QStringLiteral("1:全国|36:自定义玩法"));
    EXPECT_EQ(db.QueryJoined(QStringLiteral("SELECT GradeID || GradeName || ShotTypeA || GradeBouns FROM BonusGrade "
                                            "WHERE ResultID = 1 ORDER BY GradeID"),
                             QStringLiteral("|"), false),
              QStringLiteral("1一等奖7+00|2二等奖6+10|3三等奖6+00|4四等奖5+1200|5五等奖5+050|6六等奖4+110|7七等奖4+05"));
    // Every statement of the miss statistics finds its column.
    ASSERT_TRUE(db.qryPublic.Open(QStringLiteral("SELECT * FROM LotteryStat")));
    for (const char *column : {"LotteryID", "Issue", "ZoneID", "MissSumA", "InheritNumA"})
        EXPECT_GE(db.qryPublic.FieldIndex(QLatin1String(column)), 0) << column;
    for (int n = 0; n <= 60; ++n)
        EXPECT_GE(db.qryPublic.FieldIndex(QStringLiteral("Miss%1").arg(n)), 0) << n;
    db.qryPublic.Close();
    EXPECT_TRUE(db.LastError().isEmpty());
}

TEST(DrawDatabaseFile, AnExistingDatabaseIsOpenedAsItIs)
{
    ScopedProgramDir dir;
    {
        TdmLottery db;
        ASSERT_TRUE(db.ExecSQL(QStringLiteral("UPDATE LotteryInfo SET LotteryName = ? WHERE LotteryID = 1"),
                               {QStringLiteral("mine")}));
    }
    TdmLottery again;
    EXPECT_EQ(again.GetLotteryName(1), QStringLiteral("mine"));
}

TEST(DrawDatabaseFile, FailuresRaiseAndLeaveNothingBehind)
{
    {
        ScopedProgramDir dir;
        // "Data" is a file: the folder cannot be made.
        ASSERT_TRUE(QDir().mkpath(AppPath::AccountDataDir()));
        QFile blocker(dir.AccountFile(QStringLiteral("Data")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EXPECT_THROW(TdmLottery(), EDatabaseError);
    }
    {
        ScopedProgramDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.AccountFile(QStringLiteral("Data"))));
        QFile junk(dir.AccountFile(QStringLiteral("Data/vqm.db")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        EXPECT_THROW(TdmLottery(), EDatabaseError);
        EXPECT_EQ(DataFolderEntries(dir), QStringList{QStringLiteral("vqm.db")});
        EXPECT_EQ(QFile(dir.AccountFile(QStringLiteral("Data/vqm.db"))).size(), 4096); // not replaced
    }
}

// What builds of the draw database that were killed left beside it goes at the next start, and only
// that: a file another start is building now (its lock held) stays with its journal, and so does
// every name of another form, and a folder of the building form.
TEST(DrawDatabaseFile, TheStartRemovesOnlyWhatKilledBuildsLeft)
{
    ScopedProgramDir dir;
    const QString data = dir.AccountFile(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/~vqm.db.Fold3r")));
    const struct {
        const char *name;
        bool stays;
    } entries[] = {
        {"~vqm.db.Ab12Cd", false}, // a killed build's file
        {"~vqm.db.Ab12Cd-journal", false},
        {"~vqm.db.x9Y8z7-journal", false}, // a journal whose file went
        {"~vqm.db.Live01", true},          // a build running now
        {"~vqm.db.Live01-journal", true},
        {"~vqm.db.backup1", true},
        {"~vqm.db.bak", true},
        {"~vqm.db.Ab-2Cd", true},
        {"~vqm.db.Ab12Cd.old", true},
        {"~vqm.db.Ab12Cd-wal", true},
        {"vqm.db.Ab12Cd", true},
        {"~VQM.db.Ab12Cd", true},
    };
    QStringList staying = {QStringLiteral("vqm.db"), QStringLiteral("~vqm.db.Fold3r")};
    for (const auto &e : entries) {
        FileIO::WriteBytesAtomic(data + u'/' + QLatin1String(e.name), "x");
        if (e.stays)
            staying << QLatin1String(e.name);
    }
    const int live = ::open(QFile::encodeName(data + QStringLiteral("/~vqm.db.Live01")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    {
        TdmLottery db;
    }
    ::close(live);
    staying.sort();
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), staying);
}

// What opening the draw database tells, as the user who runs the program.
std::optional<QString> OpenMessageAsUser(const QString &data)
{
    return SaidAsUser(QFileInfo(data).absolutePath(), [] {
        try {
            TdmLottery db;
            return QByteArray("opened");
        } catch (const std::exception &e) {
            return QByteArray(e.what());
        }
    });
}

void SetMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// The account's "Data" folder, made, with every folder from the test's data home down to it open
// to other users, so that a run as another user reaches it.
QString OpenDataFolder()
{
    const QString data = ScopedProgramDir::AccountFile(QStringLiteral("Data"));
    EXPECT_TRUE(QDir().mkpath(data));
    const QString home = AppPath::CommonDataDir();
    for (QString at = data; at.startsWith(home); at = QFileInfo(at).absolutePath())
        SetMode(at, 0755);
    return data;
}

// A file the program cannot reach is named with the reason in the user's words, not SQLite's
// ("unable to open database file", "disk I/O error"), and stays as it is.
TEST(DrawDatabaseFile, AFileThatCannotBeReachedIsNamedWithTheReason)
{
    const QString file = QStringLiteral("“%1”");
    const QString folder = QStringLiteral("“%2”");
    // An empty file, open to the user who runs the program as the folders are (the test's own
    // files of the account are its alone).
    const auto empty = [](const QString &name) {
        FileIO::WriteBytesAtomic(name, QByteArray());
        SetMode(name, 0644);
    };
    const struct {
        const char *what;
        std::function<void(const QString &data)> make; // in Data, which exists
        QString said;
    } cases[] = {
        {"vqm.db is a folder", [](const QString &data) { ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("vqm.db"))); },
         QStringLiteral("无法打开彩票数据库文件") + file + QStringLiteral("：这是一个文件夹，不是文件")},
        {"no bytes, in a folder the user cannot write",
         [&](const QString &data) {
             empty(data + QStringLiteral("/vqm.db"));
             SetMode(data, 0555);
         },
         QStringLiteral("无法替换空的彩票数据库文件") + file + QStringLiteral("：没有写入文件夹") + folder + QStringLiteral("的权限")},
        // SQLite cannot remove the journal of an empty file there and says "disk I/O error".
        {"no bytes and a journal left behind, in a folder the user cannot write",
         [&](const QString &data) {
             empty(data + QStringLiteral("/vqm.db"));
             empty(data + QStringLiteral("/vqm.db-wal"));
             SetMode(data, 0555);
         },
         QStringLiteral("无法打开彩票数据库文件") + file + QStringLiteral("：没有写入文件夹") + folder + QStringLiteral("的权限")},
        {"a file the user cannot read",
         [](const QString &data) {
             TdmLottery::CreateDatabaseFile(data + QStringLiteral("/vqm.db"), TNewDatabase::WithoutHistory);
             SetMode(data + QStringLiteral("/vqm.db"), 0);
         },
         QStringLiteral("无法打开彩票数据库文件") + file + QStringLiteral("：没有读取这个文件的权限")},
        {"a folder the user cannot open", [](const QString &data) { SetMode(data, 0); },
         QStringLiteral("无法建立彩票数据库文件") + file + QStringLiteral("：没有打开文件夹") + folder + QStringLiteral("的权限")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedProgramDir dir;
        const QString data = OpenDataFolder();
        c.make(data);
        const std::optional<QString> said = OpenMessageAsUser(data);
        SetMode(data, 0755);
        if (!said)
            GTEST_SKIP() << "the test folder cannot be reached as another user";
        EXPECT_EQ(said->toStdString(),
                  QString(c.said)
                      .replace(QStringLiteral("%1"), QDir::toNativeSeparators(TdmLottery::DatabaseFileName()))
                      .replace(QStringLiteral("%2"), QDir::toNativeSeparators(data))
                      .toStdString());
    }
}

// The bytes of a new install's draw database, made once.
const QByteArray &NewInstallBytes()
{
    static const QByteArray bytes = [] {
        ScopedProgramDir dir;
        TdmLottery::CreateDatabaseFile(TdmLottery::DatabaseFileName());
        return FileIO::ReadBytes(TdmLottery::DatabaseFileName());
    }();
    return bytes;
}

// What a step that writes the draw database ends in: "warning: …" for a text the command guard
// shows in the warning box, "fault: …" for one that would reach the exception dialog, "done".
QByteArray WriteOutcome(const std::function<void(TdmLottery &)> &write)
{
    try {
        TdmLottery db;
        write(db);
        return "done";
    } catch (const EDatabaseError &e) {
        return (dynamic_cast<const TNoFault *>(&e) ? "warning: " : "fault: ") + QByteArray(e.what());
    }
}

// A new draw of 七乐彩, newer than every draw of the built-in history, as a draw record line.
QString NewDrawLine(int n)
{
    return QStringLiteral("%1  2099-01-01  01 02 03 04 05 06 07  08  0  0  0  0  0  0  0").arg(2099000 + n);
}

TLotteryInfo Lottery(TdmLottery &db, int id)
{
    TLotteryInfo info;
    EXPECT_TRUE(db.LoadLotteryInfo(id, info));
    return info;
}

// The text the user is told when the file system refuses a write to the draw database.
QString RefusedText(const QString &reason, const QString &todo)
{
    return QStringLiteral("彩票数据库文件“%1”无法写入：%2。这一步未能完成，彩票数据库保持原样。\r\n\r\n")
               .arg(QDir::toNativeSeparators(TdmLottery::DatabaseFileName()), reason)
           + todo;
}

const QString kGiveWritePermission = QStringLiteral(
    "请让当前用户可以写入这个文件和它所在的文件夹“%1”（去掉文件的只读属性，给当前用户写入的权限），"
    "或者把程序文件夹移到当前用户可以写入的地方，然后再试。");

// A whole database the user cannot write (its folder, or the file itself) opens as ever, and every
// step that writes it is refused in the user's words, naming the file, the reason and what to do:
// a warning, never the exception dialog. The file stays as it was, and nothing is left beside it.
TEST(DrawDatabaseFile, AWriteTheFileSystemRefusesIsToldAndChangesNothing)
{
    const QByteArray newInstall = NewInstallBytes();
    const struct {
        const char *what;
        std::function<void(TdmLottery &)> write;
    } writes[] = {
        {"an import of draw records",
         [](TdmLottery &db) { db.ImportRecordLines(Lottery(db, 1), NewDrawLine(1) + QStringLiteral("\r\n") + NewDrawLine(2), true); }},
        {"a download of draws",
         [](TdmLottery &db) {
             db.ImportDrawsJson(Lottery(db, 1), QJsonArray{QJsonObject{{"i", "2099001"},
                                                                       {"c", "01 02 03 04 05 06 07+08"},
                                                                       {"d", "2099-01-01T21:15:00"}}});
         }},
        {"a rebuild of the miss statistics", [](TdmLottery &db) { db.RebuildMissStat(1, true); }},
        {"a draw added",
         [](TdmLottery &db) {
             db.ExecSQL(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2, Sale) "
                                       "VALUES (1, '2099001', 73051, '01 02 03 04 05 06 07', '08', 0)"));
         }},
        {"a draw corrected",
         [](TdmLottery &db) {
             db.ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 02 03 04 05 06 08' WHERE LotteryID = 1 "
                                       "AND Issue = (SELECT max(Issue) FROM LotteryIssue WHERE LotteryID = 1)"));
         }},
        {"a lottery of the user's own",
         [](TdmLottery &db) {
             TLotteryDraft draft;
             draft.Name = QStringLiteral("我的玩法");
             SaveLotteryDraft(db, draft);
         }},
    };
    const struct {
        const char *what;
        mode_t folderMode;
        mode_t fileMode;
        QString reason; // %2: the folder
    } places[] = {
        {"a folder the user cannot write", 0555, 0666, QStringLiteral("没有写入文件夹“%2”的权限")},
        {"a file the user cannot write", 0777, 0444, QStringLiteral("没有写入这个文件的权限")},
    };
    for (const auto &place : places) {
        for (const auto &w : writes) {
            SCOPED_TRACE(std::string(place.what) + ": " + w.what);
            ScopedProgramDir dir;
            const QString data = OpenDataFolder();
            FileIO::WriteBytesAtomic(TdmLottery::DatabaseFileName(), newInstall);
            SetMode(TdmLottery::DatabaseFileName(), place.fileMode);
            SetMode(data, place.folderMode);
            const std::optional<QString> said = SaidAsUser(QFileInfo(data).absolutePath(), [&] { return WriteOutcome(w.write); });
            SetMode(data, 0755);
            if (!said)
                GTEST_SKIP() << "the test folder cannot be reached as another user";
            const QString shownData = QDir::toNativeSeparators(data);
            EXPECT_EQ(*said, QStringLiteral("warning: ")
                                 + RefusedText(QString(place.reason).replace(QStringLiteral("%2"), shownData),
                                               kGiveWritePermission.arg(shownData)));
            EXPECT_TRUE(FileIO::ReadBytes(TdmLottery::DatabaseFileName()) == newInstall);
            EXPECT_EQ(DataFolderEntries(dir), QStringList{QStringLiteral("vqm.db")});
        }
    }
}

// A disk that fills up during a write is told as such (SQLite's limit on the file's pages stands
// in for the disk here); the import writes nothing.
TEST(DrawDatabaseFile, AWriteThatFillsTheDiskIsToldAndChangesNothing)
{
    ScopedProgramDir dir;
    TdmLottery db;
    const int draws = db.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), -1);
    const int pages = db.QueryInt(QStringLiteral("PRAGMA page_count"), -1);
    ASSERT_GT(pages, 0);
    ASSERT_TRUE(db.ExecSQL(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    QStringList lines;
    for (int n = 1; n <= 500; ++n)
        lines << NewDrawLine(n);
    try {
        db.ImportRecordLines(Lottery(db, 1), lines.join(QStringLiteral("\r\n")), true);
        ADD_FAILURE() << "written";
    } catch (const EDatabaseError &e) {
        EXPECT_NE(dynamic_cast<const TNoFault *>(&e), nullptr);
        EXPECT_EQ(e.Message(),
                  RefusedText(QStringLiteral("磁盘空间不足"), QStringLiteral("请在这个文件所在的磁盘上腾出空间，然后再试。")));
    }
    EXPECT_EQ(db.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), -1), draws);
    // A statement of the program's own that fails stays a fault, and a row that is there already is
    // refused as ever.
    EXPECT_FALSE(db.ExecSQL(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue) VALUES (1, ?)"),
                            {db.QueryStr(QStringLiteral("SELECT max(Issue) FROM LotteryIssue"), QString())}));
    try {
        db.ListIssues(0);
        db.QueryJoined(QStringLiteral("SELECT nothing FROM LotteryIssue"), QString(), false);
        ADD_FAILURE() << "read through";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(dynamic_cast<const TNoFault *>(&e), nullptr);
    }
}

// A page damaged while the program runs (the start found the file whole) fails the reader that
// meets it with a text for the user, which names the file and what to do, and which the command
// guard shows as a warning: no fault of the program. Other errors stay faults.
TEST(DrawDatabaseFile, DamageMetByAReaderIsNamedForTheUser)
{
    const QByteArray newInstall = NewInstallBytes();
    const struct {
        const char *what;
        const char *tree; // damaged; none: the table LotteryIssue dropped instead
        std::function<void(TdmLottery &)> read;
    } cases[] = {
        {"the issue list over its index", "sqlite_autoindex_LotteryIssue_1", [](TdmLottery &db) { db.ListIssues(1); }},
        {"whole draws", "LotteryIssue",
         [](TdmLottery &db) {
             TArrIssue draws;
             db.LoadIssueRange(1, QStringLiteral("2026001"), QStringLiteral("2026999"), draws);
         }},
        {"miss counts", "LotteryIssue",
         [](TdmLottery &db) {
             TMissArray misses{};
             db.CountMisses(1, QString(), QString(), misses);
         }},
        {"the draws with their miss statistics", "LotteryStat", [](TdmLottery &db) { db.DrawHistory(1, true); }},
        {"the miss statistics' index", "sqlite_autoindex_LotteryStat_1",
         [](TdmLottery &db) { db.RebuildMissStat(1, false); }},
        {"a table gone", nullptr, [](TdmLottery &db) { db.ListIssues(1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedProgramDir dir;
        const QString file = TdmLottery::DatabaseFileName();
        ASSERT_TRUE(QDir().mkpath(dir.AccountFile(QStringLiteral("Data"))));
        FileIO::WriteBytesAtomic(file, newInstall);
        TdmLottery db;
        if (c.tree)
            ASSERT_GT(DamagePage(file, QString::fromLatin1(c.tree), TTreePage::LastLeaf), 0);
        else
            ASSERT_TRUE(db.ExecSQL(QStringLiteral("DROP TABLE LotteryIssue")));
        try {
            c.read(db);
            ADD_FAILURE() << "read through";
        } catch (const EDatabaseError &e) {
            const bool noFault = dynamic_cast<const TNoFault *>(&e) != nullptr;
            EXPECT_EQ(noFault, c.tree != nullptr);
            if (c.tree)
                EXPECT_EQ(e.Message().toStdString(),
                          QStringLiteral("彩票数据库文件“%1”已损坏（数据库文件的内容已损坏或不完整），这一步未能完成。\r\n\r\n"
                                         "请退出程序后重新启动：启动时会说明这个文件已损坏，选择“改名并新建”，"
                                         "原文件改名保留，程序用新建的彩票数据库继续；"
                                         "也可以退出程序，用先前备份的副本替换这个文件。")
                              .arg(QDir::toNativeSeparators(file))
                              .toStdString());
        }
    }
}

TEST(DrawDatabaseFile, EndTimeTakesSerialsOnly)
{
    ScopedProgramDir dir;
    TdmLottery db;
    const QString insert = QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime) VALUES (1, ?, ?)");
    // A date as text would compare greater than every serial; the database refuses it.
    EXPECT_FALSE(db.ExecSQL(insert, {QStringLiteral("2004001"), QStringLiteral("2004-01-01")}));
    EXPECT_TRUE(db.ExecSQL(insert, {QStringLiteral("2004001"), 37987}));
    EXPECT_FALSE(db.ExecSQL(insert, {QStringLiteral("2004001"), 37988.5})); // (LotteryID, Issue) is unique
    EXPECT_DOUBLE_EQ(db.GetIssueEndTime(1, QStringLiteral("2004001")), 37987);
}

// Files that hold nothing, as an interrupted first start or a full disk leaves them: a new install's
// database takes their place.
TEST(DrawDatabaseFile, AFileThatHoldsNothingIsBuiltAsForANewInstall)
{
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"no bytes", [](const QString &file) { FileIO::WriteBytesAtomic(file, QByteArray()); }},
        {"a database without any table",
         [](const QString &file) {
             SqlDatabase db;
             ASSERT_TRUE(db.Open(file));
             ASSERT_TRUE(db.ExecScript(QStringLiteral("PRAGMA user_version = 7;")));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedProgramDir dir;
        ScopedMessageBoxes boxes;
        ASSERT_TRUE(QDir().mkpath(dir.AccountFile(QStringLiteral("Data"))));
        c.make(TdmLottery::DatabaseFileName());
        const std::unique_ptr<TdmLottery> db = OpenDrawDatabase();
        ASSERT_TRUE(db);
        TLotteryInfo info;
        EXPECT_TRUE(db->LoadLotteryInfo(1, info));
        EXPECT_EQ(db->QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), -1), RealDraws());
        EXPECT_EQ(DataFolderEntries(dir), QStringList{QStringLiteral("vqm.db")});
        EXPECT_EQ(boxes.Texts(), QString());
    }
}

// Files the program cannot use are named to the user and stay as they are, unless the user sets
// them aside for a new database.
TEST(DrawDatabaseFile, AFileThatCannotServeIsNamedAndKeptOrSetAside)
{
    QTemporaryDir scratch;
    const QString drawDatabase = scratch.filePath(QStringLiteral("draws.db"));
    TdmLottery::CreateDatabaseFile(drawDatabase, TNewDatabase::WithoutHistory);
    const QByteArray whole = FileIO::ReadBytes(drawDatabase);
    const QString foreign = scratch.filePath(QStringLiteral("foreign.db"));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(foreign));
        ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE ini (ID INTEGER PRIMARY KEY, Value TEXT);")));
    }
    const struct {
        const char *what;
        QByteArray bytes;
        const char *why;
    } cases[] = {
        {"no database at all", QByteArray(4096, 'x'),
         "已损坏或不是数据库文件，程序无法使用它。\r\n（文件内容不是数据库，或是加密的数据库）"},
        {"a draw database cut short", whole.left(whole.size() / 2), "已损坏或不是数据库文件"},
        {"another program's database", FileIO::ReadBytes(foreign),
         "与本程序不符，可能是其他程序或其他版本的数据库（其中没有本程序的任何表），程序无法使用它。"},
    };
    for (const auto &c : cases) {
        for (const int answer : {int(IDNO), int(IDYES)}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? ", set aside" : ", kept"));
            ScopedProgramDir dir;
            ScopedMessageBoxes boxes;
            ASSERT_TRUE(QDir().mkpath(dir.AccountFile(QStringLiteral("Data"))));
            const QString file = TdmLottery::DatabaseFileName();
            FileIO::WriteBytesAtomic(file, c.bytes);
            EXPECT_THROW(TdmLottery(), EBadDrawDatabase);
            boxes.QueueAnswer(answer);
            const std::unique_ptr<TdmLottery> db = OpenDrawDatabase();

            ASSERT_FALSE(boxes.Messages().isEmpty());
            const ScopedMessageBoxes::Shown question = boxes.Messages().first();
            EXPECT_EQ(question.kind, TMsgKind::Question);
            EXPECT_TRUE(question.text.startsWith(QStringLiteral("彩票数据库文件“%1”%2").arg(QDir::toNativeSeparators(file),
                                                                                          QString::fromUtf8(c.why))))
                << question.text.toStdString();
            EXPECT_EQ(question.buttonTexts, (QStringList{QStringLiteral("改名并新建"), QStringLiteral("退出程序")}));
            if (answer == IDNO) {
                EXPECT_FALSE(db);
                EXPECT_EQ(boxes.Messages().size(), 1);
                EXPECT_EQ(FileIO::ReadBytes(file), c.bytes);
                EXPECT_EQ(DataFolderEntries(dir), QStringList{QStringLiteral("vqm.db")});
                continue;
            }
            ASSERT_TRUE(db);
            EXPECT_EQ(db->QueryInt(QStringLiteral("SELECT count(*) FROM LotteryIssue"), -1), RealDraws());
            const QStringList aside = QDir(dir.AccountFile(QStringLiteral("Data"))).entryList({QStringLiteral("vqm.db.*.bad")});
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(FileIO::ReadBytes(dir.AccountFile(QStringLiteral("Data/")) + aside.first()), c.bytes);
            EXPECT_TRUE(boxes.LastText().contains(aside.first())) << boxes.Texts().toStdString();
        }
    }
}

// A draw database of another version, or edited by hand, opens only when it has every table and
// column the program uses and a lottery; otherwise the user is told what it lacks, as for a file
// that is no database.
TEST(DrawDatabaseFile, ASchemaThatLacksWhatTheProgramUsesIsNamed)
{
    // A table made anew from the columns kept, as an older schema would have it.
    const auto remade = [](const char *table, const char *columns) {
        return QStringLiteral("CREATE TABLE Older AS SELECT %2 FROM %1; DROP TABLE %1; ALTER TABLE Older RENAME TO %1;")
            .arg(QLatin1String(table), QLatin1String(columns));
    };
    const struct {
        const char *what;
        QString change; // run on a new database without draws
        const char *why; // after the file's name; none: the file serves
    } cases[] = {
        {"LotteryIssue without Issue",
         remade("LotteryIssue", "LotteryID, EndTime, ResultA1, ResultA2, Sale, Count1, Bonus1, Count2, Bonus2, Count3, Bonus3"),
         "与本程序不符，可能是其他程序或其他版本的数据库（表 LotteryIssue 中没有列 Issue），程序无法使用它。"},
        {"LotteryInfo without LotName", remade("LotteryInfo", "LotteryID, LotteryName, TypeID, RuleIDA, RuleIdB, ResultID, Active"),
         "与本程序不符，可能是其他程序或其他版本的数据库（表 LotteryInfo 中没有列 LotName），程序无法使用它。"},
        {"two tables and two columns gone",
         QStringLiteral("DROP TABLE BonusGrade; DROP TABLE tmp_ShotQueryResult; ")
             + remade("FL_MediaCommend", "LotteryID, Issue, MediaName, MatchNum"),
         "（没有表 BonusGrade、tmp_ShotQueryResult；表 FL_MediaCommend 中没有列 Commend、FsCount）"},
        {"no lottery", QStringLiteral("DELETE FROM LotteryInfo;"),
         "中没有任何彩票（表 LotteryInfo 是空的），程序无法使用它。"},
        // SQL names are the same in any case, and what the program does not use is no matter.
        {"names in other cases, a column and a table more",
         remade("LotteryInfo", "LotteryID, LotteryName AS LOTTERYNAME, TypeID, LotName, RuleIDA, RuleIdB AS ruleidb, "
                               "ResultID, Active")
             + QStringLiteral("ALTER TABLE lotteryissue ADD COLUMN Memo TEXT; CREATE TABLE Notes (Text TEXT);"),
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedProgramDir dir;
        ScopedMessageBoxes boxes;
        const QString file = TdmLottery::DatabaseFileName();
        TdmLottery::CreateDatabaseFile(file, TNewDatabase::WithoutHistory);
        {
            SqlDatabase db;
            ASSERT_TRUE(db.Open(file));
            ASSERT_TRUE(db.ExecScript(c.change)) << db.LastError().toStdString();
        }
        const QByteArray before = FileIO::ReadBytes(file);
        boxes.QueueAnswer(IDNO);
        const std::unique_ptr<TdmLottery> db = OpenDrawDatabase();
        if (!c.why) {
            ASSERT_TRUE(db);
            TLotteryInfo info;
            EXPECT_TRUE(db->LoadLotteryInfo(1, info));
            EXPECT_EQ(boxes.Texts(), QString());
            continue;
        }
        EXPECT_FALSE(db);
        ASSERT_EQ(boxes.Messages().size(), 1);
        const ScopedMessageBoxes::Shown question = boxes.Messages().first();
        EXPECT_EQ(question.kind, TMsgKind::Question);
        EXPECT_TRUE(question.text.startsWith(QStringLiteral("彩票数据库文件“%1”").arg(QDir::toNativeSeparators(file))));
        EXPECT_TRUE(question.text.contains(QString::fromUtf8(c.why))) << question.text.toStdString();
        EXPECT_EQ(question.buttonTexts, (QStringList{QStringLiteral("改名并新建"), QStringLiteral("退出程序")}));
        EXPECT_EQ(FileIO::ReadBytes(file), before);
    }
}

// ---- lotteries ------------------------------------------------------------------------------

class DrawDb : public DrawDbFixture
{
};

TEST_F(DrawDb, LoadLotteryInfoFillsBothZones)
{
    struct Case {
        int id;
        const char *name;
        int typeId;
        int codeMax;
        bool spec;
        int ruleB;
        int codeMaxB;
        int codeCountB;
    };
    const Case cases[] = {
        {1, "七乐彩", 1, 30, true, 0, 0, 0},
        {2, "22选5", 0, 22, false, 0, 0, 0},       // zone B NULL
        {kQuoteLottery, "O'Lotto", 1, 35, true, 0, 0, 0}, // zone B 0
        {4, "双色球", 1, 33, false, 5, 16, 1},
        {5, "无B区", 0, 30, true, 0, 0, 0},        // zone B points nowhere
    };
    for (const Case &c : cases) {
        TLotteryInfo info;
        // Stale values of a zone B must not survive a lottery without one.
        info.RuleB.RuleID = 9;
        info.RuleB.CodeMin = 9;
        info.RuleB.CodeMax = 9;
        info.RuleB.CodeCount = 9;
        ASSERT_TRUE(m_db->LoadLotteryInfo(c.id, info)) << c.id;
        EXPECT_EQ(info.LotteryID, c.id);
        EXPECT_EQ(info.LotteryName, QString::fromUtf8(c.name));
        EXPECT_EQ(info.TypeID, c.typeId) << c.id;
        EXPECT_EQ(info.RuleA.CodeMax, c.codeMax) << c.id;
        EXPECT_EQ(info.RuleA.HasSpecCode, c.spec) << c.id;
        EXPECT_EQ(info.RuleB.RuleID, c.ruleB) << c.id;
        EXPECT_EQ(info.HasZoneB, c.ruleB > 0) << c.id;
        EXPECT_EQ(info.RuleB.CodeMin, c.ruleB > 0 ? 1 : 0) << c.id;
        EXPECT_EQ(info.RuleB.CodeMax, c.codeMaxB) << c.id;
        EXPECT_EQ(info.CodeCountB, c.codeCountB) << c.id;
        EXPECT_EQ(info.RuleB.CodeCount, c.codeCountB) << c.id;
    }
    TLotteryInfo two;
    m_db->LoadLotteryInfo(2, two);
    EXPECT_TRUE(two.RuleA.WantSeqShot);
    EXPECT_EQ(two.LotName, QString());
    EXPECT_EQ(two.CodeCountA, 5);
}

TEST_F(DrawDb, LoadLotteryInfoWithoutRowKeepsTheCallersFields)
{
    for (int id : {77, 0, -1}) {
        TLotteryInfo info;
        info.LotteryName = QStringLiteral("keep");
        info.CodeCountA = 9;
        info.RuleA.CodeMax = 33;
        EXPECT_FALSE(m_db->LoadLotteryInfo(id, info));
        EXPECT_EQ(info.LotteryID, id);
        EXPECT_EQ(info.LotteryName, QStringLiteral("keep"));
        EXPECT_EQ(info.CodeCountA, 9);
        EXPECT_EQ(info.RuleA.CodeMax, 33);
    }
}

TEST_F(DrawDb, LotteryNamesAndIds)
{
    EXPECT_EQ(m_db->GetLotteryName(2), QStringLiteral("22选5"));
    EXPECT_EQ(m_db->GetLotteryName(77), QString());
    EXPECT_EQ(m_db->GetLotteryID(QStringLiteral("O'Lotto")), kQuoteLottery);
    EXPECT_EQ(m_db->GetLotteryID(QStringLiteral("双色球")), 4);
    EXPECT_EQ(m_db->GetLotteryID(QStringLiteral("nothing")), 0);
    EXPECT_EQ(m_db->GetLotteryID(QStringLiteral("' OR '1'='1")), 0);

    EXPECT_EQ(Lines(m_db->ListLotteryNames(0)).size(), 5);
    EXPECT_EQ(m_db->ListLotteryNames(-1), m_db->ListLotteryNames(0));
    EXPECT_EQ(Lines(m_db->ListLotteryNames(1)),
              (QStringList{QStringLiteral("22选5"), QStringLiteral("七乐彩"), QStringLiteral("双色球")}));
    EXPECT_EQ(m_db->ListLotteryNames(36), QStringLiteral("O'Lotto"));
    EXPECT_EQ(m_db->ListLotteryNames(2), QString());

    EXPECT_EQ(m_db->MaxRuleID(), 1001);
    EXPECT_EQ(m_db->MaxLotteryID(), kQuoteLottery);
    EXPECT_EQ(m_db->MaxResultID(), 2);
    EXPECT_EQ(m_db->GetRuleIDA(kQuoteLottery), 1001);
    EXPECT_EQ(m_db->GetRuleIDA(77), 0);

    ASSERT_TRUE(m_db->ClearTable(QStringLiteral("BonusGrade")));
    EXPECT_EQ(m_db->MaxResultID(), 0);
    EXPECT_TRUE(m_db->LastError().isEmpty());
}

TEST_F(DrawDb, GetResultIdTurnsNoGradeSetIntoMinusOne)
{
    struct Case {
        int id;
        int expected;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{kQuoteLottery, -1} /* 0 */, Case{4, -1} /* NULL */,
                         Case{5, -1}, Case{77, -1} /* no row */}) {
        EXPECT_EQ(m_db->GetResultID(c.id), c.expected) << c.id;
    }
}

// ---- issues ---------------------------------------------------------------------------------

TEST_F(DrawDb, IssuesAreListedNewestFirstAsText)
{
    EXPECT_EQ(Lines(m_db->ListIssues(1)),
              (QStringList{QStringLiteral("2099002"), QStringLiteral("2099001"), QStringLiteral("2004002"),
                           QStringLiteral("2004001"), QStringLiteral("2003150"), QStringLiteral("2003149")}));
    // Character by character: "99001" comes after "2010002".
    EXPECT_EQ(Lines(m_db->ListIssues(kQuoteLottery)),
              (QStringList{QStringLiteral("99001"), QStringLiteral("2010002"), QStringLiteral("2010001")}));
    EXPECT_EQ(m_db->ListIssues(4), QString());
    EXPECT_EQ(m_db->ListAllIssues(true, 1), m_db->ListIssues(1));
    EXPECT_EQ(m_db->ListAllIssues(true, 2), QStringLiteral("2004002\r\n2004001\r\n"));
    // Only issues ending today or later.
    EXPECT_EQ(m_db->ListAllIssues(false, 1), QStringLiteral("2099002\r\n2099001"));
    EXPECT_EQ(m_db->ListAllIssues(false, 2), QString());
}

TEST_F(DrawDb, PreviousAndNextIssue)
{
    struct Case {
        int id;
        const char *issue;
        const char *prev;
        const char *next;
    };
    const Case cases[] = {
        {1, "2004001", "2003150", "2004002"},
        {1, "2003150", "2003149", "2004001"}, // across the year
        {1, "2003149", "", "2003150"},        // oldest
        {1, "2099002", "2099001", ""},        // newest
        {1, "2004000", "2003150", "2004001"}, // not in the database
        {kQuoteLottery, "99001", "2010002", ""},
        {kQuoteLottery, "2010'02", "", "2010001"}, // "'" sorts before the digits
        {4, "2004001", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m_db->GetPrevIssue(c.id, QString::fromLatin1(c.issue)), QString::fromLatin1(c.prev)) << c.issue;
        EXPECT_EQ(m_db->GetNextIssue(c.id, QString::fromLatin1(c.issue)), QString::fromLatin1(c.next)) << c.issue;
    }
    EXPECT_TRUE(m_db->LastError().isEmpty());
}

TEST_F(DrawDb, IssueByDateAndEndTime)
{
    EXPECT_EQ(m_db->GetIssueByDate(1), QStringLiteral("2099001")); // today
    EXPECT_EQ(m_db->GetIssueByDate(1, 37986), QStringLiteral("2004001"));
    EXPECT_EQ(m_db->GetIssueByDate(1, 37987), QStringLiteral("2004001")); // on the day itself
    EXPECT_EQ(m_db->GetIssueByDate(1, 37987.5), QStringLiteral("2004002"));
    EXPECT_EQ(m_db->GetIssueByDate(2), QString());
    EXPECT_DOUBLE_EQ(m_db->GetIssueEndTime(1, QStringLiteral("2004001")), 37987);
    EXPECT_DOUBLE_EQ(m_db->GetIssueEndTime(1, QStringLiteral("1999001")), 0);
    EXPECT_DOUBLE_EQ(m_db->GetIssueEndTime(1, QStringLiteral("2004001' OR '1'='1")), 0);
}

// ---- results --------------------------------------------------------------------------------

TEST_F(DrawDb, ResultQueriesSkipUndrawnIssues)
{
    EXPECT_EQ(Lines(m_db->ListResults(1)), (QStringList{kR2003149, kR2003150, kR2004001}));
    EXPECT_EQ(m_db->ListResults(4), QString());
    // 2004002, 2099001 and 2099002 are later but not drawn.
    EXPECT_EQ(m_db->GetLatestResult(1), kR2004001);
    EXPECT_EQ(m_db->GetLatestResult(4), QString());
}

TEST_F(DrawDb, ResultBeforeWalksEveryRow)
{
    struct Case {
        const char *issue;
        int back;
        bool withSpecial;
        QString expected;
    };
    const Case cases[] = {
        {"2004001", 0, true, kR2004001 + QStringLiteral(" 11")},
        {"2004001", 0, false, kR2004001},
        {"2004001", 1, false, kR2003150},
        {"2004001", 2, true, kR2003149 + QStringLiteral(" 08")},
        {"2004001", 3, false, QString()},  // past the oldest row
        {"2004000", 0, false, kR2003150},  // no row of its own: the nearest older one
        {"2004002", 0, true, QString()},   // an undrawn row counts and gives nothing
        {"2004002", 1, false, kR2004001},
        {"2003149", 1, false, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m_db->GetResultBefore(1, QString::fromLatin1(c.issue), c.back, c.withSpecial), c.expected)
            << c.issue << " back " << c.back;
    // No special number stored: nothing trails the result.
    EXPECT_EQ(m_db->GetResultBefore(2, QStringLiteral("2004002"), 0, true), QStringLiteral("01 03 05 07 09"));
}

TEST_F(DrawDb, ResultListsBeforeAndBetween)
{
    TLotteryInfo info;
    m_db->LoadLotteryInfo(1, info);
    EXPECT_EQ(Lines(m_db->ListResultsBefore(info, QStringLiteral("2004002"))),
              (QStringList{kR2004001, kR2003150, kR2003149}));
    // Undrawn rows at the newest end leave no empty line in front.
    EXPECT_EQ(m_db->ListResultsBefore(info, QStringLiteral("2099002")),
              m_db->ListResultsBefore(info, QStringLiteral("2004002")));
    EXPECT_EQ(m_db->ListResultsBefore(info, QStringLiteral("2003149")), QString());
    EXPECT_EQ(Lines(m_db->ListResultsBetween(1, QStringLiteral("2003150"), QStringLiteral("2004001"))),
              (QStringList{kR2004001, kR2003150}));
    EXPECT_EQ(m_db->ListResultsBetween(1, QStringLiteral("2004001"), QStringLiteral("2003150")), QString());
}

// ---- whole draws ----------------------------------------------------------------------------

TEST_F(DrawDb, LoadIssueRangeCopiesEveryFieldNullAsZero)
{
    TArrIssue draws;
    draws.append(TLotIssueInfo{}); // emptied first
    m_db->LoadIssueRange(1, QStringLiteral("2003149"), QStringLiteral("2004001"), draws);
    ASSERT_EQ(draws.size(), 3);
    EXPECT_EQ(draws[0].Issue, QStringLiteral("2004001"));
    EXPECT_DOUBLE_EQ(draws[0].EndTime, 37987);
    EXPECT_EQ(draws[0].ResultA1, kR2004001);
    EXPECT_EQ(draws[0].ResultA2, QStringLiteral("11"));
    EXPECT_EQ(draws[0].Sale, 300);
    EXPECT_EQ(draws[0].Count2, 4);
    EXPECT_EQ(draws[0].Bonus2, 90000);
    EXPECT_EQ(draws[0].Count3, 7);
    EXPECT_EQ(draws[0].Bonus3, 3000);
    EXPECT_EQ(draws[1].Issue, QStringLiteral("2003150"));
    EXPECT_EQ(draws[1].Count1, 0); // NULL
    EXPECT_EQ(draws[1].Bonus1, 0);
    EXPECT_EQ(draws[2].Bonus1, 5000000);
    EXPECT_TRUE(draws[2].Note.isEmpty());

    m_db->LoadIssueRange(4, QStringLiteral("2000001"), QStringLiteral("2099999"), draws);
    EXPECT_TRUE(draws.isEmpty());
}

TEST_F(DrawDb, LoadIssuesReverseAndRowsWithoutIssue)
{
    const QString sql = QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue DESC");
    const auto issues = [](const TArrIssue &draws) {
        QStringList out;
        for (const TLotIssueInfo &d : draws)
            out.append(d.Issue);
        return out;
    };
    TArrIssue draws;
    m_db->LoadIssues(sql, {kQuoteLottery}, true, draws);
    EXPECT_EQ(issues(draws), (QStringList{QStringLiteral("2010001"), QStringLiteral("2010002"), QStringLiteral("99001")}));

    // Lottery 2 has a row with an empty issue (last in this order): its slot stays empty at the far end.
    m_db->LoadIssues(sql, {2}, false, draws);
    EXPECT_EQ(issues(draws), (QStringList{QStringLiteral("2004002"), QStringLiteral("2004001"), QString()}));
    EXPECT_TRUE(draws[2].ResultA1.isEmpty());
    m_db->LoadIssues(sql, {2}, true, draws);
    EXPECT_EQ(issues(draws), (QStringList{QString(), QStringLiteral("2004001"), QStringLiteral("2004002")}));
}

// ---- failures -------------------------------------------------------------------------------

TEST_F(DrawDb, DatabaseErrorsGiveDefaultsOrRaise)
{
    // The scratch queries must not hold the table while it goes away.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("DROP TABLE LotteryIssue")));
    ASSERT_TRUE(m_db->LastError().isEmpty());

    // Scalars: their default, the text kept.
    EXPECT_EQ(m_db->GetPrevIssue(1, QStringLiteral("2004001")), QString());
    EXPECT_FALSE(m_db->LastError().isEmpty());
    EXPECT_EQ(m_db->GetNextIssue(1, QStringLiteral("2004001")), QString());
    EXPECT_EQ(m_db->GetIssueByDate(1), QString());
    EXPECT_EQ(m_db->GetLatestResult(1), QString());
    EXPECT_DOUBLE_EQ(m_db->GetIssueEndTime(1, QStringLiteral("2004001")), 0);

    // Lists and walks: raised to the caller.
    TLotteryInfo info;
    TArrIssue draws;
    EXPECT_THROW(m_db->ListIssues(1), EDatabaseError);
    EXPECT_THROW(m_db->ListAllIssues(false, 1), EDatabaseError);
    EXPECT_THROW(m_db->ListResults(1), EDatabaseError);
    EXPECT_THROW(m_db->ListResultsBefore(info, QStringLiteral("2004001")), EDatabaseError);
    EXPECT_THROW(m_db->ListResultsBetween(1, QStringLiteral("2004001"), QStringLiteral("2004002")), EDatabaseError);
    EXPECT_THROW(m_db->GetResultBefore(1, QStringLiteral("2004001"), 0, false), EDatabaseError);
    EXPECT_THROW(m_db->LoadIssueRange(1, QStringLiteral("2004001"), QStringLiteral("2004002"), draws), EDatabaseError);

    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("DROP TABLE LotteryRule")));
    EXPECT_THROW(m_db->LoadLotteryInfo(1, info), EDatabaseError);
    EXPECT_EQ(m_db->GetLotteryName(1), QStringLiteral("七乐彩")); // the connection stays usable
}

} // namespace
