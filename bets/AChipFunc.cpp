#include "AChipFunc.h"

#include "BetExpand.h"
#include "CPBaseFunc.h"
#include "StrConv.h"
#include "unt_ShareFunc.h"

#include <bit>

namespace {

constexpr int kFrontBits = 8 * TAChipFuncBase::kFrontBytes; // 40
constexpr int kBackBits = 16;
constexpr int kFrontNumbers = 33; // labelled front numbers of TAChipFunc

template <class Op>
TChipBits Combine(const TChipBits &a, const TChipBits &b, Op op)
{
    TChipBits c{};
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = static_cast<uint8_t>(op(a[i], b[i]));
    return c;
}

// Bit index of a front number (1..40) or a back number (1..16); -1 outside the zone.
int FrontBit(int n)
{
    return n >= 1 && n <= kFrontBits ? n - 1 : -1;
}

int BackBit(int n)
{
    return n >= 1 && n <= kBackBits ? kFrontBits + n - 1 : -1;
}

void SetBit(TChipBits &bits, int bit)
{
    if (bit >= 0)
        bits[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
}

void SetZoneBits(TChipBits &bits, QStringView codes, int (*bitOf)(int))
{
    const int count = TAChipFunc::CodeCountOf(codes);
    for (int i = 1; i <= count; ++i)
        SetBit(bits, bitOf(StrToInt(TAChipFunc::CodeAt(codes, i))));
}

int ZoneCount(const TChipBits &bits, int first, int last)
{
    int count = 0;
    for (int i = first; i <= last; ++i)
        count += TAChipFuncBase::BitCount(bits[i]);
    return count;
}

} // namespace

std::array<uint8_t, 8> TAChipFuncBase::ByteToFlags(uint8_t value)
{
    std::array<uint8_t, 8> flags{};
    for (int i = 0; i < 8; ++i)
        flags[i] = (value >> (7 - i)) & 1u;
    return flags;
}

int TAChipFuncBase::BitCount(uint8_t value)
{
    return std::popcount(value);
}

TChipBits TAChipFuncBase::OrBits(const TChipBits &a, const TChipBits &b)
{
    return Combine(a, b, [](uint8_t x, uint8_t y) { return x | y; });
}

TChipBits TAChipFuncBase::AndNotBits(const TChipBits &a, const TChipBits &b)
{
    return Combine(a, b, [](uint8_t x, uint8_t y) { return x & ~y; });
}

TChipBits TAChipFuncBase::AndBits(const TChipBits &a, const TChipBits &b)
{
    return Combine(a, b, [](uint8_t x, uint8_t y) { return x & y; });
}

QString TAChipFuncBase::CompactToComma(QStringView text)
{
    return TBetExpand::CompactToComma(text);
}

QString TAChipFuncBase::CommaToCompact(QStringView text)
{
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    const QStringView front = plus < 0 ? text : text.left(plus);
    if (!front.contains(QLatin1Char(',')))
        return text.toString();
    QString out;
    for (QStringView item : front.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.isEmpty())
            out += QLatin1Char('#');
        else if (item.size() > 1)
            out += QLatin1Char('(') + item.toString() + QLatin1Char(')');
        else
            out += item;
    }
    if (plus >= 0)
        out += text.mid(plus);
    return out;
}

QString TAChipFuncBase::JoinZones(QStringView front, QStringView back)
{
    return TBetExpand::JoinZones(front, back);
}

bool TAChipFuncBase::SplitZones(QStringView text, QString &front, QString &back, qsizetype backLimit)
{
    return TBetExpand::SplitZones(text, front, back, backLimit);
}

void TAChipFuncBase::TextToList(QStringView text, QStringList &list)
{
    const QString comma = CompactToComma(text);
    list.clear();
    if (comma.isEmpty())
        return;
    list = comma.split(QLatin1Char(','));
    // As a list's text: a final line break ends the last line instead of opening an empty one.
    if (list.last().isEmpty())
        list.removeLast();
}

QStringList TAChipFuncBase::PositionItems(QStringView text)
{
    QStringList items;
    TextToList(text, items);
    return items;
}

