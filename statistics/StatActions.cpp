#include "StatActions.h"

namespace {

QList<TStatAction> BuildList()
{
    const QString mod = QStringLiteral("余数统计");
    const QString history = QStringLiteral("历史统计");
    const QString common = QStringLiteral("常规统计");
    const QString trend = QStringLiteral("走势图");
    const QString control = QStringLiteral("界面控制");

    QList<TStatAction> list = {
        {QStringLiteral("actMod4"), 24, mod, QStringLiteral("除4余数表"), {}},
        {QStringLiteral("actMod5"), 25, mod, QStringLiteral("除5余数表"), {}},
        {QStringLiteral("actMissSum"), 11, history, QStringLiteral("遗传号码与遗漏总值表"), {}},
        {QStringLiteral("actCommCodeMap"), 5, common, QStringLiteral("开奖号码分布图"), {}},
        {QStringLiteral("actCommCodeCount"), 1, common, QStringLiteral("号码个数统计"), {}},
        {QStringLiteral("actCommCodeSeq"), 2, common, QStringLiteral("连号个数统计"), {}},
        {QStringLiteral("actCommCodeSum"), 3, common, QStringLiteral("号码和值统计"), {}},
        {QStringLiteral("actCommOther"), 4, common, QStringLiteral("其他常规项目统计"), {}},
        {QStringLiteral("actZstOddCount"), 10001, trend, QStringLiteral("奇号个数走势图"), {}},
        {QStringLiteral("actZstEvenCount"), 10002, trend, QStringLiteral("偶号个数走势图"), {}},
        {QStringLiteral("actZstPrimeCount"), 10003, trend, QStringLiteral("质号个数走势图"), {}},
        {QStringLiteral("actZstLargeCount"), 10004, trend, QStringLiteral("大号个数走势图"), {}},
        {QStringLiteral("actZstSmallCount"), 10005, trend, QStringLiteral("小号个数走势图"), {}},
    };
    for (int i = 0; i <= 7; ++i)
        list.append({QStringLiteral("actZstCode%1").arg(i), 11010 + i, trend, QStringLiteral("号码走势图"), {}});
    for (int i = 1; i <= 7; ++i)
        list.append({QStringLiteral("actZstCodeOdd%1").arg(i), 11020 + i, trend, QStringLiteral("号码奇偶走势图"), {}});
    for (int i = 1; i <= 7; ++i)
        list.append({QStringLiteral("actZstCodeLarge%1").arg(i), 11030 + i, trend, QStringLiteral("号码大小走势图"), {}});
    for (int i = 1; i <= 7; ++i)
        list.append({QStringLiteral("actZstCodePrime%1").arg(i), 11040 + i, trend, QStringLiteral("号码质合走势图"), {}});
    list.append({QStringLiteral("actCodeMiss"), 10, history, QStringLiteral("号码遗漏值表"), {}});
    list.append({QStringLiteral("actCodeXSXK"), 12, history, QStringLiteral("号码生克关系表"), {}});
    list.append({QStringLiteral("actMod3"), 23, mod, QStringLiteral("除3余数表"), {}});
    for (int n = 6; n <= 9; ++n)
        list.append({QStringLiteral("actMod%1").arg(n), 20 + n, mod, QStringLiteral("除%1余数表").arg(n), {}});
    list.append({QStringLiteral("actContempProbality"), 13, history, QStringLiteral("同出号码统计表"), {}});
    list.append({QStringLiteral("actCommZavCodeMap"), 6, common, QStringLiteral("澜岳中奖号码分布图"), {}});
    list.append({QStringLiteral("actZoom"), 0, control, {}, QStringLiteral("F12")});
    list.append({QStringLiteral("actUnZoom"), 0, control, {}, QStringLiteral("F11")});
    list.append({QStringLiteral("actPri"), 0, control, {}, QStringLiteral("F9")});
    list.append({QStringLiteral("actNext"), 0, control, {}, QStringLiteral("F10")});
    list.append({QStringLiteral("actFollow"), 31, history, QStringLiteral("号码跟随统计"), {}});
    return list;
}

} // namespace

const QList<TStatAction> &StatActionList()
{
    static const QList<TStatAction> list = BuildList();
    return list;
}
