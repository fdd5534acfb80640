// The number grids: square and spiral layouts, line tokens, hot lines and empty lines.
#include "VqmFunc.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Turns a blank-separated code string into the byte array the grid functions take, so each case
// can be written as two-digit numbers.
TByteArrayChip Bet(const char16_t *code)
{
    return TCPBaseFunc::CodeToBytes(code);
}

// The grid as rows of blank-separated numbers.
QStringList Rows(const TArrByteArrChip &grid)
{
    // Each row becomes one string with the numbers joined by single blanks; unfilled cells print
    // as 0. An empty grid gives an empty list.
    QStringList rows;
    for (const TByteArrayChip &row : grid) {
        QStringList cells;
        for (uint8_t n : row)
            cells << QString::number(n);
        rows << cells.join(u' ');
    }
    return rows;
}

// Wraps the out-parameter builder so a grid can be built inline in an expectation; the square
// helper below does the same.
TArrByteArrChip Spiral(int codeMin, int codeMax)
{
    TArrByteArrChip grid;
    TVqmFunc::BuildSpiralGrid(codeMin, codeMax, grid);
    return grid;
}

TArrByteArrChip Square(int codeMin, int codeMax)
{
    TArrByteArrChip grid;
    TVqmFunc::BuildSquareGrid(codeMin, codeMax, grid);
    return grid;
}

