/*
 * Runs the banker-and-drag combining dialog. Banker numbers are picked into edtPreCode, drag lines
 * gather in lstLastCode, and Add turns both into bets through CombineBankerLines, appended to
 * lstChipResult. The number picker is opened for each pick and read back only when it is accepted.
 * Every button command runs guarded, and OK closes the dialog only when results exist.
 */
#include "BaseCombineCodeForm.h"
#include "ui_BaseCombineCodeForm.h"

#include "BaseCodeFrame.h"
#include "BaseCodeSelectForm.h"
#include "BetListTools.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "PrintLibBase.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

namespace {

// Deleting a QListWidgetItem takes it out of its list, so this removes every selected row.
void DeleteSelected(QListWidget *list)
{
    for (QListWidgetItem *item : list->selectedItems())
        delete item;
}

} // namespace

TfrmBaseCombineCode::TfrmBaseCombineCode(QWidget *parent)
    : TfrmFileBase(parent), ui(std::make_unique<Ui::frmBaseCombineCode>())
{
    ui->setupUi(this);
    TfrmPrintLibBase::ApplyLook(this);
    setObjectName(QStringLiteral("frmBaseCombineCode"));
    setWindowTitle(QStringLiteral("双色球组号"));
    resize(560, 360);

    const auto wire = [this](QPushButton *button, std::function<void()> command) {
        connect(button, &QPushButton::clicked, this, [command = std::move(command)] { RunGuarded(command); });
    };
    wire(ui->btnOpenCode1, [this] { btnOpenCode1Click(); });
    wire(ui->btnAddCode, [this] { btnAddCodeClick(); });
    wire(ui->btnDeleteCode, [this] { DeleteSelected(ui->lstLastCode); });
    wire(ui->btnClearCode, [this] { ui->lstLastCode->clear(); });
    wire(ui->btnAdd, [this] { btnAddClick(); });
    wire(ui->btnDelete, [this] { DeleteSelected(ui->lstChipResult); });
    wire(ui->btnClear, [this] { ui->lstChipResult->clear(); });
    wire(ui->btnSave, [this] { btnSaveClick(); });
    wire(ui->btnOK, [this] { btnOKClick(); });
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The count follows every change of the result list, and every click on it.
    QAbstractItemModel *results = ui->lstChipResult->model();
    ConnectGuarded(results, &QAbstractItemModel::rowsInserted, this, &TfrmBaseCombineCode::ShowResultCount);
    ConnectGuarded(results, &QAbstractItemModel::rowsRemoved, this, &TfrmBaseCombineCode::ShowResultCount);
    ConnectGuarded(results, &QAbstractItemModel::modelReset, this, &TfrmBaseCombineCode::ShowResultCount);
    ConnectGuarded(ui->lstChipResult, &QListWidget::itemClicked, this, &TfrmBaseCombineCode::ShowResultCount);
}

TfrmBaseCombineCode::~TfrmBaseCombineCode()
{
    // Runs in the destructor body, before the ui member is destroyed.
    DetachChildSignals();
}

QStringList TfrmBaseCombineCode::ResultLines() const
{
    QStringList lines;
    for (int i = 0; i < ui->lstChipResult->count(); ++i)
        lines << ui->lstChipResult->item(i)->text();
    return lines;
}

void TfrmBaseCombineCode::ShowResultCount()
{
    // Three results show "组号结果： 3 注".
    ui->lblInfo->setText(QStringLiteral("组号结果： %1 注").arg(ui->lstChipResult->count()));
}

void TfrmBaseCombineCode::btnOpenCode1Click()
{
    // The picker opens with the current banker numbers; on Cancel the edit keeps its text.
    TfrmBaseCodeSelect form(this);
    form.fraBaseCode1()->SetCodeText(ui->edtPreCode->text());
    if (form.exec() == QDialog::Accepted)
        ui->edtPreCode->setText(form.fraBaseCode1()->GetCodeText());
}

void TfrmBaseCombineCode::btnAddCodeClick()
{
    TfrmBaseCodeSelect form(this);
    // The picker opens with the banker numbers passed to EnableCodes with false, not as picked
    // numbers.
    form.fraBaseCode1()->EnableCodes(ui->edtPreCode->text(), false);
    if (form.exec() != QDialog::Accepted)
        return;
    // The batch page gives each memo line as its own drag line; the number page gives one line of
    // the picked numbers.
    if (form.BatchPageActive())
        ui->lstLastCode->addItems(form.BatchLines());
    else
        ui->lstLastCode->addItem(form.fraBaseCode1()->GetCodeText());
}

void TfrmBaseCombineCode::btnAddClick()
{
    QStringList lines;
    for (int i = 0; i < ui->lstLastCode->count(); ++i)
        lines << ui->lstLastCode->item(i)->text();
    QStringList bets;
    {
        // The block ends the busy cursor before any warning box appears. New bets are appended
        // after earlier results, never replacing them.
        TBusyCursor busy;
        if (CombineBankerLines(ui->edtPreCode->text(), lines, bets)) {
            ui->lstChipResult->addItems(bets);
            return;
        }
    }
    // Reached only when CombineBankerLines fails; the result list is then left as it was.
    TShareFunc::ShowWarning(QStringLiteral("对不起，胆码的数量不能超过投注号码个数！"), this);
    ui->edtPreCode->setFocus();
}

void TfrmBaseCombineCode::btnSaveClick()
{
    const QString name = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), QString(), QStringLiteral("组号结果.txt"),
                                        QStringLiteral("txt"));
    // No file is written when no name comes back.
    if (!name.isEmpty())
        FileIO::WriteTextGbk(name, TextCodec::JoinLinesCrLf(ResultLines()));
}

void TfrmBaseCombineCode::btnOKClick()
{
    // OK closes only with at least one result; otherwise the dialog stays open with a warning.
    if (ui->lstChipResult->count() > 0) {
        accept();
        return;
    }
    TShareFunc::ShowWarning(QStringLiteral("对不起，组号结果为空！"), this);
}
