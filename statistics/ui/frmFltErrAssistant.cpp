#include "frmFltErrAssistant.h"

#include "ui_StatForm.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FilterFactory.h"
#include "FltWindowServices.h"
#include "StatChart.h"
#include "StatPage.h"
#include "StatRange.h"
#include "dmLottery.h"
#include "frmBatFltSet.h"
#include "frmFltBase.h"
#include "unt_HelpControl.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

constexpr int kTotalHelpContext = 2001;

// A figure's label keeps room for four digits while empty, and is never narrower than its text.
class TValueLabel : public QLabel
{
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        const QSize own = QLabel::minimumSizeHint();
        return {std::max(own.width(), fontMetrics().horizontalAdvance(QStringLiteral("0000"))), own.height()};
    }
};

QLabel *Value(const char *name, QWidget *parent)
{
    auto *l = new TValueLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TfrmFltErrAssistant::TfrmFltErrAssistant(QWidget *parent)
    : TfrmStat(parent)
{
    setObjectName(QStringLiteral("frmFltErrAssistant"));
    setWindowTitle(QStringLiteral("容错助手"));

    auto *pnlOneFlt = new QFrame(this);
    pnlOneFlt->setObjectName(QStringLiteral("pnlOneFlt"));
    auto *row = new QHBoxLayout(pnlOneFlt);
    lblFltMin = Value("lblFltMin", pnlOneFlt);
    lblFltMax = Value("lblFltMax", pnlOneFlt);
    lblFltAvg = Value("lblFltAvg", pnlOneFlt); // left empty: the table's 合计 row gives the average
    lblFltName = Value("lblFltName", pnlOneFlt);
    row->addWidget(new QLabel(QStringLiteral("最小值："), pnlOneFlt));
    row->addWidget(lblFltMin);
    row->addWidget(new QLabel(QStringLiteral("最大值："), pnlOneFlt));
    row->addWidget(lblFltMax);
    row->addWidget(new QLabel(QStringLiteral("平均值："), pnlOneFlt));
    row->addWidget(lblFltAvg);
    row->addWidget(new QLabel(QStringLiteral("过滤项："), pnlOneFlt));
    row->addWidget(lblFltName, 1);
    btnOneFltOk = new QPushButton(QStringLiteral("返回设置"), pnlOneFlt);
    btnOneFltOk->setObjectName(QStringLiteral("btnOneFltOk"));
    btnClose = new QPushButton(QStringLiteral("关闭"), pnlOneFlt);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnHelp = new QPushButton(QStringLiteral("帮助"), pnlOneFlt);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    row->addWidget(btnOneFltOk);
    row->addWidget(btnClose);
    row->addWidget(btnHelp);
    if (auto *form = qobject_cast<QVBoxLayout *>(layout()))
        form->addWidget(pnlOneFlt);

    // The draws of the range beside the chart and the page.
    dbgKJHis = new QTableWidget(0, 2, this);
    dbgKJHis->setObjectName(QStringLiteral("dbgKJHis"));
    dbgKJHis->setHorizontalHeaderLabels({QStringLiteral("期号"), QStringLiteral("开奖结果")});
    dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgKJHis->verticalHeader()->hide();
    dbgKJHis->setMaximumWidth(230);
    if (auto *client = findChild<QHBoxLayout *>(QStringLiteral("layClient")))
        client->insertWidget(0, dbgKJHis);

    connect(btnOneFltOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOneFltOkClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { THelpFun::ShowTopic(m_helpContext); }); });
    FOutputMode = 0;
    resize(820, 560);
}

TfrmFltErrAssistant::~TfrmFltErrAssistant() = default;

void TfrmFltErrAssistant::SetUp(const QString &name, int helpContext)
{
    m_helpContext = helpContext;
    Title = name;
    FCaption = name;
    lblFltName->setText(name + (Mode == 1 ? QStringLiteral(" 历史容错统计") : QStringLiteral(" 历史总容错统计")));
}

QString TfrmFltErrAssistant::ShowForFilter(TFilter &Filter, const QString &Name, int HelpContext)
{
    TfrmFltErrAssistant window;
    window.Filter = &Filter;
    window.Mode = 1;
    window.SetUp(Name, HelpContext);
    window.ShowStat(0);
    if (window.exec() != QDialog::Accepted)
        return QString();
    const QString range = window.RangeText();
    if (!range.isEmpty())
        SendRangeToWindow(Filter.Name, range, TRangeSender::ToleranceAssistant);
    return range;
}

