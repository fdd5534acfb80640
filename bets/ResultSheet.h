#pragma once
// The worksheet of the output window: a head of seven merged lines, a title row "序号", "第1位" ...,
// then one row per bet (single bets first, then compound bets) with its number and one position
// per column. Rows and columns count from 1, as the sheet shows them. The layout is worked out
// here, row by row, and written as an .xlsx file.

#include "ResultOutput.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct TSheetColumn
{
    int Column = 0;
    double Width = 0;
};

// A line of the head, merged across the columns of the bets.
struct TSheetMerge
{
    int Row = 0;
    QString Text;
    int Colour = 0; // index of the default palette; 0: none
};

struct TSheetRow
{
    int Row = 0;
    double Height = 0;       // points; 0: the sheet's default
    int Colour = 0;          // over the columns of the bets
    bool TextFormat = false; // number format "@"
    QVariantList Cells;      // from column 1 on: text, a number, or an invalid value for an empty cell
};

class TResultSheet
{
public:
    static constexpr int kTitleRow = 8;
    static constexpr int kMaxRows = 1048576; // rows of a worksheet
    static constexpr double kFontSize = 9;
    static constexpr int kTitleColour = 40;
    static constexpr int kStripeColour = 34;

    // Positions: numbers of a single bet (front plus back). A first single bet in comma form sends
    // every single bet to the compound bets.
    TResultSheet(const TBetInfo &head, QStringList singles, QStringList compounds, int positions);

    // The texts a bet spreads over its position columns: a bet of numbers one number per column,
    // a positional text one position per column.
    static QStringList PositionTexts(const QString &bet);
    // "A", "B", ... for column 1, 2, ...
    static QString ColumnLetter(int column);
    // RGB of an index of the default palette this sheet uses.
    static unsigned PaletteColour(int index);

    int LastColumn() const { return m_positions + 1; }
    int RowCount() const { return kTitleRow + int(m_singles.size() + m_compounds.size()); }
    bool Fits() const { return qint64(kTitleRow) + m_singles.size() + m_compounds.size() <= kMaxRows; }
    std::vector<TSheetColumn> Columns() const;
    std::vector<TSheetMerge> Merges() const; // rows 1..7
    TSheetRow Row(int row) const;            // the title row and the rows of the bets

    // Writes the sheet to FileName through a file beside it that is renamed into place. False, with
    // the reason in Error, when it does not fit or cannot be written.
    bool Write(const QString &fileName, QString *error = nullptr) const;

private:
    TBetInfo m_head;
    QStringList m_singles;
    QStringList m_compounds;
    int m_positions;
};
