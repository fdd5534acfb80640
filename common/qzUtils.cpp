#include "qzUtils.h"

#include "AppPath.h"
#include "DbIni.h"
#include "FileIO.h"
#include "ga.h"
#include "qzPrtID.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The data folder, with a trailing "/"; set once at start-up.
QString g_appDataDir;
bool g_printLibrary = false;
} // namespace

void UsePrintLibraryVariants()
{
    g_printLibrary = true;
}

void MakeAppDataDir(const QString &appName)
{
    const QString dir = AppPath::MakerDataDir() + u'/' + appName + u'/';
    if (QString reason; !FileIO::MakeFolders(dir, reason, 0700))
        throw FileIO::EFileError(QStringLiteral("无法创建数据文件夹“%1”：%2").arg(QDir::cleanPath(dir), reason));
    // It holds the account's settings, draws and plans: the account's alone, even where an earlier
    // step (the records of saves) made it open to others.
    const QByteArray path = QFile::encodeName(dir);
    if (struct stat st {}; ::stat(path.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(path.constData(), 0700);
    g_appDataDir = dir;
}

void ForgetAppDataDir()
{
    g_appDataDir.clear();
}

QString AppDataFile(const QString &name)
{
    return g_appDataDir + name;
}

QString AppDataTempFile(const QString &name)
{
    if (g_printLibrary)
        return NewCountedTempFileIn(g_appDataDir, name);
    return NewTempFileNameIn(g_appDataDir, name);
}

QString LoadUserId(TDBIniFile *userIni)
{
    const QString section = QStringLiteral("sys");
    const QString ident = QStringLiteral("id");
    QString id = userIni ? userIni->ReadString(section, ident, QString()) : QString();
    if (id.isEmpty() && !g_printLibrary)
        ReadClientId(id);
    if (id.isEmpty()) {
        id = Sha1Hex(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        if (userIni)
            userIni->WriteString(section, ident, id);
    }
    return id;
}

void ShowRememberedTip(TDBIniFile *userIni, const QString &text)
{
    const QString section = QStringLiteral("tip");
    const QString key = Md5Hex(text);
    if (userIni && userIni->ReadBool(section, key, false))
        return;
    const bool ticked = TShareFunc::ShowTip(QStringLiteral("友情提示"), text, QStringLiteral("不再提醒"));
    if (userIni)
        userIni->WriteBool(section, key, ticked);
}

int PrintMachineLotteryId(int lotteryId)
{
    switch (lotteryId) {
    case 11: return 130011;
    case 19: return 130019;
    case 33: return 110033;
    case 51: return 220051;
    case 52: return 210053;
    default: return 0;
    }
}

QString TicketProgramPath(const TExtIniFile &programIni)
{
    return programIni.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("TicketProgram"), QString()).trimmed();
}

int SendFileToTicketMachine(const TExtIniFile &programIni, int machineLotteryId, const QString &fileName)
{
    const QString program = TicketProgramPath(programIni);
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return -1;
    // An argument list, never a shell line: the file name cannot run anything.
    const QStringList args = {QString::number(machineLotteryId), QString(fileName).replace(u' ', u'|')};
    return QProcess::startDetached(program, args) ? 0 : -99;
}
