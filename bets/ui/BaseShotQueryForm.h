#pragma once
// "中奖查询": the window of the prize query. The base holds the controls and drives the query; a
// descendant supplies the draw entry and the matching.

#include "FileBaseForm.h"
#include "ShotQuery.h"

#include <memory>

class TSummaryLabel;

namespace Ui {
class frmShotQuery;
}

class TfrmBaseShotQuery : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseShotQuery(QWidget *parent = nullptr);
    ~TfrmBaseShotQuery() override;

    void done(int result) override; // every way of closing remembers the draw

    virtual QString GetDrawText() = 0;
    virtual void SetDrawText(const QString &text) = 0;
    // Fills tmp_ShotQueryResult; Summary tells what was found.
    virtual void RunQuery(QString &summary) = 0;
    // The grade box filled from the lottery's grade set; false when it has none.
    virtual bool LoadGrades() = 0;

    const TArrWinMod &Grades() const { return m_grades; }
    TShotQueryModel *Model() const { return m_model; }

protected:
    // The base part of creating the window; the descendant calls it once its own parts exist.
    void FormCreate();
    void FormShow() override;

    // The draw boxes changed (the descendant calls it): the issue box selects the drawn issue whose
    // draw they hold, the chosen one when several have it, or none and says so.
    void DrawChanged();
    // The drawn issue whose draw Draw is; "" when there is none.
    QString IssueOfDraw(const QString &draw) const;

    void cbxIssueChange();
    void btnQueryClick();
    void btnComplexInputClick();
    void btnSaveClick();
    void DBGrid1TitleClick(int column);

    std::unique_ptr<Ui::frmShotQuery> ui;
    TArrWinMod m_grades;
    QString DrawText;
    QString DrawIssue; // the issue of DrawText; "" when it is no drawn issue's
    // The issue of the draw whose winners the grid holds, named by the file name saving them proposes.
    QString m_gridIssue;
    TShotQueryModel *m_model = nullptr;
    TSummaryLabel *m_status = nullptr; // the summary of the last query
    const int m_lotteryId;             // the lottery whose draw the window queries
};
