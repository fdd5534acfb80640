#include "frmFltXSXK.h"

#include "ChipCodeFrame.h"
#include "Filter_Xsxk.h"
#include "FltWindowServices.h"
#include "unt_LotteryVar.h"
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

    cbxCodeA = new QComboBox(panel);
    cbxCodeA->setObjectName(QStringLiteral("cbxCodeA"));
    for (int n = CurLottery.RuleA.CodeMin; n <= CurLottery.RuleA.CodeMax; ++n)
        cbxCodeA->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    cbxCodeA->setCurrentIndex(cbxCodeA->count() > 0 ? 0 : -1);
    auto *a = new QHBoxLayout;
    a->addWidget(new QLabel(QStringLiteral("号 码 A ："), panel));
    a->addWidget(cbxCodeA, 1);
    EditorLayout()->addLayout(a);

    auto *relation = new QGroupBox(QStringLiteral("[生克关系]"), panel);
    auto *relationLayout = new QVBoxLayout(relation);
    rdbXS = new QRadioButton(QStringLiteral("相生（出A号则必出任一B号）"), relation);
    rdbXS->setObjectName(QStringLiteral("rdbXS"));
    rdbXS->setChecked(true);
    rdbXK = new QRadioButton(QStringLiteral("相克（出A号则必不出任一B号）"), relation);
    rdbXK->setObjectName(QStringLiteral("rdbXK"));
    relationLayout->addWidget(rdbXS);
    relationLayout->addWidget(rdbXK);
    EditorLayout()->addWidget(relation);

    auto *b = new QGroupBox(QStringLiteral("号 码 B ："), panel);
    auto *bLayout = new QVBoxLayout(b);
    fraChipCode1 = new TfraChipCode(b);
    fraChipCode1->setObjectName(QStringLiteral("fraChipCode1"));
    fraChipCode1->ShowRange(CurLottery.RuleA);
    bLayout->addWidget(fraChipCode1);
    EditorLayout()->addWidget(b);

    auto *operation = new QGroupBox(QStringLiteral("[过滤操作]"), panel);
    auto *row = new QHBoxLayout(operation);
    radKeep = new QRadioButton(QStringLiteral("保留"), operation);
    radKeep->setObjectName(QStringLiteral("radKeep"));
    radKeep->setChecked(true);
    radDelete = new QRadioButton(QStringLiteral("滤除  符合条件的投注"), operation);
    radDelete->setObjectName(QStringLiteral("radDelete"));
    row->addWidget(radKeep);
    row->addWidget(radDelete);
    row->addStretch(1);
    EditorLayout()->addWidget(operation);
    EditorLayout()->addStretch(1);

    // "历史统计" opens the draw statistics; the relation has no range to fit.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->setText(QStringLiteral("历史统计"));
    btnHisFlt->show();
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
    return (radDelete->isChecked() ? QStringLiteral("D|") : QStringLiteral("K|")) + cbxCodeA->currentText()
           + (rdbXS->isChecked() ? QStringLiteral("生") : QStringLiteral("克")) + b;
}

void TfrmFltXSXK::LoadLine(const QString &line)
{
    if (line.isEmpty())
        return;
    (line.startsWith(QLatin1Char('D')) ? radDelete : radKeep)->setChecked(true);
    const QString rest = line.mid(2);
    SelectEntry(cbxCodeA, rest.left(2));
    (rest.contains(u'生') ? rdbXS : rdbXK)->setChecked(true);
    fraChipCode1->SetCodeText(rest.mid(3));
}

void RegisterXSXKWindow()
{
    RegisterFilterWindow(kName, [](const TFilter &) { return std::make_unique<TfrmFltXSXK>(); });
}
