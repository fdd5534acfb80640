#pragma once
// The "[保留范围]" list of the hit counts 0 to 7 a condition keeps; its text is a comma list of the
// checked counts ("0,2,5").

#include "ChipBaseFrame.h"

#include <QString>

#include <vector>

class QLabel;
class QListWidget;
class TClickLabel;

class TfraShotCount : public TfraBase
{
    Q_OBJECT
public:
    explicit TfraShotCount(QWidget *parent = nullptr);

    // The checked items' texts in order, joined with ","; empty when none is checked.
    QString GetCheckedText() const;
    // Item I checked exactly when the decimal text of I occurs anywhere in Text.
    void SetCheckedText(const QString &text);
    // Items From..To checked and all others unchecked; From beyond To checks nothing.
    void CheckBetween(quint8 from, quint8 to);
    void SelectAll();
    void InvertAll();

    QLabel *RzLabel1 = nullptr;
    TClickLabel *lblAllSel = nullptr;
    TClickLabel *lblUnSel = nullptr;
    QListWidget *chkValue = nullptr;

private:
    std::vector<bool> Checked() const;
    void SetChecked(const std::vector<bool> &checked);
};
