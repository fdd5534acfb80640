#include "MTStatForm.h"
#include "ui_MTStatForm.h"

#include "ChartLabels.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "InputForm.h"
#include "ProgressForm.h"
#include "QueryTableModel.h"
#include "StatRange.h"
#include "StatWidgets.h"
#include "ZcMedia.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineSeries>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QValueAxis>

#include <algorithm>
#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFormName = QStringLiteral("frmMTStat");

// The lines of a CR LF list; the line end after the last entry makes no entry.
QStringList Lines(const QString &list)
{
    if (list.isEmpty())
        return {};
    QStringList lines = list.split(kCrLf);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each column at its own width, widened to its title and its widest value: issues, draws and
// prizes show whole, also in a larger font.
void FitColumns(QTableView *grid, const TQueryTableModel *model)
{
    for (int c = 0; c < model->Columns().size(); ++c) {
        grid->resizeColumnToContents(c);
        grid->setColumnWidth(c, std::max(model->Columns().at(c).Width, grid->columnWidth(c)));
    }
}

void ShowGrid(QTableView *grid, TQueryTableModel *model)
{
    grid->setModel(model);
    FitColumns(grid, model);
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, model] { FitColumns(grid, model); });
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

void FillCombo(QComboBox *box, const QStringList &items, int selected)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(selected);
}

} // namespace

TfrmMTStat::TfrmMTStat(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::frmMTStat>())
    , qryMT(new TQueryTableModel(TZcMedia::IssueColumns(), this))
    , qryMTCompany(new TQueryTableModel(TZcMedia::CompanyColumns(), this))
    , qrySupMT(new TQueryTableModel(TZcMedia::SummaryColumns(), this))
    , Series1(new QLineSeries(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own on the task bar, but closing the main window still ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ShowGrid(ui->grdMTIssue, qryMT);
    ShowGrid(ui->grdMTCompany, qryMTCompany);
    ShowGrid(ui->DBGridEh1, qrySupMT);
    // The lists are filled after the boxes were first shown: each box follows its items.
    for (QComboBox *box : ListBoxes())
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // Titles in the window's font: Qt Charts measures a rotated title in its own default font and
    // elides a Chinese one to nothing.
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("命中号码个数走势图"));
    chart->setTitleFont(font());
    chart->legend()->hide();
    Series1->setName(QStringLiteral("一赔"));
    // Each record a marked point with its hits written above it where there is room: a record of
    // one issue has no line to show it.
    Series1->setPointsVisible(true);
    Series1->setMarkerSize(2);
    Series1->setPointLabelsFormat(QStringLiteral("@yPoint"));
    Series1->setPointLabelsColor(QColor(0, 0, 128));
    chart->addSeries(Series1);
    // Points over the issues, as the other trends; hits are counts, ticked on whole numbers.
    auto *axisX = new QCategoryAxis;
    axisX->setGridLineVisible(false);
    auto *axisY = new QValueAxis;
    SetCountAxis(axisY, 0, 1);
    axisY->setTitleText(QStringLiteral("命中号码个数"));
    axisY->setTitleFont(font());
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    Series1->attachAxis(axisX);
    Series1->attachAxis(axisY);
    SetViewChart(ui->DBChart1, chart);
    ui->DBChart1->setRenderHint(QPainter::Antialiasing);
    // As many issues and hit counts labelled as the plot has room for.
    KeepLabelsFitted(chart);

    const auto changed = &QComboBox::currentIndexChanged;
    ConnectGuarded(ui->cbxIssue, changed, this, [this] { cbxIssueChange(); });
    ConnectGuarded(ui->cbxSortIssue, changed, this, [this] { cbxIssueChange(); });
    for (QComboBox *box : {ui->cbxBetName, ui->cbxIssueMin, ui->cbxIssueMax, ui->cbxSortCompany})
        ConnectGuarded(box, changed, this, [this] { cbxBetNameChange(); });
    ConnectGuarded(ui->btnStatCompany, &QPushButton::clicked, this, [this] { btnStatCompanyClick(); });
    ConnectGuarded(ui->btnCalcAll, &QPushButton::clicked, this, [this] { btnCalcAllClick(); });
    ConnectGuarded(ui->btnSupStat, &QPushButton::clicked, this, [this] { btnSupStatClick(); });
    ConnectGuarded(ui->cbxSortSup, changed, this, [this] { btnSupStatClick(); });
    for (QCheckBox *box : {ui->chkIssueFlt, ui->chkBonusFlt, ui->chkTimesFlt, ui->chkCountFlt})
        ConnectGuarded(box, &QCheckBox::toggled, this, [this, box] { chkIssueFltClick(box); });
    ConnectGuarded(ui->btnSaveToFltMod, &QPushButton::clicked, this, [this] { btnSaveToFltModClick(); });
}

