/*
 * Keeps one TLotteryBets per lottery key and moves the session's current and removed work files
 * and figures in and out as the chosen lottery changes. The constructor wraps the session's
 * existing files as unnamed bets. The first Take files them under that lottery's key without
 * touching the session. Later Takes save the session's figures into the outgoing entry and load
 * the incoming one, making fresh work files the first time. Forget drops entries by id prefix and
 * passes over the entry in hand.
 */
#include "LotteryBets.h"

#include "Session.h"

#include <QFile>

namespace {

// The colon keeps ids apart when Forget compares prefixes: "1:" is not a prefix of "12:...".
QString KeyPrefix(int lotteryId)
{
    return QString::number(lotteryId) + u':';
}

// A lottery as its bets know it: its id and the numbers of its zones.
QString BetsKey(const TLotteryInfo &lottery)
{
    // Example: id 5 with zone A 1..35 picking 5 and zone B 1..12 picking 2 gives
    // "5:1-35x5+1-12x2". Changing any range or pick gives a new key and so a new entry.
    const auto zone = [](const TLotBaseRule &rule, int pick) {
        return QStringLiteral("%1-%2x%3").arg(rule.CodeMin).arg(rule.CodeMax).arg(pick);
    };
    return KeyPrefix(lottery.LotteryID) + zone(lottery.RuleA, lottery.CodeCountA) + u'+' +
           zone(lottery.RuleB, lottery.CodeCountB);
}

} // namespace

TLotteryBetShelf::TLotteryBetShelf(TSession &session, TUnDoList::TNameMaker makeName)
    : m_session(session)
    , m_makeName(std::move(makeName))
    , m_unnamed(std::make_unique<TLotteryBets>())
{
    m_unnamed->CurrentFile = session.WorkFiles[wfCurTZ];
    m_unnamed->RemovedFile = session.WorkFiles[wfFltTZ];
    m_unnamed->UnDo = std::make_unique<TUnDoList>(m_unnamed->CurrentFile, m_makeName);
    m_inHand = m_unnamed.get();
}

bool TLotteryBetShelf::Take(const TLotteryInfo &lottery)
{
    const QString key = BetsKey(lottery);
    if (m_lottery == key)
        return false;
    if (m_lottery.isEmpty()) {
        // The bets in hand before any lottery was named are the first lottery's.
        m_lottery = key;
        // m_unnamed is left null here; m_inHand still points at the same object, now owned by the
        // shelf, and the session already holds its files.
        m_shelf[key] = std::move(m_unnamed);
        return true;
    }
    // The session's figures go with the bets they describe.
    m_inHand->LastFilterKept = m_session.LastFilterKept;
    m_inHand->ChipCode = m_session.ChipCode;
    std::unique_ptr<TLotteryBets> &bets = m_shelf[key];
    if (!bets) {
        bets = std::make_unique<TLotteryBets>();
        bets->CurrentFile = m_makeName(InitialWorkFiles()[wfCurTZ]);
        bets->RemovedFile = m_makeName(InitialWorkFiles()[wfFltTZ]);
        bets->UnDo = std::make_unique<TUnDoList>(bets->CurrentFile, m_makeName);
    }
    m_inHand = bets.get();
    m_lottery = key;
    m_session.WorkFiles[wfCurTZ] = m_inHand->CurrentFile;
    m_session.WorkFiles[wfFltTZ] = m_inHand->RemovedFile;
    m_session.LastFilterKept = m_inHand->LastFilterKept;
    m_session.ChipCode = m_inHand->ChipCode;
    return true;
}

void TLotteryBetShelf::Forget(int lotteryId)
{
    const QString prefix = KeyPrefix(lotteryId);
    for (auto it = m_shelf.begin(); it != m_shelf.end();) {
        // The entry in hand is kept so the session's work files never name deleted files.
        if (!it->first.startsWith(prefix) || it->second.get() == m_inHand) {
            ++it;
            continue;
        }
        QFile::remove(it->second->CurrentFile);
        QFile::remove(it->second->RemovedFile);
        it = m_shelf.erase(it); // its undo history removes its copies
    }
}
