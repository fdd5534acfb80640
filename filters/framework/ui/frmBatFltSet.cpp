#include "frmBatFltSet.h"

#include "AppGlobals.h"
#include "BusyCursor.h"
#include "ChipResult.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "InputForm.h"
#include "StatRange.h"
#include "dmLottery.h"
#include "frmFltBase.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("BatFltSet");

QPushButton *Button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel *Note(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

TfrmBatFltSetBase::TfrmBatFltSetBase(QWidget *parent)
    : TfrmFileBase(parent)
{
    setObjectName(QStringLiteral("frmBatFltSetBase"));
    setWindowTitle(QStringLiteral("批量过滤助手设置"));
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("<b>批量过滤助手设置</b>"), this);
    layout->addWidget(heading);
    layout->addWidget(Note(QStringLiteral("根据历史开奖号码设置当前全部过滤条件的过滤参数值。"), this));

    chkDeleteSup = new QCheckBox(QStringLiteral("自动排除离群值(&L)"), this);
    chkDeleteSup->setObjectName(QStringLiteral("chkDeleteSup"));
    layout->addWidget(chkDeleteSup);
    layout->addWidget(Note(QStringLiteral("离群值是指明显偏离其他观察值的数值。如和值过滤中某期开奖号码和值为38，除该期外其他各期的和"
                                          "值范围都在76-120之间，那么我们可以不考虑和值38，以提高过滤效率。"),
                           this));
    auto *rateRow = new QHBoxLayout;
    auto *rateLabel = new QLabel(QStringLiteral("有效覆盖范围(&V)："), this);
    edtOverlayRate = new QSpinBox(this);
    edtOverlayRate->setObjectName(QStringLiteral("edtOverlayRate"));
    edtOverlayRate->setRange(0, 100);
    rateLabel->setBuddy(edtOverlayRate);
    rateRow->addWidget(rateLabel);
    rateRow->addWidget(edtOverlayRate);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), this));
    rateRow->addStretch();
    layout->addLayout(rateRow);
    layout->addWidget(Note(QStringLiteral("当前符合单个过滤条件范围的开奖号码所占全部所选开奖号码集的百分比。\r如果设置该值为100（%），"
                                          "则所生成的条件范围值满足当前所选全部开奖号码。")
                               .replace(QLatin1Char('\r'), QLatin1Char('\n')),
                           this));
    m_notes = new QVBoxLayout;
    layout->addLayout(m_notes);

    pageChip = new QTabWidget(this);
    pageChip->setObjectName(QStringLiteral("pageChip"));
    layout->addWidget(pageChip, 1);

    // The draws of an issue range.
    auto *drawPage = new QWidget;
    auto *drawLayout = new QVBoxLayout(drawPage);
    grdIssue = new QTableWidget(0, 2, drawPage);
    grdIssue->setObjectName(QStringLiteral("grdIssue"));
    grdIssue->setHorizontalHeaderLabels({QStringLiteral("期号"), QStringLiteral("开奖结果")});
    grdIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIssue->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIssue->verticalHeader()->hide();
    grdIssue->horizontalHeader()->setStretchLastSection(true);
    drawLayout->addWidget(grdIssue, 1);
    auto *rangeRow = new QHBoxLayout;
    cbxIssueMin = new QComboBox(drawPage);
    cbxIssueMin->setObjectName(QStringLiteral("cbxIssueMin"));
    cbxIssueMax = new QComboBox(drawPage);
    cbxIssueMax->setObjectName(QStringLiteral("cbxIssueMax"));
    btnRefreshKj = Button("btnRefreshKj", QStringLiteral("刷新"), drawPage);
    rangeRow->addWidget(cbxIssueMin);
    rangeRow->addWidget(new QLabel(QStringLiteral("至"), drawPage));
    rangeRow->addWidget(cbxIssueMax);
    rangeRow->addWidget(new QLabel(QStringLiteral("期"), drawPage));
    rangeRow->addWidget(btnRefreshKj);
    rangeRow->addStretch();
    drawLayout->addLayout(rangeRow);
    pageChip->addTab(drawPage, QStringLiteral("历史开奖号码"));

    // Bets imported or typed in.
    auto *betPage = new QWidget;
    auto *betLayout = new QHBoxLayout(betPage);
    auto *listColumn = new QVBoxLayout;
    lstChip = new QListWidget(betPage);
    lstChip->setObjectName(QStringLiteral("lstChip"));
    lstChip->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblChipListInfo = new QLabel(QStringLiteral("0/0"), betPage);
    lblChipListInfo->setObjectName(QStringLiteral("lblChipListInfo"));
    listColumn->addWidget(lstChip, 1);
    listColumn->addWidget(lblChipListInfo);
    betLayout->addLayout(listColumn, 1);
    auto *betButtons = new QVBoxLayout;
    btnLoadChip = Button("btnLoadChip", QStringLiteral("导入"), betPage);
    btnInput1 = Button("btnInput1", QStringLiteral("录入"), betPage);
    btnDeleteChip = Button("btnDeleteChip", QStringLiteral("删除"), betPage);
    btnClearChip = Button("btnClearChip", QStringLiteral("清空"), betPage);
    for (QPushButton *b : {btnLoadChip, btnInput1, btnDeleteChip, btnClearChip})
        betButtons->addWidget(b);
    betButtons->addStretch();
    betLayout->addLayout(betButtons);
    pageChip->addTab(betPage, QStringLiteral("指定开奖号码"));

    auto *closing = new QHBoxLayout;
    btnOK = Button("btnOK", QStringLiteral("确定(&O)"), this);
    btnCancel = Button("btnCancel", QStringLiteral("取消(&C)"), this);
    Button1 = Button("Button1", QStringLiteral("帮助(&H)"), this); // no help topic behind it
    closing->addStretch();
    closing->addWidget(btnOK);
    closing->addWidget(btnCancel);
    closing->addWidget(Button1);
    layout->addLayout(closing);
    btnOK->setDefault(true);

    const auto click = [this](QPushButton *button, void (TfrmBatFltSetBase::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    };
    click(btnOK, &TfrmBatFltSetBase::btnOKClick);
    click(btnRefreshKj, &TfrmBatFltSetBase::RefreshDraws);
    click(btnLoadChip, &TfrmBatFltSetBase::btnLoadChipClick);
    click(btnInput1, &TfrmBatFltSetBase::btnInput1Click);
    click(btnDeleteChip, &TfrmBatFltSetBase::btnDeleteChipClick);
    click(btnClearChip, &TfrmBatFltSetBase::btnClearChipClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(lstChip, &QListWidget::currentRowChanged, this, [this] { UpdateChipInfo(); });

    if (AppIni) {
        chkDeleteSup->setChecked(AppIni->ReadString(kSection, QStringLiteral("DeleteSup"), QString()) == QLatin1String("1"));
        // Without a stored share every value of a fit would be dropped, so the box starts at 100.
        edtOverlayRate->setValue(AppIni->ReadInteger(kSection, QStringLiteral("OverlayRate"), 100));
    } else {
        edtOverlayRate->setValue(100);
    }
    FillIssueBoxes();
    RefreshDraws();
    resize(460, 520);
}

TfrmBatFltSetBase::~TfrmBatFltSetBase() = default;

bool TfrmBatFltSetBase::DeleteSup() const
{
    return chkDeleteSup->isChecked();
}

int TfrmBatFltSetBase::OverlayRate() const
{
    return edtOverlayRate->value();
}

void TfrmBatFltSetBase::FillIssueBoxes()
{
    const QStringList issues = dmLottery
                                   ? dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                   : QStringList();
    for (QComboBox *box : {cbxIssueMin, cbxIssueMax}) {
        box->clear();
        box->addItems(issues);
    }
    const TIssueRange range = DefaultIssueRange(issues, AppSession().Issue, SysDefaultIssues);
    cbxIssueMax->setCurrentIndex(range.Max);
    cbxIssueMin->setCurrentIndex(range.Min);
}

void TfrmBatFltSetBase::RefreshDraws()
{
    const QString min = cbxIssueMin->currentText();
    const QString max = cbxIssueMax->currentText();
    // Always the lower to the higher issue: newest first while the boxes are in order, oldest
    // first when they are crossed. Issues without a result are no sample.
    const bool inOrder = min < max;
    TArrIssue draws;
    if (dmLottery)
        dmLottery->LoadIssues(QStringLiteral("SELECT *, ResultA1 AS KjCode FROM LotteryIssue WHERE Issue >= ? AND Issue <= ? "
                                             "AND LotteryID = ? AND ResultA1 <> '' AND ResultA1 IS NOT NULL ORDER BY Issue ") +
                                  (inOrder ? QStringLiteral("DESC") : QStringLiteral("ASC")),
                              {inOrder ? min : max, inOrder ? max : min, AppSession().Lottery.LotteryID}, false, draws);
    grdIssue->setRowCount(0);
    m_drawIssues.clear();
    for (const TLotIssueInfo &d : draws) {
        const int row = grdIssue->rowCount();
        grdIssue->insertRow(row);
        grdIssue->setItem(row, 0, new QTableWidgetItem(d.Issue));
        grdIssue->setItem(row, 1, new QTableWidgetItem(d.ResultA1.trimmed()));
        m_drawIssues << d.Issue.trimmed();
    }
}

void TfrmBatFltSetBase::GetIssueRange(QString &issueFrom, QString &issueTo) const
{
    issueFrom = cbxIssueMin->currentText().trimmed();
    issueTo = cbxIssueMax->currentText().trimmed();
    if (issueFrom > issueTo)
        std::swap(issueFrom, issueTo);
}

void TfrmBatFltSetBase::GetSamples(QString &text, QStringList *issues)
{
    TBusyCursor busy;
    text.clear();
    if (issues)
        issues->clear();
    if (pageChip->currentIndex() == 1) {
        for (int i = 0; i < lstChip->count(); ++i)
            text += lstChip->item(i)->text() + QStringLiteral("\r\n");
    } else {
        QStringList lines;
        for (int row = 0; row < grdIssue->rowCount(); ++row)
            lines << grdIssue->item(row, 1)->text().trimmed();
        text = lines.join(QStringLiteral("\r\n"));
        if (issues)
            *issues = m_drawIssues;
    }
    if (text.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("对不起，开奖号码不能为空！"));
}

void TfrmBatFltSetBase::btnOKClick()
{
    GetSamples(SampleText, &SampleIssues);
    if (SampleText.isEmpty())
        return;
    if (AppIni) {
        try {
            AppIni->WriteString(kSection, QStringLiteral("DeleteSup"),
                                chkDeleteSup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            AppIni->WriteInteger(kSection, QStringLiteral("OverlayRate"), edtOverlayRate->value());
        } catch (const FileIO::EFileError &) {
            // The settings are a convenience for the next run; the sample itself is taken.
        }
    }
    accept();
}

void TfrmBatFltSetBase::btnLoadChipClick()
{
    TfrmFltBase::ImportSingleBets(
        *this, [this](const QString &file, QStringList &lines) { LoadBetFile(file, lines); }, true,
        [this](bool clear, const QStringList &bets) {
            if (clear)
                lstChip->clear();
            lstChip->addItems(bets);
            UpdateChipInfo();
        });
}

void TfrmBatFltSetBase::btnInput1Click()
{
    TfrmInput input(this);
    input.setWindowTitle(QStringLiteral("输入投注"));
    input.SetPrompt(QStringLiteral("请按数字格式输入一个单式投注结果，例如：\r\n● 01 02 03 04 05 06 + 01"));
    input.SetValue(QString());
    input.exec();
    if (input.Cancelled())
        return;
    // Taken as typed: a fit reads its zone A and passes over a text that is no bet.
    lstChip->addItem(TChipResult::CommaToCompact(input.GetValue()));
    UpdateChipInfo();
}

void TfrmBatFltSetBase::btnDeleteChipClick()
{
    qDeleteAll(lstChip->selectedItems());
    UpdateChipInfo();
}

void TfrmBatFltSetBase::btnClearChipClick()
{
    lstChip->clear();
    UpdateChipInfo();
}

void TfrmBatFltSetBase::UpdateChipInfo()
{
    lblChipListInfo->setText(QStringLiteral("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

// --- TfrmBatFltSet ---

TfrmBatFltSet::TfrmBatFltSet(QWidget *parent)
    : TfrmBatFltSetBase(parent)
{
    setObjectName(QStringLiteral("frmBatFltSet"));
    m_notes->addWidget(new QLabel(QStringLiteral("注：该功能只对设置“保留”的\n    过滤条件有效"), this));
}

void TfrmBatFltSet::LoadBetFile(const QString &fileName, QStringList &list)
{
    // A file that cannot be read imports nothing.
    TfrmFltBase::ReadBetLines(fileName, list);
}

std::unique_ptr<TfrmBatFltSetBase> TfrmBatFltSet::CreateWindow()
{
    return std::make_unique<TfrmBatFltSet>();
}

// --- RunSampleDialog ---

bool RunSampleDialog(const TBatFltSetWindowClass &windowClass, TBatFltSet &set)
{
    const std::unique_ptr<TfrmBatFltSetBase> dialog = windowClass();
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return false;
    set.OverlayRate = 0;
    // One sample per line, kept in place so that each stays paired with its issue.
    set.Samples = dialog->SampleText.split(QStringLiteral("\r\n"));
    if (dialog->SampleText.endsWith(QStringLiteral("\r\n")))
        set.Samples.removeLast();
    set.Issues = dialog->SampleIssues;
    set.DeleteSup = dialog->DeleteSup();
    set.OverlayRate = dialog->OverlayRate() / 100.0;
    dialog->GetIssueRange(set.IssueFrom, set.IssueTo);
    set.Bets.assign(size_t(set.Samples.size()), {});
    return true;
}

bool RunSampleDialog(TBatFltSet &set)
{
    return RunSampleDialog(&TfrmBatFltSet::CreateWindow, set);
}
