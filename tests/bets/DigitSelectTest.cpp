#include "DigitSelect.h"
#include "TestSupport.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<bool> Flags(std::initializer_list<int> on, int count)
{
    std::vector<bool> flags(static_cast<size_t>(count));
    for (int i : on)
        flags[size_t(i)] = true;
    return flags;
}

} // namespace

TEST(DigitSelectTest, FixedPresetsWriteTheirDigits)
{
    const struct {
        int index;
        const char *name;
        const char *digits;
    } cases[] = {
        {0, "选号", ""},   {1, "全选", "0123456789"}, {2, "全清", ""},     {3, "奇数", "13579"}, {4, "偶数", "02468"},
        {5, "大数", "56789"}, {6, "小数", "01234"},      {7, "质数", "12357"}, {8, "合数", "04689"}, {9, "0路", "0369"},
        {10, "1路", "147"},   {11, "2路", "258"},         {12, "大号", "789"},  {13, "中号", "3456"}, {14, "小号", "012"},
        {15, "机选", nullptr}, {16, "反选", nullptr},
    };
    QRandomGenerator random(1);
    ASSERT_EQ(TDigitSelect::PresetNames().size(), qsizetype(std::size(cases)));
    for (const auto &c : cases) {
        EXPECT_EQ(TDigitSelect::PresetNames()[c.index], QString::fromUtf8(c.name)) << c.index;
        // What the edit held before does not matter.
        if (c.digits) {
            EXPECT_EQ(TDigitSelect::PresetDigits(c.index, u"13579", random), QString::fromLatin1(c.digits)) << c.index;
        }
    }
    EXPECT_EQ(TDigitSelect::PresetDigits(17, u"135", random), QString());
    EXPECT_EQ(TDigitSelect::PresetDigits(-1, u"135", random), QString());
}

TEST(DigitSelectTest, InvertGivesTheDigitsNotChosen)
{
    const struct {
        const char *current;
        const char *inverted;
    } cases[] = {{"13579", "02468"}, {"", "0123456789"}, {"0123456789", ""}, {"931", "0245678"}, {"5x5", "012346789"}};
    QRandomGenerator random(1);
    for (const auto &c : cases)
        EXPECT_EQ(TDigitSelect::PresetDigits(TDigitSelect::kPresetInvert, QString::fromLatin1(c.current), random),
                  QString::fromLatin1(c.inverted))
            << c.current;
}

TEST(DigitSelectTest, RandomPresetDrawsOneToTenDigitsSortedWithoutRepeats)
{
    QRandomGenerator random(20240601);
    std::set<QChar> seen;
    std::set<qsizetype> lengths;
    for (int i = 0; i < 2000; ++i) {
        const QString digits = TDigitSelect::PresetDigits(TDigitSelect::kPresetRandom, u"", random);
        ASSERT_GE(digits.size(), 1);
        ASSERT_LE(digits.size(), 10);
        for (qsizetype k = 1; k < digits.size(); ++k)
            ASSERT_LT(digits[k - 1], digits[k]) << digits.toStdString();
        for (QChar c : digits) {
            ASSERT_TRUE(c >= u'0' && c <= u'9');
            seen.insert(c);
        }
        lengths.insert(digits.size());
    }
    // Every digit can be drawn, and a single draw gives a single digit.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_TRUE(lengths.count(1));
}

TEST(DigitSelectTest, AddingAppendsOrSortsAndRemovingAlwaysSorts)
{
    const struct {
        const char *text;
        char digit;
        bool sort;
        const char *added;
    } adds[] = {
        {"04689", '1', false, "046891"}, {"04689", '1', true, "014689"}, {"13", '3', false, "13"},
        {"1 3", '5', false, "135"},      {"1 3", '3', false, "13"},      {"331", '2', true, "123"},
        {"", '7', false, "7"},
    };
    for (const auto &c : adds)
        EXPECT_EQ(TDigitSelect::AddDigit(QString::fromLatin1(c.text), QChar(c.digit), c.sort), QString::fromLatin1(c.added))
            << c.text << " + " << c.digit << (c.sort ? " sorted" : "");

    const struct {
        const char *text;
        char digit;
        const char *removed;
    } removes[] = {{"931", '3', "19"}, {"13", '5', "13"}, {"1123", '1', "123"}, {"5", '5', ""}};
    for (const auto &c : removes)
        EXPECT_EQ(TDigitSelect::RemoveDigit(QString::fromLatin1(c.text), QChar(c.digit)), QString::fromLatin1(c.removed))
            << c.text << " - " << c.digit;
}

