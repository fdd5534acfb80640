/*
 * Builds the 号码搭配过滤 window, whose lines read "A|B:counts". Number A comes from the combo box,
 * numbers B from the code frame, and the accepted hit counts of B from the shot-count frame.
 * cbxCodeAChange reapplies A to the code frame, and it runs on every change of A, at construction,
 * on show and when a line is loaded. "过滤助手" runs the base filter assistant and checks its result
 * against the count frame. "同出号码" opens statistics table 13 through the showDrawStat service.
 */
#include "frmFltHMDP.h"

#include "ChipCodeFrame.h"
#include "CommandGuard.h"
#include "CondEditorParts.h"
#include "Filter_HMDP.h"
#include "FltCoolForm.h"
#include "FltWindowServices.h"
#include "ShotCountFram.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 同出号码统计表 of the draw-statistics window.
constexpr int kPairStatTag = 13;

} // namespace

TfrmFltHMDP::TfrmFltHMDP(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("号码搭配过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 459);
    QWidget *panel = EditorPanel();
    cbxCodeA = CondEditorParts::AddCodeABox(EditorLayout(), panel);
    fraChipCode1 = CondEditorParts::AddCodeFrame(QStringLiteral("号 码 B ："), EditorLayout(), panel);

    EditorLayout()->addWidget(new QLabel(QStringLiteral("如果投注结果中出现号码A，则号码组合B中的出号个数为："), panel));
    fraShotCount1 = new TfraShotCount(panel);
    fraShotCount1->setObjectName(QStringLiteral("fraShotCount1"));
    EditorLayout()->addWidget(fraShotCount1);

    btnHisStat = new QPushButton(QStringLiteral("同出号码"), panel);
    btnHisStat->setObjectName(QStringLiteral("btnHisStat"));
    // Enabled only when the service is set; the handler below calls it without checking again.
    btnHisStat->setEnabled(bool(FltWindowServices().showDrawStat));
    EditorLayout()->addWidget(btnHisStat);

    // RzButton1 is the base's SzcErrHelpBtn itself, not a new button.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->show();
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    connect(cbxCodeA, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { cbxCodeAChange(); }); });
    Wire(btnHisStat, [] { FltWindowServices().showDrawStat(kPairStatTag); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    // Applies A's initial entry to the frame before the window is first shown.
    cbxCodeAChange();
}

std::unique_ptr<TFilter> TfrmFltHMDP::CreateFilter()
{
    return std::make_unique<THMDPFilter>();
}

void TfrmFltHMDP::FormShow()
{
    TfrmSupFltBase::FormShow();
    cbxCodeAChange();
}

void TfrmFltHMDP::cbxCodeAChange()
{
    fraChipCode1->EnableCodes(cbxCodeA->currentText(), false);
}

QString TfrmFltHMDP::GetAssistantCondition()
{
    const QString b = fraChipCode1->GetCodeText();
    // With no B chosen, a warning is shown and the result is empty, which also makes BuildLine
    // return empty.
    if (b.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请选择号码 B ！"));
        return QString();
    }
    return cbxCodeA->currentText() + QLatin1Char('|') + b;
}

QString TfrmFltHMDP::BuildLine()
{
    const QString condition = GetAssistantCondition();
    if (condition.isEmpty())
        return QString();
    // Example: A "05" gives "05|" + B + ":" + the checked counts.
    return condition + QLatin1Char(':') + fraShotCount1->GetCheckedText();
}

void TfrmFltHMDP::LoadLine(const QString &line)
{
    // A must be exactly two characters followed by "|"; any other line is ignored.
    if (line.size() < 3 || line[2] != QLatin1Char('|'))
        return;
    cbxCodeA->setCurrentIndex(cbxCodeA->findText(line.left(2)));
    cbxCodeAChange();
    const QString rest = line.mid(3);
    // The old selection is cleared before the line's B part is set.
    fraChipCode1->ClearSelection();
    // The text before ":" is B; the text after it goes to the count frame.
    fraChipCode1->SetCodeText(TShareFunc::TextBefore(rest, QStringLiteral(":")));
    fraShotCount1->SetCheckedText(TShareFunc::TextAfter(rest, QStringLiteral(":")));
}

void TfrmFltHMDP::btnHisFltClick()
{
    // The assistant's result is checked against the count frame.
    CheckCountRange(*fraShotCount1, RunFilterAssistant());
}

void RegisterHMDPWindow()
{
    RegisterFilterWindow(THMDPFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltHMDP>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterHMDPWindow);

} // namespace
