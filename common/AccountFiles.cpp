#include "AccountFiles.h"

#include "AppPath.h"
#include "FileIO.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>

QString AccountIniFile()
{
    return AppPath::MakerConfigDir() + QStringLiteral("/vqm.ini");
}

void MakeAccountFolders(const QString &folder)
{
    if (QString reason; !FileIO::MakeFolders(folder, reason, 0700))
        throw FileIO::EFileError(reason);
}

QList<TEarlierFile> EarlierProgramFiles()
{
    QList<TEarlierFile> files{{QStringLiteral("vqm.ini"), AccountIniFile()}};
    for (const char *name : {"Data/vqm.db", "LastProj.tmp", "LastBat.tmp", "LastBB.tmp", "Data/ZCMTSet.mtm"})
        files.append({QString::fromLatin1(name), AppPath::AccountDataFile(QString::fromLatin1(name))});
    return files;
}

QStringList TakeInEarlierFiles()
{
    QStringList failures;
    if (QFileInfo::exists(AccountIniFile()))
        return failures;
    for (const TEarlierFile &file : EarlierProgramFiles()) {
        const QFileInfo earlier(TShareFunc::AppPathFile(file.Name));
        if (!earlier.isFile() || !earlier.isReadable() || QFileInfo::exists(file.AccountFile))
            continue;
        try {
            MakeAccountFolders(QFileInfo(file.AccountFile).absolutePath());
            FileIO::CopyFileAtomic(earlier.absoluteFilePath(), file.AccountFile);
        } catch (const FileIO::EFileError &e) {
            failures << e.Message();
        }
    }
    return failures;
}
