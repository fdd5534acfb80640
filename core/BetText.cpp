/*
 * Checks bet text and builds the messages that say why a text is no bet. BetTextFault trims the
 * text, splits it into front and back zones with TBetZones::Of, and checks each zone with
 * CheckZone against the bounds that TBetTextRule::Of takes from a lottery; on success it also
 * reports the count of single bets. TNumberPair::s_rank is a table built once at compile time that
 * turns two digit characters into a number. BetFaultText formats a fault for display.
 */
#include "BetText.h"

#include "LotteryRecords.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

namespace {

// A line quoted in a message is cut to this many characters.
constexpr qsizetype kQuoteLength = 60;

QString Decoded(const char *text, qsizetype length)
{
    return TextCodec::DecodeFileText(QByteArray(text, length));
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One zone: two-digit numbers of Min..Max, ascending, one blank apart. Count: how many.
QString CheckZone(const char *s, qsizetype n, int min, int max, int &count)
{
    count = 0;
    int previous = -1;
    qsizetype i = 0;
    // Each pass reads one blank-delimited token. An empty token means two blanks in a row, because
    // the caller has already trimmed the ends.
    while (i < n) {
        qsizetype j = i;
        while (j < n && s[j] != ' ')
            ++j;
        if (j == i)
            return QStringLiteral("号码之间只能有一个空格");
        const bool digits = j - i == 2 && s[i] >= '0' && s[i] <= '9' && s[i + 1] >= '0' && s[i + 1] <= '9';
        if (!digits)
            return QStringLiteral("“%1”不是两位数的号码").arg(Decoded(s + i, j - i));
        const int v = (s[i] - '0') * 10 + (s[i + 1] - '0');
        if (v < min || v > max)
            return QStringLiteral("号码 %1 不在 %2–%3 之间").arg(TwoDigits(v), TwoDigits(min), TwoDigits(max));
        // Using <= rejects both duplicates and descending order. For "01 03 02", 02 is not above
        // 03.
        if (v <= previous)
            return QStringLiteral("号码未按从小到大排列或有重复");
        previous = v;
        ++count;
        i = j + 1;
    }
    return QString();
}

} // namespace

constinit const std::array<uint8_t, 65536> TNumberPair::s_rank = [] {
    std::array<uint8_t, 65536> t{};
    // The index is the two characters with the first in the low byte, and the value is the number
    // plus 1, so 0 marks any pair that is not two digits. For "07", the index is 0x3730 and the
    // entry is 8.
    for (int hi = 0; hi <= 9; ++hi)
        for (int lo = 0; lo <= 9; ++lo)
            t[size_t('0' + hi) | (size_t('0' + lo) << 8)] = uint8_t(hi * 10 + lo + 1);
    return t;
}();

TBetTextRule TBetTextRule::Of(const TLotteryInfo &lottery)
{
    TBetTextRule rule;
    rule.Pick = lottery.CodeCountA;
    rule.Min = lottery.RuleA.CodeMin;
    rule.Max = lottery.RuleA.CodeMax;
    rule.BackPick = lottery.CodeCountB;
    rule.BackMin = lottery.RuleB.CodeMin;
    rule.BackMax = lottery.RuleB.CodeMax;
    return rule;
}

TBetZones TBetZones::Of(const char *text, qsizetype length, const TBetTextRule &rule)
{
    const char *plus = std::find(text, text + length, '+');
    if (plus == text + length)
        plus = nullptr;
    qsizetype gap = 1;
    // Without a '+', a double blank separates the zones only when the rule has a back zone. Gap is
    // how many separator bytes to skip.
    if (!plus && rule.BackPick != 0) {
        const char *found = std::search(text, text + length, "  ", "  " + 2);
        if (found != text + length) {
            plus = found;
            gap = 2;
        }
    }
    TBetZones zones;
    zones.front = text;
    zones.frontLength = plus ? plus - text : length;
    TrimBlanks(zones.front, zones.frontLength);
    if (plus) {
        zones.back = plus + gap;
        zones.backLength = text + length - zones.back;
        TrimBlanks(zones.back, zones.backLength);
    }
    return zones;
}

QString BetTextFault(const char *text, qsizetype length, const TBetTextRule &rule, int64_t *singles, bool *single)
{
    // Leading and trailing blanks are trimmed first, so zone splitting and the empty check see
    // only the bet.
    TrimBlanks(text, length);
    if (length == 0)
        return QStringLiteral("没有号码");
    const TBetZones zones = TBetZones::Of(text, length, rule);
    if (zones.back && rule.BackPick == 0)
        return QStringLiteral("本彩票没有后区号码");
    if (!zones.back && rule.BackPick > 0)
        return QStringLiteral("缺少后区号码");

    int count = 0;
    QString fault = CheckZone(zones.front, zones.frontLength, rule.Min, rule.Max, count);
    if (!fault.isEmpty())
        return fault;
    if (count == 0)
        return QStringLiteral("没有号码");
    if (count < rule.Pick)
        return QStringLiteral("只有 %1 个号码，一注需要 %2 个").arg(count).arg(rule.Pick);
    // The single-bet count is C(count, Pick), multiplied below by C(backCount, BackPick). For
    // example, 7 front numbers with Pick 5 give 21. A Pick of 0 counts as 1.
    int64_t bets = rule.Pick > 0 ? TShareFunc::CombinationCount(count, rule.Pick, 0) : 1;
    bool one = count == rule.Pick;
    if (zones.back) {
        int backCount = 0;
        fault = CheckZone(zones.back, zones.backLength, rule.BackMin, rule.BackMax, backCount);
        if (!fault.isEmpty())
            return QStringLiteral("后区") + fault;
        // When the rule's BackPick is not positive, the back zone still needs at least one number,
        // which is why the message uses max(BackPick, 1).
        if (backCount == 0 || backCount < rule.BackPick)
            return QStringLiteral("后区只有 %1 个号码，一注需要 %2 个").arg(backCount).arg(std::max(rule.BackPick, 1));
        if (rule.BackPick > 0)
            bets *= TShareFunc::CombinationCount(backCount, rule.BackPick, 0);
        one = one && backCount == rule.BackPick;
    }
    // Singles and Single are written only on success, so on a fault they keep the caller's values.
    if (singles)
        *singles = bets;
    if (single)
        *single = one;
    return QString();
}

QString BetFaultText(qint64 number, const QString &unit, const QString &text, const QString &reason)
{
    // Trimmed as the check trims: any character up to the blank.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    QString quoted = text.mid(first, last - first).trimmed();
    // When nothing is left to quote, the message names only the number and the reason.
    if (quoted.isEmpty())
        return QStringLiteral("第 %1 %2：%3").arg(number).arg(unit, reason);
    if (quoted.size() > kQuoteLength)
        quoted = quoted.left(kQuoteLength) + QStringLiteral("…");
    // Bytes of a damaged record can be anything.
    for (QChar &c : quoted)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return QStringLiteral("第 %1 %2“%3”：%4").arg(number).arg(unit, quoted, reason);
}
