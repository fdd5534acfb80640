#pragma once
// "玩法编辑": a lottery of the user's own, its number rule, its row and its prize grades.

#include "FileBaseForm.h"
#include "UserLottery.h"

#include <QList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace Ui {
class frmEditLot;
}

class TfrmEditLot : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmEditLot(QWidget *parent = nullptr);
    ~TfrmEditLot() override;

    // Shows the editor modally for the lottery (-1: a new one). The edited lottery's id when it
    // closes: the new id once a new lottery was saved, -1 when it was not.
    static int EditLottery(int LotteryID, QWidget *owner = nullptr);

    // Fills the window from the saved lottery (nothing to read for -1).
    void LoadLottery(int LotteryID);
    int LotteryID() const { return m_draft.LotteryID; }

private:
    void ApplyDependencies();
    void btnSaveClick();
    void btnInsertGradeClick();
    void btnSaveGradeClick();
    void btnDeleteGradeClick();
    void GradeRowChanged(int row);
    // The grid on the grade set again, the row of ID made current (else the first row).
    void OpenGrades(qint64 ID = 0);
    // The grade controls as a row; false after the user has been told what is wrong.
    bool TypedGrade(TGradeRow &grade);
    TShotRule TypedRule() const;
    const TGradeRow *CurrentGrade() const;
    // The rule rows, one a way: "命中"/"或者命中" [hits] "个基码" [special] [移除].
    void ShowRule(const TShotRule &rule);
    void AddWay();
    void RemoveWay(int index);
    // Hits up to the numbers a bet, and never below a count a row shows.
    void FitHitRanges();
    void FitShotArea();

    std::unique_ptr<Ui::frmEditLot> ui;
    struct TWayRow {
        QWidget *Row;
        QLabel *Label;
        QSpinBox *Hits;
        QComboBox *Special;
        QToolButton *Remove;
    };
    QList<TWayRow> m_ways;
    TLotteryDraft m_draft;
    QList<TGradeRow> m_grades;
    // The rule of the grade row the controls show: the controls as they show it, and the row's
    // texts, which a save keeps while the controls still show it.
    struct TShownRule {
        TShotRule Controls;
        QString ShotTypeA;
        QString GradeMemo;
    };
    std::optional<TShownRule> m_shown;
};
