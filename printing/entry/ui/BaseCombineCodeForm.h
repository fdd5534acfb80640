#pragma once
// "双色球组号": banker numbers combined with lines of drag numbers into six-number bets. The
// bets can be saved as a text file; OK hands them to the print window.

#include "FileBaseForm.h"

#include <QStringList>

#include <memory>

namespace Ui {
class frmBaseCombineCode;
}

class TfrmBaseCombineCode : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBaseCombineCode(QWidget *parent = nullptr);
    ~TfrmBaseCombineCode() override;

    // The bets of lstChipResult, in list order.
    QStringList ResultLines() const;

    void btnOpenCode1Click();
    void btnAddCodeClick();
    void btnAddClick();
    void btnSaveClick();
    void btnOKClick();

private:
    void ShowResultCount();

    std::unique_ptr<Ui::frmBaseCombineCode> ui;
};
