#pragma once
// Program-wide state of the main program. Everything here is read and written on the
// user-interface thread only. Each variable names who sets it; everyone else only reads.

#include "LotteryRecords.h"

#include <QString>
#include <QStringList>

#include <array>

// Set by the main window when it loads or switches the lottery.
extern TLotteryInfo CurLottery;
// Set by the main window's issue box whenever its selection changes.
extern QString CurIssue;
// Set with CurIssue: the main-zone result of the issue before it ("" when there is none).
extern QString LastDrawCode;
// Set by the main window just before a bet run or a bet-settings or condition window opens.
extern QString CurChipCode;
// Set before each bet is judged by a filter run, a batch or a validation.
extern TByteArrayChip CurChip;
// Set by ShowLottery: (CodeMin + CodeMax + 1) div 2 of zone A; 16 until a lottery is shown.
extern int BigCodeMin;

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
extern std::array<QString, 10> WorkFiles;

// Set at start from "SYSTEM" and by the options dialog.
extern bool SysShowChipInfo;
extern bool SysShowFltInfo;
// Set by filter-row and common-filter changes; cleared by plan load/save, new plan and clearing.
extern bool ChipModified;
// Cleared when a bet file is loaded into the current one; set once compound bets are expanded.
extern bool ChipFileExpanded;

extern QStringList ServerList;
extern std::array<QString, 6> SiteUrls; // element 2: the server base URL
extern int CheckInterval;               // minutes
// Bets kept by the last filter pass (the filter run's own).
extern qint64 LastFilterKept;

// Back to the values at program start (for tests and a fresh main window).
void ResetLotteryVars();

// The main window's moments of change, kept here so the rules live in one place (the two that
// read the draw database, LoadCurLottery and SetCurIssue, live with dmLottery).
// Showing a lottery: BigCodeMin := (CodeMin + CodeMax + 1) div 2 of its zone A.
void SetShownLottery(const TLotteryInfo &Info);
