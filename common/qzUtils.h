#pragma once
// The program's own data folder and the user id kept in its user store, two download shortcuts,
// and the hand-off of a bet file to an outside ticket-issuing program.

#include <QByteArray>
#include <QString>

class TDBIniFile;
class TExtIniFile;

// The printing library's own copy of this unit, chosen once at that library's start-up:
// LoadUserId without the client-id step, AppDataTempFile as counted names its user deletes.
void UsePrintLibraryVariants();

// The data folder is the process's own, like the system's standard folders: set once at start-up
// by MakeAppDataDir and read through AppDataFile.
// Makes the common application-data folder + "/qz/" + AppName + "/" (parent folders included)
// and takes it as the data folder. Raises FileIO::EFileError, naming the folder and the reason,
// when it cannot be made.
void MakeAppDataDir(const QString &appName);
// Forgets the data folder (exit).
void ForgetAppDataDir();
// The data folder (trailing "/"; empty before MakeAppDataDir) + Name.
QString AppDataFile(const QString &name);
// A unique work file in the data folder, deleted at exit (see NewTempFileName); in the printing
// library a counted name (NewCountedTempFileIn) that its user deletes.
QString AppDataTempFile(const QString &name);
// The user id: the stored "sys"/"id" of the user store userIni; else the client id (not in the
// printing library); else the SHA-1 of a new GUID, then stored. userIni may be null (nothing
// read or stored).
QString LoadUserId(TDBIniFile *userIni);

// Shows Text with the check box "不再提醒" under the title "友情提示" until the user ticks it
// once: the box's state is kept in the user store's "tip"/Md5Hex(Text) (userIni may be null: the
// box shows every time).
void ShowRememberedTip(TDBIniFile *userIni, const QString &text);

// The ticket program's code of a lottery of the draw database; 0 for a lottery it does not know.
int PrintMachineLotteryId(int lotteryId);
// The ticket-issuing program: "SYSTEM"/"TicketProgram" of the program INI (empty: none installed).
QString TicketProgramPath(const TExtIniFile &programIni);
// Starts the ticket program of ProgramIni with the arguments MachineLotteryId and FileName (blanks
// of the name given as "|", as that program expects). -1 when no program is set or its file is
// missing, -99 when it could not be started, 0 when it started.
int SendFileToTicketMachine(const TExtIniFile &programIni, int machineLotteryId, const QString &fileName);
