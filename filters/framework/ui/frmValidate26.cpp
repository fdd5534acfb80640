/*
 * Runs the "类162注校验选注" window on the current bets, each read as a 64-bit set in which bit v stands
 * for number v. The group-line tab is removed and two tabs are added. The statistics tab lists
 * each bet with the count NeighbourCounts gives it for the chosen match size. The history tab
 * appends rows of hit counts against one issue's draw. OK runs SelectByNeighbourCount with the
 * edtFastMin–edtFastMax range, which may replace the current bets. CombCountChange sets the
 * MatchCount that both the statistic and the selection use. The shown tab and the range persist in
 * the ini section kSection.
 */
#include "frmValidate26.h"
#include "AppGlobals.h"
#include "ui_frmFltBase.h"

#include "BetFile.h"
#include "BusyCursor.h"
#include "FileIO.h"
#include "CommandGuard.h"
#include "MatchCount.h"
#include "ProgressForm.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <bit>

namespace {

// The ini section holding the shown tab and the edtFastMin/edtFastMax values.
const QString kSection = QStringLiteral("TfrmValidate26");
// The stored page numbers of the two pages shown; 0 to 3 were pages this window does not offer.
constexpr int kStatPage = 4;
constexpr int kHisPage = 5;
// One column per hit count, from 命中0码 to 命中7码.
constexpr int kHitColumns = 8;
// Bets between progress reports: the counting runs through millions of bets a second.
constexpr qint64 kProgressStep = 20000;

// For example, n = 3 with "统计" gives "正在进行3码统计处理，请稍等 ...".
QString Progress(int n, const char *what)
{
    return QStringLiteral("正在进行%1码%2处理，请稍等 ...").arg(n).arg(QString::fromUtf8(what));
}

} // namespace

int TMatchCountModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sets.size());
}

int TMatchCountModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TMatchCountModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range rows return an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || size_t(index.row()) >= m_sets.size())
        return {};
    if (index.column() == 0)
        return SetText(m_sets[size_t(index.row())]);
    // The second column is the count at the same row; SetRows keeps the two vectors the same
    // length.
    return m_counts[size_t(index.row())];
}

QVariant TMatchCountModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("      投注号码");
    // The count column's header carries the current match count.
    return QStringLiteral("[ 匹配%1号码个数 ]").arg(m_matchCount);
}

void TMatchCountModel::SetRows(std::vector<uint64_t> sets, std::vector<int32_t> counts)
{
    beginResetModel();
    m_sets = std::move(sets);
    m_counts = std::move(counts);
    // Counts are padded with 0 or cut to the number of sets, so data never reads past the end of
    // m_counts.
    m_counts.resize(m_sets.size(), 0);
    endResetModel();
}

void TMatchCountModel::SetMatchCount(int n)
{
    m_matchCount = n;
    // Only the count column's header text depends on the match count.
    Q_EMIT headerDataChanged(Qt::Horizontal, 1, 1);
}

// Lists the set bits in ascending order as two-digit numbers. countr_zero finds the lowest bit and
// set &= set - 1 clears it. For example, bits 1, 5 and 12 (0x1022) give "01 05 12".
QString TMatchCountModel::SetText(uint64_t set)
{
    QString text;
    while (set) {
        const int v = std::countr_zero(set);
        set &= set - 1;
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
    }
    return text;
}

