#pragma once
// "容错助手": how one filter, or the whole filter set, would have scored the winning numbers of the
// draws of an issue range, as a trend, a distribution or a table, with the range the user may take
// over as the filter's own tolerance or as the total tolerance. The values are computed by the
// logic of FltErrAssistant.h; this window queries the draws and shows them.

#include "FltErrAssistant.h"
#include "StatForm.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TFilter;
class TFilterFactoryBase;

class TfrmFltErrAssistant : public TfrmStat
{
    Q_OBJECT
public:
    explicit TfrmFltErrAssistant(QWidget *parent = nullptr);
    ~TfrmFltErrAssistant() override;

    // One filter, prepared by the caller: every draw's full count of violated lines. On "返回设置"
    // the range "min-max" is returned and handed to the condition window captioned with the
    // filter's name; otherwise, and for a range without draws, "".
    static QString ShowForFilter(TFilter &Filter, const QString &Name, int HelpContext);
    // The whole filter set, prepared by the caller: every draw's total-tolerance sum. The range on
    // "返回设置", else "".
    static QString ShowForTotal(TFilterFactoryBase *Set = nullptr);

    // Any statistic of this window is the history in the current mode.
    int ShowStat(int Id) override;

    TFilter *Filter = nullptr;            // single mode; not owned
    TFilterFactoryBase *Set = nullptr;    // total mode; not owned
    int Mode = 1;                         // 1 single filter, 0 whole filter set
    TErrValues Values;                    // of the last computation
    QString Title;

    // "min-max" of the labels, or "" when they are empty.
    QString RangeText() const;

private:
    void SetUp(const QString &name, int helpContext);
    void LoadDraws(TArrIssue &draws);
    void ShowChart(bool trend);
    void btnOneFltOkClick();

    QLabel *lblFltMin;
    QLabel *lblFltMax;
    QLabel *lblFltAvg;
    QLabel *lblFltName;
    QPushButton *btnOneFltOk;
    QPushButton *btnClose;
    QPushButton *btnHelp;
    QTableWidget *dbgKJHis;
    int m_helpContext = 0;
};

// Installs the sample dialog and the tolerance assistant into the filter services the condition
// windows and the plug-ins' callback interface use (FltWindowServices); the program does so at
// start-up.
void InstallFltAssistants();
