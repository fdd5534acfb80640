// 标准缩水 through the plan with the covering designs the program ships: whenever 7 of the drawn
// numbers are among the chosen ones, some bet holds 6 of them.
#include "BetFile.h"
#include "FileIO.h"
#include "QlcLottery.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "qzDb.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bit n is set for each number n in the bet, so a bet becomes a set that can be intersected with a
// draw. The numbers used here stay below 64.
uint64_t MaskOf(const QString &bet)
{
    uint64_t m = 0;
    for (const QString &n : bet.split(u' ', Qt::SkipEmptyParts))
        m |= uint64_t(1) << n.toInt();
    return m;
}

class ShippedShrinkTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The shipped matrix file is copied to the path TQzDB reads before each test. The scoped
        // directory members already exist when SetUp runs.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VQM_PROGRAM_DIR "/qz.m.cfg"), TQzDB::MatrixFileName()));
    }

    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
};

TEST_P(ShippedShrinkTest, SevenDrawnKeepSixInSomeBet)
{
    const int n = GetParam();
    // Chosen numbers spread over the zone: 2, 3, 5, 7, ...
    std::vector<int> chosen;
    // The formula 2 + i·28/n spreads the numbers out. For n = 10 it gives 2, 4, 7, 10, 13, 16, 18,
    // 21, 24, 27. The step of 28/n is always above 1, so no number repeats.
    for (int i = 0; int(chosen.size()) < n; ++i)
        chosen.push_back(2 + (i * 28) / n);
    QStringList parts;
    for (int x : chosen)
        parts << QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));

    const TSession session = QlcSession();
    TQzDB settings;
    TVqmChip chip(session, &settings);
    chip.OutputFile = m_dir.File(QStringLiteral("~CurTZ.vqm"));
    chip.Code = parts.join(u' ');
    chip.Method = QStringLiteral("标准缩水");
    chip.Setting = QStringLiteral("中7保6");
    const int64_t count = chip.Execute();
    ASSERT_GT(count, 0) << qPrintable(chip.ErrorText);

    std::vector<uint64_t> bets;
    const QByteArray bytes = FileIO::ReadBytes(chip.OutputFile);
    const TBetFileHeader header = TBetFileHeader::Decode(bytes.constData());
    ASSERT_EQ(header.TotalCount, count);
    // Records follow the header at a fixed length, and a trailing partial record is not read.
    for (qsizetype at = kBetFileHeaderSize; at + header.RecordLength <= bytes.size(); at += header.RecordLength)
        bets.push_back(MaskOf(QString::fromLatin1(bytes.mid(at, header.RecordLength))));
    ASSERT_EQ(qsizetype(bets.size()), count);

    // Every 7 of the chosen numbers.
    std::vector<int> idx = {0, 1, 2, 3, 4, 5, 6};
    int64_t draws = 0;
    while (true) {
        uint64_t drawn = 0;
        for (int i : idx)
            drawn |= uint64_t(1) << chosen[size_t(i)];
        bool held = false;
        for (uint64_t b : bets)
            if (__builtin_popcountll(b & drawn) >= 6) {
                held = true;
                break;
            }
        ASSERT_TRUE(held) << "draw " << draws;
        ++draws;
        // This advances to the next 7-combination in lexicographic order. The rightmost index
        // below its maximum n − 7 + p is bumped and the later indices are reset after it. When no
        // index can move, all C(n, 7) draws are done, for example 120 draws for n = 10.
        int p = 6;
        while (p >= 0 && idx[size_t(p)] == n - 7 + p)
            --p;
        if (p < 0)
            break;
        ++idx[size_t(p)];
        for (int q = p + 1; q < 7; ++q)
            idx[size_t(q)] = idx[size_t(q - 1)] + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(ChosenNumbers, ShippedShrinkTest, ::testing::Values(10, 12, 16));

} // namespace
