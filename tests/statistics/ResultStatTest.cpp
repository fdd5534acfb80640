// The bet-result statistics: the distribution of a bet file over a metric as golden rows and page,
// number counts with the bet totals, combination counts by rank against the literal count of
// every combination in every single bet (a compound bet counts as the bets it stands for), and
// the history source over the real draws.
#include "BetFile.h"
#include "BetTextFile.h"
#include "Combination.h"
#include "DrawHistory.h"
#include "FileIO.h"
#include "Progress.h"
#include "QlcLottery.h"
#include "RealHistory.h"
#include "ResultDistribution.h"
#include "ResultStat.h"
#include "SingleBets.h"
#include "StrConv.h"
#include "StatTestSupport.h"
#include "VqmChip.h"
#include "VqmResult.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Bets of seven numbers of 01–30 and compounds of them.
const TBetRecordLengths kLengths = TBetRecordLengths::Of(QlcLottery());

// Each Write puts its bets in a freshly numbered file of a temporary folder, so no two calls share
// a file. QTemporaryDir removes the folder with the fixture.
class ResultFileTest : public ::testing::Test
{
protected:
    QString Write(const QStringList &bets, const TBetTextRule &rule = TBetTextRule::Of(QlcLottery()))
    {
        const QString name = m_dir.filePath(QStringLiteral("bets%1.vqm").arg(m_files++));
        QString error;
        EXPECT_TRUE(WriteBetTexts(name, bets, rule, &error)) << error.toStdString();
        return name;
    }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    int m_files = 0;
};

// ---------------------------------------------------------------------------------------------
// Distribution

class DistributionTest : public ResultFileTest
{
protected:
    // Counts a named metric over a file, with a mask in which Y marks a counted position. nullopt
    // means the file was not counted.
    std::optional<TValueDistribution> Count(const QString &file, const char16_t *metric,
                                            const char16_t *mask = u"YYYYYYY",
                                            const TBetRecordLengths &lengths = kLengths)
    {
        return CountDistribution({file, lengths}, TVqmFunc::MetricIdByName(Q(metric)), ParsePosMask(Q(mask)),
                                 TVqmFunc::KindMasksFor(16));
    }
};

TEST_F(DistributionTest, EveryPageIsAMetricWithAValue)
{
    // Each of the 35 page names must map to a plain metric id.
    ASSERT_EQ(DistributionMetricNames().size(), 35);
    for (const QString &name : DistributionMetricNames())
        EXPECT_TRUE(TVqmFunc::PlainMetricIds().contains(TVqmFunc::MetricIdByName(name))) << name.toStdString();
}

TEST_F(DistributionTest, SumsOneHundredAndTwiceOneHundredTwoGiveTheGoldenRows)
{
    // 10+11+12+13+14+15+25 = 100. The same with 27 gives 102, and 10..14 with 16 and 26 also gives
    // 102.
    const QString file = Write({Q(u"10 11 12 13 14 15 25"), Q(u"10 11 12 13 14 15 27"), Q(u"10 11 12 13 14 16 26")});
    const std::optional<TValueDistribution> d = Count(file, u"号码和值");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->BetCount, 3);
    EXPECT_EQ(d->MinValue, 100);
    EXPECT_EQ(d->MaxValue, 102);
    // Counts are indexed from MinValue: slot 0 is 100, slot 2 is 102.
    EXPECT_EQ(d->Counts, (std::vector<qint64>{1, 0, 2}));
    // Three rows: the values, the counts with their total 3, and shares of 1/3 = 33.33 and 2/3 =
    // 66.67 with a total of 100.00.
    EXPECT_EQ(BuildDistributionRows(Q(u"号码和值"), *d),
              Q(u"<tr align=\"center\"><td nowrap><b>号码和值</b></td><td>100</td><td>101</td><td>102</td>"
                u"<td nowrap>合计</td></tr>"
                u"<tr align=\"center\"><td nowrap><b>结果注数</b></td><td>1</td><td>0</td><td>2</td>"
                u"<td nowrap>3</td></tr>"
                u"<tr align=\"center\"><td nowrap><b>百分比(%)</b></td><td>33.33</td><td>0.00</td><td>66.67</td>"
                u"<td nowrap>100.00</td></tr>"));
}

