#pragma once
// The state the windows share for the whole run of the program (or of the printing library), in
// one place. Only windows (files under a ui/ folder), main.cpp and the printing library's entry
// point read these; code below the windows is handed what it needs, as arguments or as the session.
// Each is read and written on the window thread.

#include <QString>

// --- The program's session, draw history and filters (set up by the main window) ---

struct TSession;
class TdmLottery;
class TFilterFactory;
class TfrmMainBase;
class TdtmdlSkin;

// The session of the main window, which owns it and installs it for its lifetime; a window shown
// without a main window (a test, a window of the printing library) works on a standby session.
TSession &AppSession();
// The main window's own session from its creation, nullptr when it goes.
void InstallAppSession(TSession *session);
// The session in use back to the values at program start (tests, a fresh main window).
void ResetAppSession();
// The lottery data module, the filter set and the main window: created and freed by the main window.
extern TdmLottery *dmLottery;
extern TFilterFactory *FilterFactory;
extern TfrmMainBase *frmMain;
// The application's style sheet, created by the program block before the main window (and by the
// printing library for its own windows).
extern TdtmdlSkin *dtmdlSkin;

// --- Settings and stores shared by the program and the printing library ---


class TDbIni;
class TDBIniFile;
class TExtIniFile;
class TQzDB;

// The program INI: the account's "vqm.ini" (LoadProgramSettings), where a command keeps its settings
// for the account, and the display settings read with it.
extern TExtIniFile *AppIni;
extern int SysDefaultIssues;       // "SYSTEM"/"DefaultIssues", 30
extern bool SysShowChartBackImage; // "SYSTEM"/"ShowChartBackImage", true
extern bool SysColorChart;         // "SYSTEM"/"ColorChart", true

// The user store (file AppDataFile("user"), on disk with ".v1") and its logical file "user":
// "sys"/"id" the stored user id, "image" pictures, "ad" advert pictures and lists. Opened by
// InitAppDataDir.
extern TDbIni *UserDb;
extern TDBIniFile *UserIni;
// Set by InitAppDataDir (LoadUserId).
extern QString UserId;

// The shared settings store "qz.cfg", opened at start-up before any window (InitQzUtils, or
// OpenSettingsDB in the printing library) and freed at exit.
extern TQzDB *SettingsDB;

// Creates AppIni on the account's "vqm.ini" (OpenProgramIni: an unreadable file leaves an in-memory
// INI and the user told) and reads the display settings and the web hosts.
void LoadProgramSettings();
// Frees AppIni (every change was saved when it was made).
void FreeProgramSettings();

// Start-up: the program's date and time formats, then the shared settings store. Raises
// EDbIniUnwritable when the store cannot be made (TQzDB): the start ends.
void InitQzUtils();
// Exit: frees the user store and the shared settings store (errors swallowed), forgets the data
// folder and the user id.
void FreeQzUtils();
void OpenSettingsDB(bool atStart = false);
void FreeSettingsDB();

// Makes the data folder for AppName (MakeAppDataDir), opens the user store and loads the user id.
// Raises FileIO::EFileError or EDbIniError when the folder or the store cannot be had.
void InitAppDataDir(const QString &appName);

// --- The printing library ---

// The kernel device of the thermal printer a print window last detected ("/dev/usb/lpN"), given to
// its print jobs and first page for when the USB port finds no printer; cleared when the library
// is freed (printing/entry/ui/LotBillPrinterForm.cpp).
extern QString PrinterDevicePath;
