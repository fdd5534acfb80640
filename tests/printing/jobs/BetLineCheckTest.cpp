// Bet lines checked against the lottery before a job prints anything: the number lotteries by
// their zones, counts and ranges, the other plays as their tickets carry them, every lottery for
// unreadable text; and a bet its layout cannot mark named when the layout stops the job.

#include "BetLineCheck.h"
#include "JobFixture.h"
#include "unt_PrintFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Builds one lottery's rules from UTF-8 literals: the name, the play kind, the highest number, the
// count of picks, the count of second-zone picks, that zone's highest number and the layout file.
// The braces fill TBetLineRules in the order of its members, so the arguments must keep that
// order. secondHighest and layout default to 0 and an empty name.
TBetLineRules Rules(const char *lottery, int kind, int highest, int picks, int secondPicks, int secondHighest = 0,
                    const char *layout = "")
{
    // The literals are Chinese text in UTF-8, so fromUtf8 is needed; the tests compare faults
    // against text built the same way.
    return {QString::fromUtf8(lottery), kind, highest, picks, secondPicks, secondHighest, QString::fromUtf8(layout)};
}

// The lotteries as the shipped lottery list gives them.
const TBetLineRules Qlc = Rules("七乐彩", 100, 30, 7, 1);
// 33 front numbers with 6 picked and one back number up to 16: the range tests expect
// "后区号码17不在01至16之间" and "前区号码34不在01至33之间" from these values.
const TBetLineRules Ssq = Rules("双色球福利彩票", 3, 33, 6, 1, 16);
// Dlt and BjDlt share every number but not the name. The good-bet map below is keyed by Lottery,
// so each needs a distinct name to get its own entry.
const TBetLineRules Dlt = Rules("超级大乐透", 3, 35, 5, 2, 12);
const TBetLineRules BjDlt = Rules("北京超级大乐透", 3, 35, 5, 2, 12);
// secondPicks 0: the lottery has no back zone, so a "+" or "|" yields "该彩票没有后区号码", as for Qlc and
// R5. With 10 picks, a single of 11 numbers yields "投注应有1至10个号码，实有11个".
const TBetLineRules Kl8 = Rules("快乐8", 100, 80, 10, 0);
// 快中彩 needs its back number in singles and multiples alike: eight front numbers without "+ nn"
// yield "缺少后区号码".
const TBetLineRules Kzc = Rules("快中彩", 1002, 30, 8, 1, 30);
// For 金银彩 the 5 picks are the silver numbers (银码) and secondPicks is the one gold number (金码). The
// tests accept the gold number before or after the silver ones, joined by "+" or a blank.
const TBetLineRules Jyc = Rules("金银彩", 5, 30, 5, 1, 30);
const TBetLineRules Lbc = Rules("两步彩", 100, 20, 4, 1, 20);
const TBetLineRules R5 = Rules("11选5-任选5", 100, 11, 5, 0);
// Pools, Pools14 and PoolsNine share one lottery name and differ only in layout file. The layout
// decides the rows and marks: "#" passes with the nine-match layout and fails with
// "第5行的“#”只能用于任选9场" with the fourteen-match one.
const TBetLineRules Pools = Rules("足球14场彩票-5注", 1, 3, 14, 0);
const TBetLineRules Pools14 = Rules("足球14场彩票-5注", 1, 3, 14, 0, 0, "中国足球彩票.ini");
const TBetLineRules PoolsNine = Rules("足球14场彩票-5注", 1, 3, 14, 0, 0, "中国足球九场彩票.ini");
// The layout overrides picks here: with the half-and-full layout a 14-result line fails with
// "应有12行结果，实有14行", although picks is 14.
const TBetLineRules PoolsHalf = Rules("中国足球彩票", 100, 3, 14, 0, 0, "中国足球半全场彩票.ini");
// picks is 9, yet the nine-match layout still wants 14 rows, "*" or "#" marking matches not
// played: a 13-result line fails with "应有14行结果，实有13行".
const TBetLineRules R9 = Rules("足球9场彩票", 1, 3, 9, 0, 0, "中国足球九场彩票.ini");
const TBetLineRules Bqc = Rules("半全场彩票", 100, 3, 12, 0);
const TBetLineRules Goals = Rules("进球彩彩票", 2, 4, 8, 0);
const TBetLineRules BjGoals = Rules("北京足球进球彩", 2, 4, 8, 0);
// Qxc and Pl5 refuse the "2|" group play ("该彩票没有组选玩法"); Pl3, of the same kind 4, accepts it.
const TBetLineRules Qxc = Rules("七星彩彩票", 4, 9, 7, 0);
const TBetLineRules Pl3 = Rules("体彩排列3", 4, 9, 3, 0);
const TBetLineRules Pl5 = Rules("体彩排列5", 4, 9, 5, 0);
const TBetLineRules Fc3d = Rules("福彩3D", 6, 9, 3, 0);
const TBetLineRules Dc = Rules("北京单场", 1001, 3, 15, 0);
const TBetLineRules Jc = Rules("竞彩足球", 7, 3, 8, 0);

} // namespace

