#pragma once
// The fixture draws as the program's draw database, for tests of windows.

#include "AppGlobals.h"
#include "FixtureDraws.h"

#include <memory>

// A new draw database in the program folder (replacing the one there) holding the fixture draws,
// made the program's dmLottery. Error is empty, or why the fixture could not be added.
inline std::unique_ptr<TdmLottery> UseFixtureDatabase(QString &error)
{
    dmLottery = nullptr;
    QFile::remove(TdmLottery::DatabaseFileName());
    CreateDatabaseWithoutHistory();
    auto db = std::make_unique<TdmLottery>();
    error = LoadFixtureDraws(*db);
    dmLottery = db.get();
    return db;
}