QString TfrmFltErrAssistant::ShowForTotal(TFilterFactoryBase *Set)
{
    TfrmFltErrAssistant window;
    window.Set = Set ? Set : FilterFactory;
    window.Mode = 0;
    window.SetUp(QStringLiteral("总容错"), kTotalHelpContext);
    window.ShowStat(0);
    if (window.exec() != QDialog::Accepted)
        return QString();
    return window.RangeText();
}

QString TfrmFltErrAssistant::RangeText() const
{
    if (lblFltMin->text().isEmpty() || lblFltMax->text().isEmpty())
        return QString();
    return lblFltMin->text() + QLatin1Char('-') + lblFltMax->text();
}

void TfrmFltErrAssistant::LoadDraws(TArrIssue &draws)
{
    draws.clear();
    const auto *min = findChild<QComboBox *>(QStringLiteral("cbxIssueMin"));
    const auto *max = findChild<QComboBox *>(QStringLiteral("cbxIssueMax"));
    if (dmLottery && min && max)
        dmLottery->LoadIssues(QStringLiteral("SELECT * FROM LotteryIssue WHERE Issue >= ? AND Issue <= ? AND ResultA1 <> '' "
                                             "AND ResultA1 IS NOT NULL AND LotteryID = ? ORDER BY Issue"),
                              {min->currentText(), max->currentText(), AppSession().Lottery.LotteryID}, false, draws);
    dbgKJHis->setRowCount(0);
    for (const TLotIssueInfo &d : draws) {
        const int row = dbgKJHis->rowCount();
        dbgKJHis->insertRow(row);
        dbgKJHis->setItem(row, 0, new QTableWidgetItem(d.Issue));
        dbgKJHis->setItem(row, 1, new QTableWidgetItem(d.ResultA1.trimmed()));
    }
    // Issues and draws whole; the grid scrolls sideways when they do not fit.
    dbgKJHis->resizeColumnsToContents();
}

int TfrmFltErrAssistant::ShowStat(int Id)
{
    FStatId = Id;
    CheckIssueRangeOrder(ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    TArrIssue draws;
    LoadDraws(draws);
    {
        TBusyCursor busy;
        if (Mode == 1 && Filter)
            Values = ScoreDrawsByFilter(*Filter, draws);
        else if (Mode == 0 && Set)
            Values = ScoreDrawsBySet(*Set, draws);
        else
            Values = TErrValues();
    }
    for (QLineSeries *series : lineSeries)
        series->clear();
    barSet->remove(0, barSet->count());
    if (draws.empty()) {
        // Nothing to chart or count: the view says so instead of an empty chart or a table of
        // sentinel extremes.
        TShareFunc::SaveTextFile(StatWorkFile(), NoDrawsPage(Title));
        ShowWorkPage();
    } else if (FOutputMode == 0 || FOutputMode == 1) {
        ShowChart(FOutputMode == 0);
    } else {
        const QString page =
            FillStatTemplate(TShareFunc::LoadTextFile(FTemplate), Title, ErrValuesTable(Title, Values));
        TShareFunc::SaveTextFile(StatWorkFile(), page);
        ShowWorkPage();
    }
    // An empty range leaves the labels empty, so nothing is taken over.
    const bool any = !Values.Values.empty();
    lblFltMin->setText(any ? QString::number(Values.MinValue) : QString());
    lblFltMax->setText(any ? QString::number(Values.MaxValue) : QString());
    return 0;
}

void TfrmFltErrAssistant::ShowChart(bool trend)
{
    QStringList categories;
    int top = 1;
    if (trend) {
        chart->setTitle(Title + QStringLiteral(" 容错走势\n "));
        int x = 0;
        for (const TIssueVal &v : Values.Values) {
            lineSeries[0]->append(x++, v.Value);
            categories << v.Issue;
            top = std::max(top, v.Value);
        }
    } else {
        chart->setTitle(Title + QStringLiteral(" 容错分布\n "));
        for (const TStatRec &bar : HistogramRows(Values.Distribution())) {
            barSet->append(bar.Value);
            categories << bar.Issue;
            top = std::max(top, bar.Value);
        }
    }
    ShowValueRange(0, top + 1);
    ShowPointLabels(categories);
    if (auto *web = findChild<QWidget *>(QStringLiteral("webStat")))
        web->hide();
    if (auto *view = findChild<QChartView *>(QStringLiteral("Chart1")))
        view->show();
}

void TfrmFltErrAssistant::btnOneFltOkClick()
{
    accept();
}

void InstallFltAssistants()
{
    TFilterServices &services = FltWindowServices();
    services.sampleDialog = [](TBatFltSet &sample) { return RunSampleDialog(sample); };
    services.errAssistant = [](TFilter &filter, const QString &name, int helpContext) {
        return TfrmFltErrAssistant::ShowForFilter(filter, name, helpContext);
    };
}
