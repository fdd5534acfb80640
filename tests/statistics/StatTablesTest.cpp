// The draw tables and the pair tables, as golden text over a small fixture: a lottery of the
// numbers 1..8, four base numbers and one special number a draw, three drawn issues and the draw
// before them.
#include "StatTables.h"

#include "StatTestSupport.h"

#include <gtest/gtest.h>

namespace {

class StatTablesTest : public ::testing::Test
{
protected:
    StatTablesTest()
    {
        m_before = Drawn(u"2019999", u"02 04 06 08", u"01");
        m_draws = {Drawn(u"2020001", u"01 02 03 06", u"08"), Drawn(u"2020002", u"02 03 05 07", u""),
                   Drawn(u"2020003", u"01 03 04 08", u"05")};
        // Drawn numbers miss 0; the special number does not count as a bet number here.
        m_misses = {MissRow({0, 0, 0, 3, 2, 0, 4, 1}, 7, 2), MissRow({1, 0, 0, 4, 0, 1, 0, 2}, 5, 2),
                    MissRow({0, 1, 0, 0, 1, 2, 1, 0}, 9, 2)};
    }

    // All three draws with the draw before them.
    TStatDraws Range() const { return StatDrawsOf(SmallRule(), m_draws, m_misses, &m_before); }
    // The first N draws as the first draws of the database (no draw before them).
    TStatDraws FirstOfDatabase(size_t n) const
    {
        std::span<const TDrawnIssue> draws(m_draws);
        std::span<const TMissRow> misses(m_misses);
        return StatDrawsOf(SmallRule(), draws.first(n), misses.first(n), nullptr);
    }
    TStatDraws Empty() const { return StatDrawsOf(SmallRule(), {}, {}, nullptr); }

