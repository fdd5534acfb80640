// The information file of the update check: only a strictly later release date is an update.
#include "AutoUpgrader.h"

#include <gtest/gtest.h>

TEST(AutoUpgraderTest, OnlyAStrictlyLaterReleaseDateIsNewer)
{
    const struct {
        const char *info;
        const char *installed;
        bool newer;
    } cases[] = {
        {R"({"time":"2026-12-02"})", "2026-12-01", true},
        {R"({"time":"2027-01-01","ver":"1.7"})", "2026-12-01", true},
        {R"({"time":"2026-12-01"})", "2026-12-01", false},
        {R"({"time":"2026-11-30"})", "2026-12-01", false},
        {R"({"time":"2027-01-01 10:00:00"})", "2026-12-01", false}, // a clock part is no date text
        {R"({"time":"2027/01/01"})", "2026-12-01", false},
        {R"({"date":"2027-01-01"})", "2026-12-01", false},
        {R"({"time":20270101})", "2026-12-01", false},
        {R"([{"time":"2027-01-01"}])", "2026-12-01", false},
        {"<html>", "2026-12-01", false},
        {"", "2026-12-01", false},
        {R"({"time":"2027-01-01"})", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TAutoUpgrader::IsNewer(QByteArray(c.info), QString::fromLatin1(c.installed)), c.newer)
            << c.info << " / " << c.installed;
}
