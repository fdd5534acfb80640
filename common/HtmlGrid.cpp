#include "HtmlGrid.h"

#include <QHash>

#include <algorithm>

namespace {

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

bool IsNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_' || c == u':';
}

// One tag: its lower-case name ("td", "/td") and its attributes.
struct TTag {
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes; // lower-case names
    bool Has(QStringView name) const
    {
        for (const auto &[n, v] : Attributes)
            if (n == name)
                return true;
        return false;
    }
    QString Value(QStringView name) const
    {
        for (const auto &[n, v] : Attributes)
            if (n == name)
                return v;
        return QString();
    }
};

// Reads the tag opening at Page[At] ('<'); At moves past its '>'.
TTag ReadTag(QStringView page, qsizetype &at)
{
    TTag tag;
    const qsizetype n = page.size();
    qsizetype i = at + 1;
    const qsizetype nameStart = i;
    if (i < n && page[i] == u'/')
        ++i;
    while (i < n && IsNameChar(page[i]))
        ++i;
    tag.Name = page.mid(nameStart, i - nameStart).toString().toLower();
    while (i < n && page[i] != u'>') {
        if (!IsNameChar(page[i])) {
            ++i;
            continue;
        }
        const qsizetype a = i;
        while (i < n && IsNameChar(page[i]))
            ++i;
        QString name = page.mid(a, i - a).toString().toLower();
        qsizetype j = i;
        while (j < n && IsSpace(page[j]))
            ++j;
        QString value;
        if (j < n && page[j] == u'=') {
            ++j;
            while (j < n && IsSpace(page[j]))
                ++j;
            if (j < n && (page[j] == u'"' || page[j] == u'\'')) {
                const QChar quote = page[j];
                const qsizetype v = ++j;
                while (j < n && page[j] != quote)
                    ++j;
                value = page.mid(v, j - v).toString();
                if (j < n)
                    ++j;
            } else {
                const qsizetype v = j;
                while (j < n && !IsSpace(page[j]) && page[j] != u'>')
                    ++j;
                value = page.mid(v, j - v).toString();
            }
            i = j;
        }
        tag.Attributes.emplace_back(std::move(name), std::move(value));
    }
    at = i < n ? i + 1 : n;
    return tag;
}

// Decodes the entity at Page[At] ('&') into Out; At moves past it. An unknown one stays as text.
void ReadEntity(QStringView page, qsizetype &at, QString &out)
{
    static const QHash<QString, QChar> named = {
        {QStringLiteral("nbsp"), QChar(u' ')}, {QStringLiteral("amp"), QChar(u'&')},
        {QStringLiteral("lt"), QChar(u'<')},   {QStringLiteral("gt"), QChar(u'>')},
        {QStringLiteral("quot"), QChar(u'"')}, {QStringLiteral("apos"), QChar(u'\'')},
        {QStringLiteral("middot"), QChar(0xB7)}, {QStringLiteral("times"), QChar(0xD7)},
    };
    const qsizetype end = page.indexOf(u';', at);
    if (end > at + 1 && end - at <= 10) {
        const QStringView body = page.mid(at + 1, end - at - 1);
        if (body.startsWith(u'#')) {
            bool ok = false;
            const uint code = body.size() > 1 && (body[1] == u'x' || body[1] == u'X') ? body.mid(2).toUInt(&ok, 16)
                                                                                     : body.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
                at = end + 1;
                return;
            }
        } else if (const auto it = named.constFind(body.toString()); it != named.constEnd()) {
            out += *it;
            at = end + 1;
            return;
        }
    }
    out += u'&';
    ++at;
}

// Collects a cell's text: white space runs become one space, line breaks stay.
class TTextCollector
{
public:
    void Char(QChar c)
    {
        if (IsSpace(c)) {
            m_space = true;
            return;
        }
        if (m_space && !m_text.isEmpty() && !m_text.endsWith(u'\n'))
            m_text += u' ';
        m_space = false;
        m_text += c;
    }
    void Text(const QString &text)
    {
        for (QChar c : text)
            Char(c);
    }
    void Break()
    {
        m_text += u'\n';
        m_space = false;
    }
    QString Take()
    {
        // No trailing blanks at the ends of lines, no empty last lines.
        QString text = std::move(m_text);
        m_text.clear();
        m_space = false;
        while (text.endsWith(u'\n') || text.endsWith(u' '))
            text.chop(1);
        text.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
        return text;
    }

private:
    QString m_text;
    bool m_space = false;
};

