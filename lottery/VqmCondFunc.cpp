// The condition metrics and parsers of TVqmFunc: routines that answer one question about one bet
// with data from outside the bet (omission values, earlier draws, grade lists, position sets).
#include "VqmFunc.h"

#include "DrawHistory.h"
#include "StrConv.h"
#include "TextCodec.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace {

// The value of number N in a per-number array (entry 0 for number 1), or nothing.
const int *ValueOf(const TArrInteger &values, uint8_t n)
{
    // Number 0 and any number past the array's end give null, so callers skip them instead of
    // reading outside the array.
    return n >= 1 && size_t(n) <= values.size() ? &values[n - 1] : nullptr;
}

bool InGapSet(TNumSet64 set, uint8_t gap)
{
    return InSet64(set, gap);
}

} // namespace

// Sums the omission values of the numbers at the selected positions. For example, with bet {3, 7}
// and values[2] = 4, values[6] = 1, both positions selected give 5. A number without an entry adds
// nothing.
int TVqmFunc::MissTotal(const TArrInteger &values, const TByteArrayChip &bet, QStringView mask)
{
    int sum = 0;
    for (size_t i = 0; i < bet.size(); ++i)
        if (MaskSelects(mask, qsizetype(i)))
            if (const int *v = ValueOf(values, bet[i]))
                sum += *v;
    return sum;
}

int TVqmFunc::CountMissInRange(const TByteArrayChip &bet, const TArrInteger &values, int lo, int hi,
                               QStringView mask)
{
    int count = 0;
    for (size_t i = 0; i < bet.size(); ++i) {
        if (!MaskSelects(mask, qsizetype(i)))
            continue;
        const int *v = ValueOf(values, bet[i]);
        // The stored omission is compared by its low byte.
        const int low = v ? static_cast<uint8_t>(*v) : -1;
        // A number without an entry never counts, even for a negative lo, because v is null there.
        // A stored 260 compares as 4.
        if (v && low >= lo && low <= hi)
            ++count;
    }
    return count;
}

// Every position of the reference goes into one bit set. The result is the largest distance from a
// bet number to its nearest reference number.
int TVqmFunc::Skewness(const TByteArrayChip &bet, const TByteArrayChip &reference)
{
    return SkewnessMasked(TBetSpan::Of(bet), MaskedSet(reference, kAllPositions), kAllPositions);
}

int TVqmFunc::SkewnessMasked(const TByteArrayChip &bet, const TByteArrayChip &reference, QStringView mask)
{
    const TPosMask positions = ParsePosMask(mask);
    return SkewnessMasked(TBetSpan::Of(bet), MaskedSet(reference, positions), positions);
}

int TVqmFunc::MissTotal(const std::array<int, 60> &row, const TBetSpan &bet, TPosMask mask)
{
    int sum = 0;
    for (int i = 0; i < bet.len && i < 64; ++i) {
        const uint8_t n = bet.a[i];
        if (((mask >> i) & 1u) && n >= 1 && n <= 60)
            sum += row[n - 1];
    }
    return sum;
}

// The result is the largest, over the selected positions, of the distance to the nearest reference
// number. An empty reference set leaves 1000 for every selected position.
int TVqmFunc::SkewnessMasked(const TBetSpan &bet, uint64_t referenceSet, TPosMask mask)
{
    int result = 0;
    for (int i = 0; i < bet.len && i < 64; ++i) {
        if (!((mask >> i) & 1u))
            continue;
        const int n = bet.a[i];
        // The nearest reference number is n itself or the next set bit on either side.
        int nearest = 1000;
        if (n < 64 && ((referenceSet >> n) & 1u)) {
            nearest = 0;
        } else {
            // Example: reference {5, 12} and n = 9. The part above is set >> 10, whose lowest bit
            // is 2, giving 3. The part below holds 5, giving 9 − 5 = 4. Nearest is 3.
            const uint64_t above = n < 63 ? referenceSet >> (n + 1) : 0;
            if (above)
                nearest = std::countr_zero(above) + 1;
            // For n of 64 or more, the whole reference set lies below n.
            const uint64_t below = n < 64 ? referenceSet & ((uint64_t(1) << n) - 1) : referenceSet;
            if (below)
                nearest = std::min(nearest, n - (63 - std::countl_zero(below)));
        }
        result = std::max(result, nearest);
    }
    return result;
}

// Numbers of 64 and up and positions past 63 are dropped. A number given twice sets one bit.
uint64_t TVqmFunc::MaskedSet(const TByteArrayChip &numbers, TPosMask mask)
{
    uint64_t set = 0;
    for (size_t i = 0; i < numbers.size() && i < 64; ++i)
        if (((mask >> i) & 1u) && numbers[i] < 64)
            set |= uint64_t(1) << numbers[i];
    return set;
}

