#include "BetFile.h"
#include "BetTextFile.h"
#include "BetTestData.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "Progress.h"
#include "ShrinkBetFile.h"
#include "SingleBetReader.h"
#include "TestSupport.h"
#include "VqmResult.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class ShrinkBetFileTest : public BetFileFixture
{
protected:
    void TearDown() override
    {
        BetFileFixture::TearDown();
    }
    QString WriteFile(const QStringList &bets)
    {
        const QString name = m_dir.filePath(QStringLiteral("缩水.vqm"));
        if (!WriteBetTexts(name, bets, TBetTextRule::Of(m_lottery)))
            ADD_FAILURE() << "cannot write the bet file";
        return name;
    }
    static QStringList Bets(const QString &name)
    {
        QStringList bets;
        TChipResult::ReadBinaryList(name, bets, false);
        return bets;
    }
};

TEST_F(ShrinkBetFileTest, ExamplesThinTheFileInPlace)
{
    const QString a = QStringLiteral("01 02 03 04 05 06 07");
    const QString b = QStringLiteral("01 02 03 04 05 06 08");
    const QString c = QStringLiteral("09 10 11 12 13 14 15");
    struct Case {
        const char *what;
        QStringList bets;
        int level;
        QStringList kept;
        bool refused = false;
    };
    const Case cases[] = {
        {"the second misses one number of the first", {a, b, c}, 1, {a, c}},
        {"two identical bets", {a, a}, 1, {a}},
        {"level of a whole bet keeps only the first", AllBetTexts(9, 7), 7, {AllBetTexts(9, 7).first()}},
        {"nothing close enough to drop", {a, c}, 1, {a, c}},
    };
    for (const Case &cs : cases) {
        const QString name = WriteFile(cs.bets);
        EXPECT_EQ(ShrinkBetFile(name, cs.level, m_lottery), cs.kept.size()) << cs.what;
        EXPECT_EQ(Bets(name), cs.kept) << cs.what;
        const QByteArray bytes = FileIO::ReadBytes(name);
        EXPECT_EQ(bytes.left(16), Le32({int32_t(cs.kept.size()), int32_t(cs.kept.size()), 20, 0})) << cs.what;
    }
}

// All bets of 7 from n in file order: the counts kept, and what the thinning promises: every
// dropped bet within Level misses of a kept one, and kept bets pairwise further apart.
TEST_F(ShrinkBetFileTest, FullExpansionsKeepAGreedyCover)
{
    struct Case {
        int n;
        int kept[3]; // levels 1, 2, 3
    };
    const Case cases[] = {
        {8, {1, 1, 1}}, {9, {4, 1, 1}}, {10, {13, 3, 1}}, {11, {27, 3, 2}},
        {12, {62, 9, 2}}, {13, {127, 17, 2}}, {14, {233, 26, 2}},
    };
    for (const Case &c : cases) {
        const QStringList bets = AllBetTexts(c.n, 7);
        for (int level = 1; level <= 3; ++level) {
            const auto kept = ShrinkKeep(bets, level);
            ASSERT_TRUE(kept.has_value());
            EXPECT_EQ(int(kept->size()), c.kept[level - 1]) << "n " << c.n << " level " << level;
            for (const QString &bet : bets) {
                int nearest = 99;
                for (int i : *kept)
                    nearest = std::min(nearest, TVqmResult::MissCount(bets[i], bet));
                ASSERT_LE(nearest, level) << qPrintable(bet);
            }
            for (size_t i = 0; i < kept->size(); ++i)
                for (size_t j = i + 1; j < kept->size(); ++j)
                    ASSERT_GT(TVqmResult::MissCount(bets[(*kept)[i]], bets[(*kept)[j]]), level);
        }
    }
}

