/*
 * Builds the statistics frame. The constructor creates a chart with eight line series and one bar
 * series that share a category axis and a value axis, turns the statistic list into actions, and
 * wires the buttons and range keys to guarded commands. ShowStat splits by id: a table id fills
 * the template with rows and writes the work file, which ShowWorkPage reads back into the browser,
 * while a chart id clears the series, brings the chart into view and passes to DrawChart.
 * ChartShown decides whether printing and saving act on the chart or on the page.
 */
#include "StatForm.h"

#include "ui_StatForm.h"

#include "BusyCursor.h"
#include "ChartDepth.h"
#include "ChartLabels.h"
#include "CommandGuard.h"
#include "CommFilterBase.h"
#include "FileIO.h"
#include "PageView.h"
#include "StatActions.h"
#include "StatChart.h"
#include "StatPage.h"
#include "StatRange.h"
#include "StatWidgets.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QValueAxis>

namespace {

// The one message for every failed print; PrintShown shows it either as a warning or as an
// information.
const QString kPrintFailed = QStringLiteral("对不起，打印失败！\r\n可能您没有正确安装打印机！");

// The printer setup used until SetPrinterSetup replaces it: with ask false it accepts the printer
// as constructed, and with ask true it runs the print dialog and goes on only when the dialog is
// accepted.
bool DefaultPrinterSetup(QPrinter &printer, bool ask, QWidget *owner)
{
    if (!ask)
        return true;
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

// Shared by every instance of the frame; PrintShown calls it before each print.
TfrmStat::TPrinterSetup g_printerSetup = DefaultPrinterSetup;

// A failed print, carried to the one place that tells the user.
struct EPrintFailed {
};

} // namespace

void TfrmStat::SetPrinterSetup(TPrinterSetup setup)
{
    // An empty function brings the default back, so PrintShown never calls an empty setup.
    g_printerSetup = setup ? std::move(setup) : TPrinterSetup(DefaultPrinterSetup);
}

// Delegates to the frame constructor, then runs FormCreate, whose FillIssueRange needs the issue
// boxes that setupUi has already built.
TfrmStat::TfrmStat(QWidget *parent)
    : TfrmStat(parent, TNoFormCreate{})
{
    FormCreate();
}

TfrmStat::TfrmStat(QWidget *parent, TNoFormCreate)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::TfrmStat>())
{
    ui->setupUi(this);
    resize(663, 461);
    BuildChart();
    // TChartDepth gets the chart that BuildChart has just created, so BuildChart must run first.
    chartDepth = new TChartDepth(chart);

    // The statistics as actions, tagged with their ids, in list order.
    for (const TStatAction &def : StatActionList()) {
        auto *action = new QAction(def.Caption, this);
        action->setObjectName(def.Name);
        action->setData(def.Tag);
        action->setProperty("Category", def.Category);
        // A shortcut is set only when the list gives a key.
        if (!def.Key.isEmpty())
            action->setShortcut(QKeySequence(def.Key));
        addAction(action);
        actStat.append(action);
        // Only a nonzero tag wires the action to actStatExecute; an action tagged 0 is left for
        // the handlers attached by name below, or for none.
        if (def.Tag != 0)
            WireCommand(action, [this, action] { actStatExecute(action); });
    }
    // Finds the action by object name, wires it to the handler and lets the button trigger that
    // action, so the button and the shortcut run the same command.
    const auto key = [this](const char *name, void (TfrmStat::*handler)(), QAbstractButton *button) {
        QAction *action = StatAction(QString::fromLatin1(name));
        WireCommand(action, [this, handler] { (this->*handler)(); });
        connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    };
    key("actZoom", &TfrmStat::actZoomExecute, ui->btnZoom);
    key("actUnZoom", &TfrmStat::actUnZoomExecute, ui->btnUnZoom);
    key("actPri", &TfrmStat::actPriExecute, ui->btnPri);
    key("actNext", &TfrmStat::actNextExecute, ui->btnNext);

    // Each button runs its handler through RunGuarded; the handler lambda is copied into the
    // connection.
    const auto click = [this](QAbstractButton *button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { RunGuarded(handler); });
    };
    click(ui->btnQuery, [this] { btnQueryClick(); });
    // The three output buttons set FOutputMode (0 trend, 1 histogram, 2 value table) and then run
    // the query again.
    click(ui->btnChartZST, [this] { btnChartZSTClick(0); });
    click(ui->btnChartZFT, [this] { btnChartZSTClick(1); });
    click(ui->btnHtmlTable, [this] { btnChartZSTClick(2); });
    click(ui->btnChart3D, [this] { btnChart3DClick(); });
    click(ui->btnChartAxis, [this] { btnChartAxisClick(); });
    click(ui->btnClearBgImg, [this] { btnClearBgImgClick(); });
    click(ui->RzBitBtn1, [this] { RzBitBtn1Click(); });
    click(ui->btnPrint, [this] { btnPrintClick(); });
    click(ui->btnSave, [this] { btnSaveClick(); });
    // Both save buttons run the same save, which acts on whatever is in view.
    click(ui->RzToolButton1, [this] { btnSaveClick(); });

    ui->webStat->Clear();
}

