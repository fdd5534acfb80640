#pragma once
// The program-wide options of section "SYSTEM" of "vqm.ini" that the options dialog edits, and the
// machine facts it shows beside them.

#include <QByteArray>
#include <QSize>
#include <QString>

class TExtIniFile;
struct TSession;

struct TSystemOptions {
    int PageIndex = 0;           // "pageConfig": the dialog's page last applied
    bool ShowExceed = true;      // "chkShowExceed": the issue box lists issues already drawn
    bool AutoUpdateInfo = true;  // "chkAutoUpdateInfo": the silent update check at start
    QString DefaultChipDir;      // "DefaultChipDir": the folder of the file dialogs
    bool ShowChipInfo = true;    // "ShowChipInfo": the summary after a bet run
    bool ShowFltInfo = true;     // "ShowFltInfo": the summary after a filter run
    bool UncombineBeforeFlt = false; // "UncombineBeforeFlt": compound bets expanded before filtering
    bool AutoLoadProj = true;    // "AutoLoadProj": the last plan reopened at start
    // Proxy settings are kept for the user; nothing reads them.
    bool UseProxy = false;       // "rdbUseProxy"
    QString ProxyIP;             // "edtProxyIP"
    QString ProxyPort;           // "edtProxyPort"
    bool UseSysProxy = true;     // "rdbUseSysProxy"
    bool NotUseProxy = false;    // "rdbNotUseProxy"
    // Undo steps of the bet results as the user sets them, 0..100; "RecordEdit" holds one more,
    // which the filter run takes as the undo depth. Without the key: 1.
    int UndoSteps = 1;
};

// The account's data folder + "User/": the bet folder until the user chooses one.
QString DefaultUserDir();

// Every key with its default when missing.
TSystemOptions ReadSystemOptions(TExtIniFile &ini);
// Every key in turn, each saved at once. An undo count of 0 is refused: "RecordEdit" keeps what it
// held and the result is false. Raises FileIO::EFileError when the file cannot be written.
bool WriteSystemOptions(TExtIniFile &ini, const TSystemOptions &options);
// The session's values that follow the options at once: the file dialogs' folder and the two
// summary switches.
void ApplySystemOptions(TSession &session, const TSystemOptions &options);

// Physical memory of the machine.
struct TMemoryStatus {
    qint64 TotalBytes = 0;
    qint64 AvailableBytes = 0;
};
// From the text of /proc/meminfo ("MemTotal:" and "MemAvailable:", in kB); 0 for a missing line.
TMemoryStatus ParseMemInfo(const QByteArray &text);
// The machine's memory now; zeros when it cannot be read.
TMemoryStatus ReadMemoryStatus();
// "%d MB": bytes in megabytes, rounded to the nearest.
QString MegabyteText(qint64 bytes);

// The screen's size in its own (device) pixels, from its size in the program's pixels and the ratio
// between them. Qt gives the program's size as the device size divided by the ratio and rounded,
// so more than one device size may lie behind it (1024 and 1025 at 1.5 both give 683): of those,
// the even one (screens have even sizes), else the nearest to size × ratio.
QSize DevicePixels(const QSize &logical, qreal ratio);
