#include "ResultStatForm2.h"

#include "ui_ResultStatForm2.h"

#include "BetFile.h"
#include "BusyCursor.h"
#include "ChipResult.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "LocSelect.h"
#include "StatPage.h"
#include "StatWidgets.h"
#include "VqmFunc.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QChart>
#include <QDateTime>
#include <QSplitter>
#include <QTabBar>

TfrmResultStat2::TfrmResultStat2(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::TfrmResultStat2>())
{
    ui->setupUi(this);
    resize(760, 560);

    // The chart takes the larger share of the height above the table, also as the window grows,
    // and the splitter cannot squeeze it to a strip.
    ui->Chart1->setMinimumHeight(12 * fontMetrics().height());
    ui->Splitter1->setCollapsible(0, false);
    ui->Splitter1->setStretchFactor(0, 3);
    ui->Splitter1->setStretchFactor(1, 2);
    layout()->activate();
    const int height = ui->Splitter1->height();
    ui->Splitter1->setSizes({height * 3 / 5, height - height * 3 / 5});

    Chart1 = std::make_unique<TBarChart>(ui->Chart1);
    Chart1->Chart()->setTitle(QStringLiteral("分析图"));
    // No background picture behind the bars.
    Chart1->Chart()->setPlotAreaBackgroundVisible(false);

    // One page per metric; the page's caption names the metric counted.
    for (const QString &name : DistributionMetricNames())
        ui->pageStat->addTab(new QWidget, name);
    ui->pageStat->setCurrentIndex(0);
    ui->pageStat->setMaximumHeight(ui->pageStat->tabBar()->sizeHint().height());
    ui->webStat->Clear();
    FTemplateFile = TShareFunc::AppPathFile(QStringLiteral("Soft\\StatMod2.htm"));
    ui->LocSelect1->FrameClick();

    connect(ui->btnQuery, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnQueryClick(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->pageStat, &QTabWidget::currentChanged, this, [this] { RunGuarded([this] { pageStatChange(); }); });

    RunGuarded([this] { btnQueryClick(); });
}

TfrmResultStat2::~TfrmResultStat2() = default;

void TfrmResultStat2::btnQueryClick()
{
    FMetricName = ui->pageStat->tabText(ui->pageStat->currentIndex()).trimmed();
    const int id = TVqmFunc::MetricIdByName(FMetricName);
    if (id <= 0)
        return;
    TBusyCursor busy;
    if (!CountDistribution(id))
        return;
    ShowChart();
    ShowTable();
}

void TfrmResultStat2::pageStatChange()
{
    if (isVisible())
        btnQueryClick();
}

bool TfrmResultStat2::CountDistribution(int id)
{
    // The positions ticked now; a later change of the selector waits for the next refresh.
    FMask = ui->LocSelect1->GetMask();
    std::optional<TValueDistribution> counted;
    try {
        // A list without bets (a header that counts none among them) is not counted.
        if (TChipResult::ResultExists(AppSession(), false))
            counted = ::CountDistribution(AppSession().CurrentBets(), id, ParsePosMask(FMask),
                                          TVqmFunc::KindMasksFor(AppSession().BigCodeMin));
    } catch (const FileIO::EFileError &e) {
        // A damaged or unreadable bet file: said with its name, the chart and the page as they were.
        TShareFunc::ShowWarning(e.Message());
        return false;
    }
    if (!counted) {
        // Without bets the chart and the page stay as they were.
        TShareFunc::ShowWarning(QStringLiteral("投注结果为空，请先进行投注操作！"));
        return false;
    }
    FDistribution = *counted;
    return true;
}

void TfrmResultStat2::ClearChart()
{
    Chart1->Clear();
}

void TfrmResultStat2::ShowChart()
{
    ClearChart();
    Chart1->Chart()->setTitle(FMetricName + QStringLiteral("\n "));
    QList<qint64> counts;
    QStringList values;
    for (int v = FDistribution.MinValue; v <= FDistribution.MaxValue; ++v) {
        counts << FDistribution.CountOf(v);
        values << QString::number(v);
    }
    Chart1->Show(counts, values);
}

void TfrmResultStat2::ShowTable()
{
    try {
        if (WriteHtml(StatWorkFile(), BuildDistributionRows(FMetricName, FDistribution)))
            ui->webStat->SetHtml(FileIO::ReadText(StatWorkFile()));
    } catch (const std::exception &) {
        // A missing template or a work page that cannot be written: the previous page stays, and
        // the user learns why the table does not follow the chart.
        TShareFunc::ShowWarning(QStringLiteral("对不起，“%1”的统计表未能生成，表格中仍是之前的内容：\r\n%2")
                                    .arg(FMetricName, ExceptionText(std::current_exception())));
    }
}

bool TfrmResultStat2::WriteHtml(const QString &target, const QString &content)
{
    const QString page = FillDistributionPage(TShareFunc::LoadTextFile(FTemplateFile), FMetricName, content,
                                              QDateTime::currentDateTime());
    return TShareFunc::SaveTextFile(target, page);
}
