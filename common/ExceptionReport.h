#pragma once
// The technical report of the exception dialog: a pure function of what was gathered, so that the
// text can be checked with fixed inputs, and the routines that gather it on this system. A part
// that could not be gathered is left out with its heading.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The head of the report, written when the dialog is made.
struct TReportHead {
    QDateTime Generated;
    QString AppTitle;
    QString AppFile;
    QString ClassName;
    bool HasMessage = false; // a std::exception: its message is reported
    QString Message;
    bool FromThread = false; // raised in a worker thread
    QString ThreadText;      // the thread's description, for "Thread: %s"
    quintptr Address = 0;    // where it was thrown, for the main thread
};

struct TReportStack {
    QDateTime Generated;
    QStringList Lines; // empty: the stack could not be taken
};

struct TReportThread {
    qint64 Id = 0;
    QString Info;
    QString Name;
    TReportStack Stack;
};

struct TReportModule {
    quint64 Address = 0;
    QString Path;
};

struct TSystemReport {
    QString OsName;      // the distribution's name
    QString ProductType; // the kernel's name
    int Major = 0, Minor = 0, Build = 0;
    QString ServicePack; // the kernel's build text
    QString CpuVendor, CpuName;
    int CpuMHz = 0;
    QStringList CpuMarks; // " MMX", " SSE" ... in the report's order
    qint64 MemoryMiB = 0, FreeMemoryMiB = 0;
    int ScreenWidth = 0, ScreenHeight = 0, ScreenDepth = 0;
};

struct TReportBody {
    qint64 MainThreadId = 0;
    qint64 ExceptionThreadId = 0;
    TReportStack ExceptionStack;
    TReportStack MainStack;
    QList<TReportThread> OtherThreads;
    TSystemReport System;
    bool ModulesKnown = false;
    QList<TReportModule> Modules;
    QList<QPair<QString, QString>> ActiveControls; // class name and object name, focus first
};

// A line of Width copies of Ch.
QString ReportRuleLine(int width, QChar ch);
// The message ended with "." unless it ends a sentence already (". ! ? 。 ！ ？"), every line break
// as CR LF.
QString EndedMessage(const QString &message);

// The lines of the head: rule, header, rule, class, message, thread or address, rule.
QStringList ReportHeadLines(const TReportHead &head, const QString &rule);
// The lines of the body, from the thread ids to the focused controls.
QStringList ReportBodyLines(const TReportBody &body, const QString &rule);

// Readers of the system's own texts, apart from the files so that tests can feed them.
// "/proc/cpuinfo": vendor, model name, clock and the marks of its flags.
void ParseCpuInfo(const QByteArray &text, TSystemReport &system);
// "/proc/meminfo": total and available memory in MiB.
void ParseMemInfo(const QByteArray &text, TSystemReport &system);
// "/etc/os-release": PRETTY_NAME (else NAME).
QString ParseOsRelease(const QByteArray &text);

// Everything of the system but the display, read from this machine.
TSystemReport GatherSystemReport();
// The loaded modules, ascending by load address; false when the list cannot be read.
bool GatherModules(QList<TReportModule> &modules);

// Posts the report to "http://" + ApiHost + "/bug/vqm" as a multipart form: "qz" = userId,
// "mobile" empty, "body" = the report in UTF-8. Returns "" when the server took it (any 2xx
// reply), else the text that tells the user why it did not go out. Blocks: call it off the
// user-interface thread.
QString PostErrorReport(const QString &apiHost, const QString &userId, const QString &report);
