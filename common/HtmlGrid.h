#pragma once
// The tables of an HTML page as one grid of cells, for a table view: the pages the program writes
// (statistics tables, validation reports) hold a caption, then one or more tables, and run to
// hundreds of thousands of cells, more than a rich-text layout lays out in reasonable time. The
// reader knows what those pages use: rows and cells with their spans, "bgcolor", "align", "nowrap"
// and "width", <font color>, <b>, <br> and character entities. Consecutive tables are stacked into
// the same grid; text between them becomes a row of its own across the grid.

#include <QString>
#include <QStringView>

#include <vector>

struct THtmlGridCell {
    int Row = 0;
    int Column = 0;
    int RowSpan = 1;
    int ColumnSpan = 1;
    QString Text;       // lines separated by '\n', runs of white space as one space
    QString Background; // as the page gives it ("#F3F3F3", "red"); empty for none
    QString Color;      // the first <font color> of the cell
    bool Bold = false;  // <b>, <strong> or <th> anywhere in the cell
    bool NoWrap = false;
    char Align = 'l';   // 'l', 'c' or 'r'
    int Width = 0;      // the "width" attribute in pixels, 0 without
    bool Across = false; // text between tables: spans the whole grid
};

struct THtmlGrid {
    QString Head; // the HTML of the body before the first table (the caption)
    QString Tail; // the HTML after the last table
    int Rows = 0;
    int Columns = 0;
    int Tables = 0;
    std::vector<THtmlGridCell> Cells; // in page order
    // The cell covering (Row, Column), or null for a hole of the table.
    const THtmlGridCell *At(int row, int column) const;
    // The page as text: the head's text, then each row's cells separated by tabs, each row on its
    // own line, then the tail's text.
    QString PlainText() const;

    std::vector<int> Index; // Rows * Columns entries: the index of the covering cell or -1
};

THtmlGrid ParseHtmlGrid(QStringView page);

// The text of an HTML fragment: tags dropped, <br> and block ends as line breaks, entities decoded.
QString HtmlFragmentText(QStringView html);