// The indexed thinning against the passes exactly as stated, on whole, shuffled, thinned and
// repeated files: the same bets kept, in the same order, after the same number of passes.
TEST_F(ShrinkBetFileTest, IndexedThinningEqualsTheLiteralPasses)
{
    std::mt19937 random(20240607);
    int compared = 0;
    for (int trial = 0; trial < 240; ++trial) {
        const int k = trial % 4 == 3 ? 5 : 7;
        const int n = k + 1 + int(random() % (k == 7 ? 6 : 7));
        QStringList bets = AllBetTexts(n, k);
        switch (trial % 3) {
        case 0:
            break; // file order
        case 1:
            std::shuffle(bets.begin(), bets.end(), random);
            break;
        case 2: { // a filtered file with some bets twice
            QStringList some;
            for (const QString &b : bets)
                if (random() % 3 != 0)
                    some << b;
            for (int d = 0; d < 5 && !some.isEmpty(); ++d)
                some.insert(random() % some.size(), some[random() % some.size()]);
            std::shuffle(some.begin(), some.end(), random);
            bets = some;
            break;
        }
        }
        if (bets.isEmpty())
            continue;
        const int level = int(random() % (k + 1));
        QList<std::pair<int, int64_t>> literalPasses;
        QList<std::pair<int, int64_t>> indexedPasses;
        // Every pass with the bets decided before it: the same in both.
        const auto literal = ShrinkKeepLiteral(bets, level, [&](int pass, int64_t settled) {
            literalPasses << std::pair{pass, settled};
            return true;
        });
        const auto indexed = ShrinkKeep(bets, level, [&](int pass, int64_t settled) {
            indexedPasses << std::pair{pass, settled};
            return true;
        });
        ASSERT_TRUE(literal && indexed);
        ASSERT_EQ(*indexed, *literal) << "trial " << trial << " n " << n << " k " << k << " level " << level;
        EXPECT_EQ(indexedPasses, literalPasses) << "trial " << trial;
        ++compared;
    }
    EXPECT_GT(compared, 200);

    // Longer files: every pass is seen, in order, and the bets decided only grow.
    QStringList shuffled = AllBetTexts(14, 7);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (const QStringList &bets : {AllBetTexts(14, 7), shuffled}) {
        QList<std::pair<int, int64_t>> literalPasses;
        QList<std::pair<int, int64_t>> indexedPasses;
        const auto literal = ShrinkKeepLiteral(bets, 1, [&](int pass, int64_t settled) {
            literalPasses << std::pair{pass, settled};
            return true;
        });
        const auto indexed = ShrinkKeep(bets, 1, [&](int pass, int64_t settled) {
            indexedPasses << std::pair{pass, settled};
            return true;
        });
        ASSERT_TRUE(literal && indexed);
        EXPECT_EQ(*indexed, *literal);
        EXPECT_EQ(literalPasses, indexedPasses);
        ASSERT_GT(indexedPasses.size(), 200);
        for (qsizetype i = 0; i < indexedPasses.size(); ++i) {
            EXPECT_EQ(indexedPasses[i].first, i + 1);
            if (i > 0) {
                EXPECT_GE(indexedPasses[i].second, indexedPasses[i - 1].second);
            }
        }
        EXPECT_EQ(indexedPasses.first().second, 0);
        EXPECT_GT(indexedPasses.last().second, bets.size() / 2);
        // Cancelled at pass 201, both give up.
        EXPECT_FALSE(ShrinkKeep(bets, 1, [](int pass, int64_t) { return pass < 201; }));
        EXPECT_FALSE(ShrinkKeepLiteral(bets, 1, [](int pass, int64_t) { return pass < 201; }));
    }
}