// Each line here must come back from BetLineFault as an empty QString, meaning the bet prints as
// given.
TEST(BetLineCheck, LinesThatFitTheirLotteryAndPlay)
{
    // The rules are held by reference; the namespace-scope constants outlive every case.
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
        {Jyc, "01 02 03 04 05 + 06", false},
        {Jyc, "06 + 01 02 03 04 05", false},
        {Jyc, "06 01 02 03 04 05", false},
        {Jyc, "00 01 02 03 04 05", false}, // no gold number
        {Jyc, "26 27 28 29 30", false},    // silver numbers alone
        {Jyc, "06 07 + 01 02 03 04 05 30", true},
        {Jyc, "01 02 03 04 05 06", true},
        {Pools, "31031031031031", false},
        {Pools, "3,31,0,1,0,3,1,0,3,1,0,3,1,0", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BetLineFault(c.Rules, QString::fromUtf8(c.Line), c.Multiple), QString()) << c.Line;
}

// The faults are compared as whole strings, so any change to their wording breaks these cases.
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

// A job of the bets on one list: the log of what it did and how it ended.
struct TJobRun {
    QStringList Log;
    TJobOutcome Outcome;
};

// Makes the job's print type, logging into Log; by default one that logs the bets it is given.
using TTypeMaker = std::function<std::unique_ptr<TPrintType>(QStringList &log)>;

// Runs a print job over bets, numbered from 1, five to a ticket. multiple selects
// TqzPrtListThreadFs; otherwise TqzPrtListThread. make replaces the default TFakeTicketType.
// CreateLayout captures run, bets and make by reference, so the job must call it within Execute,
// before RunJob returns.
TJobRun RunJob(const TBetLineRules &rules, const QStringList &bets, bool multiple, const TTypeMaker &make = {})
{
    TJobRun run;
    // The port writes into the same log as the print type, so one list shows the job's messages
    // and the ticket's output together.
    TScriptedPort port(run.Log);
    std::unique_ptr<TqzPrtListThread> job =
        multiple ? std::make_unique<TqzPrtListThreadFs>(port) : std::make_unique<TqzPrtListThread>(port);
    // Both waits set to zero so the job does not pause between bets or reports.
    job->BetPauseMs = 0;
    job->ReportIntervalMs = 0;
    // The whole list is printed, bets 1 through its size.
    job->Total = int(bets.size());
    job->BetsPerTicket = 5;
    job->FirstBet = 1;
    job->LastBet = int(bets.size());
    // The rules the job checks every bet against before anything is sent; an empty TBetLineRules
    // leaves only the layout to refuse a bet.
    job->BetRules = rules;
    job->CreateLayout = [&run, &bets, &make, multiple] {
        std::unique_ptr<TPrintType> type = make ? make(run.Log) : std::make_unique<TFakeTicketType>(run.Log);
        // The bets go in as multiples or singles, matching the job class chosen above.
        if (multiple)
            type->SetMultipleBets(bets);
        else
            type->SetSingleBets(bets);
        return type;
    };
    job->Execute();
    // The outcome is read from the port, which records how the job ended and how many pages it
    // sent.
    run.Outcome = port.Outcome;
    return run;
}

