// The tables over the draw database: the real history against counts made here with plain loops,
// and a draw written after a table was shown appearing in the next one.
#include "RealHistoryDbFixture.h"
#include "StatPage.h"
#include "StatTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The cells of every table row, tags removed.
QList<QStringList> TableCells(const QString &rows)
{
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> out;
    for (const QString &row : rows.split(QStringLiteral("<tr"), Qt::SkipEmptyParts)) {
        QStringList cells;
        for (auto it = cell.globalMatch(row); it.hasNext();)
            cells << it.next().captured(1).remove(tag).replace(QStringLiteral("&nbsp;"), QString()).trimmed();
        if (!cells.isEmpty())
            out << cells;
    }
    return out;
}

class RealHistoryTablesTest : public RealHistoryDbFixture
{
protected:
    // The rows of table Id over the draws First..Last of the history (0-based, both included).
    QList<QStringList> Table(int id, int first, int last)
    {
        const auto drawn = m_db->DrawHistory(1, StatNeedsMissRows(id));
        return TableCells(
            RowsOf(BuildStatRows, id, StatDrawsOf(*drawn, lottery.RuleA, history[first].issue, history[last].issue)));
    }

    void CheckRange(int first, int last)
    {
        SCOPED_TRACE(QStringLiteral("draws %1..%2").arg(first).arg(last).toStdString());
        const int count = last - first + 1;

        // Table 5: a mark per drawn number and the counts of base and special numbers.
        const QList<QStringList> map = Table(5, first, last);
        ASSERT_EQ(map.size(), count + 4);
        std::array<int, 31> base{};
        std::array<int, 31> special{};
        for (int k = first; k <= last; ++k) {
            const QStringList &row = map[k - first + 1];
            ASSERT_EQ(row.size(), 32);
            EXPECT_EQ(row[0], history[k].issue);
            EXPECT_EQ(row[1], history[k].base + u' ' + history[k].special);
            const int s = history[k].special.toInt();
            for (int n = 1; n <= 30; ++n) {
                const QString mark = DrawHas(draws[k], n) ? QStringLiteral("●") : n == s ? QStringLiteral("★") : QString();
                ASSERT_EQ(row[n + 1], mark) << history[k].issue.toStdString() << " number " << n;
                base[n] += DrawHas(draws[k], n);
                special[n] += !DrawHas(draws[k], n) && n == s;
            }
        }
        const QStringList &baseRow = map[count + 2];
        const QStringList &specialRow = map[count + 3];
        EXPECT_EQ(baseRow[0], QStringLiteral("基码出号次数"));
        EXPECT_EQ(specialRow[0], QStringLiteral("特码出号次数"));
        for (int n = 1; n <= 30; ++n) {
            EXPECT_EQ(baseRow[n].toInt(), base[n]) << "number " << n;
            EXPECT_EQ(specialRow[n].toInt(), special[n]) << "number " << n;
        }

        // Table 10: the misses counted over the whole history, a dot for the drawn numbers.
        const QList<QStringList> misses = Table(10, first, last);
        ASSERT_EQ(misses.size(), count + 2);
        for (int k = first; k <= last; ++k) {
            const QStringList &row = misses[k - first + 1];
            EXPECT_EQ(row[0], history[k].issue);
            EXPECT_EQ(row[1], history[k].base + u' ' + history[k].special);
            for (int n = 1; n <= 30; ++n) {
                const int miss = MissWalkingBack(draws, k, n);
                ASSERT_EQ(row[n + 1], miss == 0 ? QStringLiteral("●") : QString::number(miss))
                    << history[k].issue.toStdString() << " number " << n;
            }
        }

        // Table 11: the misses of the drawn numbers just before the draw, and the repeats of the draw before.
        const QList<QStringList> sums = Table(11, first, last);
        ASSERT_EQ(sums.size(), count + 2);
        for (int k = first; k <= last; ++k) {
            int missSum = 0;
            int repeats = 0;
            for (int n : draws[k]) {
                missSum += k == 0 ? 0 : MissWalkingBack(draws, k - 1, n);
                repeats += k > 0 && DrawHas(draws[k - 1], n);
            }
            const QStringList &row = sums[k - first + 1];
            EXPECT_EQ(row[0], history[k].issue);
            ASSERT_EQ(row[2].toInt(), missSum) << history[k].issue.toStdString();
            ASSERT_EQ(row[3].toInt(), repeats) << history[k].issue.toStdString();
        }

        // The frequencies of the draws before the range's last issue.
        for (int back : {1, 30, count, 5000}) {
            TCodeCounts counts{};
            m_db->CodeFrequency(1, history[last].issue, back, 1, counts);
            std::array<int, 31> own{};
            for (int k = std::max(last - back, 0); k < last; ++k)
                for (int n : draws[k])
                    ++own[n];
            for (int n = 1; n <= 30; ++n)
                ASSERT_EQ(counts[n - 1], own[n]) << "back " << back << " number " << n;
            for (int n = 31; n <= 60; ++n)
                ASSERT_EQ(counts[n - 1], 0);
        }
    }

    ScopedMessageBoxes m_boxes;
    TLotteryInfo m_lottery;
};

TEST_F(RealHistoryTablesTest, TablesAndFrequenciesMatchCountsOfTheirOwn)
{
    const int last = static_cast<int>(history.size()) - 1;
    CheckRange(0, last);
    CheckRange(last - 29, last);
    CheckRange(1200, 1499);
}

// ---- the drawn issues held in memory -----------------------------------------------------------

