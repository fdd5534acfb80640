/*
 * Builds the 间距个数过滤 window and the position frame it uses. The constructor fills the editor with
 * three parts: the position frame, a checkable list of gap sizes from 0 to CodeMax minus the
 * numbers per bet, and count boxes 0 to 7. BuildLine turns these into a "D0|mask:gaps:counts"
 * line, and LoadLine sets them back from one. The filter assistant is given a TGapCount for the
 * current line, and the range it returns checks the count boxes through ReceiveEditorRange.
 */
#include "DisCountFltForm.h"

#include "CommandGuard.h"
#include "Filter_DisCount.h"
#include "FltCoolForm.h"
#include "FltWindowServices.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int kHelpContext = 478;
// The count boxes run from 0 to this value inclusive, which makes eight boxes.
constexpr int kMaxCount = 7;

// The value the assistant charts: a past draw's gap count under the line.
class TGapCount : public IHelp
{
public:
    // The line is parsed once, here. If ReadLine does not accept the line, m_rec stays empty and
    // every past draw charts 0.
    explicit TGapCount(const QString &line)
        : m_rec(TDisCountFilter::ReadLine(line))
    {
    }
    int GetValue(const TByteArrayChip &bet) override
    {
        // Counts the draw's gaps of the line's sizes at the masked positions, using zone A of the
        // current session's rule.
        return m_rec ? TVqmFunc::GapCountMasked(bet, m_rec->GapSet, m_rec->Mask, AppSession().Lottery.RuleA) : 0;
    }

private:
    std::optional<TDisCountFilter::TDisFltRec> m_rec;
};

} // namespace

// --- TNumLocSelect ---