TfrmValidate26::TfrmValidate26(QWidget *parent)
    : TfrmFzFltBase(parent)
{
    setObjectName(QStringLiteral("frmValidate26"));
    setWindowTitle(QStringLiteral("类162注校验选注"));
    HideToleranceAndValidation();
    // The group-line page stays built but is not offered.
    ui->pageFlt->removeTab(ui->pageFlt->indexOf(ui->tabFilter));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnSave, ui->btnLoad, ui->btnHelp})
        w->hide();
    // Falls back to 7 when the lottery's rule gives no positive code count.
    m_pick = AppSession().Lottery.RuleA.CodeCount > 0 ? AppSession().Lottery.RuleA.CodeCount : 7;

    tabStat = new QWidget;
    tabStat->setObjectName(QStringLiteral("tabStat"));
    auto *stat = new QVBoxLayout(tabStat);
    auto *statRow = new QHBoxLayout;
    CombCount = new QComboBox(tabStat);
    CombCount->setObjectName(QStringLiteral("CombCount"));
    // Offers match sizes from m_pick - 1 down to 1, largest first; for example, m_pick 7 gives 6,
    // 5, …, 1.
    for (int n = m_pick - 1; n >= 1; --n)
        CombCount->addItem(QString::number(n));
    btnDoStat = new QPushButton(QStringLiteral("开始统计"), tabStat);
    btnDoStat->setObjectName(QStringLiteral("btnDoStat"));
    lblResultCount = new QLabel(QStringLiteral("结果注数：         注"), tabStat);
    lblResultCount->setObjectName(QStringLiteral("lblResultCount"));
    statRow->addWidget(new QLabel(QStringLiteral("匹配"), tabStat));
    statRow->addWidget(CombCount);
    statRow->addWidget(new QLabel(QStringLiteral("码"), tabStat));
    statRow->addWidget(btnDoStat);
    statRow->addStretch(1);
    statRow->addWidget(lblResultCount);
    stat->addLayout(statRow);
    lvwStat = new QTreeView(tabStat);
    lvwStat->setObjectName(QStringLiteral("lvwStat"));
    lvwStat->setRootIsDecorated(false);
    lvwStat->setUniformRowHeights(true);
    m_model = new TMatchCountModel(this);
    lvwStat->setModel(m_model);
    stat->addWidget(lvwStat, 1);
    ui->pageFlt->addTab(tabStat, QStringLiteral("校验结果统计"));

    tabHis = new QWidget;
    tabHis->setObjectName(QStringLiteral("tabHis"));
    auto *his = new QVBoxLayout(tabHis);
    auto *hisRow = new QHBoxLayout;
    cbxIssueMin = new QComboBox(tabHis);
    cbxIssueMin->setObjectName(QStringLiteral("cbxIssueMin"));
    Label12 = new QLabel(tabHis);
    Label12->setObjectName(QStringLiteral("Label12"));
    RzButton1 = new QPushButton(QStringLiteral("开始统计"), tabHis);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    hisRow->addWidget(new QLabel(QStringLiteral("选择要验证的历史数据"), tabHis));
    hisRow->addWidget(cbxIssueMin);
    hisRow->addWidget(Label12, 1);
    hisRow->addWidget(RzButton1);
    his->addLayout(hisRow);
    ZuvListView1 = new QTreeWidget(tabHis);
    ZuvListView1->setObjectName(QStringLiteral("ZuvListView1"));
    ZuvListView1->setRootIsDecorated(false);
    QStringList heads;
    for (int i = 0; i < kHitColumns; ++i)
        heads << QStringLiteral("命中%1码").arg(i);
    ZuvListView1->setHeaderLabels(heads);
    ZuvListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(ZuvListView1);
    menu->setObjectName(QStringLiteral("popHits"));
    QAction *clear = menu->addAction(QStringLiteral("清空数据"));
    clear->setObjectName(QStringLiteral("actClearHits"));
    connect(clear, &QAction::triggered, ZuvListView1, &QTreeWidget::clear);
    ConnectGuarded(ZuvListView1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(ZuvListView1->viewport()->mapToGlobal(pos)); });
    his->addWidget(ZuvListView1, 1);
    ui->pageFlt->addTab(tabHis, QStringLiteral("历史命中统计"));

    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    edtFastMin = new QSpinBox(this);
    edtFastMin->setObjectName(QStringLiteral("edtFastMin"));
    edtFastMax = new QSpinBox(this);
    edtFastMax->setObjectName(QStringLiteral("edtFastMax"));
    for (QSpinBox *box : {edtFastMin, edtFastMax})
        box->setRange(0, 99999999);
    edtFastMin->setValue(20);
    edtFastMax->setValue(48);
    // Stored values replace the defaults of 20 and 48.
    if (AppIni) {
        edtFastMin->setValue(AppIni->ReadInteger(kSection, QStringLiteral("edtFastMin"), 20));
        edtFastMax->setValue(AppIni->ReadInteger(kSection, QStringLiteral("edtFastMax"), 48));
    }
    // Inserts Label9, the minimum, "-" and the maximum, in that order, just before btnOK.
    int at = ui->layButtons->indexOf(ui->btnOK);
    for (QWidget *w : std::initializer_list<QWidget *>{Label9, edtFastMin, new QLabel(QStringLiteral("-"), this), edtFastMax})
        ui->layButtons->insertWidget(at++, w);
    ui->btnOK->setText(QStringLiteral("开始校验选注"));
    // The base's OK closes the window; here it runs the selection.
    disconnect(ui->btnOK, &QPushButton::clicked, nullptr, nullptr);
    Wire(ui->btnOK, [this] { btnOKClick(); });
    Wire(btnDoStat, [this] { btnDoStatClick(); });
    Wire(RzButton1, [this] { RzButton1Click(); });
    // currentIndexChanged also fires on changes made in code. The issue box uses activated, so
    // only a user's choice triggers the missing-draw warning, not FillIssues.
    ConnectGuarded(CombCount, &QComboBox::currentIndexChanged, this, [this] { CombCountChange(); });
    ConnectGuarded(cbxIssueMin, &QComboBox::activated, this, [this] { cbxIssueMinChange(); });

    // The first addItem already made entry 0 current, before the connection existed, so this call
    // emits nothing; CombCountChange is therefore called directly.
    CombCount->setCurrentIndex(0);
    CombCountChange();
    FillIssues();
}



