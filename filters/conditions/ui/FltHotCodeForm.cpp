/*
 * Builds the hot/warm/cold filter window on the draw-history base: a list for how many recent
 * issues to count, then three group lines. Each group line has a check box, a read-only box of
 * numbers, min and max count lists, and a "历史" button. Showing the window, or changing the issue
 * count, recomputes the three number groups from dmLottery->BandCodes, using the tenths bounds
 * THotCodeFilter gives for each group index. GetWholeCondition writes "LWR:N" and then one
 * "hint:min-max" line per checked box, and SetWholeCondition reads the same shape back. A static
 * TFilterWindowRegistration ties the window to THotCodeFilter's descriptor.
 */
#include "FltHotCodeForm.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "CondParse.h"
#include "Filter_HotCode.h"
#include "FltWindowServices.h"
#include "StrConv.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This value goes both to SetHelpContext and, as the last argument, to the range picker that
// btnHisFltClick opens.
constexpr int kHelpContext = 902;

// The fixed look of one group line. hint is the two-letter key written into conditions, and it is
// kept as the check box's tool tip so the condition methods can read it back. min and max are
// initial indexes into the count lists; these equal the counts, because item i of a count list is
// "i".
struct TLineLook {
    const char *hint;
    const char16_t *caption;
    const char16_t *codesLabel;
    const char16_t *countLabel;
    const char16_t *assistantHint;
    const char *codesName;
    int min;
    int max;
};
// The array order fixes the group index g used everywhere: 0 hot, 1 warm, 2 cold. The same g is
// passed to LowerTenths and UpperTenths.
const TLineLook kLines[3] = {
    {"RH", u"热号：在选择期数内出号概率为平均概率1.5倍以上的号码", u"热号号码：", u"≤热号个数≤", u"热号", "edtHotCode", 1, 4},
    {"WH", u"温号：在选择期数内出号概率为平均概率0.5～1.5倍的号码", u"温号号码：", u"≤温号个数≤", u"温号", "edtWarmCode", 1, 3},
    {"LH", u"冷号：在选择期数内出号概率为平均概率0.5倍以下的号码", u"冷号号码：", u"≤冷号个数≤", u"冷号", "edtCoolCode", 1, 3},
};

// Selects Value in a count list, adding it when the list does not offer it (a range from a file).
void SelectCount(QComboBox *box, int value)
{
    // A negative value that is not listed gets no item, so findText gives -1 and the selection is
    // cleared. For example, a value of 9 is appended as "9" after "7" and then selected.
    const QString text = QString::number(value);
    if (box->findText(text) < 0 && value >= 0)
        box->addItem(text);
    box->setCurrentIndex(box->findText(text));
}

// The list holds "0" to "7", so an index equals its count; initial is used as an index.
QComboBox *CountList(QWidget *parent, const QString &name, int initial)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i <= 7; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(initial);
    return box;
}

} // namespace

TfrmFltHotCode::TfrmFltHotCode(QWidget *parent)
    : TfrmFltKjBase(parent)
{
    setWindowTitle(QStringLiteral("冷温热过滤"));
    SetHelpContext(kHelpContext);
    ShowFileButtons(true);
    QWidget *page = FilterPage();

    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("统计期数："), page));
    cbxIssueCount1 = new QComboBox(page);
    cbxIssueCount1->setObjectName(QStringLiteral("cbxIssueCount1"));
    // The list runs from 1 to 100, so index 19 selects "20" issues.
    for (int n = 1; n <= 100; ++n)
        cbxIssueCount1->addItem(QString::number(n));
    cbxIssueCount1->setCurrentIndex(19);
    count->addWidget(cbxIssueCount1);
    count->addWidget(new QLabel(QStringLiteral("期（从最近一期倒数）"), page));
    count->addStretch();
    Content()->addLayout(count);

    for (int g = 0; g < 3; ++g) {
        const TLineLook &look = kLines[g];
        // Every widget of a group is stored at index g, and the other methods look each one up
        // through that same index.
        chkCode[size_t(g)] = new QCheckBox(QString::fromUtf16(look.caption), page);
        chkCode[size_t(g)]->setObjectName(QStringLiteral("chkCode%1").arg(g + 1));
        chkCode[size_t(g)]->setToolTip(QString::fromLatin1(look.hint));
        Content()->addWidget(chkCode[size_t(g)]);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::fromUtf16(look.codesLabel), page));
        edtCode[size_t(g)] = new QLineEdit(page);
        edtCode[size_t(g)]->setObjectName(QString::fromLatin1(look.codesName));
        edtCode[size_t(g)]->setReadOnly(true);
        row->addWidget(edtCode[size_t(g)], 1);
        cbxMin[size_t(g)] = CountList(page, QStringLiteral("cbxMin%1").arg(g + 1), look.min);
        cbxMax[size_t(g)] = CountList(page, QStringLiteral("cbxMax%1").arg(g + 1), look.max);
        row->addWidget(cbxMin[size_t(g)]);
        row->addWidget(new QLabel(QString::fromUtf16(look.countLabel), page));
        row->addWidget(cbxMax[size_t(g)]);
        btnHisFlt[size_t(g)] = new QPushButton(QStringLiteral("历史"), page);
        btnHisFlt[size_t(g)]->setObjectName(QStringLiteral("btnHisFlt%1").arg(g + 1));
        btnHisFlt[size_t(g)]->setToolTip(QString::fromUtf16(look.assistantHint));
        // The button is enabled only while the range-picker service is set; btnHisFltClick checks
        // the service again when clicked.
        btnHisFlt[size_t(g)]->setEnabled(bool(FltWindowServices().pickRange));
        row->addWidget(btnHisFlt[size_t(g)]);
        Content()->addLayout(row);
        ConnectGuarded(chkCode[size_t(g)], &QCheckBox::toggled, this, &TfrmFltHotCode::UpdateEnabled);
        ConnectGuarded(btnHisFlt[size_t(g)], &QPushButton::clicked, this, [this, g] { btnHisFltClick(g); });
    }
    Label18 = new QLabel(QStringLiteral("说明：以上冷温热号统计不包含特别码！"), page);
    Content()->addWidget(Label18);
    // This is connected only after all groups exist, because ComputeGroups writes to every edtCode
    // box.
    ConnectGuarded(cbxIssueCount1, &QComboBox::currentIndexChanged, this, &TfrmFltHotCode::ComputeGroups);
    // No toggled signal has fired yet, so the count lists are given their enabled state here.
    UpdateEnabled();
}