// Each zone against its own range, count and repeats, as the lottery list gives them: a bet that
// is out of one stops the job before anything is sent, naming the bet and the zone.
TEST(BetLineCheck, EveryZoneIsCheckedAgainstItsOwnRange)
{
    struct Case {
        const TBetLineRules &Rules;
        const char *Line;
        bool Multiple;
        const char *Fault;
    } cases[] = {
        {Ssq, "01 02 03 04 05 06 + 17", false, "后区号码17不在01至16之间"},
        {Ssq, "01 02 03 04 05 06 + 33", false, "后区号码33不在01至16之间"},
        {Ssq, "01 02 03 04 05 06|00", false, "后区号码00不在01至16之间"},
        {Ssq, "01 02 03 04 05 34 + 16", false, "前区号码34不在01至33之间"},
        {Ssq, "01 02 03 04 05 05 + 16", false, "前区号码05重复"},
        {Ssq, "01 02 03 04 05 06 07 + 16 17", true, "后区号码17不在01至16之间"},
        {Ssq, "01 02 03 04 05 06 07 + 16 16", true, "后区号码16重复"},
        {Dlt, "01 02 03 04 05 + 01 13", false, "后区号码13不在01至12之间"},
        {Dlt, "01 02 03 04 05 + 12 12", false, "后区号码12重复"},
        {Dlt, "01 02 03 04 36 + 01 02", false, "前区号码36不在01至35之间"},
        {Dlt, "03 13", false, "后区号码13不在01至12之间"}, // the back-zone play
        {Dlt, "01 02 03 04 05 06 + 01 12 13", true, "后区号码13不在01至12之间"},
        {Dlt, "01 02 03 04 05 06 + 01 02 03 04 05 06 07 08 09 10 11 12 01", true, "后区号码01重复"},
        {BjDlt, "01 02 03 04 05 + 13 01", false, "后区号码13不在01至12之间"},
        {Lbc, "01 02 03 04 + 21", false, "后区号码21不在01至20之间"},
        {Lbc, "01 02 03 21 + 20", false, "前区号码21不在01至20之间"},
        {Kzc, "01 02 03 04 05 06 07 08 + 31", false, "后区号码31不在01至30之间"},
        {Qlc, "01 02 03 04 05 06 07 + 08", false, "该彩票没有后区号码"},
        {Qlc, "01 02 03 04 05 06 07|08", false, "该彩票没有后区号码"},
        {R5, "01 02 03 04 12", false, "号码12不在01至11之间"},
        {R5, "01 02 03 04 05 + 06", false, "该彩票没有后区号码"},
        {Kl8, "01 02 81", false, "号码81不在01至80之间"},
        {Jyc, "01 02 03 04 05 + 31", false, "金码号码31不在01至30之间"},
        {Jyc, "01 02 03 04 05 + 06 07", false, "金码应有1个号码，实有2个"},
        {Jyc, "06 + 01 02 03 04 31", false, "银码号码31不在01至30之间"},
        {Jyc, "06 01 01 02 03 04", false, "银码号码01重复"},
        {Jyc, "01 02 03 04 05 06 07", false, "银码应有5个号码，实有7个"},
        {Jyc, "06 + 01 02 03 04 05 + 07", false, "分区符号多于一个"},
        {Jyc, "06 | 01 02 03 04 05+07", false, "分区符号多于一个"},
        {Jyc, "+ 01 02 03 04 05", false, "金码应有1个号码，实有0个"},
        {Jyc, "00 06 + 01 02 03 04 05", true, "金码号码00不在01至30之间"},
        {Lbc, "01 02 03 04+05+06", false, "分区符号多于一个"},
        // 快中彩's bets carry their back number, as 双色球's and 大乐透's do.
        {Kzc, "01 02 03 04 05 06 07 08", false, "缺少后区号码"},
        {Kzc, "01 02 03 04 05 06 07 08 09", true, "缺少后区号码"},
        {Jyc, "31 + 01 02 03 04 05 06", true, "金码号码31不在01至30之间"},
        {Jyc, "06 + 01 02 03 04", true, "银码应有5至30个号码，实有4个"},
    };
    // A good bet of each lottery at the top of the list, single and multiple, to its highest numbers.
    const std::map<QString, std::pair<const char *, const char *>> good{
        {Ssq.Lottery, {"01 02 03 04 05 33 + 16", "01 02 03 04 05 06 33 + 15 16"}},
        {Dlt.Lottery, {"01 02 03 04 35 + 11 12", "01 02 03 04 05 35 + 01 12"}},
        {BjDlt.Lottery, {"01 02 03 04 35 + 11 12", "01 02 03 04 05 35 + 01 12"}},
        {Lbc.Lottery, {"01 02 03 20 + 20", "01 02 03 04 20 + 19 20"}},
        {Kzc.Lottery, {"01 02 03 04 05 06 07 30 + 30", "01 02 03 04 05 06 07 08 30 + 30"}},
        {Qlc.Lottery, {"01 02 03 04 05 06 30", "01 02 03 04 05 06 07 30"}},
        {R5.Lottery, {"01 02 03 04 11", "01 02 03 04 05 11"}},
        {Kl8.Lottery, {"01 02 80", "01 02 80"}},
        {Jyc.Lottery, {"01 02 03 04 30 + 30", "30 + 01 02 03 04 05 30"}},
    };
    // Each bad line is first checked alone, then run as bet 2 behind a good bet of its lottery.
    for (const Case &c : cases) {
        const QString line = QString::fromUtf8(c.Line);
        SCOPED_TRACE(c.Rules.Lottery.toStdString() + " " + c.Line);
        EXPECT_EQ(BetLineFault(c.Rules, line, c.Multiple), QString::fromUtf8(c.Fault));
        // The bad bet after a good one: the job ends before its first page.
        const auto &bets = good.at(c.Rules.Lottery);
        const QString first = QString::fromUtf8(c.Multiple ? bets.second : bets.first);
        // Proves the first bet fits, so the failure can only come from bet 2.
        EXPECT_EQ(BetLineFault(c.Rules, first, c.Multiple), QString()) << first.toStdString();
        const TJobRun run = RunJob(c.Rules, {first, line}, c.Multiple);
        // The log holds only the error naming bet 2 and "finished": no page of the good first bet
        // appears, because every bet is checked before the first page.
        EXPECT_EQ(run.Log, (QStringList{QStringLiteral("error ") + BadBetLineText(c.Rules, 2, line, c.Multiple,
                                                                                   QString::fromUtf8(c.Fault)),
                                        QStringLiteral("finished")}));
        // The job counts as failed and sent no pages.
        EXPECT_EQ(run.Outcome.End, TJobOutcome::Failed);
        EXPECT_EQ(run.Outcome.PagesSent, 0);
    }
}

