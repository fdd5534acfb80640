#include "FramSelNum.h"

#include "ClickLabel.h"
#include "CommandGuard.h"
#include "DigitSelect.h"
#include "LotFunc.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>

namespace {
const QString kPrefix = QStringLiteral("Num");
const QString kEditPrefix = QStringLiteral("edt_Select");

bool IsWindowKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Escape;
}
} // namespace

TFramSelNum::TFramSelNum(QWidget *parent)
    : TfraBase(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(2);

    btnStat = new QPushButton(QStringLiteral("图"), this);
    btnStat->setObjectName(QStringLiteral("btnStat"));
    btnStat->setFixedWidth(24);
    btnStat->hide();
    row->addWidget(btnStat);
    labCaption = new QLabel(this);
    labCaption->setObjectName(QStringLiteral("labCaption"));
    labCaption->setMinimumWidth(labCaption->fontMetrics().horizontalAdvance(QStringLiteral("第10位")) + 4);
    row->addWidget(labCaption);

    m_normal = palette().color(QPalette::Button);
    for (int d = 0; d < 10; ++d) {
        auto *panel = new TCodeLabel(QString::number(d), this);
        panel->setObjectName(kPrefix + QString::number(d));
        panel->SetColor(m_normal);
        ConnectGuarded(panel, &TClickLabel::clicked, this, [this, d] { PanelClick(d); });
        Panels[size_t(d)] = panel;
        row->addWidget(panel);
    }

    lstNumSel = new QComboBox(this);
    lstNumSel->setObjectName(QStringLiteral("lstNumSel"));
    lstNumSel->addItems(TDigitSelect::PresetNames());
    lstNumSel->setCurrentIndex(0);
    row->addWidget(lstNumSel);

    edt_SelectNum = new QLineEdit(this);
    edt_SelectNum->setObjectName(kEditPrefix + kPrefix);
    edt_SelectNum->setMinimumWidth(edt_SelectNum->fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) + 12);
    edt_SelectNum->installEventFilter(this);
    row->addWidget(edt_SelectNum, 1);

    ConnectGuarded(lstNumSel, &QComboBox::activated, this, [this](int index) { ApplyPreset(kPrefix, index); });
    ConnectGuarded(edt_SelectNum, &QLineEdit::textChanged, this, [this](const QString &text) { Recolour(kPrefix, text); });
}

TCodeLabel *TFramSelNum::Panel(const QString &prefix, int digit) const
{
    return findChild<TCodeLabel *>(prefix + QString::number(digit), Qt::FindDirectChildrenOnly);
}

QLineEdit *TFramSelNum::Edit(const QString &prefix) const
{
    return findChild<QLineEdit *>(kEditPrefix + prefix, Qt::FindDirectChildrenOnly);
}

bool TFramSelNum::IsHighlighted(int digit) const
{
    const TCodeLabel *panel = digit >= 0 && digit < 10 ? Panels[size_t(digit)] : nullptr;
    return panel && panel->Color() == HighlightColor();
}

void TFramSelNum::ApplyPreset(const QString &prefix, int index)
{
    QLineEdit *edit = Edit(prefix);
    if (!edit)
        return;
    // The panels show the choice the invert preset reads.
    QString chosen;
    for (int d = 0; d < 10; ++d)
        if (const TCodeLabel *panel = Panel(prefix, d); panel && panel->Color() == HighlightColor())
            chosen += panel->text();
    QRandomGenerator &random = m_random ? *m_random : *QRandomGenerator::global();
    edit->setText(TDigitSelect::PresetDigits(index, chosen, random));
    Recolour(prefix, edit->text());
}

void TFramSelNum::SetDigits(const QString &text)
{
    edt_SelectNum->setText(text);
    Recolour(kPrefix, text);
}

QString TFramSelNum::GetDigits() const
{
    return edt_SelectNum->text();
}

void TFramSelNum::SetCaption(const QString &text)
{
    labCaption->setText(text);
}

void TFramSelNum::Recolour(const QString &prefix, QStringView digits)
{
    const TDigitFlags chosen = TDigitSelect::DigitsIn(digits);
    for (int d = 0; d < 10; ++d)
        if (TCodeLabel *panel = Panel(prefix, d))
            panel->SetColor(chosen[size_t(d)] ? HighlightColor() : m_normal);
}

void TFramSelNum::AddDigit(QLineEdit *edit, QChar digit)
{
    edit->setText(TDigitSelect::AddDigit(edit->text(), digit, SortNumber));
}

void TFramSelNum::RemoveDigit(QLineEdit *edit, QChar digit)
{
    edit->setText(TDigitSelect::RemoveDigit(edit->text(), digit));
}

bool TFramSelNum::FilterKey(QChar key) const
{
    return TDigitSelect::AcceptKey(edt_SelectNum->text(), key);
}

void TFramSelNum::PanelClick(int digit)
{
    {
        // Only the user's choice of a list item applies a preset.
        const QSignalBlocker block(lstNumSel);
        lstNumSel->setCurrentIndex(0);
    }
    const QChar c(u'0' + digit);
    if (IsHighlighted(digit))
        RemoveDigit(edt_SelectNum, c);
    else
        AddDigit(edt_SelectNum, c);
    Recolour(kPrefix, edt_SelectNum->text());
}

bool TFramSelNum::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edt_SelectNum) {
        if (event->type() == QEvent::KeyPress) {
            // Keys that type nothing (arrows, Delete, Home) move or edit as usual, and the keys of
            // the window (Tab, Enter, Esc) still move the focus or close it.
            const auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            if (typed.size() == 1 && !IsWindowKey(key->key()) && !FilterKey(typed.front()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            edt_SelectNum->setText(TLotFunc::UniqueSortedChars(edt_SelectNum->text()));
        }
    }
    return TfraBase::eventFilter(watched, event);
}
