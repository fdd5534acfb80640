#pragma once
// The feature metrics of a bet or a draw: every metric id with its Chinese name (a stored format:
// condition texts in filter plans carry the names), the number kinds they rest on, and the value of
// each metric for a whole bet or for the positions a mask selects. Filter runs evaluate these for
// every bet, so names are turned into ids once, bets are decoded once (TFastBet) and kinds are
// number masks prepared per lottery (TKindMasks).

#include "CPBaseFunc.h"
#include "FastBet.h"
#include "VqmCondFunc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// The system's prime set: 1 and 57 count as prime everywhere; numbers above 63 never do.
constexpr TNumSet64 MakePrimeSet()
{
    TNumSet64 set = 0;
    for (int n : {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 57, 59})
        set |= TNumSet64(1) << n;
    return set;
}
constexpr TNumSet64 kPrimeSet = MakePrimeSet();
constexpr bool InPrimeSet(int n)
{
    return n >= 0 && n < 64 && ((kPrimeSet >> n) & 1u);
}

// Number kinds: 0 odd, 1 even, 2 big (at least BigCodeMin), 3 small, 4 prime (the system's set,
// which counts 1 and 57), 5 big odd, 6 small odd, 7 big even, 8 small even, 9..11 last digit in
// route 0 {0,3,6,9}, 1 {1,4,7}, 2 {2,5,8}. Any other kind holds no number.
constexpr int kNumberKindCount = 12;

// The numbers 0..63 of each kind, for one smallest big number.
struct TKindMasks
{
    std::array<uint64_t, kNumberKindCount> mask{};
    int bigCodeMin = 0;
};

// How many numbers of a bet lie on each line of a number grid: entry k (1..8) for row k or column
// k, counted from the top and from the left; entry 0 is not used.
struct TLineCounts
{
    std::array<uint8_t, 9> RowCount{};
    std::array<uint8_t, 9> ColCount{};
};

struct TMetricName
{
    int id;
    QString name;
};

class IDrawHistory;

class TVqmFunc : public TCPBaseFunc
{
public:
    TVqmFunc() = delete;

    // --- the table ---
    // Exact, case-sensitive comparison of the whole text; −1 for a name not in the table.
    static int MetricIdByName(const QString &name);
    // Every name of the table in id order, the metrics with a value, the condition families and
    // the charts of the filters' conditions.
    static const QList<TMetricName> &MetricNames();
    // A filter's chart under the filter's name; the filter catalogue registers each filter's
    // chart as the program starts (a name already in the table is kept).
    static void RegisterFilterChart(int id, const QString &filterName);
    // The ids that have a value (1–12, 21–32, 41–46, 61, 63–67, 71).
    static const QList<int> &PlainMetricIds();
    // The 35 whole-bet features the windows offer (sums, counts, runs, AC value, extremes, gaps,
    // tail groups), in the order they list them.
    static const QStringList &FeatureMetricNames();

    // --- values by id: 0 for an id without a value ---
    static int MetricValue(int id, const TByteArrayChip &bet, const TKindMasks &kinds);
    static int MetricValueMasked(int id, const TByteArrayChip &bet, QStringView mask, const TKindMasks &kinds);
    // The same for a prepared bet and mask (what a filter run calls per bet).
    static int MetricValue(int id, const TBetSpan &bet, const TKindMasks &kinds);
    static int MetricValueMasked(int id, const TBetSpan &bet, TPosMask mask, const TKindMasks &kinds);

    // --- number kinds ---
    // The masks of the lottery whose smallest big number is BigCodeMin (the session's BigCodeMin);
    // the last ones asked for on a thread are kept, so asking again costs a copy.
    static TKindMasks KindMasksFor(int bigCodeMin);

    // The sum of the bet's numbers (id 21).
    static int CodeSum(const TByteArrayChip &bet) { return KindFreeValue(21, bet); }

    // --- feature strings (BigCodeMin: the smallest big number, for kind 1) ---
    // The feature character of one number; Out is left as it is for a kind without one (7 and
    // anything outside 0..9).
    static void EigenChar(uint8_t number, int kind, int bigCodeMin, QString &out);
    // The same as '0', '1' or '2', or 0 for a kind without one.
    static char EigenCharWith(int number, int kind, int bigCodeMin);
    static QString EigenString(const TByteArrayChip &bet, int kind, int bigCodeMin);
    // Condition 111: every pattern character that is not "*" equals the feature character of the
    // number at its position; a pattern shorter than the bet fails; an empty bet matches.
    static bool MatchEigenPattern(const TByteArrayChip &bet, QStringView pattern, int kind, int bigCodeMin);

