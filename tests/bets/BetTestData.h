#pragma once
// Bet texts and the fixture of the bet-file tests (with the header bytes of BetFileBytes.h).

#include "BetFile.h"
#include "BetHeaderBytes.h"
#include "QlcLottery.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>

// The texts as the records of a bet file, as they stand, bets of the lottery or not: a file the
// program's own writers would not have written.
inline void WriteRecords(const QString &name, const QStringList &texts)
{
    int length = 0;
    for (const QString &text : texts)
        length = std::max(length, static_cast<int>(text.size()));
    TBetFileWriter writer(name, length);
    ASSERT_TRUE(writer.Open()) << qPrintable(writer.LastError());
    for (const QString &text : texts)
        ASSERT_TRUE(writer.AppendText(text));
    ASSERT_TRUE(writer.Commit()) << qPrintable(writer.LastError());
}

// Every bet of K numbers from 1..N as a bet text, in ascending (file) order.
inline QStringList AllBetTexts(int n, int k)
{
    QStringList bets;
    QList<int> pick;
    std::function<void(int)> walk = [&](int from) {
        if (pick.size() == k) {
            QStringList numbers;
            for (int x : pick)
                numbers << QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
            bets << numbers.join(QLatin1Char(' '));
            return;
        }
        for (int x = from; x <= n - (k - int(pick.size())) + 1; ++x) {
            pick << x;
            walk(x + 1);
            pick.removeLast();
        }
    };
    walk(1);
    return bets;
}

// A throw-away folder and a session of the edition's lottery of the test's own.
class BetFileFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString File(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    TSession m_session = QlcSession();
    const TLotteryInfo &m_lottery = m_session.Lottery;
};