TEST_F(DistributionTest, AnEmptyFileGivesOnlyTheLabelsAndTotals)
{
    // Unlike a missing or zero-byte file, a written file without bets yields a distribution, only
    // an empty one. Its share total still reads 100.00.
    const QString file = Write({});
    const std::optional<TValueDistribution> d = Count(file, u"号码和值");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->Empty());
    EXPECT_EQ(d->BetCount, 0);
    EXPECT_EQ(BuildDistributionRows(Q(u"号码和值"), *d),
              Q(u"<tr align=\"center\"><td nowrap><b>号码和值</b></td><td nowrap>合计</td></tr>"
                u"<tr align=\"center\"><td nowrap><b>结果注数</b></td><td nowrap>0</td></tr>"
                u"<tr align=\"center\"><td nowrap><b>百分比(%)</b></td><td nowrap>100.00</td></tr>"));
}

TEST_F(DistributionTest, AMissingOrEmptyFileIsNotCountedAndAShortOneIsNamed)
{
    EXPECT_FALSE(Count(Path("missing.vqm"), u"号码和值"));
    // The work file is made empty at start.
    FileIO::WriteBytesAtomic(Path("empty.vqm"), QByteArray());
    EXPECT_FALSE(Count(Path("empty.vqm"), u"号码和值"));
    // A header that claims more records than the file holds.
    QByteArray bytes = FileIO::ReadBytes(Write({Q(u"01 02 03 04 05 06 07"), Q(u"01 02 03 04 05 06 08")}));
    // Only the header's record count is raised, far beyond the two records the bytes hold.
    TBetFileHeader header = TBetFileHeader::Decode(bytes.constData());
    header.RecordCount = 1000000;
    header.EncodeTo(bytes.data());
    FileIO::WriteBytesAtomic(Path("short.vqm"), bytes);
    // Counting must throw a file error whose message names the path. Reaching the next line means
    // nothing was thrown.
    try {
        Count(Path("short.vqm"), u"号码和值");
        ADD_FAILURE() << "a short file was counted";
    } catch (const FileIO::EFileError &e) {
        EXPECT_TRUE(e.Message().contains(Path("short.vqm"))) << e.Message().toStdString();
    }
}

TEST_F(DistributionTest, ValuesBeyondTheOldCountRangeAreCounted)
{
    // Seven numbers of 54..60 (a lottery of 01–60) sum to 399; a masked gap over no position is
    // negative.
    const TBetTextRule upTo60{7, 1, 60};
    // 54+..+60 = 399 and 1+..+7 = 28, so 399 - 28 + 1 = 372 counters.
    const QString file = Write({Q(u"54 55 56 57 58 59 60"), Q(u"01 02 03 04 05 06 07")}, upTo60);
    const std::optional<TValueDistribution> sums = Count(file, u"号码和值", u"YYYYYYY", TBetRecordLengths::Of(upTo60));
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->MinValue, 28);
    EXPECT_EQ(sums->MaxValue, 399);
    EXPECT_EQ(sums->CountOf(399), 1);
    EXPECT_EQ(sums->CountOf(28), 1);
    EXPECT_EQ(sums->Counts.size(), 372u);

    // With no position selected, both bets give the same value, so its count is 2.
    const std::optional<TValueDistribution> gaps = Count(file, u"极号间距", u"nnnnnnn", TBetRecordLengths::Of(upTo60));
    ASSERT_TRUE(gaps);
    const int none = TVqmFunc::MetricValueMasked(TVqmFunc::MetricIdByName(Q(u"极号间距")),
                                                 TVqmResult::CodesToBytes(u"01 02 03 04 05 06 07"), u"nnnnnnn",
                                                 TVqmFunc::KindMasksFor(16));
    EXPECT_LT(none, -40);
    EXPECT_EQ(gaps->MinValue, none);
    EXPECT_EQ(gaps->CountOf(none), 2);
}

