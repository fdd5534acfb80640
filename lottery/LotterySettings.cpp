/*
 * Names the "vqm.ini" section and keys kept for each lottery and removes one lottery's share: its
 * last-queried draw key and every quick-switch entry whose value reads as its id.
 */
#include "LotterySettings.h"

#include "unt_IniFile.h"

#include <QStringList>

QString ShotQuerySection()
{
    return QStringLiteral("frmShotQuery");
}

QString LastDrawKey(int LotteryID)
{
    return QStringLiteral("LastChip.") + QString::number(LotteryID);
}

QString QuickSwitchSection()
{
    return QStringLiteral("玩法切换");
}

void ForgetLotterySettings(TExtIniFile &Ini, int LotteryID)
{
    Ini.DeleteKey(ShotQuerySection(), LastDrawKey(LotteryID));
    QStringList names;
    // The names are read into a local list first, so deleting keys inside the loop does not
    // disturb it.
    Ini.ReadSection(QuickSwitchSection(), names);
    for (const QString &name : names) {
        // Read as the quick-switch entries are: an entry that is no number names no lottery.
        int id = 0;
        if (TExtIniFile::ParseInteger(Ini.ReadString(QuickSwitchSection(), name, QString()), id) && id == LotteryID)
            Ini.DeleteKey(QuickSwitchSection(), name);
    }
}
