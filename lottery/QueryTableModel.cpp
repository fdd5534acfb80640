/*
 * Holds one query's rows as copied values, one per configured column, for Qt views (data,
 * headerData) and for code (Value). Open reads every row before it touches the model, so a failing
 * query raises with the old rows still in place. DisplayRole applies the column's format and the
 * figure-group rule that shows a row's missing figures as unknown; EditRole gives the stored
 * value.
 */
#include "QueryTableModel.h"

#include "OleDate.h"
#include "StrConv.h"
#include "dmAdoBase.h"

#include <utility>

TQueryTableModel::TQueryTableModel(QList<TGridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

void TQueryTableModel::Open(SqlDatabase &db, const QString &sql, const QVariantList &params)
{
    TDbQuery query(db);
    query.OpenOrRaise(sql, params);
    QList<int> fields;
    for (const TGridColumn &c : m_columns)
        fields << query.FieldIndex(c.Field);
    QList<QVariantList> rows;
    for (; !query.Eof(); query.Next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int f : fields)
            row << (f < 0 ? QVariant() : query.Field(f));
        rows << row;
    }
    // Checked after the loop because an error can end it early; raising here leaves m_rows
    // untouched.
    if (query.Failed())
        query.RaiseLastError();
    // The reset wraps only the swap of complete rows, so views never see a half-filled table.
    beginResetModel();
    m_rows = std::move(rows);
    m_active = true;
    endResetModel();
}

QVariant TQueryTableModel::Value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    for (int c = 0; c < m_columns.size(); ++c) {
        // The first column whose field matches, ignoring case; a field shown twice gives its first
        // column.
        if (m_columns.at(c).Field.compare(field, Qt::CaseInsensitive) == 0)
            return m_rows.at(row).at(c);
    }
    return {};
}

int TQueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TQueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TQueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const QVariant &value = m_rows.at(index.row()).at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The unknown text replaces the formatted value, so a missing figure never shows as 0 or
        // 0.00.
        if (FiguresMissing(index.row(), index.column()))
            return UnknownText();
        return DisplayText(value, m_columns.at(index.column()).Format);
    case Qt::EditRole:
        return value;
    default:
        return {};
    }
}

bool TQueryTableModel::FiguresMissing(int row, int column) const
{
    const int group = m_columns.at(column).FigureGroup;
    if (group <= 0)
        return false;
    const QVariantList &values = m_rows.at(row);
    // Example: sales and prize columns in group 1. A row with sales 0 and prize NULL shows both as
    // 未知; with a prize of 500, neither is unknown and the sales show as 0.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).FigureGroup != group)
            continue;
        const QVariant &value = values.at(c);
        // A value that is not a number converts to 0 and so counts as missing.
        if (!value.isNull() && value.toDouble() != 0)
            return false;
    }
    return true;
}

const QString &TQueryTableModel::UnknownText()
{
    // Built once on first use and shared by every call.
    static const QString text = QStringLiteral("未知");
    return text;
}

QVariant TQueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).Title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString TQueryTableModel::DisplayText(const QVariant &value, TGridFormat format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool number = false;
    // A text that reads as a number is formatted like a number; any other value shows as stored.
    const double figure = value.toDouble(&number);
    if (!number)
        return DisplayText(value);
    switch (format) {
    case TGridFormat::Date:
        // A serial of 0 or below shows empty, so day zero itself never shows as a date.
        return figure > 0 ? OleDate::ToDateTime(figure).date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    case TGridFormat::TwoDecimals:
        return FormatFixed(figure, 2);
    default:
        return DisplayText(value);
    }
}

QString TQueryTableModel::DisplayText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}
