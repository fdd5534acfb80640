#include "FixtureDraws.h"
#include "SmartChip.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A user lottery of ten numbers, fewer than the golden pick's widest choice.
const QString kTenNumbers = QStringLiteral(
    "INSERT INTO LotteryRule VALUES (1002, '10选5', 1, 10, 5, 5, 0, 0);\n"
    "INSERT INTO LotteryInfo VALUES (100002, '10选5', 0, NULL, 1002, NULL, 0, 1);\n"
    "INSERT INTO LotteryArea VALUES (36, 100002);\n");

class SmartChipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDatabaseWithoutHistory();
        m_db = std::make_unique<TdmLottery>();
        const QString error = LoadFixtureDraws(*m_db);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    TLotteryInfo Lottery(int id) const
    {
        TLotteryInfo lottery;
        EXPECT_TRUE(m_db->LoadLotteryInfo(id, lottery)) << id;
        return lottery;
    }
    void Exec(const QString &sql) { ASSERT_TRUE(m_db->conShare.ExecScript(sql)) << m_db->conShare.LastError().toStdString(); }

    ScopedProgramDir m_dir;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

} // namespace

TEST_F(SmartChipTest, SpiralPickTakesTheHotLinesOfTheDrawBefore)
{
    const struct {
        int lottery;
        const char *issue;
        bool withSpecial;
        const char *codes;
    } cases[] = {
        // The draw before is 01 02 03 04 05 06 07 + 08: rows 3 and 4 and columns 3, 4 and 5 are hot.
        {1, "2003150", false, "01 02 03 04 05 06 07 08 09 11 12 14 15 16 18 19 22 23 24 28 29"},
        // 08 joins 07 on row 5, which becomes hot too.
        {1, "2003150", true, "01 02 03 04 05 06 07 08 09 10 11 12 14 15 16 18 19 20 22 23 24 27 28 29"},
        {1, "2004001", false, "03 04 05 07 08 09 10 12 18 20 26 27 28 29 30"},
        {1, "2004001", true, "01 03 04 05 07 08 09 10 12 15 18 20 23 26 27 28 29 30"},
        // No draw one issue before: the oldest issue, and an issue after one without a result.
        {1, "2003149", false, ""},
        {1, "2099002", true, ""},
        {1, "", false, ""},
        // Other ranges lay out their own spiral: 22 numbers on 5 × 5, 35 numbers on 6 × 6.
        {2, "2004002", false, "01 02 04 06 07 08 09 10 11 15 19 20"},
        {100001, "99001", false, "02 03 07 08 09 10 11 12 13 14 15 16 17 20 24 25 27 30 32 33"},
        {100001, "99001", true, "01 02 03 04 06 07 08 09 10 11 12 13 14 15 16 17 19 20 23 24 25 27 28 30 32 33 34"},
    };
    for (const auto &c : cases) {
        const TLotteryInfo lottery = Lottery(c.lottery);
        ASSERT_EQ(lottery.LotteryID, c.lottery);
        EXPECT_EQ(TSmartChip::SpiralPick(QString::fromLatin1(c.issue), c.withSpecial, lottery, *m_db),
                  QString::fromLatin1(c.codes))
            << c.lottery << " " << c.issue << (c.withSpecial ? " with special" : "");
    }
}

TEST_F(SmartChipTest, SpiralPickRefusesADrawThatDoesNotRead)
{
    Exec(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1) VALUES (2, '2004003', 37991, '02 x4 06 08 10');\n"
                        "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1) VALUES (2, '2004004', 37993, NULL);\n"));
    EXPECT_THROW(TSmartChip::SpiralPick(QStringLiteral("2004004"), false, Lottery(2), *m_db), EConvertError);
}

TEST_F(SmartChipTest, GoldenPickWithoutEarlierDrawsTakesTheRanksAroundTheGoldenSection)
{
    Exec(kTenNumbers);
    const struct {
        int lottery;
        const char *issue;
        int draws;
        int count;
        const char *codes;
    } cases[] = {
        // 30 numbers: ranks from 30 × 0.618 − 9 div 2 + 1 = 15, all counts 0, so by number.
        {1, "2003149", 20, 9, "15 16 17 18 19 20 21 22 23"},
        {1, "2003149", 50, 5, "17 18 19 20 21"},
        // 35 numbers, 14 a width: ranks 21 − 7 + 1 = 15 to 28.
        {100001, "2010001", 20, 14, "15 16 17 18 19 20 21 22 23 24 25 26 27 28"},
        // Ten numbers cannot give 14 a width: every number once, nothing beyond the range.
        {100002, "2010001", 20, 14, "01 02 03 04 05 06 07 08 09 10"},
    };
    for (const auto &c : cases) {
        const TLotteryInfo lottery = Lottery(c.lottery);
        ASSERT_EQ(lottery.LotteryID, c.lottery);
        EXPECT_EQ(TSmartChip::GoldenPick(QString::fromLatin1(c.issue), c.draws, c.count, lottery, *m_db),
                  QString::fromLatin1(c.codes))
            << c.lottery << " " << c.issue << " " << c.draws << " " << c.count;
    }
}

TEST_F(SmartChipTest, GoldenPickRanksByTheDrawsBeforeTheIssue)
{
    const TLotteryInfo lottery = Lottery(1);
    const QString issue = QStringLiteral("2004002");
    for (int draws : {1, 2, 20})
        for (int count : {5, 9, 14})
            EXPECT_EQ(TSmartChip::GoldenPick(issue, draws, count, lottery, *m_db),
                      m_db->GoldenPick(1, issue, draws, QStringLiteral("1,3,5,7"), count, 30))
                << draws << " " << count;
    // The draws counted make a difference, so the comparison above tells them apart.
    EXPECT_NE(TSmartChip::GoldenPick(issue, 1, 9, lottery, *m_db), TSmartChip::GoldenPick(issue, 2, 9, lottery, *m_db));
}
