#include "AppPath.h"
#include "DamagedPages.h"
#include "DbIni.h"
#include "Progress.h"
#include "SettingRows.h"
#include "SqlDatabase.h"
#include "TestSupport.h"
#include "qzDBUtils.h"
#include "qzDb.h"
#include "qzZlib.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every test gets its own program folder (where "qz.cfg" and "qz.m.cfg" live) and data folder
// (where the pass phrase and the locks live); message boxes are answered and recorded.
class SettingsStoreTest : public ::testing::Test
{
protected:
    QString File(const QString &name) const { return m_program.File(name); }
    QString Main() const { return File(QStringLiteral("qz.cfg")); }
    QString MainV1() const { return DbV1FileName(Main()); }

    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
};

TEST_F(SettingsStoreTest, EveryValueKindAndNameSurvivesReopening)
{
    struct Case { QString section, ident, value; };
    const QList<Case> texts = {
        {QStringLiteral("image"), QStringLiteral("splash.jpg"), QStringLiteral("abc")},
        {QStringLiteral("更新"), QStringLiteral("七乐彩开奖"), QStringLiteral("第2024001期 01 02 03")},
        {QStringLiteral("S'7"), QStringLiteral("C'16S7E6'); DROP TABLE ini; --"), QStringLiteral("it's")},
        {QStringLiteral("Case"), QStringLiteral("key"), QStringLiteral("lower")},
        {QStringLiteral("Case"), QStringLiteral("KEY"), QStringLiteral("upper")},
        {QStringLiteral("empty"), QStringLiteral("value"), QString()},
    };
    const QString zipped = QStringLiteral("0102030405060708\n双色球 七乐彩\n").repeated(200);
    {
        auto store = TDbIni::Create(Main());
        auto ini = store->GetIniFile(QStringLiteral("sys"));
        for (const Case &c : texts)
            ASSERT_TRUE(ini->WriteString(c.section, c.ident, c.value)) << ini->LastError().toStdString();
        ASSERT_TRUE(ini->WriteInteger(QStringLiteral("n"), QStringLiteral("neg"), -12345));
        ASSERT_TRUE(ini->WriteBool(QStringLiteral("n"), QStringLiteral("on"), true));
        ASSERT_TRUE(ini->WriteBool(QStringLiteral("n"), QStringLiteral("off"), false));
        ASSERT_TRUE(ini->WriteString(QStringLiteral("n"), QStringLiteral("hex"), QStringLiteral("$1F")));
        ASSERT_TRUE(ini->WriteString(QStringLiteral("n"), QStringLiteral("two"), QStringLiteral("2")));
        ASSERT_TRUE(ini->WriteString(QStringLiteral("n"), QStringLiteral("word"), QStringLiteral("yes")));
        ASSERT_TRUE(ini->WriteString(QStringLiteral("zip"), QStringLiteral("z"), ZippedIniText(zipped)));
    }
    auto store = TDbIni::Create(Main());
    auto ini = store->GetIniFile(QStringLiteral("sys"));
    for (const Case &c : texts)
        EXPECT_EQ(ini->ReadString(c.section, c.ident, QStringLiteral("dflt")), c.value) << c.ident.toStdString();
    EXPECT_EQ(ini->ReadString(QStringLiteral("image"), QStringLiteral("none"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("n"), QStringLiteral("neg"), 0), -12345);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("n"), QStringLiteral("hex"), 0), 31);
    EXPECT_EQ(ini->ReadInteger(QStringLiteral("n"), QStringLiteral("word"), 7), 7);
    EXPECT_TRUE(ini->ReadBool(QStringLiteral("n"), QStringLiteral("on"), false));
    EXPECT_FALSE(ini->ReadBool(QStringLiteral("n"), QStringLiteral("off"), true));
    EXPECT_TRUE(ini->ReadBool(QStringLiteral("n"), QStringLiteral("two"), false));
    EXPECT_TRUE(ini->ReadBool(QStringLiteral("n"), QStringLiteral("word"), true));
    EXPECT_FALSE(ini->ReadBool(QStringLiteral("n"), QStringLiteral("missing"), false));
    QString unzipped;
    EXPECT_TRUE(ReadZippedIniString(*ini, QStringLiteral("zip"), QStringLiteral("z"), unzipped, QString()));
    EXPECT_EQ(unzipped, zipped);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SettingsStoreTest, AnUnchangedValueIsNotWrittenAgain)
{
    auto store = TDbIni::Create(Main());
    auto ini = store->GetIniFile(QStringLiteral("sys"));
    // A second connection sees the file's data version move only when something was committed.
    SqlDatabase observer;
    ASSERT_TRUE(observer.Open(store->FileName(), SqlDatabase::ReadOnly, SettingsPassword()));
    const auto version = [&] { return observer.Scalar(QStringLiteral("PRAGMA data_version"), {}, -1).toLongLong(); };
    const auto row = [&] {
        return observer.Scalar(QStringLiteral("SELECT ID || ':' || Value FROM ini WHERE Ident = 'k'"), {}, QString())
            .toString();
    };
    ASSERT_TRUE(ini->WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("5")));
    const QString first = row();
    const qint64 afterFirst = version();
    ASSERT_TRUE(ini->WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("5")));
    EXPECT_EQ(version(), afterFirst);
    ASSERT_TRUE(ini->WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("6")));
    EXPECT_NE(version(), afterFirst);
    const QString id = first.section(u':', 0, 0);
    EXPECT_EQ(row(), id + QStringLiteral(":6"));
    EXPECT_EQ(observer.Scalar(QStringLiteral("SELECT count(*) FROM ini"), {}, -1).toInt(), 1);
}

