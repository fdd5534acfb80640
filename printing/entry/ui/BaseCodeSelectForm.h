#pragma once
// "号码选择": numbers 1 to 33 picked on the number frame, or typed as lines of numbers on the
// batch-entry page.

#include "PrintLibBase.h"

#include <QStringList>

#include <memory>

namespace Ui {
class frmBaseCodeSelect;
}
class TfraBaseCode;

class TfrmBaseCodeSelect : public TfrmPrintLibBase
{
    Q_OBJECT
public:
    explicit TfrmBaseCodeSelect(QWidget *parent = nullptr);
    ~TfrmBaseCodeSelect() override;

    TfraBaseCode *fraBaseCode1() const;
    // The batch-entry page is the one shown.
    bool BatchPageActive() const;
    // The lines of the batch-entry memo, as typed.
    QStringList BatchLines() const;

private:
    std::unique_ptr<Ui::frmBaseCodeSelect> ui;
};
