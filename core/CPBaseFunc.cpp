/*
 * Counts byte or character values, with or without a position mask, converts between code texts,
 * number sets, flag tables and byte arrays, and measures bets by shared numbers, remainders and
 * ranges. The bet measures clamp the caller's last index through one helper and then walk
 * positions from 0. CoreRange trims a histogram from both ends until just the requested share of
 * occurrences remains.
 */
#include "CPBaseFunc.h"

#include "StrConv.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Clamps a caller's last index to the array: positions past the end are never read.
int LastIndexIn(int last, size_t size)
{
    // An empty array gives −1, so a caller's loop from 0 to the result does not run at all.
    return std::min<qint64>(last, static_cast<qint64>(size) - 1);
}

} // namespace

int TCPBaseFunc::CountValue(const TByteArrayChip &items, uint8_t value)
{
    return static_cast<int>(std::count(items.begin(), items.end(), value));
}

int TCPBaseFunc::CountValue(QStringView items, uint8_t value)
{
    return static_cast<int>(std::count(items.begin(), items.end(), QChar(value)));
}

int TCPBaseFunc::CountValueMasked(const TByteArrayChip &items, uint8_t value, QStringView mask)
{
    int count = 0;
    // Mask position i is the item's own index, so items past the end of the mask are never
    // counted.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == value && MaskSelects(mask, static_cast<qsizetype>(i)))
            ++count;
    return count;
}

int TCPBaseFunc::CountValueMasked(QStringView items, uint8_t value, QStringView mask)
{
    int count = 0;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i] == QChar(value) && MaskSelects(mask, i))
            ++count;
    return count;
}

TNumSet64 TCPBaseFunc::ParseNumSet(const QString &text, QChar separator)
{
    // The appended separator closes the last item, so "1,5" is read as "1,5," and sets bits 1 and
    // 5.
    const QString all = text + separator;
    TNumSet64 set = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != separator)
            continue;
        const int n = StrToInt(QStringView(all).mid(start, i - start));
        if (n >= 0 && n < 64)
            set |= TNumSet64(1) << n;
        start = i + 1;
    }
    return set;
}

QString TCPBaseFunc::NumberText(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString TCPBaseFunc::FlagsToCode(const TFlagTable &flags)
{
    QString code;
    // Entry i stands for number i + 1, so entries 0 and 4 set give "01 05".
    for (int i = 0; i < 60; ++i) {
        if (!flags[i])
            continue;
        if (!code.isEmpty())
            code += QLatin1Char(' ');
        code += NumberText(i + 1);
    }
    return code;
}

void TCPBaseFunc::SetCodeFlags(QStringView code, TFlagTable &flags, uint8_t value)
{
    ForEachCodeNumber(code, [&](uint8_t n) {
        // A pair " 0" or "00" reads as 0, and 61..99 read too; the bounds check keeps them out of
        // the table.
        if (n >= 1 && n <= 60)
            flags[n - 1] = value;
    });
}

QString TCPBaseFunc::DigitsOnly(QStringView text)
{
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    return digits;
}

TFlagTable TCPBaseFunc::DigitPairFlags(QStringView text)
{
    TFlagTable flags{};
    const QString digits = DigitsOnly(text);
    // Digits pair up whatever stands between them: "1 5 12" gives "1512", read as 15 and 12.
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const int n = (digits.at(i).unicode() - '0') * 10 + (digits.at(i + 1).unicode() - '0');
        if (IsValidCode(n))
            flags[n - 1] = 1;
    }
    return flags;
}

TFlagTable TCPBaseFunc::CodeItemFlags(QStringView text)
{
    TFlagTable flags{};
    // Items are read with toInt, so "5" counts like "05", while "05," does not read and is passed
    // over.
    for (QStringView item : text.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.toInt(&ok);
        if (ok && IsValidCode(n))
            flags[n - 1] = 1;
    }
    return flags;
}

