/*
 * Checks TCombination, which lists the k-subsets of n labelled items under one of several
 * selection modes, against a brute-force enumeration over bit masks. Each test builds the object
 * with n, k and a banker count. It then sets the labels and whatever filters its mode reads
 * (bankers, a hit range, banker sets, position bounds, a suffix) and calls Generate with the mode.
 * Only after that does it read the result through WriteToList, WriteToStream, WriteToBetFile,
 * ForEach or CountSelected. CountSelected and GeneratedCount are held against what the enumeration
 * and the writers actually produce.
 */
#include "Combination.h"

#include "BetFile.h"
#include "FileIO.h"
#include "StrConv.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Puts a newline before each label, so the text starts with one: Labels(3) gives a newline, 01, a
// newline, 02, a newline, 03. Each number is zero-padded to two digits, as Brute writes them.
QString Labels(int n)
{
    QString text;
    for (int i = 1; i <= n; ++i)
        text += u'\n' + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return text;
}

// Every k-subset of 1..n as label lines, by brute force over bit masks, in lexicographic order.
QStringList Brute(int n, int k, const std::function<bool(const std::vector<int> &)> &keep)
{
    std::vector<std::vector<int>> all;
    // Visits every mask of n bits, so n must stay below 32; the tests use at most 12, that is 4096
    // masks.
    for (uint32_t m = 0; m < (1u << n); ++m) {
        if (__builtin_popcount(m) != k)
            continue;
        std::vector<int> c;
        // Bit i stands for item i + 1, matching the one-based labels.
        for (int i = 0; i < n; ++i)
            if (m >> i & 1)
                c.push_back(i + 1);
        if (keep(c))
            all.push_back(c);
    }
    // Mask order is not lexicographic: {1, 4} is mask 9 and {2, 3} is mask 6, yet {1, 4} must come
    // first, so the subsets are sorted before they become text.
    std::sort(all.begin(), all.end());
    QStringList out;
    for (const auto &c : all) {
        QStringList parts;
        for (int i : c)
            parts << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        out << parts.join(u' ');
    }
    return out;
}

TEST(Combination, AllSubsetsInOrder)
{
    // Five items, three picks, no bankers: C(5, 3) = 10 lines, from 01 02 03 up to 03 04 05.
    TCombination c(5, 3, 0);
    ASSERT_TRUE(c.SetLabels(Labels(5)));
    c.Generate(TCombination::AllSubsets);
    QStringList lines;
    EXPECT_EQ(c.WriteToList(lines), 10);
    EXPECT_EQ(lines.first(), QStringLiteral("01 02 03"));
    EXPECT_EQ(lines.last(), QStringLiteral("03 04 05"));
    EXPECT_EQ(lines, Brute(5, 3, [](const auto &) { return true; }));
}

