#pragma once
// The prize query of this edition: the draw typed into a draw-number frame, the bets of the
// current bet file matched against it.

#include "BaseShotQueryForm.h"

class TfraKjSingle;

class TfrmShotQuery : public TfrmBaseShotQuery
{
    Q_OBJECT
public:
    explicit TfrmShotQuery(QWidget *parent = nullptr);

    QString GetDrawText() override;
    void SetDrawText(const QString &text) override;
    void RunQuery(QString &summary) override;
    bool LoadGrades() override;

private:
    TfraKjSingle *fraKjSingle1 = nullptr;
    bool m_settingDraw = false; // SetDrawText fills the boxes one by one
};
