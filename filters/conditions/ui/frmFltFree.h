#pragma once
// The window of 定位过滤: a tens and a units digit list per position edit one template; the
// lines come from the lists, from bet files ("导入文件") or from past draws ("历史生成").

#include "frmSupFltBase.h"

class QLabel;
class QPushButton;
class QRadioButton;
class TfraChipSingleGw;

class TfrmFltFree : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltFree(QWidget *parent = nullptr);

    // "D|" (滤除) or "K|" (保留) and the frame's template; a template of wildcards only is a line.
    QString BuildLine() override;
    // Nothing for an empty line; "D" first chooses 滤除, anything else 保留; the text from
    // character 3 on goes to the digit lists.
    void LoadLine(const QString &line) override;
    std::unique_ptr<TFilter> CreateFilter() override;

    // "全 *": every digit list on "*".
    void btnAllTotalClick();
    // "历史生成": templates of past draws from the positional generator appended to the condition.
    void RzButton1Click();
    // "导入文件": one template per line of a bet file (a ".txt" file as text lines).
    void RzButton2Click();

    TfraChipSingleGw *fraChipSingleGw1 = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *radKeep = nullptr;
    QRadioButton *radDelete = nullptr;
    QPushButton *btnAllTotal = nullptr;
    QPushButton *RzButton1 = nullptr;
    QPushButton *RzButton2 = nullptr;
    QPushButton *RzButton3 = nullptr;

private:
    QString Prefix() const;
};

// Registers the window for 定位过滤.
void RegisterFltFreeWindow();
