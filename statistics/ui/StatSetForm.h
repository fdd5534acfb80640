#pragma once
// "统计参数设置": the default number of issues of every statistics range and two chart options, in
// section "SYSTEM" of the program INI. A new default count takes effect at the next start; the
// chart options are stored and mirrored for the charts, which do not read them yet.

#include "BaseForm.h"

#include <memory>

namespace Ui {
class TfrmStatSet;
}

class TfrmStatSet : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmStatSet(QWidget *parent = nullptr);
    ~TfrmStatSet() override;

protected:
    // Shows the stored settings.
    void FormShow() override;

private:
    // "确定": writes the three settings and closes with OK.
    void btnAddAll1Click();

    std::unique_ptr<Ui::TfrmStatSet> ui;
};
