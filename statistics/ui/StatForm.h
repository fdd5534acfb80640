#pragma once
// "数据统计": the frame of every window that shows the draw history as HTML tables or as indicator
// charts (the assistants, the draw-statistics window). It holds the issue range with its four keys,
// the statistics as actions whose tag is the statistic id, a browser and a chart over one area,
// printing and saving of either. A table page is its template filled and written to the work file
// "Soft/~temp.htm" of the account's data folder, which the browser then shows. The program creates only
// descendants; each overrides ShowStat.

#include "FileBaseForm.h"
#include "FltInterfaces.h"
#include "StatTables.h"

#include <QList>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStat;
}
class QAction;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QComboBox;
class QLineSeries;
class QPrinter;
class TChartDepth;
struct TChartResult;

class TfrmStat : public TfrmFileBase
{
    Q_OBJECT
public:
    explicit TfrmStat(QWidget *parent = nullptr);
    ~TfrmStat() override;

    // Shows statistic Id: a table page below 10000, the chart of the indicator Id − 10000 from it
    // on. Returns 0. A table that fails to build (a draw that does not read, a database error) or a
    // missing template raises to the caller; the work file is then left as it was. So does a
    // reversed issue range (EIssueRangeReversed), which selects no draw.
    virtual int ShowStat(int Id);
    // Makes the first statistic action tagged Id the one shown (its caption with it); false when no
    // action carries Id.
    bool SelectStat(int Id);
    // The two issue lists: every issue of the current lottery, the range ending with the issue
    // before the current one and holding "DefaultIssues" issues.
    void FillIssueRange();
    // Computes indicator ChartId over the range and shows it as FOutputMode asks: a trend chart, a
    // histogram or a value table. A parameter the chart cannot read shows nothing. A draw or a
    // number that does not read raises to the caller.
    void DrawChart(int ChartId, const QString &Param, const QString &Condition);
    // The value a condition window gives each draw (chart 20000) and the match it reports for each
    // draw (table 30); kept for as long as the window lives. Null leaves the interface as it is.
    void SetHelpIntf(std::shared_ptr<IHelp> Help);
    void SetHtmlIntf(std::shared_ptr<IHtml> Html);

    // The statistic actions in list order (the range keys among them).
    const QList<QAction *> &StatActions() const { return actStat; }
    QAction *StatAction(const QString &name) const;

    // How a print gets its printer: Ask is true for a page (the print dialog), false for a chart
    // (the default printer). False cancels. Tests point the printer at a file.
    using TPrinterSetup = std::function<bool(QPrinter &printer, bool ask, QWidget *owner)>;
    static void SetPrinterSetup(TPrinterSetup setup);

protected:
    // The frame without the statistics window's own creation (its caption, parameter, template,
    // the miss table brought up to date and the issue range): for windows that prepare themselves.
    struct TNoFormCreate {};
    TfrmStat(QWidget *parent, TNoFormCreate);

    void btnQueryClick();
    void actStatExecute(QAction *action);
    void btnChartZSTClick(int tag);
    void btnChart3DClick();
    void btnChartAxisClick();
    void btnClearBgImgClick();
    void RzBitBtn1Click();
    void btnPrintClick();
    void btnSaveClick();
    void actZoomExecute();
    void actUnZoomExecute();
    void actPriExecute();
    void actNextExecute();

    // Appends the rows of table Id over the range of the issue lists.
    virtual void BuildRows(int Id, THtmlRows &rows);
    // The browser shows the page of the work file; the chart goes out of view.
    void ShowWorkPage();
    // True while the chart, not the browser, is in view.
    bool ChartShown() const;
    // The three outputs of a chart computation.
    void ShowTrend(const TChartResult &chart);
    void ShowHistogram(const TChartResult &chart);
    void ShowValueTable(const TChartResult &chart);
    // A statistic chosen by its caption: the value column of its value table is headed by it too.
    void SetStatCaption(const QString &caption);
    // The x labels of a trend (a point per label) or of a histogram (a bar per label), every n-th
    // shown where they do not all fit; the value axis over Lo..Hi on whole numbers. The labels are
    // fitted to the plot again when it changes size.
    void ShowPointLabels(const QStringList &labels);
    void ShowValueRange(int lo, int hi);

    std::shared_ptr<IHelp> FHelp;
    std::shared_ptr<IHtml> FHtml;
    QString FCaption;
    int FStatId = 0;
    QString FParam;
    QString FCondition;
    int FStatMin = 0;
    int FStatMax = 0;
    int FChangeMin = 0;
    int FChangeMax = 0;
    double FChangeAvg = 0;
    double FStatAvg = 0;
    QString FTemplate;
    int FOutputMode = 0; // 0 trend chart, 1 histogram, 2 value table
    TArrStatRec FRows;

    std::unique_ptr<Ui::TfrmStat> ui;
    QList<QAction *> actStat;
    QChart *chart = nullptr;
    QList<QLineSeries *> lineSeries; // Series1 .. Series8
    QBarSeries *Series9 = nullptr;
    QBarSet *barSet = nullptr;
    TChartDepth *chartDepth = nullptr; // the 3-D view of the chart
    QCategoryAxis *issueAxis = nullptr;

private:
    void BuildChart();
    void FormCreate();
    // The rows of the match table 30 over the range, from FHtml.
    void BuildMatchRows(const TStatDraws &in, THtmlRows &rows);
    void MoveRange(int key); // a TRangeKey
    // Prints the chart or the page; a failure is told with the printing message as a warning or
    // as an information.
    void PrintShown(bool warn);
};
