// Plan files read and written apart from the main window: both parts in one file, parts left out,
// a filter part that is not valid, and a file that cannot be written.
#include "FileIO.h"
#include "FilterFactory.h"
#include "PlanFile.h"
#include "QlcLottery.h"
#include "TestSupport.h"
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
        UseQlcLottery();
        m_plan.Issue = QStringLiteral("2024001");
        m_plan.Code = QStringLiteral("01 02 03 04 05 06 07 08 09");
        m_plan.Method = QStringLiteral("标准缩水");
        m_plan.Setting = QStringLiteral("中7保6");
        m_filters.CreateByName(QStringLiteral("号码和值过滤"))->Condition = QStringLiteral("E|0-1\r\nD|01\r\nK|02");
        m_filters.SetTotalTolerance(true, 0, 2);
    }
    void TearDown() override { ResetLotteryVars(); }
    QString File(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    TVqmChip m_plan;
    TFilterFactory m_filters;
};

TEST_F(PlanFileTest, BothPartsReadBackAsTheyWereWritten)
{
    const QString name = File("方案.chp");
    ASSERT_TRUE(WritePlanFile(name, &m_plan, &m_filters, true));
    TVqmChip plan;
    TFilterFactory filters;
    ASSERT_TRUE(ReadPlanFile(name, &plan, &filters));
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
    TVqmChip plan;
    ASSERT_TRUE(ReadPlanFile(name, &plan, nullptr));
    EXPECT_EQ(plan.Code, m_plan.Code);
}

// A filter part that is not valid answers false; the bet part is read all the same.
TEST_F(PlanFileTest, AFilterPartThatIsNotValid)
{
    const QString name = File("坏.chp");
    FileIO::WriteBytesAtomic(name, QStringLiteral("[投注]\r\n投注复式=01 02 03\r\n[容错]\r\n总容错=Y|x-1\r\n")
                                       .toUtf8());
    TVqmChip plan;
    TFilterFactory filters;
    EXPECT_FALSE(ReadPlanFile(name, &plan, &filters));
    EXPECT_EQ(plan.Code, QStringLiteral("01 02 03"));
    EXPECT_FALSE(filters.LastError().isEmpty());
}

TEST_F(PlanFileTest, AFileThatCannotBeWrittenStaysAway)
{
    const QString name = File("没有的文件夹/方案.chp");
    EXPECT_FALSE(WritePlanFile(name, &m_plan, &m_filters, true));
    EXPECT_FALSE(WritePlanFile(name, &m_plan, &m_filters, false));
    EXPECT_FALSE(QFile::exists(name));
}

} // namespace