    TDrawnIssue m_before;
    std::vector<TDrawnIssue> m_draws;
    std::vector<TMissRow> m_misses;
};

// ---- the feature tables ---------------------------------------------------------------------

const QString kFeatureHeadStart = Q(u"<tr align=\"center\"><td nowrap><b>期号</b></td><td nowrap><b>开奖结果</b></td>");

QString HeadCell(const char16_t *upper, const char16_t *lower)
{
    return Q(u"<td nowrap><b>") + Q(upper) + Q(u"<br>") + Q(lower) + Q(u"</b></td>");
}

QString ValueCells(std::initializer_list<int> values)
{
    QString out;
    for (int v : values)
        out += Q(u"<td><font color=\"#FF0000\">") + QString::number(v) + Q(u"</font></td>\r\n");
    return out;
}

QString FeatureRow(const char16_t *issue, const char16_t *draw, std::initializer_list<int> values)
{
    return Q(u"<tr align=\"center\"><td nowrap>") + Q(issue) + Q(u"</td>\r\n<td nowrap>") + Q(draw) +
           Q(u"</td>\r\n") + ValueCells(values) + Q(u"</tr>\r\n");
}

QString TotalRows(std::initializer_list<const char16_t *> sums, std::initializer_list<const char16_t *> averages)
{
    QString out = Q(u"<tr align=\"center\"><td nowrap colspan=\"2\"><b>合计</b></td>");
    for (const char16_t *s : sums)
        out += Q(u"<td><font color=\"#000080\">") + Q(s) + Q(u"</font></td>");
    out += Q(u"</tr>\r\n<tr align=\"center\"><td nowrap colspan=\"2\"><b>平均值</b></td>");
    for (const char16_t *a : averages)
        out += Q(u"<td><font color=\"#000080\">") + Q(a) + Q(u"</font></td>");
    return out + Q(u"</tr>\r\n");
}

TEST_F(StatTablesTest, CountTableCountsTheNumberKindsOfEveryDraw)
{
    const QString head = kFeatureHeadStart + HeadCell(u"奇号", u"个数") + HeadCell(u"大号", u"个数") +
                         HeadCell(u"质号", u"个数") + HeadCell(u"大奇号", u"个数") + HeadCell(u"小奇号", u"个数") +
                         HeadCell(u"大偶号", u"个数") + HeadCell(u"小偶号", u"个数") + Q(u"</tr>\r\n");
    // Big numbers from 5 (the middle of 1..8); 1 counts as prime.
    const QString expected = head + FeatureRow(u"2020001", u"01 02 03 06", {2, 1, 3, 0, 2, 1, 1}) +
                             FeatureRow(u"2020002", u"02 03 05 07", {3, 2, 4, 2, 1, 0, 1}) +
                             FeatureRow(u"2020003", u"01 03 04 08", {2, 1, 2, 0, 2, 1, 1}) + head +
                             TotalRows({u"7", u"4", u"9", u"2", u"5", u"2", u"3"},
                                       {u"2.33", u"1.33", u"3.00", u"0.67", u"1.67", u"0.67", u"1.00"});
    ExpectSameText(RowsOf(BuildCountTable, Range()), expected);
}

TEST_F(StatTablesTest, SeqTableCountsRunsOfNumbersAndKinds)
{
    const QString head = kFeatureHeadStart + HeadCell(u"连号", u"个数") + HeadCell(u"连号", u"组数") +
                         HeadCell(u"最大", u"升序连号") + HeadCell(u"最大", u"奇号连续") +
                         HeadCell(u"最大", u"偶号连续") + HeadCell(u"最大", u"质号连续") + Q(u"</tr>\r\n");
    const QString expected = head + FeatureRow(u"2020001", u"01 02 03 06", {2, 1, 3, 1, 1, 3}) +
                             FeatureRow(u"2020002", u"02 03 05 07", {1, 1, 2, 3, 1, 4}) +
                             FeatureRow(u"2020003", u"01 03 04 08", {1, 1, 2, 2, 2, 2}) + head +
                             TotalRows({u"4", u"3", u"7", u"6", u"4", u"9"},
                                       {u"1.33", u"1.00", u"2.33", u"2.00", u"1.33", u"3.00"});
    ExpectSameText(RowsOf(BuildSeqTable, Range()), expected);
}

TEST_F(StatTablesTest, SumTableAddsUpTheNumbersOfEachKind)
{
    const QString head = kFeatureHeadStart + HeadCell(u"号码", u"和值") + HeadCell(u"尾数", u"和值") +
                         HeadCell(u"奇号", u"和值") + HeadCell(u"偶号", u"和值") + HeadCell(u"质号", u"和值") +
                         HeadCell(u"大号", u"和值") + HeadCell(u"小号", u"和值") + Q(u"</tr>\r\n");
    const QString expected = head + FeatureRow(u"2020001", u"01 02 03 06", {12, 12, 4, 8, 6, 6, 6}) +
                             FeatureRow(u"2020002", u"02 03 05 07", {17, 17, 15, 2, 17, 12, 5}) +
                             FeatureRow(u"2020003", u"01 03 04 08", {16, 16, 4, 12, 4, 8, 8}) + head +
                             TotalRows({u"45", u"45", u"23", u"22", u"27", u"26", u"19"},
                                       {u"15.00", u"15.00", u"7.67", u"7.33", u"9.00", u"8.67", u"6.33"});
    ExpectSameText(RowsOf(BuildSumTable, Range()), expected);
}

const QString kOtherHead = kFeatureHeadStart + HeadCell(u"最大", u"邻号间距") + HeadCell(u"极号", u"间距") +
                           HeadCell(u"邻号", u"间距和") + HeadCell(u"尾数", u"组数") + HeadCell(u"最大", u"号码") +
                           HeadCell(u"最小", u"号码") + HeadCell(u"数字", u"AC值") + HeadCell(u"号码", u"散度") +
                           HeadCell(u"号码", u"偏度") + Q(u"</tr>\r\n");

TEST_F(StatTablesTest, OtherTableMeasuresTheFirstSkewnessAgainstTheDrawBeforeTheRange)
{
    // 号码偏度 of the first row against 02 04 06 08, the draw before the range; then the row above.
    const QString expected = kOtherHead + FeatureRow(u"2020001", u"01 02 03 06", {3, 5, 5, 4, 6, 1, 2, 3, 1}) +
                             FeatureRow(u"2020002", u"02 03 05 07", {2, 5, 5, 4, 7, 2, 2, 2, 1}) +
                             FeatureRow(u"2020003", u"01 03 04 08", {4, 7, 7, 4, 8, 1, 3, 4, 1}) + kOtherHead +
                             TotalRows({u"9", u"17", u"17", u"12", u"21", u"4", u"7", u"9", u"3"},
                                       {u"3.00", u"5.67", u"5.67", u"4.00", u"7.00", u"1.33", u"2.33", u"3.00", u"1.00"});
    ExpectSameText(RowsOf(BuildOtherTable, Range()), expected);
}

TEST_F(StatTablesTest, TheFirstDrawOfTheDatabaseHasNoDrawToMeasureSkewnessAgainst)
{
    const QString expected = kOtherHead + FeatureRow(u"2020001", u"01 02 03 06", {3, 5, 5, 4, 6, 1, 2, 3, 1000}) +
                             FeatureRow(u"2020002", u"02 03 05 07", {2, 5, 5, 4, 7, 2, 2, 2, 1}) + kOtherHead +
                             TotalRows({u"5", u"10", u"10", u"8", u"13", u"3", u"4", u"5", u"1001"},
                                       {u"2.50", u"5.00", u"5.00", u"4.00", u"6.50", u"1.50", u"2.00", u"2.50", u"500.50"});
    ExpectSameText(RowsOf(BuildOtherTable, FirstOfDatabase(2)), expected);

    // An issue without a result just before the range counts like no draw at all.
    TDrawnIssue first = m_draws[0];
    first.PrevRowDrawn = false;
    const std::vector<TDrawnIssue> draws = {first};
    EXPECT_TRUE(RowsOf(BuildOtherTable, StatDrawsOf(SmallRule(), draws, {}, &m_before))
                    .contains(ValueCells({3, 5, 5, 4, 6, 1, 2, 3, 1000})));
}

TEST_F(StatTablesTest, FeatureTablesOfAnEmptyRangeShowZeroTotals)
{
    const QString head = kFeatureHeadStart + HeadCell(u"奇号", u"个数") + HeadCell(u"大号", u"个数") +
                         HeadCell(u"质号", u"个数") + HeadCell(u"大奇号", u"个数") + HeadCell(u"小奇号", u"个数") +
                         HeadCell(u"大偶号", u"个数") + HeadCell(u"小偶号", u"个数") + Q(u"</tr>\r\n");
    ExpectSameText(RowsOf(BuildCountTable, Empty()),
                   head + head +
                       TotalRows({u"0", u"0", u"0", u"0", u"0", u"0", u"0"},
                                 {u"0.00", u"0.00", u"0.00", u"0.00", u"0.00", u"0.00", u"0.00"}));
}

TEST_F(StatTablesTest, BetsHoldingTheSpecialNumberMeasureItInAscendingPlace)
{
    TLotBaseRule rule = SmallRule();
    rule.CodeCount = 5; // a bet holds the four base numbers and the special number
    const std::vector<TDrawnIssue> draws = {Drawn(u"2020001", u"01 02 03 06", u"05"),
                                            Drawn(u"2020002", u"02 03 05 07", u"")};
    const QString rows = RowsOf(BuildSumTable, StatDrawsOf(rule, draws, {}, nullptr));
    EXPECT_TRUE(rows.contains(Q(u"<td nowrap>01 02 03 05 06</td>\r\n") + ValueCells({17})));
    EXPECT_TRUE(rows.contains(Q(u"<td nowrap>02 03 05 07</td>\r\n") + ValueCells({17})));

    const std::vector<TDrawnIssue> real = {Drawn(u"2020001", u"01 05 09 12 18 27", u"08")};
    TLotBaseRule r30 = QlcLikeRule();
    r30.KjBaseCodeCount = 6;
    EXPECT_TRUE(RowsOf(BuildCountTable, StatDrawsOf(r30, real, {}, nullptr)).contains(Q(u"<td nowrap>01 05 08 09 12 18 27</td>")));
}

// ---- the distribution maps ------------------------------------------------------------------

QString MapHead()
{
    QString h = kFeatureHeadStart;
    for (int n = 1; n <= 8; ++n)
        h += QStringLiteral("<td><b>0%1</b></td>").arg(n);
    return h + Q(u"</tr>\r\n");
}

// A row of the draw map: '*' a base number, 's' the special number, '.' neither.
QString MapRow(const char16_t *issue, const char16_t *draw, const char *marks)
{
    QString row = Q(u"<tr align=\"center\"><td nowrap>") + Q(issue) + Q(u"</td>\r\n<td nowrap>") + Q(draw) + Q(u"</td>\r\n");
    for (const char *m = marks; *m; ++m)
        row += *m == '*' ? Q(u"<td><font color=\"#FF0000\">●</font></td>\r\n")
                         : *m == 's' ? Q(u"<td><font color=\"#0000FF\">★</font></td>\r\n") : Q(u"<td>&nbsp;</td>\r\n");
    return row + Q(u"</tr>");
}

QString CountRow(const char16_t *title, const char16_t *colour, std::initializer_list<int> counts)
{
    QString row = Q(u"<tr align=\"center\"><td colspan=\"2\">") + Q(title) + Q(u"</td>");
    for (int c : counts)
        row += Q(u"<td><font color=\"") + Q(colour) + Q(u"\">") + QString::number(c) + Q(u"</font></td>");
    return row + Q(u"</tr>\r\n");
}

TEST_F(StatTablesTest, DrawMapMarksBaseAndSpecialNumbersAndCountsThem)
{
    const QString expected = MapHead() + MapRow(u"2020001", u"01 02 03 06 08", "***..*.s") +
                             MapRow(u"2020002", u"02 03 05 07", ".**.*.*.") +
                             MapRow(u"2020003", u"01 03 04 08 05", "*.**s..*") + MapHead() +
                             CountRow(u"基码出号次数", u"#FF0000", {2, 2, 3, 1, 1, 1, 1, 1}) +
                             CountRow(u"特码出号次数", u"#0000FF", {0, 0, 0, 0, 1, 0, 0, 1});
    ExpectSameText(RowsOf(BuildDrawMap, Range(), true), expected);
}

TEST_F(StatTablesTest, TheSpecialRowOfTheDrawMapFollowsTheNewestDrawOfTheRange)
{
    // The newest draw has no special number: no row, although the older one had.
    ExpectSameText(RowsOf(BuildDrawMap, FirstOfDatabase(2), true),
                   MapHead() + MapRow(u"2020001", u"01 02 03 06 08", "***..*.s") +
                       MapRow(u"2020002", u"02 03 05 07", ".**.*.*.") + MapHead() +
                       CountRow(u"基码出号次数", u"#FF0000", {1, 2, 2, 0, 1, 1, 1, 0}));
    // Without special numbers the map has neither their marks nor their row.
    EXPECT_FALSE(RowsOf(BuildDrawMap, Range(), false).contains(Q(u"★")));
    EXPECT_FALSE(RowsOf(BuildDrawMap, Range(), false).contains(Q(u"特码出号次数")));
    // An empty range: the header twice and a row of zeros.
    ExpectSameText(RowsOf(BuildDrawMap, Empty(), true),
                   MapHead() + MapHead() + CountRow(u"基码出号次数", u"#FF0000", {0, 0, 0, 0, 0, 0, 0, 0}));
}

QString WinHead()
{
    QString h = Q(u"<tr align=\"center\" bgcolor=\"#F3F3F3\"><td rowspan=\"2\" nowrap><b>期号</td><td colspan=\"8\">"
                  u"<b>开奖号码区</td><td colspan=\"6\"><b>数据区</td></tr> <tr align=\"center\" bgcolor=\"#F3F3F3\">");
    for (int n = 1; n <= 8; ++n)
        h += QStringLiteral("<td nowrap><b>0%1</b></td>").arg(n);
    return h + Q(u"<td nowrap><b>和值</b></td><td nowrap><b>奇偶</b></td><td nowrap><b>大小</b></td>"
                 u"<td nowrap><b>尾和</b></td><td nowrap><b>AC值</b></td><td nowrap><b>极差</b></td></tr>\r\n");
}

// Cells of the winning-number map: "A3" a run of three across, "D2" down, "Z5" drawn alone, "S8"
// the special number, or the miss of a number not drawn.
QString WinCell(const QString &cell)
{
    const QString nn = QStringLiteral("0") + cell.right(1);
    const QString drawn = Q(u"<font color=\"#FFFFFF\"><b>") + nn + Q(u"</b></font></td>\r\n");
    switch (cell.front().unicode()) {
    case u'A': return Q(u"<td nowrap bgcolor=\"#AA0022\">") + drawn;
    case u'D': return Q(u"<td nowrap bgcolor=\"#FF33FF\">") + drawn;
    case u'Z': return Q(u"<td nowrap bgcolor=\"#FF3300\">") + drawn;
    case u'S': return Q(u"<td nowrap bgcolor=\"#0088FF\"><font color=\"#FFFFFF\">") + drawn;
    default: return Q(u"<td nowrap bgcolor=\"#FFFFFF\"><font color=\"#666666\">") + cell + Q(u"</font></td>\r\n");
    }
}

QString WinRow(const char16_t *issue, const QStringList &cells, const char16_t *data)
{
    QString row = Q(u"<tr align=\"center\"><td nowrap>") + Q(issue) + Q(u"</td>\r\n");
    for (const QString &c : cells)
        row += WinCell(c);
    return row + Q(data) + Q(u"</tr>");
}

TEST_F(StatTablesTest, WinMapColoursRunsAcrossAndDownAndShowsTheMissesElsewhere)
{
    const QString expected =
        WinHead() +
        WinRow(u"2020001", {"A1", "A2", "A3", "3", "2", "Z6", "4", "S8"},
               u"<td nowrap\">12</td><td nowrap>2:2</td><td nowrap>1:3</td><td nowrap>12</td><td nowrap>2</td>"
               u"<td nowrap>5</td>") +
        WinRow(u"2020002", {"1", "Z2", "D3", "4", "Z5", "1", "Z7", "2"},
               u"<td nowrap\">17</td><td nowrap>3:1</td><td nowrap>2:2</td><td nowrap>17</td><td nowrap>2</td>"
               u"<td nowrap>5</td>") +
        WinRow(u"2020003", {"Z1", "1", "D3", "Z4", "S5", "2", "1", "Z8"},
               u"<td nowrap\">16</td><td nowrap>2:2</td><td nowrap>1:3</td><td nowrap>16</td><td nowrap>3</td>"
               u"<td nowrap>7</td>");
    ExpectSameText(RowsOf(BuildWinMap, Range(), true), expected);
    ExpectSameText(RowsOf(BuildWinMap, Empty(), true), WinHead());
}

TEST_F(StatTablesTest, WinMapColoursTwoRunsOfThreeInOneDraw)
{
    const std::vector<TDrawnIssue> draws = {Drawn(u"2020001", u"01 02 03 10 11 12", u"")};
    TMissRow miss;
    miss.Present = true;
    const std::vector<TMissRow> misses = {miss};
    const QString rows = RowsOf(BuildWinMap, StatDrawsOf(QlcLikeRule(), draws, misses, nullptr), true);
    EXPECT_EQ(rows.count(Q(u"bgcolor=\"#AA0022\"")), 6);
    EXPECT_EQ(rows.count(Q(u"bgcolor=\"#FF3300\"")), 0);
}

TEST_F(StatTablesTest, MissHistoryHoldsTheIssuesWithTheirMissRows)
{
    std::vector<TMissRow> misses = m_misses;
    misses[1].Present = false;
    const TArrHisCodeMissRec recs = LoadMissHistory(StatDrawsOf(SmallRule(), m_draws, misses, &m_before));
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].Issue, Q(u"2020001"));
    EXPECT_EQ(recs[0].ResultA2, Q(u"08"));
    EXPECT_EQ(recs[1].Code, (TByteArrayChip{1, 3, 4, 8}));
    EXPECT_EQ(recs[1].Misses, (TIntArrayChip{0, 0, 1, 0, 0, 1, 2, 1, 0}));

    const struct {
        TByteArrayChip code;
        int number;
        int index;
    } cases[] = {{{1, 3, 4, 8}, 1, 0}, {{1, 3, 4, 8}, 8, 3}, {{1, 3, 4, 8}, 2, -1}, {{}, 1, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(CodeIndexOf(c.code, c.number), c.index) << c.number;
}

// ---- the miss tables and the remainder tables -------------------------------------------------

QString IssueDrawCells(const char16_t *issue, const char16_t *draw)
{
    return Q(u"<tr align=\"center\"><td nowrap>") + Q(issue) + Q(u"</td>\r\n<td nowrap>") + Q(draw) + Q(u"</td>\r\n");
}

QString RedCells(const QStringList &values)
{
    QString out;
    for (const QString &v : values)
        out += Q(u"<td><font color=\"#FF0000\">") + v + Q(u"</font></td>\r\n");
    return out;
}

TEST_F(StatTablesTest, MissTableShowsEveryMissWithADotForTheDrawnNumbers)
{
    QString head = kFeatureHeadStart;
    for (int n = 1; n <= 8; ++n)
        head += QStringLiteral("<td><b>0%1</b></td>").arg(n);
    head += Q(u"</tr>\r\n");
    const QString expected = head + IssueDrawCells(u"2020001", u"01 02 03 06 08") +
                             RedCells({"●", "●", "●", "3", "2", "●", "4", "1"}) + Q(u"</tr>") +
                             IssueDrawCells(u"2020002", u"02 03 05 07") +
                             RedCells({"1", "●", "●", "4", "●", "1", "●", "2"}) + Q(u"</tr>") +
                             IssueDrawCells(u"2020003", u"01 03 04 08 05") +
                             RedCells({"●", "1", "●", "●", "1", "2", "1", "●"}) + Q(u"</tr>") + head;
    ExpectSameText(RowsOf(BuildMissTable, Range()), expected);
    ExpectSameText(RowsOf(BuildMissTable, Empty()), head + head);
}

TEST_F(StatTablesTest, MissSumTableShowsTheMissTotalAndTheRepeatedNumbers)
{
    const QString head = Q(u"<tr align=\"center\"><td nowrap><b>期号</b></td><td nowrap><b>开奖结果</b></td>"
                           u"<td nowrap><b>号码遗漏总值</b></td><td nowrap><b>遗传号码个数</b></td></tr>\r\n");
    const QString expected = head + IssueDrawCells(u"2020001", u"01 02 03 06 08") + RedCells({"7", "2"}) +
                             Q(u"</tr>") + IssueDrawCells(u"2020002", u"02 03 05 07") + RedCells({"5", "2"}) +
                             Q(u"</tr>") + IssueDrawCells(u"2020003", u"01 03 04 08 05") + RedCells({"9", "2"}) +
                             Q(u"</tr>") + head;
    ExpectSameText(RowsOf(BuildMissSumTable, Range()), expected);

    // An issue whose miss row is missing is left out.
    std::vector<TMissRow> misses = m_misses;
    misses[0].Present = false;
    EXPECT_FALSE(RowsOf(BuildMissSumTable, StatDrawsOf(SmallRule(), m_draws, misses, nullptr)).contains(Q(u"2020001")));
}

TEST_F(StatTablesTest, ModTableCountsTheRemaindersOfEveryDraw)
{
    const QString head = kFeatureHeadStart + Q(u"<td nowrap><b>余0</b></td><td nowrap><b>余1</b></td>"
                                               u"<td nowrap><b>余2</b></td></tr>\r\n");
    const QString expected = head + IssueDrawCells(u"2020001", u"01 02 03 06") + RedCells({"2", "1", "1"}) +
                             Q(u"</tr>") + IssueDrawCells(u"2020002", u"02 03 05 07") + RedCells({"1", "1", "2"}) +
                             Q(u"</tr>") + IssueDrawCells(u"2020003", u"01 03 04 08") + RedCells({"1", "2", "1"}) +
                             Q(u"</tr>") + head;
    ExpectSameText(RowsOf(BuildModTable, Range(), 3, false), expected);

    const std::vector<TDrawnIssue> example = {Drawn(u"2020001", u"03 06 07 10 14", u"")};
    EXPECT_TRUE(RowsOf(BuildModTable, StatDrawsOf(QlcLikeRule(), example, {}, nullptr), 3, false)
                    .contains(RedCells({"2", "2", "1"}) + Q(u"</tr>")));
}

TEST_F(StatTablesTest, ModTableJoinsTheSpecialNumberWhenItCounts)
{
    // Asked for and drawn: appended as drawn, not sorted in.
    const QString withSpecial = RowsOf(BuildModTable, Range(), 3, true);
    EXPECT_TRUE(withSpecial.contains(IssueDrawCells(u"2020001", u"01 02 03 06 08") + RedCells({"2", "1", "2"})));
    EXPECT_TRUE(withSpecial.contains(IssueDrawCells(u"2020002", u"02 03 05 07") + RedCells({"1", "1", "2"})));
    // A bet holding the special number counts it without being asked.
    TLotBaseRule rule = SmallRule();
    rule.CodeCount = 5;
    EXPECT_TRUE(RowsOf(BuildModTable, StatDrawsOf(rule, m_draws, {}, nullptr), 3, false)
                    .contains(IssueDrawCells(u"2020003", u"01 03 04 08 05") + RedCells({"1", "2", "2"})));
}

TEST_F(StatTablesTest, ModTableOfADivisorBelowOneIsEmpty)
{
    for (int n : {0, -1})
        EXPECT_TRUE(RowsOf(BuildModTable, Range(), n, false).isEmpty()) << n;
    EXPECT_EQ(RowsOf(BuildModTable, Range(), 1, false).count(Q(u"<td><font color=\"#FF0000\">4</font></td>")), 3);
}

TEST_F(StatTablesTest, DrawsThatDoNotReadRaiseAConversionError)
{
    const struct {
        const char16_t *base;
        const char16_t *special;
    } bad[] = {{u"01 0x 03 06", u""}, {u"00 02 03 06", u""}, {u"01 02 03 61", u""}, {u"01 02 03 06", u"ab"},
               {u"01 02 03 06", u"99"}};
    for (const auto &b : bad) {
        const std::vector<TDrawnIssue> draws = {Drawn(u"2020001", b.base, b.special)};
        const TStatDraws in = StatDrawsOf(SmallRule(), draws, {}, nullptr);
        EXPECT_THROW(RowsOf(BuildDrawMap, in, true), EConvertError) << Q(b.base).toStdString();
        EXPECT_THROW(RowsOf(BuildPairMatrix, in, true), EConvertError) << Q(b.base).toStdString();
    }
}

TEST_F(StatTablesTest, IssuesAndDrawsAreEscapedInThePage)
{
    const std::vector<TDrawnIssue> draws = {Drawn(u"<b>2020&1", u"01 02 03 06", u"")};
    const QString rows = RowsOf(BuildCountTable, StatDrawsOf(SmallRule(), draws, {}, nullptr));
    EXPECT_TRUE(rows.contains(Q(u"<td nowrap>&lt;b&gt;2020&amp;1</td>")));
    EXPECT_FALSE(rows.contains(Q(u"<b>2020")));
}

// ---- the pair tables --------------------------------------------------------------------------

QString PairHead()
{
    QString h = Q(u"<tr align=\"center\"><td nowrap><b>号码</b></td>");
    for (int n = 1; n <= 8; ++n)
        h += QStringLiteral("<td><b>0%1</b></td>").arg(n);
    return h + Q(u"</tr>\r\n");
}

// A row of the pair matrix: "/" the number itself, "b3" blue, "r3" red, "3" plain.
QString PairRow(int n, const QStringList &cells)
{
    QString row = QStringLiteral("<tr align=\"center\"><td nowrap><b>0%1</b></td>\r\n").arg(n);
    for (const QString &c : cells) {
        if (c == u"/")
            row += Q(u"<td nowrap>/</td>\r\n");
        else if (c.front() == u'b')
            row += Q(u"<td nowrap><font color=blue>") + c.mid(1) + Q(u"</font></td>\r\n");
        else if (c.front() == u'r')
            row += Q(u"<td nowrap><font color=red>") + c.mid(1) + Q(u"</font></td>\r\n");
        else
            row += Q(u"<td nowrap>") + c + Q(u"</td>\r\n");
    }
    return row + Q(u"</tr>");
}

const QString kPairNote =
    Q(u"<tr align=\"center\"><td nowrap><b>说明</b></td>\r\n<td colspan=8 align=left>两号码交叉点的数字表示这两个号码在开奖"
      u"结果中同时出现的次数，该数字越大则表示这两个号码的相生关系越显著，该数字越小则表示这两个号码的相克关系越显著。"
      u"</td>\r\n</tr>");

TEST_F(StatTablesTest, PairMatrixCountsNumbersDrawnTogether)
{
    // Blue marks the row's smallest counter, which is always 0 (a number's cell with itself is
    // never counted); red its largest.
    const QString expected = PairHead() + PairRow(1, {"/", "1", "r2", "1", "b0", "1", "b0", "1"}) +
                             PairRow(2, {"1", "/", "r2", "b0", "1", "1", "1", "b0"}) +
                             PairRow(3, {"r2", "r2", "/", "1", "1", "1", "1", "1"}) +
                             PairRow(4, {"r1", "b0", "r1", "/", "b0", "b0", "b0", "r1"}) +
                             PairRow(5, {"b0", "r1", "r1", "b0", "/", "b0", "r1", "b0"}) +
                             PairRow(6, {"r1", "r1", "r1", "b0", "b0", "/", "b0", "b0"}) +
                             PairRow(7, {"b0", "r1", "r1", "b0", "r1", "b0", "/", "b0"}) +
                             PairRow(8, {"r1", "b0", "r1", "r1", "b0", "b0", "b0", "/"}) + PairHead() + kPairNote;
    ExpectSameText(RowsOf(BuildPairMatrix, Range(), false), expected);
}

TEST_F(StatTablesTest, PairMatrixOfAnEmptyRangeIsAllBlueZeros)
{
    QString expected = PairHead();
    for (int n = 1; n <= 8; ++n) {
        QStringList cells(8, QStringLiteral("b0"));
        cells[n - 1] = QStringLiteral("/");
        expected += PairRow(n, cells);
    }
    ExpectSameText(RowsOf(BuildPairMatrix, Empty(), false), expected + PairHead() + kPairNote);
}

QString CoOccurRow(int n, const char16_t *g0, const char16_t *g1, const char16_t *g2, const char16_t *g3);

TEST_F(StatTablesTest, PairTablesCountTheSpecialNumberOnlyWhenAskedAndItIsABetNumber)
{
    // 06 and 08 were drawn together only as base number and special number (2020001).
    TLotBaseRule rule = SmallRule();
    rule.CodeCount = 5;
    const TStatDraws merged = StatDrawsOf(rule, m_draws, {}, nullptr);
    EXPECT_TRUE(RowsOf(BuildPairMatrix, merged, true).contains(PairRow(6, {"r1", "r1", "r1", "b0", "b0", "/", "b0", "r1"})));
    EXPECT_TRUE(RowsOf(BuildPairMatrix, merged, false).contains(PairRow(6, {"r1", "r1", "r1", "b0", "b0", "/", "b0", "b0"})));
    EXPECT_TRUE(RowsOf(BuildCoOccurTable, merged, false).contains(CoOccurRow(6, u"04 05 07 08 ", u"01 02 03 ", u"", u"")));
}

QString CoOccurHead()
{
    return Q(u"<tr align=\"center\"><td nowrap><b>号码</b></td><td><b>同出0次</b></td><td><b>同出1次</b></td>"
             u"<td><b>同出2次</b></td><td><b>同出3次以上</b></td></tr>\r\n");
}

QString CoOccurRow(int n, const char16_t *g0, const char16_t *g1, const char16_t *g2, const char16_t *g3)
{
    return QStringLiteral("<tr align=\"left\"><td nowrap><b>&nbsp;0%1</b></td>\r\n").arg(n) + Q(u"<td>") + Q(g0) +
           Q(u"&nbsp;</td><td>") + Q(g1) + Q(u"&nbsp;</td><td>") + Q(g2) + Q(u"&nbsp;</td><td>") + Q(g3) +
           Q(u"&nbsp;</td></tr>");
}

TEST_F(StatTablesTest, CoOccurTableGroupsTheNumbersByHowOftenTheyCameTogether)
{
    const QString expected = CoOccurHead() + CoOccurRow(1, u"05 07 ", u"02 04 06 08 ", u"03 ", u"") +
                             CoOccurRow(2, u"04 08 ", u"01 05 06 07 ", u"03 ", u"") +
                             CoOccurRow(3, u"", u"04 05 06 07 08 ", u"01 02 ", u"") +
                             CoOccurRow(4, u"02 05 06 07 ", u"01 03 08 ", u"", u"") +
                             CoOccurRow(5, u"01 04 06 08 ", u"02 03 07 ", u"", u"") +
                             CoOccurRow(6, u"04 05 07 08 ", u"01 02 03 ", u"", u"") +
                             CoOccurRow(7, u"01 04 06 08 ", u"02 03 05 ", u"", u"") +
                             CoOccurRow(8, u"02 05 06 07 ", u"01 03 04 ", u"", u"") + CoOccurHead();
    ExpectSameText(RowsOf(BuildCoOccurTable, Range(), false), expected);

    // Three times together and more go to the last group; an empty range lists everything under 0.
    const std::vector<TDrawnIssue> same(4, Drawn(u"2020001", u"01 02 03 04", u""));
    EXPECT_TRUE(RowsOf(BuildCoOccurTable, StatDrawsOf(SmallRule(), same, {}, nullptr), false)
                    .contains(CoOccurRow(1, u"05 06 07 08 ", u"", u"", u"02 03 04 ")));
    EXPECT_TRUE(RowsOf(BuildCoOccurTable, Empty(), false).contains(CoOccurRow(8, u"01 02 03 04 05 06 07 ", u"", u"", u"")));
}

QString FollowHead()
{
    QString h = Q(u"<tr align=\"center\" class=\"TableHead\"><td nowrap width=\"35\" height=\"24\"><b>号码</b></td>");
    for (int n = 1; n <= 8; ++n)
        h += QStringLiteral("<td nowrap height=\"24\"><b>0%1</b></td>").arg(n);
    return h;
}

QString FollowRow(int a, std::initializer_list<int> counts)
{
    QString row = QStringLiteral("<tr align=\"center\" width=\"35\" onClick=\"bgstyle(this);\">"
                                 "<td  bgcolor=\"#F3F3F3\"><b>0%1</b></td>")
                      .arg(a);
    for (int c : counts)
        row += QStringLiteral("<td>%1</td>").arg(c);
    return row;
}

TEST_F(StatTablesTest, FollowTableCountsTheNumbersOfTheDrawAfterADraw)
{
    // The first draw follows 02 04 06 08, the draw before the range.
    const QString expected = FollowHead() + FollowRow(1, {0, 1, 1, 0, 1, 0, 1, 0}) +
                             FollowRow(2, {2, 2, 3, 1, 1, 1, 1, 1}) + FollowRow(3, {1, 1, 2, 1, 1, 0, 1, 1}) +
                             FollowRow(4, {1, 1, 1, 0, 0, 1, 0, 0}) + FollowRow(5, {1, 0, 1, 1, 0, 0, 0, 1}) +
                             FollowRow(6, {1, 2, 2, 0, 1, 1, 1, 0}) + FollowRow(7, {1, 0, 1, 1, 0, 0, 0, 1}) +
                             FollowRow(8, {1, 1, 1, 0, 0, 1, 0, 0}) + FollowHead();
    ExpectSameText(RowsOf(BuildFollowTable, Range()), expected);
}

TEST_F(StatTablesTest, FollowTableStartsWithTheFirstDrawThatHasADrawnPredecessor)
{
    // The first draw of the database follows nothing; its successor follows it.
    const QString fromSecond = RowsOf(BuildFollowTable, FirstOfDatabase(2));
    EXPECT_TRUE(fromSecond.contains(FollowRow(1, {0, 1, 1, 0, 1, 0, 1, 0})));
    EXPECT_TRUE(fromSecond.contains(FollowRow(2, {0, 1, 1, 0, 1, 0, 1, 0})));
    EXPECT_TRUE(fromSecond.contains(FollowRow(4, {0, 0, 0, 0, 0, 0, 0, 0})));

    // An issue without a result right before the first draw: that draw only becomes the previous one.
    std::vector<TDrawnIssue> draws = m_draws;
    draws[0].PrevRowDrawn = false;
    ExpectSameText(RowsOf(BuildFollowTable, StatDrawsOf(SmallRule(), draws, {}, &m_before)),
                   RowsOf(BuildFollowTable, StatDrawsOf(SmallRule(), m_draws, {}, nullptr)));

    // The two draws of the example: every number of the first row leads to the six numbers after it.
    const std::vector<TDrawnIssue> example = {Drawn(u"2020001", u"01 02 03 04 05 06", u""),
                                              Drawn(u"2020002", u"01 07 08 09 10 11", u"", true)};
    const QString rows = RowsOf(BuildFollowTable, StatDrawsOf(QlcLikeRule(), example, {}, nullptr));
    for (int a = 1; a <= 6; ++a) {
        QString expected = QStringLiteral("<td  bgcolor=\"#F3F3F3\"><b>0%1</b></td><td>1</td>").arg(a);
        for (int b = 2; b <= 30; ++b)
            expected += QStringLiteral("<td>%1</td>").arg(b >= 7 && b <= 11 ? 1 : 0);
        EXPECT_TRUE(rows.contains(expected)) << a;
    }
    // An empty range: a table of zeros.
    EXPECT_EQ(RowsOf(BuildFollowTable, Empty()).count(Q(u"<td>0</td>")), 64);
}

} // namespace
