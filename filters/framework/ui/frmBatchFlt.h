#pragma once
// The batch filtering windows: "批量过滤" runs a list of plan files (".chp" bet plans or ".flt"
// condition files) plan by plan over the current bets; "批量批量方案过滤" runs a list of batch
// lists (".zcb") bet by bet. Both hold the list with its may-err check marks, the batch
// tolerance, the list files and the way to the matching validation window.

#include "BatchFlt.h"
#include "BatchFltRun.h"
#include "FileBaseForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class TfrmBatchValidateBase;

class TfrmBaseBatchFlt : public TfrmFileBase
{
    Q_OBJECT
public:
    // Filled from the list by CollectPlans before every run or validation.
    TArrFltProject Plans;

    // Runs the batch over the current bets; Message is what "批量过滤" then shows.
    virtual void RunBatch(QString &Message) = 0;
    // Empty on success, else the reason.
    void CollectPlans(QString &Message);
    // A list file in place of the list and the tolerance (nothing happens when it does not exist).
    void LoadList(const QString &fileName);
    // The list, with the tolerance line while the tolerance is on.
    void SaveList(const QString &fileName);
    // The files chosen in "添加文件", in their order; a file listed already is added again only
    // when the user says so.
    void AddFiles(const QStringList &names);

    // Range of the tolerance: the boxes while it is on, else 0-0.
    TBatchRange Range() const;

    QTabWidget *pageFlt = nullptr;
    QWidget *tabFilter = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *lstFileList = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblFileCount = nullptr;
    QPushButton *btnAddFile = nullptr;
    QPushButton *btnDeleteFile = nullptr;
    QPushButton *btnDeleteAll = nullptr;
    QPushButton *btnMoveUp = nullptr;
    QPushButton *btnMoveDown = nullptr;
    QPushButton *rzselectall = nullptr;
    QPushButton *btnFltValidate = nullptr;
    QCheckBox *chkCanErr = nullptr;
    QSpinBox *edtCanErr1 = nullptr;
    QSpinBox *edtCanErr2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnHelp = nullptr;

Q_SIGNALS:
    // Just before the run replaces the current bet file (the undo copy).
    void ReplacingCurrent();
    // A run that got past its checks ended, written or not: the bets are shown again.
    void RunEnded();

protected:
    // The kinds of file of a window: the entries' dialog filter, the list files' filter and
    // extension, and the remembered list (a WorkFiles index).
    struct TFileKinds
    {
        QString EntryFilter;
        QString ListFilter;
        QString ListExt;
        int Remembered;
    };
    TfrmBaseBatchFlt(QWidget *parent, const QString &name, const QString &caption, const TFileKinds &kinds);

    // The window's validation window, owned by this one.
    virtual TfrmBatchValidateBase *CreateValidateWindow() = 0;
    // What the validation window gets as tolerance.
    virtual void ValidationTolerance(bool &on, int &min, int &max) const;
    // The files the runs read and write: the current bets (expanded first in a scratch copy when
    // "SYSTEM"/"UncombineBeforeFlt" asks for it), the current and the removed-bets file.
    static QString SourceFile();
    // Runs Run over the current bets with the collected plans and the tolerance, the progress
    // window open; then RunEnded.
    void RunOverCurrent(TBatchRun run, QString &Message);

    void FormShow() override;
    void done(int result) override;

    // Checks every entry, or (Invert) turns every check mark over.
    void CheckAll(bool invert);
    // A button of the window's own, below the list's buttons.
    void AddSideButton(QPushButton *button);

    int m_helpContext = 0;

private:
    void BuildControls();
    void RefreshCount();
    void MoveCurrent(int step);
    void btnAddFileClick();
    void btnDeleteFileClick();
    void btnDeleteAllClick();
    void btnLoadClick();
    void btnSaveClick();
    void btnFltValidateClick();
    void btnOKClick();

    TFileKinds m_kinds;
    QVBoxLayout *m_side = nullptr;
};

class TfrmBatchFlt : public TfrmBaseBatchFlt
{
    Q_OBJECT
public:
    explicit TfrmBatchFlt(QWidget *parent = nullptr);

    // Plan by plan over the current bet file; kept bets back into it, removed ones into the
    // removed-bets file.
    void RunBatch(QString &Message) override;

    QPushButton *btnCheckAll = nullptr; // "全选"
    QPushButton *btnInvert = nullptr;   // "反选"

protected:
    TfrmBatchValidateBase *CreateValidateWindow() override;
    void ValidationTolerance(bool &on, int &min, int &max) const override;
};

class TfrmBatBatFlt : public TfrmBaseBatchFlt
{
    Q_OBJECT
public:
    explicit TfrmBatBatFlt(QWidget *parent = nullptr);

    // Bet by bet, every list prepared first; kept bets back into the current bet file, removed
    // ones into the removed-bets file.
    void RunBatch(QString &Message) override;

protected:
    TfrmBatchValidateBase *CreateValidateWindow() override;
};
