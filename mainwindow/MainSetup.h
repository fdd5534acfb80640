#pragma once
// What the main window sets up when it is created and tears down when it goes: the server list,
// the work-file names and the display flags of its session, and the removal of the work files at
// the end.

#include <QString>
#include <QStringList>

class TExtIniFile;
struct TSession;

struct TServerChoice {
    QStringList Servers; // one server per entry
    QString ServerUrl;   // the chosen server, ending in "/" (empty when there is none)
};

// ServerText: "SYSTEM"/"daturl", servers separated by ";"; fewer than 8 characters mean the
// update host's base URL (UpdateBaseUrl). Index: "SYSTEM"/"uslast"; one outside the list picks the
// first server.
TServerChoice ChooseServer(const QString &serverText, int index, const QString &updateBaseUrl);

// The session's ServerList and SiteUrls[2] from "SYSTEM"/"daturl" and "SYSTEM"/"uslast".
void InitServerList(TSession &session, const TExtIniFile &ini);
// The picture advert's list on the data server ServerUrl (SiteUrls[2]); empty without a server.
QString PictureAdvertListUrl(const QString &serverUrl);
// The message line's list on the API host; empty without an API host.
QString MessageListUrl();

// The session's WorkFiles: the four bet files get unique temporary names (current, removed, scratch 1,
// scratch 2, in that order), "LastProj.tmp", "LastBat.tmp", "LastBB.tmp" and "~FltCheck.htm" paths
// in the account's data folder, the bet folder "SYSTEM"/"DefaultChipDir" (default the account's
// data folder + "User/", made when missing); "data\ZCMTSet.mtm" stays relative. Raises
// FileIO::EFileError.
void InitWorkFiles(TSession &session, const TExtIniFile &ini);
// The session's ShowChipInfo and ShowFltInfo from "SYSTEM".
void InitDisplayFlags(TSession &session, TExtIniFile &ini);

// The work files in the account's data folder whose names begin with "~" and that the program
// itself writes: "~FltCheck.htm" and the statistics page "Soft/~temp.htm".
QStringList OwnProgramWorkFiles();
// Deletes the temporary files of this run and the program's own "~" work files; nothing else is
// touched. Failures are ignored.
void DeleteWorkFiles();

// The first of Candidates (program names) found on the search path; empty when none is.
QString FindDesktopProgram(const QStringList &candidates);
