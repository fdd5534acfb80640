/*
 * Picks a ticket layout class from a lottery name and province, then builds it through a registry
 * of creator functions. ChoosePrintType checks substring rules in a fixed order and returns the
 * first match. Layout family files fill the registry during static initialisation. CreatePrintType
 * chooses a class, looks up its creator, calls it with the choice, and then applies the rule's
 * game tag.
 */
#include "unt_PrintFactory.h"

#include "unt_PrintBase.h"

#include <QHash>
#include <QStringList>

TPrintTypeChoice TPrintFactory::ChoosePrintType(const QString &province, const QString &lotteryName)
{
    // Lower-casing lets a name such as "福彩3D" match the rule for "3d".
    const QString name = lotteryName.toLower();
    auto has = [&name](const char *part) { return name.contains(QString::fromUtf8(part)); };
    auto pick = [](const char *id, const char *tag = "") {
        return TPrintTypeChoice{QString::fromLatin1(id), QString::fromUtf8(tag), 0};
    };

    if (has("足球14场彩票"))
        return pick("TZCPrint", "胜负");
    if (has("足球9场彩票"))
        return pick("TZCR9Print", "任九");
    if (has("半全场"))
        return pick("TZCBqcPrint", "半全");
    // "北京足球彩票" contains "足球彩票", so it is excluded here and handled by the Beijing rule below.
    if (has("足球彩票") && !has("北京足球彩票"))
        return pick("TZCPrint", "胜负");
    if (has("进球彩") && !has("北京足球进球彩"))
        return pick("TZCJqPrint", "进球");
    if (has("北京足球彩票") || has("北京足球进球彩"))
        return pick("TBJZCPrint");
    if (has("双色球")) {
        const QString p = province;
        auto is = [&p](std::initializer_list<const char *> names) {
            for (const char *n : names)
                if (p == QString::fromUtf8(n))
                    return true;
            return false;
        };
        if (is({"北京", "全国"}))
            return pick("TSSQBjPrint", "双色球");
        if (is({"深圳"}))
            return pick("TSSQSzPrint", "双色球");
        if (is({"重庆"}))
            return pick("TSSQCqPrint", "双色球");
        if (is({"江西"}))
            return pick("TSsqJxPrint", "双色球");
        if (is({"甘肃", "广西", "山西", "宁夏", "新疆", "广东", "河南"}))
            return pick("TSsqSxPrint", "双色球");
        return pick("TSSQPrint", "双色球");
    }
    // This must come before the next rule, because "北京超级大乐透" also contains "超级大乐透".
    if (has("北京超级大乐透"))
        return pick("TBJSLTPrint");
    if (has("超级大乐透"))
        return pick("TSLTPrintCq", "大乐透");
    if (has("七乐彩") || has("18选7") || has("25选7") || has("35选7") || has("22选5"))
        return pick("TLTPrint");
    if (has("两步彩"))
        return pick("TLbcPrint");
    if (has("金银彩"))
        return pick("TJycPrint");
    if (has("七星彩"))
        return pick("TSzcPrint", "七星");
    if (has("3d")) {
        if (province == QString::fromUtf8("广东"))
            return pick("TGd3dPrint", "3D");
        if (province == QString::fromUtf8("上海"))
            return pick("TSh3dPrint", "3D");
        return pick("TSzcPrint", "3D");
    }
    // This must come before the "体彩" rule, which would otherwise claim 体彩排列 names.
    if (has("体彩排列"))
        return pick("TSzcPrint", has("排列3") ? "排3" : "排5");
    if (has("风采") || has("体彩"))
        return pick("TLTPrint");
    if (has("快乐8"))
        return pick("TKl8Print");
    if (has("北京单场"))
        return pick("TPrintBjDC");
    if (has("竞彩足球"))
        return pick("TPrintJczq");
    // For example, "11选5-任选5" yields class T11x5Print with PickCount 5. The creator receives that
    // count through the choice.
    for (int n = 3; n <= 8; ++n)
        if (name.contains(QString::fromUtf8("11选5-任选%1").arg(n)))
            return {QStringLiteral("T11x5Print"), QStringLiteral("11x5"), n};
    if (has("快中彩"))
        return pick("TPrintKzc", "快中彩");
    // An empty ClassId makes CreatePrintType return null.
    return {};
}

namespace {

// Built on first use, so registrations from other files' static objects find it whatever their order.
QHash<QString, TPrintTypeCreator> &Registry()
{
    static QHash<QString, TPrintTypeCreator> registry;
    return registry;
}

} // namespace

TPrintTypeCreator TPrintFactory::RegisterPrintType(const QString &classId, TPrintTypeCreator creator)
{
    // value() gives an empty function when classId is absent, so the caller receives "none" rather
    // than an error.
    TPrintTypeCreator previous = Registry().value(classId);
    if (creator)
        Registry().insert(classId, std::move(creator));
    else
        Registry().remove(classId);
    return previous;
}

bool TPrintFactory::IsPrintTypeRegistered(const QString &classId)
{
    return Registry().contains(classId);
}

std::unique_ptr<TPrintType> TPrintFactory::CreatePrintType(const QString &province, const QString &lotteryName)
{
    const TPrintTypeChoice choice = ChoosePrintType(province, lotteryName);
    if (choice.ClassId.isEmpty())
        return nullptr;
    const auto it = Registry().constFind(choice.ClassId);
    if (it == Registry().constEnd())
        return nullptr;
    // A rule built by pick() with no tag has an empty GameTag, so the tag set by the class's
    // constructor stays.
    std::unique_ptr<TPrintType> type = (*it)(choice);
    if (type && !choice.GameTag.isEmpty())
        type->SetGameTag(choice.GameTag);
    return type;
}
