#pragma once
// "过滤校验": how the main window's filter set judges chosen bets: one typed bet, the current bets,
// the bets removed by the last filter run, or the draws of an issue range. The base holds the
// sources, the draw range and the report view with print, preview and save, and leaves the report
// to its descendants (the per-filter report here; the batch validations write their own).

#include "FileBaseForm.h"
#include "FltValidate.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class frmFltValidateBase;
}
class QPrinter;
class TFilterFactory;

class TfrmFltValidateBase : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmFltValidateBase(QWidget *parent = nullptr);
    ~TfrmFltValidateBase() override;

    // Source 0 the typed bet, 1 the current bet file, 2 the removed bets of the last filter run,
    // 3 the draws of the issue range: selects its page, collects the bets, writes the report and
    // shows it. Runs also while the window is hidden (the main window's commands). Crossed issue
    // boxes are told as a reversed range, and nothing runs.
    void RunValidation(int Source);

    // The draws of the issue range, oldest first (their issues in BetIssues); crossed boxes give
    // none.
    virtual QStringList LoadDrawRange();
    // The typed bet when it is complete, else "".
    virtual QString GetSingleBet();
    virtual void SetSingleBet(const QString &Text);
    // Writes the report for the bets of the last collection; FileName gets the report's path, or
    // the message of a report that could not be finished. Raises FileIO::EFileError when the file
    // cannot be written.
    virtual void WriteReport(bool ShowAll, QString &FileName) = 0;

    // Every issue of the current lottery, newest first; the range ends with the issue before the
    // current one and spans the default number of issues.
    void FillIssueBoxes();
    // The same for a window opening again: the range kept from its last use stays when it can
    // still be used (KeptIssueRange), so the window never opens with a range it would refuse.
    void ReopenIssueBoxes();

    // How print and preview get their printer; tests point it at a file. False cancels.
    using TPrinterSetup = std::function<bool(QPrinter &printer, QWidget *owner)>;
    static void SetPrinterSetup(TPrinterSetup setup);
    // Tests replace the preview dialog: it gets the routine that paints the page on a printer.
    using TPreviewRunner = std::function<bool(QWidget *owner, const std::function<void(QPrinter *)> &paint)>;
    static void SetPreviewRunner(TPreviewRunner runner);

    // One bet text (or draw) per line, filled by each validation from a list source.
    QStringList Bets;
    // The issue of each draw of Bets (source 3), aligned with it; empty otherwise.
    QStringList BetIssues;

protected:
    // The bets WriteReport reads: Bets, or the records of the chosen bet file.
    TValidateBets &BetSource() { return m_source; }
    // Reads the typed bet from the window's section; each window runs it once its object name is
    // set.
    void FormCreate();
    // The window's section in "vqm.ini" (its object name).
    QString Section() const { return objectName(); }
    void done(int result) override;
    // Writes the typed bet back to its key; descendants delete their report here.
    virtual void FormClose();
    void ShowReport(const QString &fileName);

    std::unique_ptr<Ui::frmFltValidateBase> ui;

private:
    void btnComplexInputClick();
    void btnSaveClick();
    void btnPrintClick();
    void btnPrintViewClick();
    int CodeTextLength() const;
    void FillIssueBoxes(bool keepRange);

    TValidateBets m_source;
    QString m_shown; // the report the view shows
};

class TfrmFltValidate : public TfrmFltValidateBase
{
    Q_OBJECT
public:
    explicit TfrmFltValidate(QWidget *parent = nullptr);

    // The set to validate; not owned, set by the caller before every validation.
    TFilterFactory *FilterSet = nullptr;

    void WriteReport(bool ShowAll, QString &FileName) override;

protected:
    void FormClose() override;
};
