#pragma once
// A throw-away program folder whose draw database holds the built-in content plus the small
// fixture of tests/fixtures/lottery/draws.sql, handed to the code under test.

#include "TestSupport.h"
#include "dmLottery.h"

#include <gtest/gtest.h>

#include <memory>

class DrawDbFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScopedProgramDir m_dir;
    std::unique_ptr<TdmLottery> m_db;
};

// The lines of a CR LF list.
QStringList Lines(const QString &list);