TByteArrayChip TCPBaseFunc::CodeToBytes(QStringView code)
{
    // The count comes from the trimmed text, but pairs are read at 3i from the first character.
    TByteArrayChip bytes(CodeCountOf(code.data(), code.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        const QStringView pair = code.mid(3 * qsizetype(i), 2);
        if (pair.size() != 2 || !ReadPair(pair.data(), bytes[i]))
            throw EConvertError(pair.toString());
    }
    return bytes;
}

QString TCPBaseFunc::CodeAt(QStringView code, int n)
{
    if (n < 1)
        return QString();
    return code.mid(3 * qsizetype(n - 1), 2).toString();
}

int TCPBaseFunc::CodeCountOf(QStringView code)
{
    return CodeCountOf(code.data(), code.size());
}

int TCPBaseFunc::CommonCount(const TByteArrayChip &a, int lastA, const TByteArrayChip &b, int lastB)
{
    return CommonCount(a, lastA, b, lastB, QStringView());
}

int TCPBaseFunc::CommonCount(const TByteArrayChip &a, int lastA, const TByteArrayChip &b, int lastB,
                             QStringView mask)
{
    lastA = LastIndexIn(lastA, a.size());
    lastB = LastIndexIn(lastB, b.size());
    int hits = 0;
    int j = 0;
    // A merge walk in which j only moves forward and a matched entry of B is passed over, so each
    // entry of B matches at most one position of A. Example: A = 01 05 12 and B = 05 07 12 give 2.
    for (int i = 0; i <= lastA; ++i) {
        if (!mask.isEmpty() && !MaskSelects(mask, i))
            continue;
        while (j <= lastB && b[j] < a[i])
            ++j;
        if (j <= lastB && b[j] == a[i]) {
            ++hits;
            ++j;
        }
    }
    return hits;
}

int TCPBaseFunc::RemainderCount(const TByteArrayChip &bet, int last, int m, TModSet16 remainders)
{
    // This keeps the modulo below from a zero or negative divisor.
    if (m < 1)
        return 0;
    last = LastIndexIn(last, bet.size());
    int count = 0;
    for (int i = 0; i <= last; ++i)
        if (InSet16(remainders, bet[i] % m))
            ++count;
    return count;
}

int TCPBaseFunc::CountInRange(const TByteArrayChip &bet, int last, int lo, int hi, QStringView mask)
{
    last = LastIndexIn(last, bet.size());
    int count = 0;
    // Unlike CommonCount, an empty mask selects no position here, so the count is 0.
    for (int i = 0; i <= last; ++i)
        if (MaskSelects(mask, i) && bet[i] >= lo && bet[i] <= hi)
            ++count;
    return count;
}

void TCPBaseFunc::CoreRange(const TArrInteger &histogram, int mode, double share, QString &result)
{
    result.clear();
    const qint64 n = static_cast<qint64>(histogram.size());
    qint64 lo = 0;
    while (lo < n && histogram[lo] <= 0)
        ++lo;
    qint64 hi = n - 1;
    while (hi >= 0 && histogram[hi] <= 0)
        --hi;
    qint64 total = 0;
    for (int v : histogram)
        if (v > 0)
            total += v;
    if (total < 1)
        return;
    // Share and the kept share compared exactly: kept / total × 10000 against share × 10000.
    const qint64 target = std::llround(share * 10000.0);
    const auto entry = [&](qint64 i) -> qint64 { return std::max(histogram[i], 0); };
    const auto keepsShare = [&](qint64 kept) { return kept * 10000 >= target * total; };
    qint64 kept = total;
    // Ends are trimmed in turn, the low end on even turns. An end is dropped only while what is
    // left still holds the share; when that end cannot go, the other is tried, and when neither
    // can, the stretch stays. Example: {0,1,5,3,1} with share 0.8 has total 10, drops value 1
    // (kept 9), then value 4 (kept 8), and stops at "2-3".
    for (int k = 0; lo <= hi && kept * 10000 > target * total; ++k) {
        const bool lowFirst = k % 2 == 0;
        const qint64 first = lowFirst ? lo : hi;
        const qint64 other = lowFirst ? hi : lo;
        if (keepsShare(kept - entry(first))) {
            kept -= entry(first);
            lowFirst ? ++lo : --hi;
        } else if (keepsShare(kept - entry(other))) {
            kept -= entry(other);
            lowFirst ? --hi : ++lo;
        } else {
            break;
        }
    }
    // A share of 0 lets every entry be dropped, which leaves lo past hi and an empty result.
    if (lo > hi)
        return;
    if (mode == 1) {
        QStringList values;
        // Values inside the stretch that have no occurrences are left out of the mode 1 list.
        for (qint64 i = lo; i <= hi; ++i)
            if (histogram[i] > 0)
                values << QString::number(i);
        result = values.join(QLatin1Char(','));
    } else {
        result = QStringLiteral("%1-%2").arg(lo).arg(hi);
    }
}
