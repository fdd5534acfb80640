// The grid filters 行列组合过滤 (square grid) and 江恩螺旋过滤 (spiral grid): values of token lines
// and of the empty-row and empty-column counts on 30 and 33 numbers, the stop rule, Debug rows,
// malformed lines, fitting, and zones that do not start at 1.
#include "ConditionTestSupport.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "Filter_Range.h"
#include "TestSupport.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// 七乐彩 with its numbers running from CodeMin to CodeMax.
TFilterContext Context(int codeMin, int codeMax)
{
    TFilterContext context = QlcContext();
    context.Lottery.RuleA.CodeMin = codeMin;
    context.Lottery.RuleA.CodeMax = codeMax;
    return context;
}

// Square grid of 30 (side 6): rows 1 2 3 4 5 5 5, columns 3 2 3 3 3 5 6.
// Spiral grid of 30:            rows 3 5 2 6 5 3 2, columns 3 4 4 6 1 1 1 (row 1 is 31..36, empty).
const char *const kBet = "03 08 15 21 27 29 30";
const char *const kLow = "01 02 03 04 05 06 07";

std::unique_ptr<TRangeBaseFilter> NewRangeFilter(bool spiral)
{
    return NewFilter<TRangeBaseFilter>(spiral ? "江恩螺旋过滤" : "行列组合过滤");
}

class RangeFiltersTest : public ConditionFilterTest
{
};

TEST_F(RangeFiltersTest, GridsOf30And33Numbers)
{
    const auto rows = [](const TArrByteArrChip &grid) {
        QStringList out;
        for (const TByteArrayChip &row : grid) {
            QStringList cells;
            for (uint8_t n : row)
                cells << QString::number(n);
            out << cells.join(u' ');
        }
        return out.join(u'/');
    };
    TScrewFilter spiral;
    spiral.Condition = QStringLiteral("R1:0-9");
    ASSERT_TRUE(spiral.PrepareFresh(Context(1, 33)));
    EXPECT_EQ(rows(spiral.Grid()), QStringLiteral("31 32 33 0 0 0/30 13 14 15 16 17/29 12 3 4 5 18/"
                                                  "28 11 2 1 6 19/27 10 9 8 7 20/26 25 24 23 22 21"));
    ASSERT_TRUE(spiral.PrepareFresh(Context(1, 30)));
    EXPECT_TRUE(rows(spiral.Grid()).startsWith(QStringLiteral("0 0 0 0 0 0/30 13")));
    TRangeFilter square;
    square.Condition = QStringLiteral("R1:0-9");
    ASSERT_TRUE(square.PrepareFresh(Context(1, 33)));
    EXPECT_EQ(square.Side(), 6);
    ASSERT_TRUE(square.PrepareFresh(Context(1, 49)));
    EXPECT_EQ(square.Side(), 7);
}

