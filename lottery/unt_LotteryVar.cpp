#include "unt_LotteryVar.h"

TLotteryInfo CurLottery;
QString CurIssue;
QString LastDrawCode;
QString CurChipCode;
TByteArrayChip CurChip;
int BigCodeMin = 16;
std::array<QString, 10> WorkFiles;
bool SysShowChipInfo = true;
bool SysShowFltInfo = true;
bool ChipModified = false;
bool ChipFileExpanded = false;
QStringList ServerList;
std::array<QString, 6> SiteUrls;
int CheckInterval = 30;
qint64 LastFilterKept = 0;

namespace {
const std::array<QString, 10> kInitialWorkFiles = {
    QStringLiteral("~TempTZ.vqm"), QStringLiteral("~TempTZ2.vqm"), QStringLiteral("~CurTZ.vqm"),
    QStringLiteral("~FltTZ.vqm"),  QStringLiteral("LastProj.tmp"), QStringLiteral("LastBat.tmp"),
    QStringLiteral("LastBB.tmp"),  QStringLiteral("~FltCheck.htm"), QStringLiteral("data\\ZCMTSet.mtm"),
    QStringLiteral("user\\"),
};
struct InitWorkFiles {
    InitWorkFiles() { WorkFiles = kInitialWorkFiles; }
} g_initWorkFiles;
} // namespace

void ResetLotteryVars()
{
    CurLottery = TLotteryInfo();
    CurIssue.clear();
    LastDrawCode.clear();
    CurChipCode.clear();
    CurChip.clear();
    BigCodeMin = 16;
    WorkFiles = kInitialWorkFiles;
    SysShowChipInfo = true;
    SysShowFltInfo = true;
    ChipModified = false;
    ChipFileExpanded = false;
    ServerList.clear();
    SiteUrls = {};
    CheckInterval = 30;
    LastFilterKept = 0;
}

void SetShownLottery(const TLotteryInfo &Info)
{
    BigCodeMin = (Info.RuleA.CodeMin + Info.RuleA.CodeMax + 1) / 2;
}
