// The two filters that judge bets against media recommendations with two ranges per line:
// "超级媒体过滤" (with its super-media file) and "分组分布过滤", on a 6-of-33 lottery.
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "Filter_HitFB.h"
#include "Filter_SupMT.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TFilterContext Context()
{
    TFilterContext context;
    context.Lottery.LotteryID = 9;
    context.Lottery.CodeCountA = 6;
    context.Lottery.RuleA.CodeMin = 1;
    context.Lottery.RuleA.CodeMax = 33;
    context.Lottery.RuleA.CodeCount = 6;
    context.Issue = QStringLiteral("2024005");
    context.BigCodeMin = 17;
    return context;
}

const QString kBet = QStringLiteral("03 08 15 21 27 30");

// Lines given with "¶" for CR LF.
QString Lines(const char *text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("¶"), QStringLiteral("\r\n"));
}

// ---- 超级媒体过滤 -----------------------------------------------------------------------------

// Eight forecast numbers; a bet holding 3 to 5 of them keeps, 1..6 is tolerated.
const char *const kKeepLine = "Y|彩民周刊|01 05 09 13 17 21 25 29|3-5|1-6|保留|";

TEST(SupMTFilter, ScoresUnderTheTwoRanges)
{
    struct Case {
        const char *condition;
        const char *bet;
        int score;
    } cases[] = {
        // Keep line: n = 1 violates within the tolerance, 3 satisfies, 0 and 7 break the tolerance.
        {"E|0-0¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "01 02 03 04 06 08", 1},
        {"E|0-0¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "01 05 09 10 11 12", 0},
        {"E|0-0¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "01 05 09 12 13 17", 0},
        {"E|0-0¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "01 05 09 13 17 21", 1},
        {"E|0-0¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "02 04 06 08 10 12", 999998},
        {"E|0-9¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "02 04 06 08 10 12", 999998}, // whatever the own tolerance
        {"E|0-0¶S|0-1¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "02 04 06 08 10 12", 1},
        {"S|0-1¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|", "02 04 06 08 10 12", 1},
        // Delete line: inside the match range violates, inside the tolerance range too breaks it.
        {"Y|x|01 02 03 04 05 06|0-0|3-6|删除|", "07 08 09 10 11 12", 1},      // 0: violated, outside 3-6: tolerated
        {"Y|x|01 02 03 04 05 06|0-0|0-6|删除|", "07 08 09 10 11 12", 999998}, // 0: violated, inside 0-6
        {"Y|x|01 02 03 04 05 06|2-3|0-2|删除|", "01 02 03 10 11 12", 1},      // 3: violated, outside 0-2: tolerated
        {"Y|x|01 02 03 04 05 06|2-3|0-2|删除|", "01 02 10 11 12 13", 999998}, // 2: violated, inside 0-2
        {"Y|x|01 02 03 04 05 06|2-3|0-2|删除|", "01 10 11 12 13 14", 0},
        // The S range: its maximum stops at once, its minimum is judged after the last line.
        {"S|1-1¶Y|a|01 02 03|3-3|2-3|保留|¶Y|b|04 05 06|3-3|2-3|保留|", "01 04 10 11 12 13", 999998},
        {"S|1-2¶Y|a|01 02 03|3-3|2-3|保留|¶Y|b|04 05 06|3-3|2-3|保留|", "01 04 10 11 12 13", 2},
        {"S|1-2¶Y|a|01 02 03|3-3|2-3|保留|¶Y|b|04 05 06|3-3|2-3|保留|", "01 02 04 05 10 11", 999998},
        {"S|1-2¶Y|a|01 02 03|3-3|2-3|保留|¶Y|b|04 05 06|3-3|2-3|保留|", "01 02 04 10 11 12", 2},
        {"S|0-0¶Y|a|01 02 03|3-3|2-3|保留|¶Y|b|04 05 06|3-3|2-3|保留|", "01 02 04 05 10 11", 2},
        // Unselected lines are kept but not judged; a lower-case flag selects.
        {"N|a|01 02 03|3-3|2-3|保留|¶n|b|04 05 06|3-3|2-3|保留|", "10 11 12 13 14 15", 0},
        {"N|a|01 02 03|3-3|2-3|保留|¶y|b|04 05 06|3-3|2-3|保留|", "10 11 12 13 14 15", 999998},
        // Each maximum is read from two characters after the "-".
        {"Y|a|01 02 03 04 05 06|0-051|7-9|删除|", "01 02 03 04 05 06", 0}, // 0-05 does not hold 6
        {"Y|a|01 02 03 04 05 06|0-123|7-9|删除|", "01 02 03 04 05 06", 1}, // 0-12 does
        // The one-line form.
        {"E|0-1;S|0-0;Y|a|01 02 03|3-3|0-3|保留|;N|b|04|1-1|1-1|保留|;", "01 02 10 11 12 13", 1},
    };
    for (const Case &c : cases) {
        TSupMTFilter f;
        f.Condition = Lines(c.condition);
        ASSERT_TRUE(f.PrepareFresh(Context())) << c.condition;
        EXPECT_EQ(f.Calc(QString::fromLatin1(c.bet)), c.score) << c.condition << " / " << c.bet;
    }
}

TEST(SupMTFilter, SecondLevelScoreNormalisesToOne)
{
    TSupMTFilter f;
    f.Condition = Lines("E|0-5¶Y|x|01 05 09 13 17 21 25 29|3-5|1-6|保留|");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    EXPECT_EQ(f.Calc(QStringLiteral("02 04 06 08 10 12")), kScoreSecondLevel);
    EXPECT_EQ(f.Test(QStringLiteral("02 04 06 08 10 12")), 1);
    EXPECT_EQ(f.Test(QStringLiteral("01 02 03 04 06 08")), 0); // one violation within 0-5
}

TEST(SupMTFilter, ReadsTheSelectedLines)
{
    TSupMTFilter f;
    // A media name and forecast longer than 200 characters are read whole.
    const QString name = QString(150, QChar(u'媒'));
    f.Condition = QStringLiteral("N|a|01|1-1|1-1|保留|\r\nY|") + name +
                  QStringLiteral("|01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 "
                                 "31 32 33|6-6|0-6|删除|");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    ASSERT_EQ(f.MediaSets.size(), 1u);
    EXPECT_TRUE(f.MediaSets[0].IsDelete);
    EXPECT_EQ(f.MediaSets[0].Min, 6);
    EXPECT_EQ(f.MediaSets[0].TolMax, 6);
    EXPECT_EQ(f.MediaSets[0].Forecast.size(), 33 * 3 - 1);
    EXPECT_EQ(f.Calc(kBet), 999998);
}

TEST(SupMTFilter, MalformedConditionsDoNotPrepare)
{
    const char *cases[] = {
        "",
        "E|0-1",
        "Y|x|01 02 03|3-5|1-6",            // five fields
        "Y|x|01 02 03|a-5|1-6|保留|",      // a range that is not a number
        "Y|x|01 02 03|3-5|16|保留|",
        "Y|x|01 0x 03|3-5|1-6|保留|",      // a forecast that is no bet text
        "Y",
        "N|ok|01|1-1|1-1|保留|¶Y|x|01|3|1-6|保留|",
        "E|0-0¶missing.lsm",               // names a file that is not there
    };
    for (const char *c : cases) {
        TSupMTFilter f;
        f.Condition = Lines(c);
        EXPECT_FALSE(f.PrepareFresh(Context())) << c;
        EXPECT_TRUE(f.MediaSets.empty()) << c;
    }
}

TEST(SupMTFilter, AFileNamedInTheConditionScoresLikeTheSameTextInline)
{
    const QString inline_ = Lines("E|0-0¶Y|x|01 02 03 04 05 06 07|3-5|1-6|保留|¶Y|彩民周刊|10 11 12 13|0-1|0-2|保留|");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("媒体.lsm"));
    SupMediaFile::Save(file, TextCodec::SplitLines(inline_));
    const char *bets[] = {"01 02 03 10 20 30", "01 10 11 12 20 30", "08 09 10 11 12 13", "01 02 03 04 05 06",
                          "07 21 22 23 24 25"};
    TSupMTFilter a;
    TSupMTFilter b;
    a.Condition = QStringLiteral("E|0-0;Y|x|01 02 03 04 05 06 07|3-5|1-6|保留|;Y|彩民周刊|10 11 12 13|0-1|0-2|保留|;");
    b.Condition = file;
    ASSERT_TRUE(a.PrepareFresh(Context()));
    ASSERT_TRUE(b.PrepareFresh(Context()));
    EXPECT_TRUE(b.OwnTolOn);
    QList<int> scores;
    for (const char *bet : bets) {
        scores << a.Calc(QString::fromLatin1(bet));
        EXPECT_EQ(b.Calc(QString::fromLatin1(bet)), scores.last()) << bet;
    }
    EXPECT_EQ(scores, (QList<int>{0, 999998, 999998, 1, 1}));
}

TEST(SupMTFilter, OnlyASuperMediaFileIsRead)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("Y|x|01 02 03|0-0|0-0|删除|\r\n");
    FileIO::WriteTextGbk(dir.filePath(QStringLiteral("a.lsm.txt")), text); // another extension
    QDir(dir.path()).mkdir(QStringLiteral("folder.lsm"));
    for (const QString &name : {QStringLiteral("a.lsm.txt"), QStringLiteral("folder.lsm")}) {
        TSupMTFilter f;
        f.Condition = dir.filePath(name);
        EXPECT_FALSE(f.PrepareFresh(Context())) << name.toStdString();
    }
    FileIO::WriteTextGbk(dir.filePath(QStringLiteral("b.lsm")), text);
    TSupMTFilter f;
    f.Condition = dir.filePath(QStringLiteral("b.lsm"));
    ASSERT_TRUE(f.PrepareFresh(Context()));
    EXPECT_EQ(f.Calc(QStringLiteral("04 05 06 07 08 09")), 999998);
}

TEST(SupMTFilter, DebugMarksEachLine)
{
    TSupMTFilter f;
    f.Condition = Lines("E|0-3¶S|0-2¶Y|a|01 02 03|3-3|2-3|保留|¶N|b|04|1-1|1-1|保留|¶Y|c|04 05 06|3-3|2-3|保留|¶"
                        "Y|d|07 08 09|0-3|0-3|保留|");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    const QString bet = QStringLiteral("01 02 04 10 11 12"); // a: 2 (tolerated), c: 1 (beyond), d: 0
    TDebugResult r;
    f.DebugBet(bet, true, r);
    ASSERT_EQ(r.Rows.size(), 3u);
    EXPECT_EQ(r.Rows[0].Line, QStringLiteral("Y|a|01 02 03|3-3|2-3|保留|"));
    EXPECT_EQ(r.Rows[0].Value, QStringLiteral("2"));
    EXPECT_EQ(r.Rows[0].Hit, 1);
    EXPECT_EQ(r.Rows[1].Line, QStringLiteral("Y|c|04 05 06|3-3|2-3|保留|"));
    EXPECT_EQ(r.Rows[1].Value, QStringLiteral("1"));
    EXPECT_EQ(r.Rows[1].Hit, 2);
    EXPECT_EQ(r.Rows[2].Hit, 0);
    EXPECT_EQ(r.Own, 2);
    EXPECT_EQ(r.Extra, 1);
    EXPECT_EQ(f.Calc(bet), 2);

    // Without ShowAll only the lines beyond their tolerance range.
    f.DebugBet(bet, false, r);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Hit, 2);
    EXPECT_EQ(r.Own, 2);
    EXPECT_EQ(r.Extra, 1);
}

TEST(SupMTFilter, RegisteredUnderItsName)
{
    RegisterConditionFilters();
    TFilterFactory set;
    EXPECT_TRUE(dynamic_cast<TSupMTFilter *>(set.CreateByName(QStringLiteral("超级媒体过滤"))));
    EXPECT_TRUE(dynamic_cast<THitFBFilter *>(set.CreateByName(QStringLiteral("分组分布过滤"))));
}

TEST(SupMediaFile, SaveThenLoadIsByteIdentical)
{
    QTemporaryDir dir;
    const QStringList lines = {QStringLiteral("E|0-1"), QStringLiteral("S|0-0"), QString::fromUtf8(kKeepLine),
                               QStringLiteral("N|足彩金手指|02 04 06|0-1|0-2|删除|")};
    const QString first = dir.filePath(QStringLiteral("first.lsm"));
    const QString second = dir.filePath(QStringLiteral("second.lsm"));
    SupMediaFile::Save(first, lines);
    const QByteArray bytes = FileIO::ReadBytes(first);
    // GBK, CR LF after every line, the last one too.
    EXPECT_EQ(bytes, TextCodec::EncodeGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(bytes.contains(TextCodec::EncodeGbk(QStringLiteral("彩民周刊"))));
    EXPECT_EQ(SupMediaFile::Load(first), lines);
    SupMediaFile::Save(second, SupMediaFile::Load(first));
    EXPECT_EQ(FileIO::ReadBytes(second), bytes);

    // A file written elsewhere in UTF-8 reads the same.
    const QString utf8 = dir.filePath(QStringLiteral("utf8.lsm"));
    FileIO::WriteBytesAtomic(utf8, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_EQ(SupMediaFile::Load(utf8), lines);
    EXPECT_THROW(SupMediaFile::Load(dir.filePath(QStringLiteral("none.lsm"))), FileIO::EFileError);
}

TEST(SupMediaFile, LinePieces)
{
    EXPECT_TRUE(SupMediaFile::NamesFile(QStringLiteral("a.lsm")));
    EXPECT_FALSE(SupMediaFile::NamesFile(QStringLiteral(".lsm")));
    EXPECT_FALSE(SupMediaFile::NamesFile(QStringLiteral("a.LSM")));
    EXPECT_EQ(SupMediaFile::Forecast(QString::fromUtf8(kKeepLine)), QStringLiteral("01 05 09 13 17 21 25 29"));
    EXPECT_EQ(SupMediaFile::Forecast(QStringLiteral("E|0-1")), QString());
    EXPECT_EQ(SupMediaFile::Fields(QStringLiteral("Y|a|b|")), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_TRUE(SupMediaFile::Fields(QStringLiteral("Y")).isEmpty());
}

// ---- 分组分布过滤 -----------------------------------------------------------------------------

// Four recommendations; kBet holds 3, 1, 3 and 0 of their numbers.
const char *const kMedia = "01 02 03 08 15|#03 04 05 06|#21 27 30 31 32|#10 11 12";

QString HitFB(const char *head, const char *lines)
{
    QString text = Lines(head);
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    return text + QString::fromUtf8(kMedia) + QStringLiteral("\r\n") + Lines(lines);
}

TEST(HitFBFilter, SharesAgainstBothRanges)
{
    struct Case {
        const char *head;  // E and S lines
        const char *lines;
        int score;
    } cases[] = {
        {"", "nnnYnnn:40.0~60.0|20.0~80.0", 0},      // 50 %
        {"", "nnYYnnn:40.0~60.0|20.0~80.0", 0},      // hit counts 2 and 3: two of four
        {"", "nnnnYYY:10.0~20.0|0.0~30.0", 1},       // 0 %: primary miss, within the secondary
        {"", "YYnnnnn:0.0~10.0|0.0~30.0", 999998},   // 50 %: beyond the secondary
        {"E|0-5", "YYnnnnn:0.0~10.0|0.0~30.0", 999998},
        {"", "YYYYYYY:100~100|100~100", 0},          // every hit count: 100 %
        {"", "nnnYnnn:50~50|50~50", 0},              // a range end lies inside
        {"", "nnnYnnn:50.0001~60|0~100", 1},
        {"", "nnnYnnn:40~49.9999|0~100", 1},
        {"", "Ynnnnnn:25~25|25~25", 0},              // one of four
        // The S range: its maximum at once, its minimum after the last line.
        {"E|0-5¶S|1-2", "nnnYnnn:40~60|20~80", 999998},
        {"E|0-5¶S|1-2", "nnnYnnn:0~10|0~30¶nnnYnnn:40~60|20~80", 1},
        {"E|0-5¶S|1-1", "nnnYnnn:0~10|0~30¶Ynnnnnn:0~10|0~20", 999998},
        {"E|0-5¶S|0-2", "nnnYnnn:0~10|0~30¶Ynnnnnn:0~10|0~20¶nnnnYYY:10~20|0~30", 3},
        {"E|0-5¶S|0-0", "nnnnYYY:10~20|0~30¶nnnnYYY:10~20|0~30", 2},
        // Mask characters beyond the hit counts and short masks.
        {"", "nnnYnnnYYYY:50~50|50~50", 0},
        {"", "nnnY:50~50|50~50", 0},
    };
    for (const Case &c : cases) {
        THitFBFilter f;
        f.Condition = HitFB(c.head, c.lines);
        ASSERT_TRUE(f.PrepareFresh(Context())) << c.lines;
        EXPECT_EQ(f.Calc(kBet), c.score) << c.head << " / " << c.lines;
    }
}

TEST(HitFBFilter, SharesRoundInFixedPoint)
{
    // Three recommendations, hit 1, 4 and 0 times: one of them is 33.3333 %, two are 66.6667 %.
    struct Case {
        const char *line;
        int score;
    } cases[] = {
        {"nYnnnnn:33.3333~33.3333|0~100", 0},
        {"nYnnnnn:33.33335~40|0~100", 1},   // read as 33.3334
        {"nYnnnnn:33.33334~40|0~100", 0},   // read as 33.3333
        {"nYnnYnn:66.6667~66.6667|0~100", 0},
        {"nYnnYnn:66.6666~66.6666|0~100", 1},
        {"YYnnYnn:100~100|100~100", 0},
    };
    for (const Case &c : cases) {
        THitFBFilter f;
        f.Condition = QStringLiteral("01 02 03|#03 08 15 21|#20 22 24\r\n") + QString::fromLatin1(c.line);
        ASSERT_TRUE(f.PrepareFresh(Context())) << c.line;
        EXPECT_EQ(f.Calc(kBet), c.score) << c.line;
    }
}

TEST(HitFBFilter, ManyRecommendationsShareAsTheirParts)
{
    // The four recommendations forty times over: 160, counted 64 at a time for a bet without a
    // repeated number. Every share is the four's, for a bet, a compound bet and a bet with a
    // repeated number (counted one recommendation at a time).
    const char *lines = "nnnYnnn:40~60|20~80¶nnnnYYY:10~20|0~30¶YYnnnnn:0~10|0~30¶nYnnnnn:10~30|0~30¶YYYYnnn:0~100|0~100";
    THitFBFilter four;
    four.Condition = HitFB("E|0-9¶S|0-9", lines);
    THitFBFilter many;
    many.Condition = Lines("E|0-9¶S|0-9¶") + QStringList(40, QString::fromUtf8(kMedia)).join(QStringLiteral("|#")) +
                     QStringLiteral("\r\n") + Lines(lines);
    ASSERT_TRUE(four.PrepareFresh(Context()));
    ASSERT_TRUE(many.PrepareFresh(Context()));
    ASSERT_EQ(many.Media.size(), 160);
    for (const QString &bet : {kBet, QStringLiteral("01 02 03 04 05 06 08 15 21 27"), QStringLiteral("03 03 15 21 27 30")}) {
        TDebugResult expected;
        TDebugResult r;
        four.DebugBet(bet, true, expected);
        many.DebugBet(bet, true, r);
        ASSERT_EQ(r.Rows.size(), expected.Rows.size()) << bet.toStdString();
        for (size_t i = 0; i < r.Rows.size(); ++i) {
            EXPECT_EQ(r.Rows[i].Value, expected.Rows[i].Value) << bet.toStdString() << " " << i;
            EXPECT_EQ(r.Rows[i].Hit, expected.Rows[i].Hit) << bet.toStdString() << " " << i;
        }
        EXPECT_EQ(many.Calc(bet), four.Calc(bet)) << bet.toStdString();
    }
}

TEST(HitFBFilter, ReadsItsCondition)
{
    THitFBFilter f;
    f.Condition = QStringLiteral("E|0-1;S|0-2;") + QString::fromUtf8(kMedia) + QStringLiteral(";nnYYnnn:5.0~20.0|0.0~30.0;");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    EXPECT_TRUE(f.OwnTolOn);
    EXPECT_TRUE(f.SRangeOn);
    EXPECT_EQ(f.SMax, 2);
    EXPECT_EQ(f.Media, (QStringList{QStringLiteral("01 02 03 08 15"), QStringLiteral("03 04 05 06"),
                                    QStringLiteral("21 27 30 31 32"), QStringLiteral("10 11 12")}));
    ASSERT_EQ(f.Sets.size(), 1u);
    EXPECT_EQ(f.Sets[0].Flags, (std::vector<bool>{false, false, true, true, false, false, false}));
    EXPECT_EQ(f.Sets[0].PrimaryMin, 50000);
    EXPECT_EQ(f.Sets[0].PrimaryMax, 200000);
    EXPECT_EQ(f.Sets[0].SecondaryMin, 0);
    EXPECT_EQ(f.Sets[0].SecondaryMax, 300000);
    EXPECT_EQ(THitFBFilter::EncodeMedia(f.Media), QString::fromUtf8(kMedia) + QStringLiteral("|#"));
    EXPECT_EQ(THitFBFilter::DecodeMedia(THitFBFilter::EncodeMedia(f.Media)), f.Media);
}

TEST(HitFBFilter, MalformedConditionsDoNotPrepare)
{
    const char *cases[] = {
        "",
        "01 02 03",                             // no line after the list
        "E|0-1¶01 02 03",
        "|#¶nnnYnnn:0~10|0~30",                 // no recommendation
        "01 0x 03¶nnnYnnn:0~10|0~30",           // a recommendation that is no bet text
        "01 02 03¶nnnYnnn:a~10|0~30",           // a value that is not a number
        "01 02 03¶nnnYnnn:0~10|0~3x",
        "01 02 03¶nnnYnnn:0~10",                // no secondary range
        "01 02 03¶nnnYnnn:0-10|0-30",
        "01 02 03¶nnnYnnn",
    };
    for (const char *c : cases) {
        THitFBFilter f;
        f.Condition = Lines(c);
        EXPECT_FALSE(f.PrepareFresh(Context())) << c;
    }
}

TEST(HitFBFilter, DebugShowsEachLinesShare)
{
    THitFBFilter f;
    f.Condition = HitFB("E|0-3¶S|0-2", "nnnYnnn:40~60|20~80¶nnnnYYY:10~20|0~30¶YYnnnnn:0~10|0~30¶nYnnnnn:10~30|0~30");
    ASSERT_TRUE(f.PrepareFresh(Context()));
    TDebugResult r;
    f.DebugBet(kBet, true, r);
    ASSERT_EQ(r.Rows.size(), 4u);
    const struct {
        const char *line;
        const char *value;
        int hit;
    } rows[] = {
        {"nnnYnnn:40~60|20~80", "50", 0},
        {"nnnnYYY:10~20|0~30", "0", 1},
        {"YYnnnnn:0~10|0~30", "50", 2},
        {"nYnnnnn:10~30|0~30", "25", 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Rows[i].Line, QString::fromLatin1(rows[i].line)) << i;
        EXPECT_EQ(r.Rows[i].Value, QString::fromLatin1(rows[i].value)) << i;
        EXPECT_EQ(r.Rows[i].Hit, rows[i].hit) << i;
    }
    EXPECT_EQ(r.Own, 2);
    EXPECT_EQ(r.Extra, 1);
    EXPECT_EQ(r.Name, QStringLiteral("分组分布过滤"));
    f.DebugBet(kBet, false, r);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Hit, 2);

    THitFBFilter thirds;
    thirds.Condition = QStringLiteral("01 02 03|#03 08 15 21|#20 22 24\r\nnYnnnnn:0~100|0~100");
    ASSERT_TRUE(thirds.PrepareFresh(Context()));
    thirds.DebugBet(kBet, true, r);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Value, QStringLiteral("33.3333"));
}

} // namespace
