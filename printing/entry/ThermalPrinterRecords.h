#pragma once
// What the print window does when the thermal printer is reported: a newly attached printer gets
// the set-up command at its first detection, the first page at its second, and afterwards a full
// cut at most every four hours. The records live in the user store and outlast the program; the
// printer is reached through a small interface, so the records can be followed without one.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class TDBIniFile;
class TXPrinter80mm;

class IPrinterDetectActions
{
public:
    virtual ~IPrinterDetectActions() = default;
    // One printer command to the detected printer; False when nothing was written.
    virtual bool SendUsbBytes(const QByteArray &bytes) = 0;
    virtual void PrintWelcomePage(bool is80mm) = 0;
    // Lets the printer finish the page before anything else reaches it.
    virtual void Pause(int ms) = 0;
};

class TThermalPrinterRecords
{
public:
    enum class TAction { None, Setup, WelcomePage, Cut };

    explicit TThermalPrinterRecords(IPrinterDetectActions &actions) : m_actions(actions) {}

    // A detection report of Key (empty when no known printer is attached). A key reported again
    // does nothing; a new one with an identity takes the printer's next step by its records in
    // the user store userIni ("xpto80mm", "xptads", "cut"/"auto"). A command is recorded only when
    // it was written.
    TAction Report(TDBIniFile &userIni, const QString &key, bool is80mm, const QString &identity,
                   const QDateTime &now);

    // The key of the last report; empty at the start of every window.
    QString DetectedPrinterKey;

    static QByteArray SetupCommand(); // 1F 1B 1F E1 13 14 02
    static QByteArray CutCommand();   // GS V 0, the full cut
    static constexpr int CutEveryHours = 4;
    static constexpr int PauseAfterPageMs = 500;

private:
    IPrinterDetectActions &m_actions;
};

// The actions on the printer the watcher matched: commands to it alone, the first page through
// WelcomePage (nothing without one), the pause on this thread.
class TWatcherDetectActions : public IPrinterDetectActions
{
public:
    TWatcherDetectActions(TXPrinter80mm &watcher, std::function<void(bool is80mm)> welcomePage)
        : m_watcher(watcher), m_welcomePage(std::move(welcomePage))
    {
    }
    bool SendUsbBytes(const QByteArray &bytes) override;
    void PrintWelcomePage(bool is80mm) override;
    void Pause(int ms) override;

private:
    TXPrinter80mm &m_watcher;
    std::function<void(bool)> m_welcomePage;
};
