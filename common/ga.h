#pragma once
// Usage events (the start and the end of a program run, sent to the analytics collect endpoint
// on a thread of their own) and the small process utilities other units use.

#include <QObject>
#include <QSize>
#include <QString>

#include <future>

// What every usage event of a run carries; the window layer fills it and hands it to TGTag.
struct TUsageEventParams {
    QString TrackingId;   // tid
    QString AppName;      // ds, aid, an, ec: the program code
    QString ClientId;     // cid: ReadClientId
    QString UserId;       // uid: the user id of the user store
    QString AppVersion;   // av: filled by TGTag when empty
    QString ContentGroup; // cg1: empty in this program
    QSize ScreenSize;     // sr: the primary screen
};

// The request URL of one usage event; empty when no analytics endpoint is configured, so that
// nothing is sent. Every value is URL-encoded.
QString BuildUsageEventUrl(const TUsageEventParams &params, bool start);

// Fetches one URL on a thread of its own, which frees itself when done; the reply is thrown away
// and every error swallowed. The future is ready once the thread is done.
class TAnonymousThread
{
public:
    TAnonymousThread() = delete;
    static std::shared_future<void> Start(const QString &url);
};

// Sends the start event when created and the end event when destroyed. Destruction waits for the
// end event at most CloseWaitMs, and only as long as the request takes.
class TGTag : public QObject
{
public:
    static constexpr int CloseWaitMs = 1500;

    explicit TGTag(TUsageEventParams params, QObject *owner = nullptr);
    ~TGTag() override;

    // The values both events carry (the version as sent).
    const TUsageEventParams &Params() const { return m_params; }

private:
    TUsageEventParams m_params;
};

// A new GUID as text: lower case, no braces, 36 characters.
QString NewGuidText();

// The per-user machine GUID: "sys"/"qz" of the user's "Qz.ini" in the configuration folder, made
// and stored on first use; an empty text on any error.
class TQzFirstTime
{
public:
    QString MachineGuid();
    // The GUID "Qz.ini" holds, never made here; empty when it holds none or cannot be read.
    QString StoredGuid();
};

// The program's own date and time formats (QDate/QTime format texts). The desktop's settings are
// never changed: the program formats with these wherever the short date or time format is meant.
QString ShortDateFormat(); // "yyyy-MM-dd"
QString TimeFormat();      // "H:mm:ss"
// Sets the program's default locale (Chinese, China) once at start-up.
void ForceDateTimeFormat();

// Starts a program detached, in the folder of FileName (the current folder for a bare name), with
// Params split like a command line (no shell). Hidden has no meaning here. True when it started.
bool ShellRun(const QString &fileName, const QString &params, bool hidden);

// The version text of a file: the program's own version ("1.6.0", with the build "1.6.0.0") for an
// empty name or the program file; files of this platform carry no version, so others give "".
QString FileVersionText(const QString &fileName, bool withBuild);

// Ends the own process at once with ExitCode, without any clean-up.
[[noreturn]] void TerminateSelf(int exitCode);
