#pragma once
// "冷号注水": the settings text of the cold-number fill method, the cold numbers and how many of
// them a bet may take: "03 07 12:0-2".

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmCoolImmit;
}
class TfraChipCode;

class TfrmCoolImmit : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmCoolImmit(QWidget *parent = nullptr);
    ~TfrmCoolImmit() override;

    // A text without ":" changes nothing.
    void SetSetting(const QString &text);
    QString GetSetting() const;
    TfraChipCode *Frame() const;

private:
    std::unique_ptr<Ui::frmCoolImmit> ui;
};
