#pragma once
// "彩票数据维护": the current lottery's draws kept by hand (add, correct, delete, empty, draw
// record files in and out) and the media recommendations of each issue. Pickers show its OK button
// and read the chosen draw back afterwards.

#include "FileBaseForm.h"

#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class frmLotteryData;
}
struct TDrawRecord;

// One media recommendation as the media bet editor edits it.
struct TMediaChip {
    QString MediaName;
    QString Code;          // bet text, single or compound
    bool AutoCount = true; // "自动添加注数": the name gets "_" + the number of single bets
};

class TfrmLotteryData : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmLotteryData(QWidget *parent = nullptr);
    ~TfrmLotteryData() override;

    // Pickers make the OK button visible; "确 定" and a double click on the grid then close the
    // window with the OK result.
    void SetPickMode(bool pick);
    // 0: draws, 1: media recommendations.
    void SetPage(int index);

    // The grid's rows again, the row of Select (the current issue by default) made current, else
    // the newest row.
    void RefreshIssues(const QString &Select = QString());

    // The selected draw: ResultA1, then " + " and ResultA2 when the special number is not empty.
    QString PickedResult() const;
    QString GetPickedResultA1() const;

    // The media bet editor "媒体推荐投注编辑" (a bet editor with a media-name box): opens on Chip,
    // the name box disabled when NameFixed; true when the user confirmed, Chip then holds the
    // result. Without an editor the media page can list, delete and empty recommendations only.
    using TMediaChipEditor = std::function<bool(QWidget *owner, TMediaChip &chip, bool nameFixed)>;
    static void SetMediaChipEditor(TMediaChipEditor editor);

protected:
    void FormShow() override;

private:
    struct TGridRow {
        QString Issue;
        QVariant EndTime; // OLE day serial; invalid for NULL
        QString ResultA1;
        QString ResultA2;
        qint64 Sale = 0;
    };

    // Draw page.
    void dbgrdKjResultRowChanged(int row);
    void btnAddClick();
    void btnReplaceClick();
    void btnDeleteClick();
    void btnClearClick();
    void ImportRecords(bool withSpecial);
    void ExportRecords(bool tails);
    // The typed draw, checked; false after the user has been told what is wrong.
    bool TypedDraw(TDrawRecord &draw);
    QString TypedIssue() const;
    const TGridRow *CurrentRow() const;

    // Media page.
    void lstIssueMTClick();
    void FillMediaList(const QString &issue);
    void btnAddMTClick();
    void btnEditMTClick();
    void btnDeleteMTClick();
    void btnClearMTClick();

    std::unique_ptr<Ui::frmLotteryData> ui;
    std::vector<TGridRow> m_rows;
};