class StatRefreshTest : public DrawDbFixture
{
protected:
    void SetUp() override
    {
        DrawDbFixture::SetUp();
        ASSERT_TRUE(m_db->LoadLotteryInfo(1, m_lottery));
    }
    QString Rows(int id)
    {
        const auto drawn = m_db->DrawHistory(1, StatNeedsMissRows(id));
        return RowsOf(BuildStatRows, id,
                      StatDrawsOf(*drawn, m_lottery.RuleA, QStringLiteral("2003149"), QStringLiteral("2099002")));
    }
    ScopedMessageBoxes m_boxes;
    TLotteryInfo m_lottery;
};

TEST_F(StatRefreshTest, ADrawWrittenAfterATableWasShownAppearsInTheNextOne)
{
    for (int id : {5, 10, 11}) {
        SCOPED_TRACE(id);
        ASSERT_FALSE(Rows(id).contains(QStringLiteral("2004002")));
    }
    const QString follows = Rows(31);

    // The draw records window writes the result of an issue that had none.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = ?, ResultA2 = ? WHERE LotteryID = 1 "
                                             "AND Issue = ?"),
                              {QStringLiteral("04 09 13 17 21 26 30"), QStringLiteral("02"), QStringLiteral("2004002")}));
    for (int id : {5, 10, 11})
        EXPECT_TRUE(Rows(id).contains(QStringLiteral("04 09 13 17 21 26 30"))) << id;
    EXPECT_NE(Rows(31), follows);

    // An import adds a new issue.
    std::vector<std::pair<int, TDrawRecord>> records(1);
    records[0].first = 1;
    records[0].second.Issue = QStringLiteral("2004003");
    records[0].second.ResultA1 = QStringLiteral("01 08 11 15 22 27 29");
    records[0].second.ResultA2 = QStringLiteral("05");
    ASSERT_EQ(m_db->InsertDraws(records, true).Written, 1);
    EXPECT_TRUE(Rows(5).contains(QStringLiteral("2004003")));
    EXPECT_TRUE(Rows(10).contains(QStringLiteral("01 08 11 15 22 27 29 05")));

    // A deleted draw goes.
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1 AND Issue = '2003150'")));
    EXPECT_FALSE(Rows(5).contains(QStringLiteral("2003150")));
    EXPECT_TRUE(m_boxes.Messages().isEmpty());
}

TEST_F(StatRefreshTest, TheHistoryIsLoadedAgainOnlyAfterAWriteOrForAnotherLottery)
{
    const auto first = m_db->DrawHistory(1);
    EXPECT_EQ(m_db->DrawHistory(1), first);
    m_db->ListIssues(1);
    m_db->GetLatestResult(1);
    EXPECT_EQ(m_db->DrawHistory(1), first) << "reads leave the history as it is";

    const auto other = m_db->DrawHistory(2);
    EXPECT_EQ(other->LotteryID(), 2);
    EXPECT_EQ(other->Lottery().RuleA.CodeMax, 22);
    const auto again = m_db->DrawHistory(1);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->Size(), first->Size());

    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET Sale = 5 WHERE LotteryID = 1")));
    EXPECT_NE(m_db->DrawHistory(1), again);
    // Whoever holds the older view keeps it whole.
    EXPECT_EQ(first->Size(), 3u);
}

TEST_F(StatRefreshTest, TheHistoryHoldsTheDrawnIssuesAndWhetherTheRowBeforeEachIsADraw)
{
    ASSERT_TRUE(m_db->ExecSQL(QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1, ResultA2) "
                                             "VALUES (1, '2004003', '02 05 08 11 14 17 20', NULL)")));
    const auto drawn = m_db->DrawHistory(1, true);
    QStringList issues;
    QList<bool> previousDrawn;
    for (const TDrawnIssue &d : drawn->Draws()) {
        issues << d.Issue;
        previousDrawn << d.PrevRowDrawn;
    }
    // 2004002 has no result, 2099001 an empty one, 2099002 none.
    EXPECT_EQ(issues, (QStringList{"2003149", "2003150", "2004001", "2004003"}));
    EXPECT_EQ(previousDrawn, (QList<bool>{false, true, true, false}));
    EXPECT_EQ(drawn->Draws()[3].Special, 0);
    EXPECT_TRUE(drawn->Draws()[3].SpecialValid);
    EXPECT_EQ(drawn->Draws()[1].Base, (TByteArrayChip{1, 5, 9, 12, 18, 27, 30}));
    EXPECT_EQ(drawn->Draws()[1].Special, 8);

    // Their miss rows, the table brought up to date first.
    ASSERT_TRUE(drawn->HasMissRows());
    EXPECT_EQ(drawn->MissRows()[0].Miss[1], 0);
    EXPECT_EQ(drawn->MissRows()[1].Miss[2], 1);
    EXPECT_EQ(drawn->MissRows()[3].Miss[1], 2);
    EXPECT_EQ(drawn->MissRows()[3].Miss[0], kMissNull);
    EXPECT_EQ(drawn->MissRows()[3].InheritNumA, 0);

    // Ranges compare issues as texts; an inverted one is empty.
    const struct {
        const char *from;
        const char *to;
        std::size_t first;
        std::size_t last;
    } ranges[] = {{"2003150", "2004002", 1, 3}, {"", "2099", 0, 4}, {"2004002", "2003150", 3, 3}, {"3", "4", 4, 4}};
    for (const auto &r : ranges)
        EXPECT_EQ(drawn->Range(QString::fromLatin1(r.from), QString::fromLatin1(r.to)), std::make_pair(r.first, r.last))
            << r.from << ".." << r.to;
}

} // namespace
