#include "BetLineCheck.h"

#include "TicketNumbers.h"
#include "qzDcCode.h"
#include "qzJcCode.h"
#include "qzPrtSlt.h"
#include "unt_JycPrint.h"
#include "unt_PrintFactory.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

bool Unreadable(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == QChar::ReplacementCharacter || c.category() == QChar::Other_Control;
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// How the print type of a lottery reads its bets; the province only picks among variants of one
// ticket, which read their bets alike.
enum class TBetShape { Unchecked, Numbers, Pools, Digits, SingleMatch, Jingcai, GoldSilver };

struct TPrintTypeKind {
    TBetShape Shape = TBetShape::Unchecked;
    QString ClassId;
};

TPrintTypeKind KindOf(const TBetLineRules &rules)
{
    const QString id = TPrintFactory::ChoosePrintType(QString(), rules.Lottery).ClassId;
    static const std::map<QString, TBetShape> shapes{
        {QStringLiteral("TSSQPrint"), TBetShape::Numbers},   {QStringLiteral("TSSQBjPrint"), TBetShape::Numbers},
        {QStringLiteral("TSSQSzPrint"), TBetShape::Numbers}, {QStringLiteral("TSSQCqPrint"), TBetShape::Numbers},
        {QStringLiteral("TSsqJxPrint"), TBetShape::Numbers}, {QStringLiteral("TSsqSxPrint"), TBetShape::Numbers},
        {QStringLiteral("TBJSLTPrint"), TBetShape::Numbers}, {QStringLiteral("TSLTPrintCq"), TBetShape::Numbers},
        {QStringLiteral("TLTPrint"), TBetShape::Numbers},    {QStringLiteral("T11x5Print"), TBetShape::Numbers},
        {QStringLiteral("TKl8Print"), TBetShape::Numbers},   {QStringLiteral("TPrintKzc"), TBetShape::Numbers},
        {QStringLiteral("TLbcPrint"), TBetShape::Numbers},   {QStringLiteral("TZCPrint"), TBetShape::Pools},
        {QStringLiteral("TZCR9Print"), TBetShape::Pools},    {QStringLiteral("TZCJqPrint"), TBetShape::Pools},
        {QStringLiteral("TZCBqcPrint"), TBetShape::Pools},   {QStringLiteral("TBJZCPrint"), TBetShape::Pools},
        {QStringLiteral("TSzcPrint"), TBetShape::Digits},    {QStringLiteral("TGd3dPrint"), TBetShape::Digits},
        {QStringLiteral("TSh3dPrint"), TBetShape::Digits},   {QStringLiteral("TPrintBjDC"), TBetShape::SingleMatch},
        {QStringLiteral("TPrintJczq"), TBetShape::Jingcai},   {QStringLiteral("TJycPrint"), TBetShape::GoldSilver},
    };
    const auto it = shapes.find(id);
    return {it == shapes.end() ? TBetShape::Unchecked : it->second, id};
}

// ---- number lotteries ------------------------------------------------------------------------

// The numbers of one zone, or the fault. Zone names the zone in the fault ("后区"), empty for a
// lottery of one zone.
QString ZoneNumbers(const QStringList &parts, int highest, const QString &zone, QList<int> &numbers)
{
    QSet<int> seen;
    for (const QString &part : parts) {
        bool digits = part.size() <= 2;
        for (QChar c : part)
            digits = digits && IsAsciiDigit(c);
        if (!digits)
            return QStringLiteral("“%1”不是号码").arg(part);
        const int n = part.toInt();
        if (n < 1 || n > highest)
            return QStringLiteral("%1号码%2不在01至%3之间").arg(zone, part).arg(highest, 2, 10, QLatin1Char('0'));
        if (seen.contains(n))
            return QStringLiteral("%1号码%2重复").arg(zone, part);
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

// The numbers of one zone and their count, least to most: the first fault, empty when none.
QString ZoneFault(const QStringList &parts, int highest, const QString &zone, int least, int most)
{
    QList<int> numbers;
    const QString fault = ZoneNumbers(parts, highest, zone, numbers);
    return fault.isEmpty() ? CountFault(zone, numbers.size(), least, most) : fault;
}

// The bet is read by the tickets' own reader, so what passes here is what the ticket marks.
QString NumberBetFault(const TBetLineRules &rules, const QString &classId, const QString &line, bool multiple)
{
    const TicketNumbers::TBetZones zones = TicketNumbers::Zones(line);
    if (zones.Separators > 1)
        return QStringLiteral("分区符号多于一个");
    const bool twoZones = rules.SecondHighest > 0;
    if (zones.HasBack() && !twoZones)
        return QStringLiteral("该彩票没有后区号码");

    const bool superLotto = classId == QLatin1String("TSLTPrintCq") || classId == QLatin1String("TBJSLTPrint");
    const bool ssq = classId.startsWith(QLatin1String("TSSQ")) || classId.startsWith(QLatin1String("TSsq"));
    const bool fastDraw = classId == QLatin1String("TPrintKzc");
    const bool backNeeded = twoZones && rules.SecondPicks > 0 && (superLotto || ssq || fastDraw);
    // A 大乐透 single of back numbers only: the back-zone play.
    const bool backOnly = superLotto && twoZones && !multiple && !IsSuperLottoFullBet(zones);
    const QString frontZone = twoZones ? QStringLiteral("前区") : QString();
    const QString backZone = QStringLiteral("后区");

    QList<int> front;
    QList<int> second;
    QString fault = backOnly ? ZoneNumbers(zones.Front, rules.SecondHighest, backZone, front)
                             : ZoneNumbers(zones.Front, rules.Highest, frontZone, front);
    if (fault.isEmpty())
        fault = ZoneNumbers(zones.Back, rules.SecondHighest, backZone, second);
    if (!fault.isEmpty())
        return fault;
    if (backOnly)
        return CountFault(backZone, front.size(), rules.SecondPicks, rules.SecondPicks);
    if (backNeeded && !zones.HasBack())
        return QStringLiteral("缺少后区号码");

    const QString frontName = zones.HasBack() || backNeeded ? QStringLiteral("前区") : QStringLiteral("投注");
    if (classId == QLatin1String("TKl8Print"))
        fault = CountFault(frontName, front.size(), 1, rules.Picks);
    else if (multiple)
        fault = CountFault(frontName, front.size(), rules.Picks, std::max(rules.Picks, rules.Highest));
    else
        fault = CountFault(frontName, front.size(), rules.Picks, rules.Picks);
    if (fault.isEmpty() && zones.HasBack())
        fault = multiple ? CountFault(backZone, second.size(), rules.SecondPicks,
                                      std::max(rules.SecondPicks, rules.SecondHighest))
                         : CountFault(backZone, second.size(), rules.SecondPicks, rules.SecondPicks);
    return fault;
}

// ---- 金银彩: one gold number and five silver numbers ----------------------------------------

// Read as the ticket reads it (ReadGoldSilverBet). The lottery list gives the silver zone first
// (highest, picks), the gold zone second.
QString GoldSilverBetFault(const TBetLineRules &rules, const QString &line, bool multiple)
{
    const TGoldSilverBet bet = ReadGoldSilverBet(line, multiple);
    if (bet.Separators > 1)
        return QStringLiteral("分区符号多于一个");
    const int goldHighest = rules.SecondHighest > 0 ? rules.SecondHighest : rules.Highest;
    const int silverMost = multiple ? std::max(rules.Picks, rules.Highest) : rules.Picks;
    const QString fault = ZoneFault(bet.Silver, rules.Highest, QStringLiteral("银码"), rules.Picks, silverMost);
    if (!fault.isEmpty() || !bet.GoldPart || bet.GoldFiller())
        return fault;
    return ZoneFault(bet.Gold, goldHighest, QStringLiteral("金码"), 1, multiple ? goldHighest : 1);
}

// ---- rows of a ticket: football pools and digit games ---------------------------------------

// The rows of a bet as the print types split it: a single bet has a character to a row; a compound
// bet is a comma list, or the compact form in which "(…)" holds the options of one row. Text that
// their split would silently change (a character it drops, brackets that do not pair) is a fault.
QString TicketRows(const QString &text, bool multiple, QStringList &rows)
{
    rows.clear();
    if (!multiple) {
        for (QChar c : text)
            rows << QString(c);
        return QString();
    }
    if (text.contains(QLatin1Char(','))) {
        rows = text.split(QLatin1Char(','));
        return QString();
    }
    const QString unpaired = QStringLiteral("括号不配对");
    QString group;
    bool inGroup = false;
    for (QChar c : text) {
        if (c == QLatin1Char('(')) {
            if (inGroup)
                return unpaired;
            inGroup = true;
            group.clear();
        } else if (c == QLatin1Char(')')) {
            if (!inGroup)
                return unpaired;
            inGroup = false;
            rows << group;
        } else if (IsAsciiDigit(c) || c == QLatin1Char('#') || c == QLatin1Char('*')) {
            if (inGroup)
                group += c;
            else
                rows << QString(c);
        } else {
            return QStringLiteral("含有不能识别的字符“%1”").arg(c);
        }
    }
    return inGroup ? unpaired : QString();
}

// The options of one row: each among Allowed, none twice, at least one. Place names the row.
QString RowOptionsFault(const QString &place, const QString &row, const QString &allowed, const QString &what)
{
    if (row.isEmpty())
        return QStringLiteral("%1没有选择").arg(place);
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (!allowed.contains(row.at(i))) {
            QStringList shown;
            for (QChar c : allowed)
                shown << QString(c);
            return QStringLiteral("%1的“%2”不是可选的%3（%4）").arg(place, row.at(i), what, shown.join(QStringLiteral("、")));
        }
        if (row.indexOf(row.at(i)) < i)
            return QStringLiteral("%1的%2“%3”重复").arg(place, what, row.at(i));
    }
    return QString();
}

QString PoolBetFault(const TBetLineRules &rules, const QString &classId, const QString &line, bool multiple)
{
    // The result tickets offer 3, 1 and 0 in each row; the goals tickets 0 to 3 (three and more).
    QString results = QStringLiteral("310");
    if (rules.Highest != 3) {
        results.clear();
        for (int g = 0; g < rules.Highest && g < 10; ++g)
            results += QChar(u'0' + g);
    }
    const bool goals = classId == QLatin1String("TZCJqPrint") || (classId == QLatin1String("TBJZCPrint") && rules.Highest != 3);
    // The 14-match tickets give way to a half-time/full-time or nine-match ticket by the job's
    // first bet; the layout says which the job prints on.
    constexpr int NineOfFourteen = 9;
    int rows = rules.Picks;
    bool nine = false;
    if (!goals && (classId == QLatin1String("TZCBqcPrint") || rules.Layout.contains(QStringLiteral("半全场")))) {
        rows = 12;
    } else if (!goals && (classId == QLatin1String("TZCR9Print") || rules.Layout.contains(QStringLiteral("九场")))) {
        rows = 14;
        nine = true;
    }

    QString text = line.trimmed();
    if (multiple && classId != QLatin1String("TBJZCPrint"))
        text.replace(QLatin1Char('-'), QLatin1Char(','));
    QStringList items;
    const QString fault = TicketRows(text, multiple, items);
    if (!fault.isEmpty())
        return fault;
    if (items.size() != rows)
        return QStringLiteral("应有%1行结果，实有%2行").arg(rows).arg(items.size());
    int played = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString place = QStringLiteral("第%1行").arg(i + 1);
        const QString &item = items.at(i);
        if (!item.isEmpty() && (item.front() == QLatin1Char('#') || item.front() == QLatin1Char('*'))) {
            if (!nine)
                return QStringLiteral("%1的“%2”只能用于任选9场").arg(place, item.front());
            if (item.size() > 1)
                return QStringLiteral("%1的“%2”之后不能再有结果").arg(place, item.front());
            continue;
        }
        const QString rowFault = RowOptionsFault(place, item, results, QStringLiteral("结果"));
        if (!rowFault.isEmpty())
            return rowFault;
        ++played;
    }
    if (nine && !multiple && played != NineOfFourteen)
        return QStringLiteral("任选9场应选%1场比赛，实选%2场").arg(NineOfFourteen).arg(played);
    if (nine && multiple && played < NineOfFourteen)
        return QStringLiteral("任选9场至少应选%1场比赛，实选%2场").arg(NineOfFourteen).arg(played);
    return QString();
}

QString DigitBetFault(const TBetLineRules &rules, const QString &line, bool multiple)
{
    QString text = line.trimmed();
    // A play mark in front: "1|" the direct play, "2|" the group play.
    if (text.contains(QLatin1Char('|'))) {
        const bool mark = text.size() >= 2 && text.at(1) == QLatin1Char('|')
                          && (text.at(0) == QLatin1Char('1') || text.at(0) == QLatin1Char('2'))
                          && text.indexOf(QLatin1Char('|'), 2) < 0;
        if (!mark)
            return QStringLiteral("玩法标记应为“1|”（直选）或“2|”（组选）");
        // The group play is a game of three digits.
        if (text.at(0) == QLatin1Char('2') && rules.Picks != 3)
            return QStringLiteral("该彩票没有组选玩法");
        text.remove(0, 2);
    }
    QStringList rows;
    const QString fault = TicketRows(text, multiple, rows);
    if (!fault.isEmpty())
        return fault;
    if (rows.size() != rules.Picks)
        return QStringLiteral("应有%1位数字，实有%2位").arg(rules.Picks).arg(rows.size());
    QString digits;
    for (int d = 0; d <= rules.Highest && d < 10; ++d)
        digits += QChar(u'0' + d);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString rowFault =
            RowOptionsFault(QStringLiteral("第%1位").arg(i + 1), rows.at(i), digits, QStringLiteral("数字"));
        if (!rowFault.isEmpty())
            return rowFault;
    }
    return QString();
}