TfrmMTStat::~TfrmMTStat() = default;

TfrmMTStat *TfrmMTStat::ShowSingle()
{
    TfrmMTStat *window = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == kFormName && (window = qobject_cast<TfrmMTStat *>(top)))
            break;
    }
    if (!window) {
        window = new TfrmMTStat;
        window->setObjectName(kFormName);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void TfrmMTStat::showEvent(QShowEvent *event)
{
    // A window restored from the task bar is no new opening: lists and selections stay.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    TfrmBase::showEvent(event);
}

void TfrmMTStat::FormShow()
{
    const int id = AppSession().Lottery.LotteryID;
    RunGuarded([&] {
        const QStringList issues = Lines(dmLottery->ListIssues(id));
        const QString today = dmLottery->GetIssueByDate(id);
        const QStringList names = Lines(TZcMedia::MediaNames(*dmLottery, id));
        // Filling the lists is no choice of the user: the grids stay empty until one is made.
        const QSignalBlocker b1(ui->cbxIssue), b2(ui->cbxIssueMin), b3(ui->cbxIssueMax), b4(ui->cbxBetName);
        FillCombo(ui->cbxIssue, issues, static_cast<int>(issues.indexOf(today)));
        const int oldest = static_cast<int>(issues.size()) - 1;
        FillCombo(ui->cbxIssueMin, issues, oldest);
        FillCombo(ui->cbxSupIssueMin, issues, oldest);
        FillCombo(ui->cbxIssueMax, issues, issues.isEmpty() ? -1 : 0);
        FillCombo(ui->cbxSupIssueMax, issues, issues.isEmpty() ? -1 : 0);
        FillCombo(ui->cbxBetName, names, names.isEmpty() ? -1 : 0);
    });
    FitToFont();
    Score(false);
}

QList<QComboBox *> TfrmMTStat::ListBoxes() const
{
    return {ui->cbxIssue, ui->cbxIssueMin, ui->cbxIssueMax, ui->cbxSupIssueMin, ui->cbxSupIssueMax, ui->cbxBetName};
}

void TfrmMTStat::FitToFont()
{
    // A box's own least width is measured once, in the font it had then; a crowded row would cut
    // its issue. Each box is kept as wide as its widest entry, the grids' columns as their values.
    for (QComboBox *box : ListBoxes())
        box->setMinimumWidth(box->sizeHint().width());
    FitColumns(ui->grdMTIssue, qryMT);
    FitColumns(ui->grdMTCompany, qryMTCompany);
    FitColumns(ui->DBGridEh1, qrySupMT);
}

void TfrmMTStat::changeEvent(QEvent *event)
{
    TfrmBase::changeEvent(event);
    // Not before the controls exist.
    if (event->type() == QEvent::FontChange && ui->cbxIssue)
        FitToFont();
}

void TfrmMTStat::Score(bool recount)
{
    RunGuarded([&] {
        TMediaScoreRun run;
        {
            const std::shared_ptr<IProgress> progress = CreateProgressDialog();
            run = recount ? TZcMedia::RecountMatchNums(*dmLottery, AppSession().Lottery.LotteryID, *progress)
                          : TZcMedia::UpdateMatchNums(*dmLottery, AppSession().Lottery.LotteryID, *progress);
        }
        if (!run.Succeeded())
            TShareFunc::ShowWarning(QStringLiteral("历史媒体数据统计未能全部完成：%1 条媒体推荐的命中个数没有保存。")
                                        .arg(run.Failed)
                                    + kCrLf + run.LastError);
    });
}

void TfrmMTStat::cbxIssueChange()
{
    RunGuarded([this] {
        const QString issue = ui->cbxIssue->currentText();
        ui->lblResult->setText(dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, issue, 0, false));
        const TSqlText q = TZcMedia::IssueQuery(AppSession().Lottery.LotteryID, issue, ui->cbxSortIssue->currentIndex(),
                                                ui->chkDescIssue->isChecked());
        qryMT->Open(dmLottery->conShare, q.Sql, q.Params);
    });
}

void TfrmMTStat::OpenCompany()
{
    const TSqlText q = TZcMedia::CompanyQuery(AppSession().Lottery.LotteryID, ui->cbxBetName->currentText(),
                                              ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText(),
                                              ui->cbxSortCompany->currentIndex(), ui->chkDescCompany->isChecked());
    qryMTCompany->Open(dmLottery->conShare, q.Sql, q.Params);
}

