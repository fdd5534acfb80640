#include "VqmResult.h"

#include "StrConv.h"
#include "VqmFunc.h"
#include "unt_LotteryVar.h"
#include "unt_ShareFunc.h"

namespace {

QStringView Pair(QStringView text, int i)
{
    return text.mid(3 * qsizetype(i), 2);
}

// One merge walk: how many numbers of Searched are found in Other, both ascending, compared as
// two-character texts. With Wild, "**" in Other matches any one number.
int MergeHits(QStringView searched, QStringView other, bool wild)
{
    const int ns = TCPBaseFunc::CodeCountOf(searched);
    const int no = TCPBaseFunc::CodeCountOf(other);
    int hits = 0;
    int j = 0;
    for (int i = 0; i < ns; ++i) {
        const QStringView s = Pair(searched, i);
        while (j < no) {
            const QStringView o = Pair(other, j);
            if (o == s || (wild && o == u"**")) {
                ++hits;
                ++j;
                break;
            }
            if (s < o)
                break;
            ++j;
        }
    }
    return hits;
}

// Walks the positions of B that the mask selects and A also has.
template <class Same>
int CountSame(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask, Same same)
{
    int count = 0;
    for (size_t i = 0; i < b.size() && i < a.size(); ++i)
        if (MaskSelects(mask, static_cast<qsizetype>(i)) && same(a[i], b[i]))
            ++count;
    return count;
}

} // namespace

bool TVqmResult::SplitZones(QStringView text, QString &front, QString &back)
{
    front.clear();
    back.clear();
    if (text.trimmed().isEmpty())
        return false;
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        front = text.trimmed().toString();
        return true;
    }
    front = text.left(plus).trimmed().toString();
    back = text.mid(plus + 1, 100).trimmed().toString();
    return true;
}

QString TVqmResult::BytesToCodes(const TByteArrayChip &bet)
{
    QString out;
    for (size_t i = 0; i < bet.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        out += TCPBaseFunc::NumberText(bet[i]);
    }
    return out;
}

TNumSet64 TVqmResult::CodesToSet64(QStringView text)
{
    TNumSet64 set = 0;
    TCPBaseFunc::ForEachCodeNumber(text, [&](uint8_t n) {
        if (n < 64)
            set |= TNumSet64(1) << n;
    });
    return set;
}

TFlagTable TVqmResult::CodesToFlags(QStringView text)
{
    TFlagTable flags{};
    TCPBaseFunc::SetCodeFlags(text, flags, 1);
    return flags;
}

void TVqmResult::AddCodeFlags(QStringView text, TFlagTable &flags)
{
    TCPBaseFunc::SetCodeFlags(text, flags, 1);
}

QString TVqmResult::RangeCodes(int first, int last)
{
    QString out;
    for (int n = first; n <= last; ++n) {
        if (n > first)
            out += QLatin1Char(' ');
        out += TCPBaseFunc::NumberText(n);
    }
    return out;
}

QString TVqmResult::UnionCodes(QStringView a, QStringView b)
{
    return TVqmFunc::UnionOfTwoCodes(a, b);
}

QString TVqmResult::DifferenceCodes(QStringView a, QStringView b)
{
    TFlagTable flags = CodesToFlags(a);
    TCPBaseFunc::SetCodeFlags(b, flags, 0);
    return FlagsToCodes(flags);
}

QString TVqmResult::TailDigits(const TByteArrayChip &bet)
{
    QString out;
    for (uint8_t n : bet) {
        const QChar d(u'0' + n % 10);
        if (!out.contains(d))
            out += d;
    }
    return out;
}

int TVqmResult::CountTailsIn(QStringView digits, const TByteArrayChip &bet, bool all)
{
    unsigned met = 0;
    int count = 0;
    for (uint8_t n : bet) {
        const int d = n % 10;
        if (!all && (met & (1u << d)))
            continue;
        met |= 1u << d;
        if (digits.contains(QChar(u'0' + d)))
            ++count;
    }
    return count;
}

