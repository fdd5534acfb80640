#pragma once
// What every main-window test runs in: its own temporary, configuration, program and common-data
// folders, answered message boxes, and a draw database holding the fixture's lotteries and draws.

#include "MainForm.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_LotteryVar.h"
#include "unt_ShareVar2.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class TMainWindowEnv
{
public:
    // Nothing of a test may reach the user's own folders.
    TMainWindowEnv()
        : m_tmpEnv("TMPDIR", m_tmp.path())
        , m_configEnv("XDG_CONFIG_HOME", m_config.path())
    {
    }

    // The built-in content plus a few lotteries and draws; false with the reason otherwise.
    static bool LoadDraws(QString &error)
    {
        TdmLottery db;
        QFile fixture(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/lottery/draws.sql"));
        if (!fixture.open(QIODevice::ReadOnly)) {
            error = fixture.errorString();
            return false;
        }
        if (db.conShare.ExecScript(QString::fromUtf8(fixture.readAll())))
            return true;
        error = db.conShare.LastError();
        return false;
    }

    // A main window, shown, which loads and shows the current lottery.
    static std::unique_ptr<TfrmMain> NewWindow()
    {
        auto w = std::make_unique<TfrmMain>();
        w->show();
        return w;
    }

    // Before each test: program state and "vqm.ini" as at a first start.
    void Begin()
    {
        ResetLotteryVars();
        QFile::remove(Dir.File(QStringLiteral("vqm.ini")));
        LoadProgramSettings();
    }
    void End()
    {
        FreeProgramSettings();
        FreeQzUtils();
        TempFiles.DeleteAll();
    }

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_config;
    ScopedEnv m_tmpEnv;
    ScopedEnv m_configEnv;

public:
    ScopedProgramDir Dir;
    ScopedCommonDataDir Common;
    ScopedMessageBoxes Boxes;
};
