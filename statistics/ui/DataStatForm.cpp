#include "DataStatForm.h"

#include "ui_DataStatForm.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "StatForm.h"
#include "StatWidgets.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "StatRange.h"
#include "unt_ShareFunc.h"

#include <QHeaderView>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace {

// Node data: the item a leaf carries.
constexpr int kItemRole = Qt::UserRole;

const TCodeLost *ItemOf(const QTreeWidgetItem *node)
{
    return node ? reinterpret_cast<const TCodeLost *>(node->data(0, kItemRole).value<quintptr>()) : nullptr;
}

} // namespace

TfrmDataStat::TfrmDataStat(QWidget *parent)
    : TfrmBase(parent)
    , ui(std::make_unique<Ui::TfrmDataStat>())
    , m_lottery(AppSession().Lottery)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TfrmDataStat"));
    resize(760, 480);
    ui->ZuvListView1->setRootIsDecorated(false);
    // No columns before an item is chosen: no bare header either.
    ui->ZuvListView1->setHeaderHidden(true);

    connect(ui->tvwStat, &QTreeWidget::itemClicked, this, [this] { RunGuarded([this] { tvwStatClick(); }); });
    connect(ui->btnQuery, &QPushButton::clicked, this, [this] { RunGuarded([this] { tvwStatClick(); }); });
    connect(ui->RzButton1, &QPushButton::clicked, ui->tvwStat, &QTreeWidget::expandAll);
    connect(ui->RzButton2, &QPushButton::clicked, ui->tvwStat, &QTreeWidget::collapseAll);
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);

    FillIssueRange();
}

TfrmDataStat::~TfrmDataStat() = default;

TfrmDataStat *TfrmDataStat::ShowNew()
{
    // No parent: its own task-bar entry, not kept above the main window, and it does not keep the
    // program running once the main window has closed.
    auto *window = new TfrmDataStat;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->show();
    return window;
}

void TfrmDataStat::FormShow()
{
    BuildItemTree();
}

void TfrmDataStat::FillIssueRange()
{
    FillIssueRangeBoxes(m_lottery.LotteryID, ui->cbxFrom, ui->cbxTo);
}

void TfrmDataStat::BuildItemTree()
{
    QTreeWidget *tree = ui->tvwStat;
    tree->clear();
    m_groups = CreateCodeLostGroups(m_lottery);
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    QIcon itemIcon = style()->standardIcon(QStyle::SP_FileIcon);
    itemIcon.addPixmap(style()->standardPixmap(QStyle::SP_ArrowRight), QIcon::Selected);
    for (const TCodeLostGroup &group : m_groups) {
        auto *top = new QTreeWidgetItem(tree, {group.Name});
        top->setIcon(0, groupIcon);
        for (const auto &item : group.Items) {
            auto *leaf = new QTreeWidgetItem(top, {item->ItemName()});
            leaf->setIcon(0, itemIcon);
            leaf->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item.get())));
        }
    }
}

void TfrmDataStat::tvwStatClick()
{
    QTreeWidgetItem *node = ui->tvwStat->currentItem();
    if (!node)
        return;
    node->setExpanded(true);
    const TCodeLost *item = ItemOf(node);
    if (node->childCount() > 0) {
        ui->tvwStat->setCurrentItem(node->child(0));
        if (!item)
            item = ItemOf(node->child(0));
    }
    if (item)
        FillList(*item);
}

void TfrmDataStat::FillList(const TCodeLost &item)
{
    // A reversed range is the user's to put right: it is named, and the list keeps what it shows.
    CheckIssueRangeOrder(ui->cbxFrom->currentText(), ui->cbxTo->currentText());
    TZuvListView *list = ui->ZuvListView1;
    list->clear();
    const QList<TCodeLost::TColumn> columns = item.Columns();
    QStringList captions;
    for (const TCodeLost::TColumn &column : columns)
        captions << column.Caption;
    list->setColumnCount(int(captions.size()));
    list->setHeaderLabels(captions);
    list->setHeaderHidden(false);
    for (int c = 0; c < columns.size(); ++c) {
        list->setColumnWidth(c, columns[c].Width);
        // Every column holds a number (whole, or a share with decimals): a click on its title
        // sorts by value, so 9 comes before 10.
        list->SetColumnSortKind(c, TZuvListView::skDecimal);
    }

    QList<QStringList> rows;
    try {
        TBusyCursor busy;
        const std::shared_ptr<const TDrawHistory> history = dmLottery->DrawHistory(m_lottery.LotteryID);
        const auto [first, end] = history->Range(ui->cbxFrom->currentText(), ui->cbxTo->currentText());
        const TDrawSpan all(history->Draws());
        rows = item.Rows(all, all.subspan(first, end - first));
    } catch (const TNoFault &) {
        throw; // the draw database's own trouble (damaged, or it refused a write) says what to do
    } catch (...) {
        TShareFunc::ShowWarning(QStringLiteral("统计出错，可能存在错误历史数据或历史数据不存在!"));
        return;
    }
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &row : rows)
        items << new QTreeWidgetItem(row);
    list->addTopLevelItems(items);
    // A column is widened to its widest value, never cut.
    for (int c = 0; c < columns.size(); ++c) {
        list->resizeColumnToContents(c);
        list->setColumnWidth(c, std::max(columns[c].Width, list->columnWidth(c)));
    }
}
