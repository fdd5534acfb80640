// Figures as the program shows them: fixed decimals, ties rounded away from zero on the decimal
// value the user would write, not on the binary value just below it.
#include "StrConv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FixedCase {
    double value;
    int decimals;
    const char *text;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(FormatFixedTest, RoundsTheDecimalValueHalfAwayFromZero)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals).toStdString(), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(FixedCase{0, 2, "0.00"}, FixedCase{0.125, 2, "0.13"}, FixedCase{29.0 / 200, 2, "0.15"},
                      FixedCase{1.005, 2, "1.01"}, FixedCase{2.675, 2, "2.68"}, FixedCase{-0.125, 2, "-0.13"},
                      FixedCase{0.124999, 2, "0.12"}, FixedCase{9.995, 2, "10.00"}, FixedCase{99.5, 0, "100"},
                      FixedCase{2.5, 0, "3"}, FixedCase{-0.001, 2, "0.00"}, FixedCase{7, 2, "7.00"},
                      FixedCase{1234567.891, 1, "1234567.9"}, FixedCase{1e-9, 3, "0.000"},
                      FixedCase{10.0 / 3, 2, "3.33"}, FixedCase{20.0 / 3, 2, "6.67"}),
    [](const ::testing::TestParamInfo<FixedCase> &info) {
        std::string name = std::string(info.param.text) + "_" + std::to_string(info.param.decimals);
        for (char &c : name)
            c = c == '.' ? 'p' : c == '-' ? 'm' : c;
        return name + "_" + std::to_string(info.index);
    });

TEST(FormatFixed, NonFiniteValuesAreShownAsTheyAre)
{
    EXPECT_FALSE(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2).isEmpty());
    EXPECT_FALSE(FormatFixed(std::numeric_limits<double>::infinity(), 2).contains(u'.'));
}

} // namespace
