/*
 * Builds a temporary program folder whose store file is packed from the printing-entry INI
 * fixtures, then opens that store so tests can read the lottery list and the layout index through
 * it. SetUp packs the file before it opens the store, and TearDown releases the two file views and
 * then the store, in the reverse order of their creation.
 */
#pragma once
// A program folder holding the print window's test store, packed from its INI sources as the
// build packs the shipped one.

#include "DbUserIni.h"
#include "PrintingPack.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

inline QString EntryFixtureSources()
{
    return QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry");
}

class EntryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a store that failed to pack. The packer's error text is printed with the
        // failure.
        ASSERT_TRUE(PackPrintingSources(EntryFixtureSources(), m_program.File(QStringLiteral("qzprt.cfg.v1")), nullptr,
                                        &error))
            << error.toStdString();
        Store = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
        ASSERT_TRUE(Store->ConfigError().isEmpty()) << Store->ConfigError().toStdString();
        LotteryList = Store->GetIniFile(QStringLiteral("data/Lottery.ini"));
        LayoutIndex = Store->GetIniFile(QStringLiteral("data/PrtCfgFile.ini"));
    }
    void TearDown() override
    {
        LayoutIndex.reset();
        LotteryList.reset();
        Store.reset();
    }

    // These guards are declared first, so they are destroyed last, after TearDown has already
    // released the store.
    ScopedProgramDir m_program;
    ScopedCommonDataDir m_data;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TDbUserIni> Store;
    std::unique_ptr<TDbUserIniFile> LotteryList;
    std::unique_ptr<TDbUserIniFile> LayoutIndex;
};
