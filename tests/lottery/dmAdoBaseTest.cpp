#include "dmAdoBase.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AdoBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m.conShare.Open(m_dir.filePath(QStringLiteral("t.db"))));
        ASSERT_TRUE(m.conShare.ExecScript(QStringLiteral(
            "CREATE TABLE LotteryRule (RuleID INTEGER, RuleName TEXT);"
            "CREATE TABLE t (k INTEGER, v);"
            "INSERT INTO t VALUES (1, NULL); INSERT INTO t VALUES (2, 'a'); INSERT INTO t VALUES (3, NULL);"
            "INSERT INTO t VALUES (4, 'b'); INSERT INTO t VALUES (5, '  c  '); INSERT INTO t VALUES (6, 2.5);"
            "INSERT INTO t VALUES (7, 'abc'); INSERT INTO t VALUES (8, 42); INSERT INTO t VALUES (9, 5000000000);")));
    }

    // Puts a known text into LastError through a failing statement.
    void MakeError()
    {
        ASSERT_FALSE(m.ExecSQL(QStringLiteral("SELECT nope FROM nowhere")));
        ASSERT_FALSE(m.LastError().isEmpty());
    }

    QTemporaryDir m_dir;
    TdmAdoBase m;
};

TEST_F(AdoBase, ExecSqlResultsAndLastError)
{
    MakeError();
    const QString error = m.LastError();
    // Empty text: False, the database and LastError untouched.
    EXPECT_FALSE(m.ExecSQL(QString()));
    EXPECT_EQ(m.LastError(), error);
    // A later success does not clear the error; matching nothing is still success.
    EXPECT_TRUE(m.ExecSQL(QStringLiteral("UPDATE t SET v = ? WHERE k = ?"), {QStringLiteral("x"), 99}));
    EXPECT_EQ(m.LastError(), error);
    // One statement, one command: a stacked second command makes the call fail and nothing runs.
    EXPECT_FALSE(m.ExecSQL(QStringLiteral("DELETE FROM t WHERE k = 1; DROP TABLE t")));
    EXPECT_NE(m.LastError(), error);
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT count(*) FROM t"), -1), 9);
}

TEST_F(AdoBase, ScalarsGiveTheDefaultOnNoRowNullOrError)
{
    // Max over an empty table is NULL.
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT Max(RuleID) AS RuleID FROM LotteryRule"), 7), 7);
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT k FROM t WHERE k = ?"), -1, {99}), -1);
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT v FROM t WHERE k = ?"), -1, {1}), -1);
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT v FROM t WHERE k = ?"), -1, {8}), 42);
    EXPECT_EQ(m.QueryStr(QStringLiteral("SELECT v FROM t WHERE k = ?"), QStringLiteral("d"), {4}), QStringLiteral("b"));
    EXPECT_EQ(m.QueryStr(QStringLiteral("SELECT v FROM t WHERE k = ?"), QStringLiteral("d"), {3}), QStringLiteral("d"));
    EXPECT_EQ(m.QueryStr(QStringLiteral("SELECT v FROM t WHERE k = ?"), QStringLiteral("d"), {8}), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(m.QueryFloat(QStringLiteral("SELECT v FROM t WHERE k = ?"), -1, {6}), 2.5);
    EXPECT_DOUBLE_EQ(m.QueryFloat(QStringLiteral("SELECT v FROM t WHERE k = ?"), -1, {1}), -1);
    EXPECT_TRUE(m.LastError().isEmpty());

    struct Failing {
        const char *sql;
        int key;
    };
    // A statement error, a text that is no number, an integer beyond 32 bits: default and error text.
    for (const Failing &f : {Failing{"SELECT nope FROM t WHERE k = ?", 1}, Failing{"SELECT v FROM t WHERE k = ?", 7},
                             Failing{"SELECT v FROM t WHERE k = ?", 9}}) {
        EXPECT_EQ(m.QueryInt(QString::fromLatin1(f.sql), -3, {f.key}), -3) << f.sql << f.key;
        EXPECT_FALSE(m.LastError().isEmpty());
        m.ExecSQL(QStringLiteral("SELECT 1")); // success does not clear it
        EXPECT_FALSE(m.LastError().isEmpty());
    }
    EXPECT_DOUBLE_EQ(m.QueryFloat(QStringLiteral("SELECT v FROM t WHERE k = ?"), -1, {7}), -1);
    EXPECT_EQ(m.QueryStr(QStringLiteral("SELECT nope FROM t"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(AdoBase, QueryJoinedLeavesNoSeparatorForLeadingEmptyValues)
{
    const QString sql = QStringLiteral("SELECT v FROM t WHERE k BETWEEN ? AND ? ORDER BY k");
    EXPECT_EQ(m.QueryJoined(sql, QStringLiteral("\r\n"), false, {1, 4}), QStringLiteral("a\r\n\r\nb"));
    EXPECT_EQ(m.QueryJoined(sql, QStringLiteral("|"), true, {4, 5}), QStringLiteral("b|c"));
    EXPECT_EQ(m.QueryJoined(sql, QStringLiteral("|"), false, {4, 5}), QStringLiteral("b|  c  "));
    EXPECT_EQ(m.QueryJoined(sql, QStringLiteral("|"), false, {100, 200}), QString());
    EXPECT_THROW(m.QueryJoined(QStringLiteral("SELECT nope FROM t"), QStringLiteral("|"), false), EDatabaseError);
}

TEST_F(AdoBase, ScratchQueriesAreSeparate)
{
    ASSERT_TRUE(m.qryPublic.Open(QStringLiteral("SELECT k, v AS Value FROM t WHERE k >= ? ORDER BY k"), {4}));
    // The module's own routines run on qryPrivate and leave a caller's public query where it was.
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT count(*) FROM t"), -1), 9);
    ASSERT_FALSE(m.qryPublic.Eof());
    EXPECT_EQ(m.qryPublic.IntByName(QStringLiteral("K")), 4);
    EXPECT_EQ(m.qryPublic.TextByName(QStringLiteral("value")), QStringLiteral("b"));
    EXPECT_FALSE(m.qryPublic.FieldByName(QStringLiteral("missing")).isValid());
    EXPECT_TRUE(m.qryPublic.Next());
    EXPECT_EQ(m.qryPublic.Field(0).toInt(), 5);
    // A scalar routine given a query runs on it, and reopening drops the old position.
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT k FROM t WHERE k = ?"), -1, {2}, &m.qryPublic), 2);
    EXPECT_FALSE(m.qryPublic.Next());
    EXPECT_TRUE(m.qryPublic.Eof());
    EXPECT_FALSE(m.qryPublic.Failed());
}

TEST_F(AdoBase, ClearTableTakesTheNameAsANameOnly)
{
    EXPECT_TRUE(m.ClearTable(QStringLiteral("t")));
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT count(*) FROM t"), -1), 0);
    ASSERT_TRUE(m.ExecSQL(QStringLiteral("INSERT INTO LotteryRule VALUES (1, 'x')")));
    EXPECT_FALSE(m.ClearTable(QStringLiteral("t\"; DELETE FROM \"LotteryRule")));
    EXPECT_EQ(m.QueryInt(QStringLiteral("SELECT count(*) FROM LotteryRule"), -1), 1);
}

} // namespace