// A compound record counts as the single bets it stands for, each with its value at the positions
// the mask selects: the counts are those of every single bet, found here by a walk of its own.
TEST_F(DistributionTest, ACompoundRecordCountsAsItsSingleBets)
{
    // Nine numbers stand for C(9,7) = 36 single bets, seven for 1 and eight for C(8,7) = 8, which
    // is 45 in all.
    const QStringList records = {Q(u"01 02 03 04 05 06 07 08 09"), Q(u"20 21 22 23 24 25 26"),
                                 Q(u"10 12 14 16 18 20 22 24")};
    const QString file = Write(records);
    for (const char16_t *mask : {u"YYYYYYY", u"YnnnnnY", u"nnnYnnn"}) {
        SCOPED_TRACE(QString::fromUtf16(mask).toStdString());
        std::map<int, qint64> expected;
        for (const QString &record : records)
            for (const QString &single : SingleBetsOf(record, 7)) {
                const QStringList numbers = single.split(u' ');
                int sum = 0;
                for (qsizetype p = 0; p < numbers.size(); ++p)
                    sum += mask[p] == u'Y' ? numbers[p].toInt() : 0;
                ++expected[sum];
            }
        const std::optional<TValueDistribution> d = Count(file, u"号码和值", mask);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->BetCount, 36 + 1 + 8);
        EXPECT_EQ(d->MinValue, expected.begin()->first);
        EXPECT_EQ(d->MaxValue, expected.rbegin()->first);
        // Values between the extremes that no single bet takes must count 0.
        for (int v = d->MinValue; v <= d->MaxValue; ++v)
            EXPECT_EQ(d->CountOf(v), expected.count(v) ? expected.at(v) : 0) << v;
    }
}

TEST_F(DistributionTest, TheMaskChoosesThePositionsAndBadRecordsCountOnlyInTheTotal)
{
    // The last bet is one of a lottery of 01–99, as all are.
    const TBetTextRule upTo99{7, 1, 99};
    const QString file =
        Write({Q(u"01 02 03 04 05 06 07"), Q(u"05 06 07 08 09 10 11"), Q(u"01 02 03 04 05 06 99")}, upTo99);
    // Only positions 1, 2 and 7 count. The third bet, 1+2+99, appears at no value, yet BetCount is
    // 3, so 22's share is 1/3 = 33.33.
    const std::optional<TValueDistribution> d = Count(file, u"号码和值", u"YYnnnnY", TBetRecordLengths::Of(upTo99));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->BetCount, 3);
    EXPECT_EQ(d->MinValue, 10); // 1 + 2 + 7
    EXPECT_EQ(d->MaxValue, 22); // 5 + 6 + 11
    EXPECT_EQ(d->CountOf(10) + d->CountOf(22), 2);
    const QString rows = BuildDistributionRows(Q(u"号码和值"), *d);
    EXPECT_TRUE(rows.contains(Q(u"<td>33.33</td><td nowrap>100.00</td></tr>"))) << rows.toStdString();
}

