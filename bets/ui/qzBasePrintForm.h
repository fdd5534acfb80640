#pragma once
// The output window's common part: its three pages and every output command. Bets leave the
// program as a text report, a settings sheet, a file for the ticket-issuing program, a worksheet,
// several text files, or through the slip printer. A descendant says where the bets come from.
//
// Files are opened with the desktop's default program (the text editor or the spreadsheet program
// the user has); nothing is started through a shell.

#include "WindowSettings.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class frmPrintBase;
}
class TfrmFileBase;

class TfrmPrintBase : public QDialog
{
    Q_OBJECT
public:
    // Name: the window's name, also the section of its remembered settings in "vqm.ini".
    TfrmPrintBase(const QString &name, QWidget *parent = nullptr);
    ~TfrmPrintBase() override; // the settings are written here

    // The printing library's hand-off (lottery code, play code, bet lines joined by CR LF); it
    // returns when the library's print window is closed. Until one is installed the slip printer's
    // button stays disabled.
    using TSlipPrinter = std::function<void(const QString &kind, const QString &play, const QString &lines)>;
    static void SetSlipPrinter(TSlipPrinter printer);

    // Writes the bet settings (plan, filters) into a file for the settings sheet; the main window
    // hands its own in. True when the file could be written.
    using TSettingsWriter = std::function<bool(const QString &fileName, bool withPlan, bool withFilters)>;
    void SetSettingsWriter(TSettingsWriter writer) { m_settingsWriter = std::move(writer); }

    // "[投注结果信息]" with the current lottery, issue, bet code and time.
    QString BetInfoText();
    virtual void WriteResultFile(const QString &fileName, bool forText) = 0;
    virtual void SplitBets(QStringList &compounds, QStringList &singles) = 0;
    virtual QString LotteryTypeTitle() = 0;
    virtual QString LotteryTitle() = 0;
    // The bets of the window's bet stream, the records of the current bet file, joined by CR LF.
    QString BetLines();

protected:
    // The picture beside the pages: "tzz.jpg" with the ticket-machine page, "kxv.jpg" with the others.
    void RzPageControl1Change();
    void btnOuputTextClick();
    void btnPrintSetClick();
    void btnPrintMachineClick();
    void btnOutputExcelClick();
    void RzButton2Click();
    void btnxprintClick();
    // The first showing fits the window onto the screen, as the program's other windows.
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<Ui::frmPrintBase> ui;
    QStringList m_compounds;
    QStringList m_singles;

private:
    // Opens a file with the desktop's default program; false when none took it (the user is told
    // where the file is).
    static bool OpenFile(const QString &fileName);
    // Where the text report and the worksheet are written, files of the user's that stay: the
    // folder the bets are saved in, else the folder the user picked before (remembered as
    // "ExportDir" in the window's section), else one the user picks now. Empty when the user
    // cancels.
    QString ExportFolder();

    // The two pictures of the settings store, read once: whether the picture column is shown at all
    // is decided before the window takes its size, so no page changes the pages' width.
    QPixmap m_pictures[2];
    WindowSettings::TFirstShowFit m_fit;
    TSettingsWriter m_settingsWriter;
    TfrmFileBase *m_fileDialogs = nullptr;
};
