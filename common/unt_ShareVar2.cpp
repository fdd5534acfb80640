#include "unt_ShareVar2.h"

#include "unt_IniFile.h"
#include "unt_ShareFunc.h"
#include "WebHosts.h"

#include <QFile>

#include <memory>

TExtIniFile *AppIni = nullptr;
int SysDefaultIssues = 30;
bool SysShowChartBackImage = true;
bool SysColorChart = true;

namespace {
std::unique_ptr<TExtIniFile> g_appIni;
}

void LoadProgramSettings()
{
    const QString name = TShareFunc::AppPathFile(QStringLiteral("vqm.ini"));
    try {
        // A read-only vqm.ini would make every later save fail; give the owner write access.
        if (QFile::exists(name))
            QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
        g_appIni = std::make_unique<TExtIniFile>(name);
    } catch (...) {
        // Keep the unreadable file untouched: an in-memory INI never writes over it.
        g_appIni = std::make_unique<TExtIniFile>(QString());
        TShareFunc::ShowMessage(QStringLiteral("INI创建出现异常!代码位置usv2119!"));
    }
    AppIni = g_appIni.get();
    SysDefaultIssues = AppIni->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("DefaultIssues"), 30);
    SysShowChartBackImage = AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ShowChartBackImage"), true);
    SysColorChart = AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("ColorChart"), true);
    LoadWebHosts(*AppIni);
}

void FreeProgramSettings()
{
    AppIni = nullptr;
    g_appIni.reset();
}
