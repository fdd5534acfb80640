#include "unt_ShareVar2.h"

#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QFile>

QString ProgramIniFile()
{
    return TShareFunc::AppPathFile(QStringLiteral("vqm.ini"));
}

std::unique_ptr<TExtIniFile> OpenProgramIni()
{
    const QString name = ProgramIniFile();
    try {
        // A read-only vqm.ini would make every later save fail; give the owner write access.
        if (QFile::exists(name))
            QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
        return std::make_unique<TExtIniFile>(name);
    } catch (...) {
        // Keep the unreadable file untouched: an in-memory INI never writes over it.
        TShareFunc::ShowMessage(QStringLiteral("INI创建出现异常!代码位置usv2119!"));
        return std::make_unique<TExtIniFile>(QString());
    }
}