void TfrmStat::FormCreate()
{
    // Defaults for the plain statistics window; "YYYYYYY" is the parameter that ShowStat passes to
    // a chart unless the chart is a whole-bet metric.
    FStatId = 0;
    FCaption = QStringLiteral("常规统计");
    FParam = QStringLiteral("YYYYYYY");
    FStatMin = 0;
    FStatMax = 0;
    FTemplate = StatTemplateFile();
    {
        // Every statistic reads the miss table, so it is brought up to date once here.
        TBusyCursor busy;
        dmLottery->RebuildMissStat(AppSession().Lottery.LotteryID, false);
    }
    FillIssueRange();
}

TfrmStat::~TfrmStat() = default;

void TfrmStat::BuildChart()
{
    chart = new QChart;
    chart->setTitle(QStringLiteral("分析图"));
    chart->legend()->hide();
    // Each line its own colour, for a legend tells lines apart by colour alone: the fourth is red
    // where the second is already blue (it is dotted too, but a legend shows no dashes).
    static const QColor presets[8] = {QColor(), Qt::blue, QColor(0, 255, 128), Qt::red,
                                      QColor(255, 128, 0), Qt::darkCyan, Qt::magenta, QColor(128, 128, 64)};
    for (int i = 0; i < 8; ++i) {
        auto *series = new QLineSeries;
        series->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        series->setPointsVisible(true);
        series->setMarkerSize(2);
        series->setPointLabelsVisible(true);
        // "@yPoint" labels each point with its own y value.
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        series->setPointLabelsColor(QColor(0, 0, 128));
        // Series1 keeps the theme's colour, so presets[0] is never read; Series2 gets a dotted
        // blue pen, and every later series takes presets[i].
        if (i == 1)
            series->setPen(QPen(Qt::blue, 1, Qt::DotLine));
        else if (i > 1)
            series->setColor(presets[i]);
        chart->addSeries(series);
        lineSeries.append(series);
    }
    // The single bar set of Series9 carries the histogram; the line series carry trends and their
    // companions.
    Series9 = new QBarSeries;
    Series9->setObjectName(QStringLiteral("Series9"));
    barSet = new QBarSet(QString());
    barSet->setColor(QColor(255, 128, 0));
    Series9->append(barSet);
    Series9->setLabelsVisible(true);
    chart->addSeries(Series9);

    // Lines over the issues, bars over their values: one axis that labels every n-th of them.
    issueAxis = new QCategoryAxis;
    issueAxis->setGridLineVisible(false);
    auto *left = new QValueAxis;
    chart->addAxis(issueAxis, Qt::AlignBottom);
    chart->addAxis(left, Qt::AlignLeft);
    // Every one of the nine series is attached to both axes, so lines and bars share one scale;
    // this must follow addAxis.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(issueAxis);
        series->attachAxis(left);
    }
    KeepLabelsFitted(chart);
    SetViewChart(ui->Chart1, chart);
    ui->Chart1->setRenderHint(QPainter::Antialiasing);
    // The browser is in view at first; ShowStat and the Show methods switch between the two.
    ui->Chart1->hide();
}

