#include "LotterySelectForm.h"

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ui_LotterySelectForm.h"

#include "EditLotForm.h"
#include "FileIO.h"
#include "LotterySettings.h"
#include "UserLottery.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QStyle>

namespace {

// A node's id: the area's for top-level nodes, the lottery's for their children.
constexpr int kIdRole = Qt::UserRole;

bool IsAreaNode(const QTreeWidgetItem *node)
{
    return node && !node->parent();
}

} // namespace

TfrmLotterySelect::TfrmLotterySelect(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmLotterySelect>())
    , m_lotteryId(AppSession().Lottery.LotteryID)
{
    setObjectName(QStringLiteral("frmLotterySelect"));
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 420);
    ui->dbgLotRule->setColumnWidth(0, 40);
    ui->dbgLotRule->setColumnWidth(1, 70);
    ui->dbgLotRule->setColumnWidth(2, 200);

    ConnectGuarded(ui->tvwLottery, &QTreeWidget::itemClicked, this, [this] { TreeClick(); });
    ConnectGuarded(ui->tvwLottery, &QTreeWidget::itemSelectionChanged, this, &TfrmLotterySelect::ShowDetails);
    ConnectGuarded(ui->btnOK, &QPushButton::clicked, this, &TfrmLotterySelect::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnExpand, &QPushButton::clicked, ui->tvwLottery, &QTreeWidget::expandAll);
    ConnectGuarded(ui->btnCollapse, &QPushButton::clicked, this, [this] {
        ui->tvwLottery->collapseAll();
        TreeClick();
    });
    ConnectGuarded(ui->btnAdd, &QPushButton::clicked, this, &TfrmLotterySelect::btnAddClick);
    ConnectGuarded(ui->btnEdit, &QPushButton::clicked, this, &TfrmLotterySelect::btnEditClick);
    ConnectGuarded(ui->btnDelete, &QPushButton::clicked, this, &TfrmLotterySelect::btnDeleteClick);
    ConnectGuarded(ui->btnQuickMenu, &QPushButton::clicked, this, &TfrmLotterySelect::btnQuickMenuClick);
}

TfrmLotterySelect::~TfrmLotterySelect() = default;

void TfrmLotterySelect::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    BuildTree();
    TreeClick();
}

