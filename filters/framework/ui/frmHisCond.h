#pragma once
// The history-condition generators: the user picks past draws or imported bets, chooses
// positions, runs or metric types, and the generator collects the condition lines each pick gives
// (asked of the condition window through IHisCond, or built here for positional lines). On OK the
// lines go back to the caller.

#include "FileBaseForm.h"
#include "FltInterfaces.h"
#include "LotteryRecords.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

// The check list of values of the page "固定位置", four columns.
class TShotCount2 : public QWidget
{
    Q_OBJECT
public:
    explicit TShotCount2(QWidget *parent = nullptr);
    // The entries become the numbers A .. B in decimal (none when B < A).
    void Fill(int A, int B);
    // Whether each entry is checked, in order.
    QList<bool> Checked() const;

    QListWidget *chkValue;
    QPushButton *lblAllSel;
    QPushButton *lblUnSel;
};

class TfrmHisCondBase : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmHisCondBase(QWidget *parent = nullptr);
    ~TfrmHisCondBase() override;

    QString Param;          // handed by the caller: the line prefix of the group generators
    TArrIssue Draws;        // the past draws listed
    QStringList Selection;  // the draws or bets picked for the current generation
    IHisCond *HisCond = nullptr; // the caller's condition window, for the one modal run
    QString TypeList;       // comma-separated entries handed by the caller
    QString ValueList;
    int StartPage = 0;      // the page of the generation settings shown first

    // The picked draws or bets, trimmed, one per line (CR LF), in list order.
    virtual void GetSelection(QString &text);
    // Reads the lines of an imported file into List.
    virtual void LoadBetFile(const QString &fileName, QStringList &list) = 0;
    // Appends the lines for Selection to Text as they come, so that what came before an error
    // still counts.
    virtual void GenerateLines(QString &text) = 0;
    virtual bool CanGenerate() { return true; }
    // Shows the caller's type and value lists and start page.
    virtual void ApplyParams() {}

    // Both issue boxes list the current lottery's issues, newest first: the upper box on the
    // issue before the current one, the lower box the default number of issues further back
    // (the oldest issue when the list is shorter).
    void FillIssueBoxes();
    // "刷新": the drawn issues of the range, newest first, unchecked.
    void RefreshDraws();
    // The lines of the result list without repeats (letter case ignored), each followed by CR LF.
    QString RemoveDuplicates() const;
    QStringList ResultLines() const;
    bool DeleteRepeats() const;
    void SetHelpContext(int helpContext);

protected:
    void FormShow() override;
    // Numbers per bet of zone A of the current lottery.
    static int CodeCount();

    QGroupBox *GroupBox1;

private:
    void btnLoadChipClick();
    void btnDeleteChipClick();
    void btnClearChipClick();
    void SetAllChecked(int tag);
    void btnRevCheckClick();
    void btnCreateFltClick();
    void btnOKClick();
    void UpdateChipInfo();
    void AddResult(const QString &text);

    QTabWidget *pageChip;
    QComboBox *cbxIssueMin;
    QComboBox *cbxIssueMax;
    QPushButton *btnQuery;
    QTreeWidget *lvwRec;
    QListWidget *lstChip;
    QLabel *lblChipListInfo;
    QPushButton *btnLoadChip;
    QPushButton *btnDeleteChip;
    QPushButton *btnClearChip;
    QPushButton *btnCheckAll;
    QPushButton *btnUnCheckAll;
    QPushButton *btnRevCheck;
    QPushButton *btnCreateFlt;
    QListWidget *lstFilter;
    QPushButton *btnClearFlt;
    QCheckBox *chkIsDelRepeatFlt;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnHelp;
    bool m_filled = false; // the issue boxes are filled when the window first shows
};

// The pages "固定位置" (which positions a line keeps) and "连续组合" (runs of consecutive positions).
class TfmHisCondGroupBase : public TfrmHisCondBase
{
    Q_OBJECT
public:
    explicit TfmHisCondGroupBase(QWidget *parent = nullptr);
    void LoadBetFile(const QString &fileName, QStringList &list) override;

protected:
    QTabWidget *cxPageControl1;
    TShotCount2 *ShotCount21;
    QComboBox *cbxRedCount;
};

// Lines asked of the condition window: by positions, by runs and by metric types and values.
class TfrmHisCondFace : public TfmHisCondGroupBase
{
    Q_OBJECT
public:
    explicit TfrmHisCondFace(QWidget *parent = nullptr);
    void ApplyParams() override;
    void GenerateLines(QString &text) override;
    static std::unique_ptr<TfrmHisCondBase> CreateWindow();

private:
    QComboBox *RzComboBox1;
    QCheckBox *RzCheckBox1;
    QListWidget *chkValue;
};

// Lines asked of the condition window for metric types over position masks: fixed positions,
// runs, or every choice of so many positions.
class Tfrmhiscondface2 : public TfrmHisCondBase
{
    Q_OBJECT
public:
    explicit Tfrmhiscondface2(QWidget *parent = nullptr);
    void LoadBetFile(const QString &fileName, QStringList &list) override;
    void ApplyParams() override;
    void GenerateLines(QString &text) override;
    static std::unique_ptr<TfrmHisCondBase> CreateWindow();

private:
    QComboBox *cbxRedType;
    QWidget *pnlRedBit;
    QGroupBox *chkgrpBit;
    QList<QCheckBox *> m_bits;
    QWidget *pnlRedCount;
    QComboBox *cbxRedCount;
    QComboBox *cbxFZType;
    QCheckBox *RzCheckBox1;
};

// Positional lines built here: the picked numbers with "**" for the positions left out and, if
// chosen, "*" for the digit left out.
class TfmHisCondDisComb : public TfmHisCondGroupBase
{
    Q_OBJECT
public:
    explicit TfmHisCondDisComb(QWidget *parent = nullptr);
    void GenerateLines(QString &text) override;
    static std::unique_ptr<TfrmHisCondBase> CreateWindow();

private:
    QGroupBox *Codemw;
    QList<QRadioButton *> m_digitModes;
};

// Creates a generator window without owner (the class's CreateWindow).
using THisCondWindowClass = std::function<std::unique_ptr<TfrmHisCondBase>()>;

// Runs a generator for the condition window HisCond. On OK Result holds the lines of the result
// list, each followed by CR LF (without repeats when the window's box says so); otherwise it is
// empty.
void ShowHisCondForm(const THisCondWindowClass &windowClass, IHisCond *HisCond, const QString &Param, QString &Result,
                     int StartPage, const QString &ValueList, const QString &TypeList, int HelpContext);
// The same for generators that build their lines themselves from the prefix Param.
void ShowHisCondGroupForm(const THisCondWindowClass &windowClass, const QString &Param, int HelpContext, QString &Result);
