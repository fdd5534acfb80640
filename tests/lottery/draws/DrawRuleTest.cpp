// The one check of a draw against its lottery's rule.
#include "DrawRule.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TLotBaseRule Rule(int codeMin, int codeMax, int base, int special)
{
    TLotBaseRule r;
    r.CodeMin = codeMin;
    r.CodeMax = codeMax;
    r.CodeCount = base;
    r.KjBaseCodeCount = base;
    r.KjSpecCodeCount = special;
    r.HasSpecCode = special > 0;
    return r;
}

struct DrawCase {
    const char *base;
    const char *special;
    bool checkSpecial;
    bool valid;
};

} // namespace

TEST(DrawRuleTest, DrawsOfSevenFromThirtyWithOneSpecialNumber)
{
    const TLotBaseRule qlc = Rule(1, 30, 7, 1);
    const DrawCase cases[] = {
        {"01 05 09 12 18 27 30", "08", true, true},
        {"", "", true, true},                        // not drawn yet
        {"", "08", true, false},                     // a special number without a draw
        {"01 05 09 12 18 27", "08", true, false},    // six base numbers
        {"01 05 09 12 18 27 30 02", "08", true, false},
        {"01 05 09 12 18 27 31", "08", true, false}, // above the range
        {"00 05 09 12 18 27 30", "08", true, false}, // below the range
        {"05 01 09 12 18 27 30", "08", true, false}, // not ascending
        {"01 05 05 12 18 27 30", "08", true, false}, // a repeat
        {"1 5 9 12 18 27 30", "08", true, false},    // one-digit numbers
        {"01  05 09 12 18 27 30", "08", true, false},
        {"01,05,09,12,18,27,30", "08", true, false},
        {"01 05 09 12 18 27 3a", "08", true, false},
        {"01 05 09 12 18 27 30", "", true, false},   // the special number is missing
        {"01 05 09 12 18 27 30", "31", true, false},
        {"01 05 09 12 18 27 30", "08 09", true, false},
        {"01 05 09 12 18 27 30", "8", true, false},
        {"01 05 09 12 18 27 30", "", false, true},   // the import without special numbers
        {"01 05 09 12 18 27 30", "xx", false, true},
    };
    for (const DrawCase &c : cases)
        EXPECT_EQ(ValidateDraw(qlc, QString::fromLatin1(c.base), QString::fromLatin1(c.special), c.checkSpecial).isEmpty(),
                  c.valid)
            << c.base << " + " << c.special;
}

TEST(DrawRuleTest, ALotteryWithoutSpecialNumberTakesNone)
{
    const TLotBaseRule r = Rule(1, 22, 5, 0);
    EXPECT_TRUE(ValidateDraw(r, QStringLiteral("02 04 06 08 22"), QString()).isEmpty());
    EXPECT_FALSE(ValidateDraw(r, QStringLiteral("02 04 06 08 22"), QStringLiteral("03")).isEmpty());
    EXPECT_FALSE(ValidateDraw(r, QStringLiteral("02 04 06 08 23"), QString()).isEmpty());
    // The reason is a sentence for the user.
    EXPECT_EQ(ValidateDraw(r, QStringLiteral("02 04 06 08"), QString()),
              QStringLiteral("开奖号码个数错误：本玩法应开出 5 个基本号码！"));
}

TEST(DrawRuleTest, IssuesAreSevenDigits)
{
    EXPECT_TRUE(IsIssueText(QStringLiteral("2024001")));
    for (const char *bad : {"", "99001", "20240011", "2024a01", " 202400", "2024'01"})
        EXPECT_FALSE(IsIssueText(QString::fromLatin1(bad))) << bad;
}
