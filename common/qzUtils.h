#pragma once
// The program's own data folder with its user store and user id, the start-up and shut-down of
// the shared stores, two download shortcuts, and the hand-off of a bet file to an outside
// ticket-issuing program.

#include <QByteArray>
#include <QString>

class TDbIni;
class TDBIniFile;

// The common application-data folder + "/qz/" + program code + "/" (trailing "/"); empty until
// InitAppDataDir.
extern QString AppDataDir;
// The user store (file AppDataDir + "user", on disk with ".v1") and its logical file "user":
// "sys"/"id" the stored user id, "image" pictures, "ad" advert pictures and lists.
extern TDbIni *UserDb;
extern TDBIniFile *UserIni;
// Set by LoadUserId.
extern QString UserId;

// The printing library's own copy of this unit, chosen once at that library's start-up:
// LoadUserId without the client-id step, AppDataTempFile as counted names its user deletes.
void UsePrintLibraryVariants();

// Start-up: the program's date and time formats, then the shared settings store "qz.cfg".
void InitQzUtils();
// Exit: frees the user store and the shared settings store (errors swallowed), clears
// AppDataDir and UserId.
void FreeQzUtils();

// Makes AppDataDir for AppName (parent folders included), opens the user store and loads the
// user id. Raises FileIO::EFileError or EDbIniError when the folder or the store cannot be had.
void InitAppDataDir(const QString &appName);
QString AppDataFile(const QString &name);
// A unique work file in AppDataDir, deleted at exit (see NewTempFileName); in the printing
// library a counted name (NewCountedTempFileIn) that its user deletes.
QString AppDataTempFile(const QString &name);
// UserId := the stored "sys"/"id"; else the client id (not in the printing library); else the
// SHA-1 of a new GUID, stored.
void LoadUserId();

// Shows Text with the check box "不再提醒" under the title "友情提示" until the user ticks it
// once: the box's state is kept in UserIni "tip"/Md5Hex(Text).
void ShowRememberedTip(const QString &text);

// The reply's bytes without conversion; empty on any failure.
QByteArray DownloadText(const QString &url);
// True only when the download saved the file.
bool DownloadToFile(const QString &url, const QString &fileName);

// The ticket program's code of a lottery of the draw database; 0 for a lottery it does not know.
int PrintMachineLotteryId(int lotteryId);
// The ticket-issuing program: "SYSTEM"/"TicketProgram" of the program INI (empty: none installed).
QString TicketProgramPath();
// Starts the ticket program with the arguments MachineLotteryId and FileName (blanks of the name
// given as "|", as that program expects). -1 when no program is set or its file is missing,
// -99 when it could not be started, 0 when it started.
int SendFileToTicketMachine(int machineLotteryId, const QString &fileName);
