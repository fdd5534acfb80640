#include "unt_ShareVar2.h"

#include "AccountFiles.h"
#include "FileIO.h"
#include "SqlDatabase.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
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
// The program folder's "vqm.ini" when the account can read it.
std::unique_ptr<TExtIniFile> OpenProgramFolderIni()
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
    // Shipped defaults; an earlier version's settings come in only by the take-in, as the
    // account's own (TakeInEarlierFiles).
    std::unique_ptr<TExtIniFile> programFolderIni = OpenProgramFolderIni();
    const bool earlier = programFolderIni && WrittenByAnEarlierRun(*programFolderIni);
    std::unique_ptr<TExtIniFile> ini;
    QString problem = AccountIniFolderProblem();
    if (problem.isEmpty()) {
        try {
            // A read-only vqm.ini would make every later save fail; give the owner write access.
            if (QFile::exists(name))
                QFile::setPermissions(name, QFile::permissions(name) | QFileDevice::WriteOwner);
            ini = std::make_unique<TExtIniFile>(name);
        } catch (const FileIO::EFileError &e) {
            const QString why = AccessProblem(name);
            problem = why.isEmpty() ? e.Message() : why;
        }
    }
    if (!ini) {
        // Kept in memory only, so the file on disk is never written over: it starts from what the
        // account's file holds where it can be read, else from what the take-in would have given.
        ini = std::make_unique<TExtIniFile>(QString());
        try {
            if (QFileInfo(name).isFile())
                ini->SetLines(TExtIniFile(name).Lines());
            else if (earlier)
                ini->SetLines(programFolderIni->Lines());
        } catch (const FileIO::EFileError &) {
        }
        TShareFunc::ShowWarning(QStringLiteral("设置文件“%1”无法使用：%2\r\n本次运行中修改的设置将不会保存。")
                                    .arg(QDir::toNativeSeparators(name), problem));
    }
    if (!earlier)
        ini->SetDefaults(std::move(programFolderIni));
    return ini;
}