// ---- match lines: single match and jingcai -----------------------------------------------------

// The option codes of each play, as the bet lines and the match tickets write them.
const QStringList &OptionsOf(const QString &play, bool jingcai)
{
    static const std::map<QString, QStringList> options{
        {QStringLiteral("SPF"), {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("RSP"), {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("0")}},
        {QStringLiteral("BQC"),
         QStringLiteral("33 31 30 13 11 10 03 01 00").split(QLatin1Char(' '))},
        {QStringLiteral("SXP"), QStringLiteral("0 1 2 3").split(QLatin1Char(' '))},
        {QStringLiteral("JQS"), QStringLiteral("0 1 2 3 4 5 6 7").split(QLatin1Char(' '))},
        {QStringLiteral("CBF"),
         QStringLiteral("10 20 21 30 31 32 40 41 42 90 00 11 22 33 99 01 02 12 03 13 23 04 14 24 09").split(QLatin1Char(' '))},
    };
    // Jingcai's correct score also offers five goals against up to two.
    static const QStringList jingcaiScores =
        options.at(QStringLiteral("CBF")) + QStringLiteral("50 51 52 05 15 25").split(QLatin1Char(' '));
    static const QStringList none;
    if (jingcai && play == QLatin1String("CBF"))
        return jingcaiScores;
    const auto it = options.find(play);
    return it == options.end() ? none : it->second;
}

QString MatchOptionsFault(int place, const QString &play, const QStringList &codes, bool jingcai)
{
    if (codes.isEmpty())
        return QStringLiteral("第%1场没有选项").arg(place);
    const QStringList &allowed = OptionsOf(play, jingcai);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (!allowed.contains(codes.at(i)))
            return QStringLiteral("第%1场的选项“%2”不是%3玩法的选项").arg(place).arg(codes.at(i), play);
        if (codes.indexOf(codes.at(i)) < i)
            return QStringLiteral("第%1场的选项“%2”重复").arg(place).arg(codes.at(i));
    }
    return QString();
}

