/*
 * Builds the number relation filter window on TfrmSupFltBase: number A, the relation radios, group
 * B in a number frame and the keep/delete radios. It converts between those controls and one
 * condition line, with BuildLine writing it and LoadLine reading it back. The btnHisFlt button is
 * relabeled to open the draw statistics at kRelationStatTag.
 */
#include "frmFltXSXK.h"

#include "ChipCodeFrame.h"
#include "CondEditorParts.h"
#include "Filter_Xsxk.h"
#include "FltWindowServices.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("号码生克过滤");
// 号码生克关系表 of the draw-statistics window.
constexpr int kRelationStatTag = 12;

} // namespace

TfrmFltXSXK::TfrmFltXSXK(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(kName);
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 456);
    QWidget *panel = EditorPanel();

    cbxCodeA = CondEditorParts::AddCodeABox(EditorLayout(), panel);

    auto *relation = new QGroupBox(QStringLiteral("[生克关系]"), panel);
    auto *relationLayout = new QVBoxLayout(relation);
    rdbXS = CondEditorParts::NewRadio(QStringLiteral("相生（出A号则必出任一B号）"), "rdbXS", relation);
    // 相生 is checked by default, so a new window starts on that relation.
    rdbXS->setChecked(true);
    rdbXK = CondEditorParts::NewRadio(QStringLiteral("相克（出A号则必不出任一B号）"), "rdbXK", relation);
    relationLayout->addWidget(rdbXS);
    relationLayout->addWidget(rdbXK);
    EditorLayout()->addWidget(relation);

    fraChipCode1 = CondEditorParts::AddCodeFrame(QStringLiteral("号 码 B ："), EditorLayout(), panel);
    radKeep = CondEditorParts::NewRadio(QStringLiteral("保留"), "radKeep", panel);
    radDelete = CondEditorParts::NewRadio(QStringLiteral("滤除  符合条件的投注"), "radDelete", panel);
    CondEditorParts::AddOperationBox(radKeep, radDelete, EditorLayout(), panel);
    EditorLayout()->addStretch(1);

    // "历史统计" opens the draw statistics; the relation has no range to fit.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->setText(QStringLiteral("历史统计"));
    btnHisFlt->show();
    // The button is disabled when FltWindowServices carries no showDrawStat callback.
    btnHisFlt->setEnabled(bool(FltWindowServices().showDrawStat));
    btnBatFltAide->hide();
    lblInfo->hide();
    Wire(btnHisFlt, [] { FltWindowServices().showDrawStat(kRelationStatTag); });
}

std::unique_ptr<TFilter> TfrmFltXSXK::CreateFilter()
{
    return std::make_unique<TXsxkFilter>();
}

QString TfrmFltXSXK::BuildLine()
{
    const QString b = fraChipCode1->GetCodeText();
    if (b.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，至少需要选择一个号码B！"));
        return QString();
    }
    // With delete checked, A shown as "07", 相生 and B's text "01 05", the line is "D|07生01 05".
    return (radDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|")) + cbxCodeA->currentText()
           + (rdbXS->isChecked() ? QStringLiteral("生") : QStringLiteral("克")) + b;
}

void TfrmFltXSXK::LoadLine(const QString &line)
{
    if (line.isEmpty())
        return;
    (line.startsWith(QLatin1Char('D')) ? radDelete : radKeep)->setChecked(true);
    // Reading assumes the layout BuildLine writes: a two-character prefix, A in two characters,
    // one relation character, then B; for "D|07生01 05", rest.left(2) is "07" and rest.mid(3) is
    // "01 05". Any line not starting with 'D' is read as keep.
    const QString rest = line.mid(2);
    SelectEntry(cbxCodeA, rest.left(2));
    (rest.contains(u'生') ? rdbXS : rdbXK)->setChecked(true);
    fraChipCode1->SetCodeText(rest.mid(3));
}

void RegisterXSXKWindow()
{
    RegisterFilterWindow(TXsxkFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltXSXK>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterXSXKWindow);

} // namespace
