// Bet lines checked against the lottery before a job prints anything: the number lotteries by
// their zones, counts and ranges, every lottery for unreadable text.

#include "BetLineCheck.h"
#include "JobFixture.h"

#include <gtest/gtest.h>

namespace {

const TBetLineRules Qlc{QStringLiteral("七乐彩"), 100, 30, 7, 1};
const TBetLineRules Ssq{QStringLiteral("双色球福利彩票"), 3, 33, 6, 1};
const TBetLineRules Dlt{QStringLiteral("超级大乐透"), 3, 35, 5, 2};
const TBetLineRules Kl8{QStringLiteral("快乐8"), 100, 80, 10, 0};
const TBetLineRules Pools{QStringLiteral("足球14场彩票-5注"), 1, 3, 14, 0};

} // namespace

TEST(BetLineCheck, LinesThatFitTheirLotteryAndPlay)
{
    struct Case {
        const TBetLineRules &Rules;
        const char *Line;
        bool Multiple;
    } cases[] = {
        {Qlc, "01 02 03 04 05 06 07", false},
        {Qlc, " 01 02 03 04 05 06 30 ", false},
        {Qlc, "01 02 03 04 05 06 07 08", true},
        {Ssq, "01 02 03 04 05 06 + 07", false},
        {Ssq, "01 02 03 04 05 06|16", false},
        {Ssq, "01 02 03 04 05 06 07 + 08 09", true},
        {Dlt, "01 02 03 04 05 + 06 07", false},
        {Dlt, "06 07", false}, // the back-zone play
        {Kl8, "01 02 03", false},
        {Pools, "31031031031031", false},
        {Pools, "3,31,0,1,0,3,1,0,3,1,0,3,1,0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BetLineFault(c.Rules, QString::fromUtf8(c.Line), c.Multiple), QString()) << c.Line;
}

TEST(BetLineCheck, LinesThatWouldPrintAWrongTicket)
{
    struct Case {
        const TBetLineRules &Rules;
        QString Line;
        bool Multiple;
        const char *Fault;
    } cases[] = {
        {Qlc, QStringLiteral("15 16 1"), false, "投注应有7个号码，实有3个"},
        {Qlc, QStringLiteral("15 16 1"), true, "投注应有7至30个号码，实有3个"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 07 08"), false, "投注应有7个号码，实有8个"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 31"), false, "号码31不在01至30之间"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 00"), false, "号码00不在01至30之间"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 06"), false, "号码06重复"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 ab"), false, "“ab”不是号码"},
        {Qlc, QStringLiteral("[2]01 02 03 04 05 06 07"), false, "“[2]01”不是号码"},
        {Qlc, QStringLiteral("   "), false, "空行"},
        {Qlc, QStringLiteral("01 02 03 04 05 06") + QChar(0) + QStringLiteral("07"), false, "含有无法识别的字符"},
        {Qlc, QStringLiteral("01 02 03 04 05 06 07") + QChar(QChar::ReplacementCharacter), false, "含有无法识别的字符"},
        {Pools, QStringLiteral("3103103103103") + QChar(QChar::ReplacementCharacter), false, "含有无法识别的字符"},
        {Ssq, QStringLiteral("01 02 03 04 05 06"), false, "缺少后区号码"},
        {Ssq, QStringLiteral("01 02 03 04 05 06 + 07 08"), false, "后区应有1个号码，实有2个"},
        {Ssq, QStringLiteral("01 02 03 04 05 06 + 07 + 08"), false, "分区符号多于一个"},
        {Dlt, QStringLiteral("06"), false, "后区应有2个号码，实有1个"},
        {Kl8, QStringLiteral("01 02 03 04 05 06 07 08 09 10 11"), false, "投注应有1至10个号码，实有11个"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BetLineFault(c.Rules, c.Line, c.Multiple), QString::fromUtf8(c.Fault)) << c.Line.toStdString();
}

TEST(BetLineCheck, TheRefusalNamesTheLineItsNumberAndTheReason)
{
    const QString text = BadBetLineText(Qlc, 12, QStringLiteral("15") + QChar(0) + QStringLiteral("16 1"), false,
                                        QStringLiteral("投注应有7个号码，实有3个"));
    EXPECT_EQ(text, QStringLiteral("对不起，单式第12注不能按“七乐彩”打印，打印已取消！\r\n\r\n15?16 1\r\n\r\n"
                                   "出错原因：投注应有7个号码，实有3个。"));
}

// A bet that does not fit stops the job before its first page: nothing begins, nothing prints.
TEST(BetLineCheck, ABadBetStopsTheJobBeforeItsFirstPage)
{
    for (const bool byPages : {false, true}) {
        QStringList log;
        TScriptedPort port(log);
        TqzPrtListThread job(port);
        job.BetPauseMs = 0;
        job.ReportIntervalMs = 0;
        job.Total = 6;
        job.BetsPerTicket = 5;
        if (byPages) {
            job.FirstPage = 1;
            job.LastPage = 2;
        } else {
            job.FirstBet = 1;
            job.LastBet = 6;
        }
        job.BetRules = Qlc;
        job.CreateLayout = [&log] {
            auto type = std::make_unique<TFakeTicketType>(log);
            type->SetSingleBets({QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                                 QStringLiteral("01 02 03 04 05 06 09"), QStringLiteral("01 02 03 04 05 06 10"),
                                 QStringLiteral("01 02 03 04 05 06 11"), QStringLiteral("15 16 1")});
            return type;
        };
        job.Execute();
        EXPECT_EQ(log, (QStringList{QStringLiteral("error ")
                                        + BadBetLineText(Qlc, 6, QStringLiteral("15 16 1"), false,
                                                         QStringLiteral("投注应有7个号码，实有3个")),
                                    QStringLiteral("finished")}));
        EXPECT_EQ(port.Outcome.End, TJobOutcome::Failed);
        EXPECT_EQ(port.Outcome.PagesSent, 0);
    }
}
