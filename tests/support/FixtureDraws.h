#pragma once
// The small SQL fixtures of tests/fixtures/ added to a draw database: the lotteries and draws of
// lottery/draws.sql, and whatever script a test names; and a draw database without the built-in
// history for them. Header-only; for tests that link the lottery library.

#include "dmLottery.h"

#include <QFile>

// Makes the program folder's draw database, when it has none, as a new install makes it but without
// the built-in draw history: for tests whose draws are their own (the fixture's, or none at all).
inline void CreateDatabaseWithoutHistory()
{
    TdmLottery::CreateDatabaseFile(TdmLottery::DatabaseFileName(), TNewDatabase::WithoutHistory);
}

// Runs tests/fixtures/<Name> on the database. Empty, or why the fixture could not be added.
inline QString LoadFixtureScript(TdmLottery &db, const QString &name)
{
    QFile fixture(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/") + name);
    if (!fixture.open(QIODevice::ReadOnly))
        return fixture.errorString();
    return db.conShare.ExecScript(QString::fromUtf8(fixture.readAll())) ? QString() : db.conShare.LastError();
}

inline QString LoadFixtureDraws(TdmLottery &db)
{
    return LoadFixtureScript(db, QStringLiteral("lottery/draws.sql"));
}
