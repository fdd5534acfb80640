/*
 * Builds and runs the window of 尾数类型过滤, whose lines read "metric|mask:pattern=counts". The
 * constructor lays out the metric list, position boxes, one row per tail-type feature and the
 * count boxes, and wires each button. BuildLine turns the widgets into a line and LoadLine puts a
 * line back into them. TGwTypeHelp parses a line and gives the assistant one value per bet, and
 * GenByType writes lines for the history generator. The only shared state is m_countRange, which
 * is true only while the hit-count assistant runs, so that ReceiveEditorRange knows whether a
 * returned range should check the counts.
 */
#include "FltGwTypeForm.h"

#include "CommandGuard.h"
#include "CondParse.h"
#include "FilterContext.h"
#include "dmLottery.h"
#include "Filter_CommFz.h"
#include "Filter_GwType.h"
#include "Filter_OneValDel.h"
#include "FltWindowServices.h"
#include "VqmFunc.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set on the base's help button as its "helpContext" property.
constexpr int kHelpContext = 481;
// The generator's page of generation by metric type.
constexpr int kTypePage = 2;

// One entry per feature, in pattern order. The hint captions the feature's box and its "图" tooltip
// and is passed to the history generator, the legend captions the feature chart, and each button's
// character is both the pattern character and the end of the radio button's object name.
struct TFeatureLook
{
    const char16_t *hint;
    const char16_t *legend;
    std::initializer_list<std::pair<char, const char16_t *>> buttons; // character, caption
};

// Indexed by feature k alongside chk, pnl and kStartChars, so it needs exactly kFeatures entries.
// The first four features have only the characters 1 and 0, while the last two also have 2.
const TFeatureLook kLooks[] = {
    {u"奇偶", u"[1,0表示：奇,偶]", {{'1', u"奇数"}, {'0', u"偶数"}}},
    {u"大小", u"[1,0表示：大,小]", {{'1', u"大数"}, {'0', u"小数"}}},
    {u"质合", u"[1,0表示：质,合]", {{'1', u"质数"}, {'0', u"合数"}}},
    {u"阴阳", u"[1,0表示：阴,阳]", {{'1', u"阴码"}, {'0', u"阳码"}}},
    {u"012路", u"[0,1,2表示：０路,１路,２路]", {{'0', u"０路"}, {'1', u"１路"}, {'2', u"２路"}}},
    {u"大中小号", u"[2,1,0表示：大,中,小]", {{'0', u"小号"}, {'1', u"中号"}, {'2', u"大号"}}},
};

// The button each feature starts with.
constexpr char kStartChars[] = {'1', '1', '1', '1', '0', '2'};

// Shown by btnHisFltClick when the current line is empty.
QString Warning()
{
    return QStringLiteral("请先设置一个过滤条件并在右侧过滤条件窗体进行选择!");
}

// The metric's value for the bet over the position mask, using kind masks taken from the session's
// BigCodeMin, reduced by TGwTypeFilter::LastDigit. A negative metric id counts as the value 0.
int LastDigitOf(int metric, const TByteArrayChip &bet, const QString &mask)
{
    // Recomputed on every call, which means once per bet the assistant evaluates.
    const TKindMasks kinds = TVqmFunc::KindMasksFor(AppSession().BigCodeMin);
    const int v = metric < 0 ? 0 : TVqmFunc::MetricValueMasked(metric, bet, mask, kinds);
    return TGwTypeFilter::LastDigit(v);
}

} // namespace

// ---- TGwTypeHelp --------------------------------------------------------------------------------

TGwTypeHelp::TGwTypeHelp(const QString &line, int feature)
    : m_feature(feature)
{
    // For "metric|YNYNN:1***1*=1,2" this gives the metric id of "metric", the mask "YNYNN" and the
    // pattern "1***1*". The counts after "=" are not used here.
    const QString rest = TShareFunc::TextAfter(line, QStringLiteral("|"));
    m_metric = TVqmFunc::MetricIdByName(TShareFunc::TextBefore(line, QStringLiteral("|")));
    m_mask = TShareFunc::TextBefore(rest, QStringLiteral(":"));
    m_pattern = TShareFunc::TextBefore(TShareFunc::TextAfter(rest, QStringLiteral(":")), QStringLiteral("="));
}

