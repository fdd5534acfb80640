#pragma once
// What the main window's tests share: the fixture draws, a shown window.

#include "BetFile.h"
#include "ChipResult.h"
#include "FileIO.h"
#include "MainForm.h"
#include "TestSupport.h"
#include "FixtureDraws.h"
#include "VqmChip.h"
#include "dmLottery.h"
#include "unt_LotteryVar.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The program folder's draw database (made from the built-in content when missing) gets the
// lotteries and draws of tests/fixtures/lottery/draws.sql. Empty, or the error.
inline QString AddFixtureDraws()
{
    TdmLottery db;
    return LoadFixtureDraws(db);
}

inline std::unique_ptr<TfrmMain> NewMainWindow()
{
    auto w = std::make_unique<TfrmMain>();
    w->show();
    return w;
}

// 全排列 of 01..12 (792 bets) into the current bet file, page 1 shown; false when the run did not
// give them.
inline bool BetAll12(TfrmMain *w)
{
    TVqmChip chip;
    chip.Code = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12");
    chip.Method = QStringLiteral("全排列");
    chip.OutputFile = WorkFiles[wfCurTZ];
    if (chip.Execute() != 792)
        return false;
    w->ShowResultPage(QString(), 1, true);
    return true;
}

// The bet count a bet file's header gives.
inline int BetFileRecordCount(const QString &file)
{
    return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData()).RecordCount;
}

// The bet texts of a bet file.
inline QStringList BetFileTexts(const QString &file)
{
    QStringList texts;
    TChipResult::ReadBinaryList(file, texts, false);
    return texts;
}
