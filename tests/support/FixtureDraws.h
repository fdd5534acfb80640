#pragma once
// The lotteries and draws of tests/fixtures/lottery/draws.sql added to a draw database.
// Header-only; for tests that link the lottery library.

#include "dmLottery.h"

#include <QFile>

// Empty, or why the fixture could not be added.
inline QString LoadFixtureDraws(TdmLottery &db)
{
    QFile fixture(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/lottery/draws.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        return fixture.errorString();
    return db.conShare.ExecScript(QString::fromUtf8(fixture.readAll())) ? QString() : db.conShare.LastError();
}
