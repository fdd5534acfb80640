/*
 * Builds and drives the common filter's item rows. AddItem lays out each row's controls in a grid
 * under names that carry the item number, and InitControls then finds them by those names into a
 * fixed array of 16 items and wires their signals. The condition text ("name:min-max;" per ticked
 * item) and the tolerant-name text ("name|" per tolerant item) are read from and written back to
 * those rows, keyed by each check box's tool tip. Edits to the boxes and lists set the session's
 * ChipModified flag. The batch assistant refits the condition lines from a sample through the
 * frame's filter and writes them back.
 */
#include "frmCommFltBase.h"

#include "CommandGuard.h"
#include "FilterContext.h"
#include "FltWindowServices.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dynamic property set on every item label; eventFilter reads it back as the help context for the
// assistant.
const char *const kHelpContext = "helpContext";

// The range text's two halves: before the first "-", and at most 10 characters after it.
bool SplitRange(const QString &text, QString &min, QString &max)
{
    // Only the first dash splits: "3-12" gives "3" and "12". Without a dash, min and max are left
    // untouched and false is returned.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return false;
    min = text.left(dash);
    max = text.mid(dash + 1, 10);
    return true;
}

} // namespace

TfrmCommFltBase::TfrmCommFltBase(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frmCommFltBase"));
    setToolTip(CommFilterName());
    auto *outer = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(2);
    outer->addLayout(m_grid);
    auto *buttons = new QHBoxLayout;
    auto *select = new QPushButton(QStringLiteral("选择"), this);
    select->setObjectName(QStringLiteral("btnSelectFltA"));
    auto *canErr = new QPushButton(QStringLiteral("容错"), this);
    canErr->setObjectName(QStringLiteral("btnCanErrA"));
    m_btnBatFltAide = new QPushButton(QStringLiteral("↓批量过滤助手"), this);
    m_btnBatFltAide->setObjectName(QStringLiteral("btnBatFltAide"));
    // Hidden here; descendants reach the button through BatchButton.
    m_btnBatFltAide->hide();
    buttons->addWidget(select);
    buttons->addWidget(canErr);
    buttons->addWidget(m_btnBatFltAide);
    buttons->addStretch();
    outer->addLayout(buttons);
    outer->addStretch();
    ConnectGuarded(select, &QPushButton::clicked, this, &TfrmCommFltBase::btnSelectFltAClick);
    ConnectGuarded(canErr, &QPushButton::clicked, this, &TfrmCommFltBase::btnCanErrAClick);
    ConnectGuarded(m_btnBatFltAide, &QPushButton::clicked, this, &TfrmCommFltBase::btnBatFltAideClick);
}

void TfrmCommFltBase::AddItem(int item, const QString &name, int row, int from, int to, int defaultMin,
                              int defaultMax)
{
    const QString n = QString::number(item);
    auto *chk = new QCheckBox(this);
    chk->setObjectName(QStringLiteral("chkComm") + n);
    chk->setToolTip(name);
    auto *min = new QComboBox(this);
    min->setObjectName(QStringLiteral("cbxMin") + n);
    auto *max = new QComboBox(this);
    max->setObjectName(QStringLiteral("cbxMax") + n);
    // Both lists get every value from..to; for example 0..5 with defaults 1 and 4 gives six
    // entries, with 1 and 4 selected.
    if (from <= to) {
        FillRangeCombo(min, from, defaultMin, to);
        FillRangeCombo(max, from, defaultMax, to);
    }
    auto *label = new QLabel(QStringLiteral("≤ ") + name + QStringLiteral(" ≤"), this);
    label->setObjectName(QStringLiteral("lblCommFlt") + n);
    label->setAlignment(Qt::AlignCenter);
    // This help context is what eventFilter passes to ShowAssistant when the label is clicked.
    label->setProperty(kHelpContext, 412);
    label->setCursor(Qt::PointingHandCursor);
    auto *canErr = new QCheckBox(QStringLiteral("容错"), this);
    canErr->setObjectName(QStringLiteral("chkCanErr") + n);
    m_grid->addWidget(chk, row, 0);
    m_grid->addWidget(min, row, 1);
    m_grid->addWidget(label, row, 2);
    m_grid->addWidget(max, row, 3);
    m_grid->addWidget(canErr, row, 4);
}