TEST_F(SettingsStoreTest, LogicalFilesKeepToThemselves)
{
    auto store = TDbIni::Create(Main());
    auto sys = store->GetIniFile(QStringLiteral("sys"));
    auto matrix = store->GetIniFile(QStringLiteral("matrix"));
    ASSERT_TRUE(sys->WriteString(QStringLiteral("update"), QStringLiteral("since_qlc"), QStringLiteral("e1")));
    ASSERT_TRUE(sys->WriteString(QStringLiteral("image"), QStringLiteral("b.jpg"), QStringLiteral("B")));
    ASSERT_TRUE(sys->WriteString(QStringLiteral("image"), QStringLiteral("a.jpg"), QStringLiteral("A")));
    ASSERT_TRUE(sys->WriteString(QStringLiteral("update"), QStringLiteral("since_ssq"), QStringLiteral("e2")));
    ASSERT_TRUE(matrix->WriteString(QStringLiteral("S7"), QStringLiteral("C16S7E6"), QStringLiteral("m")));
    ASSERT_TRUE(matrix->WriteString(QStringLiteral("image"), QStringLiteral("a.jpg"), QStringLiteral("other")));

    QStringList sections{QStringLiteral("kept")};
    sys->ReadSections(sections);
    EXPECT_EQ(sections, (QStringList{QStringLiteral("kept"), QStringLiteral("update"), QStringLiteral("image")}));
    QStringList keys;
    sys->ReadSection(QStringLiteral("image"), keys);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("b.jpg"), QStringLiteral("a.jpg")}));
    QStringList values;
    sys->ReadSectionValues(QStringLiteral("update"), values);
    EXPECT_EQ(values, (QStringList{QStringLiteral("since_qlc=e1"), QStringLiteral("since_ssq=e2")}));
    EXPECT_EQ(sys->ReadString(QStringLiteral("S7"), QStringLiteral("C16S7E6"), QStringLiteral("-")), QStringLiteral("-"));

    ASSERT_TRUE(sys->EraseSection(QStringLiteral("image")));
    ASSERT_TRUE(sys->DeleteKey(QStringLiteral("update"), QStringLiteral("since_qlc")));
    EXPECT_EQ(matrix->ReadString(QStringLiteral("image"), QStringLiteral("a.jpg"), QString()), QStringLiteral("other"));
    QStringList left;
    sys->ReadSectionValues(QStringLiteral("update"), left);
    sys->ReadSection(QStringLiteral("image"), left);
    EXPECT_EQ(left, QStringList{QStringLiteral("since_ssq=e2")});
}

