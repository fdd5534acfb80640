/*
 * Lays the lottery's number range out on a square or a spiral grid and scores how many numbers of
 * a bet fall on named rows and columns, or how many rows or columns the bet leaves empty. Prepare
 * builds a TGridLayout through the virtual BuildLayout, and the two filters differ only in that
 * method. The layout stores each number's row and column and each line's number set, so
 * CompileLine turns tokens such as "R1C3" into one 64-bit mask and LineValue needs one popcount
 * for a simple bet. The charts compute the same counts through TVqmFunc directly, and the spiral
 * chart can also count against the hot lines of the draw before.
 */
#include "Filter_Range.h"

#include "CondParse.h"
#include "SampleFit.h"
#include "VqmFunc.h"
#include "VqmResult.h"

#include <algorithm>
#include <bit>

namespace {

// Stored in line.kind; it picks the branch of LineValue.
enum TRangeKind { kTokens = 0, kEmptyRows = 1, kEmptyCols = 2 };

// Numbers from 64 up lie outside the 64-bit sets: they are never placed and never counted.
constexpr int kNumbers = 64;

} // namespace

// ---- TGridLayout --------------------------------------------------------------------------------

TGridLayout TGridLayout::FromGrid(int codeMin, int codeMax, TArrByteArrChip grid, bool square)
{
    TGridLayout out;
    out.CodeMin = codeMin;
    out.CodeMax = codeMax;
    // -1 marks a number with no place, so Place fails for it, also when the grid is rejected
    // below.
    out.Row.fill(-1);
    out.Col.fill(-1);
    const int side = int(grid.size());
    // A rejected grid returns before Side and Grid are set.
    if (side < 1 || side > kMaxSide)
        return out;
    out.Side = side;
    out.Grid = std::move(grid);
    // Every number is looked up as the counting routines of the statistics look it up, so the
    // filter, its window and the charts of its assistant agree.
    for (int n = std::max(codeMin, 0); n <= codeMax && n < kNumbers; ++n) {
        int row = 0;
        int col = 0;
        if (!TVqmFunc::FindInGrid(n, out.Grid, row, col))
            continue;
        out.Row[size_t(n)] = int8_t(row);
        out.Col[size_t(n)] = int8_t(col);
        out.RowNumbers[size_t(row)] |= uint64_t(1) << n;
        out.ColNumbers[size_t(col)] |= uint64_t(1) << n;
    }
    // Every column below side is counted, but a row only when the square or grid routine counts
    // it, so the empty-row count can skip rows that the empty-column count does not.
    for (int r = 0; r < side; ++r) {
        const bool counted = square ? TVqmFunc::SquareRowCounted(r, side, codeMin, codeMax)
                                    : TVqmFunc::GridRowCounted(out.Grid, r);
        if (counted)
            out.CountedRows |= 1u << r;
        out.CountedCols |= 1u << r;
    }
    return out;
}

TGridLayout TGridLayout::Square(int codeMin, int codeMax)
{
    // A side too large skips building the grid and hands FromGrid an empty one, which it rejects.
    if (TVqmFunc::GridSide(codeMin, codeMax) > kMaxSide)
        return FromGrid(codeMin, codeMax, {}, true);
    TArrByteArrChip grid;
    TVqmFunc::BuildSquareGrid(codeMin, codeMax, grid);
    return FromGrid(codeMin, codeMax, std::move(grid), true);
}

TGridLayout TGridLayout::Spiral(int codeMin, int codeMax)
{
    TArrByteArrChip grid;
    TVqmFunc::BuildSpiralGrid(codeMin, codeMax, grid);
    return FromGrid(codeMin, codeMax, std::move(grid), false);
}

bool TGridLayout::Place(int number, int &row, int &col) const
{
    // False for numbers outside 0..63 and for numbers the grid did not place; row and col are then
    // left untouched.
    if (number < 0 || number >= kNumbers || Row[size_t(number)] < 0)
        return false;
    row = Row[size_t(number)];
    col = Col[size_t(number)];
    return true;
}

uint64_t TGridLayout::NumbersOn(QStringView tokens) const
{
    uint64_t numbers = 0;
    for (qsizetype at = 0; at + 1 < tokens.size(); at += 2) {
        const QChar kind = tokens[at];
        const int line = tokens[at + 1].unicode() - u'1';
        if (line < 0 || line >= Side)
            continue;
        if (kind == QLatin1Char('R'))
            numbers |= RowNumbers[size_t(line)];
        else if (kind == QLatin1Char('C'))
            numbers |= ColNumbers[size_t(line)];
    }
    return numbers;
}

