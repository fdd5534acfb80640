#pragma once
// The program's own update check behind "软件在线升级": the information file "inf/vqm.txt" on the
// update host names the release date of the newest version. A newer version is only reported;
// nothing is downloaded or run.

#include <QDate>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

class TAutoUpgrader : public QObject
{
    Q_OBJECT
public:
    // VersionDate: the installed release, "yyyy-mm-dd".
    explicit TAutoUpgrader(const QString &VersionDate, QObject *parent = nullptr);
    // Waits for a running check (its transfer is bounded by the HTTP time-outs).
    ~TAutoUpgrader() override;

    // Update host + "inf/vqm.txt"; empty when no update host is configured.
    static QString DefaultInfoUrl();
    void SetInfoUrl(const QString &url) { m_infoUrl = url; }
    // Empty: there is nothing to check against.
    QString InfoUrl() const { return m_infoUrl; }

    // Starts one check in the background and returns at once; nothing when one is running.
    void CheckUpdate();
    bool Checking() const { return m_checking; }
    // A finished check found a newer version.
    bool UpdateKnown() const { return m_updateKnown; }
    // The last finished check got no release date to compare with (no reply, or no information
    // file in it).
    bool LastCheckFailed() const { return m_lastCheckFailed; }

    // The information file: a JSON object whose "time" is the newest release date "yyyy-mm-dd";
    // nothing for anything else.
    static std::optional<QDate> ReleaseDate(const QByteArray &info);
    // True when that date is strictly later than VersionDate; false for anything else.
    static bool IsNewer(const QByteArray &info, const QString &VersionDate);

Q_SIGNALS:
    // On the object's thread, after a check that found a newer version.
    void UpdateFound();
    // On the object's thread, after every check.
    void CheckDone();

private:
    void Finish(bool newer, bool failed);

    QString m_versionDate;
    QString m_infoUrl;
    std::thread m_worker;
    std::atomic<bool> m_checking{false};
    bool m_updateKnown = false;
    bool m_lastCheckFailed = false;
};
