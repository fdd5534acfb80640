// Plan files read and written apart from the main window: both parts in one file, parts left out,
// a filter part that is not valid, and a file that cannot be written.
#include "FileIO.h"
#include "FilterFactory.h"
#include "PlanFile.h"
#include "QlcLottery.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmChip.h"
#include "unt_IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PlanFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_plan.Issue = QStringLiteral("2024001");
        m_plan.Code = QStringLiteral("01 02 03 04 05 06 07 08 09");
        m_plan.Method = QStringLiteral("标准缩水");
        m_plan.Setting = QStringLiteral("中7保6");
        m_filters.CreateByName(QStringLiteral("号码和值过滤"))->Condition = QStringLiteral("E|0-1\r\nD|01\r\nK|02");
        m_filters.SetTotalTolerance(true, 0, 2);
    }
    QString File(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    const TSession m_session = QlcSession();
    const TLotteryInfo &m_lottery = m_session.Lottery;
    TVqmChip m_plan{m_session, nullptr};
    TFilterFactory m_filters;
};

TEST_F(PlanFileTest, BothPartsReadBackAsTheyWereWritten)
{
    const QString name = File("方案.chp");
    ASSERT_TRUE(WritePlanFile(name, &m_plan, &m_filters, true));
    TVqmChip plan(m_session, nullptr);
    TFilterFactory filters;
    ASSERT_TRUE(ReadPlanFile(name, m_lottery, &plan, &filters));
    EXPECT_EQ(plan.Issue, m_plan.Issue);
    EXPECT_EQ(plan.Code, m_plan.Code);
    EXPECT_EQ(plan.Method, m_plan.Method);
    EXPECT_EQ(plan.Setting, m_plan.Setting);
    ASSERT_EQ(filters.Count(), 1);
    EXPECT_EQ(filters.Items(0)->Name, QStringLiteral("号码和值过滤"));
    EXPECT_EQ(filters.Items(0)->Condition, QStringLiteral("E|0-1\r\nD|01\r\nK|02"));
    EXPECT_TRUE(filters.TotalTolOn());
    EXPECT_EQ(filters.TotalMax(), 2);
}

// A part left out is not in the file afterwards, even when the file held it before: the new file
// replaces the old one whole.
TEST_F(PlanFileTest, PartsLeftOutAreNotWritten)
{
    const QString name = File("方案.chp");
    ASSERT_TRUE(WritePlanFile(name, &m_plan, &m_filters, true));
    ASSERT_TRUE(WritePlanFile(name, nullptr, &m_filters, true));
    EXPECT_TRUE(TExtIniFile(name).Lines().filter(QStringLiteral("[投注]")).isEmpty());
    EXPECT_FALSE(TExtIniFile(name).Lines().filter(QStringLiteral("[过滤]")).isEmpty());
    ASSERT_TRUE(WritePlanFile(name, &m_plan, nullptr, true));
    EXPECT_TRUE(TExtIniFile(name).Lines().filter(QStringLiteral("[过滤]")).isEmpty());
    TVqmChip plan(m_session, nullptr);
    ASSERT_TRUE(ReadPlanFile(name, m_lottery, &plan, nullptr));
    EXPECT_EQ(plan.Code, m_plan.Code);
}

// A plan is read and checked whole before anything changes: a file that is no plan, a part that is
// missing and a value the part cannot hold answer false and leave the plan and the filters as they
// were.
TEST_F(PlanFileTest, APlanThatDoesNotReadWholeChangesNothing)
{
    const QString good = File("好.chp");
    ASSERT_TRUE(WritePlanFile(good, &m_plan, &m_filters, true));
    const QByteArray plan = FileIO::ReadBytes(good);
    QByteArray random(3000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    const auto replaced = [&plan](const char *from, const char *to) {
        QByteArray bytes = plan;
        return bytes.replace(TextCodec::EncodeGbk(QString::fromUtf8(from)), TextCodec::EncodeGbk(QString::fromUtf8(to)));
    };
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"an empty file", QByteArray()},
        {"3000 random bytes", random},
        {"a draw file", QStringLiteral("[七乐彩]\r\n2024001  2024-01-02  01 02 03 04 05 06 07  08\r\n").toUtf8()},
        {"cut after 100 bytes", plan.left(100)},
        {"a code with letters", replaced("投注复式=01 02 03 04 05 06 07 08 09", "投注复式=01 02 ab 99")},
        {"a number above 30", replaced("投注复式=01 02 03 04 05 06 07 08 09", "投注复式=01 02 03 04 05 06 07 08 31")},
        {"an unknown method", replaced("投注方式=标准缩水", "投注方式=标准缩")},
        {"settings the method refuses", replaced("投注方式=标准缩水", "投注方式=复式缩水")},
        {"a bet type of 2", replaced("投注类型=0", "投注类型=2")},
        {"a total tolerance that is no range", replaced("总容错=Y|0-2", "总容错=N|零-2")},
        {"no bet part", replaced("[投注]", "[别的]")},
        {"no filter part", replaced("[容错]", "[别的]")},
    };
    for (const Case &c : cases) {
        const QString name = File("坏.chp");
        FileIO::WriteBytesAtomic(name, c.bytes);
        TVqmChip read(m_session, nullptr);
        read.Code = QStringLiteral("05 06 07 08 09 10 11");
        read.Method = QStringLiteral("全排列");
        TFilterFactory filters;
        filters.CreateByName(QStringLiteral("号码和值过滤"))->Condition = QStringLiteral("E|0-0");
        EXPECT_FALSE(ReadPlanFile(name, m_lottery, &read, &filters)) << c.name;
        EXPECT_EQ(read.Code, QStringLiteral("05 06 07 08 09 10 11")) << c.name;
        EXPECT_EQ(read.Method, QStringLiteral("全排列")) << c.name;
        ASSERT_EQ(filters.Count(), 1) << c.name;
        EXPECT_EQ(filters.Items(0)->Condition, QStringLiteral("E|0-0")) << c.name;
    }
}

TEST_F(PlanFileTest, AFileThatCannotBeWrittenStaysAway)
{
    const QString name = File("没有的文件夹/方案.chp");
    EXPECT_FALSE(WritePlanFile(name, &m_plan, &m_filters, true));
    EXPECT_FALSE(WritePlanFile(name, &m_plan, &m_filters, false));
    EXPECT_FALSE(QFile::exists(name));
}

// A plan that does not fit under the size limit leaves the file as it was and says why.
TEST_F(PlanFileTest, APlanOverTheSizeLimitSaysWhy)
{
    const QString name = File("方案.chp");
    ASSERT_TRUE(WritePlanFile(name, &m_plan, &m_filters, true));
    const QByteArray before = FileIO::ReadBytes(name);
    m_plan.Code = QStringLiteral("01 02 03 04 05 06 07 08 09 10").repeated(100);
    QString message;
    EXPECT_EQ(RunWithFileSizeLimit(
                  1024,
                  [&] {
                      QString error;
                      if (!WritePlanFile(name, &m_plan, &m_filters, true, &error))
                          throw FileIO::EFileError(error);
                  },
                  true, &message),
              TChildEnd::RaisedFileError);
    EXPECT_TRUE(message.contains(QStringLiteral("文件超过系统允许的大小"))) << qPrintable(message);
    EXPECT_EQ(FileIO::ReadBytes(name), before);
}

} // namespace