void TfrmValidate26::CombCountChange()
{
    // An empty or non-numeric entry gives 0, which is raised to 1.
    MatchCount = CombCount->currentText().toInt();
    if (MatchCount < 1)
        MatchCount = 1;
    Label9->setText(QStringLiteral("命中%1个号码范围：").arg(MatchCount));
    m_model->SetMatchCount(MatchCount);
}

void TfrmValidate26::FillIssues()
{
    cbxIssueMin->clear();
    if (!dmLottery)
        return;
    const QStringList issues = dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    cbxIssueMin->addItems(issues);
    // Newest first: the first issue before the current one.
    int chosen = 0;
    // Issues compare as strings. For example, with current issue "105" and the list "105", "104",
    // the choice is "104" at index 1. If no issue is earlier, index 0 is used.
    for (int i = 0; i < issues.size(); ++i)
        if (issues[i] < AppSession().Issue) {
            chosen = i;
            break;
        }
    cbxIssueMin->setCurrentIndex(issues.isEmpty() ? -1 : chosen);
    Label12->setText(GetIssueDraw());
}

QString TfrmValidate26::GetIssueDraw() const
{
    const QString issue = cbxIssueMin->currentText();
    // With no issue chosen, or no lottery data, there is no draw.
    if (!dmLottery || issue.isEmpty())
        return QString();
    TArrIssue draws;
    dmLottery->LoadIssues(QStringLiteral("SELECT * FROM LotteryIssue WHERE Issue = ? "
                                         "AND (ResultA1 <> '') AND (ResultA1 is not null) "
                                         "AND LotteryID = ? ORDER BY Issue"),
                          {issue, AppSession().Lottery.LotteryID}, false, draws);
    // Takes the trimmed ResultA1 of the first loaded row that has an issue.
    for (const TLotIssueInfo &d : draws)
        if (!d.Issue.isEmpty())
            return d.ResultA1.trimmed();
    return QString();
}

void TfrmValidate26::cbxIssueMinChange()
{
    const QString draw = GetIssueDraw();
    Label12->setText(draw);
    if (draw.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("该期数据不存在请选择正确的历史数据!"), this);
}

void TfrmValidate26::btnDoStatClick()
{
    std::vector<uint64_t> sets;
    // If the bets cannot be read, the warning is shown and the previous statistic stays.
    if (!ReadSets(sets))
        return;
    std::vector<int32_t> counts;
    if (!sets.empty()) {
        std::shared_ptr<IProgress> progress = CreateProgressDialog();
        // The progress maximum is capped at INT_MAX, since the dialog takes an int.
        progress->SetMax(int(std::min<size_t>(sets.size(), INT_MAX)));
        progress->SetInfo(Progress(MatchCount, "统计"));
        progress->SetPosition(0);
        // The statistic runs to its end.
        NeighbourCounts(sets, MatchCount, counts, [&](qint64 done) {
            progress->SetPosition(int(done));
            return true;
        }, kProgressStep);
    }
    // Counts keeps its own copy, because the vectors are moved into the model below; an empty bet
    // file clears it.
    Counts.assign(counts.begin(), counts.end());
    // sets.size() must be read before the next line moves sets away.
    lblResultCount->setText(QStringLiteral("结果注数：%1注").arg(sets.size()));
    m_model->SetRows(std::move(sets), std::move(counts));
}

