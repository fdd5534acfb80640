#pragma once
// The window of 遗传号码过滤: lines "D|mask:G" n kind ":min-max". The count filters' window with the
// earlier draw chosen in cbxInherit (shown in edtChip) and the four counts in cbxFzType; the
// generators' "历史生成" and "全加 =>" do not apply to these lines and stay hidden.

#include "frmFltCommFz.h"

class QLineEdit;

class TfrmFltInherit : public TfrmFltCommFz
{
    Q_OBJECT
public:
    explicit TfrmFltInherit(QWidget *parent = nullptr);

    // Kind letters by cbxFzType index: "YC", "JO", "ZH", "TW".
    static QString KindLetters(int index);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Mask + ":G" + n + kind letters, "YYYYYYY:G1YC".
    QString GetAssistantCondition() override;
    // "G" + n + kind letters + ":" + min + "-" + max.
    QString GetRangeText() override;
    // Nothing unless ":" is the fifth character; then n, the kind (any other letters: the last)
    // and the range as far as the lists hold its ends.
    void SetRangeText(const QString &text) override;
    // No line without an earlier draw chosen.
    QString BuildLine() override;

    // edtChip := the result of the draw n issues before the current issue.
    void RefreshChip();

    QComboBox *cbxInherit = nullptr;
    QLineEdit *edtChip = nullptr;

protected:
    void FormShow() override;
};

// Registers the window as the editor of "遗传号码过滤".
void RegisterInheritWindow();
