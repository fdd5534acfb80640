#pragma once
// The draws a computation may read, handed to it instead of the program-wide draw database, so the
// same computation can stand at any issue: filters prepared at a past issue read the draws before
// that issue.

#include <QString>

class TdmLottery;

class IDrawHistory
{
public:
    virtual ~IDrawHistory() = default;
    // The main-zone result of the draw Back issues before Issue (Back 0: Issue itself or, when it
    // has no row, the nearest older one), without the special number; "" when there is none.
    virtual QString ResultBefore(const QString &issue, int back) const = 0;
};

// The draws of one lottery in the draw database.
class TDbDrawHistory : public IDrawHistory
{
public:
    TDbDrawHistory(TdmLottery &db, int lotteryId);
    QString ResultBefore(const QString &issue, int back) const override;

private:
    TdmLottery *m_db;
    int m_lotteryId;
};