char AlignOf(const QString &value, char fallback)
{
    const QString v = value.toLower();
    if (v == u"center" || v == u"middle")
        return 'c';
    if (v == u"right")
        return 'r';
    if (v == u"left")
        return 'l';
    return fallback;
}

int SpanOf(const TTag &tag, QStringView name)
{
    bool ok = false;
    const int span = tag.Value(name).toInt(&ok);
    return ok ? std::clamp(span, 1, 10000) : 1;
}

// Skips the element whose opening tag was just read (script, style, head) to its closing tag.
void SkipElement(QStringView page, qsizetype &at, const QString &name)
{
    const qsizetype end = page.indexOf(QString(QStringLiteral("</") + name), at, Qt::CaseInsensitive);
    if (end < 0) {
        at = page.size();
        return;
    }
    at = end;
    ReadTag(page, at);
}

bool IsBlockEnd(const QString &name)
{
    return name == u"/p" || name == u"/div" || name == u"/h1" || name == u"/h2" || name == u"/h3" ||
           name == u"/li" || name == u"p" || name == u"div";
}

} // namespace

const THtmlGridCell *THtmlGrid::At(int row, int column) const
{
    if (row < 0 || column < 0 || row >= Rows || column >= Columns)
        return nullptr;
    const int i = Index[size_t(row) * size_t(Columns) + size_t(column)];
    return i < 0 ? nullptr : &Cells[size_t(i)];
}

QString THtmlGrid::PlainText() const
{
    QString text = HtmlFragmentText(Head);
    if (!text.isEmpty())
        text += u'\n';
    for (int r = 0; r < Rows; ++r) {
        bool first = true;
        for (int c = 0; c < Columns; ++c) {
            const THtmlGridCell *cell = At(r, c);
            if (!cell || cell->Row != r || cell->Column != c)
                continue;
            if (!first)
                text += u'\t';
            first = false;
            text += cell->Text;
        }
        text += u'\n';
    }
    text += HtmlFragmentText(Tail);
    return text;
}

QString HtmlFragmentText(QStringView html)
{
    TTextCollector text;
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'<') {
            const TTag tag = ReadTag(html, i);
            if (tag.Name == u"script" || tag.Name == u"style" || tag.Name == u"head" || tag.Name == u"title")
                SkipElement(html, i, tag.Name);
            else if (tag.Name == u"br" || IsBlockEnd(tag.Name) || tag.Name == u"/tr")
                text.Break();
        } else if (c == u'&') {
            QString decoded;
            ReadEntity(html, i, decoded);
            text.Text(decoded);
        } else {
            text.Char(c);
            ++i;
        }
    }
    QString out = text.Take();
    while (out.startsWith(u'\n'))
        out.remove(0, 1);
    return out;
}

