#pragma once
// "合并投注": collects the bets of several results, counts how often each distinct bet occurs, and
// returns the bets whose count lies in a chosen range as the current bet file.

#include "FileBaseForm.h"

#include <memory>

namespace Ui {
class frmAllInOne;
}

class TfrmBaseAllInOne : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseAllInOne(QWidget *parent = nullptr);
    ~TfrmBaseAllInOne() override;

    bool Cancelled = true; // false once "返回投注" returned the bets

    // The merge grid: one row per distinct bet with its count.
    virtual void MergeBets(const QStringList &list);
    // The file's bets, numbered from 1, appended to the bet list.
    virtual bool AddResultFile(const QString &fileName) = 0;
    // The bets of the merge grid whose count lies in the range become the current bet file. False,
    // the user told why and the current bet file as it was, when they cannot.
    virtual bool ReturnResult() = 0;

Q_SIGNALS:
    // Just before the current bet file is replaced (the undo copy is taken here).
    void ReplacingCurrent();

protected:
    std::unique_ptr<Ui::frmAllInOne> ui;

private:
    void btnLoadClick();
    void btnAddResultClick();
    void btnDoClick();
    void btnSaveClick();
    void btnReturnResultClick();
};
