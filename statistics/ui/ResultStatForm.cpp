/*
 * Counts how often numbers and combinations occur in lines taken from the current bet file or from
 * the draws of an issue range. The counts appear as a bar chart, four totals and a sortable
 * combination list. btnQueryClick gathers the lines and reads the row range, then runs
 * CountResults under a progress window and hands both results to ShowNumbers and ShowCombinations.
 * m_countedBets keeps the bet file's stamp along with each count. ForgetChangedBets runs on a page
 * change and on activation, and empties the pages when that file has changed since the count.
 * ShowNotCounted is the empty state, used at construction and whenever a count cannot start.
 */
#include "ResultStatForm.h"

#include "ui_ResultStatForm.h"

#include "BusyCursor.h"
#include "ChipResult.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "ProgressForm.h"
#include "ResultStat.h"
#include "StatRange.h"
#include "StatWidgets.h"
#include "StrConv.h"
#include "TextCodec.h"
#include "VqmFunc.h"
#include "ZuvListView.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QValueAxis>

#include <algorithm>

namespace {

// Told when the typed range does not read, does not fit the lines, or gives no number count while
// the numbers page is in view.
const QString kBadRange = QStringLiteral("请输入正确的统计范围！");
// What a page without figures of the last count says.
const QString kNotCounted = QStringLiteral("未统计");

// The columns of the combination list: the item caption (hidden, empty), then the sub-items.
enum { colCaption = 0, colIndex = 1, colText = 2, colCount = 3, colShare = 4 };


// The lines of the current bet file; False, after the warning that names the file and its fault,
// when it cannot be read or its header does not describe a bet file of the lottery.
bool OpenCurrentBets(TResultLines &lines)
{
    const TBetSource bets = AppSession().CurrentBets();
    if (lines.OpenBetFile(bets.File, bets.Lengths))
        return true;
    TShareFunc::ShowWarning(lines.Error());
    return false;
}

} // namespace