THtmlGrid ParseHtmlGrid(QStringView page)
{
    THtmlGrid grid;
    // The body, when the page has one.
    qsizetype i = 0;
    {
        const qsizetype body = page.indexOf(u"<body", 0, Qt::CaseInsensitive);
        if (body >= 0) {
            i = body;
            ReadTag(page, i);
        }
    }

    QString outside;              // HTML outside the tables since the last table
    int depth = 0;                // table nesting
    bool inRow = false;
    bool inCell = false;
    std::vector<int> spanLeft;    // per column: rows still covered from above
    int column = 0;
    QString rowBackground;
    char rowAlign = 'l';
    THtmlGridCell cell;
    TTextCollector text;
    size_t tableFirstCell = 0;

    const auto endCell = [&] {
        if (!inCell)
            return;
        inCell = false;
        cell.Text = text.Take();
        for (int c = cell.Column; c < cell.Column + cell.ColumnSpan; ++c) {
            if (size_t(c) >= spanLeft.size())
                spanLeft.resize(size_t(c) + 1, 0);
            spanLeft[size_t(c)] = cell.RowSpan;
        }
        column = cell.Column + cell.ColumnSpan;
        grid.Columns = std::max(grid.Columns, column);
        grid.Cells.push_back(std::move(cell));
        cell = THtmlGridCell();
    };
    const auto endRow = [&] {
        endCell();
        if (!inRow)
            return;
        inRow = false;
        for (int &left : spanLeft)
            if (left > 0)
                --left;
        ++grid.Rows;
    };
    // A row span ends with its table.
    const auto endTable = [&] {
        endRow();
        for (size_t k = tableFirstCell; k < grid.Cells.size(); ++k)
            grid.Cells[k].RowSpan = std::max(1, std::min(grid.Cells[k].RowSpan, grid.Rows - grid.Cells[k].Row));
        tableFirstCell = grid.Cells.size();
    };
    const auto startRow = [&](const TTag &tag) {
        endRow();
        inRow = true;
        column = 0;
        rowBackground = tag.Value(u"bgcolor");
        rowAlign = AlignOf(tag.Value(u"align"), 'l');
    };
    // Text between two tables becomes a row across the grid.
    const auto textRow = [&] {
        const QString between = HtmlFragmentText(outside);
        outside.clear();
        if (between.isEmpty())
            return;
        THtmlGridCell row;
        row.Row = grid.Rows++;
        row.Text = between;
        row.Across = true;
        grid.Cells.push_back(std::move(row));
    };

    while (i < page.size()) {
        const QChar c = page[i];
        if (c == u'<') {
            const qsizetype tagStart = i;
            const TTag tag = ReadTag(page, i);
            const QString &name = tag.Name;
            if (name == u"script" || name == u"style" || name == u"head" || name == u"title") {
                SkipElement(page, i, name);
                continue;
            }
            if (name == u"!--") {
                const qsizetype end = page.indexOf(u"-->", tagStart);
                i = end < 0 ? page.size() : end + 3;
                continue;
            }
            if (name == u"table") {
                if (depth++ == 0) {
                    if (grid.Tables == 0)
                        grid.Head = outside;
                    else
                        textRow();
                    outside.clear();
                    ++grid.Tables;
                    tableFirstCell = grid.Cells.size();
                    spanLeft.assign(spanLeft.size(), 0);
                    inRow = inCell = false;
                }
                continue;
            }
            if (name == u"/table") {
                if (depth > 0 && --depth == 0)
                    endTable();
                continue;
            }
            if (depth == 0) {
                if (name == u"/body" || name == u"/html")
                    break;
                outside += page.mid(tagStart, i - tagStart);
                continue;
            }
            if (depth > 1)
                continue; // a table inside a cell reads as its text
            if (name == u"tr") {
                startRow(tag);
            } else if (name == u"/tr") {
                endRow();
            } else if (name == u"td" || name == u"th") {
                if (!inRow) {
                    TTag none;
                    startRow(none);
                }
                endCell();
                inCell = true;
                while (size_t(column) < spanLeft.size() && spanLeft[size_t(column)] > 0)
                    ++column;
                cell.Row = grid.Rows;
                cell.Column = column;
                cell.RowSpan = SpanOf(tag, u"rowspan");
                cell.ColumnSpan = SpanOf(tag, u"colspan");
                cell.Background = tag.Value(u"bgcolor");
                if (cell.Background.isEmpty())
                    cell.Background = rowBackground;
                cell.Align = AlignOf(tag.Value(u"align"), name == u"th" ? 'c' : rowAlign);
                cell.NoWrap = tag.Has(u"nowrap");
                cell.Bold = name == u"th";
                const QString width = tag.Value(u"width");
                if (!width.endsWith(u'%'))
                    cell.Width = width.toInt();
            } else if (name == u"/td" || name == u"/th") {
                endCell();
            } else if (inCell) {
                if (name == u"br" || IsBlockEnd(name))
                    text.Break();
                else if (name == u"b" || name == u"strong")
                    cell.Bold = true;
                else if (name == u"font" && cell.Color.isEmpty())
                    cell.Color = tag.Value(u"color");
            }
            continue;
        }
        if (depth == 0) {
            outside += c;
            ++i;
            continue;
        }
        if (!inCell) {
            ++i;
            continue;
        }
        if (c == u'&') {
            QString decoded;
            ReadEntity(page, i, decoded);
            text.Text(decoded);
        } else {
            text.Char(c);
            ++i;
        }
    }
    if (depth > 0)
        endTable();
    grid.Tail = outside;

    for (THtmlGridCell &cellAt : grid.Cells)
        if (cellAt.Across)
            cellAt.ColumnSpan = std::max(1, grid.Columns);
    grid.Columns = std::max(grid.Columns, grid.Cells.empty() ? 0 : 1);
    grid.Index.assign(size_t(grid.Rows) * size_t(grid.Columns), -1);
    for (size_t k = 0; k < grid.Cells.size(); ++k) {
        THtmlGridCell &cellAt = grid.Cells[k];
        cellAt.ColumnSpan = std::min(cellAt.ColumnSpan, grid.Columns - cellAt.Column);
        for (int r = cellAt.Row; r < cellAt.Row + cellAt.RowSpan; ++r)
            for (int c = cellAt.Column; c < cellAt.Column + cellAt.ColumnSpan; ++c) {
                int &slot = grid.Index[size_t(r) * size_t(grid.Columns) + size_t(c)];
                if (slot < 0)
                    slot = int(k);
            }
    }
    return grid;
}