void TfrmMTStat::cbxBetNameChange()
{
    RunGuarded([this] { OpenCompany(); });
}

void TfrmMTStat::btnStatCompanyClick()
{
    try {
        OpenCompany();
        const TMediaHitSummary s = FillHitChart();
        ui->lblShot1->setText(s.HitRange());
    } catch (const EIssueRangeReversed &) {
        // The user's range is named as it stands; the list, chart and ranges stay.
        throw;
    } catch (const std::exception &) {
        TShareFunc::ShowWarning(QStringLiteral("统计汇总是出错，可能数据为空！"));
    }
}

TMediaHitSummary TfrmMTStat::FillHitChart()
{
    const TMediaHitSummary s = TZcMedia::SummariseHits(*qryMTCompany);
    QStringList labels;
    QList<int> hits;
    s.Trend(labels, hits);
    QList<QPointF> points;
    points.reserve(hits.size());
    for (int i = 0; i < hits.size(); ++i)
        points << QPointF(i, hits.at(i));
    Series1->replace(points);
    QChart *chart = ui->DBChart1->chart();
    for (QAbstractAxis *axis : Series1->attachedAxes()) {
        if (auto *issues = qobject_cast<QCategoryAxis *>(axis))
            SetPointLabels(chart, issues, labels);
        else if (auto *counts = qobject_cast<QValueAxis *>(axis))
            SetCountAxis(counts, 0, std::max(s.HitMax + 1, 1));
    }
    FitChartLabels(chart);
    ui->lblBonusFW->setText(s.BonusRange());
    return s;
}

void TfrmMTStat::btnCalcAllClick()
{
    Score(true);
}

void TfrmMTStat::btnSupStatClick()
{
    TMediaSummaryFilter f;
    f.LotteryID = AppSession().Lottery.LotteryID;
    f.IssueRange = ui->chkIssueFlt->isChecked();
    f.IssueMin = ui->cbxSupIssueMin->currentText();
    f.IssueMax = ui->cbxSupIssueMax->currentText();
    f.Bonus = {ui->chkBonusFlt->isChecked(), double(ui->edtBonusMin->value()), double(ui->edtBonusMax->value())};
    f.Times = {ui->chkTimesFlt->isChecked(), double(ui->edtTimesMin->value()), double(ui->edtTimesMax->value())};
    f.Count = {ui->chkCountFlt->isChecked(), double(ui->edtCountMin->value()), double(ui->edtCountMax->value())};
    f.SortIndex = ui->cbxSortSup->currentIndex();
    f.Descending = ui->chkDescSup->isChecked();
    RunGuarded([&] {
        const TSqlText q = TZcMedia::SummaryQuery(f);
        qrySupMT->Open(dmLottery->conShare, q.Sql, q.Params);
    });
}

void TfrmMTStat::chkIssueFltClick(QCheckBox *box)
{
    const QList<QWidget *> siblings = box->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : siblings) {
        if (w != box && !qobject_cast<QLabel *>(w))
            w->setEnabled(box->isChecked());
    }
}

void TfrmMTStat::btnSaveToFltModClick()
{
    if (!qrySupMT->Active()) {
        TShareFunc::ShowWarning(QStringLiteral("请先点击“统计汇总”，再保存为模板！"));
        return;
    }
    QString name;
    if (!QueryText(QStringLiteral("新建模板"), QStringLiteral("请输入新模板的名称：          "), name, this))
        return;
    if (!TZcMedia::IsTemplateName(name)) {
        TShareFunc::ShowWarning(QStringLiteral("模板名称不能为空，也不能含有“[”、“]”、“=”或换行符！"));
        return;
    }
    RunGuarded([&] {
        TExtIniFile ini(TZcMedia::TemplateFileName());
        if (TZcMedia::TemplateExists(ini, name)
            && TShareFunc::Ask(QStringLiteral("该模板已经存在，要替换它吗？"), MB_YESNO) != IDYES)
            return;
        QString reason;
        FileIO::MakeFolders(QFileInfo(ini.FileName()).absolutePath(), reason);
        const QStringList leftOut = TZcMedia::WriteTemplate(ini, name, TZcMedia::TemplateRows(*qrySupMT));
        if (!leftOut.isEmpty())
            TShareFunc::ShowWarning(QStringLiteral("以下媒体名称含有“=”、“[”或换行符，没有写入模板：") + kCrLf
                                    + leftOut.join(kCrLf));
    });
}
