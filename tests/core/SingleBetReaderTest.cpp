// The single bets of a bet file, as every reader of bets gets them: a compound record as the bets
// of its numbers, in combination order, under the numbers per bet of the lottery the file is read
// as; the same file read as another lottery's bets stands for other bets, or for none.

#include "SingleBetReader.h"
#include "SingleBets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TSeen
{
    QStringList texts;
    QList<qint64> records;
    QList<qint64> places;
    QList<bool> ofCompound;
    QStringList fromNumbers; // each bet again from its decoded numbers

    void Add(const TSingleBet &bet)
    {
        texts << bet.Text();
        records << bet.record;
        places << bet.single;
        ofCompound << bet.ofCompound;
        QStringList numbers;
        for (int i = 0; i < bet.bet->len; ++i)
            numbers << QStringLiteral("%1").arg(bet.bet->n[i], 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(bet.valid);
        EXPECT_EQ(bet.length, 29);
        fromNumbers << numbers.join(u' ');
    }
    bool operator==(const TSeen &) const = default;
};

class SingleBetReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Singles and compounds mixed, in records of a compound of ten numbers.
    QString Write(const QStringList &records)
    {
        const QString name = m_dir.filePath(QStringLiteral("bets.vqm"));
        TBetFileWriter writer(name, 29);
        EXPECT_TRUE(writer.Open());
        for (const QString &r : records)
            EXPECT_TRUE(writer.AppendText(r, SingleBetsOf(r, 7).size()));
        EXPECT_TRUE(writer.Commit());
        return name;
    }

    QTemporaryDir m_dir;
};

const QStringList kRecords = {
    QStringLiteral("01 02 03 04 05 06 07"),
    QStringLiteral("03 05 07 09 11 13 15 17"),       // C(8, 7) = 8 bets of 7
    QStringLiteral("10 11 12 13 14 15 16"),
    QStringLiteral("21 22 23 24 25 26 27 28 29 30"), // C(10, 7) = 120 bets of 7
    QStringLiteral("02 04 06 08 10 12 14"),
};

// One file read as the bets of lotteries of 6, 7 and 8 numbers a bet (of 30 numbers): each record
// stands for its combinations of the lottery's numbers per bet, and Next, ForEach and the count
// agree; as the bets of 8 a bet, its first record of seven numbers is no bet, and no reader takes
// the file.
TEST_F(SingleBetReaderTest, EachRecordIsTheBetsOfItsNumbersUnderTheLotteryReadAs)
{
    const QString file = Write(kRecords);
    for (int pick : {6, 7, 8}) {
        SCOPED_TRACE(pick);
        const TBetSource bets{file, TBetRecordLengths::OfZones(pick, 30, 0, 0)};
        TSeen expected;
        bool any = pick <= 7;
        for (qsizetype r = 0; any && r < kRecords.size(); ++r) {
            const QStringList singles = SingleBetsOf(kRecords.at(r), pick);
            for (qsizetype s = 0; s < singles.size(); ++s) {
                expected.texts << singles.at(s);
                expected.fromNumbers << singles.at(s);
                expected.records << r;
                expected.places << s;
                expected.ofCompound << (singles.size() > 1);
            }
        }

        TSingleBetReader pulled(2); // blocks of two records: compounds across blocks
        ASSERT_TRUE(pulled.Open(bets)) << qPrintable(pulled.LastError());
        TSeen next;
        TSingleBet bet;
        while (pulled.Next(bet))
            next.Add(bet);
        TSingleBetReader pushed(2);
        ASSERT_TRUE(pushed.Open(bets));
        TSeen each;
        const bool read = pushed.ForEach([&each](const TSingleBet &b) { each.Add(b); });
        qint64 counted = -1;
        QString error;
        const bool countedAll = CountSingleBets(bets, counted, error);

        if (!any) {
            EXPECT_FALSE(read);
            EXPECT_FALSE(countedAll);
            for (const QString &why : {pulled.LastError(), pushed.LastError(), error}) {
                EXPECT_TRUE(why.contains(file)) << qPrintable(why);
                EXPECT_TRUE(why.contains(QStringLiteral("第 1 注“01 02 03 04 05 06 07”"))) << qPrintable(why);
            }
            EXPECT_EQ(next.texts, QStringList());
            continue;
        }
        EXPECT_TRUE(read) << qPrintable(pushed.LastError());
        EXPECT_TRUE(pulled.LastError().isEmpty()) << qPrintable(pulled.LastError());
        EXPECT_EQ(next, expected);
        EXPECT_EQ(each, expected);
        ASSERT_TRUE(countedAll) << qPrintable(error);
        EXPECT_EQ(counted, expected.texts.size());
        EXPECT_EQ(ReadSingleBetTexts(bets), expected.texts);
    }
}

// Read by 7 a bet: 1 + 8 + 1 + 120 + 1 bets. ForEach stops where Each says, inside a compound
// record too, and Next and ForEach go on from there; a seek starts at a record's first bet.
TEST_F(SingleBetReaderTest, ReadingStopsAndGoesOnAnywhere)
{
    const TBetSource bets{Write(kRecords), TBetRecordLengths::OfZones(7, 30, 0, 0)};
    QStringList all;
    for (const QString &r : kRecords)
        all << SingleBetsOf(r, 7);
    ASSERT_EQ(all.size(), 131);

    TSingleBetReader reader(2);
    ASSERT_TRUE(reader.Open(bets));
    QStringList read;
    for (qsizetype stop : {qsizetype(3), qsizetype(9), qsizetype(10), qsizetype(50)}) {
        ASSERT_TRUE(reader.ForEach([&](const TSingleBet &bet) {
            read << bet.Text();
            return read.size() < stop;
        }));
        TSingleBet bet;
        ASSERT_TRUE(reader.Next(bet));
        read << bet.Text();
    }
    EXPECT_TRUE(reader.ForEach([&](const TSingleBet &bet) { read << bet.Text(); }));
    EXPECT_EQ(read, all);

    reader.SeekRecord(3);
    TSingleBet bet;
    ASSERT_TRUE(reader.Next(bet));
    EXPECT_EQ(bet.Text(), all.at(10));
    EXPECT_EQ(bet.record, 3);
    EXPECT_EQ(bet.single, 0);
}

} // namespace
