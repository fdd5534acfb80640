/*
 * Builds the two interval filter windows on the standard count-range window. A shared base adds an
 * interval pair of combo boxes and a caption above the inherited count pair. Each subclass
 * supplies its filter, its range-text reader, its interval entries and its default indexes.
 * FillIntervals runs after the base's FormShow on every show, so the lists follow the lottery
 * current at that moment, and the range text puts the interval first, then ':' and the base's
 * count range.
 */
#include "frmFltSection.h"

#include "CondLineText.h"
#include "Filter_Section.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// ---- TfrmFltIntervalBase ------------------------------------------------------------------------

TfrmFltIntervalBase::TfrmFltIntervalBase(const QString &sectionCaption, int helpContext, QWidget *parent)
    : TfrmStdFzFltBase(parent)
{
    QWidget *panel = EditorPanel();
    lblSection = new QLabel(sectionCaption, panel);
    lblSection->setObjectName(QStringLiteral("lblSection"));
    cbxSecMin = new QComboBox(panel);
    cbxSecMin->setObjectName(QStringLiteral("cbxSecMin"));
    cbxSecMax = new QComboBox(panel);
    cbxSecMax->setObjectName(QStringLiteral("cbxSecMax"));
    auto *section = new QHBoxLayout;
    section->addWidget(cbxSecMin);
    section->addWidget(new QLabel(QStringLiteral("-"), panel));
    section->addWidget(cbxSecMax);
    section->addStretch(1);
    ExtraLayout()->addWidget(lblSection);
    ExtraLayout()->addLayout(section);

    // The count range of the base gets its caption above it.
    lblCount = new QLabel(QStringLiteral("[号码出现个数]"), panel);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    // Searches the editor rows for the nested layout that holds cbxMin and inserts the caption at
    // that row's index, so it sits directly above the count boxes; when no row holds cbxMin the
    // caption is not added to any layout.
    for (int i = 0; i < EditorLayout()->count(); ++i) {
        QLayout *row = EditorLayout()->itemAt(i)->layout();
        if (row && row->indexOf(cbxMin) >= 0) {
            EditorLayout()->insertWidget(i, lblCount);
            break;
        }
    }

    lblInfo->hide();
    // The help context is set only when the base has a child named btnHelp.
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", helpContext);
}

void TfrmFltIntervalBase::FormShow()
{
    TfrmStdFzFltBase::FormShow();
    FillIntervals();
}

void TfrmFltIntervalBase::FillIntervals()
{
    const QStringList entries = IntervalEntries();
    // Comparing with the entries last filled keeps the user's picks when the window is shown again
    // for the same lottery; only a changed list clears both boxes and selects the defaults again.
    if (entries == m_filled)
        return;
    m_filled = entries;
    for (QComboBox *box : {cbxSecMin, cbxSecMax}) {
        box->clear();
        box->addItems(entries);
    }
    // A default index past the list's end leaves the box with no selection (index -1); for a
    // lottery numbered 1 to 5, DefaultMaxIndex is 5 / 3 = 1, which selects "02".
    cbxSecMin->setCurrentIndex(DefaultMinIndex() < cbxSecMin->count() ? DefaultMinIndex() : -1);
    cbxSecMax->setCurrentIndex(DefaultMaxIndex() < cbxSecMax->count() ? DefaultMaxIndex() : -1);
}

QString TfrmFltIntervalBase::GetRangeText()
{
    return CondLineText::RangeText(cbxSecMin->currentText(), cbxSecMax->currentText()) + QLatin1Char(':') +
           TfrmStdFzFltBase::GetRangeText();
}