TNumLocSelect::TNumLocSelect(QWidget *parent)
    : QFrame(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    Label4 = new QLabel(QStringLiteral("[号码位选择]"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    row->addWidget(Label4);
    // Every box starts hidden. ShowPositions shows only the first Positions() of them, so a
    // lottery with fewer than seven positions never shows the rest.
    for (size_t i = 0; i < NumLoc.size(); ++i) {
        NumLoc[i] = new QCheckBox(QString::number(i + 1), this);
        NumLoc[i]->setObjectName(QStringLiteral("NumLoc%1").arg(i + 1));
        NumLoc[i]->hide();
        row->addWidget(NumLoc[i]);
    }
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("全选"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("反选"));
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    row->addStretch(1);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunGuarded([this] { SelectAll(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { RunGuarded([this] { Invert(); }); });
}

int TNumLocSelect::Positions() const
{
    // The clamp keeps the index inside NumLoc. With CodeCountA 9 the frame handles 7 positions,
    // and with a negative count it handles none.
    return std::clamp(AppSession().Lottery.CodeCountA, 0, int(NumLoc.size()));
}

void TNumLocSelect::ShowPositions()
{
    for (int i = 0; i < Positions(); ++i)
        NumLoc[size_t(i)]->show();
}

QString TNumLocSelect::GetMask() const
{
    QString mask;
    // Writes one character per handled position. For a 5-position lottery with boxes 1 and 3
    // checked, the mask is "YnYnn".
    for (int i = 0; i < Positions(); ++i)
        mask += NumLoc[size_t(i)]->isChecked() ? QLatin1Char('Y') : QLatin1Char('n');
    return mask;
}

void TNumLocSelect::SetMask(const QString &mask)
{
    // A position beyond the mask's length is unchecked, and so is one whose character is anything
    // but "Y". Mask characters beyond Positions() are ignored.
    for (int i = 0; i < Positions(); ++i)
        NumLoc[size_t(i)]->setChecked(i < mask.size() && mask[i] == QLatin1Char('Y'));
}

void TNumLocSelect::SelectAll()
{
    for (int i = 0; i < Positions(); ++i)
        NumLoc[size_t(i)]->setChecked(true);
}

void TNumLocSelect::Invert()
{
    for (int i = 0; i < Positions(); ++i)
        NumLoc[size_t(i)]->setChecked(!NumLoc[size_t(i)]->isChecked());
}

// --- TfrmDisCountFlt ---

TfrmDisCountFlt::TfrmDisCountFlt(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("间距个数过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    grpFlt = new QGroupBox(QStringLiteral("过滤设置(&S)"), panel);
    grpFlt->setObjectName(QStringLiteral("grpFlt"));
    auto *frame = new QVBoxLayout(grpFlt);

    NumLocSelect1 = new TNumLocSelect(grpFlt);
    NumLocSelect1->setObjectName(QStringLiteral("NumLocSelect1"));
    // The frame is relabelled so that, in this window, its boxes choose groups.
    NumLocSelect1->Label4->setText(QStringLiteral("[分组选择]"));
    frame->addWidget(NumLocSelect1);

    frame->addWidget(new QLabel(QStringLiteral("① 选择邻号间距值："), grpFlt));
    lstSum = new QListWidget(grpFlt);
    lstSum->setObjectName(QStringLiteral("lstSum"));
    lstSum->setViewMode(QListView::IconMode);
    lstSum->setFlow(QListView::LeftToRight);
    lstSum->setWrapping(true);
    lstSum->setGridSize(QSize(48, 22));
    // Gives the largest gap listed. For CodeMax 35 and five numbers per bet, the list holds sizes
    // 0 to 30.
    const int maxGap = AppSession().Lottery.RuleA.CodeMax - AppSession().Lottery.CodeCountA;
    for (int g = 0; g <= maxGap; ++g) {
        auto *item = new QListWidgetItem(QString::number(g), lstSum);
        // Every item is checkable, because SetAllGaps, BuildLine and LoadLine all work on the
        // check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    frame->addWidget(lstSum);
    auto *gapButtons = new QHBoxLayout;
    btnSelectAll = NewButton(QStringLiteral("全选"), "btnSelectAll", grpFlt);
    btnClearAll = NewButton(QStringLiteral("全清"), "btnClearAll", grpFlt);
    btnRevSelect = NewButton(QStringLiteral("反选"), "btnRevSelect", grpFlt);
    for (QPushButton *b : {btnSelectAll, btnClearAll, btnRevSelect})
        gapButtons->addWidget(b);
    gapButtons->addStretch(1);
    frame->addLayout(gapButtons);

    frame->addWidget(new QLabel(QStringLiteral("② 以上间距值出现次数："), grpFlt));
    chkgrpVal = new QGroupBox(grpFlt);
    chkgrpVal->setObjectName(QStringLiteral("chkgrpVal"));
    auto *counts = new QGridLayout(chkgrpVal);
    // The grid has ten columns, so boxes 0 to 7 all sit in row 0. ValItems keeps them in count
    // order for BuildLine, LoadLine and CheckCountsBetween.
    for (int c = 0; c <= kMaxCount; ++c) {
        auto *box = new QCheckBox(QString::number(c), chkgrpVal);
        box->setObjectName(QStringLiteral("chkgrpVal%1").arg(c));
        counts->addWidget(box, c / 10, c % 10);
        ValItems.push_back(box);
    }
    frame->addWidget(chkgrpVal);

    Label3 = new QLabel(QStringLiteral("[注意]\n1.号码1至号码N按顺时针排列成一圈）。\n"
                                       "2.邻号间距为两相邻号码之差减1，如12与16的间距为16-12-1=3。\n"
                                       "3.号码N与号码1视为相邻，即间距为0。"),
                        grpFlt);
    Label3->setObjectName(QStringLiteral("Label3"));
    frame->addWidget(Label3);
    EditorLayout()->addWidget(grpFlt);

    // The base's tolerance-assistant button is this window's RzButton1.
    RzButton1 = SzcErrHelpBtn;
    btnBatFltAide->hide();
    btnHisFlt->show();
    // The assistant button is enabled only when a help-assistant service is set.
    btnHisFlt->setEnabled(bool(FltWindowServices().helpAssistant));
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    Wire(btnSelectAll, [this] { SetAllGaps(1); });
    Wire(btnClearAll, [this] { SetAllGaps(0); });
    Wire(btnRevSelect, [this] { SetAllGaps(-1); });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
}

std::unique_ptr<TFilter> TfrmDisCountFlt::CreateFilter()
{
    return std::make_unique<TDisCountFilter>();
}

void TfrmDisCountFlt::FormShow()
{
    TfrmSupFltBase::FormShow();
    // The base's FormShow runs first. Then the position boxes of the current lottery are shown.
    NumLocSelect1->ShowPositions();
}

void TfrmDisCountFlt::SetAllGaps(int state)
{
    for (int i = 0; i < lstSum->count(); ++i) {
        QListWidgetItem *item = lstSum->item(i);
        // A negative state flips each item. Otherwise a positive state checks every item and zero
        // unchecks every one.
        const bool on = state < 0 ? item->checkState() != Qt::Checked : state > 0;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

QString TfrmDisCountFlt::BuildLine()
{
    QStringList gaps;
    for (int i = 0; i < lstSum->count(); ++i)
        if (lstSum->item(i)->checkState() == Qt::Checked)
            gaps << lstSum->item(i)->text();
    if (gaps.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一个间距值！"));
        return QString();
    }
    QStringList counts;
    for (QCheckBox *item : ValItems)
        if (item->isChecked())
            counts << item->text();
    if (counts.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请至少选择一个以上保留值！"));
        return QString();
    }
    // Example: with positions 1 and 2 of three checked, gaps 0 and 3 and counts 1 and 2, the line
    // is "D0|YYn:0,3:1,2".
    return QStringLiteral("D0|") + NumLocSelect1->GetMask() + QLatin1Char(':') + gaps.join(QLatin1Char(','))
        + QLatin1Char(':') + counts.join(QLatin1Char(','));
}

void TfrmDisCountFlt::LoadLine(const QString &line)
{
    // The colon test runs first, so line[2] is read only from a line of at least four characters.
    // A rejected line leaves the editor unchanged.
    if (line.indexOf(QLatin1Char(':')) < 3 || !line.startsWith(QLatin1Char('D')) || line[2] != QLatin1Char('|'))
        return;
    const QString text = line.mid(3);
    NumLocSelect1->SetMask(TShareFunc::TextBefore(text, QStringLiteral(":")));
    const QString rest = TShareFunc::TextAfter(text, QStringLiteral(":"));
    // The gap sizes lie between the first and second ":" of the text after "|". Each size is
    // trimmed and matched against the item texts, so a size the list lacks is skipped.
    const QStringList gaps = TShareFunc::TextBefore(rest, QStringLiteral(":")).split(QLatin1Char(','));
    // Every gap is unchecked first, so the loaded sizes replace the earlier picks instead of
    // adding to them.
    SetAllGaps(0);
    for (const QString &gap : gaps) {
        const QString g = gap.trimmed();
        if (g.isEmpty())
            continue;
        for (int i = 0; i < lstSum->count(); ++i)
            if (lstSum->item(i)->text() == g)
                lstSum->item(i)->setCheckState(Qt::Checked);
    }
    const qsizetype second = rest.indexOf(QLatin1Char(':'));
    // Wrapping the counts in commas makes each box match only a whole entry: "1,2" becomes
    // ",1,2,", and box "2" finds ",2,". Without a second ":" the text is ",,", and every box is
    // unchecked.
    const QString counts = QLatin1Char(',') + (second < 0 ? QString() : rest.mid(second + 1)) + QLatin1Char(',');
    for (QCheckBox *item : ValItems)
        item->setChecked(counts.contains(QLatin1Char(',') + item->text() + QLatin1Char(',')));
}

void TfrmDisCountFlt::CheckCountsBetween(int min, int max)
{
    for (QCheckBox *item : ValItems) {
        const int n = item->text().toInt();
        // If min is greater than max, every box is unchecked.
        item->setChecked(n >= min && n <= max);
    }
}

void TfrmDisCountFlt::btnHisFltClick()
{
    const QString line = GetCurrentLine().trimmed();
    if (line.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("请先设置一个过滤条件并在右侧过滤条件窗体进行选择!"));
        return;
    }
    const auto &assistant = FltWindowServices().helpAssistant;
    if (assistant)
        assistant(std::make_shared<TGapCount>(line), windowTitle(), line);
}

bool TfrmDisCountFlt::ReceiveEditorRange(const QString &text)
{
    // For "2-5" this gives lo "2" and hi "5". Boxes are changed only when the text contains "-"
    // and both parts read as integers.
    const QString lo = TShareFunc::TextBefore(text, QStringLiteral("-"));
    const QString hi = text.mid(lo.size() + 1);
    bool okLo = false;
    bool okHi = false;
    const int min = lo.toInt(&okLo);
    const int max = hi.toInt(&okHi);
    if (okLo && okHi && text.contains(QLatin1Char('-')))
        CheckCountsBetween(min, max);
    return true; // the chart is of gap counts, not of violated lines
}

void RegisterDisCountWindow()
{
    // The factory ignores the filter it is passed and always builds a new window.
    RegisterFilterWindow(TDisCountFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmDisCountFlt>(); });
}

namespace {

// Built at namespace scope with RegisterDisCountWindow, so it is created with the program's static
// objects.
const TFilterWindowRegistration kWindows(RegisterDisCountWindow);

} // namespace
