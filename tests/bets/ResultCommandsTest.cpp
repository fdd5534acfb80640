#include "BetFile.h"
#include "BetTextFile.h"
#include "BetTestData.h"
#include "CurrentBets.h"
#include "FileIO.h"
#include "Progress.h"
#include "ResultCommands.h"
#include "ShrinkBetFile.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "unt_UnDoList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ResultCommandsTest : public BetFileFixture
{
protected:
    void SetUp() override
    {
        BetFileFixture::SetUp();
        m_session.WorkFiles[wfCurTZ] = File("~CurTZ.vqm");
    }
    void WriteCurrent(const QStringList &bets) const { ASSERT_TRUE(WriteBetTexts(m_session.WorkFiles[wfCurTZ], bets, TBetTextRule::Of(m_session.Lottery))); }
    QByteArray Header() const { return FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]).left(16); }
    qint64 Size() const { return QFile(m_session.WorkFiles[wfCurTZ]).size(); }
};

TEST_F(ResultCommandsTest, PageArithmetic)
{
    struct Case {
        const char *edit;
        int tag;
        int totalPages;
        std::optional<int> page;
    };
    const Case cases[] = {
        {"3", +1, 3, 3},  // "下页>>" on the last page stays there
        {"1", -1, 3, 1},  // "<<上页" on page 1 stays there
        {"2", -1, 3, 1},
        {"0", 0, 3, 1},   // "跳到" page 0 shows page 1
        {"9", 0, 3, 3},
        {"1", +1, 0, 0},  // no bets: page 0, which has no records
        {"", +1, 0, 0},   // no bets and no page shown yet: nothing to ask the user for
        {"x", 0, 0, 0},
        {"", 0, 3, std::nullopt},
        {"x", +1, 3, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TResultCommands::TargetPage(QString::fromLatin1(c.edit), c.tag, c.totalPages), c.page)
            << c.edit << " " << c.tag;
}

TEST_F(ResultCommandsTest, DeleteMovesTheTailAndCounts)
{
    const QStringList ten = AllBetTexts(10, 7).mid(0, 10);
    WriteCurrent(ten);
    TResultCommands::DeleteBets(m_session.WorkFiles[wfCurTZ], 3, 5, m_lottery);
    EXPECT_EQ(CurrentBets(m_session), ten.mid(0, 2) + ten.mid(5));
    EXPECT_EQ(Header(), Le32({7, 7, 20, 0}));

    TResultCommands::DeleteBets(m_session.WorkFiles[wfCurTZ], 7, 7, m_lottery); // the last bet
    EXPECT_EQ(CurrentBets(m_session), ten.mid(0, 2) + ten.mid(5, 4));
    EXPECT_EQ(Size(), 32 + 6 * 20);

    // A compound record takes all its single bets out of the total.
    WriteCurrent({ten[0], QStringLiteral("01 02 03 04 05 06 07 08"), ten[1]});
    EXPECT_EQ(Header(), Le32({10, 3, 23, 1}));
    TResultCommands::DeleteBets(m_session.WorkFiles[wfCurTZ], 2, 2, m_lottery);
    EXPECT_EQ(CurrentBets(m_session), (QStringList{ten[0], ten[1]}));
    EXPECT_EQ(Header(), Le32({2, 2, 23, 0}));
}

TEST_F(ResultCommandsTest, EditAndAddWriteSingleBets)
{
    const QStringList five = AllBetTexts(20, 7).mid(0, 5);
    WriteCurrent(five);
    // A compound of three single bets: the edited place takes the last, the others go last.
    const QString code = QStringLiteral("21 22 23 24 25 26 27 28");
    QStringList singles;
    TVqmChip::ExpandToSingles({code}, singles, m_lottery.CodeCountA);
    ASSERT_EQ(singles.size(), 8);
    EXPECT_EQ(TResultCommands::EditBet(m_session.WorkFiles[wfCurTZ], 2, code, m_lottery), 8);
    EXPECT_EQ(CurrentBets(m_session), (QStringList{five[0], singles[7]} + five.mid(2) + singles.mid(0, 7)));
    EXPECT_EQ(Header(), Le32({12, 12, 20, 0}));

    EXPECT_EQ(TResultCommands::EditBet(m_session.WorkFiles[wfCurTZ], 1, QStringLiteral("02 04 06 08 10 12 14"), m_lottery), 1);
    EXPECT_EQ(CurrentBets(m_session).first(), QStringLiteral("02 04 06 08 10 12 14"));
    EXPECT_EQ(Header(), Le32({12, 12, 20, 0}));

    EXPECT_EQ(TResultCommands::AddBets(m_session.WorkFiles[wfCurTZ], code, m_lottery), 8);
    EXPECT_EQ(CurrentBets(m_session).mid(12), singles);
    EXPECT_EQ(Header(), Le32({20, 20, 20, 0}));
}

TEST_F(ResultCommandsTest, AppendLeavesOutRepeatsOnRequest)
{
    const QStringList bets = AllBetTexts(9, 7);
    const QString chosen = File("选择.txt");
    FileIO::WriteTextGbk(chosen, TextCodec::JoinLinesCrLf({bets[3], bets[4], bets[3], bets[0]}));

    // No current bet file: exactly the chosen file's bets.
    THeadlessProgress progress;
    EXPECT_EQ(TResultCommands::AppendResultFile(m_session.WorkFiles[wfCurTZ], chosen, true, &progress, m_lottery), 4);
    EXPECT_EQ(CurrentBets(m_session), (QStringList{bets[3], bets[4], bets[3], bets[0]}));
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行导入，请稍等 ..."));

    WriteCurrent({bets[0], bets[1]});
    EXPECT_EQ(TResultCommands::AppendResultFile(m_session.WorkFiles[wfCurTZ], chosen, false, nullptr, m_lottery), 2);
    EXPECT_EQ(CurrentBets(m_session), (QStringList{bets[0], bets[1], bets[3], bets[4]}));
    EXPECT_EQ(Header(), Le32({4, 4, 20, 0}));
}

// The chosen file is checked whole before anything is appended, a binary file as well as a text one.
TEST_F(ResultCommandsTest, AppendRefusesAFileWithABetOfAnotherLottery)
{
    const QStringList bets = AllBetTexts(9, 7);
    WriteCurrent({bets[0], bets[1]});
    const QByteArray before = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
    const QString other = QStringLiteral("03 11 19 27 35 36 37");
    const QString binary = File("别的彩票.vqm");
    ASSERT_TRUE(WriteBetTexts(binary, {bets[3], other}, TBetTextRule{7, 1, 37})); // written as a lottery of 01–37
    const QString text = File("别的彩票.txt");
    FileIO::WriteTextGbk(text, TextCodec::JoinLinesCrLf({bets[3], other}));
    for (const QString &chosen : {binary, text}) {
        try {
            TResultCommands::AppendResultFile(m_session.WorkFiles[wfCurTZ], chosen, true, nullptr, m_lottery);
            ADD_FAILURE() << qPrintable(chosen) << ": the bets of another lottery were appended";
        } catch (const EBetTextError &e) {
            EXPECT_EQ(e.Line(), 2) << qPrintable(chosen);
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("号码 35 不在 01–30 之间"))) << qPrintable(e.Message());
        }
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before) << qPrintable(chosen);
    }
}