TEST(DistributionPage, FillsTheFirstPlacesOfTheTemplateWithTheClock)
{
    // Only the first #caption#, #updatetime# and #content# are replaced. Later ones, and the one
    // inside the content, stay as written. The clock reads as yyyy-MM-dd HH:mm:ss.
    const QString page = FillDistributionPage(
        Q(u"<p>#caption#</p><p>统计时间：#updatetime#</p><table>#content#</table><i>#updatetime# #caption#</i>"),
        Q(u"号码和值"), Q(u"<tr><td>#updatetime#</td></tr>"),
        QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(page, Q(u"<p>号码和值</p><p>统计时间：2009-03-05 14:07:09</p><table><tr><td>#updatetime#</td></tr></table>"
                      u"<i>#updatetime# #caption#</i>"));
}

// ---------------------------------------------------------------------------------------------
// Number counts and totals

class NumberTallyTest : public ResultFileTest
{
protected:
    std::optional<TNumberTally> Tally(const QStringList &bets, qint64 first, qint64 last)
    {
        // Lines are numbered from 1, and first..last includes both ends.
        TResultLines lines;
        EXPECT_TRUE(lines.OpenBetFile(Write(bets), kLengths));
        return CountLineNumbers(lines, first, last, 7);
    }
};

TEST_F(NumberTallyTest, TotalsAddEachLinesOwnBets)
{
    const QString single1 = Q(u"01 02 03 04 05 06 07");
    const QString single2 = Q(u"02 04 06 08 10 12 14");
    const QString compound8 = Q(u"01 03 05 07 09 11 13 15");     // C(8,7) = 8
    const QString compound9 = Q(u"01 02 03 04 05 06 07 08 09"); // C(9,7) = 36
    struct Case {
        const char *name;
        QStringList bets;
        qint64 total, singles, compounds;
    } cases[] = {
        {"five singles", {single1, single2, single1, single2, single1}, 5, 5, 0},
        {"compounds", {compound8, compound9}, 44, 0, 44},
        {"mixed, compound first", {compound8, single1, single2, compound9}, 46, 2, 44},
        {"mixed, single first", {single1, compound8}, 9, 1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counts every line, 1 through the list's size.
        const std::optional<TNumberTally> t = Tally(c.bets, 1, c.bets.size());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Total, c.total);
        EXPECT_EQ(t->Singles, c.singles);
        EXPECT_EQ(t->Compounds, c.compounds);
        // Each number as often as the single bets hold it.
        std::array<qint64, 61> expected{};
        for (const QString &bet : c.bets)
            for (const QString &single : SingleBetsOf(bet, 7))
                for (const QString &n : single.split(u' '))
                    ++expected[size_t(n.toInt())];
        EXPECT_EQ(t->Counts, expected);
    }
}

TEST_F(NumberTallyTest, CountsOnlyTheRangeAndRefusesRangesOutsideTheLines)
{
    const QStringList bets = {Q(u"01 02 03 04 05 06 07"), Q(u"02 04 06 08 10 12 14"), Q(u"03 06 09 12 15 18 21")};
    const std::optional<TNumberTally> t = Tally(bets, 2, 3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Total, 2);
    EXPECT_EQ(t->Counts[1], 0);
    EXPECT_EQ(t->Counts[6], 2);
    EXPECT_EQ(t->Counts[21], 1);
    for (auto [first, last] : {std::pair<qint64, qint64>{0, 3}, {1, 4}, {3, 2}, {0, 0}})
        EXPECT_FALSE(Tally(bets, first, last)) << first << ".." << last;
    // An empty list has no line 1.
    EXPECT_FALSE(Tally({}, 1, 0));
}

TEST_F(NumberTallyTest, ALineOfOtherThanNumbersOneToSixtyIsRefused)
{
    // 61 lies above the range, 00 below it, and ab is not a number.
    for (const char16_t *bad : {u"01 02 03 04 05 06 61", u"00 02 03 04 05 06 07", u"01 02 ab 04 05 06 07"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        TResultLines lines;
        lines.SetTexts({Q(u"01 02 03 04 05 06 07"), Q(bad)});
        // The bad second line makes the count fail only once the range includes it.
        EXPECT_TRUE(CountLineNumbers(lines, 1, 1, 7));
        EXPECT_FALSE(CountLineNumbers(lines, 1, 2, 7));
    }
}

// ---------------------------------------------------------------------------------------------
// Combination counts

// A progress report that takes everything and never cancels.
class QuietProgress : public THeadlessProgress
{
};

// Counts the combinations of k numbers of 1..codeMax over the lines. onlyDrawn keeps just those
// counted at least once, as the test below shows.
std::vector<TComboRow> Combos(const TResultLines &lines, int codeMax, int k, bool onlyDrawn)
{
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = codeMax;
    QuietProgress progress;
    return CountCombinations(lines, rule, k, onlyDrawn, progress);
}

TEST(ComboCounts, TheThreeBetsOfTheExampleWithTwoNumbers)
{
    TResultLines lines;
    lines.SetTexts({Q(u"01 02 03 04 05 06 07"), Q(u"01 02 08 09 10 11 12"), Q(u"02 03 13 14 15 16 17")});
    // C(30,2) = 435 pairs, each with its 1-based index, its count, and its share of the three
    // bets.
    const std::vector<TComboRow> all = Combos(lines, 30, 2, false);
    ASSERT_EQ(all.size(), 435u);
    std::map<QString, const TComboRow *> byText;
    for (const TComboRow &row : all)
        byText[row.Text] = &row;
    EXPECT_EQ(all[0].Text, Q(u"01 02"));
    EXPECT_EQ(all[0].Index, 1);
    // 01 02 is in the first two bets, 2 of 3, so 66.67.
    EXPECT_EQ(all[0].Count, 2);
    EXPECT_EQ(all[0].Share, Q(u"66.67"));
    EXPECT_EQ(byText.at(Q(u"02 03"))->Count, 2);
    EXPECT_EQ(byText.at(Q(u"01 03"))->Count, 1);
    EXPECT_EQ(byText.at(Q(u"01 03"))->Share, Q(u"33.33"));
    EXPECT_EQ(byText.at(Q(u"01 13"))->Count, 0);
    EXPECT_EQ(byText.at(Q(u"01 13"))->Share, Q(u"0.00"));
    EXPECT_EQ(all.back().Text, Q(u"29 30"));

    const std::vector<TComboRow> drawn = Combos(lines, 30, 2, true);
    EXPECT_EQ(drawn.size(), 3u * 21 - 2); // 01 02 and 02 03 are in two bets each
    // Index is the row's place in the full list, so it leads back to the same text.
    for (const TComboRow &row : drawn) {
        EXPECT_GT(row.Count, 0);
        EXPECT_EQ(row.Text, all[size_t(row.Index - 1)].Text);
    }
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const TComboRow &r) { return r.Text == Q(u"01 13"); }));
}