// Bets scattered over a wide zone (far fewer than its subsets), some twice: the index looks sets
// up by hash instead of by rank, with the same bets kept.
TEST_F(ShrinkBetFileTest, IndexedThinningOfScatteredBetsEqualsTheLiteralPasses)
{
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 60; ++trial) {
        QStringList bets;
        for (int b = 0; b < 30 + trial; ++b) {
            QStringList numbers;
            for (int n = 1; n <= 30; ++n)
                numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            std::shuffle(numbers.begin(), numbers.end(), random);
            numbers = numbers.mid(0, 7);
            numbers.sort();
            bets << numbers.join(u' ');
        }
        for (int d = 0; d < 3; ++d)
            bets.insert(random() % bets.size(), bets[random() % bets.size()]);
        const int level = int(random() % 8);
        const auto literal = ShrinkKeepLiteral(bets, level);
        const auto indexed = ShrinkKeep(bets, level);
        ASSERT_TRUE(literal && indexed);
        ASSERT_EQ(*indexed, *literal) << "trial " << trial << " level " << level;
    }
}

// A file of some thousand bets, read back in blocks: the bets kept from the file are those its
// texts keep, wherever they lie in it.
TEST_F(ShrinkBetFileTest, ALargeFileKeepsWhatItsTextsKeep)
{
    const QStringList bets = AllBetTexts(16, 7); // 11 440 bets
    for (int level : {1, 3}) {
        const auto kept = ShrinkKeep(bets, level);
        ASSERT_TRUE(kept.has_value());
        QStringList expected;
        for (int i : *kept)
            expected << bets[i];
        const QString name = WriteFile(bets);
        EXPECT_EQ(ShrinkBetFile(name, level, m_lottery), expected.size()) << "level " << level;
        EXPECT_EQ(Bets(name), expected) << "level " << level;
    }
}

TEST_F(ShrinkBetFileTest, BetsOfOtherFormsGoThroughTheLiteralPasses)
{
    const QStringList bets = {
        QStringLiteral("01 02 03 04 05 06 07"),
        QStringLiteral("01 02 03 04 05 06 07 08"), // a compound bet among singles
        QStringLiteral("01 ** 03 04 05 06 09"),
        QStringLiteral("11 12 13 14 15 16 17"),
    };
    for (int level = 0; level <= 3; ++level)
        EXPECT_EQ(*ShrinkKeep(bets, level), *ShrinkKeepLiteral(bets, level)) << level;
}

// A bet file whose records are not all plain bets of one size, and a text file: the file keeps
// what the passes over its bets keep, a bet file's compound record taken as its single bets. A free
// position ("**", as the condition windows write it) is no bet: a bet file holding one is refused
// as damaged, naming the record, and stays as it was.
TEST_F(ShrinkBetFileTest, FilesOfOtherFormsThinLikeTheirTexts)
{
    const QString a = QStringLiteral("01 02 03 04 05 06 07");
    const QString b = QStringLiteral("01 02 03 04 05 06 08");
    const QString c = QStringLiteral("09 10 11 12 13 14 15");
    struct Case {
        const char *what;
        const char *file;
        QStringList bets;
        int level;
        QStringList kept;
        bool refused = false;
    };
    const Case cases[] = {
        {"a compound record among singles", "复式.vqm", {QStringLiteral("01 02 03 04 05 06 07 08"), a, b, c}, 1, {a, c}},
        {"a free position that would be kept", "自由.vqm", {a, QStringLiteral("01 ** 03 04 05 06 09"), c}, 1, {}, true},
        {"a free position that would go", "自由.vqm", {a, QStringLiteral("01 ** 03 04 05 06 09"), c}, 2, {}, true},
        {"a text file", "单式.txt", {a, b, c}, 1, {a, c}},
    };
    for (const Case &cs : cases) {
        const QString name = m_dir.filePath(QString::fromUtf8(cs.file));
        if (TChipResult::IsTextFileName(name))
            ASSERT_TRUE(TChipResult::SaveResultList(name, cs.bets, 1, m_lottery)) << cs.what;
        else
            WriteRecords(name, cs.bets);
        const QByteArray before = FileIO::ReadBytes(name);
        if (cs.refused) {
            try {
                ShrinkBetFile(name, cs.level, m_lottery);
                ADD_FAILURE() << cs.what << ": a free position was taken for a bet";
            } catch (const FileIO::EFileError &e) {
                EXPECT_EQ(e.Message(),
                          QStringLiteral("投注文件 %1 已损坏：第 2 注“01 ** 03 04 05 06 09”：“**”不是两位数的号码").arg(name))
                    << cs.what;
            }
            EXPECT_EQ(FileIO::ReadBytes(name), before) << cs.what;
            continue;
        }
        QStringList texts;
        if (TChipResult::IsTextFileName(name))
            TVqmResult::LoadResultList(name, texts, false, m_lottery);
        else
            texts = ReadSingleBetTexts({name, TBetRecordLengths::Of(m_lottery)});
        const std::optional<std::vector<int>> passes = ShrinkKeepLiteral(texts, cs.level);
        ASSERT_TRUE(passes.has_value());
        QStringList literal;
        for (int i : *passes)
            literal << texts[i].trimmed();
        EXPECT_EQ(literal, cs.kept) << cs.what;
        EXPECT_EQ(ShrinkBetFile(name, cs.level, m_lottery), cs.kept.size()) << cs.what;
        QStringList written = Bets(name);
        for (QString &bet : written)
            bet = bet.trimmed();
        EXPECT_EQ(written, cs.kept) << cs.what;
    }
}

