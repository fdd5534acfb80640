#pragma once
// What the main window's tests share: the fixture draws, a shown window.

#include "MainForm.h"
#include "TestSupport.h"
#include "FixtureDraws.h"
#include "dmLottery.h"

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