QString PassFault(int passM, int passN, qsizetype matches, bool needN)
{
    if (passM < 1 || passN < 0 || (needN && passN < 1))
        return QStringLiteral("过关方式%1串%2不正确").arg(passM).arg(passN);
    if (passM > matches)
        return QStringLiteral("%1串%2至少要有%1场比赛，实有%3场").arg(passM).arg(passN).arg(matches);
    return QString();
}

// A match line (single match or jingcai, whose records name their fields alike) as Parse reads it,
// against the plays of its game: the line's play, a mixed line's plays of each match, match
// numbers, the multiplier, the pass type and the options.
template <class TCode>
QString MatchLineFault(const QString &line, bool (*parse)(const QString &, TCode &), const QString &game,
                       const QStringList &plays, bool jingcai)
{
    TCode code;
    if (!parse(line, code))
        return QStringLiteral("不是%1的投注").arg(game);
    const bool mixed = jingcai && code.Play == QLatin1String("ZHH");
    if (!mixed && !plays.contains(code.Play))
        return QStringLiteral("“%1”不是%2的玩法").arg(code.Play, game);
    if (code.Matches.isEmpty())
        return QStringLiteral("没有比赛");
    if (code.Multiplier < 1)
        return QStringLiteral("倍数%1不正确").arg(code.Multiplier);
    // A single-match pass "两关" has no second number.
    QString fault = PassFault(code.PassM, code.PassN, code.Matches.size(), jingcai);
    for (qsizetype i = 0; i < code.Matches.size() && fault.isEmpty(); ++i) {
        const auto &match = code.Matches.at(i);
        if (mixed && !plays.contains(match.Play))
            return QStringLiteral("第%1场的玩法“%2”不是%3的玩法").arg(i + 1).arg(match.Play, game);
        if (!mixed && match.Play != code.Play)
            return QStringLiteral("第%1场的玩法“%2”与投注的玩法不同").arg(i + 1).arg(match.Play);
        if (match.Number < 1)
            return QStringLiteral("第%1场的场次编号不正确").arg(i + 1);
        fault = MatchOptionsFault(int(i + 1), match.Play, match.Codes, jingcai);
    }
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
    const TPrintTypeKind kind = KindOf(rules);
    switch (kind.Shape) {
    case TBetShape::SingleMatch: {
        static const QStringList plays{QStringLiteral("SPF"), QStringLiteral("BQC"), QStringLiteral("SXP"),
                                       QStringLiteral("JQS"), QStringLiteral("CBF")};
        return MatchLineFault(line, qzDcCode::DcCodeFromLine, QStringLiteral("北京单场"), plays, false);
    }
    case TBetShape::Jingcai: {
        static const QStringList plays{QStringLiteral("SPF"), QStringLiteral("RSP"), QStringLiteral("BQC"),
                                       QStringLiteral("JQS"), QStringLiteral("CBF")};
        return MatchLineFault(line, qzJcCode::JcCodeFromLine, QStringLiteral("竞彩足球"), plays, true);
    }
    case TBetShape::Unchecked:
        return QString();
    default:
        break;
    }
    // An entry of the lottery list without its numbers says nothing of the bets.
    if (rules.Highest <= 0 || rules.Picks <= 0)
        return QString();
    switch (kind.Shape) {
    case TBetShape::Numbers:
        return NumberBetFault(rules, kind.ClassId, line, multiple);
    case TBetShape::Pools:
        return PoolBetFault(rules, kind.ClassId, line, multiple);
    case TBetShape::Digits:
        return DigitBetFault(rules, line, multiple);
    case TBetShape::GoldSilver:
        return GoldSilverBetFault(rules, line, multiple);
    default:
        return QString();
    }
}

namespace {

QString Shown(const QString &line)
{
    QString shown = line;
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return shown;
}

QString ListName(bool multiple)
{
    return multiple ? QStringLiteral("复式") : QStringLiteral("单式");
}

} // namespace

QString BadBetLineText(const TBetLineRules &rules, int n, const QString &line, bool multiple, const QString &fault)
{
    return QStringLiteral("对不起，%1第%2注不能按“%3”打印，打印已取消！\r\n\r\n%4\r\n\r\n出错原因：%5。")
        .arg(ListName(multiple))
        .arg(n)
        .arg(rules.Lottery, Shown(line), fault);
}

QString UnmarkableBetText(int n, const QString &line, bool multiple, const QString &reason)
{
    return QStringLiteral("对不起，%1第%2注无法在投注单上标出，打印已中止！\r\n\r\n%3\r\n\r\n出错原因：%4。")
        .arg(ListName(multiple))
        .arg(n)
        .arg(Shown(line), reason);
}
