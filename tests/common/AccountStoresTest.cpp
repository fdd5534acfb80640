// Each account's settings stores are its own: accounts that start the program from one program
// folder each keep theirs in their own data folder, keyed by their own pass phrase; a store earlier
// versions kept in the program folder is carried over by the account it belongs to and left as it
// is for every other; a store that does not open is told to be damaged or another key's.

#include "AppPath.h"
#include "DamagedPages.h"
#include "DbIni.h"
#include "SettingRows.h"
#include "SqlDatabase.h"
#include "TestSupport.h"
#include "qzDBUtils.h"
#include "qzDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <signal.h>
#include <sys/resource.h>

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

namespace {

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Contents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, Bytes(dir + u'/' + name));
    return files;
}

QList<TIniRow> SinceRow(const QString &value)
{
    return {{QStringLiteral("sys"), QStringLiteral("update"), QStringLiteral("since_qlc"), value}};
}

// A store as versions before the key mark wrote it: Rows encrypted under Password, the key
// stretched by SQLCipher itself, the salt its own random one.
void WriteUnmarkedStore(const QString &name, const QList<TIniRow> &rows, const QByteArray &password)
{
    const QString plain = name + QStringLiteral(".plain");
    ASSERT_TRUE(WritePlainIniStore(plain, rows));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(plain).constData(), &db), SQLITE_OK);
    const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(name) + "' AS old KEY '" + password
                           + "'; PRAGMA old.cipher_page_size = 4096; PRAGMA old.kdf_iter = 64000;"
                             " SELECT sqlcipher_export('old'); DETACH DATABASE old;";
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    QFile::remove(plain);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// A store as this version writes it: Rows under Password, keyed as a new store is.
void WriteStore(const QString &name, const QList<TIniRow> &rows, const QByteArray &password)
{
    const QString plain = name + QStringLiteral(".plain");
    ASSERT_TRUE(WritePlainIniStore(plain, rows));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(plain));
        ASSERT_TRUE(db.ExportTo(name, password)) << db.LastError().toStdString();
    }
    QFile::remove(plain);
}

// An account's store of 14 pages, "since_qlc" among its 300 entries, with Page overwritten by
// random bytes (0: its last page).
void WriteStoreDamagedOnPage(const QString &name, const QByteArray &password, int page)
{
    WriteStore(name, SettingRows(QStringLiteral("sys")) + SinceRow(QStringLiteral("x")), password);
    const qint64 pages = QFileInfo(name).size() / 4096;
    ASSERT_EQ(pages, 14);
    ASSERT_TRUE(OverwritePage(name, page == 0 ? int(pages) : page));
}

// Accounts A and B start the program from one program folder: each has its own data folder, and
// so its own pass phrase.
class AccountStoresTest : public ::testing::Test
{
protected:
    enum TAccount { A, B };

    QString DataDir(TAccount account) const { return (account == A ? m_a : m_b).path(); }
    void BecomeAccount(TAccount account) const { AppPath::SetCommonDataDir(DataDir(account)); }
    QByteArray PasswordOf(TAccount account) const
    {
        BecomeAccount(account);
        return SettingsPassword();
    }
    QString Earlier() const { return TQzDB::EarlierMainFileName(); }
    // A start of the program as Account: what "qz.cfg" holds, then Value written in its place.
    QString Start(TAccount account, const QString &value) const
    {
        BecomeAccount(account);
        TQzDB settings;
        TDBIniFile *sys = settings.SysIni();
        const QString found = sys->ReadString(QStringLiteral("update"), QStringLiteral("since_qlc"), QString());
        EXPECT_TRUE(sys->WriteString(QStringLiteral("update"), QStringLiteral("since_qlc"), value)) << sys->LastError().toStdString();
        return found;
    }

    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data; // puts the data folder back afterwards
    QTemporaryDir m_a, m_b;
    ScopedMessageBoxes m_boxes;
};

