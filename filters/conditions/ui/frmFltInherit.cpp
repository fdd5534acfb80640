/*
 * Extends the count-filter window for inherited-number filters. cbxInherit picks how many draws
 * back (1 to 3), and cbxFzType is refilled with four kinds, each coded by two letters from
 * KindLetters. GetRangeText puts "G", the draw number and the letters ahead of the base range.
 * SetRangeText parses that prefix back before handing the rest to the base. RefreshChip shows the
 * earlier draw's result and runs on every cbxInherit change and each time the form is shown.
 */
#include "frmFltInherit.h"

#include "CommandGuard.h"
#include "DrawHistory.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "Filter_Inherit.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 904;

} // namespace

TfrmFltInherit::TfrmFltInherit(QWidget *parent)
    : TfrmFltCommFz(parent)
{
    setWindowTitle(QStringLiteral("遗传号码过滤"));
    findChild<QPushButton *>(QStringLiteral("btnHelp"))->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    cbxInherit = new QComboBox(panel);
    cbxInherit->setObjectName(QStringLiteral("cbxInherit"));
    cbxInherit->addItems({QStringLiteral("连续遗传"), QStringLiteral("隔代遗传"), QStringLiteral("三代遗传")});
    cbxInherit->setCurrentIndex(0);
    edtChip = new QLineEdit(panel);
    edtChip->setObjectName(QStringLiteral("edtChip"));
    edtChip->setReadOnly(true);
    auto *inherit = new QHBoxLayout;
    inherit->addWidget(cbxInherit);
    inherit->addWidget(edtChip, 1);
    ExtraLayout()->insertLayout(0, inherit);

    cbxFzType->clear();
    cbxFzType->addItems({QStringLiteral("遗传号码个数"), QStringLiteral("同位奇偶遗传"), QStringLiteral("同位质合遗传"),
                         QStringLiteral("同位号码遗传")});
    cbxFzType->setCurrentIndex(0);
    Label3->hide();
    RzButton2->hide();
    // The generators write count-metric lines, not inheritance lines.
    HisConBtn->hide();
    ConnectGuarded(cbxInherit, &QComboBox::currentIndexChanged, this, [this] { RefreshChip(); });
    RefreshChip();
}

QString TfrmFltInherit::KindLetters(int index)
{
    static const QStringList letters = {QStringLiteral("YC"), QStringLiteral("JO"), QStringLiteral("ZH"), QStringLiteral("TW")};
    // QStringList::value gives "" for an index outside the list, such as -1.
    return letters.value(index);
}

std::unique_ptr<TFilter> TfrmFltInherit::CreateFilter()
{
    return std::make_unique<TInheritCodeFilter>();
}

QString TfrmFltInherit::GetAssistantCondition()
{
    // Index 1 in cbxInherit and 同位奇偶 in cbxFzType give mask + ":G2JO".
    return GetTeamMask() + QStringLiteral(":G") + QString::number(cbxInherit->currentIndex() + 1) +
           KindLetters(cbxFzType->currentIndex());
}

QString TfrmFltInherit::GetRangeText()
{
    // For example "G3ZH:" followed by the base range text.
    return QLatin1Char('G') + QString::number(cbxInherit->currentIndex() + 1) + KindLetters(cbxFzType->currentIndex()) +
           QLatin1Char(':') + TfrmStdFzFltBase::GetRangeText();
}

void TfrmFltInherit::SetRangeText(const QString &text)
{
    // For "G2JO:1-3", text[4] is ':'. text[0] is not checked.
    if (text.size() < 5 || text[4] != QLatin1Char(':'))
        return;
    const int n = text[1].digitValue();
    // A non-digit gives digitValue -1, and 4 or more is past the three items; both clear the
    // selection.
    cbxInherit->setCurrentIndex(n >= 1 && n <= cbxInherit->count() ? n - 1 : -1);
    // Letters that match none of the first three kinds fall to index 3.
    const int kind = KindLetters(0) == text.mid(2, 2) ? 0 : KindLetters(1) == text.mid(2, 2) ? 1
                   : KindLetters(2) == text.mid(2, 2) ? 2 : 3;
    cbxFzType->setCurrentIndex(kind);
    // Everything after ':' goes to the base, "1-3" in the example.
    TfrmStdFzFltBase::SetRangeText(text.mid(5));
}

QString TfrmFltInherit::BuildLine()
{
    // The draw index can be -1 after SetRangeText reads a bad number.
    if (cbxInherit->currentIndex() < 0 || cbxFzType->currentIndex() < 0) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请正确设置条件参数！"));
        return QString();
    }
    return TfrmFltCommFz::BuildLine();
}

void TfrmFltInherit::RefreshChip()
{
    // With no draw chosen, back is 0, no result is looked up, and edtChip is cleared.
    const int back = cbxInherit->currentIndex() + 1;
    const TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    std::optional<QString> result;
    if (back >= 1 && context.Draws)
        result = ResultOfIssueBefore(*context.Draws, context.Issue, back - 1);
    edtChip->setText(result.value_or(QString()));
}

void TfrmFltInherit::FormShow()
{
    TfrmFltCommFz::FormShow();
    // The context is read from the session on each call, so showing the form refreshes the result
    // for the current issue.
    RefreshChip();
}

void RegisterInheritWindow()
{
    RegisterFilterWindow(TInheritCodeFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltInherit>(); });
}

namespace {

// Constructed with RegisterInheritWindow during static initialization.
const TFilterWindowRegistration kWindows(RegisterInheritWindow);

} // namespace
