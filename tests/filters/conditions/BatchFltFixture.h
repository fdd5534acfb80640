#pragma once
// The fixture of the batch filtering tests: three plan files of one 交集滤除 each, so that bet m of
// the eight fixture bets is rejected by plan k exactly when bit k of m is set; list files written
// as the list windows write them.
#include "BatchFlt.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "Progress.h"
#include "QlcLottery.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Bet m of the fixture (m = 0..7) is rejected by plan k (k = 0..2) when bit k of m is set.
inline QString MaskBet(int m)
{
    return QStringLiteral("01 02 03 04 05 06 %1").arg(10 + m);
}

inline QStringList MaskBets()
{
    QStringList bets;
    for (int m = 0; m < 8; ++m)
        bets << MaskBet(m);
    return bets;
}

inline TFilterContext Context(std::shared_ptr<const TDrawHistory> draws = nullptr)
{
    TFilterContext context;
    context.Lottery = QlcSession().Lottery;
    context.Issue = QStringLiteral("2099001");
    context.Draws = std::move(draws);
    return context;
}

inline QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteRaw(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Cancels once the bar reaches At.
class TCancelAt : public THeadlessProgress
{
public:
    explicit TCancelAt(int at) : m_at(at) {}
    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        if (position >= m_at)
            Cancel();
    }

private:
    int m_at;
};

class BatchFltTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterConditionFilters();
        for (int k = 0; k < 3; ++k) {
            QStringList rejected;
            for (int m = 0; m < 8; ++m)
                if (m & (1 << k))
                    rejected << MaskBet(m);
            m_plans << WritePlan(QStringLiteral("方案%1.flt").arg(k + 1), QStringLiteral("交集滤除"), rejected.join(QStringLiteral("\r\n")));
        }
    }

    QString File(const QString &name) const { return m_dir.filePath(name); }
    QString Report() const { return File(QStringLiteral("~FltCheck.htm")); }

    // A plan file of one filter with Condition.
    QString WritePlan(const QString &name, const QString &filter, const QString &condition)
    {
        TFilterFactory set;
        set.CreateByName(filter)->Condition = condition;
        const QString path = File(name);
        EXPECT_TRUE(set.SaveToFile(path)) << set.LastError().toStdString();
        return path;
    }
    // A list file: the tolerance line when given, then the plans with their marks.
    QString WriteList(const QString &name, const char *tolerance, const TArrFltProject &plans)
    {
        QString text;
        if (tolerance)
            text += QString::fromLatin1(tolerance) + QStringLiteral("\r\n");
        for (const TFltProjectSet &p : plans)
            text += ListLineText(p) + QStringLiteral("\r\n");
        const QString path = File(name);
        FileIO::WriteTextGbk(path, text);
        return path;
    }
    // A plan whose 交集 list of 22 numbers expands to 170,544 bets when it prepares, reporting
    // its progress on the way.
    QString LongPlan()
    {
        QStringList numbers;
        for (int n = 1; n <= 22; ++n)
            numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        return WritePlan(QStringLiteral("长.flt"), QStringLiteral("交集滤除"), numbers.join(u' '));
    }
    TArrFltProject Marked(const char *marks) const
    {
        TArrFltProject plans;
        for (int k = 0; marks[k]; ++k)
            plans.push_back({m_plans[k], marks[k] == 'x'});
        return plans;
    }

    QTemporaryDir m_dir;
    QStringList m_plans; // the three fixture plans
    ScopedMessageBoxes m_boxes;
};
