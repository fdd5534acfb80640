#pragma once
// "媒体数据统计分析": the media recommendations per issue, the record of one media over an issue
// range with its hit chart, and a summary per media with filters that can be saved as a media
// filter template. Modeless and single: open it through ShowSingle.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmMTStat;
}
class QCheckBox;
class QComboBox;
class QLineSeries;
class TQueryTableModel;
struct TMediaHitSummary;

class TfrmMTStat : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmMTStat(QWidget *parent = nullptr);
    ~TfrmMTStat() override;

    // The window named "frmMTStat": an existing one, else a new top-level one freed when it closes;
    // shown without waiting and brought to the front.
    static TfrmMTStat *ShowSingle();

protected:
    // Fills the issue and media lists, then scores the recommendations not counted yet.
    void FormShow() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void cbxIssueChange();
    void cbxBetNameChange();
    void btnStatCompanyClick();
    void btnCalcAllClick();
    void btnSupStatClick();
    void chkIssueFltClick(QCheckBox *box);
    void btnSaveToFltModClick();

    // The issue and media lists.
    QList<QComboBox *> ListBoxes() const;
    // Lists and grid columns wide enough for their issues, names and figures in the window's font.
    void FitToFont();
    // Reopens the media grid (raises EDatabaseError).
    void OpenCompany();
    // The chart of the rows of the media grid; the second prize range goes into lblBonusFW.
    TMediaHitSummary FillHitChart();
    // Scores the recommendations not counted yet (all of them again with Recount) under the
    // progress window; a run that could not save every score is told once, afterwards.
    void Score(bool recount);

    std::unique_ptr<Ui::frmMTStat> ui;
    TQueryTableModel *qryMT;
    TQueryTableModel *qryMTCompany;
    TQueryTableModel *qrySupMT;
    QLineSeries *Series1;
};