TEST(DbIniNames, LogicalNameIsTheFilePart)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\x\\user", "user"}, {"/x/user", "user"}, {"user", "user"}, {"qz\\qz.user", "qz.user"}, {"a/b\\c", "c"},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(TDbIni::LogicalName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST_F(SettingsStoreTest, FirstOpenMakesOnlyTheEncryptedFile)
{
    {
        auto store = TDbIni::Create(Main());
        ASSERT_TRUE(store->GetIniFile(QStringLiteral("sys"))->WriteString(QStringLiteral("s"), QStringLiteral("k"),
                                                                           QStringLiteral("secret-value")));
    }
    EXPECT_FALSE(QFile::exists(Main()));
    ASSERT_TRUE(QFile::exists(MainV1()));
    const QByteArray raw = Bytes(MainV1());
    EXPECT_FALSE(IsPlainDatabase(MainV1()));
    EXPECT_FALSE(raw.contains("secret-value"));
    EXPECT_EQ(raw.size() % 4096, 0);

    // The pass phrase: 38 printable characters in a file only its owner may read.
    const QString keyFile = AppPath::MakerDataDir() + QStringLiteral("/settings.key");
    const QByteArray phrase = Bytes(keyFile);
    EXPECT_EQ(phrase.size(), 38);
    EXPECT_EQ(SettingsPassPhrase(), phrase);
    for (const char c : phrase)
        EXPECT_TRUE(c > 0x20 && c < 0x7f);
    EXPECT_EQ(QFile::permissions(keyFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SqlDatabase wrong;
    EXPECT_FALSE(wrong.Open(MainV1(), SqlDatabase::ReadOnly, SettingsPasswordFor("another phrase")));
}

TEST(SettingsPassword, FirstThirtyHexDigitsOfSha1)
{
    EXPECT_EQ(SettingsPasswordFor("abc"), QByteArray("a9993e364706816aba3e25717850c2"));
}

TEST_F(SettingsStoreTest, QzprtStoreIsAlwaysTheV1File)
{
    const QString name = File(QStringLiteral("QzPrt.cfg"));
    ASSERT_TRUE(WritePlainIniStore(name, {}));
    EXPECT_EQ(ResolveDbFile(name, SettingsPassword()), DbV1FileName(name));
    EXPECT_FALSE(QFile::exists(DbV1FileName(name)));
}

// An older plain store of the same schema, as earlier versions left it.
class OldStoreTest : public SettingsStoreTest
{
protected:
    void SetUp() override
    {
        QList<TIniRow> rows;
        for (int i = 0; i < 400; ++i)
            rows.append({QStringLiteral("sys"), QStringLiteral("image"), QStringLiteral("p%1.jpg").arg(i), QStringLiteral("x").repeated(200)});
        rows.append({QStringLiteral("sys"), QStringLiteral("update"), QStringLiteral("since_qlc"), QStringLiteral("标记")});
        QString error;
        ASSERT_TRUE(WritePlainIniStore(Main(), rows, &error)) << error.toStdString();
        m_old = Bytes(Main());
    }
    QString Since(TDbIni &store) const
    {
        return store.GetIniFile(QStringLiteral("sys"))->ReadString(QStringLiteral("update"), QStringLiteral("since_qlc"),
                                                                    QString());
    }
    QByteArray m_old;
};

TEST_F(OldStoreTest, IsConvertedOnceAndLeftUntouched)
{
    {
        auto store = TDbIni::Create(Main());
        EXPECT_EQ(store->FileName(), MainV1());
        EXPECT_FALSE(store->IsReadOnly());
        EXPECT_EQ(Since(*store), QStringLiteral("标记"));
        ASSERT_TRUE(store->GetIniFile(QStringLiteral("sys"))->WriteString(QStringLiteral("update"),
                                                                           QStringLiteral("since_qlc"), QStringLiteral("新")));
    }
    EXPECT_FALSE(IsPlainDatabase(MainV1()));
    EXPECT_EQ(Bytes(Main()), m_old);
    // Once the ".v1" file exists the older one is not looked at again.
    auto again = TDbIni::Create(Main());
    EXPECT_EQ(Since(*again), QStringLiteral("新"));
    EXPECT_EQ(Bytes(Main()), m_old);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(OldStoreTest, FailedConversionKeepsTheOldFileAndIsTriedAgain)
{
    SettingsPassword();
    // A run whose files may not grow past a few bytes, as on a full disk: the copy fails part way.
    const QString said = SaidInARunOfItsOwn([&] {
        ScopedMessageBoxes boxes;
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4000, 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto store = TDbIni::Create(Main());
        const bool wrote =
            store->GetIniFile(QStringLiteral("sys"))->WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
        return QStringList{store->FileName(), store->IsReadOnly() ? QStringLiteral("read-only") : QStringLiteral("writable"),
                           wrote ? QStringLiteral("written") : QStringLiteral("not written"), Since(*store), boxes.Texts()}
            .join(u'|')
            .toUtf8();
    });
    EXPECT_EQ(said, QStringLiteral("%1|read-only|not written|标记|设置文件“%1”未能转换为新格式，本次运行只能读取其中的设置，"
                                   "不能保存；下次启动时将再次转换。")
                        .arg(Main()));
    EXPECT_FALSE(QFile::exists(MainV1()));
    EXPECT_EQ(Bytes(Main()), m_old);
    EXPECT_EQ(QDir(m_program.Path()).entryList(QDir::Files), QStringList{QStringLiteral("qz.cfg")});

    // Whatever made it fail is gone by the next start: the conversion happens then.
    auto store = TDbIni::Create(Main());
    EXPECT_EQ(store->FileName(), MainV1());
    EXPECT_EQ(Since(*store), QStringLiteral("标记"));
}

TEST_F(OldStoreTest, ConversionCutShortByACrashIsDoneAgain)
{
    // A process died while converting: its lock and its unfinished copy are left behind.
    const QString leftover = MainV1() + QStringLiteral(".Ab3dEf");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = AcquireDbMutex(QStringLiteral("qz.cfg"), 0);
        QFile copy(leftover);
        if (lock && copy.open(QIODevice::WriteOnly))
            copy.write(m_old.left(5000));
        _exit(lock ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(AppPath::MakerDataDir() + QStringLiteral("/QZ_DB_qz.cfg.lock")));

    auto store = TDbIni::Create(Main());
    EXPECT_EQ(store->FileName(), MainV1());
    EXPECT_EQ(Since(*store), QStringLiteral("标记"));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_EQ(Bytes(Main()), m_old);
}

TEST_F(SettingsStoreTest, LockIsWaitedForOnlyAsLongAsAsked)
{
    auto held = AcquireDbMutex(QStringLiteral("qz.cfg"), 0);
    ASSERT_TRUE(held);
    EXPECT_FALSE(AcquireDbMutex(QStringLiteral("qz.cfg"), 50));
    EXPECT_TRUE(AcquireDbMutex(QStringLiteral("other"), 0));
    held = TFileLock();
    EXPECT_TRUE(AcquireDbMutex(QStringLiteral("qz.cfg"), 0));
}

TEST_F(SettingsStoreTest, TwoStoresOnOneFileSeeEachOther)
{
    auto first = TDbIni::Create(Main());
    auto second = TDbIni::Create(Main());
    auto a = first->GetIniFile(QStringLiteral("sys"));
    auto b = second->GetIniFile(QStringLiteral("sys"));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(a->WriteInteger(QStringLiteral("s"), QStringLiteral("shared"), i));
        EXPECT_EQ(b->ReadInteger(QStringLiteral("s"), QStringLiteral("shared"), -1), i);
        ASSERT_TRUE(b->WriteInteger(QStringLiteral("s"), QStringLiteral("shared"), i + 100));
        EXPECT_EQ(a->ReadInteger(QStringLiteral("s"), QStringLiteral("shared"), -1), i + 100);
        ASSERT_TRUE(b->WriteInteger(QStringLiteral("s"), QStringLiteral("b%1").arg(i), i));
    }
    QStringList keys;
    a->ReadSection(QStringLiteral("s"), keys);
    EXPECT_EQ(keys.size(), 21);
    EXPECT_EQ(keys.count(QStringLiteral("shared")), 1);
}

// The statements the stores run while it lives, those of File alone.
class StatementLog
{
public:
    explicit StatementLog(const QString &file)
    {
        TDbIni::SetStatementObserver([this, file](const QString &name, const QString &sql) {
            if (name == file)
                Sql << sql;
        });
    }
    ~StatementLog() { TDbIni::SetStatementObserver({}); }
    QStringList Take() { return std::exchange(Sql, {}); }

    QStringList Sql;
};

// Everything a logical file's readers give, in one list.
QStringList EveryRead(const TDbIni &store, const TDBIniFile &ini)
{
    QStringList seen{QStringLiteral("exists %1 %2").arg(store.Exists(ini.FileName())).arg(store.Exists(QStringLiteral("none")))};
    QStringList sections;
    ini.ReadSections(sections);
    seen << sections;
    for (const QString &section : sections + QStringList{QStringLiteral("none")}) {
        QStringList keys;
        ini.ReadSection(section, keys);
        ini.ReadSectionValues(section, seen);
        for (const QString &key : keys + QStringList{QStringLiteral("none")})
            for (const QString &asked : {key, key.toUpper()})
                seen << section + u'/' + asked + u'=' + ini.ReadString(section, asked, QStringLiteral("default"));
    }
    const auto snapshot = ini.Snapshot(); // held: the loop reads its rows
    for (const TIniRow &row : snapshot->Rows())
        seen << row.name + u'|' + row.section + u'|' + row.ident + u'|' + row.value;
    return seen;
}

TEST_F(SettingsStoreTest, APassReadsEachLogicalFileInOneQueryAndGivesWhatTheQueriesGive)
{
    auto store = TDbIni::Create(Main());
    auto sys = store->GetIniFile(QStringLiteral("sys"));
    auto other = store->GetIniFile(QStringLiteral("other"));
    const char *rows[][3] = {
        {"update", "since_qlc", "e1"}, {"image", "b.jpg", "B"}, {"image", "a.jpg", "A"}, {"update", "since_ssq", "e2"},
        {"Case", "key", "lower"},      {"Case", "KEY", "upper"}, {"empty", "value", ""},
    };
    for (const auto &row : rows)
        ASSERT_TRUE(sys->WriteString(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2])));
    ASSERT_TRUE(other->WriteString(QStringLiteral("image"), QStringLiteral("a.jpg"), QStringLiteral("other")));
    // "update" now starts after "image".
    ASSERT_TRUE(sys->DeleteKey(QStringLiteral("update"), QStringLiteral("since_qlc")));
    const QStringList sysReads = EveryRead(*store, *sys);
    const QStringList otherReads = EveryRead(*store, *other);
    EXPECT_TRUE(sysReads.contains(QStringLiteral("image"))) << sysReads.join(u' ').toStdString();

    StatementLog log(store->FileName());
    const QString begin = QStringLiteral("BEGIN");
    const QString version = QStringLiteral("PRAGMA data_version");
    const QString commit = QStringLiteral("COMMIT");
    {
        TDbIni::TReadPass pass(store.get());
        EXPECT_EQ(EveryRead(*store, *sys), sysReads);
        EXPECT_EQ(EveryRead(*store, *other), otherReads);
    }
    // One read transaction, one query for each of "sys", "none" and "other".
    QStringList sql = log.Take();
    ASSERT_EQ(sql.size(), 6) << sql.join(u'\n').toStdString();
    EXPECT_EQ(sql.mid(0, 2), (QStringList{begin, version}));
    EXPECT_EQ(sql.last(), commit);
    EXPECT_EQ(sql.count(sql.at(2)), 3);

    // A later pass, nothing written since: read from memory.
    {
        TDbIni::TReadPass pass(store.get());
        TDbIni::TReadPass nested(store.get());
        EXPECT_EQ(EveryRead(*store, *sys), sysReads);
    }
    EXPECT_EQ(log.Take(), (QStringList{begin, version, commit}));
}

