#include "unt_MTStat.h"

#include "CPBaseFunc.h"
#include "VqmFunc.h"

namespace {

// Calls Visit with every selected number, in order.
template <class F>
void ForSelected(const TByteArrayChip &codes, QStringView mask, F visit)
{
    const qsizetype n = std::min<qsizetype>(qsizetype(codes.size()), mask.size());
    for (qsizetype i = 0; i < n; ++i)
        if (MaskSelects(mask, i))
            visit(codes[size_t(i)]);
}

template <class Pred>
int CountSelected(const TByteArrayChip &codes, QStringView mask, Pred pred)
{
    int count = 0;
    ForSelected(codes, mask, [&](uint8_t n) { count += pred(n) ? 1 : 0; });
    return count;
}

} // namespace

int RoundedQuotient(int64_t num, int64_t den)
{
    if (den == 0)
        throw EZeroDivide();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) { // floor division
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    return int(q);
}

int TSum::MaxValue(const TLotBaseRule &zoneA)
{
    const int64_t count = zoneA.CodeCount;
    if (count <= 0)
        return 0;
    // LargestNumber + (LargestNumber − 1) + ... , NumberCount terms.
    return int(count * zoneA.CodeMax - count * (count - 1) / 2);
}

QString TSum::ItemName()
{
    return QStringLiteral("号码和值");
}

int TSum::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    int sum = 0;
    ForSelected(codes, mask, [&](uint8_t n) { sum += n; });
    return sum;
}

int TOddCount::MaxValue(const TLotBaseRule &zoneA)
{
    return zoneA.CodeCount;
}

QString TOddCount::ItemName()
{
    return QStringLiteral("奇号个数");
}

int TOddCount::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    return CountSelected(codes, mask, [](uint8_t n) { return n % 2 != 0; });
}

int TAverage::MaxValue(const TLotBaseRule &zoneA)
{
    return RoundedQuotient(TSum::MaxValue(zoneA), zoneA.CodeCount);
}

QString TAverage::ItemName()
{
    return QStringLiteral("平均值");
}

int TAverage::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    int sum = 0;
    int count = 0;
    ForSelected(codes, mask, [&](uint8_t n) {
        sum += n;
        ++count;
    });
    return RoundedQuotient(sum, count);
}

int TSumEnd::MaxValue(const TLotBaseRule &)
{
    return 9;
}

QString TSumEnd::ItemName()
{
    return QStringLiteral("和尾数");
}

int TSumEnd::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA)
{
    return TSum::Calc(codes, mask, zoneA) % 10;
}

int TBigCount::MaxValue(const TLotBaseRule &zoneA)
{
    return zoneA.CodeCount;
}

QString TBigCount::ItemName()
{
    return QStringLiteral("大号个数");
}

int TBigCount::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &zoneA)
{
    const int threshold = (zoneA.CodeMax + 2) / 2;
    return CountSelected(codes, mask, [threshold](uint8_t n) { return n >= threshold; });
}

int TReCodeCount::MaxValue(const TLotBaseRule &zoneA)
{
    return zoneA.CodeCount;
}

QString TReCodeCount::ItemName()
{
    return QStringLiteral("尾号重号");
}

int TReCodeCount::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    unsigned seen = 0;
    return CountSelected(codes, mask, [&seen](uint8_t n) {
        const unsigned digit = 1u << (n % 10);
        const bool again = (seen & digit) != 0;
        seen |= digit;
        return again;
    });
}

int TBreakPoint::MaxValue(const TLotBaseRule &zoneA)
{
    return zoneA.CodeCount;
}

QString TBreakPoint::ItemName()
{
    return QStringLiteral("尾号断点");
}

int TBreakPoint::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    int last = -1; // no selected number yet
    return CountSelected(codes, mask, [&last](uint8_t n) {
        const int digit = n % 10;
        const bool change = last >= 0 && digit != last;
        last = digit;
        return change;
    });
}

int TPrime::MaxValue(const TLotBaseRule &zoneA)
{
    return zoneA.CodeCount;
}

QString TPrime::ItemName()
{
    return QStringLiteral("质号个数");
}

int TPrime::Calc(const TByteArrayChip &codes, QStringView mask, const TLotBaseRule &)
{
    return CountSelected(codes, mask, [](uint8_t n) { return InPrimeSet(n); });
}