TEST(Combination, MorePicksThanItemsWritesNothing)
{
    // Seven picks from five items: no subset exists, so the list stays empty and the count is
    // zero.
    TCombination c(5, 7, 0);
    c.SetLabels(Labels(5));
    c.Generate(TCombination::AllSubsets);
    QStringList lines;
    EXPECT_EQ(c.WriteToList(lines), 0);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(Combination, BankerRange)
{
    TCombination c(6, 4, 2);
    c.SetLabels(Labels(6));
    ASSERT_TRUE(c.SetBankers(QStringLiteral("01 02")));
    // Both bankers must appear: 01 02 plus two of the other four items gives C(4, 2) = 6
    // combinations, each starting with the bankers.
    c.SetBankerRange(2, 2);
    c.Generate(TCombination::BankerRange);
    QStringList lines;
    EXPECT_EQ(c.WriteToList(lines), 6);
    for (const QString &l : lines)
        EXPECT_TRUE(l.startsWith(QStringLiteral("01 02 "))) << qPrintable(l);

    // A range over several hit counts, against brute force over a larger zone.
    TCombination wide(12, 5, 3);
    wide.SetLabels(Labels(12));
    ASSERT_TRUE(wide.SetBankers(QStringLiteral("03 07 11")));
    // One or two of the three bankers: the brute filter counts how many of 03, 07 and 11 a subset
    // holds and keeps only 1 or 2.
    wide.SetBankerRange(1, 2);
    wide.Generate(TCombination::BankerRange);
    QStringList got;
    wide.WriteToList(got);
    EXPECT_EQ(got, Brute(12, 5, [](const std::vector<int> &c) {
        const int h = int(std::count(c.begin(), c.end(), 3) + std::count(c.begin(), c.end(), 7)
                          + std::count(c.begin(), c.end(), 11));
        return h >= 1 && h <= 2;
    }));
}

TEST(Combination, BankerSets)
{
    TCombination c(6, 3, 0);
    c.SetLabels(Labels(6));
    // Sets are separated by semicolons, each a list of labels, a colon and a min-max hit range.
    // With three picks and exactly one of 01..03, at most two of 04 05 fit, so the second set's
    // 0-2 never excludes anything and the brute filter checks only the first.
    ASSERT_TRUE(c.SetBankerSets(QStringLiteral("01 02 03:1-1;04 05:0-2")));
    c.Generate(TCombination::BankerSets);
    QStringList lines;
    c.WriteToList(lines);
    EXPECT_EQ(lines, Brute(6, 3, [](const std::vector<int> &v) {
        return std::count_if(v.begin(), v.end(), [](int x) { return x <= 3; }) == 1;
    }));
    // 09 is not among the six labels, so the set text is refused.
    EXPECT_FALSE(c.SetBankerSets(QStringLiteral("01 09:1-1")));
}

TEST(Combination, UnknownBankerIsRefused)
{
    TCombination c(6, 3, 2);
    c.SetLabels(Labels(6));
    // 07 lies outside the labels 01..06, so SetBankers returns false.
    EXPECT_FALSE(c.SetBankers(QStringLiteral("01 07")));
}

TEST(Combination, PositionBounds)
{
    TCombination c(8, 3, 0);
    c.SetLabels(Labels(8));
    // Position 0, the smallest pick, is held to 2..3 and position 2, the largest, to 1..6. The
    // brute filter applies the same bounds to the ascending item numbers, which equal the labels
    // here.
    c.SetPositionBounds(0, 2, 3);
    c.SetPositionBounds(2, 1, 6);
    c.Generate(TCombination::PositionBounds);
    QStringList lines;
    c.WriteToList(lines);
    EXPECT_EQ(lines, Brute(8, 3, [](const std::vector<int> &v) { return v[0] >= 2 && v[0] <= 3 && v[2] <= 6; }));
}

TEST(Combination, StreamWritesFixedRecordsWithSuffix)
{
    TCombination c(4, 2, 0);
    c.SetLabels(Labels(4));
    c.SetSuffix(QStringLiteral(" + 07"));
    c.Generate(TCombination::AllSubsets);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(c.WriteToStream(buffer), 6);
    // Records follow one another with no separator: each of the C(4, 2) = 6 records is two labels,
    // a space and the suffix, 10 bytes.
    EXPECT_EQ(buffer.data(), QByteArray("01 02 + 0701 03 + 0701 04 + 0702 03 + 0702 04 + 0703 04 + 07"));
}

TEST(Combination, CountCombinations)
{
    // The third argument is the banker count; C(33, 7) = 4272048, C(9, 7) = 36, and seven from
    // five gives 0.
    EXPECT_EQ(TCombination::CountCombinations(33, 7, 0), 4272048);
    EXPECT_EQ(TCombination::CountCombinations(9, 7, 0), 36);
    EXPECT_EQ(TCombination::CountCombinations(5, 7, 0), 0);
}

TEST(Combination, VisitorCanStop)
{
    TCombination c(30, 7, 0);
    c.Generate(TCombination::AllSubsets);
    int seen = 0;
    // The visitor returns false on its fifth call; ForEach still counts that call and returns 5.
    EXPECT_EQ(c.ForEach([&](const uint8_t *items, int k) { return ++seen < 5; }), 5);
    // A full pass visits all C(30, 7) = 2035800 subsets; no labels are set, so ForEach works on
    // the items alone.
    int64_t all = c.ForEach([](const uint8_t *, int) { return true; });
    EXPECT_EQ(all, 2035800);
}

TEST(Combination, RangeThatIsNotANumberRaises)
{
    TCombination c(6, 3, 0);
    c.SetLabels(Labels(6));
    // A range that is not a number, or that lacks the dash, throws EConvertError rather than
    // returning false; a maximum above the set's size is accepted.
    EXPECT_THROW(c.SetBankerSets(QStringLiteral("01 02:x-1")), EConvertError);
    EXPECT_THROW(c.SetBankerSets(QStringLiteral("01 02:1")), EConvertError);
    EXPECT_NO_THROW(c.SetBankerSets(QStringLiteral("01 02:0-10")));
}

// The pre-count must agree with the enumeration in every mode, pruned or not.
TEST(Combination, CountSelectedAgreesWithEnumeration)
{
    struct Case {
        int n, k, bankers;
        int mode;
        const char *bankerText;
        int minHits, maxHits;
        const char *sets;
    };
    // The cases cover a mode with no filter and banker ranges with exact, wide and negative
    // bounds. They also cover overlapping banker sets (03 in two sets), a set allowing none and
    // one requiring both, and seven picks from six items, where both sides must be zero.
    const Case cases[] = {
        {30, 7, 0, TCombination::AllSubsets, "", 0, 0, ""},
        {9, 7, 2, TCombination::BankerRange, "01 02", 2, 2, ""},
        {30, 7, 7, TCombination::BankerRange, "01 02 03 04 05 06 07", 4, 6, ""},
        {30, 7, 7, TCombination::BankerRange, "01 02 03 04 05 06 07", 6, 7, ""},
        {12, 5, 3, TCombination::BankerRange, "03 07 11", -1, 1, ""},
        {12, 5, 3, TCombination::BankerRange, "03 07 11", 2, -1, ""},
        {15, 6, 0, TCombination::BankerSets, "", 0, 0, "01 02 03:1-1;04 05 06 07:1-3;03 08:0-1"},
        {10, 4, 0, TCombination::BankerSets, "", 0, 0, "01 02:0-0;09 10:2-2"},
        {6, 7, 0, TCombination::AllSubsets, "", 0, 0, ""},
    };
    for (const Case &c : cases) {
        TCombination comb(c.n, c.k, c.bankers);
        comb.SetLabels(Labels(c.n));
        if (c.bankers) {
            ASSERT_TRUE(comb.SetBankers(QString::fromLatin1(c.bankerText)));
        }
        // The range is set in every case, including modes without bankers; the check only asks
        // that the count and the enumeration agree.
        comb.SetBankerRange(c.minHits, c.maxHits);
        if (*c.sets) {
            ASSERT_TRUE(comb.SetBankerSets(QString::fromLatin1(c.sets)));
        }
        comb.Generate(c.mode);
        // CountSelected must equal the number of subsets ForEach visits in the same mode.
        EXPECT_EQ(comb.CountSelected(), comb.ForEach([](const uint8_t *, int) { return true; }))
            << c.n << " " << c.k << " " << c.bankerText << c.sets;
    }
    // 4-6 of seven numbers among 30: C(7,4)C(23,3) + C(7,5)C(23,2) + C(7,6)C(23,1).
    TCombination fill(30, 7, 7);
    fill.SetLabels(Labels(30));
    fill.SetBankers(QStringLiteral("01 02 03 04 05 06 07"));
    fill.SetBankerRange(4, 6);
    fill.Generate(TCombination::BankerRange);
    // 35 * 1771 + 21 * 253 + 7 * 23 = 61985 + 5313 + 161 = 67459 combinations.
    EXPECT_EQ(fill.CountSelected(), 35 * 1771 + 21 * 253 + 7 * 23);

    TCombination bounded(8, 3, 0);
    bounded.SetLabels(Labels(8));
    bounded.SetPositionBounds(0, 2, 3);
    bounded.SetPositionBounds(2, 1, 6);
    bounded.Generate(TCombination::PositionBounds);
    // Position bounds take the same count check, as a separate mode.
    EXPECT_EQ(bounded.CountSelected(), bounded.ForEach([](const uint8_t *, int) { return true; }));
}

TEST(Combination, BetFileRecordsArePaddedToTheLongestLine)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("c.vqm"));
    // The whole file after writing every combination, each record standing for Singles bets.
    const auto written = [&](TCombination &c, int64_t singles) {
        c.Generate(TCombination::AllSubsets);
        // The writer's record length comes from RecordLength, so the combination fixes the padded
        // width before anything is written.
        TBetFileWriter writer(name, c.RecordLength());
        EXPECT_TRUE(writer.Open());
        // Each record is written as standing for the given number of single bets, which the
        // header's TotalCount sums.
        c.WriteToBetFile(writer, singles);
        EXPECT_TRUE(writer.Commit());
        return FileIO::ReadBytes(name);
    };

    TCombination c(4, 2, 0);
    c.SetLabels(Labels(4));
    c.SetSuffix(QStringLiteral(" + 07"));
    // Two labels of two characters, a space and the five-character suffix: 2 + 1 + 2 + 5 = 10.
    EXPECT_EQ(c.RecordLength(), 10);
    // With the header skipped, the records match the stream output, since every record here
    // already has the full width.
    EXPECT_EQ(written(c, 1).mid(kBetFileHeaderSize),
              QByteArray("01 02 + 0701 03 + 0701 04 + 0702 03 + 0702 04 + 0703 04 + 07"));
    EXPECT_EQ(c.GeneratedCount(), 6);

    // Labels of other lengths take the line rule (trimmed) and are padded with blanks.
    TCombination odd(3, 2, 0);
    // Labels 1, abc and 22 have different widths; the longest record, abc 22, gives the length 6.
    odd.SetLabels(QStringLiteral("\n1\nabc\n22"));
    EXPECT_EQ(odd.RecordLength(), 6);
    const QByteArray all = written(odd, 3);
    // Three records, each standing for three single bets, give a TotalCount of 9.
    EXPECT_EQ(TBetFileHeader::Decode(all.constData()).TotalCount, 9);
    // Shorter records are padded with blanks to six bytes: "1 abc " and "1 22  ", then "abc 22".
    EXPECT_EQ(all.mid(kBetFileHeaderSize), QByteArray("1 abc 1 22  abc 22"));
}

