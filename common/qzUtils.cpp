#include "qzUtils.h"

#include "AppPath.h"
#include "DbIni.h"
#include "FileIO.h"
#include "ga.h"
#include "qzDb.h"
#include "qzDown.h"
#include "qzPrtID.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"
#include "unt_ShareVar2.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

#include <memory>

QString AppDataDir;
TDbIni *UserDb = nullptr;
TDBIniFile *UserIni = nullptr;
QString UserId;

namespace {
std::unique_ptr<TDbIni> g_userDb;
bool g_printLibrary = false;
std::unique_ptr<TDBIniFile> g_userIni;

void FreeUserStore()
{
    UserIni = nullptr;
    UserDb = nullptr;
    try {
        g_userIni.reset();
        g_userDb.reset();
    } catch (...) {
    }
}
} // namespace

void UsePrintLibraryVariants()
{
    g_printLibrary = true;
}

void InitQzUtils()
{
    ForceDateTimeFormat();
    OpenSettingsDB();
}

void FreeQzUtils()
{
    FreeUserStore();
    try {
        FreeSettingsDB();
    } catch (...) {
    }
    AppDataDir.clear();
    UserId.clear();
}

void InitAppDataDir(const QString &appName)
{
    const QString dir = AppPath::MakerDataDir() + u'/' + appName + u'/';
    if (!QDir().mkpath(dir))
        throw FileIO::EFileError(QStringLiteral("无法创建数据文件夹：%1").arg(dir));
    FreeUserStore();
    AppDataDir = dir;
    g_userDb = TDbIni::Create(AppDataFile(QStringLiteral("user")));
    g_userIni = g_userDb->GetIniFile(QStringLiteral("user"));
    UserDb = g_userDb.get();
    UserIni = g_userIni.get();
    LoadUserId();
}

QString AppDataFile(const QString &name)
{
    return AppDataDir + name;
}

QString AppDataTempFile(const QString &name)
{
    if (g_printLibrary)
        return NewCountedTempFileIn(AppDataDir, name);
    return NewTempFileNameIn(AppDataDir, name);
}

void LoadUserId()
{
    const QString section = QStringLiteral("sys");
    const QString ident = QStringLiteral("id");
    UserId = UserIni ? UserIni->ReadString(section, ident, QString()) : QString();
    if (UserId.isEmpty() && !g_printLibrary)
        ReadClientId(UserId);
    if (UserId.isEmpty()) {
        UserId = Sha1Hex(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        if (UserIni)
            UserIni->WriteString(section, ident, UserId);
    }
}

void ShowRememberedTip(const QString &text)
{
    const QString section = QStringLiteral("tip");
    const QString key = Md5Hex(text);
    if (UserIni && UserIni->ReadBool(section, key, false))
        return;
    const bool ticked = TShareFunc::ShowTip(QStringLiteral("友情提示"), text, QStringLiteral("不再提醒"));
    if (UserIni)
        UserIni->WriteBool(section, key, ticked);
}

QByteArray DownloadText(const QString &url)
{
    try {
        TqzDownText down;
        return down.GetRaw(url);
    } catch (...) {
        return QByteArray();
    }
}

bool DownloadToFile(const QString &url, const QString &fileName)
{
    try {
        TqzDownFile down;
        return down.Download(url, fileName);
    } catch (...) {
        return false;
    }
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

QString TicketProgramPath()
{
    if (!AppIni)
        return QString();
    return AppIni->ReadString(QStringLiteral("SYSTEM"), QStringLiteral("TicketProgram"), QString()).trimmed();
}

int SendFileToTicketMachine(int machineLotteryId, const QString &fileName)
{
    const QString program = TicketProgramPath();
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return -1;
    // An argument list, never a shell line: the file name cannot run anything.
    const QStringList args = {QString::number(machineLotteryId), QString(fileName).replace(u' ', u'|')};
    return QProcess::startDetached(program, args) ? 0 : -99;
}
