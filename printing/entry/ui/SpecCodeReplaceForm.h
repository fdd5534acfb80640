#pragma once
// "特码批量替换": the special numbers (1 to 49) that replace the back zone of the print window's
// bets, whether they go round one a row, and whether every row or only the selected ones.

#include "FileBaseForm.h"

#include <QStringList>

#include <memory>

namespace Ui {
class frmSpecCodeReplace;
}
class TfraBaseCode;

class TfrmSpecCodeReplace : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmSpecCodeReplace(QWidget *parent = nullptr);
    ~TfrmSpecCodeReplace() override;

    TfraBaseCode *fraBaseCode1() const;
    // The chosen numbers as two-digit texts, ascending.
    QStringList Codes() const;
    bool ReplaceAll() const; // rdbReplaceAll
    bool Cyclic() const;     // chkReReplace

private:
    std::unique_ptr<Ui::frmSpecCodeReplace> ui;
};
