#pragma once
// A filter pass on several threads must write, byte for byte, the files of the pass on one: a
// filter whose copies (one per worker) judged otherwise than the set they were copied from would
// show in them. The source is every bet of 7 from 20 (77,520 records) with a compound bet of 8 or
// 9 numbers after every 8000: ten blocks, the last one short, for up to ten workers; the compound
// bets make the workers judge and count single bets too. A filter's own test checks its copies
// with a typical line of it; the threaded-run tests check every filter of the typical plan, and
// the files against the single bets that pass by the rules (SingleBets.h).

#include "BetFile.h"
#include "BetFileRecords.h"
#include "Combination.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "SingleBets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class TThreadedPassCheck
{
public:
    static constexpr int kBlocks = 10;

    TThreadedPassCheck()
    {
        m_source = Path(QStringLiteral("source.vqm"));
        TBetFileWriter writer(m_source, 26);
        if (!writer.Open()) {
            ADD_FAILURE() << "the source bet file does not open";
            return;
        }
        // Compound bets of every kind a filter may make of them: some kept whole, some cut.
        static const std::vector<std::vector<uint8_t>> compounds = {
            {1, 3, 5, 7, 9, 11, 13, 15, 17}, {2, 4, 6, 8, 10, 12, 14, 16},      {1, 2, 3, 4, 5, 6, 7, 8, 9},
            {12, 13, 14, 15, 16, 17, 18, 19}, {1, 5, 9, 10, 11, 14, 18, 19, 20}, {3, 4, 8, 9, 15, 16, 19, 20},
            {2, 3, 5, 7, 11, 13, 17, 19, 20}, {1, 6, 7, 12, 13, 18, 19, 20},     {4, 5, 6, 10, 11, 12, 16, 17, 18},
        };
        TCombination all(20, 7, 0);
        all.Generate(TCombination::AllSubsets);
        qint64 n = 0;
        all.ForEach([&](const uint8_t *items, int k) {
            if (++n % 8000 == 0) {
                const std::vector<uint8_t> &compound = compounds[size_t(n / 8000 - 1) % compounds.size()];
                writer.AppendBet(compound.data(), int(compound.size()));
            }
            return writer.AppendBet(items, k);
        });
        if (!writer.Commit())
            ADD_FAILURE() << "the source bet file was not written";
    }
    ~TThreadedPassCheck() { SetFilterThreadCount(0); }

    // The thread counts every check runs on: 1, 2 and the machine's (at least 3, so that more
    // workers than two share the blocks even on a small machine).
    static std::vector<int> ThreadCounts() { return {1, 2, std::max(3, QThread::idealThreadCount())}; }

    const QString &Source() const { return m_source; }
    // A file in the check's own folder.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Kept(const QString &tag) const { return Path(tag + QStringLiteral("-kept.vqm")); }
    QString Removed(const QString &tag) const { return Path(tag + QStringLiteral("-removed.vqm")); }

    static QByteArray Bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // One pass of the prepared Set over the source on Threads threads into the files named by Tag.
    TFilterPassResult Pass(const TFilterFactoryBase &set, int threads, const QString &tag,
                           std::vector<qint64> *reports = nullptr)
    {
        SetFilterThreadCount(threads);
        TFilterPassResult result;
        EXPECT_TRUE(FilterBetFile(set, m_source, Kept(tag), Removed(tag), result, [&](qint64 done) {
            if (reports)
                reports->push_back(done);
            return true;
        })) << result.Error.toStdString();
        return result;
    }

    // The prepared Set on 1, 2 and the machine's threads gives the single-threaded files and
    // progress reports; What names the set in the failures.
    void ExpectSameFilesOnEveryThreadCount(const TFilterFactoryBase &set, const std::string &what)
    {
        std::vector<qint64> oneReports;
        const TFilterPassResult one = Pass(set, 1, QStringLiteral("one"), &oneReports);
        EXPECT_EQ(one.Threads, 1);
        for (int threads : ThreadCounts()) {
            const QString tag = QStringLiteral("t%1").arg(threads);
            std::vector<qint64> reports;
            const TFilterPassResult many = Pass(set, threads, tag, &reports);
            EXPECT_EQ(many.Threads, std::min(threads, kBlocks)) << what;
            EXPECT_EQ(many.Records, one.Records) << what;
            EXPECT_EQ(many.Kept, one.Kept) << what << " on " << threads << " threads";
            EXPECT_EQ(many.KeptBets, one.KeptBets) << what << " on " << threads << " threads";
            EXPECT_EQ(Bytes(Kept(tag)), Bytes(Kept(QStringLiteral("one")))) << what << " on " << threads << " threads";
            EXPECT_EQ(Bytes(Removed(tag)), Bytes(Removed(QStringLiteral("one")))) << what << " on " << threads << " threads";
            EXPECT_EQ(reports, oneReports) << what;
        }
    }

    // The files of the pass of the prepared Set on 1, 2 and the machine's threads hold the single
    // bets that pass by the rules, each single bet of the source judged here by the set itself,
    // with exact headers; returns what the rules keep.
    TExpectedPass ExpectTheBetsThatPass(const TFilterFactoryBase &set, const std::string &what)
    {
        TBetFileHeader header;
        const TExpectedPass expected =
            ExpectedPass(BetFileRecords(m_source, header), 7, [&set](const QString &bet) { return set.IsRejected(bet); });
        for (int threads : ThreadCounts()) {
            const QString tag = QStringLiteral("rules%1").arg(threads);
            const TFilterPassResult result = Pass(set, threads, tag);
            TBetFileHeader kept;
            TBetFileHeader removed;
            EXPECT_EQ(BetFileRecords(Kept(tag), kept), expected.Kept) << what << " on " << threads << " threads";
            EXPECT_EQ(BetFileRecords(Removed(tag), removed), expected.Removed) << what << " on " << threads << " threads";
            EXPECT_EQ(kept.TotalCount, expected.KeptBets) << what;
            EXPECT_EQ(kept.CompoundCount, expected.KeptCompounds) << what;
            EXPECT_EQ(removed.TotalCount, expected.RemovedBets) << what;
            EXPECT_EQ(removed.CompoundCount, 0) << what;
            EXPECT_EQ(kept.RecordLength, 26) << what;
            EXPECT_EQ(result.KeptBets, expected.KeptBets) << what;
            EXPECT_EQ(result.RemovedBets, expected.RemovedBets) << what;
        }
        return expected;
    }

private:
    QTemporaryDir m_dir;
    QString m_source;
};
