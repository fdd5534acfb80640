/*
 * Tests the two bet-list helpers with table-driven cases. ReplaceSpecialCodes rewrites what
 * follows '+' on chosen rows of a shared four-line list, and CombineBankerLines appends the
 * six-number bets built from a banker set and each drag line. Each case works on its own copy of
 * the shared list, so no case sees another case's edits, and SCOPED_TRACE tags any failure with
 * the case name.
 */
#include "BetListTools.h"

#include <gtest/gtest.h>

namespace {

// Row 0 writes its '+' without spaces, row 1 with spaces, row 2 is blank and row 3 has no back
// zone. Every rewritten row comes back in the spaced ' + ' form.
const QStringList Bets{
    QStringLiteral("01 02 03 04 05 06+07"),
    QStringLiteral("08 09 10 11 12 13 + 14"),
    QString(),
    QStringLiteral("15 16 17 18 19 20"),
};

TEST(BetListToolsTest, SpecialNumbersReplaceTheBackZoneOfTheChosenRows)
{
    // Rows are indexes into Bets, and Cyclic gives each row one code instead of all of them. In
    // the second case row 0 takes 03, row 1 takes 09 and row 3 takes 09 again, since 3 mod 2 is 1;
    // the blank row 2 is passed over but still counts in that rotation.
    struct Case {
        const char *Name;
        QList<int> Rows;
        QStringList Codes;
        bool Cyclic;
        QStringList Expected;
    } cases[] = {
        {"all codes on every row; a blank line stays blank", {0, 1, 2, 3}, {"03", "09"}, false,
         {"01 02 03 04 05 06 + 03 09", "08 09 10 11 12 13 + 03 09", "", "15 16 17 18 19 20 + 03 09"}},
        {"round the codes by the row's place in the range", {0, 1, 2, 3}, {"03", "09"}, true,
         {"01 02 03 04 05 06 + 03", "08 09 10 11 12 13 + 09", "", "15 16 17 18 19 20 + 09"}},
        {"the selected rows only", {1, 3}, {"05"}, true,
         {"01 02 03 04 05 06+07", "08 09 10 11 12 13 + 05", "", "15 16 17 18 19 20 + 05"}},
        {"no code takes the back zone away", {0}, {}, false,
         {"01 02 03 04 05 06", "08 09 10 11 12 13 + 14", "", "15 16 17 18 19 20"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList bets = Bets;
        // Every table case is expected to succeed, including the one with no codes, which only
        // strips the back zone.
        EXPECT_TRUE(ReplaceSpecialCodes(bets, c.Rows, c.Codes, c.Cyclic));
        EXPECT_EQ(bets, c.Expected);
    }
    // Going round no code has nothing to pick: refused, nothing changed.
    QStringList bets = Bets;
    // Going round an empty code list leaves no code to pick for any row, so the call returns false
    // and the copy must still equal Bets.
    EXPECT_FALSE(ReplaceSpecialCodes(bets, {0, 1}, {}, true));
    EXPECT_EQ(bets, Bets);
}

TEST(BetListToolsTest, BankersCombineWithEachDragLine)
{
    // Each expected list is what follows the 'kept' entry. The bankers lead every bet in their
    // given order, and the drag numbers fill the remaining places up to six; three bankers with a
    // four-number drag line give C(4, 3) = 4 bets.
    struct Case {
        const char *Name;
        QString Bankers;
        QStringList Lines;
        QStringList Expected;
    } cases[] = {
        {"three bankers and three of four drags, C(4, 3)", "01 02 03", {"04 05 06 07"},
         {"01 02 03 04 05 06", "01 02 03 04 05 07", "01 02 03 04 06 07", "01 02 03 05 06 07"}},
        {"bankers out of number order lead, drags follow as written", "05 09", {"01 02 03 04"},
         {"05 09 01 02 03 04"}},
        {"drags are not sorted", " 30 ", {"12 03 07 01 22"}, {"30 12 03 07 01 22"}},
        {"five bankers and one drag", "01 02 03 04 05", {"06"}, {"01 02 03 04 05 06"}},
        {"no bankers: every six of the line, C(7, 6)", "", {"01 02 03 04 05 06 07"},
         {"01 02 03 04 05 06", "01 02 03 04 05 07", "01 02 03 04 06 07", "01 02 03 05 06 07",
          "01 02 04 05 06 07", "01 03 04 05 06 07", "02 03 04 05 06 07"}},
        {"lines one after another; a short or blank line gives nothing", "01 02 03 04",
         {"10 11", "12", "", " 13 14 "}, {"01 02 03 04 10 11", "01 02 03 04 13 14"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting from a non-empty list checks that results are appended after what is already
        // there, not written over it.
        QStringList bets{QStringLiteral("kept")};
        EXPECT_TRUE(CombineBankerLines(c.Bankers, c.Lines, bets));
        EXPECT_EQ(bets, QStringList{QStringLiteral("kept")} + c.Expected);
    }
    // Six bankers leave no place for a drag: refused, nothing added.
    QStringList bets;
    // Six bankers leave no place for a drag, and seven are more than one bet holds. Both calls
    // return false and leave bets empty.
    EXPECT_FALSE(CombineBankerLines(QStringLiteral("01 02 03 04 05 06"), {QStringLiteral("07 08")}, bets));
    EXPECT_FALSE(CombineBankerLines(QStringLiteral("01 02 03 04 05 06 07"), {QStringLiteral("08")}, bets));
    EXPECT_TRUE(bets.isEmpty());
}

} // namespace
