#pragma once
// What every main-window test runs in: its own temporary, configuration, program and common-data
// folders, answered message boxes, and a draw database holding the fixture's lotteries and draws.

#include "AppGlobals.h"
#include "MainForm.h"
#include "MainWindowTestSupport.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class TMainWindowEnv
{
public:

    // The built-in content plus a few lotteries and draws; false with the reason otherwise.
    static bool LoadDraws(QString &error)
    {
        error = AddFixtureDraws();
        return error.isEmpty();
    }

    // A main window, shown, which loads and shows the current lottery.
    static std::unique_ptr<TfrmMain> NewWindow()
    {
        auto w = std::make_unique<TfrmMain>();
        w->show();
        return w;
    }

    // Before each test: program state, "vqm.ini" and the last plan as at a first start.
    void Begin()
    {
        ResetAppSession();
        QFile::remove(Dir.IniFile());
        QFile::remove(Dir.AccountFile(QStringLiteral("LastProj.tmp")));
        LoadProgramSettings();
    }
    void End()
    {
        FreeProgramSettings();
        FreeQzUtils();
        DeleteTempFiles();
    }

    ScopedUserFolders User; // nothing of a test may reach the user's own folders
    ScopedProgramDir Dir;
    ScopedCommonDataDir Common;
    ScopedMessageBoxes Boxes;
};