class CancelAtTwo : public THeadlessProgress
{
public:
    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        if (position == 2)
            Cancel();
        else
            ClearCancel();
    }
};

TEST_F(ResultCommandsTest, TailsOnceEachOrCancelled)
{
    WriteCurrent({QStringLiteral("01 12 25 26 27 28 29"), QStringLiteral("11 12 15 16 17 18 19"),
                  QStringLiteral("02 03 04 05 06 07 08")});
    THeadlessProgress progress;
    const auto tails = TResultCommands::ExtractTails({m_session.WorkFiles[wfCurTZ], TBetRecordLengths::Of(m_lottery)}, progress);
    ASSERT_TRUE(tails);
    EXPECT_EQ(*tails, (QStringList{QStringLiteral("1256789"), QStringLiteral("2345678")}));
    EXPECT_EQ(progress.GetMax(), 3);
    EXPECT_EQ(progress.Info(), QStringLiteral("正在进行转换，请稍等 ..."));

    CancelAtTwo cancelling;
    EXPECT_FALSE(TResultCommands::ExtractTails({m_session.WorkFiles[wfCurTZ], TBetRecordLengths::Of(m_lottery)}, cancelling));
}

// Every command that takes an undo copy: after it, "过滤恢复" gives the file back as it was.
TEST_F(ResultCommandsTest, UndoAfterEachCommandThatTakesACopy)
{
    int made = 0;
    TUnDoList undo(m_session.WorkFiles[wfCurTZ], [&](const QString &name) { return File("slot") + QString::number(++made) + name; });
    undo.SetDepth(2);
    const QStringList bets = AllBetTexts(10, 7);
    const QString chosen = File("chosen.txt");
    FileIO::WriteTextGbk(chosen, TextCodec::JoinLinesCrLf(bets.mid(100)));

    struct Command {
        const char *name;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"投注", [&] { WriteCurrent(bets.mid(0, 50)); }},
        {"调出投注结果", [&] { TVqmResult::ConvertResultFile(chosen, m_session.WorkFiles[wfCurTZ], m_lottery); }},
        {"追加", [&] { TResultCommands::AppendResultFile(m_session.WorkFiles[wfCurTZ], chosen, true, nullptr, m_lottery); }},
        {"中N保N-1缩水", [&] { ShrinkBetFile(m_session.WorkFiles[wfCurTZ], 1, m_lottery); }},
        {"删除选中注", [&] { TResultCommands::DeleteBets(m_session.WorkFiles[wfCurTZ], 1, 2, m_lottery); }},
    };
    WriteCurrent(bets.mid(60, 10));
    bool first = true;
    for (const Command &c : commands) {
        const QByteArray before = FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]);
        EXPECT_TRUE(undo.Push()) << c.name;
        c.run();
        ASSERT_NE(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before) << c.name;
        // More to undo once the copy taken before the previous command is there too.
        EXPECT_EQ(undo.Undo(), !first) << c.name;
        EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), before) << c.name;
        undo.Push(); // run it again, so the next command starts from a changed file
        c.run();
        first = false;
    }
}

