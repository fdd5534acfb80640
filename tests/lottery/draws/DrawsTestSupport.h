#pragma once
// What the draw tests share: the fixture database with 七乐彩 as the current lottery and answered
// message boxes, table snapshots to compare, and the real draw history.

#include "DrawDbFixture.h"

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
};

// One draw of the real history (qlc_history.csv of the shared data folder).
struct THistoryDraw {
    QString issue;   // "2007001"
    QString date;    // "2007-01-03"
    QString base;    // "04 14 19 22 26 29 30"
    QString special; // "11"
};
QList<THistoryDraw> ReadRealHistory();

// A draw record file of the draws: a header (when a name is given) and one line per draw.
QString DrawRecordText(const QString &lotteryName, const QList<THistoryDraw> &draws);
void WriteGbkFile(const QString &fileName, const QString &text);