// Only ids 603 and 604 give a value. Over the selected positions, 603 folds |r − n| and 604 adds.
// For bet {3, 8, 5}, 603 gives 3, 5, 0 → 0 and 604 gives 16. Positions stop at the shorter of mask
// and bet.
int TVqmFunc::ComboValue(int id, QStringView mask, const TByteArrayChip &bet)
{
    if (id != 603 && id != 604)
        return 0;
    int r = 0;
    const qsizetype positions = std::min<qsizetype>(mask.size(), qsizetype(bet.size()));
    for (qsizetype p = 0; p < positions; ++p) {
        if (!MaskSelects(mask, p))
            continue;
        r = id == 603 ? std::abs(r - bet[p]) : r + bet[p];
    }
    return r;
}

int TVqmFunc::PosModCount(const TByteArrayChip &bet, int m, const TArrModSet &sets)
{
    // A modulus below 1 counts nothing, so % never runs with zero.
    if (m < 1)
        return 0;
    int count = 0;
    // Position p counts when bet[p] % m is in sets[p]. Positions beyond the shorter of bet and
    // sets are not looked at.
    for (size_t p = 0; p < bet.size() && p < sets.size(); ++p)
        if (InSet64(sets[p], bet[p] % m))
            ++count;
    return count;
}

// Gap p lies before position p, and gap 0 wraps from the last number past CodeMax to the first.
// With CodeMax 21 and bet {2, 5, 20}, the gaps are 2 (numbers 21 and 1), 2 and 14. Only the first
// CodeCount numbers are used, and a shorter bet gives no gaps.
TByteArrayChip TVqmFunc::CircularGaps(const TByteArrayChip &bet, const TLotBaseRule &zone)
{
    const int n = zone.CodeCount;
    if (n < 1 || bet.size() < size_t(n))
        return {};
    TByteArrayChip gaps(n);
    gaps[0] = static_cast<uint8_t>(bet[0] + zone.CodeMax - bet[n - 1] - 1);
    for (int p = 1; p < n; ++p)
        gaps[p] = static_cast<uint8_t>(bet[p] - bet[p - 1] - 1);
    return gaps;
}

int TVqmFunc::GapCountInSet(const TByteArrayChip &bet, TNumSet64 gapSet, const TLotBaseRule &zone)
{
    const TByteArrayChip gaps = CircularGaps(bet, zone);
    return int(std::count_if(gaps.begin(), gaps.end(), [gapSet](uint8_t g) { return InGapSet(gapSet, g); }));
}

int TVqmFunc::GapCountMasked(const TByteArrayChip &bet, TNumSet64 gapSet, QStringView mask, const TLotBaseRule &zone)
{
    const TByteArrayChip gaps = CircularGaps(bet, zone);
    const qsizetype n = qsizetype(gaps.size());
    const auto sel = [mask](qsizetype position1) { return MaskSelects(mask, position1 - 1); };
    int count = 0;
    // p counts from 1 here, as MaskSelects is given p − 1. Gap p is the one ending at position p.
    for (qsizetype p = 1; p <= n; ++p) {
        if (!InGapSet(gapSet, gaps[p - 1]))
            continue;
        bool ends;
        if (p == 1)
            ends = sel(1) && sel(n); // the wrap joins the last and the first number
        else if (p < n)
            ends = sel(p - 1) && sel(p);
        else
            ends = sel(n);
        count += ends;
    }
    return count;
}

// Each number adds the grade of the first entry that holds it. A number in no entry adds 0.
int TVqmFunc::GradeSum(const TByteArrayChip &bet, const TArrCodeGrade &grades)
{
    int sum = 0;
    for (uint8_t n : bet) {
        const auto entry = std::find_if(grades.begin(), grades.end(),
                                        [n](const TCodeGradeEntry &e) { return InSet64(e.Numbers, n); });
        if (entry != grades.end())
            sum += entry->Grade;
    }
    return sum;
}

int TVqmFunc::PartnerHits(QStringView code, QStringView key, QStringView partners)
{
    // −1 separates a code whose text lacks the key from one with zero common numbers. An empty key
    // always gives −1.
    if (key.isEmpty() || !code.contains(key))
        return -1;
    const TByteArrayChip a = CodeToBytes(code);
    const TByteArrayChip b = CodeToBytes(partners);
    return CommonCount(a, int(a.size()), b, int(b.size()));
}

bool TVqmFunc::FitsPosSets(const TByteArrayChip &bet, const TPosSets &sets)
{
    return FitsPosSets(TBetSpan::Of(bet), sets);
}

bool TVqmFunc::FitsPosSets(const TBetSpan &bet, const TPosSets &sets)
{
    for (size_t p = 0; p < size_t(bet.len); ++p) {
        const uint8_t n = bet.a[p];
        // A 0 at a position is passed over. Any other number must be in that position's set, so a
        // nonzero number past the seventh position rejects the bet.
        if (n == 0)
            continue;
        if (p >= sets.size() || !sets[p].test(n))
            return false;
    }
    return true;
}

QString TVqmFunc::UnionOfTwoCodes(QStringView a, QStringView b)
{
    // Both codes mark one zeroed table, so FlagsToCode writes the numbers of either.
    TFlagTable flags{};
    SetCodeFlags(a, flags, 1);
    SetCodeFlags(b, flags, 1);
    return FlagsToCode(flags);
}

