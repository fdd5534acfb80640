#pragma once
// The windows of 冷号过滤 and 号码匹配过滤: a line is a group picked in a number frame, the
// counts checked in a count list and keep or delete. The filter assistant charts how many numbers
// of the line's group each past draw held, and the range it returns checks those counts.
// 冷号过滤 offers only the numbers of the bet code and imports groups from a text file;
// 号码匹配过滤 offers every number and imports groups from bet files and statistics results.

#include "frmSupFltBase.h"

class QRadioButton;
class QToolButton;
class TfraChipCode;
class TfraShotCount;

class TfrmFltGroupCount : public TfrmSupFltBase
{
    Q_OBJECT
public:
    // "D|" when the delete button is checked, else "K|", then the picked numbers, ":" and the
    // checked counts; nothing is checked.
    QString BuildLine() override;
    // The keep/delete buttons from the first character; when a ":" stands at the second place or
    // later of the text after the prefix, the group before it and the counts after it.
    void LoadLine(const QString &line) override;
    // "过滤助手": the assistant charting the hit count of the line's group.
    void btnHisFltClick();

    TfraChipCode *fraChipCode1 = nullptr;
    TfraShotCount *fraShotCount1 = nullptr;
    QPushButton *btnCodeAll = nullptr;
    QPushButton *btnCodeClear = nullptr;
    QPushButton *RzButton1 = nullptr; // the tolerance assistant

protected:
    TfrmFltGroupCount(QWidget *parent, const QString &countCaption);
    // The keep button "保留" (checked) and the delete button, laid out under the frames with a note.
    void AddPolarity(QRadioButton *&keep, const char *keepName, QRadioButton *&remove, const char *deleteName,
                     const QString &deleteText, const QString &note);
    // The line the assistant works on, "" when there is none (the window has warned).
    virtual QString AssistantLine() = 0;
    // A range from the assistant checks exactly the counts in it.
    bool ReceiveEditorRange(const QString &text) override;
    bool IsDeleteChecked() const;

    QRadioButton *m_keep = nullptr;
    QRadioButton *m_delete = nullptr;
};

class TfrmFltCool : public TfrmFltGroupCount
{
    Q_OBJECT
public:
    explicit TfrmFltCool(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "导入文本": each line of a text file as a group with the count 0.
    void RzButton2Click();

    QRadioButton *radKeep = nullptr;
    QRadioButton *radDelete = nullptr;
    QPushButton *RzButton2 = nullptr;

protected:
    QString AssistantLine() override;
};

class TfrmFltShotNum : public TfrmFltGroupCount
{
    Q_OBJECT
public:
    explicit TfrmFltShotNum(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Lines of four characters or fewer are not loaded.
    void LoadLine(const QString &line) override;
    // "导入投注结果" (BetFile) or "导入统计结果": every bet or text line of the chosen file as a
    // group with the checked counts.
    void ImportGroups(bool betFile);

    QRadioButton *rdbKeep = nullptr;
    QRadioButton *rdbDelete = nullptr;
    QToolButton *mnubtnFilter = nullptr;

protected:
    QString AssistantLine() override;
};

// Checks exactly the counts of a "min-max" range text; False, and nothing changed, for a text that
// is no range.
bool CheckCountRange(TfraShotCount &counts, const QString &range);

// Registers the windows of 冷号过滤 and 号码匹配过滤.
void RegisterCoolWindows();
