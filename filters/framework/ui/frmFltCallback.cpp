/*
 * Shows the bets a filter run removed, as a checkable list that wraps into columns, and lets the
 * user check, sort, delete, save and put checked bets back into the current bet file.
 * TRemovedBetsModel is a view over a TRemovedBetList held by reference: the list itself holds the
 * texts and check marks, and the model only reports them. After any bulk change to List, the
 * window resets the model and recounts the labels. TfrmFltCallback adds a bet-entry frame used as
 * the search pattern and to show the clicked bet, loads the list from the removed-bets work file
 * and emits ReplacingCurrent and CurrentReplaced around rewriting the current bet file.
 */
#include "frmFltCallback.h"

#include "BetFile.h"
#include "BusyCursor.h"
#include "ChipSingleFrame.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QEvent>
#include <QVBoxLayout>

TRemovedBetsModel::TRemovedBetsModel(TRemovedBetList &list, QObject *parent)
    : QAbstractListModel(parent),
      m_list(list)
{
}

int TRemovedBetsModel::rowCount(const QModelIndex &parent) const
{
    // Qt rows are int, so a longer list shows only the first INT_MAX entries; a valid parent has
    // no children, which keeps this a flat list.
    return parent.isValid() ? 0 : int(std::min<qsizetype>(m_list.Count(), INT_MAX));
}

QVariant TRemovedBetsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.Count())
        return {};
    if (role == Qt::DisplayRole)
        return m_list.Text(index.row());
    if (role == Qt::CheckStateRole)
        return m_list.Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TRemovedBetsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only check marks can be set; every other role or a row past the list's end is refused.
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_list.Count())
        return false;
    m_list.SetChecked(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    // Emitted after each single toggle so the window can refresh its selected count.
    Q_EMIT CheckToggled();
    return true;
}

Qt::ItemFlags TRemovedBetsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
}

void TRemovedBetsModel::Reset()
{
    // Nothing changes between the two calls; they make views read everything again after List was
    // changed outside the model.
    beginResetModel();
    endResetModel();
}

