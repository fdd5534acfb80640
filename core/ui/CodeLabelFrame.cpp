/*
 * Builds 60 code labels in a ten-column grid, each named lblCode plus its number and wired to
 * LabelClick. BindLabels later finds them by name, fills m_labels (indexed by number, slot 0
 * unused) and sets the colours. Whether a number is picked is not stored separately: it is whether
 * its label shows SelectedColor, so changing SelectedColor drops every pick. Counts and the code
 * text take only labels that are shown, enabled and picked.
 */
#include "CodeLabelFrame.h"

#include "CPBaseFunc.h"
#include "ClickLabel.h"
#include "unt_ShareFunc.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kLabelPrefix = QStringLiteral("lblCode");
constexpr int kColumns = 10;
} // namespace

TCodeLabelFrame::TCodeLabelFrame(QWidget *parent)
    : QFrame(parent)
{
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(3);

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int n = 1; n <= kCodes; ++n) {
        auto *label = new TCodeLabel(TCPBaseFunc::NumberText(n), this);
        label->setObjectName(kLabelPrefix + QString::number(n));
        // N is captured by value, so each label reports its own number.
        connect(label, &TCodeLabel::clicked, this, [this, n] { LabelClick(n); });
        // Number 23 goes to row (23 - 1) / 10 = 2, column (23 - 1) % 10 = 2.
        grid->addWidget(label, (n - 1) / kColumns, (n - 1) % kColumns);
    }
    m_root->addLayout(grid);
}

void TCodeLabelFrame::BindLabels()
{
    MaxPick = kCodes;
    SelectedColor = QColor(0xA6, 0xCA, 0xF0);
    NormalColor = palette().color(QPalette::Button);
    for (TCodeLabel *label : findChildren<TCodeLabel *>()) {
        const QString name = label->objectName();
        if (!name.startsWith(kLabelPrefix))
            continue;
        bool ok = false;
        // At most two characters are read after the prefix: "lblCode7" gives 7 and "lblCode60"
        // gives 60.
        const int n = name.mid(kLabelPrefix.size(), 2).toInt(&ok);
        if (ok && IsValidCode(n)) {
            m_labels[n] = label;
            // IsPicked compares against the SelectedColor set just above. Labels already showing
            // it keep their pick; all others get NormalColor.
            if (!IsPicked(n))
                label->SetColor(NormalColor);
        }
    }
}

void TCodeLabelFrame::ShowRange(int first, int last)
{
    for (int n = 1; n <= kCodes; ++n)
        if (m_labels[n])
            m_labels[n]->setVisible(n >= first && n <= last);
}

bool TCodeLabelFrame::IsPicked(int n) const
{
    // Before BindLabels the slots are null, so no number counts as picked.
    return IsValidCode(n) && m_labels[n] && m_labels[n]->Color() == SelectedColor;
}

bool TCodeLabelFrame::IsOffered(int n) const
{
    return IsValidCode(n) && m_labels[n] && !m_labels[n]->isHidden() && m_labels[n]->isEnabled();
}

void TCodeLabelFrame::SelectAll(bool flag)
{
    for (int n = 1; n <= kCodes; ++n)
        SelectCode(n, flag);
}

void TCodeLabelFrame::SelectCode(int n, bool flag)
{
    if (IsValidCode(n) && m_labels[n])
        m_labels[n]->SetColor(flag && m_labels[n]->isEnabled() ? SelectedColor : NormalColor);
}

void TCodeLabelFrame::EnableAll(bool flag)
{
    for (int n = 1; n <= kCodes; ++n)
        EnableCode(n, flag);
}

void TCodeLabelFrame::EnableCode(int n, bool flag)
{
    if (IsValidCode(n) && m_labels[n])
        m_labels[n]->setEnabled(flag);
}

void TCodeLabelFrame::EnableCodes(const QString &text, bool flag)
{
    const TFlagTable listed = TCPBaseFunc::CodeItemFlags(text);
    // The flag table is indexed from 0 for number 1.
    for (int n = 1; n <= kCodes; ++n)
        EnableCode(n, listed[n - 1] ? flag : !flag);
}

QString TCodeLabelFrame::GetCodeText() const
{
    TFlagTable picked{};
    for (int n = 1; n <= kCodes; ++n)
        picked[n - 1] = IsOffered(n) && IsPicked(n);
    return TCPBaseFunc::FlagsToCode(picked);
}

int TCodeLabelFrame::SelectedCount() const
{
    int count = 0;
    for (int n = 1; n <= kCodes; ++n)
        count += IsOffered(n) && IsPicked(n);
    return count;
}

bool TCodeLabelFrame::SetCodeText(const QString &text)
{
    // Dropping every pick first makes the text replace the selection rather than add to it.
    SelectAll(false);
    const TFlagTable typed = TCPBaseFunc::DigitPairFlags(text);
    for (int n = 1; n <= kCodes; ++n)
        if (typed[n - 1])
            SelectCode(n, true);
    return true;
}

QString TCodeLabelFrame::DigitsOnly(const QString &text)
{
    return TCPBaseFunc::DigitsOnly(text);
}

bool TCodeLabelFrame::IsValidCode(int n)
{
    return TCPBaseFunc::IsValidCode(n);
}

void TCodeLabelFrame::LabelClick(int n)
{
    if (IsPicked(n)) {
        m_labels[n]->SetColor(NormalColor);
        return;
    }
    // The limit counts only shown, enabled picks, so hidden picks do not use it up.
    if (SelectedCount() < MaxPick) {
        m_labels[n]->SetColor(SelectedColor);
        return;
    }
    TShareFunc::ShowInfo(QStringLiteral("对不起，您最多只能选择 %1 个号码！").arg(MaxPick), this);
}

void TCodeLabelFrame::PickTypedCode(QLineEdit *edit)
{
    const QString text = edit->text();
    // Nothing happens until the text reaches the edit's maxLength. Shorter input stays, so the
    // user can keep typing.
    if (text.size() != edit->maxLength())
        return;
    bool ok = false;
    const int n = text.toInt(&ok);
    // SelectCode ignores numbers outside 1..60. Text that is not a number picks nothing, and the
    // edit is cleared either way.
    if (ok)
        SelectCode(n, true);
    edit->clear();
    edit->setFocus();
}