// The other plays, read as their print types read them: a digit per position, a result of the
// play's own per row, a jingcai or single-match line with its plays, matches and options.
TEST(BetLineCheck, OtherPlaysAreReadAsTheirTicketsCarryThem)
{
    struct Case {
        const TBetLineRules &Rules;
        const char *Line;
        bool Multiple;
        // Fault is the whole expected message; an empty one means BetLineFault returns an empty
        // QString.
        const char *Fault; // empty: the bet prints
    } cases[] = {
        // Digit games.
        {Qxc, "1234567", false, ""},
        {Qxc, "(12)3456(78)9", true, ""},
        {Qxc, "12,3,4,5,6,78,9", true, ""},
        {Pl3, "2|112", false, ""},
        {Pl3, "1|(12)34", true, ""},
        {Fc3d, "907", false, ""},
        {Qxc, "123456", false, "应有7位数字，实有6位"},
        {Qxc, "12345678", false, "应有7位数字，实有8位"},
        {Qxc, "(12)34", true, "应有7位数字，实有3位"},
        {Qxc, "12345a7", false, "第6位的“a”不是可选的数字（0、1、2、3、4、5、6、7、8、9）"},
        {Qxc, "(11)234567", true, "第1位的数字“1”重复"},
        {Qxc, "(12)3456(78)", true, "应有7位数字，实有6位"},
        {Qxc, "(12)3456(789", true, "括号不配对"},
        {Qxc, "(1a)3456789", true, "含有不能识别的字符“a”"},
        {Qxc, "2|1234567", false, "该彩票没有组选玩法"},
        {Pl5, "2|12345", false, "该彩票没有组选玩法"},
        {Pl3, "3|123", false, "玩法标记应为“1|”（直选）或“2|”（组选）"},
        {Pl3, "12|3", false, "玩法标记应为“1|”（直选）或“2|”（组选）"},
        {Pl3, "1|1,2,3", false, "应有3位数字，实有5位"},
        {Pl3, "1,,3", true, "第2位没有选择"},
        // Football pools: the results of the play, the rows of the ticket the job prints on.
        {Pools14, "31031031031031", false, ""},
        {Pools14, "(31)1031031031031", true, ""},
        {Pools14, "3-1-0-31-0-3-1-0-3-1-0-3-1-0", true, ""},
        {PoolsNine, "3103#1#0#3#1#0", false, ""},
        {PoolsNine, "(31)103#1#0#3#1#0", true, ""},
        {R9, "3103*1*0*3*1*0", false, ""},
        {PoolsHalf, "310310310310", false, ""},
        {Bqc, "310310310310", false, ""},
        {Bqc, "(31)10310310310", true, ""},
        {Goals, "01230123", false, ""},
        {BjGoals, "(01)1230123", true, ""},
        {Pools14, "3103103103103", false, "应有14行结果，实有13行"},
        {Pools14, "31031031031032", false, "第14行的“2”不是可选的结果（3、1、0）"},
        {Pools14, "3103#1#0#3#1#0", false, "第5行的“#”只能用于任选9场"},
        {Pools14, "(33)1031031031031", true, "第1行的结果“3”重复"},
        {Pools14, "3,1,0,3,1,0,3,1,0,3,1,0,3,", true, "第14行没有选择"},
        {PoolsNine, "310310#1#0#3#1", false, "任选9场应选9场比赛，实选10场"},
        {PoolsNine, "(31)#03#1#0#3#1#0", true, "任选9场至少应选9场比赛，实选8场"},
        {PoolsNine, "3,1,0,3,#1,1,#,0,#,3,#,1,#,0", true, "第5行的“#”之后不能再有结果"},
        {R9, "3103103103103", false, "应有14行结果，实有13行"},
        {PoolsHalf, "31031031031031", false, "应有12行结果，实有14行"},
        {Goals, "01240123", false, "第4行的“4”不是可选的结果（0、1、2、3）"},
        {Goals, "0123012", false, "应有8行结果，实有7行"},
        // Single match.
        {Dc, "SPF|1=3/1,5=0|2*1|3|note", true, ""},
        {Dc, "CBF|3=21/90|1*1|1", true, ""},
        {Dc, "BQC|1=33/10,2=01|2*0|1", true, ""},
        {Dc, "SXP|1=0/3|1*1|1", true, ""},
        {Dc, "SPF|1=3/2|1*1|1", true, "第1场的选项“2”不是SPF玩法的选项"},
        {Dc, "SPF|1=3/3|1*1|1", true, "第1场的选项“3”重复"},
        {Dc, "CBF|1=50|1*1|1", true, "第1场的选项“50”不是CBF玩法的选项"},
        {Dc, "RSP|1=3|1*1|1", true, "“RSP”不是北京单场的玩法"},
        {Dc, "SPF|1=3|3*1|1", true, "3串1至少要有3场比赛，实有1场"},
        {Dc, "SPF|1=|1*1|1", true, "第1场没有选项"},
        {Dc, "SPF|1=3|1*1|0", true, "不是北京单场的投注"},
        // Jingcai.
        {Jc, "SPF|261216001=3/1,261216002=0|2*1|1", true, ""},
        {Jc, "ZHH|261216001-SPF=3,261216002-CBF=50/09|2*1|5", true, ""},
        {Jc, "JQS|261216001=0/7|1*1|99", true, ""},
        {Jc, "SXP|261216001=0|1*1|1", true, "“SXP”不是竞彩足球的玩法"},
        {Jc, "ZHH|261216001-SXP=0|1*1|1", true, "第1场的玩法“SXP”不是竞彩足球的玩法"},
        {Jc, "SPF|261216001-BQC=33|1*1|1", true, "第1场的玩法“BQC”与投注的玩法不同"},
        {Jc, "SPF|261216000=3|1*1|1", true, "第1场的场次编号不正确"},
        {Jc, "JQS|261216001=8|1*1|1", true, "第1场的选项“8”不是JQS玩法的选项"},
        {Jc, "SPF|261216001=3|1*1|0", true, "倍数0不正确"},
        {Jc, "SPF|261216001=3|2*1|1", true, "2串1至少要有2场比赛，实有1场"},
        {Jc, "SPF|261216001=3|x|1", true, "过关方式0串0不正确"},
        {Jc, "1|周一001:3|2*1|x", true, "不是竞彩足球的投注"},
        {Jc, "SPF|261332001=3|1*1|1", true, "不是竞彩足球的投注"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Rules.Lottery.toStdString() + " " + c.Line);
        EXPECT_EQ(BetLineFault(c.Rules, QString::fromUtf8(c.Line), c.Multiple), QString::fromUtf8(c.Fault));
    }
}

