#include "ResultSheet.h"

#include "AChipFunc.h"
#include "VqmResult.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace {

constexpr double kFirstWidth = 6;
constexpr double kPositionWidth = 5;
constexpr double kBetRowHeight = 12;

// The sheet's file, the library's handles freed when it goes.
class TWorkbook
{
public:
    explicit TWorkbook(const QByteArray &fileName)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go out as they are written: any count in little memory
        m_book = workbook_new_opt(fileName.constData(), &options);
        if (m_book)
            m_sheet = workbook_add_worksheet(m_book, nullptr);
    }
    ~TWorkbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    bool IsOpen() const { return m_sheet != nullptr; }
    lxw_worksheet *Sheet() const { return m_sheet; }
    // Closes the file; the library's error.
    lxw_error Close()
    {
        lxw_workbook *book = std::exchange(m_book, nullptr);
        return book ? workbook_close(book) : LXW_ERROR_CREATING_XLSX_FILE;
    }

    // The cell format of a colour (0: none) and number format.
    lxw_format *Format(int colour, bool text)
    {
        const auto key = std::make_pair(colour, text);
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format *format = workbook_add_format(m_book);
        format_set_font_size(format, TResultSheet::kFontSize);
        if (colour)
            format_set_bg_color(format, TResultSheet::PaletteColour(colour));
        if (text)
            format_set_num_format(format, "@");
        m_formats.emplace(key, format);
        return format;
    }

private:
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    std::map<std::pair<int, bool>, lxw_format *> m_formats;
};

bool Failed(lxw_error e, QString *error)
{
    if (e == LXW_NO_ERROR)
        return false;
    if (error)
        *error = QString::fromUtf8(lxw_strerror(e));
    return true;
}

} // namespace

TResultSheet::TResultSheet(const TBetInfo &head, QStringList singles, QStringList compounds, int positions)
    : m_head(head)
    , m_singles(std::move(singles))
    , m_compounds(std::move(compounds))
    , m_positions(std::max(positions, 1))
{
    if (!m_singles.isEmpty() && m_singles.first().contains(QLatin1Char(','))) {
        m_compounds = m_singles + m_compounds;
        m_singles.clear();
    }
}

QStringList TResultSheet::PositionTexts(const QString &bet)
{
    // A bet of numbers ("01 05 ** 12 + 03"): its numbers, the "+" between the zones left out.
    QString plain = bet;
    plain.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QStringList numbers = plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto isNumber = [](const QString &t) {
        return t.size() == 2 && (t == QLatin1String("**") || (t[0].isDigit() && t[1].isDigit()));
    };
    if (!numbers.isEmpty() && std::all_of(numbers.begin(), numbers.end(), isNumber))
        return numbers;
    return TAChipFuncBase::PositionItems(bet);
}

QString TResultSheet::ColumnLetter(int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters;
}

unsigned TResultSheet::PaletteColour(int index)
{
    switch (index) {
    case kStripeColour: return 0xCCFFFF; // light turquoise
    case kTitleColour: return 0xFFCC99;  // tan
    default: return 0xFFFFFF;
    }
}

std::vector<TSheetColumn> TResultSheet::Columns() const
{
    std::vector<TSheetColumn> columns{{1, kFirstWidth}};
    for (int c = 2; c <= LastColumn(); ++c)
        columns.push_back({c, kPositionWidth});
    return columns;
}

std::vector<TSheetMerge> TResultSheet::Merges() const
{
    return {
        {1, TVqmResult::SourceLine(), kTitleColour},
        {2, QStringLiteral("澜岳科技有限公司 "), 0},
        {3, TVqmResult::ContactLine(), 0},
        {4,
         QStringLiteral("彩票期号：") + m_head.LotteryName + QStringLiteral(" 第") + m_head.Issue + QStringLiteral("期，") +
             QStringLiteral("投注复式：") + m_head.ChipCode,
         0},
        {5, QString(), 0},
        {6, QStringLiteral("投注时间：") + m_head.Time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), 0},
        {7, QString(), 0},
    };
}

TSheetRow TResultSheet::Row(int row) const
{
    TSheetRow out;
    out.Row = row;
    if (row == kTitleRow) {
        out.Colour = kTitleColour;
        out.Cells << QStringLiteral("序号");
        for (int i = 1; i <= m_positions; ++i)
            out.Cells << QStringLiteral("第%1位").arg(i);
        return out;
    }
    const qsizetype k = row - kTitleRow - 1;
    if (k < 0 || k >= m_singles.size() + m_compounds.size())
        return out;
    // Stripes start again with the compound bets.
    const bool single = k < m_singles.size();
    const qsizetype inPart = single ? k : k - m_singles.size();
    out.Height = kBetRowHeight;
    out.TextFormat = true;
    out.Colour = inPart % 2 == 1 ? kStripeColour : 0;
    out.Cells << qint64(k + 1);
    for (const QString &text : PositionTexts(single ? m_singles[k] : m_compounds[inPart]))
        out.Cells << text;
    while (out.Cells.size() < LastColumn())
        out.Cells << QVariant();
    return out;
}

bool TResultSheet::Write(const QString &fileName, QString *error) const
{
    if (!Fits()) {
        if (error)
            *error = QStringLiteral("投注结果超过工作表的最大行数 %1").arg(kMaxRows);
        return false;
    }
    const QString part = fileName + QStringLiteral(".part");
    {
        TWorkbook book(QFile::encodeName(part));
        if (!book.IsOpen()) {
            if (error)
                *error = QStringLiteral("无法创建文件 %1").arg(part);
            return false;
        }
        lxw_worksheet *sheet = book.Sheet();
        const lxw_col_t last = static_cast<lxw_col_t>(LastColumn() - 1);
        bool ok = true;
        const auto check = [&](lxw_error e) { ok = ok && !Failed(e, error); };
        for (const TSheetColumn &c : Columns())
            check(worksheet_set_column(sheet, c.Column - 1, c.Column - 1, c.Width, book.Format(0, false)));
        for (const TSheetMerge &m : Merges())
            check(worksheet_merge_range(sheet, m.Row - 1, 0, m.Row - 1, last, m.Text.toUtf8().constData(),
                                        book.Format(m.Colour, false)));
        for (int r = kTitleRow; ok && r <= RowCount(); ++r) {
            const TSheetRow row = Row(r);
            lxw_format *format = book.Format(row.Colour, row.TextFormat);
            if (row.Height > 0)
                check(worksheet_set_row(sheet, r - 1, row.Height, nullptr));
            for (qsizetype c = 0; c < row.Cells.size(); ++c) {
                const QVariant &v = row.Cells[c];
                const lxw_col_t col = static_cast<lxw_col_t>(c);
                if (!v.isValid())
                    check(worksheet_write_blank(sheet, r - 1, col, format));
                else if (v.typeId() == QMetaType::LongLong)
                    check(worksheet_write_number(sheet, r - 1, col, double(v.toLongLong()), format));
                else
                    check(worksheet_write_string(sheet, r - 1, col, v.toString().toUtf8().constData(), format));
            }
        }
        const lxw_error closed = book.Close();
        if (!ok || Failed(closed, error)) {
            QFile::remove(part);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(fileName).toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        if (error)
            *error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}