QTreeWidgetItem *TfrmLotterySelect::SelectedNode() const
{
    const QList<QTreeWidgetItem *> selected = ui->tvwLottery->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int TfrmLotterySelect::SelectedLotteryID() const
{
    const QTreeWidgetItem *node = SelectedNode();
    return node && !IsAreaNode(node) ? node->data(0, kIdRole).toInt() : -1;
}

void TfrmLotterySelect::BuildTree()
{
    QTreeWidget *tree = ui->tvwLottery;
    const QSignalBlocker block(tree);
    tree->clear();
    QList<TLotteryTreeArea> areas;
    try {
        areas = LoadLotteryTree(*dmLottery);
    } catch (const EDatabaseError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
    const QIcon areaIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon lotteryIcon = style()->standardIcon(QStyle::SP_FileIcon);
    QTreeWidgetItem *chosen = nullptr;
    for (const TLotteryTreeArea &area : areas) {
        auto *areaNode = new QTreeWidgetItem(tree, {area.AreaName});
        areaNode->setData(0, kIdRole, area.AreaID);
        areaNode->setIcon(0, areaIcon);
        for (const TLotteryTreeArea::Lottery &lottery : area.Lotteries) {
            auto *node = new QTreeWidgetItem(areaNode, {lottery.LotteryName});
            node->setData(0, kIdRole, lottery.LotteryID);
            node->setIcon(0, lotteryIcon);
            if (!chosen && lottery.LotteryID == m_lotteryId)
                chosen = node;
        }
    }
    if (chosen) {
        chosen->parent()->setExpanded(true);
        tree->setCurrentItem(chosen);
    }
}

void TfrmLotterySelect::TreeClick()
{
    QTreeWidgetItem *node = SelectedNode();
    if (node) {
        node->setExpanded(true);
        if (node->childCount() > 0)
            ui->tvwLottery->setCurrentItem(node->child(0));
    }
    ui->pageLottery->setCurrentWidget(ui->tabDetail);
    ShowDetails();
}

void TfrmLotterySelect::ShowDetails()
{
    const int lotteryId = SelectedLotteryID();
    TLotteryInfo info;
    QList<TGradeRow> grades;
    bool found = false;
    if (lotteryId > 0) {
        try {
            found = dmLottery->LoadLotteryInfo(lotteryId, info);
            grades = LoadLotteryGrades(*dmLottery, lotteryId);
        } catch (const EDatabaseError &e) {
            TShareFunc::ShowWarning(e.Message());
        }
    }
    const auto show = [found](QLineEdit *edit, const QString &text) { edit->setText(found ? text : QString()); };
    show(ui->edtLtName, info.LotteryName);
    show(ui->edtArea, found ? SelectedNode()->parent()->text(0) : QString());
    show(ui->edtCodeCount, QString::number(info.RuleA.CodeCount));
    show(ui->edtCodeMin, QString::number(info.RuleA.CodeMin));
    show(ui->edtCodeMax, QString::number(info.RuleA.CodeMax));
    show(ui->edtKjCodeCount, QStringLiteral("%1+%2").arg(info.RuleA.KjBaseCodeCount).arg(info.RuleA.KjSpecCodeCount));
    ui->chkHaveSpecCode->setChecked(found && info.RuleA.HasSpecCode);

    QTableWidget *grid = ui->dbgLotRule;
    grid->clearContents();
    grid->setRowCount(static_cast<int>(grades.size()));
    for (int r = 0; r < grades.size(); ++r) {
        const TGradeRow &g = grades.at(r);
        const QStringList cells{QString::number(g.GradeID), g.GradeName, g.GradeMemo, g.GradeBounsMemo};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void TfrmLotterySelect::btnOKClick()
{
    const QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请选择彩票类型！"));
        return;
    }
    if (IsAreaNode(node)) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确选择彩票类型！"));
        return;
    }
    m_cancelled = false;
    accept();
}

void TfrmLotterySelect::btnAddClick()
{
    m_lotteryId = TfrmEditLot::EditLottery(-1, this);
    BuildTree();
    TreeClick();
}

int TfrmLotterySelect::UserLotteryOfNode(const QString &refusal) const
{
    const QTreeWidgetItem *node = SelectedNode();
    if (!node)
        return -1;
    const int id = node->data(0, kIdRole).toInt();
    if (!IsUserLottery(id)) {
        TShareFunc::ShowInfo(refusal);
        return -1;
    }
    return id;
}

void TfrmLotterySelect::btnEditClick()
{
    const int id = UserLotteryOfNode(QStringLiteral("对不起，您不能编辑该玩法，只有自定义的玩法才可以编辑。"));
    if (id == -1)
        return;
    m_lotteryId = TfrmEditLot::EditLottery(id, this);
    BuildTree();
    TreeClick();
}

void TfrmLotterySelect::btnDeleteClick()
{
    const int id = UserLotteryOfNode(QStringLiteral("对不起，您不能删除系统预留玩法，只有自定义的玩法才可以删除。"));
    if (id == -1)
        return;
    // The program goes on working with the current lottery; it must stay in the database.
    if (id == AppSession().Lottery.LotteryID) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，您不能删除当前正在使用的玩法，请先切换到其他玩法！"));
        return;
    }
    if (TShareFunc::Ask(QStringLiteral("真的要删除该玩法吗？"), MB_YESNO) == IDNO)
        return;
    if (!DeleteUserLottery(*dmLottery, id)) {
        TShareFunc::ShowInfo(QStringLiteral("删除玩法失败!"));
        return;
    }
    // A new lottery may be given its id: nothing kept for this one may come to it.
    m_deleted << id;
    try {
        if (AppIni)
            ForgetLotterySettings(*AppIni, id);
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
    TShareFunc::ShowInfo(QStringLiteral("删除玩法成功!"));
    BuildTree();
    TreeClick();
}

void TfrmLotterySelect::btnQuickMenuClick()
{
    const QTreeWidgetItem *node = SelectedNode();
    if (!node || !AppIni)
        return;
    try {
        AppIni->WriteInteger(QuickSwitchSection(), node->text(0), node->data(0, kIdRole).toInt());
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}