TEST(BetLineCheck, TheRefusalNamesTheLineItsNumberAndTheReason)
{
    // Bet 12 with a NUL between "15" and "16", refused with a count fault.
    const QString text = BadBetLineText(Qlc, 12, QStringLiteral("15") + QChar(0) + QStringLiteral("16 1"), false,
                                        QStringLiteral("投注应有7个号码，实有3个"));
    // The message names the play (单式), the bet number and the lottery, then shows the line with
    // the NUL printed as "?", then gives the reason with a closing "。" added.
    EXPECT_EQ(text, QStringLiteral("对不起，单式第12注不能按“七乐彩”打印，打印已取消！\r\n\r\n15?16 1\r\n\r\n"
                                   "出错原因：投注应有7个号码，实有3个。"));
}

// A bet that does not fit stops the job before its first page: nothing begins, nothing prints.
TEST(BetLineCheck, ABadBetStopsTheJobBeforeItsFirstPage)
{
    // Once with a bet range and once with a page range. At five bets a ticket the bad sixth bet
    // lies on page 2, yet the job still fails before page 1, so the check covers the whole range
    // first.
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
            // Five good bets, then a three-number sixth that 七乐彩's seven picks refuse.
            type->SetSingleBets({QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                                 QStringLiteral("01 02 03 04 05 06 09"), QStringLiteral("01 02 03 04 05 06 10"),
                                 QStringLiteral("01 02 03 04 05 06 11"), QStringLiteral("15 16 1")});
            return type;
        };
        job.Execute();
        // The error names bet 6 with the count fault: seven numbers wanted, three found.
        EXPECT_EQ(log, (QStringList{QStringLiteral("error ")
                                        + BadBetLineText(Qlc, 6, QStringLiteral("15 16 1"), false,
                                                         QStringLiteral("投注应有7个号码，实有3个")),
                                    QStringLiteral("finished")}));
        EXPECT_EQ(port.Outcome.End, TJobOutcome::Failed);
        EXPECT_EQ(port.Outcome.PagesSent, 0);
    }
}

