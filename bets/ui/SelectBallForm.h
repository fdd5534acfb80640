#pragma once
// The number picker "选择号码": a number frame with OK and Cancel, used to pick bankers and the
// numbers of one position. Callers read the numbers only when it closed with OK.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmSelectBall;
}
class TfraChipCode;

class TfrmSelectBall : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmSelectBall(QWidget *parent = nullptr);
    ~TfrmSelectBall() override;

    void EnableCodes(const QString &text, bool flag);
    QString GetCodeText() const;
    void SetCodeText(const QString &text);
    TfraChipCode *Frame() const;

private:
    std::unique_ptr<Ui::frmSelectBall> ui;
};
