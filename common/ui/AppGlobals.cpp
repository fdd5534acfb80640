/*
 * Holds the settings and stores shared across windows. Each store is owned by a file-local
 * unique_ptr, and its public raw pointer is set right after creation and cleared before release,
 * so readers see either nullptr or a live object. LoadProgramSettings and InitAppDataDir fill the
 * values; the Free functions undo them.
 */
#include "AppGlobals.h"

#include "DbIni.h"
#include "ga.h"
#include "qzDb.h"
#include "qzUtils.h"
#include "unt_IniFile.h"
#include "unt_ShareVar2.h"
#include "WebHosts.h"

#include <memory>

// --- Settings and stores shared by the program and the printing library ---

TExtIniFile *AppIni = nullptr;
int SysDefaultIssues = kDefaultIssues;
bool SysShowChartBackImage = true;
bool SysColorChart = true;
TDbIni *UserDb = nullptr;
TDBIniFile *UserIni = nullptr;
QString UserId;
TQzDB *SettingsDB = nullptr;

namespace {
std::unique_ptr<TExtIniFile> g_appIni;
std::unique_ptr<TDbIni> g_userDb;
std::unique_ptr<TDBIniFile> g_userIni;
std::unique_ptr<TQzDB> g_settingsDb;

// The public pointers are cleared before the objects go, and the INI view is freed before the
// store it was taken from, the reverse of the order InitAppDataDir makes them in.
void FreeUserStore()
{
    UserIni = nullptr;
    UserDb = nullptr;
    g_userIni.reset();
    g_userDb.reset();
}
} // namespace

void LoadProgramSettings()
{
    g_appIni = OpenProgramIni();
    AppIni = g_appIni.get();
    // A missing key leaves each value at its default, so an empty "SYSTEM" section gives
    // kDefaultIssues, true and true.
    SysDefaultIssues = AppIni->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), kDefaultIssues);
    SysShowChartBackImage = AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ShowChartBackImage"), true);
    SysColorChart = AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ColorChart"), true);
    LoadWebHosts(*AppIni);
}

void FreeProgramSettings()
{
    AppIni = nullptr;
    g_appIni.reset();
}

void OpenSettingsDB(bool atStart)
{
    g_settingsDb = std::make_unique<TQzDB>(atStart);
    SettingsDB = g_settingsDb.get();
}

void FreeSettingsDB()
{
    SettingsDB = nullptr;
    g_settingsDb.reset();
}

void InitQzUtils()
{
    ForceDateTimeFormat();
    OpenSettingsDB(true);
}

void FreeQzUtils()
{
    FreeUserStore();
    FreeSettingsDB();
    ForgetAppDataDir();
    UserId.clear();
}

void InitAppDataDir(const QString &appName)
{
    MakeAppDataDir(appName);
    // Dropping any earlier store first means a second call leaves no stale pointer in UserDb or
    // UserIni.
    FreeUserStore();
    g_userDb = TDbIni::Create(AppDataFile(QStringLiteral("user")));
    g_userIni = g_userDb->GetIniFile(QStringLiteral("user"));
    UserDb = g_userDb.get();
    UserIni = g_userIni.get();
    UserId = LoadUserId(UserIni);
}