TEST(DigitSelectTest, OnlyNewDigitsAndBackspaceAreTyped)
{
    const struct {
        const char *text;
        char16_t key;
        bool accepted;
    } cases[] = {{"", u'5', true}, {"5", u'5', false}, {"5", u'6', true}, {"5", u'a', false},
                 {"5", u' ', false}, {"5", u'\b', true}, {"", u'\b', true}, {"1", u'\x16', false}};
    for (const auto &c : cases)
        EXPECT_EQ(TDigitSelect::AcceptKey(QString::fromLatin1(c.text), QChar(c.key)), c.accepted)
            << c.text << " key " << int(c.key);
}

TEST(DigitSelectTest, PositionMaskMarksUncheckedPositions)
{
    EXPECT_EQ(TDigitSelect::PositionMask({true, false, true, true, false, true, true}), QStringLiteral("YnYYnYY"));
    EXPECT_EQ(TDigitSelect::PositionMask({}), QString());
}

TEST(DigitSelectTest, HitCountTexts)
{
    const QStringList items = {"0", "1", "2", "3", "4", "5", "6", "7"};
    EXPECT_EQ(TDigitSelect::CheckedText(items, Flags({0, 2, 7}, 8)), QStringLiteral("0,2,7"));
    EXPECT_EQ(TDigitSelect::CheckedText(items, Flags({}, 8)), QString());

    const struct {
        const char *text;
        std::initializer_list<int> checked;
    } reads[] = {{"1,3", {1, 3}},          {"13", {1, 3}}, {"0,2,5", {0, 2, 5}}, {"", {}},
                 {"10", {0, 1}},           {"9", {}},      {"a7b", {7}},         {"0,1,2,3,4,5,6,7", {0, 1, 2, 3, 4, 5, 6, 7}}};
    for (const auto &c : reads)
        EXPECT_EQ(TDigitSelect::CheckedByText(QString::fromLatin1(c.text), 8), Flags(c.checked, 8)) << c.text;

    const struct {
        quint8 from;
        quint8 to;
        std::initializer_list<int> checked;
    } ranges[] = {{2, 4, {2, 3, 4}}, {4, 2, {}}, {0, 255, {0, 1, 2, 3, 4, 5, 6, 7}}, {7, 7, {7}}, {8, 20, {}}};
    for (const auto &c : ranges)
        EXPECT_EQ(TDigitSelect::CheckedBetween(8, c.from, c.to), Flags(c.checked, 8)) << int(c.from) << ".." << int(c.to);
}

TEST(DigitSelectTest, TailPatterns)
{
    EXPECT_EQ(TDigitSelect::JoinPattern({"13", "", "579", "", ""}), QStringLiteral("13,#,579,#,#"));
    EXPECT_EQ(TDigitSelect::JoinPattern({" 1 ", "  "}), QStringLiteral("1,#"));
    EXPECT_EQ(TDigitSelect::JoinPattern({}), QString());

    const struct {
        const char *text;
        QStringList before;
        QStringList after;
    } cases[] = {
        // One character per position.
        {"1#3", {"9", "9", "9"}, {"1", "", "3"}},
        {"12", {"9", "9", "9"}, {"1", "2", "9"}},
        {"12345", {"", ""}, {"1", "2"}},
        {"", {"9", "8"}, {"9", "8"}},
        // One piece per position.
        {"1,#", {"7", "8", "9"}, {"1", "", "9"}},
        {" 13 ,5#7, 9", {"", "", ""}, {"13", "", "9"}},
        {"13,,579", {"0", "0", "0"}, {"13", "", "579"}},
        {"1,2,3,4", {"", ""}, {"1", "2"}},
        {",", {"5", "6", "7"}, {"", "", "7"}},
    };
    for (const auto &c : cases) {
        QStringList digits = c.before;
        TDigitSelect::ApplyPattern(QString::fromLatin1(c.text), digits);
        EXPECT_EQ(digits, c.after) << c.text;
    }
}