void TfrmFltIntervalBase::SetRangeText(const QString &text)
{
    // Both the text reader and TIntervalCountFilter::ReadValues must succeed before any box
    // changes, so a text that fails either leaves all four boxes as they were; Values only serves
    // that check.
    const std::optional<TSectionTexts> texts = ValueTexts(text);
    TSectionFltSet values;
    if (!texts || !TIntervalCountFilter::ReadValues(*texts, values))
        return;
    SelectEntry(cbxSecMin, texts->Lo.toString());
    SelectEntry(cbxSecMax, texts->Hi.toString());
    SelectEntry(cbxMin, texts->MinHits.toString());
    SelectEntry(cbxMax, texts->MaxHits.toString());
}

QString TfrmFltIntervalBase::GetAssistantCondition()
{
    int min = 0;
    int max = 0;
    // The count range must read and pass CheckMinMax before a condition is offered, otherwise the
    // result is an empty string; the count range itself is not part of the result.
    if (!RangeValues(min, max) || !CheckMinMax(min, max, true))
        return QString();
    return GetTeamMask() + QLatin1Char(':') + CondLineText::RangeText(cbxSecMin->currentText(), cbxSecMax->currentText());
}

// ---- TfrmFltSection -----------------------------------------------------------------------------

TfrmFltSection::TfrmFltSection(QWidget *parent)
    : TfrmFltIntervalBase(QStringLiteral("[号码区间选择]"), 453, parent)
{
    setWindowTitle(QStringLiteral("号码区间过滤"));
}

std::unique_ptr<TFilter> TfrmFltSection::CreateFilter()
{
    return std::make_unique<TSectionFilter>();
}

std::optional<TSectionTexts> TfrmFltSection::ValueTexts(const QString &text) const
{
    return TSectionFilter::ValueTexts(text);
}

QStringList TfrmFltSection::IntervalEntries() const
{
    QStringList entries;
    // Zone A's numbers from CodeMin to CodeMax inclusive, padded to two digits, so 1 to 35 gives
    // "01" to "35"; the list is empty when CodeMin exceeds CodeMax.
    for (int n = AppSession().Lottery.RuleA.CodeMin; n <= AppSession().Lottery.RuleA.CodeMax; ++n)
        entries << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return entries;
}

int TfrmFltSection::DefaultMaxIndex() const
{
    // Integer division by 3: CodeMax 33 gives index 11, which is "12" when the numbers start at 1.
    return AppSession().Lottery.RuleA.CodeMax / 3;
}

// ---- TfrmFltMissSection -------------------------------------------------------------------------

TfrmFltMissSection::TfrmFltMissSection(QWidget *parent)
    : TfrmFltIntervalBase(QStringLiteral("[遗漏值范围]"), 905, parent)
{
    setWindowTitle(QStringLiteral("号码遗漏区间过滤"));
    Label5 = new QLabel(QStringLiteral("说明：号码遗漏值统计不包含特别码"), EditorPanel());
    Label5->setObjectName(QStringLiteral("Label5"));
    ExtraLayout()->addWidget(Label5);
    // This filter offers no range fitting.
    btnBatFltAide->hide();
}

std::unique_ptr<TFilter> TfrmFltMissSection::CreateFilter()
{
    return std::make_unique<TMissSectionFilter>();
}

std::optional<TSectionTexts> TfrmFltMissSection::ValueTexts(const QString &text) const
{
    return TMissSectionFilter::ValueTexts(text);
}

QStringList TfrmFltMissSection::IntervalEntries() const
{
    QStringList entries;
    // 301 entries, so DefaultMaxIndex 8 always lands on "8".
    for (int v = 0; v <= 300; ++v)
        entries << QString::number(v);
    return entries;
}

void RegisterSectionWindows()
{
    // Each factory ignores the filter it is given and makes a new window of that kind.
    RegisterFilterWindow(TSectionFilter::Descriptor(), [](const TFilter &) { return std::make_unique<TfrmFltSection>(); });
    RegisterFilterWindow(TMissSectionFilter::Descriptor(),
                         [](const TFilter &) { return std::make_unique<TfrmFltMissSection>(); });
}

namespace {

const TFilterWindowRegistration kWindows(RegisterSectionWindows);

} // namespace