// A bet whose ticket lacks a box the bet needs (a layout that does not go as far as the lottery):
// the job stops before anything is sent and names the bet and the box, in its one message, not the
// layout's general failure text.
TEST(BetLineCheck, ABetTheLayoutCannotMarkNamesItself)
{
    struct Case {
        const char *Lottery;
        bool Thermal;
        // Each entry is "section/key=value"; the loop below splits it at the first "=" into the
        // layout's key and value.
        QStringList Layout; // section/key=value
        const char *Bet;
        int Multiplier;
        const char *Reason;
    } cases[] = {
        {"双色球福利彩票", false,
         {"Chip1/r1=1,1", "Chip1/r2=2,1", "Chip1/r3=3,1", "Chip1/r4=4,1", "Chip1/r5=5,1", "Chip1/r6=6,1", "Chip1/b16=7,1"},
         "01 02 03 04 05 06 + 17", 1, "投注单上没有“b17”的位置（Chip1）"},
        {"七乐彩", false,
         {"Chip1/N1=1,1", "Chip1/N2=2,1", "Chip1/N3=3,1", "Chip1/N4=4,1", "Chip1/N5=5,1", "Chip1/N6=6,1"},
         "01 02 03 04 05 06 30", 1, "投注单上没有“N30”的位置（Chip1）"},
        {"竞彩足球", true, {"SPF.1x/Chip.P1x1=1,1", "SPF.1x/Mul=1,4", "SPF.1x/Mc=1"}, "SPF|261216001=3|1*1|3", 3,
         "倍数3无法在投注单上标出"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Bet);
        TValuesLayout layout;
        for (const QString &entry : c.Layout)
            layout.Values.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        const QString bet = QString::fromUtf8(c.Bet);
        // Only the jingcai case is printed as a multiple.
        const bool multiple = QString::fromUtf8(c.Lottery) == QStringLiteral("竞彩足球");
        // No rules of the lottery: only the layout stands between the bet and the ticket.
        const TJobRun run = RunJob(TBetLineRules(), {bet}, multiple, [&](QStringList &log) {
            // The print type is chosen by lottery name alone, then bound to the small layout
            // above, which lacks boxes the bets need.
            std::unique_ptr<TPrintType> type = TPrintFactory::CreatePrintType(QString(), QString::fromUtf8(c.Lottery));
            type->BindLayout(&layout, TPrintBillInfo());
            // The global printer back ends are swapped for ones that log into the run's log. They
            // are restored right after OpenPrinter, so the printer must be made inside that call,
            // and later tests see the back ends as they were.
            const TPrinterBackEnds saved = TPrintType::BackEnds();
            TPrintType::BackEnds().Office = [&log] { return std::make_unique<TLogPrinter>(log); };
            TPrintType::BackEnds().Thermal = [&log](bool) { return std::make_unique<TLogPrinter>(log, true); };
            // The case's Thermal flag is passed here; the jingcai case sets it, the two number
            // lotteries do not.
            type->OpenPrinter(QStringLiteral("fake"), QString(), c.Thermal, true);
            TPrintType::BackEnds() = saved;
            // Information text would show up in the log as "info" entries. The expected log has
            // none, so the unmarkable bet is reported only through the job's error.
            type->ShowInfo = [&log](const QString &text) { log << QStringLiteral("info ") + text; };
            // The jingcai layout has a single multiplier box (Mul), so a multiplier of 3 yields
            // "倍数3无法在投注单上标出".
            type->Multiplier = c.Multiplier;
            return type;
        });
        // One error naming bet 1 and the missing box, then "finished": the layout's own failure
        // text does not appear, and no page is sent.
        EXPECT_EQ(run.Log, (QStringList{QStringLiteral("error ")
                                            + UnmarkableBetText(1, bet, multiple, QString::fromUtf8(c.Reason)),
                                        QStringLiteral("finished")}));
        EXPECT_EQ(run.Outcome.End, TJobOutcome::Failed);
        EXPECT_EQ(run.Outcome.PagesSent, 0);
    }
}