// Nothing one account does to its settings reaches the other's, whatever earlier versions left in
// the program folder: that is copied by the account whose key opens it (a plain one by either),
// and stays byte for byte as it was, and nobody is told a thing.
TEST_F(AccountStoresTest, EachAccountFindsWhatItSetAndTheProgramFolderStaysAsItWas)
{
    struct Case {
        const char *what;
        std::function<void()> leave; // what earlier versions left in the program folder
        QString aFirstFinds, bFirstFinds;
    };
    const QString plain = QStringLiteral("plain");
    const QString ofA = QStringLiteral("A's earlier");
    const Case cases[] = {
        {"nothing", [] {}, QString(), QString()},
        {"A's store", [&] { WriteUnmarkedStore(DbV1FileName(Earlier()), SinceRow(ofA), PasswordOf(A)); }, ofA,
         QString()},
        {"a plain store, from before any key", [&] { ASSERT_TRUE(WritePlainIniStore(Earlier(), SinceRow(plain))); },
         plain, plain},
        {"a plain store and A's conversion of it",
         [&] {
             ASSERT_TRUE(WritePlainIniStore(Earlier(), SinceRow(plain)));
             WriteUnmarkedStore(DbV1FileName(Earlier()), SinceRow(ofA), PasswordOf(A));
         },
         ofA, plain},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &dir : {m_program.Path(), m_a.path(), m_b.path()}) {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
        }
        c.leave();
        m_boxes.Clear();
        const QMap<QString, QByteArray> left = Contents(m_program.Path());

        EXPECT_EQ(Start(A, QStringLiteral("A")), c.aFirstFinds);
        EXPECT_EQ(Start(B, QStringLiteral("B")), c.bFirstFinds);
        EXPECT_EQ(Start(A, QStringLiteral("A2")), QStringLiteral("A"));
        EXPECT_EQ(Start(B, QStringLiteral("B2")), QStringLiteral("B"));
        EXPECT_EQ(Start(A, QStringLiteral("A3")), QStringLiteral("A2"));

        EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
        EXPECT_EQ(Contents(m_program.Path()), left);
        for (const TAccount account : {A, B}) {
            BecomeAccount(account);
            // What was carried over is keyed as a new store is, so later damage is told apart.
            EXPECT_EQ(SqlDatabase::KeyMarkOf(DbV1FileName(TQzDB::MainFileName()), SettingsPassword()),
                      SqlDatabase::TKeyMark::ThisKey);
            EXPECT_TRUE(QDir(AppPath::MakerDataDir()).entryList({QStringLiteral("*.bad")}).isEmpty());
        }
    }
}

// An account's own earlier store that cannot be copied into its data folder (here: files may not
// grow past a few bytes, as on a full disk) is read, not written, this time, and copied at the
// next start.
TEST_F(AccountStoresTest, AnEarlierStoreThatCannotBeCopiedIsReadThisTimeAndCopiedNextTime)
{
    WriteUnmarkedStore(DbV1FileName(Earlier()), SinceRow(QStringLiteral("earlier")), PasswordOf(A));
    const QMap<QString, QByteArray> left = Contents(m_program.Path());
    const QString said = SaidInARunOfItsOwn([&] {
        ScopedMessageBoxes boxes;
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4000, 4000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        BecomeAccount(A);
        TQzDB settings;
        TDBIniFile *sys = settings.SysIni();
        const bool wrote = sys->WriteString(QStringLiteral("update"), QStringLiteral("since_qlc"), QStringLiteral("new"));
        return (boxes.Texts() + u'|' + sys->ReadString(QStringLiteral("update"), QStringLiteral("since_qlc"), QString())
                + (wrote ? QStringLiteral("|written") : QStringLiteral("|not written")))
            .toUtf8();
    });
    BecomeAccount(A);
    const QString account = DbV1FileName(TQzDB::MainFileName());
    EXPECT_EQ(said, QStringLiteral("设置文件“%1”未能复制为“%2”，本次运行只能读取其中的设置，不能保存；下次启动时将再次复制。"
                                   "|earlier|not written")
                        .arg(DbV1FileName(Earlier()), account));
    EXPECT_FALSE(QFile::exists(account));
    EXPECT_EQ(QDir(AppPath::MakerDataDir()).entryList({QStringLiteral("qz.cfg*")}), QStringList());

    EXPECT_EQ(Start(A, QStringLiteral("new")), QStringLiteral("earlier"));
    EXPECT_EQ(Start(A, QStringLiteral("newer")), QStringLiteral("new"));
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
    EXPECT_EQ(Contents(m_program.Path()), left);
}

