// The line shapes of the condition-list windows, as windows and filters both read them.

#include "CondLineText.h"

#include <gtest/gtest.h>

using namespace CondLineText;

TEST(CondLineText, MasksBothWays)
{
    // MaskText writes Y for each true and n for each false, one character per entry.
    EXPECT_EQ(MaskText({false, true, true, false, false}), QStringLiteral("nYYnn"));
    EXPECT_EQ(MaskText({}), QString());
    struct Case {
        const char *mask;
        int max;
        QList<bool> used;
    };
    const Case cases[] = {
        {"nYYnn", 7, {false, true, true, false, false}},
        {"YyNY", 7, {true, false, false, true}}, // only a capital "Y" takes part
        {"YYYYYYYYY", 7, {true, true, true, true, true, true, true}}, // at most seven
        {"YnY", 2, {true, false}},
        {"", 7, {}},
    };
    // MaskPositions reads at most max characters, one bool each, true only for a capital Y: nine
    // Ys with max 7 give seven entries, and YnY with max 2 gives two.
    for (const Case &c : cases)
        EXPECT_EQ(MaskPositions(QString::fromLatin1(c.mask), c.max), c.used) << c.mask;
    // MaskHasPosition needs a capital Y somewhere; a lowercase y does not count.
    EXPECT_TRUE(MaskHasPosition(QStringLiteral("nnY")));
    EXPECT_FALSE(MaskHasPosition(QStringLiteral("nnnyn")));
}

TEST(CondLineText, RangeHalves)
{
    struct Case {
        const char *text;
        char16_t sep;
        bool found;
        const char *min, *max;
    };
    const Case cases[] = {
        {"1-2", kDash, true, "1", "2"},
        {"12-345", kDash, true, "12", "345"},
        {"0~12", kTilde, true, "0", "12"},
        {"3-12345678901234", kDash, true, "3", "1234567890"}, // at most ten after the separator
        {"-3-5", kDash, false, "", ""},                        // first character is no separator
        {"3~5", kDash, false, "", ""},
        {"35", kDash, false, "", ""},
        {"4-", kDash, true, "4", ""},
        {"", kDash, false, "", ""},
    };
    for (const Case &c : cases) {
        // SplitRange needs the given separator after the first character; the text before it is
        // min and up to ten characters after it are max, which may be empty as in 4-.
        const auto r = SplitRange(QString::fromLatin1(c.text), c.sep);
        ASSERT_EQ(r.has_value(), c.found) << c.text;
        if (r) {
            EXPECT_EQ(r->min, QString::fromLatin1(c.min)) << c.text;
            EXPECT_EQ(r->max, QString::fromLatin1(c.max)) << c.text;
        }
    }
    // RangeText joins with a dash unless another separator is given.
    EXPECT_EQ(RangeText(0, 2), QStringLiteral("0-2"));
    EXPECT_EQ(RangeText(3, 11, kTilde), QStringLiteral("3~11"));
}

TEST(CondLineText, DashLines)
{
    // DashLine prefixes D- for delete and K- for keep, with the body as given.
    EXPECT_EQ(DashLine(true, QStringLiteral("0135")), QStringLiteral("D-0135"));
    EXPECT_EQ(DashLine(false, QString()), QStringLiteral("K-"));
    EXPECT_TRUE(IsDeleteLine(QStringLiteral("D-1")));
    EXPECT_FALSE(IsDeleteLine(QStringLiteral("d-1"))); // only "D" deletes
    EXPECT_FALSE(IsDeleteLine(QStringLiteral("X-1")));
    // LineBody returns what follows the prefix, and nothing when only the letter is there.
    EXPECT_EQ(LineBody(QStringLiteral("K-01 02")), QStringLiteral("01 02"));
    EXPECT_EQ(LineBody(QStringLiteral("K")), QString());
}

