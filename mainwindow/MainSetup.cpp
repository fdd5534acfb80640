/*
 * Fills a session's server list, work-file paths and display flags from the ini section "SYSTEM",
 * builds the advert and message list URLs, and removes work files at exit. ChooseServer is the
 * pure choice that InitServerList feeds from the ini. InitWorkFiles takes the names already in the
 * session's WorkFiles as templates, so what they hold before the call decides the paths it
 * produces.
 */
#include "MainSetup.h"

#include "AppPath.h"
#include "FileIO.h"
#include "ProductInfo.h"
#include "SystemOptions.h"
#include "WebHosts.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFile>
#include <QStandardPaths>

namespace {
const QString kSystem = QStringLiteral("SYSTEM");
}

TServerChoice ChooseServer(const QString &serverText, int index, const QString &updateBaseUrl)
{
    // Example: "a;b" has 3 characters, so the update base URL is split instead. A text shorter
    // than 8 characters is never split itself.
    const QString text = serverText.size() < 8 ? updateBaseUrl : serverText;
    TServerChoice choice;
    choice.Servers = text.split(u';');
    // A text that names no server gives an empty list (and no server), as a string list would.
    if (text.isEmpty())
        choice.Servers.clear();
    if (choice.Servers.isEmpty())
        return choice;
    const QString server = (index >= 0 && index < choice.Servers.size()) ? choice.Servers.at(index)
                                                                          : choice.Servers.first();
    choice.ServerUrl = server;
    if (!server.isEmpty() && !server.endsWith(u'/'))
        choice.ServerUrl += u'/';
    return choice;
}

void InitServerList(TSession &session, const TExtIniFile &ini)
{
    const TServerChoice choice = ChooseServer(ini.ReadString(kSystem, QStringLiteral("daturl"), QString()),
                                              ini.ReadInteger(kSystem, QStringLiteral("uslast"), 0), UpdateHostUrl());
    session.ServerList = choice.Servers;
    session.SiteUrls[2] = choice.ServerUrl;
}

QString PictureAdvertListUrl(const QString &serverUrl)
{
    if (serverUrl.isEmpty())
        return QString();
    // One arg call with two strings fills %1 and %2 in a single pass, so a "%" inside the version
    // is not substituted again.
    return serverUrl + QStringLiteral("data/ad/softad.asp?softid=%1&ver=%2").arg(QStringLiteral("96"), ProductInfo::Version());
}

QString MessageListUrl()
{
    const QString host = WebHosts().ApiHost;
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host + QStringLiteral("/cfg/msg");
}

void InitWorkFiles(TSession &session, const TExtIniFile &ini)
{
    // Each bet file's new unique name is built from its current value.
    for (TWorkFile wf : {wfCurTZ, wfFltTZ, wfTempTZ, wfTempTZ2})
        session.WorkFiles[wf] = NewTempFileName(session.WorkFiles[wf]);
    for (TWorkFile wf : {wfLastProj, wfLastBat, wfLastBB, wfFltCheck})
        session.WorkFiles[wf] = AppPath::AccountDataFile(session.WorkFiles[wf]);
    session.WorkFiles[wfUserDir] = ini.ReadString(kSystem, QStringLiteral("DefaultChipDir"), DefaultUserDir());
    // The file dialogs start in the default folder: make it, the account's own (a failure leaves
    // them to start where the desktop starts them).
    if (session.WorkFiles[wfUserDir] == DefaultUserDir()) {
        QString reason;
        FileIO::MakeFolders(session.WorkFiles[wfUserDir], reason, 0700);
    }
}

void InitDisplayFlags(TSession &session, TExtIniFile &ini)
{
    session.ShowChipInfo = ini.ReadBool(kSystem, QStringLiteral("ShowChipInfo"), true);
    session.ShowFltInfo = ini.ReadBool(kSystem, QStringLiteral("ShowFltInfo"), true);
}

QStringList OwnProgramWorkFiles()
{
    return {AppPath::AccountDataFile(QStringLiteral("~FltCheck.htm")), AppPath::AccountDataFile(QStringLiteral("Soft/~temp.htm"))};
}

void DeleteWorkFiles()
{
    DeleteTempFiles();
    for (const QString &name : OwnProgramWorkFiles())
        QFile::remove(name);
}

QString FindDesktopProgram(const QStringList &candidates)
{
    for (const QString &name : candidates) {
        // The first candidate found wins, in list order, and its bare name is returned rather than
        // the path findExecutable found.
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return name;
    }
    return QString();
}
