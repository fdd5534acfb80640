#include "FltAssistantForm.h"
#include "MTStatForm.h"

#include "ui_FltAssistantForm.h"
#include "ui_StatForm.h"

#include "BetWindowServices.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FltWindowServices.h"
#include "KJStatForm.h"
#include "QueryTableModel.h"
#include "StatAssistant.h"
#include "StatRange.h"
#include "StrConv.h"
#include "dmLottery.h"
#include "frmFltBase.h"
#include "unt_HelpControl.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <functional>

namespace {

// The draw grid's width at the window's opening size, and its least.
constexpr int kDrawGridWidth = 240;

const QString kBadHistory = QStringLiteral("开奖历史号码存在错误!\r\r错误原因:存在不符合当前开奖格式的开奖记录!");

// The columns of the draws a user reads (the lottery's id is the program's own), each as wide as
// its widest value once the draws are in. A draw without sales, or without any prize figure (a
// history that never had them), shows them as unknown: a first prize of 0 winners is real only
// beside the other grades' figures.
QList<TGridColumn> DrawColumns()
{
    constexpr int sales = 1;
    constexpr int prizes = 2;
    const auto figure = [](const char *field, const char16_t *title, int group) {
        return TGridColumn{QString::fromLatin1(field), QString::fromUtf16(title), 64, TGridFormat::AsStored, group};
    };
    return {{QStringLiteral("Issue"), QStringLiteral("期号"), 64},
            {QStringLiteral("EndTime"), QStringLiteral("开奖日期"), 80, TGridFormat::Date},
            {QStringLiteral("ResultA1"), QStringLiteral("开奖号码"), 140},
            {QStringLiteral("ResultA2"), QStringLiteral("特别码"), 50},
            figure("Sale", u"销售额", sales),
            figure("Count1", u"一等奖注数", prizes),
            figure("Bonus1", u"一等奖奖金", prizes),
            figure("Count2", u"二等奖注数", prizes),
            figure("Bonus2", u"二等奖奖金", prizes),
            figure("Count3", u"三等奖注数", prizes),
            figure("Bonus3", u"三等奖奖金", prizes)};
}

} // namespace