// A random ascending line of Count numbers of 1..N.
QString RandomLine(QRandomGenerator &random, int n, int count)
{
    // A partial Fisher–Yates shuffle puts count distinct numbers in the first slots, and count
    // must not exceed n.
    std::vector<int> numbers(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        numbers[size_t(i)] = i + 1;
    for (int i = 0; i < count; ++i)
        std::swap(numbers[size_t(i)], numbers[size_t(i + random.bounded(n - i))]);
    numbers.resize(size_t(count));
    std::sort(numbers.begin(), numbers.end());
    QStringList texts;
    for (int v : numbers)
        texts << TVqmFunc::NumberText(v);
    return texts.join(u' ');
}

TEST_F(ResultFileTest, RankCountingEqualsTheHitCountOfEveryCombinationInEverySingleBet)
{
    constexpr int kCodeMax = 14;
    // A fixed seed gives the same forty files on every run.
    QRandomGenerator random(20240611);
    for (int file = 0; file < 40; ++file) {
        QStringList bets;
        const int lines = 1 + random.bounded(25);
        for (int i = 0; i < lines; ++i)
            bets << RandomLine(random, kCodeMax, random.bounded(4) == 0 ? 7 + random.bounded(5) : 7);
        TResultLines source;
        ASSERT_TRUE(source.OpenBetFile(Write(bets), kLengths));
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(QStringLiteral("file %1, %2 numbers").arg(file).arg(k).toStdString());
            const std::vector<TComboRow> rows = Combos(source, kCodeMax, k, false);
            // The literal count, in the enumeration's own order and labels.
            TCombination combinations(kCodeMax, k, 0);
            combinations.SetLabels(TVqmChip::NumberLabelText(1, kCodeMax));
            combinations.Generate(TCombination::AllSubsets);
            QStringList texts;
            combinations.WriteToList(texts);
            ASSERT_EQ(rows.size(), size_t(texts.size()));
            // A compound line counts as its single bets, in the counts and in the shares' whole.
            QStringList singles;
            for (const QString &bet : bets)
                singles += SingleBetsOf(bet, 7);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                qint64 literal = 0;
                for (const QString &bet : singles)
                    literal += TVqmResult::HitCount(texts[i], bet) == k;
                ASSERT_EQ(rows[size_t(i)].Text, texts[i]);
                ASSERT_EQ(rows[size_t(i)].Index, i + 1);
                ASSERT_EQ(rows[size_t(i)].Count, literal) << texts[i].toStdString();
                // Shares are over the single bets, not over the lines.
                ASSERT_EQ(rows[size_t(i)].Share, FormatFixed(double(literal) * 100 / double(singles.size()), 2));
            }
        }
    }
}