TfrmBaseFltCallback::TfrmBaseFltCallback(QWidget *parent)
    : TfrmFileBase(parent)
{
    setObjectName(QStringLiteral("frmFltCallback"));
    setWindowTitle(QStringLiteral("过滤回收"));
    resize(640, 480);
    auto *main = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblSelect = new QLabel(QStringLiteral("0"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    head->addWidget(new QLabel(QStringLiteral("下面的注在本次过滤中被滤除（总计"), this));
    head->addWidget(lblTotal);
    head->addWidget(new QLabel(QStringLiteral("注， 你选择了"), this));
    head->addWidget(lblSelect);
    head->addWidget(new QLabel(QStringLiteral("注）"), this));
    head->addStretch(1);
    main->addLayout(head);

    // Entries run down a column and then on to the next; a list of millions of entries stays a
    // view over the list.
    lstFilterTZ = new QListView(this);
    lstFilterTZ->setObjectName(QStringLiteral("lstFilterTZ"));
    // Uniform sizes and batched layout let the view lay out very long lists without measuring each
    // entry.
    lstFilterTZ->setFlow(QListView::TopToBottom);
    lstFilterTZ->setWrapping(true);
    lstFilterTZ->setResizeMode(QListView::Adjust);
    lstFilterTZ->setUniformItemSizes(true);
    lstFilterTZ->setLayoutMode(QListView::Batched);
    lstFilterTZ->setBatchSize(10000);
    m_model = new TRemovedBetsModel(List, this);
    lstFilterTZ->setModel(m_model);
    // Resizes of the viewport reach eventFilter, which sets the column grid again.
    lstFilterTZ->viewport()->installEventFilter(this);
    main->addWidget(lstFilterTZ, 1);

    m_bottom = new QWidget(this);
    m_bottom->setLayout(new QVBoxLayout);
    m_bottom->layout()->setContentsMargins(0, 0, 0, 0);
    main->addWidget(m_bottom);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const char *caption) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(btnCallback, "btnCallback", "回 收");
    button(btnQuerySelect, "btnQuerySelect", "查询选择");
    button(btnClearSelect, "btnClearSelect", "清除选择");
    button(btnSort, "btnSort", "排 序");
    button(btnDelete, "btnDelete", "删 除");
    button(btnSave, "btnSave", "保 存");
    buttons->addStretch(1);
    button(btnClose, "btnClose", "关 闭");
    main->addLayout(buttons);

    const auto wire = [this](QPushButton *b, void (TfrmBaseFltCallback::*command)()) {
        // Each command runs inside RunGuarded; closing the window is connected directly.
        connect(b, &QPushButton::clicked, this, [this, command] { RunGuarded([this, command] { (this->*command)(); }); });
    };
    wire(btnCallback, &TfrmBaseFltCallback::btnCallbackClick);
    wire(btnQuerySelect, &TfrmBaseFltCallback::btnQuerySelectClick);
    wire(btnClearSelect, &TfrmBaseFltCallback::btnClearSelectClick);
    wire(btnSort, &TfrmBaseFltCallback::btnSortClick);
    wire(btnDelete, &TfrmBaseFltCallback::btnDeleteClick);
    wire(btnSave, &TfrmBaseFltCallback::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_model, &TRemovedBetsModel::CheckToggled, this, [this] {
        lblSelect->setText(QString::number(List.CheckedCount()));
    });
    ConnectGuarded(lstFilterTZ, &QListView::clicked, this, [this](const QModelIndex &index) {
        // Clicking an entry hands its text to ShowBet, which the descendant uses to show the bet.
        if (index.isValid())
            ShowBet(List.Text(index.row()));
    });
}

void TfrmBaseFltCallback::Recount()
{
    lblTotal->setText(QString::number(List.Count()));
    lblSelect->setText(QString::number(List.CheckedCount()));
}

void TfrmBaseFltCallback::UpdateColumns()
{
    // Every entry has the first one's length: its check box, text and margins as drawn, and a gap.
    constexpr int kGap = 12;
    // At least 80 pixels wide and a font line plus 4 pixels tall; an empty list uses just this
    // size.
    QSize entry(80, QFontMetrics(lstFilterTZ->font()).height() + 4);
    if (List.Count() > 0)
        entry = entry.expandedTo(lstFilterTZ->sizeHintForIndex(m_model->index(0, 0)) + QSize(kGap, 0));
    const int width = lstFilterTZ->viewport()->width();
    // A viewport of 500 pixels with 92-pixel entries gives 5 columns, each 100 pixels wide; one
    // narrower than an entry gives 1 column of the entry's width.
    const int columns = std::max(1, width / entry.width());
    lstFilterTZ->setGridSize(QSize(std::max(width / columns, entry.width()), entry.height()));
}

bool TfrmBaseFltCallback::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstFilterTZ->viewport() && event->type() == QEvent::Resize)
        UpdateColumns();
    return TfrmFileBase::eventFilter(watched, event);
}

void TfrmBaseFltCallback::btnQuerySelectClick()
{
    QString pattern;
    GetPattern(pattern);
    {
        TBusyCursor busy;
        List.CheckMatching(pattern);
    }
    m_model->Reset();
    Recount();
}

void TfrmBaseFltCallback::btnClearSelectClick()
{
    List.ClearChecks();
    m_model->Reset();
    // Set directly because clearing leaves no checked entries; the total does not change.
    lblSelect->setText(QStringLiteral("0"));
}

void TfrmBaseFltCallback::btnSortClick()
{
    {
        TBusyCursor busy;
        List.Sort();
    }
    // Sorting changes neither count, so the labels are left as they are.
    m_model->Reset();
}

void TfrmBaseFltCallback::btnDeleteClick()
{
    List.RemoveChecked();
    m_model->Reset();
    // Both counts are shown again, since removing the checked entries lowers the total and leaves
    // nothing checked.
    Recount();
}