void TfrmCommFltBase::InitControls()
{
    for (int i = 0; i < kItemCount; ++i) {
        const QString n = QString::number(i + 1);
        Item &item = m_items[size_t(i)];
        item.chk = findChild<QCheckBox *>(QStringLiteral("chkComm") + n);
        item.min = findChild<QComboBox *>(QStringLiteral("cbxMin") + n);
        item.max = findChild<QComboBox *>(QStringLiteral("cbxMax") + n);
        item.canErr = findChild<QCheckBox *>(QStringLiteral("chkCanErr") + n);
        item.label = findChild<QLabel *>(QStringLiteral("lblCommFlt") + n);
        // A row missing any of its four required controls is reset to empty, and every later use
        // checks chk first, so such a row is skipped; the label alone is optional.
        if (!item.chk || !item.min || !item.max || !item.canErr) {
            item = Item{};
            continue;
        }
        // Applied once now so the enabled states match the initial tick before any toggle happens.
        ApplyItemState(i);
        ConnectGuarded(item.chk, &QCheckBox::toggled, this, [this, i] {
            ApplyItemState(i);
            AppSession().ChipModified = true;
        });
        for (QComboBox *combo : {item.min, item.max})
            ConnectGuarded(combo, &QComboBox::currentIndexChanged, this, [] { AppSession().ChipModified = true; });
        if (item.label)
            item.label->installEventFilter(this);
    }
    // The batch-filter assistant needs its sample dialog.
    m_btnBatFltAide->setEnabled(bool(FltWindowServices().sampleDialog));
}

void TfrmCommFltBase::ApplyItemState(int index)
{
    const Item &item = m_items[size_t(index)];
    if (!item.chk)
        return;
    const bool on = item.chk->isChecked();
    item.min->setEnabled(on);
    item.max->setEnabled(on);
    // The tolerance box is usable only while the item is ticked and tolerance mode is on;
    // GetTolerantNames relies on this enabled state.
    item.canErr->setEnabled(on && m_toleranceMode);
}

// For example, ticked items A at 2 and 5 and B at 0 and 3 give "A:2-5;B:0-3;". Unticked or empty
// rows add nothing, so with nothing ticked the result is empty.
QString TfrmCommFltBase::GetConditionText() const
{
    QString text;
    for (const Item &item : m_items)
        if (item.chk && item.chk->isChecked())
            text += item.chk->toolTip() + QLatin1Char(':') + item.min->currentText() + QLatin1Char('-') +
                    item.max->currentText() + QLatin1Char(';');
    return text;
}

// Only boxes that are ticked, enabled and on a ticked item count, so with tolerance mode off the
// result is always empty.
QString TfrmCommFltBase::GetTolerantNames() const
{
    QString text;
    for (const Item &item : m_items)
        if (item.chk && item.chk->isChecked() && item.canErr->isEnabled() && item.canErr->isChecked())
            text += item.chk->toolTip() + QLatin1Char('|');
    return text;
}

void TfrmCommFltBase::SelectRange(int index, const QString &range)
{
    const Item &item = m_items[size_t(index)];
    QString min, max;
    if (!SplitRange(range, min, max))
        return;
    // findText gives -1 for a value not in the list, which clears that list's selection instead of
    // keeping the old value.
    item.min->setCurrentIndex(item.min->findText(min));
    item.max->setCurrentIndex(item.max->findText(max));
}

void TfrmCommFltBase::SetConditionText(const QString &text)
{
    QString t = text;
    // Semicolons become line breaks so that ConditionLines can split the text into one condition
    // per line.
    t.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    const QStringList lines = ConditionLines(t);
    for (int i = 0; i < kItemCount; ++i) {
        const Item &item = m_items[size_t(i)];
        if (!item.chk)
            continue;
        const QString key = item.chk->toolTip() + QLatin1Char(':');
        qsizetype found = -1;
        // The first line containing the item's "name:" is used; an item with no such line ends up
        // unticked.
        for (qsizetype l = 0; l < lines.size() && found < 0; ++l)
            if (lines[l].contains(key))
                found = l;
        item.chk->setChecked(found >= 0);
        if (found >= 0) {
            const QString &line = lines[found];
            // The range after the first colon, e.g. "2-5" from "A:2-5".
            SelectRange(i, line.mid(line.indexOf(QLatin1Char(':')) + 1));
        }
    }
}

void TfrmCommFltBase::SetTolerantNames(const QString &text)
{
    for (const Item &item : m_items)
        if (item.chk)
            item.canErr->setChecked(text.contains(item.chk->toolTip() + QLatin1Char('|')));
}

