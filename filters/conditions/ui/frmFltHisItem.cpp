/*
 * Builds the editor of the history-item filter. An issue list holds the lottery's issues whose
 * text compares below the session's issue. A frame shows the chosen issue's draw, and a list holds
 * the feature metrics. BuildLine writes the chosen issue as its index in the issue list and the
 * feature as its text, and LoadLine reads both back, so a stored index names the same issue only
 * while the issue list is filled the same way. "全部 =>" runs BuildLine once per feature.
 */
#include "frmFltHisItem.h"

#include "ChipSingleFrame.h"
#include "CommandGuard.h"
#include "Filter_HisItem.h"
#include "FltWindowServices.h"
#include "StrConv.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Set as the help button's helpContext property in the constructor.
constexpr int kHelpContext = 474;

} // namespace

TfrmFltHisItem::TfrmFltHisItem(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("历史指标排除过滤"));
    findChild<QPushButton *>(QStringLiteral("btnHelp"))->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();

    // "滤除与              期开奖结果：" with the issue list in its gap.
    Label1 = new QLabel(QStringLiteral("滤除与"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbxHisIssue = new QComboBox(panel);
    cbxHisIssue->setObjectName(QStringLiteral("cbxHisIssue"));
    auto *issue = new QHBoxLayout;
    issue->addWidget(Label1);
    issue->addWidget(cbxHisIssue, 1);
    issue->addWidget(new QLabel(QStringLiteral("期开奖结果："), panel));
    EditorLayout()->addLayout(issue);
    fraChipSingle1 = new TfraChipSingle(panel);
    fraChipSingle1->setObjectName(QStringLiteral("fraChipSingle1"));
    EditorLayout()->addWidget(fraChipSingle1);

    Label3 = new QLabel(QStringLiteral("相同的投注结果"), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    cbxFzType = new QComboBox(panel);
    cbxFzType->setObjectName(QStringLiteral("cbxFzType"));
    cbxFzType->addItems(TVqmFunc::FeatureMetricNames());
    cbxFzType->setCurrentIndex(0);
    auto *feature = new QHBoxLayout;
    feature->addWidget(cbxFzType, 1);
    feature->addWidget(Label3);
    EditorLayout()->addLayout(feature);

    Label2 = new QLabel(QStringLiteral("注：该过滤条件与所选期号和开奖数据\n    有关，请确保开奖数据完整无误。"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditorLayout()->addWidget(Label2);

    btnAddAllItem = NewButton(QStringLiteral("全部 =>"), "btnAddAllItem", panel);
    RzButton1 = NewButton(QStringLiteral("容错助手"), "RzButton1", panel);
    auto *commands = new QHBoxLayout;
    commands->addWidget(btnAddAllItem);
    commands->addWidget(RzButton1);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);
    EditorLayout()->addStretch(1);

    // RzButton1 is this window's tolerance assistant; the lines have no range to fit.
    RzButton1->setEnabled(SzcErrHelpBtn->isEnabled());
    // Only RzButton1 stays visible for the tolerance assistant, so it copies SzcErrHelpBtn's
    // enabled state before that button is hidden.
    SzcErrHelpBtn->hide();
    btnBatFltAide->hide();
    btnHisFlt->setText(QStringLiteral("历史走势"));

    // The issues before the current one, newest first: an index is the filter's k.
    if (dmLottery)
        for (const QString &i : dmLottery->ListIssues(AppSession().Lottery.LotteryID).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (i < AppSession().Issue)
                cbxHisIssue->addItem(i);
    // With no earlier issue the selection is -1, and BuildLine then warns instead of writing a
    // line.
    cbxHisIssue->setCurrentIndex(cbxHisIssue->count() > 0 ? 0 : -1);
    // The index was set before this connection, so no signal fired for it; the direct call below
    // fills the frame for the first issue.
    ConnectGuarded(cbxHisIssue, &QComboBox::currentIndexChanged, this, [this] { ShowChosenDraw(); });
    ShowChosenDraw();

    Wire(btnAddAllItem, [this] { btnAddAllItemClick(); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton1, [this] { SzcErrHelpBtnClick(); });
}

std::unique_ptr<TFilter> TfrmFltHisItem::CreateFilter()
{
    return std::make_unique<THisItemFilter>();
}

QString TfrmFltHisItem::BuildLine()
{
    // An index of -1 means the list is empty or LoadLine cleared it.
    if (cbxHisIssue->currentIndex() < 0 || cbxFzType->currentIndex() < 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return QString();
    }
    // For example, the second issue in the list and feature X give "G1:X".
    return QLatin1Char('G') + QString::number(cbxHisIssue->currentIndex()) + QLatin1Char(':') + cbxFzType->currentText();
}

void TfrmFltHisItem::LoadLine(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // Catches both a missing ":" (-1) and a ":" at position 0. The first character is skipped
    // without being checked against 'G'.
    if (colon < 1)
        return;
    // For "G3:X" the colon is at 2, so mid(1, 1) gives "3". An index outside the list clears the
    // selection, and a non-number leaves the issue as it was.
    if (const std::optional<int> k = TryStrToInt(QStringView(line).mid(1, colon - 1)))
        cbxHisIssue->setCurrentIndex(*k >= 0 && *k < cbxHisIssue->count() ? *k : -1);
    // findText gives -1 for a feature the list does not hold, which clears the selection.
    cbxFzType->setCurrentIndex(cbxFzType->findText(line.mid(colon + 1)));
}

QString TfrmFltHisItem::GetAssistantCondition()
{
    // The assistant gets the feature with a fixed mask, whatever issue is chosen.
    return cbxFzType->currentText() + QStringLiteral(":YYYYYYYYYYYYYY");
}

void TfrmFltHisItem::btnAddAllItemClick()
{
    // The user's feature is restored after the loop steps cbxFzType through every item.
    const int kept = cbxFzType->currentIndex();
    for (int i = 0; i < cbxFzType->count(); ++i) {
        cbxFzType->setCurrentIndex(i);
        const QString line = BuildLine();
        // With no issue chosen, BuildLine warns and returns ""; breaking here shows that warning
        // once, not once per feature.
        if (line.isEmpty())
            break;
        if (!Lines.contains(line))
            Lines << line;
    }
    cbxFzType->setCurrentIndex(kept);
    // Redisplays the list with the last line's index, which is -1 when Lines is empty.
    RefreshList(int(Lines.size()) - 1);
}

void TfrmFltHisItem::btnHisFltClick()
{
    RunFilterAssistant();
}

void TfrmFltHisItem::ShowChosenDraw()
{
    // The rules are set before the bet text each time.
    fraChipSingle1->SetRules(AppSession().Lottery.RuleA);
    const QString issue = cbxHisIssue->currentText();
    // With no issue or no lottery data, the frame keeps its previous bet text.
    if (!issue.isEmpty() && dmLottery)
        fraChipSingle1->SetBetText(dmLottery->GetResultBefore(AppSession().Lottery.LotteryID, issue, 0, false));
}

void RegisterHisItemWindow()
{
    RegisterFilterWindow(THisItemFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltHisItem>(); });
}

namespace {

// Constructed with RegisterHisItemWindow during static initialization.
const TFilterWindowRegistration kWindows(RegisterHisItemWindow);

} // namespace
