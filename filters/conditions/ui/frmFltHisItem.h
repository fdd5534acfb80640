#pragma once
// The window of 历史排除过滤: lines "G" k ":" feature, k the place of the chosen past issue among the
// issues before the current one (newest first). The frame shows the chosen issue's draw; "全部 =>"
// adds a line for every feature; "历史走势" charts the chosen feature over the draws.

#include "frmSupFltBase.h"

class QComboBox;
class QLabel;
class TfraChipSingle;

class TfrmFltHisItem : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltHisItem(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // "G" + the index of the chosen issue + ":" + the feature; without an issue a warning and "".
    QString BuildLine() override;
    // Nothing unless the first ":" stands after the first character; then the issue of the index
    // written before it and the feature after it.
    void LoadLine(const QString &line) override;
    // The feature + ":YYYYYYYYYYYYYY".
    QString GetAssistantCondition() override;

    // "全部 =>": the line of every feature with the chosen issue, each unless the list holds it.
    void btnAddAllItemClick();
    // "历史走势": the feature's chart in the filter assistant; its range is not used.
    void btnHisFltClick();
    // The frame shows the draw of the chosen issue.
    void ShowChosenDraw();

    QLabel *Label1 = nullptr;
    QComboBox *cbxHisIssue = nullptr;
    TfraChipSingle *fraChipSingle1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *cbxFzType = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *btnAddAllItem = nullptr;
    QPushButton *RzButton1 = nullptr;
};

// Registers the window as the editor of "历史排除过滤".
void RegisterHisItemWindow();
