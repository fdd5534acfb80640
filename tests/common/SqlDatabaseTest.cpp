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

} // namespace
