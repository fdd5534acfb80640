#pragma once
// What the main window's tests share: private folders, the fixture draws, a shown window.

#include "MainForm.h"
#include "TestSupport.h"
#include "dmLottery.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Nothing of a test may reach the user's own folders: private temporary and configuration
// folders while the object lives.
class ScopedPrivateFolders
{
public:
    ScopedPrivateFolders()
        : m_tmpEnv("TMPDIR", m_tmp.path())
        , m_configEnv("XDG_CONFIG_HOME", m_config.path())
    {
    }

private:
    QTemporaryDir m_tmp;
    QTemporaryDir m_config;
    ScopedEnv m_tmpEnv;
    ScopedEnv m_configEnv;
};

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
