/*
 * Builds the 余数过滤 editor and converts its widgets to and from a line "divisor/remainders:counts".
 * Choosing a divisor, by a click or through SelectDivisor, deletes and recreates the remainder
 * boxes, one per remainder, all unchecked. Every toggle of a remainder box recomputes edtCodes
 * from the session's zone-A range. BuildLine and GetAssistantCondition share CheckedRemainders, so
 * an empty choice warns once and yields "". A namespace-scope registration object hands
 * RegisterModCountWindow over, tying the window to the filter's descriptor.
 */
#include "frmFltModCount.h"

#include "CommandGuard.h"
#include "Filter_ModCount.h"
#include "FltCoolForm.h"
#include "ShotCountFram.h"
#include "StrConv.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The help topic stored on the base's btnHelp button.
constexpr int kHelpContext = 452;
// The divisor buttons run from 3 to 10, so DivItems has 8 entries and index = divisor − 3.
constexpr int kFirstDivisor = 3;
constexpr int kLastDivisor = 10;
constexpr int kDefaultDivisor = 9;
// Both grids wrap after 5 items: for divisor 9, remainders 0–4 fill row 0 and 5–8 fill row 1.
constexpr int kColumns = 5;

} // namespace

TfrmFltModCount::TfrmFltModCount(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("余数过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();

    rdgDiv = new QGroupBox(QStringLiteral("第1步：选择除数(&D)"), panel);
    rdgDiv->setObjectName(QStringLiteral("rdgDiv"));
    auto *divisors = new QGridLayout(rdgDiv);
    for (int d = kFirstDivisor; d <= kLastDivisor; ++d) {
        // The item texts carry a blank for the layout; they are trimmed when read.
        auto *item = new QRadioButton(QString::number(d) + QLatin1Char(' '), rdgDiv);
        item->setObjectName(QStringLiteral("rdgDiv%1").arg(d));
        const int i = d - kFirstDivisor;
        // For example, d = 3 goes to cell (0,0), d = 8 to (1,0) and d = 10 to (1,2).
        divisors->addWidget(item, i / kColumns, i % kColumns);
        DivItems.push_back(item);
        connect(item, &QRadioButton::clicked, this, [this] { RunGuarded([this] { rdgDivClick(); }); });
    }
    EditorLayout()->addWidget(rdgDiv);

    ckgMod = new QGroupBox(QStringLiteral("第2步：选择余数(&M)"), panel);
    ckgMod->setObjectName(QStringLiteral("ckgMod"));
    // The layout is installed on ckgMod and fetched back by rdgDivClick through a static_cast, so
    // it has to stay a QGridLayout.
    new QGridLayout(ckgMod);
    EditorLayout()->addWidget(ckgMod);

    auto *codes = new QHBoxLayout;
    codes->addWidget(new QLabel(QStringLiteral("可能号码："), panel));
    edtCodes = new QLineEdit(panel);
    edtCodes->setObjectName(QStringLiteral("edtCodes"));
    edtCodes->setReadOnly(true);
    codes->addWidget(edtCodes, 1);
    EditorLayout()->addLayout(codes);

    auto *counts = new QGroupBox(QStringLiteral("第3步：设置出现余数个数(&C)"), panel);
    auto *countsLayout = new QVBoxLayout(counts);
    fraShotCount1 = new TfraShotCount(counts);
    fraShotCount1->setObjectName(QStringLiteral("fraShotCount1"));
    countsLayout->addWidget(fraShotCount1);
    countsLayout->addWidget(new QLabel(QStringLiteral("说明：余数出现个数为累加计数"), counts));
    EditorLayout()->addWidget(counts);

    // The base's tolerance-assistant button is this window's RzButton1.
    RzButton1 = SzcErrHelpBtn;
    btnHisFlt->show();
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    // This call comes last because rdgDivClick needs ckgMod's layout and RefreshCodes needs
    // edtCodes, and both exist only at this point.
    SelectDivisor(kDefaultDivisor);
}

std::unique_ptr<TFilter> TfrmFltModCount::CreateFilter()
{
    return std::make_unique<TModCountFilter>();
}

// Parses the checked button's trimmed text: "9 " gives 9. When no button is checked it returns 0,
// which callers treat as "no divisor".
int TfrmFltModCount::Divisor() const
{
    for (QRadioButton *item : DivItems)
        if (item->isChecked())
            return item->text().trimmed().toInt();
    return 0;
}

// Checking a radio button from code does not emit clicked, so rdgDivClick is called here directly.
// For example, 10 gives index 7, which is in range, while 11 gives 8 and is rejected.
bool TfrmFltModCount::SelectDivisor(int divisor)
{
    const int i = divisor - kFirstDivisor;
    if (i < 0 || i >= int(DivItems.size()))
        return false;
    DivItems[size_t(i)]->setChecked(true);
    rdgDivClick();
    return true;
}

void TfrmFltModCount::rdgDivClick()
{
    // The old boxes are deleted, which also drops their connections, so switching divisors cannot
    // leave stale remainders behind.
    for (QCheckBox *item : ModItems)
        delete item;
    ModItems.clear();
    auto *grid = static_cast<QGridLayout *>(ckgMod->layout());
    for (int r = 0; r < Divisor(); ++r) {
        auto *item = new QCheckBox(QString::number(r) + QLatin1Char(' '), ckgMod);
        item->setObjectName(QStringLiteral("ckgMod%1").arg(r));
        grid->addWidget(item, r / kColumns, r % kColumns);
        ModItems.push_back(item);
        ConnectGuarded(item, &QCheckBox::toggled, this, [this] { RefreshCodes(); });
    }
    RefreshCodes();
}

void TfrmFltModCount::RefreshCodes()
{
    const int divisor = Divisor();
    QStringList codes;
    // The divisor > 0 test stops a modulo by zero when no divisor is checked. For example, with
    // divisor 9, remainder 3 checked and the range 1–33, the result is "03 12 21 30".
    for (int n = AppSession().Lottery.RuleA.CodeMin; divisor > 0 && n <= AppSession().Lottery.RuleA.CodeMax; ++n) {
        const int r = n % divisor;
        // The size test keeps the index valid while ModItems is being rebuilt.
        if (r < int(ModItems.size()) && ModItems[size_t(r)]->isChecked())
            codes << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    edtCodes->setText(codes.join(QLatin1Char(' ')));
}

QString TfrmFltModCount::CheckedRemainders()
{
    QStringList checked;
    for (QCheckBox *item : ModItems)
        if (item->isChecked())
            checked << item->text().trimmed();
    if (checked.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("对不起，请先选择要统计的余数！"));
    // The remainders are joined in box order, so checking 7 and then 0 still gives "0,7".
    return checked.join(QLatin1Char(','));
}

QString TfrmFltModCount::GetAssistantCondition()
{
    const QString remainders = CheckedRemainders();
    if (remainders.isEmpty())
        return QString();
    return QString::number(Divisor()) + QLatin1Char('/') + remainders;
}

QString TfrmFltModCount::BuildLine()
{
    const QString condition = GetAssistantCondition();
    if (condition.isEmpty())
        return QString();
    return condition + QLatin1Char(':') + fraShotCount1->GetCheckedText();
}

void TfrmFltModCount::LoadLine(const QString &line)
{
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    if (slash < 1)
        return;
    // Everything before the "/" must parse as an integer and be a divisor that is offered.
    // SelectDivisor also rebuilds the boxes, unchecked, before the remainders are applied.
    const std::optional<int> divisor = TryStrToInt(QStringView(line).left(slash));
    if (!divisor || !SelectDivisor(*divisor))
        return;
    const QString rest = line.mid(slash + 1);
    // A trailing "," lets each box match as "r,": "0,3" becomes "0,3,", which contains "3," but
    // not "1,".
    const QString remainders = TShareFunc::TextBefore(rest, QStringLiteral(":")) + QLatin1Char(',');
    for (QCheckBox *item : ModItems)
        item->setChecked(remainders.contains(item->text().trimmed() + QLatin1Char(',')));
    fraShotCount1->SetCheckedText(TShareFunc::TextAfter(rest, QStringLiteral(":")));
}

void TfrmFltModCount::btnHisFltClick()
{
    // The assistant's returned range is passed to CheckCountRange with fraShotCount1 as the
    // target.
    CheckCountRange(*fraShotCount1, RunFilterAssistant());
}

void RegisterModCountWindow()
{
    RegisterFilterWindow(TModCountFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltModCount>(); });
}

namespace {

// A namespace-scope object, so it is constructed during static initialization with
// RegisterModCountWindow.
const TFilterWindowRegistration kWindows(RegisterModCountWindow);

} // namespace