bool TfrmValidate26::ReadSets(std::vector<uint64_t> &sets)
{
    QString error;
    bool ok = false;
    {
        TBusyCursor busy;
        ok = ReadBetSets(AppSession().CurrentBets(), sets, error);
    }
    if (!ok)
        TShareFunc::ShowWarning(error, this);
    return ok;
}

void TfrmValidate26::RzButton1Click()
{
    std::vector<uint64_t> sets;
    if (!ReadSets(sets))
        return;
    // Counts is replaced by these hits. Each click adds a new row, and rows build up until 清空数据.
    const std::vector<qint64> hits = HitCounts(sets, TVqmResult::CodesToSet64(GetIssueDraw()), kHitColumns);
    Counts = hits;
    QStringList row;
    for (int i = 0; i < kHitColumns; ++i)
        row << QString::number(hits[size_t(i)]);
    ZuvListView1->addTopLevelItem(new QTreeWidgetItem(row));
}

void TfrmValidate26::btnOKClick()
{
    const TBetSource current = AppSession().CurrentBets();
    qint64 bets = 0;
    QString unread; // a file that cannot be read is named by the selection
    // The bet total serves only to size the progress bar.
    CountSingleBets(current, bets, unread);
    TMatchSelection result;
    bool replacing = false;
    {
        std::shared_ptr<IProgress> progress = CreateProgressDialog();
        progress->SetMax(int(std::min<qint64>(std::max<qint64>(bets, 1), INT_MAX)));
        progress->SetInfo(Progress(MatchCount, "校验"));
        progress->SetPosition(0); // also clears the cancel
        TBusyCursor busy;
        result = SelectByNeighbourCount(
            current, MatchCount, edtFastMin->value(), edtFastMax->value(),
            [&](qint64 done) {
                progress->SetPosition(int(std::min<qint64>(done, progress->GetMax())));
                // Returning false asks the selection to stop.
                return !progress->Cancelled();
            },
            kProgressStep, [&] {
                replacing = true;
                Q_EMIT ReplacingCurrent();
            });
    }
    // On error or cancel, CurrentReplaced is not emitted, even if ReplacingCurrent was.
    if (!result.Error.isEmpty()) {
        TShareFunc::ShowWarning(result.Error, this);
        return;
    }
    if (result.Cancelled)
        return; // the file is as it was
    if (replacing)
        Q_EMIT CurrentReplaced();
    TShareFunc::ShowInfo(QStringLiteral("处理后总投注数为：%1注").arg(result.Kept), this);
}

void TfrmValidate26::FormShow()
{
    TfrmFzFltBase::FormShow();
    // A stored 5 shows the history tab; any other value shows the statistics tab.
    const int page = AppIni ? AppIni->ReadInteger(kSection, QStringLiteral("pageFlt"), kStatPage) : kStatPage;
    ui->pageFlt->setCurrentWidget(page == kHisPage ? tabHis : tabStat);
}

void TfrmValidate26::done(int result)
{
    if (AppIni) {
        try {
            // Saves the shown tab as its stored page number and the fast range as text, before the
            // base closes the window.
            AppIni->WriteInteger(kSection, QStringLiteral("pageFlt"),
                                 ui->pageFlt->currentWidget() == tabHis ? kHisPage : kStatPage);
            AppIni->WriteString(kSection, QStringLiteral("edtFastMin"), edtFastMin->text());
            AppIni->WriteString(kSection, QStringLiteral("edtFastMax"), edtFastMax->text());
        } catch (const FileIO::EFileError &) {
            // The window's layout is a convenience; a settings file that cannot be written loses it.
        }
    }
    TfrmFzFltBase::done(result);
}