TEST(ComboCounts, WithoutLinesThereAreNoRows)
{
    TResultLines lines;
    lines.SetTexts({});
    EXPECT_TRUE(Combos(lines, 30, 2, false).empty());
}

// One pass for both pages gives what each count gives alone; rows that cannot be counted leave
// the numbers out and the combinations whole.
TEST_F(ResultFileTest, OneCountOfBothPagesEqualsTheTwoCounts)
{
    QRandomGenerator random(109);
    QStringList bets;
    for (int i = 0; i < 40; ++i)
        bets << RandomLine(random, 30, i % 5 == 0 ? 8 : 7);
    TResultLines lines;
    ASSERT_TRUE(lines.OpenBetFile(Write(bets), kLengths));
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = 30;
    struct Case {
        const char *name;
        std::optional<TRowRange> rows;
        bool counted;
    } cases[] = {
        {"every row", TRowRange{1, 40}, true},
        {"rows inside", TRowRange{7, 23}, true},
        {"one row", TRowRange{40, 40}, true},
        {"no rows asked", std::nullopt, false},
        {"beyond the lines", TRowRange{30, 41}, false},
        {"reversed", TRowRange{5, 4}, false},
    };
    for (int k = 1; k <= 3; ++k)
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << k);
            QuietProgress progress;
            // One call gives numbers over the asked rows and combinations over the lines. k == 3
            // asks for drawn combinations only, like the Combos call below.
            const TResultCount both = CountResults(lines, c.rows, rule, 7, k, k == 3, progress);
            // Numbers are present only for a range inside the 40 lines. Combinations are made
            // either way.
            ASSERT_EQ(both.Numbers.has_value(), c.counted);
            if (c.counted) {
                const std::optional<TNumberTally> alone = CountLineNumbers(lines, c.rows->First, c.rows->Last, 7);
                ASSERT_TRUE(alone);
                EXPECT_EQ(both.Numbers->Counts, alone->Counts);
                EXPECT_EQ(both.Numbers->Total, alone->Total);
                EXPECT_EQ(both.Numbers->Singles, alone->Singles);
                EXPECT_EQ(both.Numbers->Compounds, alone->Compounds);
            }
            // Combinations are compared with a count over every line, whatever rows were asked.
            const std::vector<TComboRow> alone = Combos(lines, 30, k, k == 3);
            ASSERT_EQ(both.Combinations.size(), alone.size());
            for (std::size_t i = 0; i < alone.size(); ++i) {
                EXPECT_EQ(both.Combinations[i].Text, alone[i].Text);
                EXPECT_EQ(both.Combinations[i].Count, alone[i].Count);
            }
        }

    // A row of other than numbers among those counted: no numbers, every other line's combinations.
    TResultLines texts;
    texts.SetTexts({Q(u"01 02 03 04 05 06 07"), Q(u"01 02 ab 04 05 06 07"), Q(u"01 02 08 09 10 11 12")});
    QuietProgress progress;
    EXPECT_FALSE(CountResults(texts, TRowRange{1, 3}, rule, 7, 2, true, progress).Numbers);
    const TResultCount firstOnly = CountResults(texts, TRowRange{1, 1}, rule, 7, 2, true, progress);
    ASSERT_TRUE(firstOnly.Numbers);
    EXPECT_EQ(firstOnly.Numbers->Total, 1);
    ASSERT_FALSE(firstOnly.Combinations.empty());
    EXPECT_EQ(firstOnly.Combinations.front().Text, Q(u"01 02"));
    EXPECT_EQ(firstOnly.Combinations.front().Count, 2);
}

