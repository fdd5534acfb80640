#pragma once
// What the draw tests share: the fixture database with 七乐彩 as the session's lottery and answered
// message boxes, table snapshots to compare, and the real draw history.

#include "DrawDbFixture.h"
#include "RealHistory.h"
#include "Session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DrawsTest : public DrawDbFixture
{
protected:
    void SetUp() override;

    void Exec(const QString &sql, const QVariantList &params = {});
    int Count(const QString &sql, const QVariantList &params = {});
    // LotteryStat rows of a lottery, oldest first, one text line each (every column).
    QStringList StatRows(int lotteryId);
    // LotteryIssue rows of a lottery, oldest first, one text line each (every column).
    QStringList IssueRows(int lotteryId);

    ScopedMessageBoxes m_boxes;
    TSession m_session;
};

// The rows of a statement, one text line each (every column, NULL as "NULL").
QStringList TableRows(TdmLottery &db, const QString &sql, const QVariantList &params = {});

// A draw record file of the draws: a header (when a name is given) and one line per draw.
QString DrawRecordText(const QString &lotteryName, const QList<THistoryDraw> &draws);
void WriteGbkFile(const QString &fileName, const QString &text);
