/*
 * Converts OLE Automation dates between text, serial numbers and QDateTime, where a serial counts
 * days from 1899-12-30 and its fraction is the time of day. The tests also check what FromText
 * refuses and that Today has no time part.
 */
#include "OleDate.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(OleDate, TextAndSerialAgree)
{
    struct Case {
        const char *text;
        double serial;
    };
    // 37987.5 is noon, .75 is 18:00 and .25 is 06:00. Months and days may lack leading zeros, date
    // and time may be joined by a space or a T, and seconds may be left out.
    const Case cases[] = {
        {"1899-12-30", 0},
        {"2004-01-01", 37987},
        {"2004-1-3", 37989},
        {"2004-01-01 12:00:00", 37987.5},
        {"2004-01-01T18:00:00", 37987.75},
        {"2004-01-01 06:00", 37987.25},
    };
    for (const Case &c : cases) {
        double serial = -1;
        ASSERT_TRUE(OleDate::FromText(QString::fromLatin1(c.text), serial)) << c.text;
        EXPECT_DOUBLE_EQ(serial, c.serial) << c.text;
        const QDateTime back = OleDate::ToDateTime(c.serial);
        EXPECT_DOUBLE_EQ(OleDate::FromDateTime(back), c.serial) << c.text;
    }
    EXPECT_EQ(OleDate::ToDateTime(37987.75), QDateTime(QDate(2004, 1, 1), QTime(18, 0)));
}

TEST(OleDate, RefusesWhatIsNoDate)
{
    for (const char *text : {"", "2004", "20040101", "2004-13-01", "2004-02-30", "2004-01-01 25:00:00", "abc"}) {
        // 123 acts as a sentinel, because a refused text must leave the output untouched.
        double serial = 123;
        EXPECT_FALSE(OleDate::FromText(QString::fromLatin1(text), serial)) << text;
        EXPECT_EQ(serial, 123) << text;
    }
}

TEST(OleDate, TodayIsMidnightWithoutFraction)
{
    const double today = OleDate::Today();
    // Comparing the value with its truncation checks that no fraction of a day remains.
    EXPECT_EQ(today, static_cast<double>(static_cast<qint64>(today)));
    EXPECT_EQ(OleDate::ToDateTime(today).time(), QTime(0, 0));
}

} // namespace
