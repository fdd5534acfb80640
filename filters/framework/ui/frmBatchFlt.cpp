#include "frmBatchFlt.h"

#include "AppGlobals.h"
#include "BatchFltRun.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "ProgressForm.h"
#include "frmBatchFltValidate.h"
#include "unt_HelpControl.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kToleranceTop = 10000;

QPushButton *MakeButton(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QSpinBox *MakeSpin(QWidget *parent, const char *name)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, kToleranceTop);
    s->setEnabled(false);
    return s;
}

} // namespace

TfrmBaseBatchFlt::TfrmBaseBatchFlt(QWidget *parent, const QString &name, const QString &caption,
                                   const TFileKinds &kinds)
    : TfrmFileBase(parent)
    , m_kinds(kinds)
{
    setObjectName(name);
    setWindowTitle(caption);
    BuildControls();
    RefreshCount();
}

void TfrmBaseBatchFlt::BuildControls()
{
    auto *main = new QVBoxLayout(this);
    pageFlt = new QTabWidget(this);
    pageFlt->setObjectName(QStringLiteral("pageFlt"));
    tabFilter = new QWidget(pageFlt);
    tabFilter->setObjectName(QStringLiteral("tabFilter"));
    pageFlt->addTab(tabFilter, QStringLiteral(" 批量过滤设置 "));
    main->addWidget(pageFlt, 1);

    auto *grid = new QGridLayout(tabFilter);
    Label1 = new QLabel(QStringLiteral(" 容错 — 过滤方案文件"), tabFilter);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 0, 0);
    lstFileList = new QListWidget(tabFilter);
    lstFileList->setObjectName(QStringLiteral("lstFileList"));
    lstFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFileList->setMinimumSize(420, 220);
    grid->addWidget(lstFileList, 1, 0);

    auto *side = m_side = new QVBoxLayout;
    btnAddFile = MakeButton(tabFilter, "btnAddFile", "添加文件");
    btnDeleteFile = MakeButton(tabFilter, "btnDeleteFile", "删除文件");
    btnDeleteAll = MakeButton(tabFilter, "btnDeleteAll", "全部删除");
    btnMoveUp = MakeButton(tabFilter, "btnMoveUp", "文件上移");
    btnMoveDown = MakeButton(tabFilter, "btnMoveDown", "文件下移");
    rzselectall = MakeButton(tabFilter, "rzselectall", "全部选择");
    btnFltValidate = MakeButton(tabFilter, "btnFltValidate", "过滤校验");
    for (QPushButton *b : {btnAddFile, btnDeleteFile, btnDeleteAll, btnMoveUp, btnMoveDown, rzselectall, btnFltValidate})
        side->addWidget(b);
    side->addStretch(1);
    grid->addLayout(side, 1, 1);

    auto *note = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral(" 注意：请在需要批量容错的过滤方案前打勾。"), tabFilter);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    lblFileCount = new QLabel(QStringLiteral("0/0"), tabFilter);
    lblFileCount->setObjectName(QStringLiteral("lblFileCount"));
    note->addWidget(Label2, 1);
    note->addWidget(lblFileCount);
    grid->addLayout(note, 2, 0, 1, 2);

    auto *tolerance = new QHBoxLayout;
    chkCanErr = new QCheckBox(QStringLiteral("批量容错"), tabFilter);
    chkCanErr->setObjectName(QStringLiteral("chkCanErr"));
    edtCanErr1 = MakeSpin(tabFilter, "edtCanErr1");
    edtCanErr2 = MakeSpin(tabFilter, "edtCanErr2");
    tolerance->addWidget(chkCanErr);
    tolerance->addWidget(edtCanErr1);
    tolerance->addWidget(new QLabel(QStringLiteral("≤批量容错≤"), tabFilter));
    tolerance->addWidget(edtCanErr2);
    tolerance->addStretch(1);
    grid->addLayout(tolerance, 3, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    btnLoad = MakeButton(this, "btnLoad", "调出设置");
    btnSave = MakeButton(this, "btnSave", "保存设置");
    btnHelp = MakeButton(this, "btnHelp", "帮 助");
    btnOK = MakeButton(this, "btnOK", "批量过滤");
    btnClose = MakeButton(this, "btnClose", "关 闭");
    buttons->addWidget(btnLoad);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnHelp);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    main->addLayout(buttons);

    ConnectGuarded(chkCanErr, &QCheckBox::toggled, this, [this](bool on) {
        edtCanErr1->setEnabled(on);
        edtCanErr2->setEnabled(on);
    });
    ConnectGuarded(lstFileList, &QListWidget::currentRowChanged, this, [this] { RefreshCount(); });
    ConnectGuarded(btnAddFile, &QPushButton::clicked, this, [this] { btnAddFileClick(); });
    ConnectGuarded(btnDeleteFile, &QPushButton::clicked, this, [this] { btnDeleteFileClick(); });
    ConnectGuarded(btnDeleteAll, &QPushButton::clicked, this, [this] { btnDeleteAllClick(); });
    ConnectGuarded(btnMoveUp, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
    ConnectGuarded(btnMoveDown, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
    ConnectGuarded(rzselectall, &QPushButton::clicked, this, [this] { CheckAll(false); });
    ConnectGuarded(btnFltValidate, &QPushButton::clicked, this, [this] { btnFltValidateClick(); });
    ConnectGuarded(btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    ConnectGuarded(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    ConnectGuarded(btnHelp, &QPushButton::clicked, this, [this] { THelpFun::ShowTopic(m_helpContext); });
    ConnectGuarded(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    ConnectGuarded(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBaseBatchFlt::RefreshCount()
{
    lblFileCount->setText(QStringLiteral("%1/%2").arg(lstFileList->currentRow() + 1).arg(lstFileList->count()));
}

TBatchRange TfrmBaseBatchFlt::Range() const
{
    return TBatchRange::Of(chkCanErr->isChecked(), edtCanErr1->value(), edtCanErr2->value());
}

void TfrmBaseBatchFlt::AddFiles(const QStringList &names)
{
    for (const QString &name : names) {
        const bool listed = !lstFileList->findItems(name, Qt::MatchExactly).isEmpty();
        if (listed && TShareFunc::Ask(QStringLiteral("该过滤方案文件已经存在，确实需要再次添加吗？\r\n") + name, MB_YESNO) != IDYES)
            continue;
        auto *item = new QListWidgetItem(name, lstFileList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    RefreshCount();
}

void TfrmBaseBatchFlt::btnAddFileClick()
{
    int filterIndex = 1;
    QStringList names;
    SelectOpenFiles(m_kinds.EntryFilter, filterIndex, names, true);
    AddFiles(names);
}

void TfrmBaseBatchFlt::btnDeleteFileClick()
{
    for (QListWidgetItem *item : lstFileList->selectedItems())
        delete item;
    RefreshCount();
}

void TfrmBaseBatchFlt::btnDeleteAllClick()
{
    if (TShareFunc::Ask(QStringLiteral("确实要删除列表中的全部文件吗？\r\n备注：这些文件只是从列表中删除，不会被从硬盘删除！"),
                        MB_YESNO) != IDYES)
        return;
    lstFileList->clear();
    RefreshCount();
}

void TfrmBaseBatchFlt::MoveCurrent(int step)
{
    const int row = lstFileList->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstFileList->count())
        return;
    // The item itself moves, check mark and all.
    QListWidgetItem *item = lstFileList->takeItem(row);
    lstFileList->insertItem(to, item);
    lstFileList->clearSelection();
    lstFileList->setCurrentRow(to);
    RefreshCount();
}

void TfrmBaseBatchFlt::CheckAll(bool invert)
{
    for (int i = 0; i < lstFileList->count(); ++i) {
        QListWidgetItem *item = lstFileList->item(i);
        const bool checked = invert ? item->checkState() != Qt::Checked : true;
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmBaseBatchFlt::AddSideButton(QPushButton *button)
{
    m_side->insertWidget(m_side->count() - 1, button); // above the stretch
}

void TfrmBaseBatchFlt::LoadList(const QString &fileName)
{
    TBatchList list;
    try {
        if (!LoadBatchList(fileName, list))
            return;
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message(), this);
        return;
    }
    lstFileList->clear();
    for (const TFltProjectSet &entry : list.Plans) {
        auto *item = new QListWidgetItem(entry.FileName, lstFileList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.MayErr ? Qt::Checked : Qt::Unchecked);
    }
    chkCanErr->setChecked(list.ToleranceOn);
    edtCanErr1->setValue(list.ToleranceMin);
    edtCanErr2->setValue(list.ToleranceMax);
    RefreshCount();
}

void TfrmBaseBatchFlt::SaveList(const QString &fileName)
{
    TBatchList list;
    list.ToleranceOn = chkCanErr->isChecked();
    list.ToleranceMin = edtCanErr1->value();
    list.ToleranceMax = edtCanErr2->value();
    for (int i = 0; i < lstFileList->count(); ++i) {
        const QListWidgetItem *item = lstFileList->item(i);
        list.Plans.push_back({item->text(), item->checkState() == Qt::Checked});
    }
    try {
        SaveBatchList(fileName, list);
    } catch (const FileIO::EFileError &e) {
        TShareFunc::ShowWarning(e.Message(), this);
    }
}

void TfrmBaseBatchFlt::btnLoadClick()
{
    const QString name = SelectOpenFile(m_kinds.ListFilter, AppSession().WorkFiles[wfUserDir]);
    if (!name.isEmpty())
        LoadList(name);
}

void TfrmBaseBatchFlt::btnSaveClick()
{
    const QString name =
        SelectSaveFile(m_kinds.ListFilter, AppSession().WorkFiles[wfUserDir], AppSession().Issue + QStringLiteral("批量方案"), m_kinds.ListExt);
    if (!name.isEmpty())
        SaveList(name);
}

void TfrmBaseBatchFlt::CollectPlans(QString &Message)
{
    Message.clear();
    Plans.clear();
    if (BetFileHoldsNoBets(AppSession().WorkFiles[wfCurTZ], TBetRecordLengths::Of(AppSession().Lottery))) {
        Message = QStringLiteral("对不起，投注结果为空，请先进行投注操作！");
        return;
    }
    if (lstFileList->count() == 0) {
        Message = QStringLiteral("对不起，请选择添加过滤方案文件后再进行批量过滤！");
        return;
    }
    for (int i = 0; i < lstFileList->count(); ++i) {
        const QListWidgetItem *item = lstFileList->item(i);
        const QString path = item->text().trimmed();
        if (!QFileInfo::exists(path)) {
            Plans.clear();
            Message = MissingPlanMessage(path);
            return;
        }
        Plans.push_back({path, item->checkState() == Qt::Checked});
    }
}

void TfrmBaseBatchFlt::ValidationTolerance(bool &on, int &min, int &max) const
{
    on = chkCanErr->isChecked();
    min = edtCanErr1->value();
    max = edtCanErr2->value();
}

void TfrmBaseBatchFlt::btnFltValidateClick()
{
    QString message;
    CollectPlans(message);
    if (!message.isEmpty()) {
        TShareFunc::ShowWarning(message, this);
        return;
    }
    std::unique_ptr<TfrmBatchValidateBase> form(CreateValidateWindow());
    form->SetPlans(Plans);
    bool on = false;
    int min = 0;
    int max = 0;
    ValidationTolerance(on, min, max);
    form->SetTolerance(on, min, max);
    form->exec();
}

void TfrmBaseBatchFlt::btnOKClick()
{
    QString message;
    RunBatch(message);
    if (!message.isEmpty())
        TShareFunc::ShowInfo(message, this);
}

QString TfrmBaseBatchFlt::SourceFile()
{
    const bool expand =
        AppIni && AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), false);
    return FilterSourceFile(AppSession().WorkFiles[wfCurTZ], AppSession().WorkFiles[wfTempTZ], expand,
                            AppSession().Lottery);
}

void TfrmBaseBatchFlt::RunOverCurrent(TBatchRun run, QString &Message)
{
    try {
        const std::shared_ptr<IProgress> progress = CreateProgressDialog();
        Message = run(Plans, Range(), CurrentFilterContext(AppSession(), dmLottery), {SourceFile(), AppSession().WorkFiles[wfCurTZ], AppSession().WorkFiles[wfFltTZ]},
                      progress.get(), [this] { Q_EMIT ReplacingCurrent(); })
                      .Message;
    } catch (const FileIO::EFileError &e) {
        Message = e.Message();
    }
    Q_EMIT RunEnded();
}

void TfrmBaseBatchFlt::FormShow()
{
    LoadList(AppSession().WorkFiles[m_kinds.Remembered]);
}

void TfrmBaseBatchFlt::done(int result)
{
    SaveList(AppSession().WorkFiles[m_kinds.Remembered]);
    TfrmFileBase::done(result);
}

// --- TfrmBatchFlt ---

TfrmBatchFlt::TfrmBatchFlt(QWidget *parent)
    : TfrmBaseBatchFlt(parent, QStringLiteral("frmBatchFlt"), QStringLiteral("批量过滤"),
                       {QStringLiteral("投注方案文件(*.chp)|*.chp|过滤设置文件(*.flt)|*.flt"),
                        QStringLiteral("批量方案过滤文件(*.zcb)|*.zcb"), QStringLiteral("zcb"), wfLastBat})
{
    m_helpContext = 2009;
    Label1->setText(QStringLiteral(" 容错 — 过滤方案或过滤条件文件"));
    // A label breaks its lines at "\n".
    Label2->setText(QStringLiteral("  [注意事项：]\n  1、批量过滤既可以导入过滤方案文件(*.chp)和过滤条件文件(*.flt)。\n  "
                                   "2、请在需要批量容错的过滤方案或过滤条件前打勾。"));
    btnCheckAll = MakeButton(tabFilter, "btnCheckAll", "全选");
    btnInvert = MakeButton(tabFilter, "btnInvert", "反选");
    AddSideButton(btnCheckAll);
    AddSideButton(btnInvert);
    ConnectGuarded(btnCheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    ConnectGuarded(btnInvert, &QPushButton::clicked, this, [this] { CheckAll(true); });
}

void TfrmBatchFlt::RunBatch(QString &Message)
{
    Message.clear();
    CollectPlans(Message);
    if (!Message.isEmpty())
        return;
    RunOverCurrent(RunPlanBatch, Message);
}

TfrmBatchValidateBase *TfrmBatchFlt::CreateValidateWindow()
{
    return new TfrmBatchFltValidate(this);
}

void TfrmBatchFlt::ValidationTolerance(bool &on, int &min, int &max) const
{
    on = chkCanErr->isChecked();
    min = on ? edtCanErr1->value() : 0;
    max = on ? edtCanErr2->value() : 0;
}

// --- TfrmBatBatFlt ---

TfrmBatBatFlt::TfrmBatBatFlt(QWidget *parent)
    : TfrmBaseBatchFlt(parent, QStringLiteral("frmBatBatFlt"), QStringLiteral("批量批量方案过滤"),
                       {QStringLiteral("批量方案过滤文件(*.zcb)|*.zcb"),
                        QStringLiteral("批量批量方案过滤文件(*.zbb)|*.zbb"), QStringLiteral("zbb"), wfLastBB})
{
}

void TfrmBatBatFlt::RunBatch(QString &Message)
{
    CollectPlans(Message);
    if (!Message.isEmpty())
        return;
    RunOverCurrent(RunListBatch, Message);
}

TfrmBatchValidateBase *TfrmBatBatFlt::CreateValidateWindow()
{
    return new TfrmBatBatFltValidate(this);
}