QString TVqmResult::MissingDigits(QStringView text)
{
    QString out;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (!text.contains(QChar(d)))
            out += QChar(d);
    return out;
}

TByteSet TVqmResult::TailSet(QStringView text)
{
    TByteSet set;
    TCPBaseFunc::ForEachCodeNumber(text, [&](uint8_t n) { set.set(n % 10); });
    return set;
}

TArrModSet TVqmResult::DigitGroupsToSets(const QString &text, QChar separator)
{
    TArrModSet sets;
    uint64_t group = 0;
    for (QChar c : text + separator) {
        if (c == separator) {
            sets.push_back(group);
            group = 0;
        } else {
            group |= uint64_t(1) << StrToInt(QStringView(&c, 1)); // one digit: 0..9
        }
    }
    return sets;
}

QStringList TVqmResult::ComplementDigits(const QStringList &positions)
{
    QStringList out;
    for (const QString &p : positions)
        out << MissingDigits(p);
    return out;
}

int TVqmResult::CountSameValue(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return x == y; });
}

int TVqmResult::CountSameParity(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return x % 2 == y % 2; });
}

int TVqmResult::CountSamePrime(const TByteArrayChip &a, const TByteArrayChip &b, QStringView mask)
{
    return CountSame(a, b, mask, [](uint8_t x, uint8_t y) { return InPrimeSet(x) == InPrimeSet(y); });
}

int TVqmResult::HitCount(QStringView a, QStringView b)
{
    return MergeHits(a, b, false);
}

int TVqmResult::HitCountWild(QStringView a, QStringView b)
{
    return MergeHits(b, a, true);
}

int TVqmResult::MissCount(QStringView a, QStringView b)
{
    return CodeCount(b) - HitCountWild(a, b);
}

int TVqmResult::MatchCount(QStringView a, QStringView b)
{
    return MergeHits(a, b, true);
}

QString TVqmResult::PrizeHitText(QStringView bet, QStringView draw)
{
    QString front;
    QString back;
    SplitZones(bet, front, back);
    QString text = QString::number(HitCountWild(front, draw));
    if (!back.isEmpty())
        text += (draw.contains(back) || back == QLatin1String("**")) ? QLatin1String("+1") : QLatin1String("+0");
    return text;
}

int64_t TVqmResult::BetCountOf(QStringView code)
{
    QString front;
    QString back;
    SplitZones(code, front, back);
    int64_t count = TShareFunc::CombinationCount(CodeCount(front), CurLottery.CodeCountA, 0);
    const int backCount = CodeCount(back);
    if (backCount > 1)
        count *= backCount;
    return count;
}

QString TVqmResult::BetCountTextOf(QStringView code)
{
    return QStringLiteral("选择 %1 个号码，共 %2 注").arg(CodeCount(code)).arg(BetCountOf(code));
}

QString TVqmResult::ValidateCodeText(QStringView code)
{
    const QString c = code.toString();
    for (QChar ch : code)
        if (ch != QLatin1Char(' ') && !ch.isDigit())
            return c + QStringLiteral(": 包含非法字符：") + ch + QLatin1Char(' ');
    const int codeMax = CurLottery.RuleA.CodeMax;
    int previous = 0;
    const int count = CodeCount(code);
    for (int i = 0; i < count; ++i) {
        const std::optional<int> n = TryStrToInt(Pair(code, i));
        if (!n)
            return c + QStringLiteral(": 投注复式格式错误或包含非法字符！ ");
        if (*n <= 0)
            return c + QStringLiteral(": 包含小于01的号码！");
        if (*n > codeMax)
            return c + QStringLiteral(": 包含大于%1的号码！").arg(codeMax);
        if (*n <= previous)
            return c + QStringLiteral(": 号码未按从小到大顺序排列！");
        previous = *n;
    }
    return QString();
}
