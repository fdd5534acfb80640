/*
 * Builds the 号码等级和过滤 window. Ten read-only edits hold the numbers of grades 0..9. Buttons 1..9
 * move numbers between grade 0 and their own grade through the number-picker dialog, so grade 0
 * always ends up with whatever is left over. The whole condition is "min-max|0=..,1=..,...,9=..":
 * GetWholeCondition writes it, and SetWholeCondition reads it back by finding each edit through
 * its object name. "过滤助手" hands the grade items to the pickRange service and selects the range it
 * returns.
 */
#include "frmFltCodeGrade.h"

#include "CommandGuard.h"
#include "Filter_CodeGrade.h"
#include "FltWindowServices.h"
#include "SelectBallForm.h"
#include "VqmResult.h"
#include "frmSupFltBase.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFltCodeGrade::TfrmFltCodeGrade(QWidget *parent)
    : TfrmFltBase(parent)
{
    setWindowTitle(QStringLiteral("号码等级和过滤"));
    // Help topic 908; btnHisFltClick passes the same number to pickRange.
    if (auto *help = findChild<QPushButton *>(QStringLiteral("btnHelp")))
        help->setProperty("helpContext", 908);
    // The condition has no own tolerance to set here.
    for (const char *name : {"chkCanErr", "lblCanErr", "edtCanErr1", "Label6", "edtCanErr2", "chkCanSupErr",
                             "edtCanSupErr1", "lblSupErr", "edtCanSupErr2"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->hide();
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnLoad")))
        b->setText(QStringLiteral("调 出"));
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnSave")))
        b->setText(QStringLiteral("保 存"));

    QWidget *page = FilterPage();
    auto *grid = new QGridLayout;
    // Row k is grade k. Row 0 gets no button, so btnCode[0] stays null.
    for (int k = 0; k < 10; ++k) {
        grid->addWidget(new QLabel(QStringLiteral("等级分= %1 分号码：").arg(k), page), k, 0);
        edtCode[size_t(k)] = new QLineEdit(page);
        edtCode[size_t(k)]->setObjectName(QStringLiteral("edtCode%1").arg(k));
        edtCode[size_t(k)]->setReadOnly(true);
        grid->addWidget(edtCode[size_t(k)], k, 1);
        // Grade 0 has no picker of its own. Its text changes only through FormShow,
        // SetWholeCondition and the pickers of grades 1..9.
        if (k == 0) {
            grid->addWidget(new QLabel(QStringLiteral("(自动分配)"), page), k, 2);
            continue;
        }
        btnCode[size_t(k)] = new QPushButton(QStringLiteral("选择号码"), page);
        btnCode[size_t(k)]->setObjectName(QStringLiteral("btnCode%1").arg(k));
        btnCode[size_t(k)]->setProperty("tag", k);
        grid->addWidget(btnCode[size_t(k)], k, 2);
        // Each button captures its own k, so one handler serves all nine grades, and every call
        // runs inside RunGuarded.
        connect(btnCode[size_t(k)], &QPushButton::clicked, this, [this, k] { RunGuarded([this, k] { btnCodeClick(k); }); });
    }
    auto *range = new QHBoxLayout;
    cbxMin = new QComboBox(page);
    cbxMin->setObjectName(QStringLiteral("cbxMin"));
    cbxMax = new QComboBox(page);
    cbxMax->setObjectName(QStringLiteral("cbxMax"));
    // Both lists offer 0..63, and the window starts on the range 2-48.
    for (int v = 0; v <= 63; ++v) {
        cbxMin->addItem(QString::number(v));
        cbxMax->addItem(QString::number(v));
    }
    TfrmSupFltBase::SelectEntry(cbxMin, QStringLiteral("2"));
    TfrmSupFltBase::SelectEntry(cbxMax, QStringLiteral("48"));
    btnHisFlt = new QPushButton(QStringLiteral("过滤助手"), page);
    btnHisFlt->setObjectName(QStringLiteral("btnHisFlt"));
    // Enabled only when the pickRange service is set; btnHisFltClick checks it again before
    // calling.
    btnHisFlt->setEnabled(bool(FltWindowServices().pickRange));
    range->addWidget(new QLabel(QStringLiteral("保留范围："), page));
    range->addWidget(cbxMin);
    range->addWidget(new QLabel(QStringLiteral("≤号码等级分和值≤"), page));
    range->addWidget(cbxMax);
    range->addStretch(1);
    range->addWidget(btnHisFlt);
    // The cast relies on the filter page's layout being a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    layout->addLayout(grid);
    layout->addLayout(range);
    layout->addStretch(1);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnHisFltClick(); }); });
}