int TGridLayout::CountOn(const TBetSpan &bet, uint64_t numbers) const
{
    // Simple bets go through the precomputed bits; otherwise each entry counts, repeats included,
    // and numbers from 64 up count nothing.
    if (bet.simple)
        return std::popcount(bet.bits & numbers);
    int count = 0;
    for (int i = 0; i < bet.len; ++i)
        count += bet.a[i] < kNumbers && ((numbers >> bet.a[i]) & 1u) ? 1 : 0;
    return count;
}

namespace {

int EmptyLines(const TBetSpan &bet, const std::array<int8_t, 64> &lineOf, uint32_t counted)
{
    uint32_t used = 0;
    for (int i = 0; i < bet.len; ++i) {
        const uint8_t n = bet.a[i];
        if (n < kNumbers && lineOf[n] >= 0)
            used |= 1u << lineOf[n];
    }
    // Example: side 3 with all rows counted (0b111) and a bet in rows 0 and 2 (used 0b101) gives
    // one empty row.
    return std::popcount(counted & ~used);
}

} // namespace

int TGridLayout::EmptyRows(const TBetSpan &bet) const
{
    return EmptyLines(bet, Row, CountedRows);
}

int TGridLayout::EmptyCols(const TBetSpan &bet) const
{
    return EmptyLines(bet, Col, CountedCols);
}

// ---- TRangeBaseFilter ---------------------------------------------------------------------------

bool TRangeBaseFilter::Prepare(const TFilterContext &context)
{
    Sets.clear();
    // The layout is built before the base compiles lines, because CompileLine reads it through
    // NumbersOn; an invalid layout fails without compiling any line.
    m_layout = BuildLayout(context.Lottery.RuleA.CodeMin, context.Lottery.RuleA.CodeMax);
    if (m_layout.IsValid() && TSupFilter::Prepare(context))
        return true;
    Sets.clear();
    m_compiled.clear();
    return false;
}

bool TRangeBaseFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    // The lines carry no prefix: the tokens stand first.
    const QStringView text = Lines.at(line.line);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Rejects a line without ":" and one with empty tokens.
    if (colon < 1)
        return false;
    const QStringView tokens = text.left(colon);
    int min = 0;
    int max = 0;
    if (!CondParse::ReadMinMax(text.mid(colon + 1), min, max))
        return false;
    line.deleteLine = false;
    line.lo = min;
    line.hi = max;
    // Example: "R0" and "C0" pass as empty-line counts, while "R0C1" or "X0" fail instead of being
    // read as line number 0.
    if (tokens.size() >= 2 && tokens[1] == QLatin1Char('0')) {
        // Only the two empty-line counts have "0" for a line number.
        if (tokens == u"R0")
            line.kind = kEmptyRows;
        else if (tokens == u"C0")
            line.kind = kEmptyCols;
        else
            return false;
    } else {
        line.kind = kTokens;
        // Tokens that name no line give an empty mask, so the line's value is always 0.
        line.numbers = m_layout.NumbersOn(tokens);
    }
    Sets.push_back({tokens.toString(), min, max});
    return true;
}

int TRangeBaseFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TRangeBaseFilter::LineValue(line, b); });
}

int TRangeBaseFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    switch (line.kind) {
    case kEmptyRows: return m_layout.EmptyRows(bet.bet);
    case kEmptyCols: return m_layout.EmptyCols(bet.bet);
    default: return m_layout.CountOn(bet.bet, line.numbers);
    }
}

int TRangeBaseFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    return FitCompiledLines(lines, sample, TFitAnchor::FirstColon, 0);
}

// ---- the two grids ------------------------------------------------------------------------------

TRangeFilter::TRangeFilter()
{
    Name = Descriptor().Name;
}

TGridLayout TRangeFilter::BuildLayout(int codeMin, int codeMax) const
{
    // The grid returned here is the only difference between the two filters.
    return TGridLayout::Square(codeMin, codeMax);
}

TScrewFilter::TScrewFilter()
{
    Name = Descriptor().Name;
}

