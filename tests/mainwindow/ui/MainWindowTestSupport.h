#pragma once
// What the main window's tests share: the fixture draws, a shown window.

#include "MainForm.h"
#include "TestSupport.h"
#include "dmLottery.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The program folder's draw database (made from the built-in content when missing) gets the
// lotteries and draws of tests/fixtures/lottery/draws.sql. Empty, or the error.
inline QString AddFixtureDraws()
{
    TdmLottery db;
    QFile fixture(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/lottery/draws.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        return fixture.errorString();
    return db.conShare.ExecScript(QString::fromUtf8(fixture.readAll())) ? QString() : db.conShare.LastError();
}

inline std::unique_ptr<TfrmMain> NewMainWindow()
{
    auto w = std::make_unique<TfrmMain>();
    w->show();
    return w;
}