// Records the positions shown; with Cancel, presses Cancel once the bar has moved.
class CancelOnPosition : public THeadlessProgress
{
public:
    explicit CancelOnPosition(bool cancel = true)
        : cancel(cancel)
    {
    }
    QList<int> positions;
    bool cancel;

    void SetPosition(int position, bool autoHide = false) override
    {
        THeadlessProgress::SetPosition(position, autoHide);
        positions << position;
        if (position > 0 && cancel)
            Cancel();
    }
};

TEST_F(ShrinkBetFileTest, CancelLeavesTheFileAsItWas)
{
    const QString name = WriteFile(AllBetTexts(10, 7));
    const QByteArray before = FileIO::ReadBytes(name);
    CancelOnPosition progress;
    EXPECT_EQ(ShrinkBetFile(name, 1, m_lottery, &progress), -1);
    EXPECT_EQ(FileIO::ReadBytes(name), before);
    EXPECT_FALSE(progress.Cancelled()); // cleared for the next command
    EXPECT_EQ(progress.Info(), QStringLiteral("正在处理投注结果，请稍等 ..."));
    EXPECT_EQ(progress.GetMax(), 120); // the bets to decide
}

// The bar moves with the bets decided, from 0 to the full count at the end.
TEST_F(ShrinkBetFileTest, TheBarFollowsTheBetsDecided)
{
    const QString name = WriteFile(AllBetTexts(14, 7));
    CancelOnPosition progress(false);
    ASSERT_GT(ShrinkBetFile(name, 2, m_lottery, &progress), 0);
    EXPECT_EQ(progress.GetMax(), 3432);
    ASSERT_GT(progress.positions.size(), 2);
    EXPECT_EQ(progress.positions.first(), 0);
    EXPECT_EQ(progress.positions.last(), 3432);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    // Positions between the ends: the bar is seen moving, not only empty and full.
    EXPECT_TRUE(std::any_of(progress.positions.begin(), progress.positions.end(),
                            [](int p) { return p > 0 && p < 3432; }));
}

TEST_F(ShrinkBetFileTest, EmptyOrMissingFile)
{
    const QString name = WriteFile({});
    const QByteArray before = FileIO::ReadBytes(name);
    EXPECT_EQ(ShrinkBetFile(name, 1, m_lottery), -1);
    EXPECT_EQ(FileIO::ReadBytes(name), before);
    EXPECT_THROW(ShrinkBetFile(m_dir.filePath(QStringLiteral("无.vqm")), 1, m_lottery), FileIO::EFileError);
}

} // namespace