TfrmFltAssistant::TfrmFltAssistant(QWidget *parent)
    : TfrmStat(parent, TNoFormCreate{})
    , fa(std::make_unique<Ui::TfrmFltAssistant>())
    , qryIssue(new TQueryTableModel(DrawColumns(), this))
{
    setObjectName(QStringLiteral("frmFltAssistant"));
    setWindowTitle(QStringLiteral("过滤助手"));

    // The assistant's panels join the statistics frame: the draw grid and the group bar to the left
    // of the chart, the two bottom panels below it.
    QWidget holder;
    fa->setupUi(&holder);
    for (QWidget *w : std::initializer_list<QWidget *>{fa->dbgKJHis, fa->grpFltType, fa->pnlOneFlt, fa->pnlTotalFlt})
        fa->layPanels->removeWidget(w);
    ui->layClient->insertWidget(0, fa->grpFltType);
    ui->layClient->insertWidget(0, fa->dbgKJHis);
    // The draw grid takes a third of the room the window gives it beside the chart (never less
    // than its opening width), until all of its columns are in view.
    ui->layClient->setStretchFactor(fa->dbgKJHis, 1);
    ui->layClient->setStretchFactor(ui->layView, 2);
    ui->layForm->addWidget(fa->pnlOneFlt);
    ui->layForm->addWidget(fa->pnlTotalFlt);
    ui->btnQuery->setDefault(false);
    ui->btnQuery->setAutoDefault(false);
    ui->Chart1->show();
    ui->webStat->hide();

    // Its own refresh on "刷 新"; the range keys and output buttons keep the frame's.
    ui->btnQuery->disconnect(this);
    connect(ui->btnQuery, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { btnQueryClick(); }); });
    connect(fa->btnOneFltOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(fa->btnOneFltCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(fa->RzBitBtn2, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(fa->RzBitBtn3, &QAbstractButton::clicked, this, &QDialog::reject);
    const auto click = [this](QAbstractButton *button, void (TfrmFltAssistant::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    click(fa->btnHelp, &TfrmFltAssistant::btnHelpClick);
    click(fa->btnAdd, &TfrmFltAssistant::btnAddClick);
    click(fa->btnDelete, &TfrmFltAssistant::btnDeleteClick);

    // FormCreate: the issue range and the grid on the draws; no caption, parameter or template yet.
    FCaption.clear();
    FParam.clear();
    FTemplate.clear();
    FStatId = -1;
    FillIssueRange();
    fa->dbgKJHis->setModel(qryIssue);
    for (int c = 0; c < qryIssue->Columns().size(); ++c)
        fa->dbgKJHis->setColumnWidth(c, qryIssue->Columns().at(c).Width);
    SetTotalMode(false);
}

TfrmFltAssistant::~TfrmFltAssistant() = default;

void TfrmFltAssistant::SetTotalMode(bool Total)
{
    FTotalMode = Total;
    fa->pnlOneFlt->setVisible(!Total);
    fa->dbgKJHis->setVisible(!Total);
    fa->pnlTotalFlt->setVisible(Total);
    fa->grpFltType->setVisible(Total);
    // Enter confirms the panel in view.
    fa->btnOneFltOk->setDefault(!Total);
    fa->RzBitBtn2->setDefault(Total);
    if (!Total)
        FitDrawGrid();
}

void TfrmFltAssistant::FitDrawGrid()
{
    QTableView *grid = fa->dbgKJHis;
    int columns = 0;
    for (int c = 0; c < qryIssue->columnCount(); ++c)
        columns += grid->columnWidth(c);
    const QHeaderView *rows = grid->verticalHeader();
    const int chrome = 2 * grid->frameWidth() + (rows->isHidden() ? 0 : rows->sizeHint().width())
                       + grid->verticalScrollBar()->sizeHint().width();
    grid->setMinimumWidth(kDrawGridWidth);
    grid->setMaximumWidth(std::max(kDrawGridWidth, columns + chrome));
}

void TfrmFltAssistant::SetCondition(const QString &Name, const QString &Text)
{
    const TAssistantCondition c = AssistantCondition(Name, Text, bool(FHelp), bool(FHtml));
    fa->lblFltName->setText(c.NameLabel);
    FCaption = c.Caption;
    FCondition = c.Condition;
    FParam = c.Param;
    FStatId = c.StatId;
}

void TfrmFltAssistant::SetHelpContext(int helpContext)
{
    m_helpContext = helpContext;
    fa->btnHelp->setProperty("helpContext", helpContext);
}

int TfrmFltAssistant::ShowStat(int Id)
{
    if (Id >= 0)
        FStatId = Id;
    if (FStatId < 0)
        return 0;
    return TfrmStat::ShowStat(FStatId);
}

void TfrmFltAssistant::btnQueryClick()
{
    // Told to the user, not taken for a bad history; the grid and labels stay.
    CheckIssueRangeOrder(ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    try {
        TfrmStat::btnQueryClick();
    } catch (const std::exception &) {
        // A draw that does not read, a database error, a missing template: the window stays as it was.
        TShareFunc::ShowWarning(kBadHistory);
        return;
    }
    qryIssue->Open(dmLottery->conShare,
                   QStringLiteral("SELECT * FROM LotteryIssue WHERE Issue >= ? AND Issue <= ? "
                                  "AND (ResultA1 <> '') AND (ResultA1 IS NOT NULL) AND LotteryID = ? ORDER BY Issue"),
                   {ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText(), AppSession().Lottery.LotteryID});
    fa->dbgKJHis->resizeColumnsToContents();
    FitDrawGrid();
    fa->lblFltMin->setText(QString::number(FStatMin));
    fa->lblFltMax->setText(QString::number(FStatMax));
    fa->lblFltAvg->setText(FormatFixed(FStatAvg, 2));
    fa->MinChange->setText(QString::number(FChangeMin));
    fa->MaxChange->setText(QString::number(FChangeMax));
    fa->AvgChange->setText(FormatFixed(FChangeAvg, 2));
}

QString TfrmFltAssistant::RangeText() const
{
    return fa->lblFltMin->text() + u'-' + fa->lblFltMax->text();
}

void TfrmFltAssistant::btnHelpClick()
{
    THelpFun::ShowTopic(m_helpContext);
}

void TfrmFltAssistant::btnAddClick()
{
    fa->lstFltSet->addItem(FCaption + u':' + fa->lblMinVal->text() + u'-' + fa->lblMaxVal->text());
}

void TfrmFltAssistant::btnDeleteClick()
{
    qDeleteAll(fa->lstFltSet->selectedItems());
}

std::unique_ptr<TfrmFltAssistant> TfrmFltAssistant::Prepare(const QString &name, const QString &text,
                                                           const std::function<void(TfrmFltAssistant &)> &setup)
{
    auto window = std::make_unique<TfrmFltAssistant>();
    window->SetTotalMode(false);
    if (setup)
        setup(*window);
    window->SetCondition(name, text);
    window->btnQueryClick();
    return window;
}

QString TfrmFltAssistant::ExecuteAndSend(const std::function<void(TfrmFltAssistant &)> &setIntf, const QString &name,
                                         const QString &text)
{
    const auto window = Prepare(name, text, [&setIntf](TfrmFltAssistant &w) {
        setIntf(w);
        w.ui->Label9->setText(QStringLiteral("历史数据分析"));
    });
    if (window->exec() != QDialog::Accepted)
        return QString();
    // To the condition window that asked, when it is still open under its caption.
    const QString range = window->RangeText();
    SendRangeToWindow(name, range);
    return range;
}

QString TfrmFltAssistant::ExecuteWithHelp(std::shared_ptr<IHelp> Help, const QString &Name, const QString &Text)
{
    return ExecuteAndSend([&Help](TfrmFltAssistant &w) { w.SetHelpIntf(std::move(Help)); }, Name, Text);
}

QString TfrmFltAssistant::ExecuteWithHtml(std::shared_ptr<IHtml> Html, const QString &Name, const QString &Text)
{
    return ExecuteAndSend([&Html](TfrmFltAssistant &w) { w.SetHtmlIntf(std::move(Html)); }, Name, Text);
}

QString TFltAssistant::PickRange(const QString &Name, const QString &Text, int HelpContext)
{
    const auto window =
        TfrmFltAssistant::Prepare(Name, Text, [HelpContext](TfrmFltAssistant &w) { w.SetHelpContext(HelpContext); });
    return window->exec() == QDialog::Accepted ? window->RangeText() : QString();
}

void TFltAssistant::ShowPositionChart(const QString &Item, int Position)
{
    // The item names no metric: the chart of the position is shown in place of the condition's.
    auto window = std::make_unique<TfrmFltAssistant>();
    window->SetTotalMode(false);
    window->SetCondition(Item, QStringLiteral("第%1位").arg(Position));
    window->SelectStatistic(PositionChartId(Item, Position));
    window->btnQueryClick();
    window->exec();
}

void TChipAssistant::ShowHistory(const QString &Name, const QString &Text, QString &Result)
{
    Result.clear();
    const auto window = TfrmFltAssistant::Prepare(Name, Text, [](TfrmFltAssistant &w) {
        w.fa->btnOneFltOk->hide();
        w.setWindowTitle(QStringLiteral("投注助手"));
        w.ui->Label9->setText(QStringLiteral("智能选号"));
    });
    window->exec();
}

void InstallStatisticsServices()
{
    FltWindowServices().pickRange = &TFltAssistant::PickRange;
    FltWindowServices().helpAssistant = &TfrmFltAssistant::ExecuteWithHelp;
    FltWindowServices().htmlAssistant = &TfrmFltAssistant::ExecuteWithHtml;
    FltWindowServices().showDrawStat = [](int tag) { TfrmKJStat::ShowStatModal(tag); };
    FltWindowServices().showMediaStat = [] { TfrmMTStat::ShowSingle(); };
    BetWindowServices().showPositionChart = &TFltAssistant::ShowPositionChart;
    BetWindowServices().showChipHistory = [](const QString &methodName, const QString &paramText) {
        QString unused;
        TChipAssistant::ShowHistory(methodName, paramText, unused);
    };
}
