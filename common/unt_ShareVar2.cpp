#include "unt_ShareVar2.h"

#include "AccountFiles.h"
#include "AppPath.h"
#include "FileIO.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QFileInfo>

QString ProgramIniFile()
{
    return AccountIniFile();
}

QString ShippedProgramIniFile()
{
    return TShareFunc::AppPathFile(QStringLiteral("vqm.ini"));
}

namespace {
std::unique_ptr<TExtIniFile> OpenShippedIni()
{
    const QFileInfo shipped(ShippedProgramIniFile());
    if (!shipped.isFile() || !shipped.isReadable())
        return nullptr;
    try {
        return std::make_unique<TExtIniFile>(shipped.absoluteFilePath());
    } catch (const FileIO::EFileError &) {
        return nullptr;
    }
}
} // namespace

std::unique_ptr<TExtIniFile> OpenProgramIni()
{
    const QString name = ProgramIniFile();
    const QStringList failures = TakeInEarlierFiles();
    if (!failures.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("无法把程序文件夹中早先版本留下的文件复制到本账户的文件夹：\r\n%1")
                                    .arg(failures.join(QStringLiteral("\r\n"))));
    std::unique_ptr<TExtIniFile> ini;
    try {
        MakeAccountFolders(AppPath::MakerConfigDir());
        // A read-only vqm.ini would make every later save fail; give the owner write access.
        if (QFile::exists(name))
            QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
        ini = std::make_unique<TExtIniFile>(name);
    } catch (...) {
        // Keep the unreadable file untouched: an in-memory INI never writes over it.
        TShareFunc::ShowMessage(QStringLiteral("INI创建出现异常!代码位置usv2119!"));
        ini = std::make_unique<TExtIniFile>(QString());
    }
    ini->SetDefaults(OpenShippedIni());
    return ini;
}