TfrmResultStat::TfrmResultStat(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::TfrmResultStat>())
{
    ui->setupUi(this);
    resize(640, 480);

    // The number chart: a bar a number, its count above it.
    Chart1 = std::make_unique<TBarChart>(ui->Chart1);
    Chart1->ValueAxis()->setTitleText(QStringLiteral("号码出现次数"));

    // The combination list: read-only, whole rows, several at once, the selection kept in sight
    // when the list has no focus.
    TZuvListView *list = ui->lvwChip;
    list->setHeaderLabels({QString(), QStringLiteral("序号"), QStringLiteral("组合号码"), QStringLiteral("出现次数"),
                           QStringLiteral("所占比例(%)")});
    // Column 0 gets no width: it holds only the empty caption and is hidden below.
    const int widths[] = {0, 58, 120, 88, 98};
    for (int c = 0; c < 5; ++c)
        list->setColumnWidth(c, widths[c]);
    list->setColumnHidden(colCaption, true);
    // Index and count sort as integers and share as a decimal, so "10" comes after "9" rather than
    // before it.
    list->SetColumnSortKind(colIndex, TZuvListView::skInteger);
    list->SetColumnSortKind(colText, TZuvListView::skText);
    list->SetColumnSortKind(colCount, TZuvListView::skInteger);
    list->SetColumnSortKind(colShare, TZuvListView::skDecimal);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Copying the active highlight colours into the inactive group keeps selected rows marked
    // while another control has the focus.
    QPalette palette = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    list->setPalette(palette);
    list->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d8d8d8; "
                                       "border-bottom: 1px solid #d8d8d8; }"));
    // Both actions belong to the list and form its context menu through ActionsContextMenu below.
    N1 = new QAction(QStringLiteral("序号重排"), list);
    N1->setObjectName(QStringLiteral("N1"));
    N2 = new QAction(QStringLiteral("号码导出"), list);
    N2->setObjectName(QStringLiteral("N2"));
    list->addAction(N1);
    list->addAction(N2);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    WireCommand(N1, [this] { N1Click(); });
    WireCommand(N2, [this] { N2Click(); });

    connect(ui->btnQuery, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnQueryClick(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Changing pages rechecks the bet file, as activation does in changeEvent.
    ConnectGuarded(ui->PageControl1, &QTabWidget::currentChanged, this, [this] { ForgetChangedBets(); });

    // Nothing counted yet: no total reads 0.
    for (QLineEdit *total : Totals())
        total->setPlaceholderText(kNotCounted);
    // The placeholders show only while a total is empty, which ShowNumbers makes it whenever there
    // is no tally.
    ShowNotCounted();

    FillIssueRange();
}

TfrmResultStat::~TfrmResultStat() = default;

// Choosing every bet only checks that option; the start and end boxes keep their old text.
void TfrmResultStat::PresetRows(bool all, qint64 start, qint64 end)
{
    if (all) {
        ui->rdbSelectAll->setChecked(true);
        return;
    }
    ui->rdbSelectFW->setChecked(true);
    ui->edtStart->setText(QString::number(start));
    ui->edtEnd->setText(QString::number(end));
}

void TfrmResultStat::FillIssueRange()
{
    FillIssueRangeBoxes(AppSession().Lottery.LotteryID, ui->cbxIssueMin, ui->cbxIssueMax);
}

int TfrmResultStat::Source() const
{
    // The index of the box's current text in its own items, or -1 when the text matches no item;
    // btnQueryClick treats -1 like any source other than 0 and 1.
    return ui->RzComboBox1->findText(ui->RzComboBox1->currentText(), Qt::MatchExactly);
}

QStringList TfrmResultStat::LoadRangeDraws() const
{
    // The order is checked before the history is read, so a reversed range raises without loading
    // any draws.
    CheckIssueRangeOrder(ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    return RangeDrawTexts(*dmLottery->DrawHistory(AppSession().Lottery.LotteryID, false), ui->cbxIssueMin->currentText(),
                          ui->cbxIssueMax->currentText());
}

// Only the end is cut to Last; the start is taken as typed. Example: start 5, end 900 and Last 300
// give 5..300. Whether the range fits the lines is tested later, by Within in btnQueryClick.
bool TfrmResultStat::ReadRange(qint64 last, bool tell)
{
    if (ui->rdbSelectAll->isChecked()) {
        FStartRow = 1;
        FEndRow = last;
        return true;
    }
    // Empty or non-integer text gives no value and refuses the range.
    const std::optional<int> start = TryStrToInt(ui->edtStart->text());
    const std::optional<int> end = TryStrToInt(ui->edtEnd->text());
    if (!start || !end) {
        if (tell)
            TShareFunc::ShowInfo(kBadRange);
        return false;
    }
    FStartRow = *start;
    FEndRow = std::min<qint64>(*end, last);
    return true;
}

void TfrmResultStat::btnQueryClick()
{
    // Only while the numbers page is in view can a bad row range stop the whole count.
    const bool onNumbers = ui->PageControl1->currentWidget() == ui->TabSheet1;
    const int source = Source();
    TResultLines lines;
    std::optional<TRowRange> rows;
    std::optional<TFileStamp> bets;
    if (source == 0) {
        if (!TChipResult::ResultExists(AppSession(), false)) {
            ShowNotCounted();
            TShareFunc::ShowWarning(QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
            return;
        }
        // The stamp is taken before the file is read; if the file is written between the two, a
        // later check sees a changed stamp and clears the pages.
        bets = FileStampOf(AppSession().WorkFiles[wfCurTZ]);
        if (!OpenCurrentBets(lines)) {
            ShowNotCounted();
            return;
        }
        // The row range is the numbers page's: refused in its view, else that page goes without.
        if (ReadRange(lines.Count(), onNumbers))
            rows = TRowRange{FStartRow, FEndRow};
        else if (onNumbers)
            return;
    } else {
        // The draws of the issue range need neither the bet file nor the row range.
        lines.SetTexts(source == 1 ? LoadRangeDraws() : QStringList());
        // Every draw line is counted, whatever the row boxes say; with no source lines the range
        // is 1..0.
        FStartRow = 1;
        FEndRow = lines.Count();
        rows = TRowRange{FStartRow, FEndRow};
    }
    // With the numbers page in view an unreadable range has already returned, so this tests
    // whether the range fits the lines; a refused range leaves both pages unchanged.
    if (onNumbers && !(rows && rows->Within(lines.Count()))) {
        TShareFunc::ShowInfo(kBadRange);
        return;
    }
    TResultCount count;
    bool cancelled = false;
    // With no lines CountResults is not run and count keeps its default.
    if (lines.Count() > 0) {
        // The combination size: 2 or 3 from its option, otherwise 1.
        const int k = ui->rdbCode2->isChecked() ? 2 : ui->rdbCode3->isChecked() ? 3 : 1;
        const std::shared_ptr<IProgress> progress = NewProgress();
        progress->SetInfo(QStringLiteral("正在生成统计图表，请稍等 ..."));
        TBusyCursor busy;
        count = CountResults(lines, rows, AppSession().Lottery.RuleA, AppSession().Lottery.CodeCountA, k,
                             ui->chkOnlyShow->isChecked(), *progress);
        // A cancelled count still reaches ShowNumbers and ShowCombinations with what the count
        // returned.
        cancelled = progress->Cancelled();
    }
    // A counted row of other than numbers in view of the numbers page: told, nothing changes.
    if (onNumbers && !count.Numbers && !cancelled) {
        TShareFunc::ShowInfo(kBadRange);
        return;
    }
    // Both pages and the stamp are replaced together; for draws the stamp is empty, so later
    // bet-file changes never clear draw figures.
    ShowNumbers(count.Numbers);
    ShowCombinations(count.Combinations);
    m_countedBets = bets;
}

void TfrmResultStat::ShowNumbers(const std::optional<TNumberTally> &tally)
{
    if (!tally) {
        for (QLineEdit *total : Totals())
            total->clear();
        Chart1->Clear();
        Chart1->Chart()->setTitle(kNotCounted);
        return;
    }
    QList<qint64> counts;
    QStringList numbers;
    // One bar per number from CodeMin to CodeMax; Counts is read only for 1..60, and any other
    // number charts 0.
    for (int n = AppSession().Lottery.RuleA.CodeMin; n <= AppSession().Lottery.RuleA.CodeMax; ++n) {
        counts << (n >= 1 && n <= 60 ? tally->Counts[size_t(n)] : 0);
        numbers << TVqmFunc::NumberText(n);
    }
    Chart1->Chart()->setTitle(QString());
    Chart1->Show(counts, numbers);

    ui->edtTotalNum->setText(QString::number(tally->Total));
    // Two per bet: 150 bets give 300.
    ui->edtTotalMoney->setText(QString::number(tally->Total * 2));
    ui->edtTotalFS->setText(QString::number(tally->Compounds));
    ui->edtTotalDS->setText(QString::number(tally->Singles));
}

void TfrmResultStat::ShowCombinations(const std::vector<TComboRow> &rows)
{
    TZuvListView *list = ui->lvwChip;
    // Painting stays off while the list is rebuilt, and the items are added in one batch.
    list->setUpdatesEnabled(false);
    list->clear();
    // Rows of equal share keep the order of the combinations.
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const TComboRow &row : rows)
        items << new QTreeWidgetItem(
            QStringList{QString(), QString::number(row.Index), row.Text, QString::number(row.Count), row.Share});
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
    // Two clicks on the share: largest first, unless the list was last sorted ascending by it.
    if (!rows.empty()) {
        list->ColClick(colShare);
        list->ColClick(colShare);
    }
}

std::array<QLineEdit *, 4> TfrmResultStat::Totals() const
{
    return {ui->edtTotalNum, ui->edtTotalMoney, ui->edtTotalFS, ui->edtTotalDS};
}

void TfrmResultStat::ShowNotCounted()
{
    ShowNumbers(std::nullopt);
    ShowCombinations({});
    // With no figures there is no counted file to compare against.
    m_countedBets.reset();
}

void TfrmResultStat::ForgetChangedBets()
{
    // Only figures of a bet-file count are compared: the file's stamp now against the stamp taken
    // when it was counted.
    if (m_countedBets && FileStampOf(AppSession().WorkFiles[wfCurTZ]) != *m_countedBets)
        ShowNotCounted();
}

void TfrmResultStat::changeEvent(QEvent *event)
{
    TfrmFileBase::changeEvent(event);
    // Back from elsewhere: the bet file may have been written meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ForgetChangedBets();
}

std::shared_ptr<IProgress> TfrmResultStat::NewProgress()
{
    // Virtual, so a derived class may supply another IProgress in place of the dialog.
    return CreateProgressDialog();
}

void TfrmResultStat::N1Click()
{
    TZuvListView *list = ui->lvwChip;
    // Numbers the rows in their present order, so after a sort the shown order becomes 1..n.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setText(colIndex, QString::number(i + 1));
}

void TfrmResultStat::N2Click()
{
    QString name = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"), AppSession().WorkFiles[wfUserDir],
                                  QString(), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    // The suffix is added only when missing in any case: "a.TXT" stays as it is, and "a" becomes
    // "a.txt".
    if (!name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    TZuvListView *list = ui->lvwChip;
    QStringList codes;
    // Only the combination text of selected rows is written, in list order, joined with CR LF and
    // saved as GBK.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            codes << list->topLevelItem(i)->text(colText);
    FileIO::WriteTextGbk(name, TextCodec::JoinLinesCrLf(codes));
}
