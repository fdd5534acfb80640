/*
 * Small text helpers over Qt strings: matching last digits against patterns, sorting and
 * deduplicating characters, 1-based search and lists of numbers. Parsing of codes is passed on to
 * TCPBaseFunc.
 */
#include "LotFunc.h"

#include "CPBaseFunc.h"

#include <algorithm>

int TLotFunc::TailPatternHits(QStringView digits, QStringView patterns)
{
    // Split keeps empty items, so an empty item matches nothing. Example: digits "125", patterns
    // "1*,2,9": '1' and '*' give two hits, '2' one hit, '9' none, so 3. A repeated character in an
    // item counts each time.
    const QList<QStringView> items = patterns.split(QLatin1Char(','));
    int hits = 0;
    for (qsizetype i = 0; i < digits.size() && i < items.size(); ++i)
        for (QChar c : items[i])
            if (c == QLatin1Char('*') || c == digits[i])
                ++hits;
    return hits;
}

// Duplicates go first, then the rest is sorted: "3131" gives "13".
QString TLotFunc::UniqueSortedChars(QStringView text)
{
    QString out;
    for (QChar c : text)
        if (!out.contains(c))
            out += c;
    return SortChars(out);
}

QString TLotFunc::SortChars(QStringView text)
{
    QString out = text.toString();
    // Ordered by UTF-16 code unit.
    std::sort(out.begin(), out.end(), [](QChar a, QChar b) { return a.unicode() < b.unicode(); });
    return out;
}

int TLotFunc::FindText(QStringView sub, QStringView text)
{
    return FindTextFrom(sub, text, 1);
}

int TLotFunc::FindTextFrom(QStringView sub, QStringView text, int start)
{
    if (sub.isEmpty())
        return 0;
    // Start is 1-based and values below 1 count as 1. FindTextFrom("b", "abcb", 3) searches from
    // index 2, finds index 3 and returns 4.
    const qsizetype at = text.indexOf(sub, std::max(start, 1) - 1);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

QString TLotFunc::NumberRangeList(int from, int to, QStringView separator)
{
    QString out;
    // A 64-bit counter, so that a To of the largest int still ends the loop. From above To gives
    // an empty text; (3, 5, ",") gives "3,4,5".
    for (qint64 i = from; i <= to; ++i) {
        if (i > from)
            out += separator;
        out += QString::number(i);
    }
    return out;
}

TByteArrayChip TLotFunc::CodeToBytes(QStringView code)
{
    return TCPBaseFunc::CodeToBytes(code);
}

int TLotFunc::CodeCountOf(QStringView code)
{
    return TCPBaseFunc::CodeCountOf(code);
}

int TLotFunc::MaskToFlags(QStringView mask, std::array<bool, 7> &flags)
{
    int count = 0;
    for (int p = 0; p < 7; ++p) {
        flags[p] = MaskSelects(mask, p);
        // Each flag adds 0 or 1 to the count.
        count += flags[p];
    }
    return count;
}

QString TLotFunc::TailDigits(QStringView code)
{
    QString out;
    const int count = TCPBaseFunc::CodeCountOf(code);
    for (int i = 1; i <= count; ++i)
        out += TCPBaseFunc::CodeAt(code, i).mid(1, 1);
    return out;
}
