/*
 * Builds the editor shared by the overlay-setting windows on top of the filter-list base. It hides
 * the filter-only buttons and popup entries, adds an empty layout for the subclass's group editor,
 * adds the select-all and clear buttons, and adds a min/max range pair. BuildLine joins the
 * subclass's group text with both range texts through CondLineText, and LoadLine reads a line back
 * through the same helper and hands the group to the subclass. Subclasses add their group editor
 * to GroupLayout in their own constructors, after this constructor has created it.
 */
#include "OverlaySetBase.h"

#include "CondLineText.h"
#include "frmCommFltBase.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A combo filled by the base's range helper from 0 to 7 with the given default selected; the
// object name lets tests and lookups by name find it.
QComboBox *RangeList(const char *name, int defaultValue, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    TfrmCommFltBase::FillRangeCombo(box, 0, defaultValue, 7);
    return box;
}

} // namespace

TfrmOverlaySetBase::TfrmOverlaySetBase(const QString &caption, const QString &rangeLabel, const QString &betweenLabel,
                                       QWidget *parent)
    : TfrmSupFltBase(parent)
{
    setWindowTitle(caption);
    HideToleranceAndValidation();
    // The tab is renamed only when a tab widget named "pageFlt" exists.
    if (auto *tabs = findChild<QTabWidget *>(QStringLiteral("pageFlt")))
        tabs->setTabText(tabs->indexOf(FilterPage()), QStringLiteral(" 投注条件设置 "));
    // The bet plan reads these lines: no filter, so no assistant and no line polarity.
    for (QWidget *w : std::initializer_list<QWidget *>{btnHisFlt, SzcErrHelpBtn, btnBatFltAide, lblInfo})
        w->hide();
    // Of the popup's actions only select all, select none and import text stay visible; every
    // other one is hidden, not removed.
    for (QAction *a : PopFilter->actions())
        if (!QStringList{QStringLiteral("mniSelectAll"), QStringLiteral("mniSelectNone"), QStringLiteral("mniImportText")}
                 .contains(a->objectName()))
            a->setVisible(false);

    QWidget *panel = EditorPanel();
    // Added first and with stretch 1, so the subclass's group editor sits above the buttons and
    // the range box and takes the spare height.
    m_group = new QVBoxLayout;
    EditorLayout()->addLayout(m_group, 1);
    auto *codeButtons = new QHBoxLayout;
    btnCodeAll = NewButton(QStringLiteral("号码全选"), "btnCodeAll", panel);
    // The Tag tells the shared handler which button was pressed: 0 selects every code, any other
    // value clears them.
    btnCodeAll->setProperty("Tag", 0);
    btnCodeClear = NewButton(QStringLiteral("号码全清"), "btnCodeClear", panel);
    btnCodeClear->setProperty("Tag", 1);
    codeButtons->addWidget(btnCodeAll);
    codeButtons->addWidget(btnCodeClear);
    codeButtons->addStretch(1);
    EditorLayout()->addLayout(codeButtons);

    auto *box = new QGroupBox(QStringLiteral("[条件设置]"), panel);
    box->setObjectName(QStringLiteral("grpRange"));
    auto *column = new QVBoxLayout(box);
    auto *caption1 = new QLabel(rangeLabel, box);
    cbxMin = RangeList("cbxMin", 1, box);
    cbxMax = RangeList("cbxMax", 4, box);
    auto *row = new QHBoxLayout;
    row->addWidget(cbxMin);
    row->addWidget(new QLabel(betweenLabel, box));
    row->addWidget(cbxMax);
    row->addStretch(1);
    // With an empty rangeLabel the label still exists but stays hidden, and the range row stands
    // alone in the box.
    if (!rangeLabel.isEmpty())
        column->addWidget(caption1);
    else
        caption1->hide();
    column->addLayout(row);
    EditorLayout()->addWidget(box);

    // Each lambda captures its own button, so the handler can read that button's Tag.
    for (QPushButton *b : {btnCodeAll, btnCodeClear})
        Wire(b, [this, b] { btnCodeAllClick(b); });
}

void TfrmOverlaySetBase::btnCodeAllClick(QObject *sender)
{
    SelectAllCodes(sender->property("Tag").toInt() == 0);
}

QString TfrmOverlaySetBase::BuildLine()
{
    // For example, group "0135" with "1" and "4" selected gives "0135:1-4"; no range or group is
    // validated here.
    return CondLineText::OverlayLine(GetGroupText(), cbxMin->currentText(), cbxMax->currentText());
}

void TfrmOverlaySetBase::LoadLine(const QString &line)
{
    const std::optional<CondLineText::TOverlayLine> read = CondLineText::ReadOverlayLine(line);
    // A line that ReadOverlayLine rejects leaves the group and both lists as they were.
    if (!read)
        return;
    SetGroupText(read->group);
    SelectEntry(cbxMin, read->range.min);
    SelectEntry(cbxMax, read->range.max);
}
