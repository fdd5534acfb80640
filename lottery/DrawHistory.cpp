#include "DrawHistory.h"

#include "dmLottery.h"

TDbDrawHistory::TDbDrawHistory(TdmLottery &db, int lotteryId)
    : m_db(&db)
    , m_lotteryId(lotteryId)
{
}

QString TDbDrawHistory::ResultBefore(const QString &issue, int back) const
{
    return m_db->GetResultBefore(m_lotteryId, issue, back, false);
}
