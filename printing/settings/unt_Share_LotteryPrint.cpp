#include "unt_Share_LotteryPrint.h"

#include "BetExpand.h"
#include "DbUserIni.h"
#include "IniValues.h"
#include "LayoutUserDefaults.h"
#include "unt_ShareFunc.h"

void TLBillInfo::ReadLayout(const TDbUserIniFile &layout)
{
    const QString common = QStringLiteral("Common");
    const QString user = QStringLiteral("User");
    ChipCount = layout.ReadInteger(common, QStringLiteral("chipcount"), 5);
    ChipCountFs = layout.ReadInteger(common, QStringLiteral("chipcountfs"), 1);
    BillWidth = layout.ReadFloat(common, QStringLiteral("bill.width"), 189.2);
    BillHeight = layout.ReadFloat(common, QStringLiteral("bill.height"), 75);
    const TLayoutUserDefaults d = TLayoutUserDefaults::Standard();
    FillType = layout.ReadInteger(user, QStringLiteral("fill.type"), d.FillType);
    FillWidth = layout.ReadFloat(user, QStringLiteral("fill.width"), d.FillWidth);
    FillHeight = layout.ReadFloat(user, QStringLiteral("fill.height"), d.FillHeight);
    FillWide = layout.ReadFloat(user, QStringLiteral("fill.wide"), d.FillWide);
    XMul = layout.ReadString(common, QStringLiteral("x.mul"), QStringLiteral("1"));
    XExt = ReadJsonValue(layout, common, QStringLiteral("x.ext"), QStringLiteral("{}")).toObject();
}

TLBillInfo LoadBillInfo(const TDbUserIni &store, const QString &layoutName)
{
    TLBillInfo info;
    info.ChipCount = 5;
    if (layoutName.isEmpty())
        return info;
    info.FileName = TShareFunc::AppPathFile(QStringLiteral("data/") + layoutName);
    if (store.Exists(info.FileName))
        info.ReadLayout(*store.GetIniFile(info.FileName));
    return info;
}

void TCPShareFunc::ShowInfo(const QString &text)
{
    TShareFunc::ShowInfo(text);
}

void TCPShareFunc::NumberLines(QStringList &target, const QStringList &source)
{
    target.clear();
    for (qsizetype i = 0; i < source.size(); ++i)
        target << QStringLiteral(" %1=%2").arg(i + 1).arg(source.at(i));
}

QString TCPShareFunc::CodeTextToCommaList(const QString &text)
{
    return TBetExpand::CompactToComma(text);
}

bool TCPShareFunc::ParseXY(const QString &text, double &x, double &y)
{
    const qsizetype comma = text.indexOf(u',');
    if (comma < 1)
        return false;
    bool okX = false;
    bool okY = false;
    const double px = text.left(comma).trimmed().toDouble(&okX);
    const double py = text.mid(comma + 1, 10).trimmed().toDouble(&okY);
    if (!okX || !okY)
        return false;
    x = px;
    y = py;
    return true;
}