void TfrmCommFltBase::UncheckAll()
{
    for (const Item &item : m_items)
        if (item.chk)
            item.chk->setChecked(false);
}

QString TfrmCommFltBase::RangeFault() const
{
    for (const Item &item : m_items) {
        if (!item.chk || !item.chk->isChecked())
            continue;
        // Values come from the lists' text; an empty list reads as 0.
        const int min = item.min->currentText().toInt();
        const int max = item.max->currentText().toInt();
        // Only the first faulty item is reported.
        if (min > max)
            return QStringLiteral("对不起，“%1”的下限 %2 大于上限 %3，请重新设置！").arg(item.chk->toolTip()).arg(min).arg(max);
    }
    return QString();
}

void TfrmCommFltBase::SetToleranceMode(bool on)
{
    m_toleranceMode = on;
    for (int i = 0; i < kItemCount; ++i)
        ApplyItemState(i);
    // Marked modified even when the mode did not change.
    AppSession().ChipModified = true;
}

void TfrmCommFltBase::FillRangeCombo(QComboBox *combo, int from, int defaultValue, int to)
{
    combo->clear();
    for (int v = from; v <= to; ++v)
        combo->addItem(QString::number(v));
    // A default outside from..to is not found, so no entry is selected.
    combo->setCurrentIndex(combo->findText(QString::number(defaultValue)));
}

QString TfrmCommFltBase::ShowAssistant(const QString &itemName, int helpContext)
{
    const auto &pick = FltWindowServices().pickRange;
    // Without a registered pickRange service the result is empty, which eventFilter treats like a
    // cancel.
    return pick ? pick(CommFilterName(), itemName, helpContext) : QString();
}

int TfrmCommFltBase::ItemNumberOf(const QString &objectName, int prefixLength)
{
    // For example, "lblCommFlt12" with prefix length 10 gives 12; a suffix that is not a number
    // gives 0.
    return objectName.mid(prefixLength).toInt();
}

bool TfrmCommFltBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName().startsWith(QStringLiteral("lblCommFlt"))) {
        // The "lblCommFlt" prefix is 10 characters, so item numbers 1..16 map to indexes 0..15;
        // anything else is ignored.
        const int i = ItemNumberOf(watched->objectName(), 10) - 1;
        if (i >= 0 && i < kItemCount && m_items[size_t(i)].chk) {
            const QString range =
                ShowAssistant(m_items[size_t(i)].chk->toolTip(), watched->property(kHelpContext).toInt());
            if (!range.isEmpty())
                SelectRange(i, range);
        }
        // Every release on an item label is consumed, even when no assistant ran.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// The member pointer picks which box of each row to set. Item 1's state decides the new value, so
// rows in mixed states all end up the same.
void TfrmCommFltBase::ToggleAll(QCheckBox *Item::*box)
{
    // When item 1 has no such box, nothing changes.
    if (!(m_items[0].*box))
        return;
    const bool on = !(m_items[0].*box)->isChecked();
    for (const Item &item : m_items)
        if (item.*box)
            (item.*box)->setChecked(on);
}

void TfrmCommFltBase::btnSelectFltAClick()
{
    ToggleAll(&Item::chk);
}

void TfrmCommFltBase::btnCanErrAClick()
{
    ToggleAll(&Item::canErr);
}

void TfrmCommFltBase::btnBatFltAideClick()
{
    const QString text = GetConditionText();
    if (text.isEmpty()) {
        TShareFunc::ShowWarning(QStringLiteral("对不起，请选择要处理的常用过滤项目！"));
        return;
    }
    const auto &dialog = FltWindowServices().sampleDialog;
    if (!dialog)
        return;
    // One "name:min-max" entry per line; the code reads these lines back after BatchFit to rebuild
    // the condition text.
    QStringList lines = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    TBatFltSet sample;
    if (!dialog(sample))
        return;
    std::unique_ptr<TCommFilterBase> filter = CreateFilter();
    if (!filter)
        return;
    int n = 0;
    {
        // The wait cursor covers only the fit itself.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        n = filter->BatchFit(lines, sample, CurrentFilterContext(AppSession(), dmLottery));
        QApplication::restoreOverrideCursor();
    }
    // A fit that rewrites nothing says so too, so the user knows the sample gave no range.
    if (n > 0)
        SetConditionText(lines.join(QLatin1Char(';')));
    TShareFunc::ShowInfo(QStringLiteral("批量过滤助手完成，本次成功更新 %1 条过滤条件的参数值！").arg(n));
}