TEST(VqmGrid, SideIsTheCeilingOfTheRootOfTheNumberCount)
{
    // The side is the smallest n with n·n at least the count of numbers: 1..30 has 30 numbers and
    // 6·6 = 36, 1..37 needs 7, 5..20 has 16 and gives 4, and the empty range 1..0 gives 0.
    const struct {
        int codeMin, codeMax, side;
    } cases[] = {{1, 30, 6}, {1, 33, 6}, {1, 36, 6}, {1, 37, 7}, {1, 25, 5}, {1, 26, 6}, {1, 64, 8},
                 {1, 1, 1},  {5, 20, 4}, {1, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TVqmFunc::GridSide(c.codeMin, c.codeMax), c.side) << c.codeMin << ".." << c.codeMax;
}

TEST(VqmGrid, SquareLayoutFillsRowByRowFromCodeMin)
{
    // The 30 numbers fill five rows of six from 1, so the sixth row of the 6 × 6 grid keeps its
    // zeros. A range from 5 starts its first cell at 5.
    EXPECT_EQ(Rows(Square(1, 30)), (QStringList{"1 2 3 4 5 6", "7 8 9 10 11 12", "13 14 15 16 17 18",
                                                "19 20 21 22 23 24", "25 26 27 28 29 30", "0 0 0 0 0 0"}));
    EXPECT_EQ(Rows(Square(5, 20)), (QStringList{"5 6 7 8", "9 10 11 12", "13 14 15 16", "17 18 19 20"}));
    EXPECT_EQ(Rows(Square(1, 7)), (QStringList{"1 2 3", "4 5 6", "7 0 0"}));
}

TEST(VqmGrid, SpiralLayoutWindsOutwardsFromTheCentre)
{
    // 1 sits at row 3, column 3, and the walk goes left, up, right, then down with ever longer
    // legs (2 left of 1, 3 above 2, 4 and 5 to the right). The sixth leg stops at 30, so the top
    // row stays zero; 31..33 would fill it from the left.
    EXPECT_EQ(Rows(Spiral(1, 30)), (QStringList{"0 0 0 0 0 0", "30 13 14 15 16 17", "29 12 3 4 5 18",
                                                "28 11 2 1 6 19", "27 10 9 8 7 20", "26 25 24 23 22 21"}));
    EXPECT_EQ(Rows(Spiral(1, 33)).front(), QStringLiteral("31 32 33 0 0 0"));
    EXPECT_EQ(Rows(Spiral(1, 25)), (QStringList{"13 14 15 16 17", "12 3 4 5 18", "11 2 1 6 19", "10 9 8 7 20",
                                                "25 24 23 22 21"}));
    EXPECT_EQ(Rows(Spiral(1, 4)), (QStringList{"3 4", "2 1"}));
    EXPECT_EQ(Rows(Spiral(1, 64)).front(), QStringLiteral("57 58 59 60 61 62 63 64"));
    EXPECT_EQ(Rows(Spiral(1, 64)).back(), QStringLiteral("50 49 48 47 46 45 44 43"));
    // Beyond 8 × 8 there is no spiral.
    EXPECT_TRUE(Spiral(1, 65).empty());
}

TEST(VqmGrid, FindInGridGivesTheFirstCellRowByRow)
{
    const TArrByteArrChip grid = Spiral(1, 30);
    // Starting from -7 shows whether a failed search writes to row and col; it must leave both as
    // they were.
    int row = -7;
    int col = -7;
    EXPECT_TRUE(TVqmFunc::FindInGrid(1, grid, row, col));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 3);
    EXPECT_TRUE(TVqmFunc::FindInGrid(30, grid, row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    row = col = -7;
    EXPECT_FALSE(TVqmFunc::FindInGrid(31, grid, row, col));
    EXPECT_EQ(row, -7);
    EXPECT_EQ(col, -7);
}

TEST(VqmGrid, HotLinesAreTheLinesWithTwoOrMoreNumbers)
{
    const TArrByteArrChip grid = Spiral(1, 30);
    TLineCounts counts;
    // In the spiral, 3 4 5 lie on row index 2 and 2 1 6 on row index 3, but the counts sit one
    // place higher (RowCount[3] = 3, RowCount[4] = 3, RowCount[5] = 1 for 7). Tokens use that
    // 1-based index. Lines with two or more numbers are named in index order, row before column:
    // R3 C3, R4 C4, then C5. The codes are every number from 1 to 30 on those lines, ascending and
    // two-digit.
    TVqmFunc::GridLineCounts(Bet(u"01 02 03 04 05 06 07"), grid, counts);
    EXPECT_EQ(counts.RowCount, (std::array<uint8_t, 9>{0, 0, 0, 3, 3, 1, 0, 0, 0}));
    EXPECT_EQ(counts.ColCount, (std::array<uint8_t, 9>{0, 0, 0, 2, 2, 3, 0, 0, 0}));
    EXPECT_EQ(TVqmFunc::HotLines(counts), QStringLiteral("R3C3R4C4C5"));
    EXPECT_EQ(TVqmFunc::HotLineCodes(1, 30, grid, counts),
              QStringLiteral("01 02 03 04 05 06 07 08 09 11 12 14 15 16 18 19 22 23 24 28 29"));

    // Counts are cleared first; numbers not on the grid count nowhere.
    TVqmFunc::GridLineCounts(Bet(u"13 31 45"), grid, counts);
    // Only 13 is on the grid, on row index 1, so RowCount[2] = 1. No line reaches two, so both
    // strings are empty.
    EXPECT_EQ(counts.RowCount, (std::array<uint8_t, 9>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TVqmFunc::HotLines(counts), QString());
    EXPECT_EQ(TVqmFunc::HotLineCodes(1, 30, grid, counts), QString());
}

TEST(VqmGrid, CountInLinesCountsEachNumberOnANamedRowOrColumnOnce)
{
    const struct {
        const char16_t *bet;
        const char16_t *tokens;
        int count;
    } square[] = {
        {u"01 03 06 07 12 30", u"R1", 3},   // row 1 holds 1..6
        {u"01 03 06 07 08 30", u"R1C2", 4}, // 8 sits in column 2
        {u"01 03 06 07 08 30", u"R1C", 3},  // a single last character is no token
        {u"01 02 07 08", u"R1C1C2", 4},     // 1 is on R1 and C1 and counts once
        {u"25 26 30", u"R5C6", 3},
        {u"01 02", u"", 0},
        {u"01 02", u"r1", 0},
    };
    // With side 6 from 1, R1 holds 1..6 and C2 holds 2, 8, 14 and so on. In R1C1C2 the 1 matches
    // both R1 and C1 but is counted once: 1, 2, 7 and 8 give 4. A lowercase token matches nothing.
    for (const auto &c : square)
        EXPECT_EQ(TVqmFunc::CountInSquareLines(Bet(c.bet), c.tokens, 6, 1), c.count) << QString::fromUtf16(c.tokens).toStdString();

    // The square place comes from the distance to CodeMin, as in the square layout.
    EXPECT_EQ(TVqmFunc::CountInSquareLines(Bet(u"05 06 09"), u"R1", 4, 5), 2);
    EXPECT_EQ(TVqmFunc::CountInSquareLines(Bet(u"05 06 09"), u"C1", 4, 5), 2);

    const TArrByteArrChip spiral = Spiral(1, 30);
    EXPECT_EQ(TVqmFunc::CountInGridLines(Bet(u"01 02 03 04 05 06 07"), u"R3", spiral), 3);
    // C5 holds 5, 6 and 7, and R4 (the row 2 1 6) adds 1 and 2. The 6 is on both lines, so the
    // count is 5.
    EXPECT_EQ(TVqmFunc::CountInGridLines(Bet(u"01 02 03 04 05 06 07"), u"C5R4", spiral), 5);
    EXPECT_EQ(TVqmFunc::CountInGridLines(Bet(u"31 32"), u"R1", spiral), 0);
}

TEST(VqmGrid, EmptyLinesOfTheSquareLayout)
{
    const struct {
        const char16_t *bet;
        int codeMax;
        int side;
        int emptyRows;
        int emptyCols;
    } cases[] = {
        // Six rows for 30 numbers: the sixth holds none and is not counted.
        {u"01 02 03 04 05 06", 30, 6, 4, 0},
        {u"01 07 13 19 25", 30, 6, 0, 5},
        {u"08 15", 30, 6, 3, 4},
        // For 29 numbers the rule does not apply, so the empty sixth row counts.
        {u"01 02 03 04 05 06", 29, 6, 5, 0},
        {u"01 05 09 13", 16, 4, 0, 3},
        {u"", 30, 6, 5, 6},
    };
    for (const auto &c : cases) {
        const TByteArrayChip bet = Bet(c.bet);
        // The empty bet gives five empty rows, because the unused sixth row is not counted for 30
        // numbers, and six empty columns, because every column holds numbers.
        EXPECT_EQ(TVqmFunc::EmptySquareRows(bet, c.side, 1, c.codeMax), c.emptyRows) << QString::fromUtf16(c.bet).toStdString();
        EXPECT_EQ(TVqmFunc::EmptySquareCols(bet, c.side, 1), c.emptyCols) << QString::fromUtf16(c.bet).toStdString();
    }
    // Numbers placed from CodeMin: 5..20 on four rows.
    EXPECT_EQ(TVqmFunc::EmptySquareRows(Bet(u"05 09"), 4, 5, 20), 2);
    EXPECT_EQ(TVqmFunc::EmptySquareCols(Bet(u"05 09"), 4, 5), 3);
    // 30 numbers from 2 (or from 0) fill five rows as 1..30 do: the sixth is not counted either.
    EXPECT_EQ(TVqmFunc::EmptySquareRows(Bet(u"02 03 04 05 06 07"), 6, 2, 31), 4);
    EXPECT_EQ(TVqmFunc::EmptySquareRows(Bet(u"00 01 02 03 04 05"), 6, 0, 29), 4);
}

TEST(VqmGrid, EmptyLinesOfAGridNeverCountARowThatBeginsEmpty)
{
    // The spiral of 30 leaves its top row all zeros, so rows are counted from the second. Every
    // column holds at least one number.
    const TArrByteArrChip spiral = Spiral(1, 30);
    const struct {
        const char16_t *bet;
        int emptyRows;
        int emptyCols;
    } cases[] = {
        {u"01 02 03 04 05 06 07", 2, 3}, // rows 2 and 6 are empty; the top row (31..36) never counts
        {u"13 14 15 16 17 30", 4, 0},
        {u"", 5, 6},
    };
    for (const auto &c : cases) {
        // For 1..7 the bet covers row indices 2 to 4 and column indices 2 to 4. Rows 1 and 5 are
        // empty, along with columns 0, 1 and 5.
        EXPECT_EQ(TVqmFunc::EmptyGridRows(Bet(c.bet), spiral), c.emptyRows) << QString::fromUtf16(c.bet).toStdString();
        EXPECT_EQ(TVqmFunc::EmptyGridCols(Bet(c.bet), spiral), c.emptyCols) << QString::fromUtf16(c.bet).toStdString();
    }
}

} // namespace
