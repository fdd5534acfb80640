// The tables of a page read into one grid: spans placed as a browser places them, the cells' looks,
// text as the page means it, consecutive tables stacked.
#include "HtmlGrid.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>

namespace {

// The text of every row, cells separated by '|', holes as '.'.
QString Layout(const THtmlGrid &grid)
{
    QStringList rows;
    for (int r = 0; r < grid.Rows; ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Columns; ++c) {
            const THtmlGridCell *cell = grid.At(r, c);
            cells << (cell ? cell->Text : QStringLiteral("."));
        }
        rows << cells.join(u'|');
    }
    return rows.join(u'/');
}

struct TLayoutCase {
    const char *name;
    const char16_t *html;
    const char16_t *layout;
};

const TLayoutCase kLayouts[] = {
    {"plain rows", u"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td><td>4</td></tr></table>", u"1|2/3|4"},
    // The head of the draw-statistics table: 期号 over two rows, the numbers under a spanning cell.
    {"row and column spans",
     u"<table><tr><td rowspan=\"2\"><b>期号</td><td colspan=2>分布</td><td rowspan=2>和值</td></tr>"
     u"<tr><td>01</td><td>02</td></tr><tr><td>2026001</td><td>5</td><td>&nbsp;</td><td>33</td></tr></table>",
     u"期号|分布|分布|和值/期号|01|02|和值/2026001|5||33"},
    {"unclosed cells and rows", u"<table><tr><td>a<td>b<tr><td>c<td>d</table>", u"a|b/c|d"},
    {"a short row leaves a hole", u"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", u"a|b/c|."},
    // A row span ends with its table.
    {"spans stop at the table's end",
     u"<table><tr><td rowspan=\"5\">x</td><td>1</td></tr></table><table><tr><td>y</td><td>2</td></tr></table>",
     u"x|1/y|2"},
    {"text between tables is a row across",
     u"<table><tr><td>a</td><td>b</td></tr></table><p>第二表</p><table><tr><td>c</td></tr></table>",
     u"a|b/第二表|第二表/c|."},
    {"entities and line breaks",
     u"<table><tr><td>余<br>3</td><td>&lt;&amp;&gt;&quot;&#49;&#x32;&nbsp;&bogus;</td></tr></table>",
     u"余\n3|<&>\"12 &bogus;"},
    {"white space runs are one space",
     u"<table><tr><td>\r\n  04   05\r\n</td><td nowrap\">2026011</td></tr></table>", u"04 05|2026011"},
    {"a table inside a cell reads as its text",
     u"<table><tr><td>a<table><tr><td>b</td></tr></table>c</td></tr></table>", u"abc"},
};

class HtmlGridLayout : public testing::TestWithParam<TLayoutCase>
{
};

TEST_P(HtmlGridLayout, PlacesTheCells)
{
    const THtmlGrid grid = ParseHtmlGrid(QString::fromUtf16(GetParam().html));
    EXPECT_EQ(Layout(grid), QString::fromUtf16(GetParam().layout));
}

INSTANTIATE_TEST_SUITE_P(Pages, HtmlGridLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<TLayoutCase> &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(HtmlGrid, CellsKeepTheirLooks)
{
    const THtmlGrid grid = ParseHtmlGrid(
        u"<table><tr align=\"center\" bgcolor=\"#F3F3F3\"><td nowrap width=\"130\">a</td>"
        u"<td bgcolor=\"#AA0022\" align=right><font color=\"#FFFFFF\"><b>07</b></font></td><th>h</th></tr>"
        u"<tr><td width=\"50%\">b</td></tr></table>");
    ASSERT_EQ(grid.Cells.size(), 4u);
    const THtmlGridCell &a = grid.Cells[0];
    EXPECT_EQ(a.Background, QStringLiteral("#F3F3F3")); // from its row
    EXPECT_EQ(a.Align, 'c');
    EXPECT_TRUE(a.NoWrap);
    EXPECT_EQ(a.Width, 130);
    EXPECT_FALSE(a.Bold);
    const THtmlGridCell &number = grid.Cells[1];
    EXPECT_EQ(number.Background, QStringLiteral("#AA0022"));
    EXPECT_EQ(number.Color, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(number.Align, 'r');
    EXPECT_TRUE(number.Bold);
    EXPECT_FALSE(number.NoWrap);
    EXPECT_TRUE(grid.Cells[2].Bold);
    EXPECT_EQ(grid.Cells[2].Align, 'c');
    EXPECT_EQ(grid.Cells[3].Align, 'l');
    EXPECT_EQ(grid.Cells[3].Width, 0); // a share of the table is no width
}

// A statistics page: the caption stays HTML for the view, scripts and styles show nothing, and the
// page's text reads caption first, then the rows.
TEST(HtmlGrid, PageOfTheStatisticsTemplate)
{
    const QString page = QStringLiteral(
        "<html><head><title>开奖数据统计</title><style>td { border: 1px }</style>"
        "<script>function bgstyle(row) { if (a < b) return; }</script></head>\r\n"
        "<body>\r\n<p align=\"center\"><b>号码个数统计</b></p>\r\n<table width=\"100%\">\r\n"
        "<tr class=\"TableHead\" onclick=\"bgstyle(this)\"><td nowrap>2026001</td><td nowrap>01 02 03</td></tr>\r\n"
        "</table>\r\n<p>合计 1</p></body></html>");
    const THtmlGrid grid = ParseHtmlGrid(page);
    EXPECT_EQ(grid.Tables, 1);
    EXPECT_EQ(grid.Rows, 1);
    EXPECT_EQ(grid.Columns, 2);
    EXPECT_TRUE(grid.Head.contains(QStringLiteral("<b>号码个数统计</b>")));
    EXPECT_FALSE(grid.Head.contains(QStringLiteral("bgstyle")));
    EXPECT_EQ(grid.PlainText(), QStringLiteral("号码个数统计\n2026001\t01 02 03\n合计 1"));
}

TEST(HtmlGrid, PageWithoutTables)
{
    const THtmlGrid grid = ParseHtmlGrid(u"<html><body><p>没有表格</p></body></html>");
    EXPECT_EQ(grid.Tables, 0);
    EXPECT_TRUE(grid.Cells.empty());
    EXPECT_EQ(HtmlFragmentText(grid.Tail), QStringLiteral("没有表格"));
}

} // namespace
