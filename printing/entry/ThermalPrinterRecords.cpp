/*
 * Turns a printer detection report into at most one step on the thermal printer. The step is
 * chosen by records kept per printer identity in the user store, and the printer is reached only
 * through IPrinterDetectActions. Only a key different from the last one gets past the first check.
 */
#include "ThermalPrinterRecords.h"

#include "DbIni.h"
#include "PrinterUtils.h"

#include <QThread>

QByteArray TThermalPrinterRecords::SetupCommand()
{
    return QByteArray::fromHex("1F1B1FE1131402");
}

QByteArray TThermalPrinterRecords::CutCommand()
{
    return QByteArray::fromHex("1D5630");
}

TThermalPrinterRecords::TAction TThermalPrinterRecords::Report(TDBIniFile &userIni, const QString &key, bool is80mm,
                                                               const QString &identity, const QDateTime &now)
{
    // The key is stored even when it is empty, so a detach report followed by the same printer
    // again counts as a new detection.
    if (key == DetectedPrinterKey)
        return TAction::None;
    DetectedPrinterKey = key;
    if (identity.isEmpty() || key.isEmpty())
        return TAction::None;

    const QString setupSection = QStringLiteral("xpto80mm");
    const int setups = userIni.ReadInteger(setupSection, identity, 0);
    // Returns Setup even when the write failed; with nothing recorded, the next new detection
    // sends the command again.
    if (setups <= 0) {
        if (m_actions.SendUsbBytes(SetupCommand()))
            userIni.WriteInteger(setupSection, identity, setups + 1);
        return TAction::Setup;
    }
    const QString pageSection = QStringLiteral("xptads");
    if (userIni.ReadInteger(pageSection, identity, 0) <= 0) {
        m_actions.PrintWelcomePage(is80mm);
        userIni.WriteInteger(pageSection, identity, 1);
        m_actions.Pause(PauseAfterPageMs);
        return TAction::WelcomePage;
    }
    const QString cutSection = QStringLiteral("cut");
    const QString cutKey = QStringLiteral("auto");
    // A missing record reads as one day ago, so a printer without a cut record is cut. qAbs also
    // counts a record set in the future. Last cut at 10:00 and now 14:00 gives 14400 s, which
    // reaches 4 × 3600 and cuts; at 13:59 it does not.
    const QDateTime last = userIni.ReadDateTime(cutSection, cutKey, now.addDays(-1));
    if (qAbs(last.secsTo(now)) >= qint64(CutEveryHours) * 3600) {
        // A cut the printer did not take is tried again at the next detection.
        if (m_actions.SendUsbBytes(CutCommand()))
            userIni.WriteDateTime(cutSection, cutKey, now);
        return TAction::Cut;
    }
    return TAction::None;
}

bool TWatcherDetectActions::SendUsbBytes(const QByteArray &bytes)
{
    return m_watcher.SendUsbBytes(bytes);
}

void TWatcherDetectActions::PrintWelcomePage(bool is80mm)
{
    if (m_welcomePage)
        m_welcomePage(is80mm);
}

void TWatcherDetectActions::Pause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}
