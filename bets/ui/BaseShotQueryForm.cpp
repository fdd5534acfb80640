#include "BaseShotQueryForm.h"

#include "ChipResult.h"

#include "AppGlobals.h"
#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "LotteryDataForm.h"
#include "LotterySettings.h"
#include "dmLottery.h"
#include "unt_HelpControl.h"
#include "unt_IniFile.h"
#include "Session.h"
#include "SummaryLabel.h"
#include "unt_ShareFunc.h"
#include "ui_BaseShotQueryForm.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kHelpTopic = 602;
// The draw of the last query is kept for each lottery apart (LastDrawKey). A plain "LastChip" (one
// draw for every lottery) cannot tell whose draw it was: it is never shown and goes when the window
// closes.
const QString kLastChip = QStringLiteral("LastChip");

} // namespace

TfrmBaseShotQuery::TfrmBaseShotQuery(QWidget *parent)
    : TfrmFileBase(parent)
    , ui(std::make_unique<Ui::frmShotQuery>())
    , m_lotteryId(AppSession().Lottery.LotteryID)
{
    ui->setupUi(this);
    setObjectName(ShotQuerySection()); // its settings' section
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->pnlLeft->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ui->pnlBody->setStretch(1, 1);

    m_model = new TShotQueryModel(this);
    ui->DBGrid1->setModel(m_model);
    ui->DBGrid1->verticalHeader()->hide();
    for (auto [column, width] : {std::pair{0, 60}, std::pair{1, 160}, std::pair{2, 80}, std::pair{3, 80}})
        ui->DBGrid1->setColumnWidth(column, width);
    ui->DBGrid1->horizontalHeader()->setSectionsClickable(true);
    ui->cbxIssue->setPlaceholderText(TShotQuery::NoIssueText());

    m_status = new TSummaryLabel(ui->StatusBar1);
    m_status->setObjectName(QStringLiteral("stpInfo"));
    ui->StatusBar1->addWidget(m_status, 1);

    ConnectGuarded(ui->btnQuery, &QPushButton::clicked, this, &TfrmBaseShotQuery::btnQueryClick);
    ConnectGuarded(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(ui->btnHelp, &QPushButton::clicked, this, [] { THelpFun::ShowTopic(kHelpTopic); });
    ConnectGuarded(ui->btnComplexInput, &QPushButton::clicked, this, &TfrmBaseShotQuery::btnComplexInputClick);
    ConnectGuarded(ui->btnSave, &QPushButton::clicked, this, &TfrmBaseShotQuery::btnSaveClick);
    ConnectGuarded(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmBaseShotQuery::DBGrid1TitleClick);
    resize(820, 440);
}

TfrmBaseShotQuery::~TfrmBaseShotQuery() = default;

void TfrmBaseShotQuery::FormCreate()
{
    ui->cbxIssue->addItems(dmLottery ? dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                     : QStringList());
    const int current = ui->cbxIssue->findText(AppSession().Issue);
    ui->cbxIssue->setCurrentIndex(current >= 0 ? current : 0);
    // The boxes open on the chosen issue's draw (empty while it is not drawn).
    cbxIssueChange();
    ConnectGuarded(ui->cbxIssue, &QComboBox::currentIndexChanged, this, &TfrmBaseShotQuery::cbxIssueChange);

    bool loaded = false;
    try {
        loaded = LoadGrades();
    } catch (const EDatabaseError &) {
        // A grade table the database cannot give is a missing template: the warning below says so.
    }
    ui->btnQuery->setEnabled(loaded);
    if (!loaded)
        TShareFunc::ShowWarning(QStringLiteral("对不起，兑奖模板错误或丢失，无法执行中奖查询！"));
}

void TfrmBaseShotQuery::FormShow()
{
    if (!AppIni)
        return;
    // The lottery's own draw of its last query comes back; one that names no number ("**" alone)
    // does not.
    const QString last = AppIni->ReadString(objectName(), LastDrawKey(m_lotteryId), QString());
    if (std::any_of(last.cbegin(), last.cend(), [](QChar c) { return c.isDigit(); }))
        SetDrawText(last);
}

void TfrmBaseShotQuery::done(int result)
{
    if (AppIni) {
        AppIni->WriteString(objectName(), LastDrawKey(m_lotteryId), GetDrawText());
        QStringList keys;
        AppIni->ReadSection(objectName(), keys);
        if (keys.contains(kLastChip))
            AppIni->DeleteKey(objectName(), kLastChip);
    }
    TfrmFileBase::done(result);
}

QString TfrmBaseShotQuery::IssueOfDraw(const QString &draw) const
{
    if (!dmLottery)
        return QString();
    return dmLottery->DrawHistory(AppSession().Lottery.LotteryID)->IssueOfDraw(draw, ui->cbxIssue->currentText());
}

void TfrmBaseShotQuery::DrawChanged()
{
    const QString issue = IssueOfDraw(GetDrawText());
    // Only the box follows the draw: its own change would put the issue's draw back into the boxes.
    const QSignalBlocker quiet(ui->cbxIssue);
    ui->cbxIssue->setCurrentIndex(issue.isEmpty() ? -1 : ui->cbxIssue->findText(issue));
}

void TfrmBaseShotQuery::cbxIssueChange()
{
    if (dmLottery && ui->cbxIssue->currentIndex() >= 0)
        SetDrawText(dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, ui->cbxIssue->currentText(), 0, true));
}