// With a feature, returns that character of the tail type as a digit, so a '1' there gives 1; the
// type string must be longer than the feature index. Without one, returns how many features of the
// type match the pattern.
int TGwTypeHelp::GetValue(const TByteArrayChip &bet)
{
    const QString type = TGwTypeFilter::TailTypeString(LastDigitOf(m_metric, bet, m_mask));
    if (m_feature >= 0)
        return type.at(m_feature).unicode() - u'0';
    return TGwTypeFilter::TypeMatchCount(type, m_pattern);
}

// ---- TfrmGwType ---------------------------------------------------------------------------------

TfrmGwType::TfrmGwType(QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(QStringLiteral("尾数类型过滤"));
    // The property is set only when the base has a child named btnHelp.
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    // Every widget below is parented to this panel and added to EditorLayout.
    QWidget *panel = EditorPanel();

    auto *item = new QHBoxLayout;
    item->addWidget(new QLabel(QStringLiteral("①过滤指标："), panel));
    cbxItem = new QComboBox(panel);
    cbxItem->setObjectName(QStringLiteral("cbxItem"));
    item->addWidget(cbxItem, 1);
    EditorLayout()->addLayout(item);

    auto *RzPanel1 = new QGroupBox(QStringLiteral("[号码位选择]"), panel);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    auto *positions = new QGridLayout(RzPanel1);
    // Boxes NumLoc1..NumLoc7; FillForShow hides those beyond the lottery's code count.
    for (int i = 0; i < kPositions; ++i) {
        NumLoc[size_t(i)] = new QCheckBox(QString::number(i + 1), RzPanel1);
        NumLoc[size_t(i)]->setObjectName(QStringLiteral("NumLoc%1").arg(i + 1));
        positions->addWidget(NumLoc[size_t(i)], 0, i);
    }
    SpeedButton1 = new QToolButton(RzPanel1);
    SpeedButton1->setText(QStringLiteral("全选"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QToolButton(RzPanel1);
    SpeedButton2->setText(QStringLiteral("反选"));
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    positions->addWidget(SpeedButton1, 1, 0, 1, 2);
    positions->addWidget(SpeedButton2, 1, 2, 1, 2);
    EditorLayout()->addWidget(RzPanel1);

    auto *types = new QGroupBox(QStringLiteral("②    以上指标的尾数类型"), panel);
    auto *typeGrid = new QGridLayout(types);
    // Each feature gets a check box, a panel of radio buttons named "rdb"+(k+1)+character (for
    // example rdb50, rdb51, rdb52) that FeatureButton finds by name, and a "图" button.
    for (int k = 0; k < kFeatures; ++k) {
        const TFeatureLook &look = kLooks[k];
        const QString n = QString::number(k + 1);
        chk[size_t(k)] = new QCheckBox(QString::fromUtf16(look.hint), types);
        chk[size_t(k)]->setObjectName(QStringLiteral("chk") + n);
        pnl[size_t(k)] = new QWidget(types);
        pnl[size_t(k)]->setObjectName(QStringLiteral("pnl") + n);
        auto *row = new QHBoxLayout(pnl[size_t(k)]);
        row->setContentsMargins(0, 0, 0, 0);
        for (const auto &[c, caption] : look.buttons) {
            auto *button = new QRadioButton(QString::fromUtf16(caption), pnl[size_t(k)]);
            button->setObjectName(QStringLiteral("rdb") + n + QLatin1Char(c));
            button->setChecked(c == kStartChars[k]);
            row->addWidget(button);
        }
        // Disabled because every feature box starts unchecked; the toggled handler keeps the panel
        // in step with its box.
        pnl[size_t(k)]->setEnabled(false);
        btnStat[size_t(k)] = new QPushButton(QStringLiteral("图"), types);
        btnStat[size_t(k)]->setObjectName(QStringLiteral("btnStat") + n);
        btnStat[size_t(k)]->setToolTip(QString::fromUtf16(look.hint));
        // The chart buttons work only when an assistant is registered.
        btnStat[size_t(k)]->setEnabled(bool(FltWindowServices().helpAssistant));
        typeGrid->addWidget(chk[size_t(k)], k, 0);
        typeGrid->addWidget(pnl[size_t(k)], k, 1);
        typeGrid->addWidget(btnStat[size_t(k)], k, 2);
        // Toggling a feature changes the number of checked features, and so which count boxes are
        // shown.
        ConnectGuarded(chk[size_t(k)], &QCheckBox::toggled, this, [this, k](bool on) {
            pnl[size_t(k)]->setEnabled(on);
            RefreshCounts();
        });
        Wire(btnStat[size_t(k)], [this, k] { btnStatClick(k); });
    }
    btnAllSelectType = NewButton(QStringLiteral("选择"), "btnAllSelectType", types);
    typeGrid->addWidget(btnAllSelectType, kFeatures, 0);
    EditorLayout()->addWidget(types);

    auto *counts = new QGroupBox(QStringLiteral("③以上所选尾数类型的命中个数"), panel);
    auto *countRow = new QHBoxLayout(counts);
    // Box texts "0".."6" are what CountList writes and what LoadLine searches for.
    for (int c = 0; c < kCounts; ++c) {
        chkCount[size_t(c)] = new QCheckBox(QString::number(c), counts);
        chkCount[size_t(c)]->setObjectName(QStringLiteral("chkCount%1").arg(c));
        countRow->addWidget(chkCount[size_t(c)]);
    }
    btnAllSelectCount = NewButton(QStringLiteral("全选"), "btnAllSelectCount", counts);
    countRow->addWidget(btnAllSelectCount);
    EditorLayout()->addWidget(counts);

    auto *commands = new QHBoxLayout;
    RzButton2 = NewButton(QStringLiteral("全加 >>"), "RzButton2", panel);
    RzButton3 = NewButton(QStringLiteral("历史生成"), "RzButton3", panel);
    // The base's tolerance-assistant button is this window's RzButton1.
    RzButton1 = SzcErrHelpBtn;
    commands->addWidget(RzButton2);
    commands->addWidget(RzButton3);
    commands->addStretch(1);
    EditorLayout()->addLayout(commands);

    auto *operation = new QHBoxLayout;
    auto *lblOperation = new QLabel(QStringLiteral("④过滤操作"), panel);
    rdbDel = new QRadioButton(QStringLiteral("滤除　符合条件的投注"), panel);
    rdbDel->setObjectName(QStringLiteral("rdbDel"));
    rdbKeep = new QRadioButton(QStringLiteral("保留"), panel);
    rdbKeep->setObjectName(QStringLiteral("rdbKeep"));
    rdbDel->setChecked(true);
    operation->addWidget(lblOperation);
    operation->addWidget(rdbDel);
    operation->addWidget(rdbKeep);
    operation->addStretch(1);
    EditorLayout()->addLayout(operation);
    EditorLayout()->addStretch(1);
    // The line has no polarity: every line keeps.
    lblOperation->hide();
    rdbKeep->hide();

    // rdbDel keeps its checked state, but only the note explains the effect to the user.
    lblInfo->setText(QStringLiteral("注：不符合以上条件的投注将被滤除"));
    btnHisFlt->show();
    btnHisFlt->setEnabled(bool(FltWindowServices().helpAssistant));

    // Hidden boxes are checked too; PositionMask skips them.
    Wire(SpeedButton1, [this] {
        for (QCheckBox *box : NumLoc)
            box->setChecked(true);
    });
    Wire(SpeedButton2, [this] {
        for (QCheckBox *box : NumLoc)
            box->setChecked(!box->isChecked());
    });
    // The first box decides: if feature 1 is unchecked, one click checks all six, otherwise it
    // clears all six, whatever the other boxes hold.
    Wire(btnAllSelectType, [this] {
        const bool on = !chk[0]->isChecked();
        for (QCheckBox *box : chk)
            box->setChecked(on);
    });
    // Also flips hidden count boxes; CountList ignores them.
    Wire(btnAllSelectCount, [this] {
        const bool on = !chkCount[0]->isChecked();
        for (QCheckBox *box : chkCount)
            box->setChecked(on);
    });
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
    Wire(RzButton3, [this] { RzButton3Click(); });
    // RefreshCounts runs with no feature checked, so only count 0 is shown at first.
    FillForShow();
    RefreshCounts();
}

// Refilling the list on every show sets the selection back to the first metric.
void TfrmGwType::FillForShow()
{
    cbxItem->clear();
    cbxItem->addItems(TOneValDelFilter::MetricNames());
    cbxItem->setCurrentIndex(0);
    // With more than seven codes all seven boxes are shown.
    const int shown = AppSession().Lottery.CodeCountA;
    for (int i = 0; i < kPositions; ++i)
        NumLoc[size_t(i)]->setVisible(i < shown);
}

void TfrmGwType::FormShow()
{
    TfrmSupFltBase::FormShow();
    FillForShow();
}

std::unique_ptr<TFilter> TfrmGwType::CreateFilter()
{
    return std::make_unique<TGwTypeFilter>();
}

// Uses isHidden rather than isVisible, so it works before the window is shown. With five shown
// boxes and 1 and 3 ticked this gives "YNYNN".
QString TfrmGwType::PositionMask() const
{
    QString mask;
    for (QCheckBox *box : NumLoc)
        if (!box->isHidden())
            mask += box->isChecked() ? QLatin1Char('Y') : QLatin1Char('N');
    return mask;
}

// Returns nullptr when feature k has no button for c, such as '2' at the first four features.
QRadioButton *TfrmGwType::FeatureButton(int k, QChar c) const
{
    return pnl[size_t(k)]->findChild<QRadioButton *>(QStringLiteral("rdb%1").arg(k + 1) + c);
}

// Six characters, one per feature. With 奇偶 set to 奇数 and 012路 set to １路 the pattern is "1***1*"; a
// checked feature with no checked button stays '*'.
QString TfrmGwType::Pattern() const
{
    QString pattern;
    for (int k = 0; k < kFeatures; ++k) {
        QChar c = QLatin1Char('*');
        if (chk[size_t(k)]->isChecked())
            for (const auto &[ch, caption] : kLooks[k].buttons)
                if (QRadioButton *b = FeatureButton(k, QLatin1Char(ch)); b && b->isChecked())
                    c = QLatin1Char(ch);
        pattern += c;
    }
    return pattern;
}

// A count box that is checked but hidden, because its number exceeds the checked features, is not
// written.
QString TfrmGwType::CountList() const
{
    QStringList counts;
    for (QCheckBox *box : chkCount)
        if (!box->isHidden() && box->isChecked())
            counts << box->text();
    return counts.join(QLatin1Char(','));
}

// Hides count boxes above the number of checked features but leaves their checks as they are. Two
// checked features show 0, 1 and 2.
void TfrmGwType::RefreshCounts()
{
    int checked = 0;
    for (QCheckBox *box : chk)
        checked += box->isChecked() ? 1 : 0;
    for (int c = 0; c < kCounts; ++c)
        chkCount[size_t(c)]->setVisible(c <= checked);
}

// For example "metric|YNYNN:1***1*=1,2".
QString TfrmGwType::BuildLine()
{
    return cbxItem->currentText() + QLatin1Char('|') + PositionMask() + QLatin1Char(':') + Pattern() + QLatin1Char('=') +
           CountList();
}

// The mask holds one character per shown box, and shown boxes come first, so mask[i] lines up with
// box i; positions beyond the mask are unchecked.
void TfrmGwType::LoadLine(const QString &line)
{
    SelectEntry(cbxItem, TShareFunc::TextBefore(line, QStringLiteral("|")));
    const QString rest = TShareFunc::TextAfter(line, QStringLiteral("|"));
    const QString mask = TShareFunc::TextBefore(rest, QStringLiteral(":"));
    for (int i = 0; i < kPositions; ++i)
        NumLoc[size_t(i)]->setChecked(i < mask.size() && mask[i] == QLatin1Char('Y'));
    const QString afterMask = TShareFunc::TextAfter(rest, QStringLiteral(":"));
    const QString pattern = TShareFunc::TextBefore(afterMask, QStringLiteral("="));
    for (int k = 0; k < kFeatures; ++k) {
        // A short pattern leaves the missing features unchecked.
        const QChar c = k < pattern.size() ? pattern[k] : QLatin1Char('*');
        chk[size_t(k)]->setChecked(c != QLatin1Char('*'));
        // A character with no button still checks the feature but leaves its buttons unchanged.
        if (QRadioButton *b = c == QLatin1Char('*') ? nullptr : FeatureButton(k, c))
            b->setChecked(true);
    }
    // A substring test, which works because every count is a single digit: "1,2" checks 1 and 2.
    const QString counts = TShareFunc::TextAfter(afterMask, QStringLiteral("="));
    for (QCheckBox *box : chkCount)
        box->setChecked(counts.contains(box->text()));
}

// Only generation by metric type is offered; the other two modes warn through ShowWarningAbort.
void TfrmGwType::GenByHitCount(const QString &, const QString &, QString &)
{
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

void TfrmGwType::GenByGroupCount(const QString &, int, int, QString &)
{
    TShareFunc::ShowWarningAbort(QStringLiteral("该过滤条件不支持该生成方式!"));
}

// Uses this window's current position mask and count list. A ValueMask of "nnyyyy" turns the first
// two pattern characters into '*'.
void TfrmGwType::GenByType(const QString &Draw, const QString &Types, const QString &ValueMask, QString &Lines)
{
    const QString mask = PositionMask();
    const TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    QStringList lines;
    for (const QString &name : Types.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int v = TCodeCountFilter::DrawValue(name, Draw, mask, nullptr, context.Issue, context.BigCodeMin);
        QString pattern = TGwTypeFilter::TailTypeString(TGwTypeFilter::LastDigit(v));
        for (int k = 0; k < kFeatures && k < ValueMask.size(); ++k)
            if (ValueMask[k] == QLatin1Char('n'))
                pattern[k] = QLatin1Char('*');
        lines << name + QLatin1Char('|') + mask + QLatin1Char(':') + pattern + QLatin1Char('=') + CountList();
    }
    // One line per metric name, joined by CRLF.
    Lines = lines.join(QStringLiteral("\r\n"));
}

// m_countRange is true only during the assistant call, so a range that arrives after the call
// returns changes no counts.
void TfrmGwType::btnHisFltClick()
{
    const QString line = GetCurrentLine().trimmed();
    if (line.isEmpty()) {
        TShareFunc::ShowWarning(Warning());
        return;
    }
    const auto &assistant = FltWindowServices().helpAssistant;
    if (!assistant)
        return;
    // The range comes back to this window's count boxes, so the assistant is handed its caption.
    m_countRange = true;
    assistant(std::make_shared<TGwTypeHelp>(line), windowTitle(), line);
    m_countRange = false;
}

// Unlike btnHisFltClick this gives no warning on an empty line, and m_countRange stays false so
// the returned range checks nothing.
void TfrmGwType::btnStatClick(int k)
{
    const auto &assistant = FltWindowServices().helpAssistant;
    if (!assistant || k < 0 || k >= kFeatures)
        return;
    const QString line = GetCurrentLine().trimmed();
    assistant(std::make_shared<TGwTypeHelp>(line, k), cbxItem->currentText(), QString::fromUtf16(kLooks[k].legend));
}

// Always returns true. Text that is no range changes nothing; "1-3" with four features checked
// checks 1, 2 and 3 and clears 0, 4 and every hidden box.
bool TfrmGwType::ReceiveEditorRange(const QString &text)
{
    if (!m_countRange)
        return true; // a feature chart only shows
    int lo = 0;
    int hi = 0;
    if (!CondParse::ReadMinMax(text, lo, hi, int(text.size())))
        return true;
    for (int c = 0; c < kCounts; ++c)
        chkCount[size_t(c)]->setChecked(!chkCount[size_t(c)]->isHidden() && c >= lo && c <= hi);
    return true;
}

// Copies the current settings to every metric in the list and appends one line per metric, without
// checking for duplicates, then refreshes the list at the last index.
void TfrmGwType::RzButton2Click()
{
    const QString line = BuildLine();
    const QString tail = TShareFunc::TextAfter(line, QStringLiteral("|"));
    for (int i = 0; i < cbxItem->count(); ++i)
        Lines << cbxItem->itemText(i) + QLatin1Char('|') + tail;
    RefreshList(int(Lines.size()) - 1);
}

// Lines from the history generator's type page are appended straight after the kept condition,
// with no separator added here; an empty result leaves the condition as it was.
void TfrmGwType::RzButton3Click()
{
    const QString kept = GetCondition();
    QStringList names;
    for (int i = 0; i < cbxItem->count(); ++i)
        names << cbxItem->itemText(i);
    QStringList features;
    for (const TFeatureLook &look : kLooks)
        features << QString::fromUtf16(look.hint);
    QString lines;
    ShowHisCondForm(&TfrmHisCondFace::CreateWindow, this, QString(), lines, kTypePage, features.join(QLatin1Char(',')),
                    names.join(QLatin1Char(',')), 0);
    if (lines.isEmpty())
        return;
    SetCondition(kept + lines);
}

// The factory ignores the filter it is given and returns a new window.
void RegisterGwTypeWindow()
{
    RegisterFilterWindow(TGwTypeFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmGwType>(); });
}

namespace {

// This file's static object, through which RegisterGwTypeWindow is handed to
// TFilterWindowRegistration.
const TFilterWindowRegistration kWindows(RegisterGwTypeWindow);

} // namespace
