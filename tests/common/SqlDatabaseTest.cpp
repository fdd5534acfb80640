#include "SqlDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SqlDatabase, BoundValuesKeepQuotesAndChinese)
{
    QTemporaryDir dir;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (id INTEGER, name TEXT, v REAL, b BLOB);")));
    const QString tricky = QStringLiteral("O'Neil'); DROP TABLE t; --七乐彩");
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"),
                        {1, tricky, 2.5, QByteArray("\x00\x01", 2)}));
    SqlStatement st = db.Prepare(QStringLiteral("SELECT id, name, v, b FROM t WHERE name = ?"));
    st.BindText(1, tricky);
    ASSERT_TRUE(st.Next());
    EXPECT_EQ(st.Int(0), 1);
    EXPECT_EQ(st.Text(1), tricky);
    EXPECT_DOUBLE_EQ(st.Double(2), 2.5);
    EXPECT_EQ(st.Blob(3), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(st.Next());
    EXPECT_FALSE(st.Failed());
}

TEST(SqlDatabase, ScalarGivesTheDefaultOnNoRowNullOrError)
{
    QTemporaryDir dir;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (NULL); INSERT INTO t VALUES (5);")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT a FROM t WHERE a = ?"), {5}, -1).toInt(), 5);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT a FROM t WHERE a = ?"), {9}, -1).toInt(), -1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT a FROM t WHERE a IS NULL"), {}, -1).toInt(), -1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT nope FROM t"), {}, -1).toInt(), -1);
    EXPECT_FALSE(db.LastError().isEmpty());
}

TEST(SqlDatabase, OneStatementOneCommand)
{
    QTemporaryDir dir;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a INTEGER);")));
    EXPECT_FALSE(db.Exec(QStringLiteral("INSERT INTO t VALUES (1); DROP TABLE t")));
    EXPECT_TRUE(db.Exec(QStringLiteral("INSERT INTO t VALUES (1);")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM t"), {}, -1).toInt(), 1);
}

TEST(SqlDatabase, TransactionRollsBackOnFalse)
{
    QTemporaryDir dir;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a INTEGER);")));
    EXPECT_FALSE(InTransaction(db, [&] { db.Exec(QStringLiteral("INSERT INTO t VALUES (1)")); return false; }));
    EXPECT_TRUE(InTransaction(db, [&] { return db.Exec(QStringLiteral("INSERT INTO t VALUES (2)")); }));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT group_concat(a) FROM t"), {}, QString()).toString(), QStringLiteral("2"));
}

TEST(SqlDatabase, TotalChangesMovesOnEveryWriteAndNeverOnAReadOrAFailedStatement)
{
    QTemporaryDir dir;
    SqlDatabase db;
    ASSERT_TRUE(db.Open(dir.filePath(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a INTEGER); CREATE TABLE log (a INTEGER);"
                                             "CREATE TRIGGER t_log AFTER INSERT ON t BEGIN INSERT INTO log VALUES (NEW.a); END;")));
    const qint64 start = db.TotalChanges();

    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1}));
    EXPECT_EQ(db.TotalChanges(), start + 2); // the row and the trigger's row
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM t"), {}, -1).toInt(), 1);
    EXPECT_EQ(db.TotalChanges(), start + 2);
    EXPECT_FALSE(db.Exec(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
    EXPECT_EQ(db.TotalChanges(), start + 2);

    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE t SET a = 5")));
    EXPECT_EQ(db.TotalChanges(), start + 3);
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM t")));
    EXPECT_EQ(db.TotalChanges(), start + 4);
}

TEST(SqlDatabase, EncryptedFileNeedsItsKey)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("enc.db"));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(name, SqlDatabase::ReadWriteCreate, QByteArray("secret")));
        ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('hidden');")));
    }
    QFile raw(name);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains("hidden"));
    SqlDatabase wrong;
    EXPECT_FALSE(wrong.Open(name, SqlDatabase::ReadWrite, QByteArray("other")));
    SqlDatabase plain;
    EXPECT_FALSE(plain.Open(name, SqlDatabase::ReadWrite));
    SqlDatabase right;
    ASSERT_TRUE(right.Open(name, SqlDatabase::ReadOnly, QByteArray("secret")));
    EXPECT_EQ(right.Scalar(QStringLiteral("SELECT a FROM t"), {}, QString()).toString(), QStringLiteral("hidden"));
}

TEST(SqlDatabase, MissingFileInReadOnlyModeIsNotCreated)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("shipped.cfg"));
    SqlDatabase db;
    EXPECT_FALSE(db.Open(name, SqlDatabase::ReadOnly));
    EXPECT_FALSE(QFile::exists(name));
}


// What the file system refused is told apart from a faulty statement, and from a damaged file; a
// rollback after it keeps it, even when SQLite has rolled back by itself already.
TEST(SqlDatabase, ARefusedFileIsToldApartFromAFaultyStatement)
{
    using R = SqlDatabase::TFileRefusal;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.db"));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.Open(name));
        ASSERT_TRUE(db.ExecScript(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b BLOB); INSERT INTO t VALUES (1, NULL);")));
    }
    const struct {
        const char *what;
        SqlDatabase::OpenMode mode;
        const char *setup; // run before
        const char *write;
        R refusal;
    } cases[] = {
        {"a write on a file opened to read", SqlDatabase::ReadOnly, nullptr, "INSERT INTO t VALUES (2, NULL)", R::ReadOnly},
        {"a write past the room the file has", SqlDatabase::ReadWrite, "PRAGMA max_page_count = 2",
         "INSERT INTO t VALUES (2, zeroblob(100000))", R::DiskFull},
        {"a row that is there already", SqlDatabase::ReadWrite, nullptr, "INSERT INTO t VALUES (1, NULL)", R::None},
        {"a table that is not there", SqlDatabase::ReadWrite, nullptr, "INSERT INTO nowhere VALUES (1)", R::None},
        {"a statement that is no SQL", SqlDatabase::ReadWrite, nullptr, "INSERT INTO", R::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SqlDatabase db;
        ASSERT_TRUE(db.Open(name, c.mode));
        if (c.setup) {
            ASSERT_TRUE(db.ExecScript(QString::fromLatin1(c.setup)));
        }
        // A file opened to read refuses the transaction already.
        EXPECT_EQ(db.Begin(), c.mode != SqlDatabase::ReadOnly);
        EXPECT_FALSE(db.Exec(QString::fromLatin1(c.write)));
        EXPECT_EQ(db.LastFileRefusal(), c.refusal);
        EXPECT_FALSE(db.LastErrorIsDamagedFile());
        const QString error = db.LastError();
        db.Rollback();
        EXPECT_EQ(db.LastFileRefusal(), c.refusal);
        EXPECT_EQ(db.LastError(), error);
        // A rollback with nothing to roll back does not hide it either.
        EXPECT_FALSE(db.Rollback());
        EXPECT_EQ(db.LastFileRefusal(), c.refusal);
        EXPECT_EQ(db.LastError(), error);
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM t"), {}, -1).toInt(), 1);
    }

    // A folder in the file's place cannot be opened.
    SqlDatabase folder;
    EXPECT_FALSE(folder.Open(dir.path(), SqlDatabase::ReadWrite));
    EXPECT_EQ(folder.LastFileRefusal(), R::CannotOpen);
}

} // namespace
