/*
 * Forms the base window for filters that judge bets against past draws. The constructor moves the
 * base's "pageFlt" tab widget into a row beside a new draw grid. It then adds a hidden issue-range
 * panel, a Content() layout for descendants and a note to the filter page. FormShow calls the
 * virtual LoadDraws, which descendants override to pick their own query; OpenDraws runs that query
 * into the grid model. Tolerance maximum, file buttons and help context are set through small
 * lookups of the base's child widgets by name.
 */
#include "FltKaiJiangBaseForm.h"

#include "QueryTableModel.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each entry gives the field, the caption and the pixel width; the constructor applies each width
// to its grid column.
QList<TGridColumn> DrawColumns()
{
    return {{QStringLiteral("Issue"), QStringLiteral("期号"), 70},
            {QStringLiteral("ResultA1"), QStringLiteral("开奖号码"), 150},
            {QStringLiteral("ResultA2"), QStringLiteral("特别码"), 50}};
}

} // namespace

TfrmFltKjBase::TfrmFltKjBase(QWidget *parent)
    : TfrmFltBase(parent)
    , dsrKJHis(new TQueryTableModel(DrawColumns(), this))
{
    setWindowTitle(QStringLiteral("开奖过滤"));
    resize(860, 480);

    // The draws on the left of the pages.
    auto *tabs = findChild<QTabWidget *>(QStringLiteral("pageFlt"));
    auto *main = findChild<QVBoxLayout *>(QStringLiteral("layMain"));
    // The grid is built only when both the tab widget and the main layout are found; otherwise the
    // pages keep their base layout.
    if (tabs && main) {
        tabs->setTabText(tabs->indexOf(FilterPage()), QStringLiteral(" 过滤设置 "));
        auto *row = new QHBoxLayout;
        auto *left = new QVBoxLayout;
        left->addWidget(new QLabel(QStringLiteral(" 开奖记录："), this));
        dbgKJHis = new QTableView(this);
        dbgKJHis->setObjectName(QStringLiteral("dbgKJHis"));
        dbgKJHis->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbgKJHis->verticalHeader()->hide();
        dbgKJHis->setModel(dsrKJHis);
        for (int c = 0; c < dsrKJHis->Columns().size(); ++c)
            dbgKJHis->setColumnWidth(c, dsrKJHis->Columns().at(c).Width);
        left->addWidget(dbgKJHis);
        row->addLayout(left, 2);
        // The tabs are taken out and replaced by the new row at the same position, with the grid
        // and the tabs stretched 2 to 3.
        const int at = main->indexOf(tabs);
        main->removeWidget(tabs);
        row->addWidget(tabs, 3);
        main->insertLayout(at, row);
    }

    // If the filter page's layout is not a QVBoxLayout, page is null. Panel9, the content layout
    // and the note are then created but added to no layout.
    auto *page = qobject_cast<QVBoxLayout *>(FilterPage()->layout());
    Panel9 = new QWidget(FilterPage());
    Panel9->setObjectName(QStringLiteral("Panel9"));
    auto *range = new QHBoxLayout(Panel9);
    range->setContentsMargins(0, 0, 0, 0);
    lblIssueRange = new QLabel(QStringLiteral("起止期号："), Panel9);
    cbxIssueMin = new QComboBox(Panel9);
    cbxIssueMin->setObjectName(QStringLiteral("cbxIssueMin"));
    cbxIssueMax = new QComboBox(Panel9);
    cbxIssueMax->setObjectName(QStringLiteral("cbxIssueMax"));
    range->addWidget(lblIssueRange);
    range->addWidget(cbxIssueMin);
    range->addWidget(new QLabel(QStringLiteral("至"), Panel9));
    range->addWidget(cbxIssueMax);
    range->addStretch();
    // The panel stays hidden unless a descendant shows it, as the draw-record window does.
    Panel9->hide();
    m_content = new QVBoxLayout;
    Label11 = new QLabel(QStringLiteral("注意：开奖历史过滤与您系统的历史开奖记录数据相关，请及时更新该数据，以保证过滤结果的准确性！"),
                         FilterPage());
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setWordWrap(true);
    if (page) {
        page->addWidget(Panel9);
        page->addLayout(m_content);
        page->addStretch();
        page->addWidget(Label11);
    }
    // These are defaults that descendants may change after construction; the draw-record window
    // raises the maximum to 500 and shows the file buttons.
    SetToleranceMax(4);
    ShowFileButtons(false);
}

void TfrmFltKjBase::SetToleranceMax(int max)
{
    // Boxes and buttons are found by object name, and a name that is not present is skipped.
    for (const char *name : {"edtCanErr1", "edtCanErr2"})
        if (auto *box = findChild<QSpinBox *>(QString::fromLatin1(name)))
            box->setMaximum(max);
}

void TfrmFltKjBase::ShowFileButtons(bool show)
{
    for (const char *name : {"btnSave", "btnLoad"})
        if (auto *button = findChild<QPushButton *>(QString::fromLatin1(name)))
            button->setVisible(show);
}

void TfrmFltKjBase::SetHelpContext(int context)
{
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", context);
}

void TfrmFltKjBase::FormShow()
{
    TfrmFltBase::FormShow();
    // LoadDraws is virtual, so a descendant's own query runs here.
    LoadDraws();
}

void TfrmFltKjBase::LoadDraws()
{
    OpenDraws(QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue"), {AppSession().Lottery.LotteryID});
}

void TfrmFltKjBase::OpenDraws(const QString &sql, const QVariantList &params)
{
    // Without dmLottery, the grid is not opened at all.
    if (!dmLottery)
        return;
    try {
        dsrKJHis->Open(dmLottery->conShare, sql, params);
    } catch (const EDatabaseError &) {
        // The grid only shows the draws; it keeps what it showed.
    }
}
