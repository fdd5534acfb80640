#pragma once
// What the main window works on during one run of the program: the lottery and issue shown, the
// bets in hand and the work files. The main window owns one; code below the windows is handed it
// (or the part of it it reads) and never reaches for it on its own. Read and written on the
// window thread only.

#include "LotteryRecords.h"
#include "SingleBetReader.h"

#include <QString>
#include <QStringList>

#include <array>

// Work files, made into full paths once when the main window is created.
enum TWorkFile {
    wfTempTZ = 0,   // "~TempTZ.vqm": scratch copy during a filter run and post-processing
    wfTempTZ2 = 1,  // "~TempTZ2.vqm"
    wfCurTZ = 2,    // "~CurTZ.vqm": the current bet file
    wfFltTZ = 3,    // "~FltTZ.vqm": bets removed by the last filter run
    wfLastProj = 4, // "LastProj.tmp"
    wfLastBat = 5,  // "LastBat.tmp"
    wfLastBB = 6,   // "LastBB.tmp"
    wfFltCheck = 7, // "~FltCheck.htm"
    wfMTSet = 8,    // "data\ZCMTSet.mtm" (kept relative)
    wfUserDir = 9,  // default folder of the file dialogs
};
using TWorkFiles = std::array<QString, 10>;

// The work file names before the main window makes them full paths.
const TWorkFiles &InitialWorkFiles();

struct TSession
{
    // Set when the main window loads or switches the lottery.
    TLotteryInfo Lottery;
    // Set by the main window's issue box whenever its selection changes.
    QString Issue;
    // Set with Issue: the main-zone result of the issue before it ("" when there is none).
    QString LastDrawCode;
    // Set by the main window just before a bet run or a bet-settings or condition window opens.
    QString ChipCode;
    // Set by ShowLottery: (CodeMin + CodeMax + 1) div 2 of zone A; 16 until a lottery is shown.
    int BigCodeMin = 16;
    TWorkFiles WorkFiles = InitialWorkFiles();
    // Read at start from "SYSTEM" and set by the options dialog.
    bool ShowChipInfo = true;
    bool ShowFltInfo = true;
    // Set by filter-row and common-filter changes; cleared by plan load/save, new plan and clearing.
    bool ChipModified = false;
    QStringList ServerList;
    std::array<QString, 6> SiteUrls; // element 2: the server base URL
    // Bets kept by the last filter pass (the filter run's own).
    qint64 LastFilterKept = 0;

    // Showing a lottery: BigCodeMin := (CodeMin + CodeMax + 1) div 2 of its zone A.
    void ShowLottery(const TLotteryInfo &info);

    // The current lottery's bets (its current bet file read as its bets) and the bets its last
    // filter run removed: what a command that reads bets opens, every single bet of them through
    // TSingleBetReader.
    TBetSource CurrentBets() const { return {WorkFiles[wfCurTZ], TBetRecordLengths::Of(Lottery)}; }
    TBetSource RemovedBets() const { return {WorkFiles[wfFltTZ], TBetRecordLengths::Of(Lottery)}; }
};
