#pragma once
// "随机选注": thins the current bet file out to a number of bets given by a money amount, by
// sequence number, at random or evenly spread. The choices are kept in "vqm.ini" under the
// window's name.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class frmRandSelect;
}

class TfrmRandSelectBase : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmRandSelectBase(QWidget *parent = nullptr);
    ~TfrmRandSelectBase() override;

    void done(int result) override; // every way of closing keeps the choices

protected:
    virtual void btnSrartClick() = 0;

    std::unique_ptr<Ui::frmRandSelect> ui;

private:
    void MoneyLimitClick();
};