std::unique_ptr<TFilter> TfrmFltCodeGrade::CreateFilter()
{
    return std::make_unique<TCodeGradeFilter>();
}

void TfrmFltCodeGrade::FormShow()
{
    TfrmFltBase::FormShow();
    // Only edits 0..3 are looked at. When all four are empty, grade 0 receives every number from
    // CodeMin to CodeMax.
    if (edtCode[0]->text().isEmpty() && edtCode[1]->text().isEmpty() && edtCode[2]->text().isEmpty() &&
        edtCode[3]->text().isEmpty())
        edtCode[0]->setText(TVqmResult::RangeCodes(AppSession().Lottery.RuleA.CodeMin, AppSession().Lottery.RuleA.CodeMax));
}

QString TfrmFltCodeGrade::GetAssistantCondition()
{
    QStringList items;
    // Every grade yields an item, including empty ones such as "5=".
    for (int k = 0; k < 10; ++k)
        items << QString::number(k) + QLatin1Char('=') + edtCode[size_t(k)]->text();
    return items.join(QLatin1Char(','));
}

QString TfrmFltCodeGrade::GetWholeCondition()
{
    // For example "2-48|0=...,1=...,...,9=...".
    return cbxMin->currentText() + QLatin1Char('-') + cbxMax->currentText() + QLatin1Char('|') + GetAssistantCondition();
}

void TfrmFltCodeGrade::SetWholeCondition(const QString &text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 1)
        return;
    TfrmSupFltBase::SelectRange(cbxMin, cbxMax, text.left(bar));
    for (const QString &raw : text.mid(bar + 1).split(QLatin1Char(','))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        // The edit is found by "edtCode" plus the item's first character, so "3=..." reaches
        // edtCode3. The numbers are taken from the third character on. An item whose first
        // character names no edit is skipped.
        if (auto *edit = findChild<QLineEdit *>(QStringLiteral("edtCode") + item[0]))
            edit->setText(item.mid(2));
    }
}

void TfrmFltCodeGrade::btnCodeClick(int k)
{
    // Grade 0 and out-of-range values have no picker.
    if (k < 1 || k > 9)
        return;
    QLineEdit *grade = edtCode[size_t(k)];
    // Only free numbers and this grade's own are offered, so a number held by another grade cannot
    // be picked. This keeps each number in at most one grade.
    const QString selectable = TVqmResult::UnionCodes(edtCode[0]->text(), grade->text());
    TfrmSelectBall picker(this);
    picker.EnableCodes(selectable, true);
    picker.SetCodeText(grade->text());
    if (picker.exec() != QDialog::Accepted)
        return;
    const QString chosen = picker.GetCodeText();
    grade->setText(chosen);
    // Grade 0 becomes the offered set minus the chosen one. Example: free {1,2}, grade K {3},
    // chosen {2,3} gives grade 0 {1}, and a number dropped from grade K returns to grade 0.
    edtCode[0]->setText(TVqmResult::DifferenceCodes(selectable, chosen));
}

void TfrmFltCodeGrade::btnHisFltClick()
{
    const auto &pick = FltWindowServices().pickRange;
    if (!pick)
        return;
    // The returned text goes straight into the two range lists.
    const QString range = pick(windowTitle(), GetAssistantCondition(), 908);
    TfrmSupFltBase::SelectRange(cbxMin, cbxMax, range);
}

void RegisterCodeGradeWindow()
{
    RegisterFilterWindow(TCodeGradeFilter::Descriptor(),
                         [](const TFilter &) { return std::make_unique<TfrmFltCodeGrade>(); });
}

namespace {

// Hands RegisterCodeGradeWindow to TFilterWindowRegistration during static initialisation.
const TFilterWindowRegistration kWindows(RegisterCodeGradeWindow);

} // namespace
