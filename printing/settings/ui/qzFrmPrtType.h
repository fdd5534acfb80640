#pragma once
// "打印宽度选择": the paper width of the thermal ticket printer, 80 mm or 72 mm.

#include "PrintLibBase.h"

class QRadioButton;

class TfmPrtType : public TfrmPrintLibBase
{
    Q_OBJECT
public:
    explicit TfmPrtType(QWidget *parent = nullptr);

    // 1 checks the 72 mm button; any other value leaves 80 mm.
    void SetPaperCode(int code);
    // 1 when the 72 mm button is checked, else 0.
    int PaperCode() const;

private:
    QRadioButton *cxRadioButton1;
    QRadioButton *cxRadioButton2;
};