    // --- condition metrics on outside data (VqmCondFunc.cpp) ---
    // 501: sum of Values[n − 1] over the selected numbers (numbers without a value add 0).
    static int MissTotal(const TArrInteger &values, const TByteArrayChip &bet, QStringView mask);
    // 502: selected positions whose value, taken modulo 256, lies in Lo..Hi.
    static int CountMissInRange(const TByteArrayChip &bet, const TArrInteger &values, int lo, int hi,
                                QStringView mask);
    // 601: the largest over the bet's numbers of the smallest distance to a number of Reference
    // (1000 when Reference is empty; 0 for an empty bet).
    static int Skewness(const TByteArrayChip &bet, const TByteArrayChip &reference);
    // Only selected positions count, on both sides.
    static int SkewnessMasked(const TByteArrayChip &bet, const TByteArrayChip &reference, QStringView mask);

    // --- the same on a prepared bet and mask (what a filter run calls per bet) ---
    // 501 over an omission row (entry n − 1 for number n).
    static int MissTotal(const std::array<int, 60> &row, const TBetSpan &bet, TPosMask mask);
    // 601 against the set of the reference's numbers at the selected positions (MaskedSet).
    static int SkewnessMasked(const TBetSpan &bet, uint64_t referenceSet, TPosMask mask);
    // The numbers below 64 at the selected positions, as a set.
    static uint64_t MaskedSet(const TByteArrayChip &numbers, TPosMask mask);
    // 603 (R := |R − a(p)|) and 604 (R := R + a(p)) along the selected positions, from R = 0; 0 for
    // any other id. Mask characters beyond the bet are not read.
    static int ComboValue(int id, QStringView mask, const TByteArrayChip &bet);
    // 605: positions p whose remainder a(p) mod M is in Sets[p] (remainders above 63 never count).
    static int PosModCount(const TByteArrayChip &bet, int m, const TArrModSet &sets);
    // The circular gaps of a bet of the zone's CodeCount numbers: gap 1 wraps from the last number
    // over CodeMax to the first; empty for a bet of fewer numbers.
    static TByteArrayChip CircularGaps(const TByteArrayChip &bet, const TLotBaseRule &zone);
    // 606: circular gaps whose size is in the set.
    static int GapCountInSet(const TByteArrayChip &bet, TNumSet64 gapSet, const TLotBaseRule &zone);
    // A gap counts when both its ends are selected; the last gap needs only the last position.
    static int GapCountMasked(const TByteArrayChip &bet, TNumSet64 gapSet, QStringView mask, const TLotBaseRule &zone);
    // 573: sum of the grades of the bet's numbers.
    static int GradeSum(const TByteArrayChip &bet, const TArrCodeGrade &grades);
    // 581: −1 when Key is not part of Code; else how many numbers of Code are in Partners.
    static int PartnerHits(QStringView code, QStringView key, QStringView partners);
    // Every non-zero number a(p) lies in set p; an empty bet fits.
    static bool FitsPosSets(const TByteArrayChip &bet, const TPosSets &sets);
    static bool FitsPosSets(const TBetSpan &bet, const TPosSets &sets);
    // The numbers of A or B as an ascending code text.
    static QString UnionOfTwoCodes(QStringView a, QStringView b);
    // The union of the first seven comma-separated code texts (the positions of positional entry).
    static QString UnionOfCodes(const QString &text);

    // --- number grids (VqmGrid.cpp) ---
    // The range's numbers laid out on a square of GridSide rows and columns, row by row (square
    // layout) or winding outwards from the centre (spiral layout); a cell holds a number or 0. Rows
    // and columns are 1-based in line tokens ("R2", "C5") and counts, 0-based in the grid. The
    // spiral layout exists up to 8 × 8 (empty beyond).
    static int GridSide(int codeMin, int codeMax);
    static void BuildSquareGrid(int codeMin, int codeMax, TArrByteArrChip &grid);
    static void BuildSpiralGrid(int codeMin, int codeMax, TArrByteArrChip &grid);
    // The first cell, row by row, that holds Number; Row and Col untouched when none does.
    static bool FindInGrid(int number, const TArrByteArrChip &grid, int &row, int &col);
    static void GridLineCounts(const TByteArrayChip &bet, const TArrByteArrChip &grid, TLineCounts &counts);
    // "R" k for every row k with two or more numbers, then "C" k for such a column, k = 1..8 in turn.
    static QString HotLines(const TLineCounts &counts);
    // The numbers of the range on a row or column holding two or more numbers, as a code text.
    static QString HotLineCodes(int codeMin, int codeMax, const TArrByteArrChip &grid, const TLineCounts &counts);
    // Numbers of the bet on a row or column named in the token list (two characters a token). On
    // the square layout a number's place comes from its distance to CodeMin, as in BuildSquareGrid.
    static int CountInSquareLines(const TByteArrayChip &bet, QStringView tokens, int side, int codeMin);
    static int CountInGridLines(const TByteArrayChip &bet, QStringView tokens, const TArrByteArrChip &grid);
    // Columns and rows of the square layout without a number of the bet. The last row is not
    // counted when side × side − side equals the range's size (CodeMax for a range from 1): it then
    // holds no number of the range.
    static int EmptySquareCols(const TByteArrayChip &bet, int side, int codeMin);
    static int EmptySquareRows(const TByteArrayChip &bet, int side, int codeMin, int codeMax);
    // The same on a grid; a row that begins with an empty cell is never counted as empty.
    static int EmptyGridCols(const TByteArrayChip &bet, const TArrByteArrChip &grid);
    static int EmptyGridRows(const TByteArrayChip &bet, const TArrByteArrChip &grid);
    // Whether the empty-row counts look at row Row (0-based) of the square layout or of a grid.
    static bool SquareRowCounted(int row, int side, int codeMin, int codeMax);
    static bool GridRowCounted(const TArrByteArrChip &grid, int row);

