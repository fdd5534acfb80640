// The number grids of TVqmFunc: the square layout filled row by row and the spiral layout winding
// outwards from the centre, the line tokens of the row/column and spiral conditions, and the counts
// of numbers per line.
#include "VqmFunc.h"

#include <cmath>
#include <vector>

namespace {

// The spiral: 1 in the centre (row 5, column 5, both 1-based), 2 to its left, 3 above it, then
// clockwise outwards. Any s × s block around the centre holds exactly 1..s².
constexpr int kSpiral[8][8] = {
    {57, 58, 59, 60, 61, 62, 63, 64}, {56, 31, 32, 33, 34, 35, 36, 37}, {55, 30, 13, 14, 15, 16, 17, 38},
    {54, 29, 12, 3, 4, 5, 18, 39},     {53, 28, 11, 2, 1, 6, 19, 40},     {52, 27, 10, 9, 8, 7, 20, 41},
    {51, 26, 25, 24, 23, 22, 21, 42}, {50, 49, 48, 47, 46, 45, 44, 43},
};
constexpr int kMaxLine = 8;

// The 0-based row and column of a number on the square layout.
bool SquarePlace(int number, int side, int codeMin, int &row, int &col)
{
    const int at = number - codeMin;
    if (side < 1 || at < 0)
        return false;
    row = at / side;
    col = at % side;
    return true;
}

QString LineToken(QChar kind, int line)
{
    return kind + QString::number(line);
}

// True when Token is one of the two-character tokens of the list (a single last character is no token).
bool ListHasToken(QStringView tokens, const QString &token)
{
    for (qsizetype at = 0; at + 1 < tokens.size(); at += 2)
        if (tokens.mid(at, 2) == token)
            return true;
    return false;
}

int CountUnset(const std::vector<bool> &flags)
{
    int count = 0;
    for (bool f : flags)
        count += f ? 0 : 1;
    return count;
}

} // namespace

int TVqmFunc::GridSide(int codeMin, int codeMax)
{
    const int n = codeMax - codeMin + 1;
    if (n < 1)
        return 0;
    return static_cast<int>(std::lround(std::sqrt(double(n)) + 0.49999));
}

void TVqmFunc::BuildSquareGrid(int codeMin, int codeMax, TArrByteArrChip &grid)
{
    const int side = GridSide(codeMin, codeMax);
    grid.assign(side, TByteArrayChip(side, 0));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int n = codeMin + r * side + c;
            grid[r][c] = n <= codeMax ? static_cast<uint8_t>(n) : 0;
        }
}

void TVqmFunc::BuildSpiralGrid(int codeMin, int codeMax, TArrByteArrChip &grid)
{
    const int side = GridSide(codeMin, codeMax);
    if (side > kMaxLine) {
        grid.clear();
        return;
    }
    const int offset = 4 - side / 2; // 0-based row and column of the block's top left cell
    grid.assign(side, TByteArrayChip(side, 0));
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int n = kSpiral[r + offset][c + offset];
            grid[r][c] = n <= codeMax ? static_cast<uint8_t>(n) : 0;
        }
}

bool TVqmFunc::FindInGrid(int number, const TArrByteArrChip &grid, int &row, int &col)
{
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c)
            if (grid[r][c] == number) {
                row = static_cast<int>(r);
                col = static_cast<int>(c);
                return true;
            }
    return false;
}

void TVqmFunc::GridLineCounts(const TByteArrayChip &bet, const TArrByteArrChip &grid, TLineCounts &counts)
{
    counts = TLineCounts{};
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (!FindInGrid(n, grid, row, col))
            continue;
        if (row < kMaxLine)
            ++counts.RowCount[row + 1];
        if (col < kMaxLine)
            ++counts.ColCount[col + 1];
    }
}

QString TVqmFunc::HotLines(const TLineCounts &counts)
{
    QString out;
    for (int k = 1; k <= kMaxLine; ++k) {
        if (counts.RowCount[k] >= 2)
            out += LineToken(u'R', k);
        if (counts.ColCount[k] >= 2)
            out += LineToken(u'C', k);
    }
    return out;
}

QString TVqmFunc::HotLineCodes(int codeMin, int codeMax, const TArrByteArrChip &grid, const TLineCounts &counts)
{
    QString out;
    for (int n = codeMin; n <= codeMax; ++n) {
        int row = 0;
        int col = 0;
        if (!FindInGrid(n, grid, row, col))
            continue;
        const bool hot = (row < kMaxLine && counts.RowCount[row + 1] >= 2) ||
                         (col < kMaxLine && counts.ColCount[col + 1] >= 2);
        if (!hot)
            continue;
        if (!out.isEmpty())
            out += u' ';
        out += NumberText(n);
    }
    return out;
}

int TVqmFunc::CountInSquareLines(const TByteArrayChip &bet, QStringView tokens, int side, int codeMin)
{
    int count = 0;
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (SquarePlace(n, side, codeMin, row, col) &&
            (ListHasToken(tokens, LineToken(u'R', row + 1)) || ListHasToken(tokens, LineToken(u'C', col + 1))))
            ++count;
    }
    return count;
}

int TVqmFunc::CountInGridLines(const TByteArrayChip &bet, QStringView tokens, const TArrByteArrChip &grid)
{
    int count = 0;
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (FindInGrid(n, grid, row, col) &&
            (ListHasToken(tokens, LineToken(u'R', row + 1)) || ListHasToken(tokens, LineToken(u'C', col + 1))))
            ++count;
    }
    return count;
}

int TVqmFunc::EmptySquareCols(const TByteArrayChip &bet, int side, int codeMin)
{
    std::vector<bool> used(std::max(side, 0), false);
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (SquarePlace(n, side, codeMin, row, col))
            used[col] = true;
    }
    return CountUnset(used);
}

int TVqmFunc::EmptySquareRows(const TByteArrayChip &bet, int side, int codeMin, int codeMax)
{
    std::vector<bool> used(std::max(side, 0), false);
    for (int r = 0; r < side; ++r)
        used[r] = !SquareRowCounted(r, side, codeMin, codeMax);
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (SquarePlace(n, side, codeMin, row, col) && row < side)
            used[row] = true;
    }
    return CountUnset(used);
}

bool TVqmFunc::SquareRowCounted(int row, int side, int codeMin, int codeMax)
{
    // Numbers are placed from CodeMin, so the rule looks at the range's size: with CodeMin 1 it is
    // CodeMax, and a range of 30 numbers leaves the sixth row empty wherever it starts.
    return row < side - 1 || side * side - side != codeMax - codeMin + 1;
}

bool TVqmFunc::GridRowCounted(const TArrByteArrChip &grid, int row)
{
    return row >= 0 && size_t(row) < grid.size() && !grid[size_t(row)].empty() && grid[size_t(row)][0] != 0;
}

int TVqmFunc::EmptyGridCols(const TByteArrayChip &bet, const TArrByteArrChip &grid)
{
    std::vector<bool> used(grid.empty() ? 0 : grid.front().size(), false);
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (FindInGrid(n, grid, row, col) && col < static_cast<int>(used.size()))
            used[col] = true;
    }
    return CountUnset(used);
}

int TVqmFunc::EmptyGridRows(const TByteArrayChip &bet, const TArrByteArrChip &grid)
{
    std::vector<bool> used(grid.size(), false);
    for (size_t r = 0; r < grid.size(); ++r)
        used[r] = !GridRowCounted(grid, int(r));
    for (uint8_t n : bet) {
        int row = 0;
        int col = 0;
        if (FindInGrid(n, grid, row, col))
            used[row] = true;
    }
    return CountUnset(used);
}