// Two stores on one file, each reading logical file "sys".
class TwoStoresTest : public SettingsStoreTest
{
protected:
    void SetUp() override
    {
        store = TDbIni::Create(Main());
        ini = store->GetIniFile(QStringLiteral("sys"));
        other = TDbIni::Create(Main());
        otherIni = other->GetIniFile(QStringLiteral("sys"));
    }

    std::unique_ptr<TDbIni> store, other;
    std::unique_ptr<TDBIniFile> ini, otherIni;
};

TEST_F(TwoStoresTest, APassReadsItsOwnWritesAndAnotherStoresWritesInItsNextPass)
{
    const QString s = QStringLiteral("s");
    ASSERT_TRUE(ini->WriteString(s, QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(ini->WriteString(QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("2")));
    const auto keys = [&](const TDBIniFile &file) {
        QStringList values;
        file.ReadSectionValues(s, values);
        file.ReadSectionValues(QStringLiteral("t"), values);
        return values;
    };
    {
        TDbIni::TReadPass pass(store.get());
        const std::shared_ptr<const TIniSnapshot> before = ini->Snapshot();
        ASSERT_TRUE(ini->WriteString(s, QStringLiteral("b"), QStringLiteral("3")));
        ASSERT_TRUE(ini->WriteString(s, QStringLiteral("a"), QStringLiteral("4")));
        ASSERT_TRUE(ini->EraseSection(QStringLiteral("t")));
        // Stored at once: another store reads them while the pass goes on.
        const QStringList expected{QStringLiteral("a=4"), QStringLiteral("b=3")};
        EXPECT_EQ(keys(*otherIni), expected);
        EXPECT_EQ(keys(*ini), expected);
        ASSERT_TRUE(ini->DeleteKey(s, QStringLiteral("a")));
        EXPECT_EQ(ini->ReadString(s, QStringLiteral("a"), QStringLiteral("gone")), QStringLiteral("gone"));
        // A copy handed out before stays as it was read.
        EXPECT_EQ(before->Rows().size(), 2);
        EXPECT_EQ(*before->Find(s, QStringLiteral("a")), QStringLiteral("1"));
    }
    ASSERT_TRUE(otherIni->WriteString(s, QStringLiteral("b"), QStringLiteral("5")));
    TDbIni::TReadPass pass(store.get());
    EXPECT_EQ(keys(*ini), QStringList{QStringLiteral("b=5")});
}

// While the pass's thread waits for events (a message box open), another store writes the file
// without waiting for the pass; the pass's next read finds what it wrote.
TEST_F(TwoStoresTest, APassLetsGoOfTheFileWhileItsThreadWaits)
{
    const QString s = QStringLiteral("s");
    const QString k = QStringLiteral("k");
    ASSERT_TRUE(ini->WriteString(s, k, QStringLiteral("1")));
    TDbIni::TReadPass pass(store.get());
    EXPECT_EQ(ini->ReadString(s, k, QString()), QStringLiteral("1"));
    QEventLoop wait;
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_TRUE(otherIni->WriteString(s, k, QStringLiteral("2"))) << otherIni->LastError().toStdString();
    EXPECT_EQ(ini->ReadString(s, k, QString()), QStringLiteral("2"));
}

TEST_F(SettingsStoreTest, IniFileOutlivingItsStoreStillWorks)
{
    auto store = TDbIni::Create(Main());
    auto ini = store->GetIniFile(QStringLiteral("user"));
    store.reset();
    EXPECT_TRUE(ini->WriteString(QStringLiteral("sys"), QStringLiteral("id"), QStringLiteral("x")));
    EXPECT_EQ(ini->ReadString(QStringLiteral("sys"), QStringLiteral("id"), QString()), QStringLiteral("x"));
}

TEST_F(SettingsStoreTest, SharedSettingsLiveInTheAccountsDataFolder)
{
    {
        TQzDB db;
        ASSERT_TRUE(db.SysIni()->WriteString(QStringLiteral("update"), QStringLiteral("since_qlc"), QStringLiteral("e")));
        EXPECT_EQ(db.SysIni(), db.SysIni());
    }
    EXPECT_EQ(TQzDB::MainFileName(), AppPath::MakerDataDir() + QStringLiteral("/qz.cfg"));
    EXPECT_TRUE(QFile::exists(DbV1FileName(TQzDB::MainFileName())));
    EXPECT_TRUE(QDir(m_program.Path()).isEmpty());
    TQzDB db;
    EXPECT_EQ(db.SysIni()->ReadString(QStringLiteral("update"), QStringLiteral("since_qlc"), QString()), QStringLiteral("e"));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(SettingsStoreTest, ProgramStartsWhenNoStoreCanBeMade)
{
    // The account's data folder became a file once its pass phrase was read: nothing can be
    // created in it.
    SettingsPassword();
    ASSERT_TRUE(QDir(AppPath::MakerDataDir()).removeRecursively());
    PutBytes(AppPath::MakerDataDir(), "x");
    TQzDB db;
    ASSERT_EQ(m_boxes.Messages().size(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains(QStringLiteral("不会保存")));
    ASSERT_TRUE(db.SysIni()->WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(db.SysIni()->ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v"));
}

TEST_F(SettingsStoreTest, CoveringDesignsComeFromTheShippedStore)
{
    TQzDB db;
    // Not shipped: nothing, and nothing is created.
    EXPECT_EQ(db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C10S7E6")), QString());
    EXPECT_FALSE(QFile::exists(TQzDB::MatrixFileName()));
    EXPECT_FALSE(QFile::exists(DbV1FileName(TQzDB::MatrixFileName())));

    const QString design = QStringLiteral("01020304050607\n01020304050608\n");
    ASSERT_TRUE(WritePlainIniStore(TQzDB::MatrixFileName(),
                                   {{TQzDB::MatrixIniName(), QStringLiteral("S7"), QStringLiteral("C10S7E6"), ZippedIniText(design)},
                                    {TQzDB::MatrixIniName(), QStringLiteral("S7"), QStringLiteral("C11S7E6"), QString()}}));
    const QByteArray shipped = Bytes(TQzDB::MatrixFileName());
    EXPECT_TRUE(IsPlainDatabase(TQzDB::MatrixFileName()));
    EXPECT_EQ(db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C10S7E6")), design);
    EXPECT_EQ(db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C11S7E6")), QString());
    EXPECT_EQ(db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C30S7E6")), QString());
    EXPECT_EQ(db.ReadMatrix(QStringLiteral("S8"), QStringLiteral("C10S7E6")), QString());
    EXPECT_EQ(Bytes(TQzDB::MatrixFileName()), shipped);
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
    // Every user of the program reads the shipped store.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(TQzDB::MatrixFileName()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// A shipped store damaged anywhere is named, gives no designs, and stays as it is: it is never set
// aside or rewritten, as the account's own stores are.
TEST_F(SettingsStoreTest, DamagedShippedStoreGivesNoDesignsAndAMessageAndStaysAsItIs)
{
    const QString name = TQzDB::MatrixFileName();
    const auto damagedOnPage = [&](int page) {
        return [&, page] {
            ASSERT_TRUE(WritePlainIniStore(name, SettingRows(TQzDB::MatrixIniName())));
            ASSERT_TRUE(OverwritePage(name, page == 0 ? int(QFileInfo(name).size() / 4096) : page));
        };
    };
    const struct {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"only a header", [&] { PutBytes(name, QByteArray("SQLite format 3") + QByteArray(5000, '\0')); }},
        {"its second page overwritten", damagedOnPage(2)},
        {"its last page overwritten", damagedOnPage(0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        c.make();
        const QByteArray damaged = Bytes(name);
        m_boxes.Clear();
        TQzDB db;
        EXPECT_EQ(db.ReadMatrix(QStringLiteral("section0"), QStringLiteral("key000")), QString());
        EXPECT_EQ(db.ReadMatrix(QStringLiteral("section0"), QStringLiteral("key000")), QString());
        EXPECT_EQ(m_boxes.Texts(), QStringLiteral("缩水库文件“%1”已损坏，请重新安装本软件。").arg(name));
        EXPECT_EQ(Bytes(name), damaged);
        EXPECT_EQ(QDir(m_program.Path()).entryList({QStringLiteral("qz.m.cfg*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("qz.m.cfg")});
    }
}

// A change the store cannot keep is told once a run, however many follow, naming the store and the
// reason in the user's words; each case is a run of its own, on a store of 14 pages.
TEST_F(SettingsStoreTest, AChangeThatFailsIsToldOnceARunNamingTheStoreAndTheReason)
{
    const QString name = File(QStringLiteral("user.v1"));
    const QString told = QStringLiteral("设置文件“%1”无法写入：%2\r\n本次运行中修改的设置可能不会保存%3");
    const QString kept = QStringLiteral("。");
    const QString setAside = QStringLiteral("；下次启动时，程序会把这个文件改名保留，并使用新的设置文件。");
    const struct {
        const char *what;
        bool asUser;               // run as a user who may not write what root may
        std::function<void()> hit; // after the store was opened
        QString message;
    } cases[] = {
        {"a page damaged after the store was opened", false,
         [&] { ASSERT_GT(DamagePage(name, QStringLiteral("ini"), TTreePage::LastLeaf), 0); },
         told.arg(name, QStringLiteral("数据库文件的内容已损坏或不完整"), setAside)},
        {"a file that may not grow (as on a full disk)", false,
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{4000, 4000};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         told.arg(name, QStringLiteral("文件超过系统允许的大小"), kept)},
        {"a file the user may not write", true, [] {}, told.arg(name, QStringLiteral("没有写入这个文件的权限"), kept)},
    };
    ASSERT_EQ(::chmod(QFile::encodeName(m_program.Path()).constData(), 0777), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(name);
        ASSERT_TRUE(WritePlainIniStore(name, SettingRows(QStringLiteral("user"))));
        ASSERT_TRUE(QFile::setPermissions(name, c.asUser ? QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                         : QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const auto run = [&] {
            ScopedMessageBoxes boxes;
            TDbIni store(name, QByteArray());
            c.hit();
            const auto ini = store.GetIniFile(QStringLiteral("user"));
            int failed = 0;
            for (int i = 0; i < 200; ++i)
                failed += ini->WriteString(QStringLiteral("new"), QStringLiteral("k%1").arg(i), QStringLiteral("v").repeated(100)) ? 0 : 1;
            return (boxes.Texts() + QStringLiteral("|%1 failed").arg(failed)).toUtf8();
        };
        const std::optional<QString> said = c.asUser ? SaidAsUser(m_program.Path(), run) : SaidInARunOfItsOwn(run);
        if (!said)
            GTEST_SKIP() << "the test folder cannot be reached as another user"; // the last case
        EXPECT_EQ(*said, c.message + QStringLiteral("|200 failed"));
    }
}

// A user who may not read the shipped store (here a child process that runs as "nobody", or with
// the file's mode cleared when the test does not run as root) is told why, gets no designs, and
// the store, in a folder that user may write, is neither moved nor changed.
TEST_F(SettingsStoreTest, UnreadableShippedStoreIsLeftAloneAndTheUserToldWhy)
{
    const QString design = QStringLiteral("01020304050607\n");
    ASSERT_TRUE(WritePlainIniStore(TQzDB::MatrixFileName(),
                                   {{TQzDB::MatrixIniName(), QStringLiteral("S7"), QStringLiteral("C10S7E6"), ZippedIniText(design)}}));
    const bool root = ::getuid() == 0;
    const QByteArray store = QFile::encodeName(TQzDB::MatrixFileName());
    ASSERT_EQ(::chmod(store.constData(), root ? 0600 : 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_program.Path()).constData(), 0777), 0);
    const QByteArray shipped = [&] {
        ::chmod(store.constData(), 0600);
        const QByteArray bytes = Bytes(TQzDB::MatrixFileName());
        ::chmod(store.constData(), root ? 0600 : 0);
        return bytes;
    }();

    const std::optional<QString> report = SaidAsUser(m_program.Path(), [&] {
        QByteArray said;
        {
            TQzDB db;
            said = db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C10S7E6")).toUtf8() + '\n';
            db.ReadMatrix(QStringLiteral("S7"), QStringLiteral("C10S7E6"));
        }
        for (const ScopedMessageBoxes::Shown &m : m_boxes.Messages())
            if (m.text.contains(QStringLiteral("缩水库文件")))
                said += m.text.toUtf8() + '\n';
        return said;
    });
    if (!report)
        GTEST_SKIP() << "the test folder cannot be reached as another user";

    const QStringList lines = report->split(u'\n', Qt::SkipEmptyParts);
    // No design, and one message that names the file and the missing right.
    EXPECT_EQ(lines.join(u'|').toStdString(), QStringList{QStringLiteral("缩水库文件“%1”无法打开：没有读取该文件的权限。请检查该文件的权限或重新安装本软件。")
                                     .arg(TQzDB::MatrixFileName())}.join(u'|').toStdString());
    ::chmod(store.constData(), 0600);
    EXPECT_EQ(Bytes(TQzDB::MatrixFileName()), shipped);
    EXPECT_EQ(QDir(m_program.Path()).entryList({QStringLiteral("qz.m.cfg*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("qz.m.cfg")});
}

TEST(ZippedValues, DecodeAndInflate)
{
    struct Case { const char *stored; bool ok; const char *expected; };
    const Case cases[] = {
        {"eJzLSM3JyQcABiwCFQ==", true, "hello"},
        {"eJzLSM3J\r\nyQcABiwC FQ==", true, "hello"},   // white space between characters is skipped
        {"eJzLSM3JyQcABi", false, "before"},           // stream cut short
        {"eJzLSM3JyQcABiwCFg==", false, "before"},     // Adler-32 does not match
        {"aGVsbG8=", false, "before"},                 // base64, but no zlib stream
        {"not*base64!", false, "before"},
    };
    for (const Case &c : cases) {
        bool ok = false;
        QString value = QStringLiteral("before");
        const QByteArray bytes = DecodeBase64Stream(QString::fromLatin1(c.stored), &ok);
        const bool inflated = ok && InflateToString(bytes, value);
        EXPECT_EQ(inflated, c.ok) << c.stored;
        EXPECT_EQ(value, QString::fromUtf8(c.expected)) << c.stored;
    }
}

TEST_F(SettingsStoreTest, ZippedReadLeavesTheValueForEmptyOrDamagedEntries)
{
    auto store = TDbIni::Create(Main());
    auto ini = store->GetIniFile(QStringLiteral("sys"));
    ASSERT_TRUE(ini->WriteString(QStringLiteral("z"), QStringLiteral("bad"), QStringLiteral("%%%")));
    QString value = QStringLiteral("kept");
    EXPECT_TRUE(ReadZippedIniString(*ini, QStringLiteral("z"), QStringLiteral("missing"), value, QString()));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_FALSE(ReadZippedIniString(*ini, QStringLiteral("z"), QStringLiteral("bad"), value, QString()));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(ReadZippedIniString(*ini, QStringLiteral("z"), QStringLiteral("missing"), value, ZippedIniText(QStringLiteral("默认"))));
    EXPECT_EQ(value, QStringLiteral("默认"));
}

TEST(PictureText, LinesOfSeventySixCharacters)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.append(static_cast<char>(i * 7));
    const QString text = EncodeBase64Lines(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), (1336 + 75) / 76);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines.at(i).size(), 76);
    EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
    bool ok = false;
    EXPECT_EQ(DecodeBase64Stream(text, &ok), bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(EncodeBase64Lines(QByteArray(57, 'x')).size(), 76);
}

TEST(HeadlessProgress, FollowsTheWindowsRules)
{
    THeadlessProgress p;
    p.SetMax(10);
    p.Cancel();
    p.SetPosition(0);
    EXPECT_TRUE(p.IsVisible());
    EXPECT_FALSE(p.Cancelled());
    p.SetPosition(10, false);
    EXPECT_TRUE(p.IsVisible());
    p.SetPosition(10, true);
    EXPECT_FALSE(p.IsVisible());
    EXPECT_EQ(p.GetPosition(), 10);
}

} // namespace

namespace {

TEST_F(SettingsStoreTest, FiguresDatesAndJsonRoundTripInTheirStoredForms)
{
    auto store = TDbIni::Create(Main());
    auto ini = store->GetIniFile(QStringLiteral("sys"));
    const QString s = QStringLiteral("v");
    for (double value : {0.1, -189.2, 3.0, 1e-7, 123456789.125}) {
        ASSERT_TRUE(ini->WriteFloat(s, QStringLiteral("f"), value));
        EXPECT_DOUBLE_EQ(ini->ReadFloat(s, QStringLiteral("f"), 99), value);
    }
    ASSERT_TRUE(ini->WriteFloat(s, QStringLiteral("f"), 0.4));
    EXPECT_EQ(ini->ReadString(s, QStringLiteral("f"), QString()), QStringLiteral("0.4")); // "." whatever the locale
    ASSERT_TRUE(ini->WriteString(s, QStringLiteral("comma"), QStringLiteral("0,4")));
    EXPECT_DOUBLE_EQ(ini->ReadFloat(s, QStringLiteral("comma"), 7.5), 7.5);
    EXPECT_DOUBLE_EQ(ini->ReadFloat(s, QStringLiteral("missing"), 7.5), 7.5);

    const QDateTime when(QDate(2024, 2, 29), QTime(23, 5, 9));
    ASSERT_TRUE(ini->WriteDateTime(s, QStringLiteral("d"), when));
    EXPECT_EQ(ini->ReadString(s, QStringLiteral("d"), QString()), QStringLiteral("2024-02-29 23:05:09"));
    EXPECT_EQ(ini->ReadDateTime(s, QStringLiteral("d"), QDateTime()), when);
    const QDateTime fallback(QDate(2000, 1, 1), QTime(0, 0));
    ASSERT_TRUE(ini->WriteString(s, QStringLiteral("bad"), QStringLiteral("2024-13-01 00:00:00")));
    EXPECT_EQ(ini->ReadDateTime(s, QStringLiteral("bad"), fallback), fallback);

    const struct {
        QString stored;
        QString expected; // compact JSON of the value read with the default {"d":1}
    } json[] = {
        {QStringLiteral("{\"append\":true,\"mulissue\":\"1,2\"}"), QStringLiteral("{\"append\":true,\"mulissue\":\"1,2\"}")},
        {QStringLiteral("[1,2]"), QStringLiteral("[1,2]")},
        {QStringLiteral(""), QStringLiteral("{\"d\":1}")},
        {QStringLiteral("{broken"), QStringLiteral("{\"d\":1}")},
        {QStringLiteral("null"), QStringLiteral("{\"d\":1}")},
    };
    for (const auto &c : json) {
        ASSERT_TRUE(ini->WriteString(s, QStringLiteral("j"), c.stored));
        const QJsonValue v = ReadJsonValue(*ini, s, QStringLiteral("j"), QStringLiteral("{\"d\":1}"));
        const QJsonDocument doc = v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject());
        EXPECT_EQ(QString::fromUtf8(doc.toJson(QJsonDocument::Compact)), c.expected) << c.stored.toStdString();
    }
    EXPECT_EQ(ReadJsonValue(*ini, s, QStringLiteral("none"), QStringLiteral("5")).toInt(), 5);
}

// A read-only store refuses every change, deletes as well as writes, and says why, as the user
// reads it where a change fails; what it holds stays.
TEST_F(SettingsStoreTest, AReadOnlyStoreRefusesEveryChangeWithTheReason)
{
    const QString name = File(QStringLiteral("shipped.cfg"));
    const QString section = QStringLiteral("Common");
    const QString key = QStringLiteral("chipcount");
    ASSERT_TRUE(WritePlainIniStore(name, {{QStringLiteral("sys"), section, key, QStringLiteral("5")},
                                          {QStringLiteral("sys"), section, QStringLiteral("style"), QStringLiteral("1")}}));
    const QByteArray before = Bytes(name);
    const struct {
        const char *what;
        std::function<bool(TDBIniFile &)> change;
    } cases[] = {
        {"a new value", [&](TDBIniFile &ini) { return ini.WriteString(section, key, QStringLiteral("6")); }},
        {"a new key", [&](TDBIniFile &ini) { return ini.WriteString(section, QStringLiteral("added"), QStringLiteral("x")); }},
        {"a key deleted", [&](TDBIniFile &ini) { return ini.DeleteKey(section, key); }},
        {"a section erased", [&](TDBIniFile &ini) { return ini.EraseSection(section); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A store of its own: the reason of an earlier refusal is not taken for this one's.
        TDbIni store(name, QByteArray(), TDbIni::Access::ReadOnly);
        const auto ini = store.GetIniFile(QStringLiteral("sys"));
        EXPECT_FALSE(c.change(*ini));
        EXPECT_EQ(ini->LastError(), name + QStringLiteral(": read-only"));
        // No box: the program writes a read-only store only where its opening told the user that
        // this run keeps nothing.
        EXPECT_TRUE(m_boxes.Messages().isEmpty());
        QStringList values;
        ini->ReadSectionValues(section, values);
        EXPECT_EQ(values, (QStringList{QStringLiteral("chipcount=5"), QStringLiteral("style=1")}));
    }
    EXPECT_EQ(Bytes(name), before);
}

TEST_F(SettingsStoreTest, ExistsBindsTheLogicalNameSoAQuoteIsOnlyACharacter)
{
    const QString name = File(QStringLiteral("shipped.cfg"));
    ASSERT_TRUE(WritePlainIniStore(name, {{QStringLiteral("中国足球彩票.ini"), QStringLiteral("Common"),
                                           QStringLiteral("chipcount"), QStringLiteral("5")},
                                          {QStringLiteral("it's.ini"), QStringLiteral("Common"),
                                           QStringLiteral("chipcount"), QStringLiteral("3")}}));
    TDbIni store(name, QByteArray(), TDbIni::Access::ReadOnly);
    const struct {
        QString name;
        bool exists;
    } cases[] = {
        {QStringLiteral("中国足球彩票.ini"), true},
        {QStringLiteral("/opt/x/data/中国足球彩票.ini"), true}, // the file part names the logical file
        {QStringLiteral("C:\\x\\data\\中国足球彩票.ini"), true},
        {QStringLiteral("it's.ini"), true},
        {QStringLiteral("missing.ini"), false},
        {QStringLiteral("x' OR '1'='1"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(store.Exists(c.name), c.exists) << c.name.toStdString();
}

} // namespace