// A bet file written again, even with the same bets, is another file to the figures of a count.
TEST_F(ResultFileTest, AFileWrittenAgainHasAnotherStamp)
{
    const QString name = Path("stamped.vqm");
    // A file not yet written has a stamp that says it does not exist.
    EXPECT_FALSE(FileStampOf(name).Exists);
    const QStringList bets = {Q(u"01 02 03 04 05 06 07")};
    ASSERT_TRUE(WriteBetTexts(name, bets, TBetTextRule::Of(QlcLottery())));
    const TFileStamp first = FileStampOf(name);
    EXPECT_TRUE(first.Exists);
    EXPECT_EQ(FileStampOf(name), first);
    ASSERT_TRUE(WriteBetTexts(name, bets, TBetTextRule::Of(QlcLottery())));
    // Writing the same bets again still gives a different stamp.
    EXPECT_NE(FileStampOf(name), first);
    QFile::remove(name);
    // A removed file's stamp equals a default-made one.
    EXPECT_EQ(FileStampOf(name), TFileStamp());
}

// ---------------------------------------------------------------------------------------------
// The history source over the real draws

class RealHistorySourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        history = ReadRealHistory();
        std::vector<TDrawnIssue> draws;
        for (const THistoryDraw &d : history)
            draws.push_back(TDrawnIssue::Make(d.issue, d.base, d.special));
        // The range texts need only the issues, so a default lottery is passed.
        drawn = TDrawHistory(1, TLotteryInfo(), std::move(draws));
    }

    void CheckRange(int first, int last)
    {
        SCOPED_TRACE(QStringLiteral("draws %1..%2").arg(first).arg(last).toStdString());
        TResultLines lines;
        // Draws are chosen by the issue texts of both ends, both included.
        lines.SetTexts(RangeDrawTexts(drawn, history[first].issue, history[last].issue));
        ASSERT_EQ(lines.Count(), last - first + 1);

        std::array<qint64, 61> singles{};
        // Pairs are kept with a < b and indexed by the two numbers, matching combination texts in
        // ascending order.
        std::array<std::array<qint64, 31>, 31> pairs{};
        for (int k = first; k <= last; ++k) {
            const std::vector<int> draw = DrawNumbers(history[k].base);
            for (int a : draw) {
                ++singles[size_t(a)];
                for (int b : draw)
                    if (a < b)
                        ++pairs[size_t(a)][size_t(b)];
            }
        }
        const std::optional<TNumberTally> tally = CountLineNumbers(lines, 1, lines.Count(), 7);
        ASSERT_TRUE(tally);
        EXPECT_EQ(tally->Counts, singles);
        EXPECT_EQ(tally->Total, last - first + 1);

        const std::vector<TComboRow> one = Combos(lines, 30, 1, false);
        ASSERT_EQ(one.size(), 30u);
        for (int n = 1; n <= 30; ++n)
            EXPECT_EQ(one[size_t(n - 1)].Count, singles[size_t(n)]) << n;
        const std::vector<TComboRow> two = Combos(lines, 30, 2, false);
        ASSERT_EQ(two.size(), 435u);
        for (const TComboRow &row : two) {
            // A pair text is two two-digit numbers joined by a space: left(2) is the first, mid(3,
            // 2) the second.
            const int a = row.Text.left(2).toInt();
            const int b = row.Text.mid(3, 2).toInt();
            ASSERT_EQ(row.Count, pairs[size_t(a)][size_t(b)]) << row.Text.toStdString();
            // Shares are over the draws in range, each draw counting as one single bet.
            ASSERT_EQ(row.Share, FormatFixed(double(row.Count) * 100 / double(last - first + 1), 2));
        }
    }

    QList<THistoryDraw> history;
    TDrawHistory drawn;
};

TEST_F(RealHistorySourceTest, SingleAndPairCountsOfTwoIssueRangesEqualPlainLoops)
{
    CheckRange(0, int(history.size()) - 1);
    // The second range covers 30 draws, so the history must hold at least 1530.
    CheckRange(1500, 1529);
}

} // namespace