QString TAChipFuncBase::PositionHeads(QStringView text)
{
    QStringList heads;
    for (const QString &item : PositionItems(text))
        heads << item.left(2);
    return heads.join(QLatin1Char(','));
}

QString TAChipFuncBase::PositionTails(QStringView text)
{
    QStringList tails;
    for (const QString &item : PositionItems(text))
        tails << (item.size() > 2 ? item.mid(2, 100) : QStringLiteral("#"));
    return tails.join(QLatin1Char(','));
}

QString TAChipFuncBase::ValidateText(QStringView text)
{
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char(' ') && c != QLatin1Char('+'))
            return text.toString() + QStringLiteral(" 包含非法字符：") + c;
    return QString();
}

// ---------------------------------------------------------------------------------------------

QString TAChipFunc::Label(int bit)
{
    if (bit >= 0 && bit < kFrontNumbers)
        return TCPBaseFunc::NumberText(bit + 1);
    if (bit >= kFrontBits && bit < kFrontBits + kBackBits)
        return TCPBaseFunc::NumberText(bit - kFrontBits + 1);
    return QString();
}

TChipBits TAChipFunc::TextToBits(QStringView text)
{
    TChipBits bits{};
    QString front;
    QString back;
    if (SplitZones(text, front, back)) {
        SetZoneBits(bits, front, FrontBit);
        SetZoneBits(bits, back, BackBit);
    }
    return bits;
}

QString TAChipFunc::BitsToText(const TChipBits &bits)
{
    QString zone[2];
    for (int bit = 0; bit < 8 * int(bits.size()); ++bit)
        if ((bits[bit / 8] >> (bit % 8)) & 1u)
            zone[bit >= kFrontBits] += Label(bit) + QLatin1Char(' ');
    return JoinZones(zone[0], zone[1]);
}

std::array<int, 7> TAChipFunc::BitsToNumbers(const TChipBits &bits)
{
    std::array<int, 7> numbers{};
    size_t next = 0;
    for (int bit = 0; bit < kFrontBits; ++bit) {
        if (!((bits[bit / 8] >> (bit % 8)) & 1u))
            continue;
        if (next == numbers.size())
            return numbers; // an eighth front number: no back number either
        numbers[next++] = bit + 1;
    }
    for (int k = kFrontBytes; k < int(bits.size()); ++k) {
        if (bits[k] == 0)
            continue;
        if (BitCount(bits[k]) == 1)
            numbers[6] = 8 * (k - kFrontBytes) + std::countr_zero(bits[k]) + 1;
        break;
    }
    return numbers;
}

TChipBits TAChipFunc::NumbersToBits(const std::array<int, 7> &numbers)
{
    TChipBits bits{};
    for (int i = 0; i < 6; ++i)
        SetBit(bits, FrontBit(numbers[i]));
    SetBit(bits, BackBit(numbers[6]));
    return bits;
}

int64_t TAChipFunc::BetCount(const TChipBits &bits)
{
    const int front = ZoneCount(bits, 0, kFrontBytes - 1);
    const int back = ZoneCount(bits, kFrontBytes, int(bits.size()) - 1);
    const int64_t count = Choose(front, kFrontCount, 0);
    return back >= 2 ? count * back : count;
}

QString TAChipFunc::BetCountText(const TChipBits &bits)
{
    return QStringLiteral("%1 个红球，%2 个蓝球，共 %3 注")
        .arg(ZoneCount(bits, 0, kFrontBytes - 1))
        .arg(ZoneCount(bits, kFrontBytes, int(bits.size()) - 1))
        .arg(BetCount(bits));
}

TChipBits TAChipFunc::SelectAll()
{
    return TChipBits{255, 255, 255, 255, 1, 255, 255};
}

int TAChipFunc::CodeCountOf(QStringView text)
{
    return TCPBaseFunc::CodeCountOf(text);
}

QString TAChipFunc::CodeAt(QStringView text, int i)
{
    return TCPBaseFunc::CodeAt(text, i);
}

int64_t TAChipFunc::Choose(int a, int b, int c)
{
    return TShareFunc::CombinationCount(a, b, c);
}
