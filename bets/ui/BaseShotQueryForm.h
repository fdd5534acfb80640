#pragma once
// "中奖查询": the window of the prize query. The base holds the controls and drives the query; a
// descendant supplies the draw entry and the matching.

#include "FileBaseForm.h"
#include "ShotQuery.h"

#include <memory>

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

    void cbxIssueChange();
    void btnQueryClick();
    void btnComplexInputClick();
    void btnSaveClick();
    void DBGrid1TitleClick(int column);

    std::unique_ptr<Ui::frmShotQuery> ui;
    TArrWinMod m_grades;
    QString DrawText;
    TShotQueryModel *m_model = nullptr;
};
