/*
 * Builds the sum-parity filter window on TfrmStdFzFltBase, adding a metric list, odd/even buttons
 * and an "add for all metrics" button to the base editor. The base's assistant button is rewired
 * to open the filter assistant with a THzJoHelp built from the current line. THzJoHelp parses a
 * line "prefix|mask:metric:parity" and gives, for each draw, the parity of that metric over the
 * mask. A single-value range returned by the assistant selects the matching parity button.
 */
#include "FltHzJoForm.h"

#include "CondParse.h"
#include "Filter_HzJo.h"
#include "FltWindowServices.h"
#include "VqmFunc.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kHelpContext = 482;

} // namespace

// For a line "D|m:X:奇数", body is "m:X:奇数", m_mask becomes "m" and m_metric is the id looked up for
// the name "X"; the parity part is not read.
THzJoHelp::THzJoHelp(const QString &line)
{
    const QString body = TShareFunc::TextAfter(line, QStringLiteral("|"));
    m_mask = TShareFunc::TextBefore(body, QStringLiteral(":"));
    const QString rest = TShareFunc::TextAfter(body, QStringLiteral(":"));
    m_metric = TVqmFunc::MetricIdByName(TShareFunc::TextBefore(rest, QStringLiteral(":")));
}

int THzJoHelp::GetValue(const TByteArrayChip &bet)
{
    // The kind masks are rebuilt from the session's BigCodeMin on every call.
    const TKindMasks kinds = TVqmFunc::KindMasksFor(AppSession().BigCodeMin);
    // Any value with a nonzero remainder counts as odd; a negative odd value gives a remainder of
    // -1, so it also yields 1.
    return TVqmFunc::MetricValueMasked(m_metric, bet, m_mask, kinds) % 2 != 0 ? 1 : 0;
}

TfrmFltHzJo::TfrmFltHzJo(QWidget *parent)
    : TfrmStdFzFltBase(parent)
{
    setWindowTitle(QStringLiteral("和值奇偶过滤"));
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", kHelpContext);
    QWidget *panel = EditorPanel();
    cbxFzType = new QComboBox(panel);
    cbxFzType->setObjectName(QStringLiteral("cbxFzType"));
    // The list holds the filter's metric names in the filter's order, with the first one selected.
    cbxFzType->addItems(THzJoFilter::MetricNames());
    cbxFzType->setCurrentIndex(0);
    ExtraLayout()->addWidget(cbxFzType);
    // The parity buttons sit in a box of their own, apart from the keep/delete buttons.
    auto *parityBox = new QWidget(panel);
    RzRadioButton1 = new QRadioButton(QStringLiteral("奇数"), parityBox);
    RzRadioButton1->setObjectName(QStringLiteral("RzRadioButton1"));
    RzRadioButton2 = new QRadioButton(QStringLiteral("偶数"), parityBox);
    RzRadioButton2->setObjectName(QStringLiteral("RzRadioButton2"));
    RzRadioButton1->setChecked(true);
    RzButton2 = new QPushButton(QStringLiteral("全加 >>"), parityBox);
    RzButton2->setObjectName(QStringLiteral("RzButton2"));
    auto *parity = new QHBoxLayout(parityBox);
    parity->setContentsMargins(0, 0, 0, 0);
    parity->addWidget(RzRadioButton1);
    parity->addWidget(RzRadioButton2);
    parity->addStretch(1);
    parity->addWidget(RzButton2);
    ExtraLayout()->addWidget(parityBox);

    // The assistant button is shown only when the helpAssistant service exists; the base's info
    // label and batch-aide button are hidden.
    btnHisFlt->show();
    btnHisFlt->setEnabled(bool(FltWindowServices().helpAssistant));
    lblInfo->hide();
    btnBatFltAide->hide();
    // This window's assistant charts the line's parity, not the base's range.
    disconnect(btnHisFlt, &QAbstractButton::clicked, this, nullptr);
    Wire(btnHisFlt, [this] { btnHisFltClick(); });
    Wire(RzButton2, [this] { RzButton2Click(); });
}

std::unique_ptr<TFilter> TfrmFltHzJo::CreateFilter()
{
    return std::make_unique<THzJoFilter>();
}

QString TfrmFltHzJo::GetRangeText()
{
    // For example, the metric "X" with the odd button checked gives "X:奇数".
    return cbxFzType->currentText() + QLatin1Char(':') + (RzRadioButton1->isChecked() ? RzRadioButton1 : RzRadioButton2)->text();
}

void TfrmFltHzJo::SetRangeText(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Text with no colon is taken whole as the metric name, and parity stays empty.
    SelectEntry(cbxFzType, colon < 0 ? text : text.left(colon));
    // Anything other than the odd caption, the empty string included, checks the even button; at
    // most 100 characters are compared.
    const QString parity = colon < 0 ? QString() : text.mid(colon + 1, 100);
    (parity == RzRadioButton1->text() ? RzRadioButton1 : RzRadioButton2)->setChecked(true);
}

void TfrmFltHzJo::btnHisFltClick()
{
    // The line comes from the base's current-line lookup, trimmed of spaces; a blank line only
    // shows a warning.
    const QString line = GetCurrentLine().trimmed();
    if (line.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("请先设置一个过滤条件并在右侧过滤条件窗体进行选择!"));
        return;
    }
    if (const auto &assistant = FltWindowServices().helpAssistant)
        assistant(std::make_shared<THzJoHelp>(line), windowTitle(), line);
}

bool TfrmFltHzJo::ReceiveEditorRange(const QString &text)
{
    int lo = 0;
    int hi = 0;
    // Only a one-value range of 0 or 1 changes the buttons. For example, "1-1" checks odd, while
    // "0-1" leaves both buttons as they are.
    if (CondParse::ReadMinMax(text, lo, hi, int(text.size())) && lo == hi && (lo == 0 || lo == 1))
        (lo == 1 ? RzRadioButton1 : RzRadioButton2)->setChecked(true);
    return true; // the own tolerance is not the assistant's
}

void TfrmFltHzJo::RzButton2Click()
{
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    // prefix is everything before the first colon ("D|m" in "D|m:X:奇数"), and parity is everything
    // after the second colon.
    const QString prefix = line.left(line.indexOf(QLatin1Char(':')));
    const QString parity = TShareFunc::TextAfter(TShareFunc::TextAfter(line, QStringLiteral(":")), QStringLiteral(":"));
    for (int i = 0; i < cbxFzType->count(); ++i)
        Lines << prefix + QLatin1Char(':') + cbxFzType->itemText(i) + QLatin1Char(':') + parity;
    // The list is refreshed with the last added line as its index.
    RefreshList(int(Lines.size()) - 1);
}

void RegisterHzJoWindow()
{
    // This runs through the static registration below; the factory ignores the filter it is given.
    RegisterFilterWindow(THzJoFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltHzJo>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterHzJoWindow);

} // namespace