QAction *TfrmStat::StatAction(const QString &name) const
{
    // Linear search by object name; the first match wins, and nullptr comes back when no action
    // has that name.
    for (QAction *action : actStat)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

bool TfrmStat::SelectStat(int Id)
{
    // The first action carrying Id wins; SetStatCaption also resets FCondition to the caption, and
    // nothing is shown yet.
    for (QAction *action : actStat) {
        if (action->data().toInt() == Id) {
            FStatId = Id;
            SetStatCaption(action->text());
            return true;
        }
    }
    return false;
}

void TfrmStat::FillIssueRange()
{
    FillIssueRangeBoxes(AppSession().Lottery.LotteryID, ui->cbxIssueMin, ui->cbxIssueMax);
}

int TfrmStat::ShowStat(int Id)
{
    FStatId = Id;
    // The range is checked before anything is cleared or written, so a range that fails the check
    // leaves the page and the chart as they were.
    CheckIssueRangeOrder(ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    TBusyCursor busy;
    // For example, Id 30 builds a table page, while Id 10007 clears the series and draws indicator
    // 7.
    if (Id < kFirstChartId) {
        // The page is written once, in place: template head, rows, template tail.
        const TStatTemplate pageTemplate = SplitStatTemplate(TShareFunc::LoadTextFile(FTemplate), FCaption);
        THtmlRows page;
        page << pageTemplate.Head;
        THtmlRows unused;
        // When the template has no place for content, the rows go into a buffer that is thrown
        // away, so the page holds only head and tail, yet BuildRows still runs.
        BuildRows(Id, pageTemplate.HasContent ? page : unused);
        page << pageTemplate.Tail;
        TShareFunc::SaveTextFile(StatWorkFile(), page.Take());
        ShowWorkPage();
    } else {
        for (QLineSeries *series : lineSeries)
            series->clear();
        // Stale points and bars are removed before the chart comes into view.
        barSet->remove(0, barSet->count());
        ui->webStat->hide();
        ui->Chart1->show();
        // Whole-bet metrics: the common filter's charts take no parameter and no condition.
        const bool wholeBet = !CommFilterName().isEmpty() && FCaption.contains(CommFilterName());
        DrawChart(Id - kFirstChartId, wholeBet ? QString() : FParam, wholeBet ? QString() : FCondition);
    }
    return 0;
}

void TfrmStat::BuildRows(int Id, THtmlRows &rows)
{
    // Miss rows are loaded only for statistics that need them; the draws are then cut to the range
    // named by the two issue boxes.
    const std::shared_ptr<const TDrawHistory> history =
        dmLottery->DrawHistory(AppSession().Lottery.LotteryID, StatNeedsMissRows(Id));
    const TStatDraws in =
        StatDrawsOf(*history, AppSession().Lottery.RuleA, ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    if (Id == kMatchTableId)
        BuildMatchRows(in, rows);
    else
        BuildStatRows(Id, in, rows);
}

void TfrmStat::ShowWorkPage()
{
    // Read back as written (GBK), so the page shown is the page saved; the browser would not load
    // the same file name again.
    ui->webStat->SetHtml(FileIO::ReadText(StatWorkFile()));
    ui->Chart1->hide();
    ui->webStat->show();
}

bool TfrmStat::ChartShown() const
{
    // isHidden tests the widget's own flag, so the answer holds even while the window itself is
    // not on screen.
    return !ui->Chart1->isHidden();
}

void TfrmStat::btnQueryClick()
{
    // The template is looked up again on each query; an empty condition falls back to the caption.
    FTemplate = StatTemplateFile();
    if (FCondition.isEmpty())
        FCondition = FCaption;
    ShowStat(FStatId);
}

void TfrmStat::actStatExecute(QAction *action)
{
    SetStatCaption(action->text());
    ShowStat(action->data().toInt());
}

void TfrmStat::btnChartZSTClick(int tag)
{
    FOutputMode = tag;
    btnQueryClick();
}

void TfrmStat::btnChart3DClick()
{
    chartDepth->SetShown(ui->btnChart3D->isChecked());
    // Turning the 3-D view on or off is followed by applying the grid-line toggle again.
    btnChartAxisClick();
}

void TfrmStat::btnChartAxisClick()
{
    // Only the vertical axes follow the grid-line toggle.
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
        axis->setGridLineVisible(ui->btnChartAxis->isChecked());
}

void TfrmStat::btnClearBgImgClick()
{
    chart->setPlotAreaBackgroundVisible(false);
    // Both the visibility and the brush are cleared, so the plot area stays plain.
    chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
}

void TfrmStat::MoveRange(int key)
{
    // The new indexes come from both boxes and the length of the upper list; setting them and
    // querying again redraws the range.
    const TIssueRange moved = MoveIssueRange({ui->cbxIssueMin->currentIndex(), ui->cbxIssueMax->currentIndex()},
                                             static_cast<TRangeKey>(key), ui->cbxIssueMax->count());
    ui->cbxIssueMin->setCurrentIndex(moved.Min);
    ui->cbxIssueMax->setCurrentIndex(moved.Max);
    btnQueryClick();
}

void TfrmStat::actZoomExecute()
{
    MoveRange(int(TRangeKey::Zoom));
}

void TfrmStat::actUnZoomExecute()
{
    MoveRange(int(TRangeKey::UnZoom));
}

void TfrmStat::actPriExecute()
{
    MoveRange(int(TRangeKey::Pri));
}

void TfrmStat::actNextExecute()
{
    MoveRange(int(TRangeKey::Next));
}

void TfrmStat::PrintShown(bool warn)
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (ChartShown()) {
            // A chart prints on the printer as set up without asking; returning false cancels
            // silently.
            if (!g_printerSetup(printer, false, this))
                return;
            QPainter painter;
            if (!painter.begin(&printer))
                throw EPrintFailed{};
            // The chart widget is rendered into the whole printable viewport.
            ui->Chart1->render(&painter, QRectF(painter.viewport()));
            if (!painter.end())
                throw EPrintFailed{};
        } else {
            // A page asks through the dialog first; a cancel returns without any message.
            if (!g_printerSetup(printer, true, this))
                return;
            if (!printer.isValid())
                throw EPrintFailed{};
            // A failed print call or a printer left in its error state counts as a failure.
            if (!ui->webStat->Print(&printer) || printer.printerState() == QPrinter::Error)
                throw EPrintFailed{};
        }
    } catch (const EPrintFailed &) {
        if (warn)
            TShareFunc::ShowWarning(kPrintFailed);
        else
            TShareFunc::ShowInfo(kPrintFailed);
    }
}

void TfrmStat::RzBitBtn1Click()
{
    // This button reports a failed print as a warning, btnPrint as an information.
    PrintShown(true);
}

void TfrmStat::btnPrintClick()
{
    PrintShown(false);
}

void TfrmStat::btnSaveClick()
{
    if (ChartShown()) {
        const QString name = SelectSaveFile(QStringLiteral("位图文件(*.bmp)|*.bmp"), AppSession().WorkFiles[wfUserDir], QString(),
                                            QStringLiteral("bmp"));
        // An empty name means the save dialog was cancelled, and nothing is written.
        if (name.isEmpty())
            return;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The chart is grabbed at its current on-screen size and written to the file in one atomic
        // step.
        ui->Chart1->grab().save(&buffer, "BMP");
        FileIO::WriteBytesAtomic(name, bytes);
    } else {
        const QString name = SelectSaveFile(QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"), AppSession().WorkFiles[wfUserDir],
                                            QString(), QStringLiteral("htm"));
        if (name.isEmpty())
            return;
        // The page is saved by copying the work file as it stands.
        FileIO::CopyFileAtomic(StatWorkFile(), name);
    }
}
