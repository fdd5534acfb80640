#pragma once
// A read-only table over the rows of one query: fixed columns (field, title, width), refilled each
// time the query is opened again. Grids show it; code reads its values by field name.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class SqlDatabase;

// How a column shows its values: as stored, a date kept as its day serial, a figure to two decimals.
enum class TGridFormat { AsStored, Date, TwoDecimals };

struct TGridColumn {
    QString Field;
    QString Title;
    int Width = 64;
    TGridFormat Format = TGridFormat::AsStored;
    // Above 0: the columns of this number hold figures a row may not carry (a draw's sales, its
    // prizes). Where all of them are 0 or NULL in a row, they show there as unknown, not as 0.
    int FigureGroup = 0;
};

class TQueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TQueryTableModel(QList<TGridColumn> columns, QObject *parent = nullptr);

    // Runs the statement and takes its rows; the fields of the columns are looked up by name.
    // Raises EDatabaseError and keeps the rows it had.
    void Open(SqlDatabase &db, const QString &sql, const QVariantList &params);
    // True once a statement has been opened.
    bool Active() const { return m_active; }

    const QList<TGridColumn> &Columns() const { return m_columns; }
    // The value of a row's field; invalid for NULL and for a field the grid does not show.
    QVariant Value(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What a figure a row does not carry shows as.
    static const QString &UnknownText(); // "未知"
    // How a value shows in a grid: NULL empty, reals with up to 15 significant digits.
    static QString DisplayText(const QVariant &value);
    // How a value shows in a column of Format: a date as "yyyy-MM-dd" (empty for none), a figure
    // rounded to two decimals.
    static QString DisplayText(const QVariant &value, TGridFormat format);

private:
    // True when Row carries none of the figures of the column's group.
    bool FiguresMissing(int row, int column) const;

    QList<TGridColumn> m_columns;
    QList<QVariantList> m_rows;
    bool m_active = false;
};