    // --- condition parsers (malformed numbers raise EConvertError) ---
    // 552. A line that does not have the shape leaves the fields after the point where it stops as
    // they were; Code is always cleared first. The compared draw is the one IssuesBack issues
    // before Issue in Draws (none without Draws). The line's "D|"/"K|" prefix sets IsDelete;
    // ParseCodeShotBody takes a line without it (IsDelete is left as it is).
    static void ParseCodeShotSet(const QString &line, TCodeShotSet &set, const IDrawHistory *draws,
                                 const QString &issue);
    static void ParseCodeShotBody(const QString &body, TCodeShotSet &set, const IDrawHistory *draws,
                                  const QString &issue);
    // 573: "1=01 02,2=03 04"; empty unless the text holds "=" after its first character.
    static TArrCodeGrade ParseCodeGrades(const QString &text);
    // A comma list of numbers; 0..255 join the set.
    static TByteSet ParseByteSet(const QString &text);
    // Seven comma-separated items of blank-separated numbers ("01 02 03,,05 10"); 0..63 kept.
    static TPosSets ParsePosSets(const QString &text);

private:
    // The value of an id that reads no number kind.
    static int KindFreeValue(int id, const TByteArrayChip &bet);
};

// Several whole-bet metrics of one bet at a time, the ids read once: a bet whose numbers rise
// (TBetSpan::ascending, as bet files hold them) has its values from short walks over its numbers
// and a few operations on its set, only those the ids read and without a branch on the numbers;
// any other bet has each value from MetricValue. The values are always MetricValue's.
class TMetricBatch
{
public:
    TMetricBatch() = default;
    TMetricBatch(std::vector<int> ids, const TKindMasks &kinds);
    size_t Count() const { return m_ids.size(); }
    // Values[i] := MetricValue(ids[i], bet, kinds) for every i below Count().
    void Values(const TBetSpan &bet, int *values) const;
    // The ranges CountOutside checks, Count() of each: id i's value belongs in [lo[i], hi[i]]
    // (none does when lo[i] > hi[i]); one outside with hard[i] set rejects the bet.
    void SetRanges(const int *lo, const int *hi, const unsigned char *hard);
    // How many ids' values lie outside their ranges, each checked as it is found, without keeping
    // the values; rejected := one of them has hard set.
    int CountOutside(const TBetSpan &bet, bool &rejected) const;

private:
    std::vector<int> m_ids;
    TKindMasks m_kinds;
    unsigned m_parts = 0; // the parts of a rising bet's values that the ids read
    uint64_t m_want[2] = {0, 0}; // the ids a rising bet's walk gives, as bits
    // The ranges in item order, and by id for the walk: a value V of the id's first item is
    // outside when unsigned(V - From) > Span. Items the walk does not check (another item of the
    // same id, an empty range, an id without a walk) are Rest, checked one by one.
    std::vector<int> m_lo, m_hi;
    std::vector<unsigned char> m_hard;
    std::vector<int> m_from;
    std::vector<unsigned> m_span;
    std::vector<unsigned char> m_hardOf;
    std::vector<size_t> m_rest;
};

// The masked metrics of one bet at a time for a filter whose many lines share a few masks:
// Value is MetricValueMasked, but the numbers a mask selects from a rising bet are gathered once
// per bet into the mask's room (Room, given out once per mask when the lines are read; up to 16),
// not once per line. The selections belong to the last rising bet asked about (a bet is told apart
// by its set), so one object serves one thread.
class TMaskedMetrics
{
public:
    // Forgets every mask (the lines are read again).
    void Clear();
    // The room of a mask (the same for the same mask); 0 when all are taken: the mask's numbers
    // are then gathered for every value.
    int Room(TPosMask mask);
    // MetricValueMasked(id, bet, mask, kinds); a room that is not the mask's is taken as 0.
    int Value(int id, const TBetSpan &bet, TPosMask mask, int room, const TKindMasks &kinds);

private:
    struct TKept
    {
        TPosMask mask = 0;
        int len = 0;
        uint64_t bits = 0;
        bool simple = true;
        uint8_t numbers[64];
    };
    static constexpr int kKept = 17; // room 0 and 16 masks
    TKept m_kept[kKept];
    int m_count = 1;      // rooms given out
    unsigned m_made = 0;  // which rooms hold the selection of the bet below
    uint64_t m_bits = 0;  // the rising bet the selections are of
    int m_len = -1;
};