// A store of the account's own place that does not open is set aside and replaced: the user is
// told it is another key's when its first bytes say so, and damaged (or not known) otherwise, as
// for a store from before the key mark, whose first bytes say nothing.
TEST_F(AccountStoresTest, AStoreThatDoesNotOpenIsSetAsideAsDamagedOrAsAnotherKeys)
{
    const QString damaged = QStringLiteral("设置文件“%1”已损坏或无法识别，已改名为“%2”保留，程序将使用新的设置文件。");
    const QString otherKey = QStringLiteral("设置文件“%1”是在另一个账户或另一台电脑上写入的（或本账户的设置密钥已更换），"
                                            "用本账户的密钥无法读取；已改名为“%2”保留，程序将使用新的设置文件。");
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        QString message;
    };
    const auto damage = [](const QString &name, qsizetype from, qsizetype to) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        ASSERT_GT(bytes.size(), to);
        for (qsizetype i = from; i < to; ++i)
            bytes[i] = char(bytes[i] ^ 0x5A);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const Case cases[] = {
        {"garbage",
         [](const QString &name) {
             QFile f(name);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, '\x5A'));
         },
         damaged},
        {"the account's own, its first page damaged",
         [&](const QString &name) {
             WriteStore(name, SinceRow(QStringLiteral("x")), PasswordOf(A));
             damage(name, 100, 4000);
         },
         damaged},
        // Damage past the first page is found by the check of every page when the store opens.
        {"the account's own, of 14 pages, its second page overwritten",
         [&](const QString &name) { WriteStoreDamagedOnPage(name, PasswordOf(A), 2); }, damaged},
        {"the account's own, of 14 pages, its last page overwritten",
         [&](const QString &name) { WriteStoreDamagedOnPage(name, PasswordOf(A), 0); }, damaged},
        {"copied from another account",
         [&](const QString &name) { WriteStore(name, SinceRow(QStringLiteral("x")), PasswordOf(B)); }, otherKey},
        {"copied from another account, from before the key mark",
         [&](const QString &name) { WriteUnmarkedStore(name, SinceRow(QStringLiteral("x")), PasswordOf(B)); },
         damaged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &dir : {m_a.path(), m_b.path()}) {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
        }
        BecomeAccount(A);
        ASSERT_TRUE(QDir().mkpath(AppPath::MakerDataDir()));
        const QString name = DbV1FileName(TQzDB::MainFileName());
        c.make(name);
        const QByteArray original = Bytes(name);
        m_boxes.Clear();

        EXPECT_EQ(Start(A, QStringLiteral("new")), QString());
        EXPECT_EQ(Start(A, QStringLiteral("newer")), QStringLiteral("new"));
        const QStringList aside = QDir(AppPath::MakerDataDir()).entryList({QStringLiteral("qz.cfg.v1.*.bad")});
        ASSERT_EQ(aside.size(), 1);
        const QString asideName = AppPath::MakerDataDir() + u'/' + aside.first();
        EXPECT_EQ(Bytes(asideName), original);
        EXPECT_EQ(m_boxes.Texts(), c.message.arg(name, asideName));
    }
}

// An earlier store of the account's own, damaged where copying it meets the damage, is named and
// left as it is in the program folder; the account starts with a new store of its own.
TEST_F(AccountStoresTest, ADamagedEarlierStoreIsNamedAndLeftAsItIs)
{
    WriteStoreDamagedOnPage(DbV1FileName(Earlier()), PasswordOf(A), 2);
    const QMap<QString, QByteArray> left = Contents(m_program.Path());

    EXPECT_EQ(Start(A, QStringLiteral("new")), QString());
    EXPECT_EQ(Start(A, QStringLiteral("newer")), QStringLiteral("new"));
    BecomeAccount(A);
    EXPECT_EQ(m_boxes.Texts(), QStringLiteral("设置文件“%1”已损坏，未能复制为“%2”；这个文件保持原样，程序将使用新的设置文件。")
                                   .arg(DbV1FileName(Earlier()), DbV1FileName(TQzDB::MainFileName())));
    EXPECT_EQ(Contents(m_program.Path()), left);
}

} // namespace
