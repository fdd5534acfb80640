#pragma once
// A fixture draw database whose lottery 1 (七乐彩) holds the real draw history of the tests' data
// folder and nothing else, with the numbers of every draw for counting by hand.

#include "DrawDbFixture.h"
#include "RealHistory.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class RealHistoryDbFixture : public DrawDbFixture
{
protected:
    void SetUp() override
    {
        DrawDbFixture::SetUp();
        history = ReadRealHistory();
        ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1")));
        std::vector<std::pair<int, TDrawRecord>> records;
        for (const THistoryDraw &d : history) {
            TDrawRecord r;
            r.Issue = d.issue;
            r.ResultA1 = d.base;
            r.ResultA2 = d.special;
            records.emplace_back(1, r);
            draws.push_back(DrawNumbers(d.base));
        }
        ASSERT_EQ(m_db->InsertDraws(records, true).Written, history.size());
        ASSERT_TRUE(m_db->LoadLotteryInfo(1, lottery));
    }

    TLotteryInfo lottery;                    // lottery 1
    QList<THistoryDraw> history;             // oldest first
    std::vector<std::vector<int>> draws;     // the base numbers of each
};
