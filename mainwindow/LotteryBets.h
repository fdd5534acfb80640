#pragma once
// The bets of each lottery the user works on during one run. Every lottery keeps its own current
// bet file, the bets its last filter run removed, its undo history and what the main window showed
// of them, so that once the current lottery changes every command reads the bets of the lottery
// now chosen (none at first), and choosing an earlier lottery again brings its bets back as they
// were. A lottery whose numbers the lottery editor has changed since is another lottery here: bets
// of the old numbers are no bets of the new. A lottery's files are work files, made the first time
// it is chosen and deleted at exit.

#include "unt_UnDoList.h"

#include <QString>

#include <map>
#include <memory>

struct TLotteryInfo;
struct TSession;

// One lottery's bets and what goes with them.
struct TLotteryBets
{
    QString CurrentFile; // its "~CurTZ.vqm"
    QString RemovedFile; // its "~FltTZ.vqm"
    std::unique_ptr<TUnDoList> UnDo;
    // The session's figures of them: the bets kept by the last filter run, the code of the last bet run.
    qint64 LastFilterKept = 0;
    QString ChipCode;
    // What the main window showed of them: the page in view (0: none), whether "过滤恢复" could
    // run, and the status bar's texts of the last run.
    int Page = 0;
    bool CanUndo = false;
    QString RunInfo;
    QString RunCode;
};

class TLotteryBetShelf
{
public:
    // Session: the session whose work files and figures are the bets in hand; MakeName makes a
    // work file's unique name (the program passes NewTempFileName).
    TLotteryBetShelf(TSession &session, TUnDoList::TNameMaker makeName);
    TLotteryBetShelf(const TLotteryBetShelf &) = delete;
    TLotteryBetShelf &operator=(const TLotteryBetShelf &) = delete;

    // The bets in hand: the session's files, with their undo history.
    TLotteryBets &InHand() { return *m_inHand; }

    // The session works on the bets of Lottery from now on: the files and figures of the lottery it
    // worked on go back to that lottery, and those of Lottery (new empty work files the first time)
    // take their place. The first call takes the bets in hand as Lottery's. False when the bets in
    // hand are Lottery's already.
    bool Take(const TLotteryInfo &lottery);

    // The lottery LotteryID is gone: its bets, whatever its numbers were, go with their work files
    // and undo history, so that a new lottery given its id starts without bets. The bets in hand
    // stay (the current lottery cannot be deleted).
    void Forget(int lotteryId);

private:
    TSession &m_session;
    TUnDoList::TNameMaker m_makeName;
    QString m_lottery; // whose bets are in hand (BetsKey); empty before the first Take
    TLotteryBets *m_inHand = nullptr;
    std::unique_ptr<TLotteryBets> m_unnamed; // the bets in hand before the first Take
    std::map<QString, std::unique_ptr<TLotteryBets>> m_shelf;
};
