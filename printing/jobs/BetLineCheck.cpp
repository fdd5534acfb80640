#include "BetLineCheck.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

bool Unreadable(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == QChar::ReplacementCharacter || c.category() == QChar::Other_Control;
}

// The games whose bets are numbers of one or two zones, as the number tickets read them.
bool IsNumberGame(const TBetLineRules &rules)
{
    const bool kind = rules.GameKind == 3 || rules.GameKind == 100 || rules.GameKind == 1002;
    // 金银彩 bets carry "00" fillers of their own.
    return kind && rules.Highest > 0 && rules.Picks > 0 && !rules.Lottery.contains(QStringLiteral("金银"));
}

// The numbers of one zone, or the fault.
QString ZoneNumbers(const QString &text, int highest, QList<int> &numbers)
{
    QSet<int> seen;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool digits = part.size() <= 2;
        for (QChar c : part)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digits)
            return QStringLiteral("“%1”不是号码").arg(part);
        const int n = part.toInt();
        if (n < 1 || n > highest)
            return QStringLiteral("号码%1不在01至%2之间").arg(part).arg(highest, 2, 10, QLatin1Char('0'));
        if (seen.contains(n))
            return QStringLiteral("号码%1重复").arg(part);
        seen.insert(n);
        numbers << n;
    }
    return QString();
}

QString CountFault(const QString &zone, qsizetype count, int least, int most)
{
    if (count >= least && count <= most)
        return QString();
    const QString wanted = least == most ? QString::number(least) : QStringLiteral("%1至%2").arg(least).arg(most);
    return QStringLiteral("%1应有%2个号码，实有%3个").arg(zone, wanted).arg(count);
}

QString NumberBetFault(const TBetLineRules &rules, const QString &line, bool multiple)
{
    QString text = line.trimmed();
    QString back;
    bool hasBack = false;
    const qsizetype bar = text.indexOf(QRegularExpression(QStringLiteral("[+|]")));
    if (bar >= 0) {
        hasBack = true;
        back = text.mid(bar + 1);
        text = text.left(bar);
        if (back.contains(QLatin1Char('+')) || back.contains(QLatin1Char('|')))
            return QStringLiteral("分区符号多于一个");
    }
    QList<int> front;
    QList<int> second;
    QString fault = ZoneNumbers(text, rules.Highest, front);
    if (fault.isEmpty())
        fault = ZoneNumbers(back, rules.Highest, second);
    if (!fault.isEmpty())
        return fault;

    const bool kl8 = rules.Lottery.contains(QStringLiteral("快乐8"));
    const bool superLotto = rules.Lottery.contains(QStringLiteral("大乐透"));
    const bool backNeeded = rules.SecondPicks > 0
                            && (superLotto || rules.Lottery.contains(QStringLiteral("双色球")));
    if (hasBack && rules.SecondPicks == 0)
        return QStringLiteral("该彩票没有后区号码");
    // A 大乐透 single of back numbers only: the back-zone play.
    if (superLotto && !multiple && !hasBack && front.size() < 4)
        return CountFault(QStringLiteral("后区"), front.size(), rules.SecondPicks, rules.SecondPicks);
    if (backNeeded && !hasBack)
        return QStringLiteral("缺少后区号码");
    const int most = std::max(rules.Picks, rules.Highest);
    const QString frontName = hasBack || backNeeded ? QStringLiteral("前区") : QStringLiteral("投注");
    if (kl8)
        fault = CountFault(frontName, front.size(), 1, rules.Picks);
    else if (multiple)
        fault = CountFault(frontName, front.size(), rules.Picks, most);
    else
        fault = CountFault(frontName, front.size(), rules.Picks, rules.Picks);
    if (fault.isEmpty() && hasBack)
        fault = multiple ? CountFault(QStringLiteral("后区"), second.size(), rules.SecondPicks, rules.Highest)
                         : CountFault(QStringLiteral("后区"), second.size(), rules.SecondPicks, rules.SecondPicks);
    return fault;
}

} // namespace

QString BetLineFault(const TBetLineRules &rules, const QString &line, bool multiple)
{
    if (line.trimmed().isEmpty())
        return QStringLiteral("空行");
    for (QChar c : line)
        if (Unreadable(c))
            return QStringLiteral("含有无法识别的字符");
    if (IsNumberGame(rules))
        return NumberBetFault(rules, line, multiple);
    return QString();
}

QString BadBetLineText(const TBetLineRules &rules, int n, const QString &line, bool multiple, const QString &fault)
{
    QString shown = line;
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return QStringLiteral("对不起，%1第%2注不能按“%3”打印，打印已取消！\r\n\r\n%4\r\n\r\n出错原因：%5。")
        .arg(multiple ? QStringLiteral("复式") : QStringLiteral("单式"))
        .arg(n)
        .arg(rules.Lottery, shown, fault);
}