// Fewer items than a combination takes, or no pick at all, with a back part after the labels:
// no record, and nothing written outside the record (the record length counts only the labels
// there are). AddressSanitizer builds catch a write past the record.
TEST(Combination, TooFewItemsWriteNoRecordWhateverTheSuffix)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("c.vqm"));
    struct Case {
        int n, k;
        QString suffix;
    } cases[] = {
        {2, 7, QStringLiteral(" + 03 04 05 06 07 08 09 10")},
        {6, 7, QStringLiteral(" + 07")},
        {0, 7, QStringLiteral(" + 01 02 03 04 05 06 07 08 09 10 11 12")},
        {5, 0, QStringLiteral(" + 06")},
    };
    // Each case has k above n, no items or no pick, with a suffix longer or shorter than the
    // labels. The writer gets the RecordLength of the labels that exist.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " of " << c.k);
        TCombination comb(c.n, c.k, 0);
        comb.SetLabels(Labels(c.n));
        comb.SetSuffix(c.suffix);
        comb.Generate(TCombination::AllSubsets);
        TBetFileWriter writer(name, comb.RecordLength());
        ASSERT_TRUE(writer.Open());
        EXPECT_EQ(comb.WriteToBetFile(writer), 0);
        EXPECT_EQ(comb.GeneratedCount(), 0);
        ASSERT_TRUE(writer.Commit());
        // Only the header remains in the file.
        EXPECT_EQ(FileIO::ReadBytes(name).size(), kBetFileHeaderSize);
    }
}

} // namespace
