#pragma once
// Condition-list window of "D-"/"K-" lines: a keep/delete choice in "[过滤操作]" and a body
// editor supplied by the descendant (SetLineBody/GetLineBody, in BodyLayout).

#include "frmSupFltBase.h"

class QRadioButton;

class TfrmSupFlt : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmSupFlt(QWidget *parent = nullptr);

    // "D" first: 滤除, else 保留; the text from character 3 on to SetLineBody.
    void LoadLine(const QString &line) override;
    // "D-" or "K-" and GetLineBody; empty when the body is (the descendant has warned).
    QString BuildLine() override;
    virtual void SetLineBody(const QString &body) = 0;
    virtual QString GetLineBody() = 0;
    // The selected line's text, or "" when none is selected.
    QString GetSelectedLine() const;

    QRadioButton *radKeep = nullptr;
    QRadioButton *radDelete = nullptr;

protected:
    // Where the descendant puts its body editor, above "[过滤操作]".
    QVBoxLayout *BodyLayout() const { return m_body; }

private:
    QVBoxLayout *m_body = nullptr;
};
