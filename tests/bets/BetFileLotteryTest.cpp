// A bet file says which lottery its bets are for: every writer of the current lottery's bets
// records the lottery in the header, a rewrite keeps what the file recorded, and a user's file of
// another lottery is named as such, with both lotteries, before anything reads its records.
#include "BetFile.h"
#include "BetTestData.h"
#include "BetTextFile.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "ResultCommands.h"
#include "ShrinkBetFile.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "VqmResult.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The lottery a bet file records.
int RecordedLottery(const QString &file)
{
    return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData()).LotteryID();
}

class BetFileLotteryTest : public BetFileFixture
{
protected:
    void SetUp() override
    {
        BetFileFixture::SetUp();
        m_session.Lottery.LotteryName = QStringLiteral("七乐彩");
        m_session.WorkFiles[wfCurTZ] = File("~CurTZ.vqm");
    }
    QString Current() const { return m_session.WorkFiles[wfCurTZ]; }
};

// Writers that make the current bets anew record the lottery, whatever the source recorded (none,
// for a text file, an older bet file or the Windows program's); those that rewrite the current
// bets keep what it recorded.
TEST_F(BetFileLotteryTest, EveryWriterOfTheCurrentBetsRecordsTheLottery)
{
    const QStringList bets = AllBetTexts(9, 7); // 36 bets
    const QString text = File("bets.txt");
    const QString plain = File("plain.vqm");
    ASSERT_TRUE(TVqmResult::SaveResultList(text, bets, 1, m_lottery));
    ASSERT_TRUE(WriteBetTexts(plain, bets, TBetTextRule::Of(m_lottery)));
    ASSERT_EQ(RecordedLottery(plain), 0);

    struct Case {
        const char *name;
        std::function<void()> write; // into the current bet file
    };
    const Case cases[] = {
        {"bet run",
         [&] {
             TVqmChip chip(m_session, nullptr);
             chip.Code = QStringLiteral("01 02 03 04 05 06 07 08 09");
             chip.Method = QStringLiteral("全排列");
             chip.OutputFile = Current();
             ASSERT_EQ(chip.Execute(), 36) << qPrintable(chip.GetErrorText());
         }},
        {"load of a text file", [&] { TVqmResult::ConvertResultFile(text, Current(), m_lottery); }},
        {"load of the bet-result report",
         [&] {
             const QString report = File("report.txt");
             TVqmResult::WriteResultText(m_session, report, plain, 3, 1, 5, 3, QStringLiteral("-"), QString());
             TVqmResult::ConvertResultFile(report, Current(), m_lottery);
         }},
        {"load of a bet file that records none", [&] { TVqmResult::ConvertResultFile(plain, Current(), m_lottery); }},
        {"append to no bets",
         [&] {
             QFile::remove(Current());
             TResultCommands::AppendResultFile(Current(), plain, true, nullptr, m_lottery);
         }},
        {"a list of bet texts (merge, random selection)",
         [&] { ASSERT_TRUE(WriteBetTexts(Current(), bets.mid(3, 9), m_lottery)); }},
        {"shrink", [&] { ASSERT_TRUE(WriteBetTexts(Current(), bets, m_lottery)); ShrinkBetFile(Current(), 1, m_lottery); }},
        {"expansion",
         [&] {
             ASSERT_TRUE(WriteBetTexts(Current(), {QStringLiteral("01 02 03 04 05 06 07 08")}, m_lottery));
             TVqmResult::ExpandCurrent(m_session);
         }},
        {"sort", [&] { ASSERT_TRUE(WriteBetTexts(Current(), bets, m_lottery)); TChipResult::SortResultFile(m_session); }},
        {"shuffle",
         [&] { ASSERT_TRUE(WriteBetTexts(Current(), bets, m_lottery)); TChipResult::ShuffleResultFile(m_session); }},
        {"bets added and deleted",
         [&] {
             ASSERT_TRUE(WriteBetTexts(Current(), bets, m_lottery));
             TResultCommands::AddBets(Current(), QStringLiteral("11 12 13 14 15 16 17 18"), m_lottery);
             TResultCommands::DeleteBets(Current(), 2, 5, m_lottery);
         }},
    };
    for (const Case &c : cases) {
        QFile::remove(Current());
        c.write();
        EXPECT_EQ(RecordedLottery(Current()), m_lottery.LotteryID) << c.name;
        EXPECT_GT(TChipResult::ReadTotalCount(Current()), 0) << c.name;
    }

    // Saved as a bet file the bets keep it; a bet file that records a lottery keeps it when loaded.
    const QString saved = File("saved.vqm");
    ASSERT_TRUE(TVqmResult::SaveResultAs(saved, Current(), 2, m_lottery));
    EXPECT_EQ(RecordedLottery(saved), m_lottery.LotteryID);
    TVqmResult::ConvertResultFile(saved, Current(), m_lottery);
    EXPECT_EQ(RecordedLottery(Current()), m_lottery.LotteryID);
}

class OtherLotteryFileTest : public BetFileLotteryTest
{
protected:
    void SetUp() override
    {
        BetFileLotteryTest::SetUp();
        CreateDatabaseWithoutHistory();
        m_db = std::make_unique<TdmLottery>();
        ASSERT_EQ(LoadFixtureDraws(*m_db), QString());
    }
    ScopedProgramDir m_program;
    std::unique_ptr<TdmLottery> m_db;
};

// Only a file that records another lottery is refused, naming both lotteries (one the draw
// database does not know by its number); one that records none, or a header that does not
// describe its file, is left to the readers.
TEST_F(OtherLotteryFileTest, AFileOfAnotherLotteryIsNamedWithBothLotteries)
{
    const QByteArray bet = QByteArrayLiteral("01 02 03 04 05 06 07");
    struct Case {
        const char *file;
        QByteArray bytes;
        QString said; // %1: the file
    };
    const Case cases[] = {
        {"22选5.vqm", Le32({1, 1, 20, 0, 2, 0, 0, 0}) + bet,
         QStringLiteral("文件“%1”中是“22选5”的投注，当前彩票是“七乐彩”，不能调入。")},
        {"unknown.vqm", Le32({1, 1, 20, 0, 777, 0, 0, 0}) + bet,
         QStringLiteral("文件“%1”中是“编号 777 的彩票”的投注，当前彩票是“七乐彩”，不能调入。")},
        {"none.vqm", Le32({1, 1, 20, 0, 0, 0, 0, 0}) + bet, QString()},
        {"own.vqm", Le32({1, 1, 20, 0, 1, 0, 0, 9}) + bet, QString()},
        {"cut.vqm", Le32({1, 1, 20, 0, 2, 0, 0, 0}).left(20), QString()},
        {"counts.vqm", Le32({5, 5, 20, 0, 2, 0, 0, 0}) + bet, QString()},
        {"bets.txt", Le32({1, 1, 20, 0, 2, 0, 0, 0}) + bet, QString()},
    };
    for (const Case &c : cases) {
        const QString file = File(c.file);
        FileIO::WriteBytesAtomic(file, c.bytes);
        EXPECT_EQ(TChipResult::OtherLotteryText(file, m_lottery, m_db.get()), c.said.isEmpty() ? QString() : c.said.arg(file))
            << c.file;
    }
}

} // namespace