void TfrmBaseShotQuery::btnQueryClick()
{
    QString message;
    if (!TChipResult::ResultExists(AppSession(), false)) {
        message = QStringLiteral("对不起，请先进行投注操作！");
    } else if (const QString warning = TShotQuery::DrawWarning(GetDrawText(), AppSession().Lottery.RuleA);
               !warning.isEmpty()) {
        // No prize for a draw not given or one that cannot be drawn: nothing is listed, not even the
        // winners of the last one.
        m_model->Close();
        m_gridIssue.clear();
        m_status->SetSummary(QString());
        TShareFunc::ShowWarning(warning);
        return;
    } else {
        try {
            TBusyCursor busy;
            DrawText = GetDrawText();
            DrawIssue = IssueOfDraw(DrawText);
            const bool all = ui->cbxFW->currentIndex() == 0;
            for (TWinMod &grade : m_grades)
                grade.Selected = all || grade.Name == ui->cbxFW->currentText();
            RunQuery(message);
            m_model->Open(dmLottery->conShare);
            m_gridIssue = DrawIssue;
        } catch (const FileIO::EFileError &e) {
            TShareFunc::ShowWarning(e.Message());
            return;
        } catch (const EDatabaseError &e) {
            TShareFunc::ShowWarning(e.Message());
            return;
        }
        m_status->SetSummary(message);
    }
    TShareFunc::ShowInfo(message);
}

void TfrmBaseShotQuery::btnComplexInputClick()
{
    TfrmLotteryData records(this);
    records.SetPickMode(true);
    if (records.exec() == QDialog::Accepted)
        SetDrawText(records.PickedResult());
}

void TfrmBaseShotQuery::btnSaveClick()
{
    if (m_model->rowCount() == 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，查询结果为空！"));
        return;
    }
    const QString fileName = SelectSaveFile(QStringLiteral("文本文件(*.txt)|*.txt"), QString(),
                                            TShotQuery::ResultFileName(m_gridIssue), QStringLiteral("txt"));
    if (fileName.isEmpty())
        return;
    try {
        TShotQuery::SaveRows(fileName, m_model->Rows());
    } catch (const FileIO::EFileError &) {
        TShareFunc::ShowInfo(QStringLiteral("保存文件失败！"));
    }
}

void TfrmBaseShotQuery::DBGrid1TitleClick(int column)
{
    try {
        m_model->SortBy(column);
    } catch (const EDatabaseError &e) {
        TShareFunc::ShowWarning(e.Message());
    }
}
