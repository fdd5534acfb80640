#pragma once
// What the account's "vqm.ini" keeps for one lottery, named in one place so that a deleted lottery
// takes all of it along: a new lottery given the same id starts with none of it.

#include <QString>

class TExtIniFile;

// 中奖查询 keeps the draw last queried for each lottery apart: key LastDrawKey ("LastChip." + its
// id) in its window's section "frmShotQuery".
QString ShotQuerySection();
QString LastDrawKey(int LotteryID);

// The selector's 加入快捷菜单 records a lottery as its name = its id.
QString QuickSwitchSection();

// Removes everything above that belongs to LotteryID. Raises FileIO::EFileError when the file
// cannot take the change.
void ForgetLotterySettings(TExtIniFile &Ini, int LotteryID);
