#include "unt_VqmShare.h"

#include "BetExpand.h"

QString TVqmShare::JoinRedBlue(QStringView front, QStringView back)
{
    return TBetExpand::JoinZones(front, back);
}

bool TVqmShare::SplitRedBlue(QStringView line, QString &front, QString &back)
{
    return TBetExpand::SplitZones(line, front, back, TBetExpand::kResultBackLimit);
}