TEST(CondLineText, MaskLinesBuildAndRead)
{
    // MaskLine builds D| or K|, the mask, a colon and the range.
    EXPECT_EQ(MaskLine(true, QStringLiteral("YYnnn"), RangeText(0, 2)), QStringLiteral("D|YYnnn:0-2"));
    struct Case {
        const char *line;
        bool del, body;
        const char *mask, *range;
    };
    const Case cases[] = {
        {"K|nYY:1-2", false, true, "nYY", "1-2"},
        {"D|YYnnnnn:0-7", true, true, "YYnnnnn", "0-7"},
        {"X|Yn:3-4", false, true, "Yn", "3-4"},    // anything but "D" keeps
        {"D|:1-2", true, false, "", ""},           // ":" first: no mask, no range
        {"D|YYn", true, false, "", ""},
        {"D", true, false, "", ""},
    };
    for (const Case &c : cases) {
        // hasBody starts as the opposite of the expected value, so the check passes only if
        // ReadMaskLine writes it.
        bool hasBody = !c.body;
        // Only a leading D marks delete; without a mask before the colon, or without a colon, mask
        // and range stay empty and hasBody is false.
        const TMaskLine r = ReadMaskLine(QString::fromLatin1(c.line), &hasBody);
        EXPECT_EQ(r.deleteLine, c.del) << c.line;
        EXPECT_EQ(hasBody, c.body) << c.line;
        EXPECT_EQ(r.mask, QString::fromLatin1(c.mask)) << c.line;
        EXPECT_EQ(r.range, QString::fromLatin1(c.range)) << c.line;
    }
    // The range is read up to 100 characters.
    const QString longRange = QStringLiteral("1-") + QString(120, QLatin1Char('9'));
    // ReadMaskBody cuts the range at 100 characters: the 122-character range comes back as its
    // first 100.
    EXPECT_EQ(ReadMaskBody(QStringLiteral("Y:") + longRange)->range, longRange.left(100));
}

TEST(CondLineText, GroupLinesBuildAndRead)
{
    // A true keep gives K-, false gives D-, and nullopt leaves the prefix off.
    EXPECT_EQ(GroupLine(QStringLiteral("01 02"), RangeText(1, 2, kTilde), true), QStringLiteral("K-01 02:1~2"));
    EXPECT_EQ(GroupLine(QStringLiteral("01 02"), RangeText(1, 2, kTilde), false), QStringLiteral("D-01 02:1~2"));
    EXPECT_EQ(GroupLine(QStringLiteral("01 02"), RangeText(0, 12, kTilde), std::nullopt), QStringLiteral("01 02:0~12"));
    struct Case {
        const char *line;
        bool found, polarity, keep;
        const char *group, *range;
    };
    const Case cases[] = {
        {"K-01 02:1~2", true, true, true, "01 02", "1~2"},
        {"k-01:0~3", true, true, true, "01", "0~3"},
        {"D-05 06:2~4", true, true, false, "05 06", "2~4"},
        {"01 02:1~2", true, false, true, "01 02", "1~2"},
        {"K-:1~2", true, true, true, "", "1~2"},
        {":1~2", false, false, true, "", ""},   // ":" first: nothing
        {"K-01 02", false, false, true, "", ""}, // no ":"
        {"K:", true, false, true, "K", ""},
    };
    for (const Case &c : cases) {
        // ReadGroupLine accepts k- as well as K-; with no polarity prefix keep reads true and
        // hasPolarity false, so K: is taken as group K. A leading colon or no colon at all reads
        // nothing.
        const auto r = ReadGroupLine(QString::fromLatin1(c.line));
        ASSERT_EQ(r.has_value(), c.found) << c.line;
        if (!r)
            continue;
        EXPECT_EQ(r->hasPolarity, c.polarity) << c.line;
        EXPECT_EQ(r->keep, c.keep) << c.line;
        EXPECT_EQ(r->group, QString::fromLatin1(c.group)) << c.line;
        EXPECT_EQ(r->range, QString::fromLatin1(c.range)) << c.line;
    }
}

TEST(CondLineText, OverlayLinesBuildAndRead)
{
    // OverlayLine writes group, colon, min, dash, max; an empty group still gives the colon.
    EXPECT_EQ(OverlayLine(QStringLiteral("0135"), QStringLiteral("1"), QStringLiteral("4")), QStringLiteral("0135:1-4"));
    EXPECT_EQ(OverlayLine(QString(), QStringLiteral("1"), QStringLiteral("4")), QStringLiteral(":1-4"));
    struct Case {
        const char *line;
        bool found;
        const char *group, *min, *max;
    };
    const Case cases[] = {
        {"0135:1-4", true, "0135", "1", "4"},
        {"01 05 12 23:0-2", true, "01 05 12 23", "0", "2"},
        {"0135:3", true, "0135", "3", ""},
        {"0135:-4", true, "0135", "", "4"},
        {"0135:1-12345678901", true, "0135", "1", "1234567890"},
        {":1-4", false, "", "", ""},
        {"0135", false, "", "", ""},
    };
    for (const Case &c : cases) {
        // ReadOverlayLine needs a group before the colon; either half of the range may be missing,
        // and max keeps at most ten characters.
        const auto r = ReadOverlayLine(QString::fromLatin1(c.line));
        ASSERT_EQ(r.has_value(), c.found) << c.line;
        if (!r)
            continue;
        EXPECT_EQ(r->group, QString::fromLatin1(c.group)) << c.line;
        EXPECT_EQ(r->range.min, QString::fromLatin1(c.min)) << c.line;
        EXPECT_EQ(r->range.max, QString::fromLatin1(c.max)) << c.line;
    }
}
