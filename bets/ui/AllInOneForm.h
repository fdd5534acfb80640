#pragma once
// The edition's bet merge: bets read through the result toolkit, written as a binary bet file.

#include "BaseAllInOneForm.h"

class TfrmAllInOne : public TfrmBaseAllInOne
{
    Q_OBJECT
public:
    explicit TfrmAllInOne(QWidget *parent = nullptr);

    bool AddResultFile(const QString &fileName) override;
    bool ReturnResult() override;
};