TGridLayout TScrewFilter::BuildLayout(int codeMin, int codeMax) const
{
    return TGridLayout::Spiral(codeMin, codeMax);
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart of the square layout: the draw's numbers on the lines the parameter names, or its
// empty rows ("R0") or columns.
class TRangeChart : public TFilterChart
{
public:
    bool Read(const QString &, const TLotBaseRule &rule) override
    {
        // The side is fixed when the parameter is read, from the rule's range.
        m_side = TVqmFunc::GridSide(rule.CodeMin, rule.CodeMax);
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        const QString &param = draw.Param;
        const TByteArrayChip &x = draw.Numbers;
        const TLotBaseRule &rule = draw.Rule;
        // As in CompileLine, a second character '0' means an empty-line count; any first letter
        // other than 'R' counts columns.
        if (param.size() >= 2 && param[1] == u'0')
            return param[0] == u'R' ? TVqmFunc::EmptySquareRows(x, m_side, rule.CodeMin, rule.CodeMax)
                                    : TVqmFunc::EmptySquareCols(x, m_side, rule.CodeMin);
        return TVqmFunc::CountInSquareLines(x, param, m_side, rule.CodeMin);
    }

private:
    int m_side = 0;
};

// The chart of the spiral layout: the same, or with "热线码" the draw's numbers on the hot lines
// of the draw before (the first draw of the range only seeds them; "(含特码)" counts the special
// number in), the hot lines' numbers being the companion line.
class TScrewChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &rule) override
    {
        TVqmFunc::BuildSpiralGrid(rule.CodeMin, rule.CodeMax, m_spiral);
        m_hotLines = param.contains(QStringLiteral("热线码"));
        m_withSpecial = param.contains(QStringLiteral("(含特码)"));
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &companion) override
    {
        const QString &param = draw.Param;
        const TByteArrayChip &x = draw.Numbers;
        if (!m_hotLines) {
            if (param.size() >= 2 && param[1] == u'0')
                return param[0] == u'R' ? TVqmFunc::EmptyGridRows(x, m_spiral) : TVqmFunc::EmptyGridCols(x, m_spiral);
            return TVqmFunc::CountInGridLines(x, param, m_spiral);
        }
        std::optional<int> u;
        // The first draw has no draw before it: it returns no value and only seeds m_previousText.
        if (!m_previousText.isEmpty()) {
            TLineCounts lines;
            TVqmFunc::GridLineCounts(m_previous, m_spiral, lines);
            const QString hotCodes = TVqmFunc::HotLineCodes(draw.Rule.CodeMin, draw.Rule.CodeMax, m_spiral, lines);
            u = TVqmFunc::CountInGridLines(x, TVqmFunc::HotLines(lines), m_spiral);
            // The companion value is the number of codes on the hot lines.
            companion = TVqmResult::CodeCount(hotCodes);
        }
        // Stored after counting, so each draw is measured against the one before it; with "(含特码)"
        // the special result is appended and the text is trimmed.
        m_previousText = m_withSpecial ? (draw.Text + u' ' + draw.Draw().ResultA2).trimmed() : draw.Text;
        m_previous = TVqmResult::CodesToBytes(m_previousText);
        return u;
    }

private:
    TArrByteArrChip m_spiral;
    bool m_hotLines = false;
    bool m_withSpecial = false;
    TByteArrayChip m_previous; // the draw before and its text
    QString m_previousText;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TRangeFilter::Descriptor()
{
    // Built once on the first call; the constructor copies its name.
    static const TFilterDescriptor d{.Name = QStringLiteral("行列组合过滤"),
                                    .Order = 20,
                                    .Panel = {19, 1, QStringLiteral("行列组合")},
                                    .Create = MakeFilter<TRangeFilter>,
                                    .ChartId = 571,
                                    .Chart = MakeChart<TRangeChart>};
    return d;
}

const TFilterDescriptor &TScrewFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("江恩螺旋过滤"),
                                    .Order = 21,
                                    .Panel = {20, 1, QStringLiteral("江恩螺旋")},
                                    .Create = MakeFilter<TScrewFilter>,
                                    .ChartId = 572,
                                    .Chart = MakeChart<TScrewChart>};
    return d;
}

namespace {

// Both filters register when this file's statics are initialised, each with its descriptor
// function.
const TFilterRegistration kRangeFilterRegistration(TRangeFilter::Descriptor);
const TFilterRegistration kScrewFilterRegistration(TScrewFilter::Descriptor);

} // namespace
