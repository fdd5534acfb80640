/*
 * Provides the set-up and helpers for the draw tests: the fixture database with lottery 1 loaded
 * into the session, SQL helpers, and text snapshots of table rows to compare before and after an
 * action. It also builds GBK draw record files from lists of draws.
 */
#include "DrawsTestSupport.h"

#include "FileIO.h"
#include "TextCodec.h"

void DrawsTest::SetUp()
{
    DrawDbFixture::SetUp();
    LoadCurLottery(*m_db, m_session, 1);
}

void DrawsTest::Exec(const QString &sql, const QVariantList &params)
{
    // ASSERT_TRUE inside a helper ends only the helper, not the calling test; the message carries
    // the database error.
    ASSERT_TRUE(m_db->ExecSQL(sql, params)) << m_db->LastError().toStdString();
}

int DrawsTest::Count(const QString &sql, const QVariantList &params)
{
    // Gives -1 when the query yields no value.
    return m_db->QueryInt(sql, -1, params);
}

QStringList TableRows(TdmLottery &db, const QString &sql, const QVariantList &params)
{
    QStringList rows;
    TDbQuery q(db.conShare);
    q.OpenOrRaise(sql, params);
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        // An invalid field value becomes the text NULL, so a NULL and an empty string stay
        // distinguishable in the joined row.
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << (q.Field(i).isValid() ? q.Field(i).toString() : QStringLiteral("NULL"));
        rows << fields.join(u'|');
    }
    return rows;
}

QStringList DrawsTest::StatRows(int lotteryId)
{
    return TableRows(*m_db, QStringLiteral("SELECT * FROM LotteryStat WHERE LotteryID = ? ORDER BY Issue, ZoneID"),
                     {lotteryId});
}

QStringList DrawsTest::IssueRows(int lotteryId)
{
    return TableRows(*m_db, QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue"),
                     {lotteryId});
}

QString DrawRecordText(const QString &lotteryName, const QList<THistoryDraw> &draws)
{
    QStringList lines;
    if (!lotteryName.isEmpty())
        lines << u'[' + lotteryName + u']';
    // Seven zero figures follow the special number, the same count an export writes.
    for (const THistoryDraw &d : draws)
        lines << QStringList{d.issue, d.date, d.base, d.special, QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                             QStringLiteral("0")}
                     .join(QStringLiteral("  "));
    return TextCodec::JoinLinesCrLf(lines);
}

void WriteGbkFile(const QString &fileName, const QString &text)
{
    FileIO::WriteTextGbk(fileName, text);
}
