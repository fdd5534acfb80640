/*
 * Checks the form of an issue number and checks a draw's base and special numbers against a
 * lottery rule, returning a sentence for the user or an empty text. ReadStrictNumbers parses the
 * fixed two-digit, one-blank layout that both the base and the special check rely on. ValidateDraw
 * runs its checks in order (form, count, range, ascending order, then the special numbers) and
 * stops at the first one that fails.
 */
#include "DrawRule.h"

#include "CPBaseFunc.h"

#include <vector>

namespace {

// The numbers of a text of two-digit numbers with exactly one blank between them; false for any
// other form (also for an empty text).
bool ReadStrictNumbers(const QString &text, std::vector<int> &numbers)
{
    numbers.clear();
    // Each number takes two digits and each one but the last a following blank, so a valid text
    // has 3n−1 characters: "01 12 25" has 8, and 8 % 3 is 2. An empty text has remainder 0 and
    // fails here.
    if (text.size() % 3 != 2)
        return false;
    for (qsizetype at = 0; at < text.size(); at += 3) {
        const QChar hi = text.at(at);
        const QChar lo = text.at(at + 1);
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
            return false;
        // Only a number before the last is followed by a separator, so the last one is never
        // tested against a blank.
        if (at + 2 < text.size() && text.at(at + 2) != u' ')
            return false;
        // "25" gives (2) * 10 + (5) = 25.
        numbers.push_back((hi.unicode() - u'0') * 10 + (lo.unicode() - u'0'));
    }
    return true;
}

QString RangeText(const TLotBaseRule &rule)
{
    return TCPBaseFunc::NumberText(rule.CodeMin) + u'-' + TCPBaseFunc::NumberText(rule.CodeMax);
}

} // namespace

bool IsIssueText(const QString &Issue)
{
    if (Issue.size() != 7)
        return false;
    for (QChar ch : Issue)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

QString ValidateDraw(const TLotBaseRule &Rule, const QString &Base, const QString &Special, bool CheckSpecial)
{
    // An empty base is an issue not drawn yet; it passes, unless special numbers are checked and a
    // special number was given.
    if (Base.isEmpty()) {
        if (CheckSpecial && !Special.isEmpty())
            return QStringLiteral("尚未开奖的期号不能有特别号码！");
        return QString();
    }

    std::vector<int> numbers;
    if (!ReadStrictNumbers(Base, numbers))
        return QStringLiteral("开奖号码格式错误：号码应为两位数字，中间用一个空格分隔！");
    if (static_cast<int>(numbers.size()) != Rule.KjBaseCodeCount)
        return QStringLiteral("开奖号码个数错误：本玩法应开出 %1 个基本号码！").arg(Rule.KjBaseCodeCount);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < Rule.CodeMin || numbers[i] > Rule.CodeMax)
            return QStringLiteral("开奖号码超出范围 %1！").arg(RangeText(Rule));
        // The test is strictly ascending, so a repeat such as "05 05" fails here as well as a
        // descent.
        if (i > 0 && numbers[i] <= numbers[i - 1])
            return QStringLiteral("开奖号码必须从小到大排列，且不能重复！");
    }

    if (!CheckSpecial)
        return QString();
    if (Rule.KjSpecCodeCount <= 0)
        return Special.isEmpty() ? QString() : QStringLiteral("本玩法没有特别号码！");
    // The vector is reused; ReadStrictNumbers clears it before parsing the special text.
    if (!ReadStrictNumbers(Special, numbers) || static_cast<int>(numbers.size()) != Rule.KjSpecCodeCount)
        return QStringLiteral("特别号码错误：本玩法应开出 %1 个特别号码！").arg(Rule.KjSpecCodeCount);
    for (int n : numbers)
        if (n < Rule.CodeMin || n > Rule.CodeMax)
            return QStringLiteral("特别号码超出范围 %1！").arg(RangeText(Rule));
    return QString();
}