void TfrmBaseFltCallback::btnSaveClick()
{
    const QString name = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), AppSession().WorkFiles[wfUserDir],
                                        QStringLiteral("过滤结果"), QStringLiteral("txt"));
    if (name.isEmpty())
        return;
    try {
        TBusyCursor busy;
        // WriteBytesAtomic writes the list's text lines; on an error the warning shows the
        // exception's message.
        FileIO::WriteBytesAtomic(name, List.TextLines());
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message(), this);
    }
}

TfrmFltCallback::TfrmFltCallback(QWidget *parent)
    : TfrmBaseFltCallback(parent)
{
    pnlTeam = new QWidget(BottomPanel());
    pnlTeam->setObjectName(QStringLiteral("pnlTeam"));
    auto *row = new QHBoxLayout(pnlTeam);
    row->setContentsMargins(0, 0, 0, 0);
    fraChipSingle1 = new TfraChipSingle(pnlTeam);
    fraChipSingle1->setObjectName(QStringLiteral("fraChipSingle1"));
    row->addWidget(fraChipSingle1);
    row->addWidget(new QLabel(QStringLiteral("投注号码必须由小到大顺序排列"), pnlTeam));
    row->addStretch(1);
    BottomPanel()->layout()->addWidget(pnlTeam);

    // Runs after the bottom panel is built and before the frame takes its rules.
    LoadList();
    fraChipSingle1->InitControls();
    fraChipSingle1->SetRules(AppSession().Lottery.RuleA);
}

void TfrmFltCallback::LoadList()
{
    QString error;
    {
        TBusyCursor busy;
        // A failed load leaves an empty list; any error text is shown after the busy cursor ends
        // and the view has been refreshed.
        if (!List.Load(AppSession().WorkFiles[wfFltTZ], error, TBetRecordLengths::Of(AppSession().Lottery)))
            List.Clear();
    }
    Model()->Reset();
    Recount();
    UpdateColumns();
    if (!error.isEmpty())
        TShareFunc::ShowWarning(error, this);
}

void TfrmFltCallback::GetPattern(QString &text)
{
    text = fraChipSingle1->GetBetText();
}

void TfrmFltCallback::ShowBet(const QString &text)
{
    fraChipSingle1->SetBetText(text);
}

void TfrmFltCallback::btnCallbackClick()
{
    const QString current = AppSession().WorkFiles[wfCurTZ];
    // No current bet file means nothing to put back, and no message.
    if (!QFileInfo::exists(current))
        return;
    if (List.CheckedCount() == 0) {
        TShareFunc::ShowInfo(QStringLiteral("对不起，请先选择您想回收的投注！"), this);
        return;
    }
    const TBetRecordLengths lengths = TBetRecordLengths::Of(AppSession().Lottery);
    // A damaged bet file or records of another length are told before the undo copy is taken.
    if (TBetFileReader reader(1, false);
        !reader.Open(current, lengths) || reader.RecordLength() != List.RecordLength()) {
        // Shows the reader's own error when it has one, else the record-length mismatch text.
        TShareFunc::ShowWarning(reader.LastError().isEmpty() ? RecoveryLengthMismatchText() : reader.LastError(), this);
        return;
    }
    // Emitted only once the checks above pass and before the current file is changed.
    Q_EMIT ReplacingCurrent();
    TRecoveryResult result;
    {
        TBusyCursor busy;
        result = PutBackChecked(List, current, AppSession().Lottery.RuleA.CodeCount, lengths);
    }
    // The view and counts are refreshed whether or not putting back succeeded.
    Model()->Reset();
    Recount();
    if (!result.Error.isEmpty()) {
        TShareFunc::ShowWarning(result.Error, this);
        return;
    }
    if (result.LengthMismatch) {
        TShareFunc::ShowWarning(RecoveryLengthMismatchText(), this);
        return;
    }
    // Emitted only when there is neither an error nor a length mismatch.
    Q_EMIT CurrentReplaced();
    TShareFunc::ShowInfo(QStringLiteral("本次总计回收投注数：%1注").arg(result.Records), this);
}
