/*
 * Windows that turn picked draws or imported bets into filter condition lines. TfrmHisCondBase
 * builds the shared layout: the draw and bet pages, the check buttons, a settings group each
 * descendant fills, and the result list. btnCreateFltClick collects the checked texts into
 * Selection, asks CanGenerate, calls the descendant's GenerateLines and appends the non-empty
 * lines to lstFilter. The entry routines create a window through its class function and set its
 * fields and ApplyParams. They run it modally and return the lines, without duplicates when
 * chkIsDelRepeatFlt is checked. TfrmHisCondFace and Tfrmhiscondface2 generate through IHisCond;
 * TfmHisCondDisComb builds its lines itself with HisCondGen::MaskedLine.
 */
#include "frmHisCond.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "FltWindowServices.h"
#include "HisCondGen.h"
#include "StatRange.h"
#include "dmLottery.h"
#include "frmFltBase.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A caption that acts on a check list when clicked ("全选", "反选").
QPushButton *LinkButton(const char *name, const QString &caption, QWidget *parent)
{
    QPushButton *b = Button(name, caption, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A check list laid out in Columns columns.
QListWidget *CheckList(const char *name, int columns, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setViewMode(QListView::ListMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    // Each cell is 240/columns pixels wide, never below 40. For example, 4 columns give 60 pixels
    // and 3 give 80.
    list->setGridSize(QSize(std::max(40, 240 / columns), 22));
    return list;
}

void SetItems(QListWidget *list, const QStringList &texts)
{
    list->clear();
    for (const QString &t : texts) {
        auto *item = new QListWidgetItem(t, list);
        // Every item is user-checkable and starts unchecked, so a refill drops all previous picks.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void CheckAll(QListWidget *list, bool checked)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void InvertAll(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

QString CheckMask(const QListWidget *list)
{
    QList<bool> checked;
    for (int i = 0; i < list->count(); ++i)
        checked << (list->item(i)->checkState() == Qt::Checked);
    // The checks go in item order, so the mask's positions follow the list's order.
    return HisCondGen::FixedMask(checked);
}

// The entries of a comma-separated list handed by a caller.
QStringList CommaEntries(const QString &text)
{
    QStringList entries;
    // Blank text gives no entries rather than one empty entry. Empty entries between commas stay:
    // "a,,b" gives "a", "" and "b".
    if (text.trimmed().isEmpty())
        return entries;
    for (const QString &e : text.split(QLatin1Char(',')))
        entries << e.trimmed();
    return entries;
}

QStringList ComboEntries(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

void AppendAnswer(QString &text, const QString &answer)
{
    // The separator goes only between answers. An empty answer still adds one once the text is
    // non-empty: "x" followed by "" gives "x\r\n".
    if (!text.isEmpty())
        text += kCrLf;
    text += answer;
}

void Connect(QPushButton *button, QObject *context, std::function<void()> handler)
{
    // Every button handler here runs through RunGuarded rather than being called directly.
    QObject::connect(button, &QPushButton::clicked, context, [handler] { RunGuarded(handler); });
}

} // namespace

// --- TShotCount2 ---

TShotCount2::TShotCount2(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShotCount21"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chkValue = CheckList("chkValue", 4, this);
    layout->addWidget(chkValue, 1);
    auto *row = new QHBoxLayout;
    lblAllSel = LinkButton("lblAllSel", QStringLiteral("全选"), this);
    lblUnSel = LinkButton("lblUnSel", QStringLiteral("反选"), this);
    row->addStretch();
    row->addWidget(lblAllSel);
    row->addWidget(lblUnSel);
    layout->addLayout(row);
    // 全选 checks every value. 反选 flips each check rather than clearing them all.
    ConnectGuarded(lblAllSel, &QPushButton::clicked, this, [this] { CheckAll(chkValue, true); });
    ConnectGuarded(lblUnSel, &QPushButton::clicked, this, [this] { InvertAll(chkValue); });
}

// One item for each value from A to B inclusive; B below A gives an empty list.
void TShotCount2::Fill(int A, int B)
{
    QStringList entries;
    for (int v = A; v <= B; ++v)
        entries << QString::number(v);
    SetItems(chkValue, entries);
}

QList<bool> TShotCount2::Checked() const
{
    // The order matches the items, so index i stands for the value A+i.
    QList<bool> checked;
    for (int i = 0; i < chkValue->count(); ++i)
        checked << (chkValue->item(i)->checkState() == Qt::Checked);
    return checked;
}

// --- TfrmHisCondBase ---

TfrmHisCondBase::TfrmHisCondBase(QWidget *parent)
    : TfrmFileBase(parent)
{
    setObjectName(QStringLiteral("frmHisCondBase"));
    setWindowTitle(QStringLiteral("历史过滤条件生成"));
    auto *layout = new QHBoxLayout(this);

    // Left: what the lines are generated from.
    auto *left = new QVBoxLayout;
    // Page 0 holds the draws and page 1 the imported bets. GetSelection, SetAllChecked and
    // btnRevCheckClick all choose the bet list by index 1.
    pageChip = new QTabWidget(this);
    pageChip->setObjectName(QStringLiteral("pageChip"));

    auto *drawPage = new QWidget;
    auto *drawLayout = new QVBoxLayout(drawPage);
    auto *rangeRow = new QHBoxLayout;
    cbxIssueMin = new QComboBox(drawPage);
    cbxIssueMin->setObjectName(QStringLiteral("cbxIssueMin"));
    cbxIssueMax = new QComboBox(drawPage);
    cbxIssueMax->setObjectName(QStringLiteral("cbxIssueMax"));
    btnQuery = Button("btnQuery", QStringLiteral("刷新"), drawPage);
    rangeRow->addWidget(new QLabel(QStringLiteral("期号："), drawPage));
    rangeRow->addWidget(cbxIssueMin);
    rangeRow->addWidget(new QLabel(QStringLiteral("-"), drawPage));
    rangeRow->addWidget(cbxIssueMax);
    rangeRow->addWidget(btnQuery);
    drawLayout->addLayout(rangeRow);
    lvwRec = new QTreeWidget(drawPage);
    lvwRec->setObjectName(QStringLiteral("lvwRec"));
    lvwRec->setRootIsDecorated(false);
    // Column 0 carries the check and column 2 the draw text that GetSelection reads.
    lvwRec->setHeaderLabels({QStringLiteral("选"), QStringLiteral("期号"), QStringLiteral("开奖号码")});
    drawLayout->addWidget(lvwRec, 1);
    pageChip->addTab(drawPage, QStringLiteral("历史开奖号码"));

    auto *betPage = new QWidget;
    auto *betLayout = new QHBoxLayout(betPage);
    auto *listColumn = new QVBoxLayout;
    lstChip = new QListWidget(betPage);
    lstChip->setObjectName(QStringLiteral("lstChip"));
    lblChipListInfo = new QLabel(QStringLiteral("0/0"), betPage);
    lblChipListInfo->setObjectName(QStringLiteral("lblChipListInfo"));
    listColumn->addWidget(lstChip, 1);
    listColumn->addWidget(lblChipListInfo);
    betLayout->addLayout(listColumn, 1);
    auto *betButtons = new QVBoxLayout;
    btnLoadChip = Button("btnLoadChip", QStringLiteral("导入"), betPage);
    btnDeleteChip = Button("btnDeleteChip", QStringLiteral("删除"), betPage);
    btnClearChip = Button("btnClearChip", QStringLiteral("清空"), betPage);
    for (QPushButton *b : {btnLoadChip, btnDeleteChip, btnClearChip})
        betButtons->addWidget(b);
    betButtons->addStretch();
    betLayout->addLayout(betButtons);
    pageChip->addTab(betPage, QStringLiteral("指定开奖号码"));
    left->addWidget(pageChip, 1);

    auto *checkRow = new QHBoxLayout;
    btnCheckAll = Button("btnCheckAll", QStringLiteral("全选"), this);
    btnUnCheckAll = Button("btnUnCheckAll", QStringLiteral("全清"), this);
    btnRevCheck = Button("btnRevCheck", QStringLiteral("反选"), this);
    for (QPushButton *b : {btnCheckAll, btnUnCheckAll, btnRevCheck})
        checkRow->addWidget(b);
    checkRow->addStretch();
    left->addLayout(checkRow);
    GroupBox1 = new QGroupBox(QStringLiteral("参数设置(&G)"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The empty vertical layout is where each descendant adds its settings; Tfrmhiscondface2 casts
    // it back to QVBoxLayout.
    new QVBoxLayout(GroupBox1);
    left->addWidget(GroupBox1);
    layout->addLayout(left, 1);

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    btnCreateFlt = Button("btnCreateFlt", QStringLiteral("生成过滤条件 =>"), this);
    middle->addWidget(btnCreateFlt);
    middle->addStretch();
    layout->addLayout(middle);

    // Right: the generated lines and the closing buttons.
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("过滤条件生成结果："), this));
    lstFilter = new QListWidget(this);
    lstFilter->setObjectName(QStringLiteral("lstFilter"));
    right->addWidget(lstFilter, 1);
    btnClearFlt = Button("btnClearFlt", QStringLiteral("清空"), this);
    right->addWidget(btnClearFlt, 0, Qt::AlignLeft);
    chkIsDelRepeatFlt = new QCheckBox(QStringLiteral("按[确定]返回时删除重复的过滤条件"), this);
    chkIsDelRepeatFlt->setObjectName(QStringLiteral("chkIsDelRepeatFlt"));
    chkIsDelRepeatFlt->setChecked(true);
    right->addWidget(chkIsDelRepeatFlt);
    auto *closing = new QHBoxLayout;
    btnOK = Button("btnOK", QStringLiteral("确定(&O)"), this);
    btnCancel = Button("btnCancel", QStringLiteral("取消(&C)"), this);
    btnHelp = Button("btnHelp", QStringLiteral("帮助(&H)"), this);
    closing->addStretch();
    closing->addWidget(btnOK);
    closing->addWidget(btnCancel);
    closing->addWidget(btnHelp);
    right->addLayout(closing);
    layout->addLayout(right, 1);
    btnOK->setDefault(true);
    // The "tag" property decides what the shared handler below does: 1 checks every item, anything
    // else clears them.
    btnCheckAll->setProperty("tag", 1);
    btnUnCheckAll->setProperty("tag", 0);
    // Context 0 keeps help disabled until an entry routine passes its own context.
    SetHelpContext(0);

    Connect(btnQuery, this, [this] { RefreshDraws(); });
    Connect(btnLoadChip, this, [this] { btnLoadChipClick(); });
    Connect(btnDeleteChip, this, [this] { btnDeleteChipClick(); });
    Connect(btnClearChip, this, [this] { btnClearChipClick(); });
    for (QPushButton *b : {btnCheckAll, btnUnCheckAll})
        Connect(b, this, [this, b] { SetAllChecked(b->property("tag").toInt()); });
    Connect(btnRevCheck, this, [this] { btnRevCheckClick(); });
    Connect(btnCreateFlt, this, [this] { btnCreateFltClick(); });
    Connect(btnClearFlt, this, [this] { lstFilter->clear(); });
    Connect(btnOK, this, [this] { btnOKClick(); });
    Connect(btnHelp, this, [this] {
        // The help service is checked again at click time, not only when SetHelpContext enabled
        // the button.
        if (FltWindowServices().showHelp)
            FltWindowServices().showHelp(btnHelp->property("helpContext").toInt());
    });
    // Cancel rejects directly, without RunGuarded.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The "row/count" label follows the current row.
    ConnectGuarded(lstChip, &QListWidget::currentRowChanged, this, [this] { UpdateChipInfo(); });
    resize(760, 520);
}

TfrmHisCondBase::~TfrmHisCondBase() = default;

void TfrmHisCondBase::FormShow()
{
    if (m_filled)
        return; // shown again after being hidden: the picks stay
    // The flag is set before filling, so a later show skips the refill and keeps the user's range
    // and checks.
    m_filled = true;
    FillIssueBoxes();
    RefreshDraws();
}

int TfrmHisCondBase::CodeCount()
{
    return AppSession().Lottery.RuleA.CodeCount;
}

void TfrmHisCondBase::SetHelpContext(int helpContext)
{
    btnHelp->setProperty("helpContext", helpContext);
    // Help is enabled only with a positive context and a help service present.
    btnHelp->setEnabled(helpContext > 0 && bool(FltWindowServices().showHelp));
}

void TfrmHisCondBase::FillIssueBoxes()
{
    const QStringList issues =
        dmLottery ? dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(kCrLf, Qt::SkipEmptyParts) : QStringList();
    for (QComboBox *box : {cbxIssueMin, cbxIssueMax}) {
        box->clear();
        box->addItems(issues);
    }
    TIssueRange range = DefaultIssueRange(issues, AppSession().Issue, SysDefaultIssues);
    // A range reaching past the oldest issue starts at the oldest.
    if (range.Min < 0)
        range.Min = int(issues.size()) - 1;
    cbxIssueMax->setCurrentIndex(range.Max);
    cbxIssueMin->setCurrentIndex(range.Min);
}

void TfrmHisCondBase::RefreshDraws()
{
    TArrIssue all;
    if (dmLottery)
        dmLottery->LoadIssueRange(AppSession().Lottery.LotteryID, cbxIssueMin->currentText(), cbxIssueMax->currentText(), all);
    // Issues not drawn yet give nothing to generate from.
    Draws.clear();
    for (const TLotIssueInfo &d : all)
        if (!d.ResultA1.trimmed().isEmpty())
            Draws << d;
    lvwRec->clear();
    for (const TLotIssueInfo &d : Draws) {
        // Column 0 is left empty because it holds only the check box.
        auto *item = new QTreeWidgetItem(lvwRec, {QString(), d.Issue, d.ResultA1});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TfrmHisCondBase::GetSelection(QString &text)
{
    QStringList picked;
    // Only the visible page counts: checked bets on page 1, otherwise the checked draws' result
    // text. The texts are trimmed and joined with CRLF.
    if (pageChip->currentIndex() == 1) {
        for (int i = 0; i < lstChip->count(); ++i)
            if (lstChip->item(i)->checkState() == Qt::Checked)
                picked << lstChip->item(i)->text().trimmed();
    } else {
        for (int i = 0; i < lvwRec->topLevelItemCount(); ++i)
            if (lvwRec->topLevelItem(i)->checkState(0) == Qt::Checked)
                picked << lvwRec->topLevelItem(i)->text(2).trimmed();
    }
    text = picked.join(kCrLf);
}

void TfrmHisCondBase::btnLoadChipClick()
{
    // The import reads files through the descendant's LoadBetFile and is told whether lstChip
    // already holds bets. The callback clears the list when asked, appends each bet unchecked and
    // updates the count label.
    TfrmFltBase::ImportSingleBets(
        *this, [this](const QString &file, QStringList &lines) { LoadBetFile(file, lines); }, lstChip->count() > 0,
        [this](bool clear, const QStringList &bets) {
            if (clear)
                lstChip->clear();
            for (const QString &bet : bets) {
                auto *item = new QListWidgetItem(bet, lstChip);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            UpdateChipInfo();
        });
}

void TfrmHisCondBase::btnDeleteChipClick()
{
    // Deleting the item removes it from the list; with no current item this deletes a null
    // pointer, which does nothing.
    delete lstChip->currentItem();
    UpdateChipInfo();
}

void TfrmHisCondBase::btnClearChipClick()
{
    lstChip->clear();
    UpdateChipInfo();
}

void TfrmHisCondBase::UpdateChipInfo()
{
    // currentRow is -1 with no current item, so the label reads "0/n". For example, the third of
    // five items gives "3/5".
    lblChipListInfo->setText(QStringLiteral("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

void TfrmHisCondBase::SetAllChecked(int tag)
{
    // Any tag except 1 clears; on page 1 the shared CheckAll does the work.
    const Qt::CheckState state = tag == 1 ? Qt::Checked : Qt::Unchecked;
    if (pageChip->currentIndex() == 1) {
        CheckAll(lstChip, state == Qt::Checked);
    } else {
        for (int i = 0; i < lvwRec->topLevelItemCount(); ++i)
            lvwRec->topLevelItem(i)->setCheckState(0, state);
    }
}

void TfrmHisCondBase::btnRevCheckClick()
{
    if (pageChip->currentIndex() == 1) {
        InvertAll(lstChip);
    } else {
        for (int i = 0; i < lvwRec->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lvwRec->topLevelItem(i);
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    }
}

void TfrmHisCondBase::AddResult(const QString &text)
{
    // Lines are split on '\n' and trimmed, so CRLF text loses its '\r' and blank lines are
    // dropped.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (!l.isEmpty())
            lstFilter->addItem(l);
    }
}

void TfrmHisCondBase::btnCreateFltClick()
{
    QString picked;
    GetSelection(picked);
    // Selection keeps the picks for GenerateLines, which reads it rather than the lists.
    Selection = picked.split(kCrLf, Qt::SkipEmptyParts);
    if (Selection.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一期开奖号码！"));
        // Focus moves to the draw list only while it is visible and enabled, that is, while the
        // draw page is shown.
        if (lvwRec->isVisible() && lvwRec->isEnabled())
            lvwRec->setFocus();
        return;
    }
    // A false CanGenerate stops with nothing added to the result.
    if (!CanGenerate())
        return;
    QString text;
    try {
        GenerateLines(text);
    } catch (...) {
        // What came before the error stays in the result.
        AddResult(text);
        throw;
    }
    AddResult(text);
}

void TfrmHisCondBase::btnOKClick()
{
    // OK is refused while the result list is empty, so an accepted window always has lines.
    if (lstFilter->count() == 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，生成的过滤条件为空！"));
        return;
    }
    accept();
}

QStringList TfrmHisCondBase::ResultLines() const
{
    QStringList lines;
    for (int i = 0; i < lstFilter->count(); ++i)
        lines << lstFilter->item(i)->text();
    return lines;
}

QString TfrmHisCondBase::RemoveDuplicates() const
{
    return HisCondGen::RemoveDuplicates(ResultLines());
}

bool TfrmHisCondBase::DeleteRepeats() const
{
    return chkIsDelRepeatFlt->isChecked();
}

// --- TfmHisCondGroupBase ---

TfmHisCondGroupBase::TfmHisCondGroupBase(QWidget *parent)
    : TfrmHisCondBase(parent)
{
    setObjectName(QStringLiteral("fmHisCondGroupBase"));
    setWindowTitle(QStringLiteral("历史条件过滤父类"));
    // Page 0 is the fixed positions and page 1 the runs; TfrmHisCondFace adds the type page as
    // page 2. GenerateLines picks its generator by this index.
    cxPageControl1 = new QTabWidget(GroupBox1);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    GroupBox1->layout()->addWidget(cxPageControl1);

    auto *fixedPage = new QWidget;
    auto *fixedLayout = new QVBoxLayout(fixedPage);
    fixedLayout->addWidget(new QLabel(QStringLiteral("[保留位置]"), fixedPage));
    ShotCount21 = new TShotCount2(fixedPage);
    // One check per code position, numbered from 1.
    ShotCount21->Fill(1, CodeCount());
    fixedLayout->addWidget(ShotCount21, 1);
    cxPageControl1->addTab(fixedPage, QStringLiteral("固定位置"));

    auto *runPage = new QWidget;
    auto *runLayout = new QHBoxLayout(runPage);
    cbxRedCount = new QComboBox(runPage);
    cbxRedCount->setObjectName(QStringLiteral("cbxRedCount"));
    // The run length offers 1 to the lottery's code count.
    for (int i = 1; i <= CodeCount(); ++i)
        cbxRedCount->addItem(QString::number(i));
    runLayout->addWidget(new QLabel(QStringLiteral("号码个数："), runPage));
    runLayout->addWidget(cbxRedCount);
    runLayout->addStretch();
    cxPageControl1->addTab(runPage, QStringLiteral("连续组合"));
}

void TfmHisCondGroupBase::LoadBetFile(const QString &fileName, QStringList &list)
{
    TfrmFltBase::ReadBetLines(fileName, list);
}

// --- TfrmHisCondFace ---

TfrmHisCondFace::TfrmHisCondFace(QWidget *parent)
    : TfmHisCondGroupBase(parent)
{
    setObjectName(QStringLiteral("frmHisCondFace"));
    setWindowTitle(QStringLiteral("历史过滤条件生成"));
    auto *typePage = new QWidget;
    auto *typeLayout = new QVBoxLayout(typePage);
    auto *typeRow = new QHBoxLayout;
    RzComboBox1 = new QComboBox(typePage);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    RzCheckBox1 = new QCheckBox(QStringLiteral("全部"), typePage);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    typeRow->addWidget(new QLabel(QStringLiteral("过滤指标："), typePage));
    typeRow->addWidget(RzComboBox1, 1);
    typeRow->addWidget(RzCheckBox1);
    typeLayout->addLayout(typeRow);
    chkValue = CheckList("chkValue", 3, typePage);
    typeLayout->addWidget(chkValue, 1);
    auto *valueRow = new QHBoxLayout;
    QPushButton *allSel = LinkButton("lblValueAllSel", QStringLiteral("全选"), typePage);
    QPushButton *unSel = LinkButton("lblValueUnSel", QStringLiteral("反选"), typePage);
    valueRow->addStretch();
    valueRow->addWidget(allSel);
    valueRow->addWidget(unSel);
    typeLayout->addLayout(valueRow);
    cxPageControl1->addTab(typePage, QStringLiteral("类型组合"));
    ConnectGuarded(allSel, &QPushButton::clicked, this, [this] { CheckAll(chkValue, true); });
    ConnectGuarded(unSel, &QPushButton::clicked, this, [this] { InvertAll(chkValue); });
}

void TfrmHisCondFace::ApplyParams()
{
    // The lists are rebuilt from the caller's comma texts on every call. A bad StartPage warns
    // after they are filled and leaves the current page as it is.
    RzComboBox1->clear();
    chkValue->clear();
    RzComboBox1->addItems(CommaEntries(TypeList));
    SetItems(chkValue, CommaEntries(ValueList));
    if (RzComboBox1->count() > 0)
        RzComboBox1->setCurrentIndex(0);
    if (StartPage < 0 || StartPage >= cxPageControl1->count()) {
        TShareFunc::ShowWarning(QStringLiteral("类型组合条件传入错误!"));
        return;
    }
    cxPageControl1->setCurrentIndex(StartPage);
}

void TfrmHisCondFace::GenerateLines(QString &text)
{
    // An empty or non-numeric combo text gives 0.
    const int count = cbxRedCount->currentText().toInt();
    const QString mask = HisCondGen::FixedMask(ShotCount21->Checked());
    // With 全部 checked, every type in the combo goes in, joined by commas; otherwise only the
    // current one.
    const QString types = RzCheckBox1->isChecked() ? ComboEntries(RzComboBox1).join(QLatin1Char(','))
                                                   : RzComboBox1->currentText();
    const QString valueMask = CheckMask(chkValue);
    const int page = cxPageControl1->currentIndex();
    try {
        for (const QString &picked : std::as_const(Selection)) {
            const QString draw = picked.trimmed();
            QString answer;
            // Without a HisCond the loop stops before any answer, leaving the text empty.
            if (!HisCond)
                break;
            // Page 0 uses the fixed mask, page 1 the run length with the combo's size, and the
            // type page the types with the value mask.
            if (page == 0)
                HisCond->GenByHitCount(draw, mask, answer);
            else if (page == 1)
                HisCond->GenByGroupCount(draw, count, cbxRedCount->count(), answer);
            else
                HisCond->GenByType(draw, types, valueMask, answer);
            AppendAnswer(text, answer);
        }
    } catch (const EAbort &) {
        throw; // the condition window has said why already
    } catch (const std::exception &) {
        TShareFunc::ShowWarning(QStringLiteral("可能存在不符合格式的开奖数据,请检查!"));
    }
}

std::unique_ptr<TfrmHisCondBase> TfrmHisCondFace::CreateWindow()
{
    return std::make_unique<TfrmHisCondFace>();
}

// --- Tfrmhiscondface2 ---

Tfrmhiscondface2::Tfrmhiscondface2(QWidget *parent)
    : TfrmHisCondBase(parent)
{
    setObjectName(QStringLiteral("frmhiscondface2"));
    setWindowTitle(QStringLiteral("历史生成"));
    // The base gave GroupBox1 a vertical layout, so this cast holds.
    auto *settings = static_cast<QVBoxLayout *>(GroupBox1->layout());
    auto *typeRow = new QHBoxLayout;
    cbxRedType = new QComboBox(GroupBox1);
    cbxRedType->setObjectName(QStringLiteral("cbxRedType"));
    // Index 0 shows the position checks; indexes 1 and 2 show the count panel (see showPanel).
    cbxRedType->addItems({QStringLiteral("固定位置"), QStringLiteral("连续组合"), QStringLiteral("自由组合")});
    typeRow->addWidget(new QLabel(QStringLiteral("号码组合："), GroupBox1));
    typeRow->addWidget(cbxRedType, 1);
    settings->addLayout(typeRow);

    pnlRedBit = new QWidget(GroupBox1);
    pnlRedBit->setObjectName(QStringLiteral("pnlRedBit"));
    auto *bitLayout = new QVBoxLayout(pnlRedBit);
    bitLayout->setContentsMargins(0, 0, 0, 0);
    chkgrpBit = new QGroupBox(pnlRedBit);
    chkgrpBit->setObjectName(QStringLiteral("chkgrpBit"));
    new QGridLayout(chkgrpBit);
    bitLayout->addWidget(chkgrpBit);
    settings->addWidget(pnlRedBit);

    pnlRedCount = new QWidget(GroupBox1);
    pnlRedCount->setObjectName(QStringLiteral("pnlRedCount"));
    auto *countLayout = new QHBoxLayout(pnlRedCount);
    countLayout->setContentsMargins(0, 0, 0, 0);
    cbxRedCount = new QComboBox(pnlRedCount);
    cbxRedCount->setObjectName(QStringLiteral("cbxRedCount"));
    // The count offers 1 to 7 whatever the lottery's code count.
    for (int i = 1; i <= 7; ++i)
        cbxRedCount->addItem(QString::number(i));
    countLayout->addWidget(new QLabel(QStringLiteral("号码个数："), pnlRedCount));
    countLayout->addWidget(cbxRedCount);
    countLayout->addStretch();
    settings->addWidget(pnlRedCount);

    auto *fzRow = new QHBoxLayout;
    cbxFZType = new QComboBox(GroupBox1);
    cbxFZType->setObjectName(QStringLiteral("cbxFZType"));
    RzCheckBox1 = new QCheckBox(QStringLiteral("全部"), GroupBox1);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    fzRow->addWidget(new QLabel(QStringLiteral("过滤项目："), GroupBox1));
    fzRow->addWidget(cbxFZType, 1);
    fzRow->addWidget(RzCheckBox1);
    settings->addLayout(fzRow);

    const auto showPanel = [this] {
        const bool fixed = cbxRedType->currentIndex() == 0;
        pnlRedBit->setVisible(fixed);
        pnlRedCount->setVisible(!fixed);
    };
    ConnectGuarded(cbxRedType, &QComboBox::currentIndexChanged, this, showPanel);
    // It is called once here so the panels match the initial type before any change signal.
    showPanel();
}

void Tfrmhiscondface2::LoadBetFile(const QString &fileName, QStringList &list)
{
    TfrmFltBase::ReadBetLines(fileName, list);
}

void Tfrmhiscondface2::ApplyParams()
{
    cbxFZType->clear();
    cbxFZType->addItems(CommaEntries(TypeList));
    if (cbxFZType->count() > 0)
        cbxFZType->setCurrentIndex(0);
    // ApplyParams may run more than once, so the old position boxes are deleted first. New ones
    // are laid out seven per row: code 10 (i = 9) goes to row 1, column 2.
    qDeleteAll(m_bits);
    m_bits.clear();
    auto *grid = static_cast<QGridLayout *>(chkgrpBit->layout());
    for (int i = 0; i < CodeCount(); ++i) {
        auto *box = new QCheckBox(QString::number(i + 1), chkgrpBit);
        grid->addWidget(box, i / 7, i % 7);
        m_bits << box;
    }
}

void Tfrmhiscondface2::GenerateLines(QString &text)
{
    const int count = cbxRedCount->currentText().toInt();
    const int positions = CodeCount();
    const QString types = RzCheckBox1->isChecked() ? ComboEntries(cbxFZType).join(QLatin1Char(','))
                                                   : cbxFZType->currentText();
    QStringList masks;
    // The fixed type gives one mask from the checked positions; runs and free combinations give
    // every mask of count positions from CodeCount.
    if (cbxRedType->currentIndex() == 0) {
        QList<bool> checked;
        for (const QCheckBox *box : std::as_const(m_bits))
            checked << box->isChecked();
        masks << HisCondGen::FixedMask(checked);
    } else if (cbxRedType->currentIndex() == 1) {
        masks = HisCondGen::RunMasks(positions, count);
    } else {
        masks = HisCondGen::SubsetMasks(positions, count);
    }
    // Each draw's answers are gathered in drawText. When any exception interrupts a draw, its
    // partial text is added first and the exception passed on. The outer catch ends quietly for
    // std::exception, keeping everything so far; other exceptions reach btnCreateFltClick, which
    // adds the text as well.
    try {
        for (const QString &picked : std::as_const(Selection)) {
            if (!HisCond)
                break;
            const QString draw = picked.trimmed();
            QString drawText;
            try {
                for (const QString &mask : std::as_const(masks)) {
                    QString answer;
                    HisCond->GenByPosition(draw, types, mask, answer);
                    AppendAnswer(drawText, answer);
                }
            } catch (...) {
                AppendAnswer(text, drawText);
                throw;
            }
            AppendAnswer(text, drawText);
        }
    } catch (const std::exception &) {
        // This generator ends quietly; the window asked has spoken for itself.
    }
}

std::unique_ptr<TfrmHisCondBase> Tfrmhiscondface2::CreateWindow()
{
    return std::make_unique<Tfrmhiscondface2>();
}

// --- TfmHisCondDisComb ---

TfmHisCondDisComb::TfmHisCondDisComb(QWidget *parent)
    : TfmHisCondGroupBase(parent)
{
    setObjectName(QStringLiteral("fmHisCondDisComb"));
    setWindowTitle(QStringLiteral("定位过滤条件生成"));
    Codemw = new QGroupBox(QStringLiteral("码位选择"), GroupBox1);
    Codemw->setObjectName(QStringLiteral("Codemw"));
    auto *row = new QHBoxLayout(Codemw);
    // The group makes the three radios exclusive. Their order (whole, units, tens) gives the
    // m_digitModes indexes GenerateLines reads.
    auto *group = new QButtonGroup(Codemw);
    for (const QString &caption : {QStringLiteral("全码"), QStringLiteral("个位"), QStringLiteral("十位")}) {
        auto *button = new QRadioButton(caption, Codemw);
        group->addButton(button);
        row->addWidget(button);
        m_digitModes << button;
    }
    m_digitModes.first()->setChecked(true);
    GroupBox1->layout()->addWidget(Codemw);
}

void TfmHisCondDisComb::GenerateLines(QString &text)
{
    HisCondGen::TDigitMode digits = HisCondGen::TDigitMode::Whole;
    if (m_digitModes[1]->isChecked())
        digits = HisCondGen::TDigitMode::Units;
    else if (m_digitModes[2]->isChecked())
        digits = HisCondGen::TDigitMode::Tens;
    const int count = cbxRedCount->currentText().toInt();
    const QString fixedMask = HisCondGen::FixedMask(ShotCount21->Checked());
    for (const QString &picked : std::as_const(Selection)) {
        const QString draw = picked.trimmed();
        // Blank picks are skipped rather than producing empty lines.
        if (draw.isEmpty())
            continue;
        // The code count comes from the text length, as in the validation window: 20 characters
        // give (20+1)/3 = 7.
        const int n = int(draw.size() + 1) / 3;
        // Page 0 uses the single fixed mask; any other page uses every run of count positions
        // among the draw's n codes.
        const QStringList masks = cxPageControl1->currentIndex() == 0 ? QStringList{fixedMask}
                                                                      : HisCondGen::RunMasks(n, count);
        for (const QString &mask : masks)
            AppendAnswer(text, HisCondGen::MaskedLine(Param, draw, mask, digits));
    }
}

std::unique_ptr<TfrmHisCondBase> TfmHisCondDisComb::CreateWindow()
{
    return std::make_unique<TfmHisCondDisComb>();
}

// --- entry routines ---

namespace {

void RunGenerator(TfrmHisCondBase &window, QString &result)
{
    result.clear();
    // Anything but Accepted leaves the result empty.
    if (window.exec() != QDialog::Accepted)
        return;
    if (window.DeleteRepeats()) {
        // Otherwise every line goes in as it is, each followed by CRLF.
        result = window.RemoveDuplicates();
    } else {
        for (const QString &line : window.ResultLines())
            result += line + kCrLf;
    }
}

} // namespace

void ShowHisCondForm(const THisCondWindowClass &windowClass, IHisCond *HisCond, const QString &Param, QString &Result,
                     int StartPage, const QString &ValueList, const QString &TypeList, int HelpContext)
{
    Result.clear();
    const std::unique_ptr<TfrmHisCondBase> window = windowClass();
    // A window class that returns no window leaves the result empty.
    if (!window)
        return;
    window->Param = Param;
    // A null HisCond leaves the window's own field as it is.
    if (HisCond)
        window->HisCond = HisCond;
    window->TypeList = TypeList;
    window->ValueList = ValueList;
    window->StartPage = StartPage;
    // ApplyParams reads TypeList, ValueList and StartPage, so it must run after they are set.
    window->ApplyParams();
    window->SetHelpContext(HelpContext);
    RunGenerator(*window, Result);
}

void ShowHisCondGroupForm(const THisCondWindowClass &windowClass, const QString &Param, int HelpContext, QString &Result)
{
    // The group variant passes no lists or start page and skips ApplyParams; only Param and the
    // help context reach the window.
    Result.clear();
    const std::unique_ptr<TfrmHisCondBase> window = windowClass();
    if (!window)
        return;
    window->Param = Param;
    window->SetHelpContext(HelpContext);
    RunGenerator(*window, Result);
}