TEST_F(RangeFiltersTest, Scores)
{
    struct Case {
        bool spiral;
        int codeMax;
        const char *condition; // lines separated by "¶"
        const char *bet;
        int score;
    } cases[] = {
        // Square grid of 30.
        {false, 30, "R1R3C2:1-3", kBet, 0},    // 03, 15, 08
        {false, 30, "R1R3C2:0-2", kBet, 1},
        {false, 30, "R5:3-3", kBet, 0},        // 27 29 30
        {false, 30, "C3:4-4", kBet, 0},        // 03 15 21 27
        {false, 30, "R1C3:4-4", kBet, 0},      // 03 on both counts once
        {false, 30, "R1C3:5-7", kBet, 1},
        {false, 30, "R1C:1-1", kBet, 0},       // a single last character names nothing
        {false, 30, "R7C7:0-0", kBet, 0},      // lines beyond the grid hold nothing
        {false, 30, "X1:0-0", kBet, 0},
        {false, 30, "R1R2:6-7", kLow, 0},
        {false, 30, "R0:0-0", kBet, 0},        // rows 1-5 touched; the empty sixth is not counted
        {false, 30, "R0:1-5", kBet, 1},
        {false, 30, "R0:0-0", kLow, 1},        // R0:0-0 keeps only bets on every counted row
        {false, 30, "R0:3-3", kLow, 0},
        {false, 30, "C0:2-2", kBet, 0},        // columns 1 and 4
        {false, 30, "C0:0-1", kBet, 1},
        {false, 30, "C0:0-0", kLow, 0},
        // Square grid of 33: the sixth row holds 31-33 and counts like any other.
        {false, 33, "R0:1-1", kBet, 0},
        {false, 33, "R0:0-0", "01 07 13 19 25 31", 0},
        {false, 33, "R6:1-1", "01 07 13 19 25 31", 0},
        // Spiral grid of 30.
        {true, 30, "R2:2-2", kBet, 0},         // 15 30
        {true, 30, "R1:0-0", kBet, 0},         // 31..36: nothing
        {true, 30, "C1:3-3", kBet, 0},         // 30 29 27
        {true, 30, "R2C1:4-4", kBet, 0},       // 30 counts once
        {true, 30, "R3R4:4-4", kLow, 1},       // 03 04 05 on row 3, 02 01 06 on row 4
        {true, 30, "R3R4:6-6", kLow, 0},
        {true, 30, "R0:1-1", kBet, 0},         // row 4 only; row 1 begins empty and never counts
        {true, 30, "R0:2-2", kLow, 0},         // rows 2 and 6
        {true, 30, "C0:2-2", kBet, 0},         // columns 2 and 5
        {true, 30, "C0:3-3", kLow, 0},         // columns 1, 2 and 6
        // Spiral grid of 33: the first row holds 31-33 and counts.
        {true, 33, "R0:2-2", kBet, 0},
        {true, 33, "R1:1-1", "01 02 03 04 05 06 33", 0},
        // Every line is a keep line; without an own tolerance the count stops at the first violation.
        {false, 30, "R5:0-2¶C3:0-0¶R0:1-2", kBet, 1},
        {false, 30, "E|0-9¶R5:0-2¶C3:0-0¶R0:1-2", kBet, 3},
        {false, 30, "E|0-9¶R5:0-2¶C3:4-4¶R0:1-2", kBet, 2},
        {true, 30, "E|1-9¶R2:0-0¶C0:0-0", kBet, 2},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(c.spiral);
        f->Condition = Text(c.condition);
        ASSERT_TRUE(f->PrepareFresh(Context(1, c.codeMax))) << c.condition;
        EXPECT_EQ(f->Calc(QString::fromLatin1(c.bet)), c.score)
            << (c.spiral ? "spiral " : "square ") << c.codeMax << " " << c.condition << " " << c.bet;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(RangeFiltersTest, BetsTheNumberSetDoesNotDescribe)
{
    // A repeated number counts each time on a named line; a number above 63 lies on no line.
    const TByteArrayChip numbers{3, 3, 70, 9};
    const TBetView bet{TBetSpan::Of(numbers)};
    ASSERT_FALSE(bet.bet.simple);
    struct Case {
        const char *condition;
        int score;
    } cases[] = {{"R1:2-2", 0}, {"R1R2:3-3", 0}, {"R0:3-3", 0}, {"C0:5-5", 0}, {"C3:3-3", 0}};
    for (const Case &c : cases) {
        TRangeFilter f;
        f.Condition = Text(c.condition);
        ASSERT_TRUE(f.PrepareFresh(Context(1, 30))) << c.condition;
        EXPECT_EQ(f.CalcBet(bet), c.score) << c.condition;
    }
}

TEST_F(RangeFiltersTest, MalformedLinesDoNotPrepare)
{
    for (bool spiral : {false, true}) {
        for (const char *condition : {"", ":1-2", "R1", "R1:", "R1:1", "R1:a-2", "R1:1-b",
                                      "R00:1-2", "X0:1-2", "R0C1:1-2", "R1:1-2¶C0:1"}) {
            std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(spiral);
            f->Condition = Text(condition);
            EXPECT_FALSE(f->PrepareFresh(Context(1, 30))) << spiral << " " << condition;
            EXPECT_TRUE(f->Sets.empty()) << condition;
        }
        // A zone of more than 64 numbers has no grid.
        std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(spiral);
        f->Condition = QStringLiteral("R1:1-2");
        EXPECT_FALSE(f->PrepareFresh(Context(1, 65))) << spiral;
        EXPECT_TRUE(f->PrepareFresh(Context(1, 60))) << spiral;
    }
    EXPECT_TRUE(m_boxes.Messages().isEmpty()) << m_boxes.Texts().toStdString();
}

TEST_F(RangeFiltersTest, LinesAsRead)
{
    TRangeFilter f;
    f.Condition = Text("E|0-2¶R1R3C2:1-3¶R0:0-2¶C0:1-1234567890");
    ASSERT_TRUE(f.PrepareFresh(Context(1, 30)));
    ASSERT_EQ(f.Sets.size(), 3u);
    EXPECT_EQ(f.Sets[0].Tokens, QStringLiteral("R1R3C2"));
    EXPECT_EQ(f.Sets[0].MinHits, 1);
    EXPECT_EQ(f.Sets[0].MaxHits, 3);
    EXPECT_EQ(f.Sets[1].Tokens, QStringLiteral("R0"));
    EXPECT_EQ(f.Sets[2].Tokens, QStringLiteral("C0"));
    EXPECT_EQ(f.Sets[2].MaxHits, 1234567890);
    // The one-line form of plans reads the same.
    f.Condition = TSupFilter::EncodeLines(Text("R1R3C2:1-3¶R0:0-2¶"));
    ASSERT_TRUE(f.PrepareFresh(Context(1, 30)));
    EXPECT_EQ(f.Sets.size(), 2u);
}

TEST_F(RangeFiltersTest, DebugRows)
{
    for (bool spiral : {false, true}) {
        std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(spiral);
        f->Condition = Text("E|0-9¶R1R3C2:1-3¶R0:1-2¶C0:2-2");
        ASSERT_TRUE(f->PrepareFresh(Context(1, 30)));
        TDebugResult all;
        f->Debug(QString::fromLatin1(kBet), true, all);
        ASSERT_EQ(all.Rows.size(), 3u);
        // Square: 3 on the lines, no empty row, columns 1 and 4 empty. Spiral: R1 empty, R3 holds 03 29,
        // C2 holds 13 12 11 10 25: 2 on the lines, row 4 empty, columns 2 and 5 empty.
        EXPECT_EQ(all.Rows[0].Line, QStringLiteral("R1R3C2:1-3"));
        EXPECT_EQ(all.Rows[0].Value, spiral ? QStringLiteral("2") : QStringLiteral("3"));
        EXPECT_EQ(all.Rows[0].Hit, 0);
        EXPECT_EQ(all.Rows[1].Line, QStringLiteral("R0:1-2"));
        EXPECT_EQ(all.Rows[1].Value, spiral ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(all.Rows[1].Hit, spiral ? 0 : 1);
        EXPECT_EQ(all.Rows[2].Value, QStringLiteral("2"));
        EXPECT_EQ(all.Rows[2].Hit, 0);
        EXPECT_EQ(all.Own, spiral ? 0 : 1);

        TDebugResult violated;
        f->Debug(QString::fromLatin1(kLow), false, violated);
        // Square: 01..06 on R1, 01..07 cover rows 1-2 (3 empty rows) and every column. Spiral: rows 2 and
        // 6 empty, columns 1, 2 and 6 empty; 01..07 hold 03 on R3 and nothing on C2.
        QStringList lines;
        for (const TOneDebugResult &row : violated.Rows) {
            EXPECT_EQ(row.Hit, 1);
            lines << row.Line + QLatin1Char('=') + row.Value;
        }
        EXPECT_EQ(lines.join(u' '), spiral ? QStringLiteral("C0:2-2=3") : QStringLiteral("R1R3C2:1-3=6 R0:1-2=3 C0:2-2=0"));
        EXPECT_EQ(violated.Own, int(lines.size()));
    }
}

TEST_F(RangeFiltersTest, FitsRangesToASample)
{
    // Square: R1 6 1 0, empty rows 3 0 3. Spiral: R2 0 2 1 (13 on row 2), empty columns 3 2 2.
    const TBatFltSet three = Sample({kLow, kBet, "07 08 09 10 11 12 13"});
    struct Case {
        bool spiral;
        const char *lines;
        int rewritten;
        const char *fitted;
    } cases[] = {
        {false, "E|0-1¶R1:9-9¶R0:0-9", 2, "E|0-1¶R1:0-6¶R0:0-3"},
        {true, "R2:0-0¶C0:7-8", 2, "R2:0-2¶C0:2-3"},
        {false, "R1¶R0:0-9", 0, "R1¶R0:0-9"}, // does not prepare
    };
    for (const Case &c : cases) {
        std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(c.spiral);
        f->Condition = QStringLiteral("R1:0-0");
        ASSERT_TRUE(f->PrepareFresh(Context(1, 30)));
        QStringList lines = Text(c.lines).split(QStringLiteral("\r\n"));
        EXPECT_EQ(f->BatchFit(lines, three, TFilterContext{}), c.rewritten) << c.lines;
        EXPECT_EQ(lines.join(QStringLiteral("¶")), QString::fromUtf8(c.fitted)) << c.lines;
    }
}

TEST_F(RangeFiltersTest, ZonesThatDoNotStartAt1)
{
    // The square grid places a number by its distance to CodeMin; the spiral keeps its numbers (a
    // zone from 2 leaves the centre's 1 to no number of the zone). Both filters count each number
    // on the row and column its grid holds it in.
    for (bool spiral : {false, true}) {
        for (int codeMin : {0, 2}) {
            const int codeMax = codeMin + 29;
            std::unique_ptr<TRangeBaseFilter> f = NewRangeFilter(spiral);
            f->Condition = QStringLiteral("R1:0-0");
            ASSERT_TRUE(f->PrepareFresh(Context(codeMin, codeMax)));
            const TArrByteArrChip &grid = f->Layout().Grid;
            for (int n = codeMin; n <= codeMax; ++n) {
                int row = -1;
                int col = -1;
                ASSERT_TRUE(f->Layout().Place(n, row, col)) << n;
                if (!spiral) {
                    EXPECT_EQ(row, (n - codeMin) / 6) << n;
                    EXPECT_EQ(col, (n - codeMin) % 6) << n;
                }
                if (n > 0) {
                    EXPECT_EQ(grid[size_t(row)][size_t(col)], n) << n;
                }
                const TByteArrayChip one{uint8_t(n)};
                const TBetView bet{TBetSpan::Of(one)};
                for (int line = 1; line <= 6; ++line) {
                    for (QChar kind : {QLatin1Char('R'), QLatin1Char('C')}) {
                        f->Condition = kind + QString::number(line) + QStringLiteral(":1-1");
                        ASSERT_TRUE(f->PrepareFresh(Context(codeMin, codeMax)));
                        const bool on = (kind == QLatin1Char('R') ? row : col) == line - 1;
                        EXPECT_EQ(f->CalcBet(bet), on ? 0 : 1) << spiral << " " << codeMin << " " << n << " " << kind.toLatin1() << line;
                    }
                }
            }
            // 30 numbers fill five rows of the square wherever they start: the sixth is never counted.
            f->Condition = QStringLiteral("R0:0-0");
            ASSERT_TRUE(f->PrepareFresh(Context(codeMin, codeMax)));
            if (!spiral) {
                const TByteArrayChip column{uint8_t(codeMin), uint8_t(codeMin + 6), uint8_t(codeMin + 12),
                                            uint8_t(codeMin + 18), uint8_t(codeMin + 24)};
                EXPECT_EQ(f->CalcBet(TBetView{TBetSpan::Of(column)}), 0) << codeMin;
            }
        }
    }
}

TEST_F(RangeFiltersTest, TheFilterSetCreatesThemByName)
{
    TFilterFactory set;
    for (const char *name : {"行列组合过滤", "江恩螺旋过滤"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(n)) << name;
        TFilter *f = set.CreateByName(n);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->Name, n);
    }
}

} // namespace