// A group's min and max lists can be edited only while its box is checked.
void TfrmFltHotCode::UpdateEnabled()
{
    for (size_t g = 0; g < 3; ++g) {
        cbxMin[g]->setEnabled(chkCode[g]->isChecked());
        cbxMax[g]->setEnabled(chkCode[g]->isChecked());
    }
}

void TfrmFltHotCode::FormShow()
{
    // The base loads the draw grid first; the groups are then computed for the current issue.
    TfrmFltKjBase::FormShow();
    ComputeGroups();
}

void TfrmFltHotCode::ComputeGroups()
{
    // A count that does not read as an integer becomes 0 and is still passed to BandCodes.
    const int n = TryStrToInt(cbxIssueCount1->currentText()).value_or(0);
    // The busy cursor lasts for the whole loop and goes when busy leaves scope.
    TBusyCursor busy;
    for (int g = 0; g < 3; ++g) {
        QString codes;
        // Without dmLottery, codes stays empty, so each box is cleared.
        if (dmLottery) {
            try {
                codes = dmLottery->BandCodes(AppSession().Lottery.LotteryID, AppSession().Issue, n, THotCodeFilter::LowerTenths(g),
                                             THotCodeFilter::UpperTenths(g));
            } catch (const EConvertError &) {
                codes.clear(); // a draw of the window does not read: no numbers to show
            } catch (const EDatabaseError &) {
                // A database error also clears only this group's box; the loop goes on with the
                // next group.
                codes.clear();
            }
        }
        edtCode[size_t(g)]->setText(codes);
    }
}

// For example, N = 20 with hot checked at 1-4 and cold at 0-2 gives
// "LWR:20\r\nRH:1-4\r\nLH:0-2\r\n".
QString TfrmFltHotCode::GetWholeCondition()
{
    QString lines;
    for (size_t g = 0; g < 3; ++g)
        if (chkCode[g]->isChecked())
            lines += chkCode[g]->toolTip() + QLatin1Char(':') + cbxMin[g]->currentText() + QLatin1Char('-') +
                     cbxMax[g]->currentText() + QStringLiteral("\r\n");
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("LWR:") + cbxIssueCount1->currentText() + QStringLiteral("\r\n") + lines;
}

void TfrmFltHotCode::SetWholeCondition(const QString &text)
{
    if (text.isEmpty())
        return;
    // ';' is accepted as a line separator by turning it into CR LF before the text is split.
    QString whole = text;
    whole.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    const QStringList lines = ConditionLines(whole);
    if (lines.isEmpty())
        return;
    // mid(4) skips "LWR:". A count the list does not offer gives index -1, which clears the
    // selection.
    cbxIssueCount1->setCurrentIndex(cbxIssueCount1->findText(lines.first().mid(4).trimmed()));
    // Every box is unchecked first, so a group with no line of its own stays off.
    for (QCheckBox *box : chkCode)
        box->setChecked(false);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        for (size_t g = 0; g < 3; ++g) {
            // Keys in any case, as the filter reads them, so loading loses no line.
            if (lines[i].left(2).compare(chkCode[g]->toolTip(), Qt::CaseInsensitive) != 0)
                continue;
            chkCode[g]->setChecked(true);
            // The counts are read whole; one the lists do not offer is added, so it shows as it stands.
            int min = 0, max = 0;
            // mid(3) skips the hint and its colon, as in "RH:". If the range does not read, the
            // box stays checked with the lists it already had.
            if (CondParse::ReadMinMax(QStringView(lines[i]).mid(3), min, max)) {
                SelectCount(cbxMin[g], min);
                SelectCount(cbxMax[g], max);
            }
        }
    }
    // The enabled state is set again explicitly after all the setChecked calls.
    UpdateEnabled();
}

std::unique_ptr<TFilter> TfrmFltHotCode::CreateFilter()
{
    // The commands of the base window that need a filter ("模拟过滤") run this window's filter.
    return std::make_unique<THotCodeFilter>();
}

// For group g, the picker gets a condition such as "20期热号" (the count, "期" and the button's tool
// tip).
void TfrmFltHotCode::btnHisFltClick(int group)
{
    const auto &pick = FltWindowServices().pickRange;
    if (!pick)
        return;
    const QString condition =
        cbxIssueCount1->currentText() + QStringLiteral("期") + btnHisFlt[size_t(group)]->toolTip();
    const QString range = pick(windowTitle(), condition, kHelpContext);
    int min = 0, max = 0;
    // If the returned text does not read as a min-max range, both lists stay unchanged.
    if (!CondParse::ReadMinMax(range, min, max))
        return;
    SelectCount(cbxMin[size_t(group)], min);
    SelectCount(cbxMax[size_t(group)], max);
}

namespace {

const TFilterWindowRegistration kWindow([] {
    // The factory ignores the filter it is passed and always builds a new window.
    RegisterFilterWindow(THotCodeFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltHotCode>(); });
});

} // namespace
