#pragma once
// The grid filters: the numbers of zone A laid out on a square grid filled row by row
// (行列组合过滤, TRangeFilter) or on the spiral that winds outwards from 1 at its centre
// (江恩螺旋过滤, TScrewFilter). A line "R1R3C2:1-3" bounds how many numbers of the bet lie on the
// named rows and columns (a number on both counts once); "R0:1-2" bounds how many rows, "C0:0-1" how
// many columns hold no number of the bet. Every line is a keep line; there is no "D"/"K" prefix.

#include "Filter.h"
#include "FilterCatalog.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// A grid as the filters count with it and their windows draw it: built by the layout routine, and
// for each number below 64 the row and column of the cell the routine's lookup finds it in.
struct TGridLayout
{
    static constexpr int kMaxSide = 8;

    int Side = 0;
    int CodeMin = 1;
    int CodeMax = 0;
    TArrByteArrChip Grid;
    // 0-based row and column of number n, −1 for a number not on the grid (or not in the zone).
    std::array<int8_t, 64> Row{};
    std::array<int8_t, 64> Col{};
    // Bit n: number n lies on that row (column).
    std::array<uint64_t, kMaxSide> RowNumbers{};
    std::array<uint64_t, kMaxSide> ColNumbers{};
    // Bit r: an empty-row (empty-column) count looks at row r (column r).
    uint32_t CountedRows = 0;
    uint32_t CountedCols = 0;

    // The square layout (a number's place from its distance to CodeMin) and the spiral layout of
    // the zone. A zone of more than 64 numbers has no grid (Side 0 ... no number placed).
    static TGridLayout Square(int codeMin, int codeMax);
    static TGridLayout Spiral(int codeMin, int codeMax);

    bool IsValid() const { return Side >= 1 && Side <= kMaxSide; }
    // True and the 0-based row and column of Number when it lies on the grid.
    bool Place(int number, int &row, int &col) const;
    // The numbers lying on a row or column named by the two-character tokens of the list
    // ("R1".."R8", "C1".."C8"; other pairs and a single last character name nothing).
    uint64_t NumbersOn(QStringView tokens) const;
    // Rows (columns) the empty-line counts look at that hold none of the numbers.
    int EmptyRows(const TBetSpan &bet) const;
    int EmptyCols(const TBetSpan &bet) const;
    // How many numbers of the bet lie on the named lines: each number once, a repeated one each time.
    int CountOn(const TBetSpan &bet, uint64_t numbers) const;

private:
    static TGridLayout FromGrid(int codeMin, int codeMax, TArrByteArrChip grid, bool square);
};

// One condition line as the filter read it.
struct TRangeFltSet
{
    QString Tokens; // the text before ":": tokens "R1".."C8", or "R0" / "C0"
    int MinHits = 0;
    int MaxHits = 0;
};

// The two grid filters; they differ only in their grid.
class TRangeBaseFilter : public TSupFilter
{
public:
    std::vector<TRangeFltSet> Sets; // one per condition line, in line order

    // A line without ":" at its second character or later, a range that does not read, tokens "x0"
    // other than "R0" and "C0", or a zone the grid cannot hold make it False.
    bool Prepare(const TFilterContext &context) override;
    // Each line's range after its first ":" from the sample.
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;

    // The grid of the last Prepare.
    const TGridLayout &Layout() const { return m_layout; }
    // The grid the filter counts with for a zone.
    virtual TGridLayout BuildLayout(int codeMin, int codeMax) const = 0;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    TRangeBaseFilter() = default;
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

    TGridLayout m_layout;
};

// 行列组合过滤: the square grid.
class TRangeFilter : public TRangeBaseFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TRangeFilter();
    // The grid's side after Prepare.
    int Side() const { return m_layout.Side; }
    TGridLayout BuildLayout(int codeMin, int codeMax) const override;
};

// 江恩螺旋过滤: the spiral grid.
class TScrewFilter : public TRangeBaseFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TScrewFilter();
    // The spiral grid after Prepare.
    const TArrByteArrChip &Grid() const { return m_layout.Grid; }
    TGridLayout BuildLayout(int codeMin, int codeMax) const override;
};
