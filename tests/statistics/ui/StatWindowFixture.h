#pragma once
// What the statistics window tests share: a throw-away program folder holding the page templates of
// "Soft", and the fixture draw database as the program's own with 七乐彩 the current lottery at issue
// 2004002, the statistics ranges two issues long. Its issues, newest first: 2099002, 2099001 (empty
// result), 2004002 (none), 2004001, 2003150, 2003149.

#include "AppGlobals.h"
#include "FixtureDraws.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QDir>
#include <QFile>

#include <memory>

class StatWindowFixture
{
public:
    // Empty, or what could not be set up.
    QString SetUp()
    {
        folders = std::make_unique<ScopedTestFolders>();
        QDir().mkpath(folders->ProgramFile(QStringLiteral("Soft")));
        for (const char *page : {"StatMod.htm", "qz.htm", "ZAV.htm", "StatMod2.htm"}) {
            const QString name = QStringLiteral("Soft/") + QLatin1String(page);
            if (!QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/") + name, folders->ProgramFile(name)))
                return QStringLiteral("cannot copy ") + name;
        }
        CreateDatabaseWithoutHistory();
        db = std::make_unique<TdmLottery>();
        const QString error = LoadFixtureDraws(*db);
        dmLottery = db.get();
        ResetAppSession();
        LoadCurLottery(*dmLottery, AppSession(), 1);
        AppSession().ShowLottery(AppSession().Lottery);
        AppSession().Issue = QStringLiteral("2004002");
        SysDefaultIssues = 2;
        return error;
    }
    void TearDown()
    {
        dmLottery = nullptr;
        db.reset();
        ResetAppSession();
        SysDefaultIssues = 30;
        folders.reset();
    }

    std::unique_ptr<ScopedTestFolders> folders;
    std::unique_ptr<TdmLottery> db;
};
