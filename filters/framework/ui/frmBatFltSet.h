#pragma once
// "批量过滤助手设置": the sample the batch-filter assistant fits a window's ranges to. The user
// takes the draws of an issue range or a list of bets imported or typed in, chooses whether
// outliers are dropped and the share of the sample a range must cover. RunSampleDialog fills a
// TBatFltSet from it; the filter then rewrites its lines (TFilter::BatchFit).

#include "FileBaseForm.h"
#include "Filter.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;

class TfrmBatFltSetBase : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmBatFltSetBase(QWidget *parent = nullptr);
    ~TfrmBatFltSetBase() override;

    // The sample lines confirmed by OK, CR LF separated.
    QString SampleText;
    // The issue of each confirmed sample line taken from the draw page; empty for the bet list.
    QStringList SampleIssues;

    // The sample lines of the page shown (each followed by CR LF), and the issue of each line drawn
    // from the history into Issues; an empty sample is told to the user.
    virtual void GetSamples(QString &text, QStringList *issues = nullptr);
    // Reads a bet file's text lines into List; a file that cannot be read gives none.
    virtual void LoadBetFile(const QString &fileName, QStringList &list) = 0;

    // The two issue boxes: every issue of the current lottery, newest first; the upper box on the
    // issue before the current one, the lower one the default number of issues further back.
    void FillIssueBoxes();
    // The draws of the range with a result, newest first while the boxes are in order and oldest
    // first when they are crossed.
    void RefreshDraws();
    // The range of the boxes, the smaller issue first.
    void GetIssueRange(QString &issueFrom, QString &issueTo) const;
    // The outlier box and the share in percent.
    bool DeleteSup() const;
    int OverlayRate() const;

protected:
    void btnOKClick();
    void btnLoadChipClick();
    void btnInput1Click();
    void btnDeleteChipClick();
    void btnClearChipClick();
    void UpdateChipInfo();
    // Descendants add their notes below the settings.
    QVBoxLayout *m_notes = nullptr;

private:
    QCheckBox *chkDeleteSup;
    QSpinBox *edtOverlayRate;
    QTabWidget *pageChip;
    QTableWidget *grdIssue;
    QComboBox *cbxIssueMin;
    QComboBox *cbxIssueMax;
    QPushButton *btnRefreshKj;
    QListWidget *lstChip;
    QLabel *lblChipListInfo;
    QPushButton *btnLoadChip;
    QPushButton *btnInput1;
    QPushButton *btnDeleteChip;
    QPushButton *btnClearChip;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *Button1;
    QStringList m_drawIssues; // the issue of each row of grdIssue
};

// The dialog in use: bet files are text files of this program.
class TfrmBatFltSet : public TfrmBatFltSetBase
{
    Q_OBJECT
public:
    explicit TfrmBatFltSet(QWidget *parent = nullptr);
    void LoadBetFile(const QString &fileName, QStringList &list) override;
    // A new dialog without owner.
    static std::unique_ptr<TfrmBatFltSetBase> CreateWindow();
};

// Creates a sample dialog (the class's CreateWindow).
using TBatFltSetWindowClass = std::function<std::unique_ptr<TfrmBatFltSetBase>()>;

// Runs the dialog modally. On OK the record gets the samples with their issues, the outlier flag,
// the share (the spin value / 100), the issue range and one empty bet entry per sample: True. On
// Cancel the record is untouched: False.
bool RunSampleDialog(const TBatFltSetWindowClass &windowClass, TBatFltSet &set);
// The same with TfrmBatFltSet: what the condition windows' sampleDialog service runs.
bool RunSampleDialog(TBatFltSet &set);