TEST_F(ResultCommandsTest, UndoStepsBackThroughTheRing)
{
    int made = 0;
    TUnDoList undo(m_session.WorkFiles[wfCurTZ], [&](const QString &name) { return File("slot") + QString::number(++made) + name; });
    EXPECT_EQ(undo.Depth(), 1);
    EXPECT_FALSE(undo.Undo()); // nothing saved yet
    EXPECT_FALSE(undo.Push()); // no current bet file
    EXPECT_FALSE(undo.Undo());

    const QStringList bets = AllBetTexts(9, 7);
    undo.SetDepth(3);
    EXPECT_EQ(undo.FileNames().size(), 3);
    EXPECT_TRUE(undo.FileNames()[0].endsWith(QStringLiteral("~undo1.int")));
    std::vector<QByteArray> states;
    for (int i = 0; i < 5; ++i) { // five changes, three slots
        WriteCurrent(bets.mid(i, 1));
        states.push_back(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]));
        undo.Push();
    }
    WriteCurrent(bets.mid(5, 1));
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), states[4]);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), states[3]);
    // A change after an undo: its copy replaces the one just restored, the older ones stay.
    undo.Push();
    WriteCurrent(bets.mid(6, 1));
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), states[3]);
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), states[2]);
    EXPECT_FALSE(undo.Undo()); // at most Depth undos in a row
    EXPECT_EQ(FileIO::ReadBytes(m_session.WorkFiles[wfCurTZ]), states[2]);
    EXPECT_EQ(undo.UndoCount(), 7);

    // A new depth starts new slots; the earlier copies cannot come back, and a depth below 1 is 1.
    const QStringList old = undo.FileNames();
    undo.SetDepth(0);
    EXPECT_EQ(undo.Depth(), 1);
    EXPECT_FALSE(undo.FileNames().contains(old[0]));
    EXPECT_FALSE(QFile::exists(old[0]));
    EXPECT_FALSE(undo.Undo());
}

} // namespace
