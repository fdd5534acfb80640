#pragma once
// The window of "分组分布过滤": the media recommendations in a list of their own, and lines that
// choose hit counts in "命中个数" with the share of recommendations in percent (primary range) and
// its wider range (容错范围). The second-level range boxes bound the lines beyond their wider range.

#include "frmSupFltBase.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

class TfrmFltHitFB : public TfrmSupFltBase
{
    Q_OBJECT
public:
    explicit TfrmFltHitFB(QWidget *parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    // Mask over the hit counts ("Y" ticked, "n" not), ":", primary min "~" max, "|", secondary min
    // "~" max; without a ticked count a warning and "".
    QString BuildLine() override;
    // Nothing for an empty line or one whose first ":" stands within its first four characters.
    void LoadLine(const QString &line) override;
    // The recommendation line, ";" and the lines; without a recommendation a warning and "".
    QString GetWholeCondition() override;
    // The first line fills the recommendation list, the others the lines.
    void SetWholeCondition(const QString &text) override;

    // The recommendation list.
    QStringList Media() const;
    void SetMedia(const QStringList &media);

    // --- commands ---
    // "添加" / "修改": the bet editor, empty or on the selected entry; its text is added or
    // replaces the entry when confirmed.
    void btnAddMediaClick();
    void btnEditClick();
    void btnDeleteMediaClick();
    void btnClearMediaClick();
    // "导入": a bet file's bets, or the forecasts of a super-media file, appended.
    void btnLoadChipClick();
    // "导出": the list as a text file, one entry a line.
    void btnSaveChipClick();

    QGroupBox *grpShot = nullptr;
    std::vector<QCheckBox *> chkShot; // hit counts 0 .. numbers per bet
    QLineEdit *edtMinVal = nullptr;
    QLineEdit *edtMaxVal = nullptr;
    QLineEdit *edtErrMinVal = nullptr;
    QLineEdit *edtErrMaxVal = nullptr;
    QListWidget *lstMT = nullptr;
    QLabel *lblMTInfo = nullptr;
    QPushButton *btnAddMedia = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDeleteMedia = nullptr;
    QPushButton *btnClearMedia = nullptr;
    QPushButton *btnLoadChip = nullptr;
    QPushButton *btnSaveChip = nullptr;

private:
    // The bet editor on Text: the edited text, or "" when cancelled or left empty.
    QString EditBet(const QString &text);
    void UpdateMediaInfo();
};

// Registers the window as the editor of "分组分布过滤".
void RegisterHitFBWindow();
