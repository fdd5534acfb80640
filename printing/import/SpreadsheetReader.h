#pragma once
// Reading the first sheet of a workbook: ".xls" through FreeXL, ".xlsx" through libzip and
// QXmlStreamReader. A workbook is outside input, so every unpacked part, the rows, columns and
// cells read are capped, and every failure comes back as one user-facing text.

#include <QString>

#include <memory>
#include <optional>

class TSpreadsheet
{
public:
    static constexpr int MaxRows = 100000;
    // The columns of the format (XFD), and the cells a sheet may hold: a bet list of MaxRows rows
    // reads a few columns of each, so ten a row is room enough. Empty cells count too.
    static constexpr int MaxColumns = 16384;
    static constexpr qint64 MaxCells = qint64(MaxRows) * 10;
    static constexpr qint64 MaxPartBytes = 64 * 1024 * 1024;

    virtual ~TSpreadsheet() = default;
    // Opens FileName by its content (an OLE2 ".xls" or a zip ".xlsx"); on failure returns null
    // and sets Error to a message for the window.
    static std::unique_ptr<TSpreadsheet> Open(const QString &fileName, QString &error);
    // The text of a cell of the first sheet, rows and columns from 1; nullopt for an empty cell.
    virtual std::optional<QString> Cell(int row, int column) const = 0;
    // The number of rows the sheet holds (the last row with a cell).
    virtual int RowCount() const = 0;
};