QString TVqmFunc::UnionOfCodes(const QString &text)
{
    TFlagTable flags{};
    const QStringList items = text.split(QLatin1Char(','));
    // Only the first kPosSetCount comma items are merged; later items are ignored.
    for (qsizetype i = 0; i < items.size() && i < kPosSetCount; ++i)
        SetCodeFlags(items[i], flags, 1);
    return FlagsToCode(flags);
}

void TVqmFunc::ParseCodeShotSet(const QString &line, TCodeShotSet &set, const IDrawHistory *draws,
                                const QString &issue)
{
    // A leading "D" or "K" and the one separator after it are cut. For example,
    // "D|YYYYYYY:G1YC:2-7" leaves "YYYYYYY:G1YC:2-7". Any other line is read whole as the body.
    set.IsDelete = line.startsWith(QLatin1Char('D'));
    const bool prefixed = line.startsWith(QLatin1Char('D')) || line.startsWith(QLatin1Char('K'));
    ParseCodeShotBody(prefixed ? line.mid(2) : line, set, draws, issue);
}

void TVqmFunc::ParseCodeShotBody(const QString &body, TCodeShotSet &set, const IDrawHistory *draws,
                                 const QString &issue)
{
    // Code is cleared first so that a line that fails carries no earlier draw. Name and the other
    // fields keep their earlier values on such a line.
    set.Code.clear();
    const qsizetype colon = body.indexOf(QLatin1Char(':'));
    // A missing ":" or one at the start gives no name and ends the parse.
    if (colon < 1)
        return;
    set.Name = body.left(colon);
    const QString rest = body.mid(colon + 1, 100);
    // "G1YC:" — the group's ":" is the fifth character.
    if (rest.indexOf(QLatin1Char(':')) != 4)
        return;
    // Trace of "G1YC:2-7": the digit "1" gives IssuesBack 1, "YC" gives Kind 0, and "2-7" gives
    // hits 2 to 7. Without draws, Code stays empty.
    set.IssuesBack = StrToInt(QStringView(rest).mid(1, 1));
    if (draws)
        set.Code = CodeToBytes(draws->ResultBefore(issue, set.IssuesBack));
    const QStringView kind = QStringView(rest).mid(2, 2);
    // Any kind other than YC, JO or ZH becomes 3.
    set.Kind = kind == u"YC" ? 0 : kind == u"JO" ? 1 : kind == u"ZH" ? 2 : 3;
    const QStringView range = QStringView(rest).mid(5, 100);
    const qsizetype dash = range.indexOf(QLatin1Char('-'));
    set.MinHits = StrToInt(dash < 0 ? QStringView() : range.left(dash));
    set.MaxHits = StrToInt(range.mid(dash + 1, 10));
}

TArrCodeGrade TVqmFunc::ParseCodeGrades(const QString &text)
{
    TArrCodeGrade grades;
    // Text without "=" after its first character gives no grades.
    if (text.indexOf(QLatin1Char('=')) < 1)
        return grades;
    for (const QString &raw : text.split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        TCodeGradeEntry entry;
        if (!item.isEmpty()) {
            // The first character is the grade. The numbers are two-digit fields from index 2,
            // every third character. For "1=03 05 12" (10 characters), count = 9 / 3 = 3, reading
            // "03", "05" and "12". Numbers outside 0..63 are dropped.
            entry.Grade = static_cast<uint8_t>(StrToInt(QStringView(item).left(1)));
            const qsizetype count = (item.size() - 2 + 1) / 3;
            for (qsizetype i = 0; i < count; ++i) {
                const int n = StrToInt(QStringView(item).mid(2 + 3 * i, 2));
                if (n >= 0 && n <= 63)
                    entry.Numbers |= TNumSet64(1) << n;
            }
        }
        // An empty item still adds an entry, with grade 0 and no numbers, so later entries keep
        // their places.
        grades.push_back(entry);
    }
    return grades;
}

TByteSet TVqmFunc::ParseByteSet(const QString &text)
{
    TByteSet set;
    QString lines = text;
    // Commas and line breaks both separate values. Values outside 0..255 are left out.
    lines.replace(QLatin1Char(','), QLatin1Char('\n'));
    for (const QString &line : TextCodec::SplitLines(lines)) {
        const int n = StrToInt(line);
        if (n >= 0 && n <= 255)
            set.set(n);
    }
    return set;
}

TPosSets TVqmFunc::ParsePosSets(const QString &text)
{
    TPosSets sets;
    // The added comma lets the last item be found like the others. For example, "1 2,5" gives
    // sets[0] = {1, 2} and sets[1] = {5}. Positions without an item stay empty.
    const QString all = text + QLatin1Char(',');
    qsizetype start = 0;
    for (int p = 0; p < kPosSetCount; ++p) {
        const qsizetype comma = all.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            break;
        const QString item = all.mid(start, comma - start).trimmed();
        start = comma + 1;
        for (const QString &number : item.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = StrToInt(number);
            // Numbers outside 0..63 are ignored, as are items past the seventh.
            if (n >= 0 && n <= 63)
                sets[p].set(n);
        }
    }
    return sets;
}
