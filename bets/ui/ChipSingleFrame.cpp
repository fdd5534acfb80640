#include "ChipSingleFrame.h"

#include "CPBaseFunc.h"

#include "LotteryRecords.h"
#include "VqmResult.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace {

QStringList DigitItems()
{
    QStringList items;
    for (int d = 0; d <= 9; ++d)
        items << QString::number(d);
    items << QStringLiteral("*");
    return items;
}

QComboBox *NewDigitCombo(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(DigitItems());
    box->setCurrentIndex(box->count() - 1);
    return box;
}

// Selects Item, or the first item when the box lacks it.
void SelectOrFirst(QComboBox *box, const QString &item)
{
    const int index = box->findText(item);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

QString UnZoned(const QString &text)
{
    QString t = text;
    return t.replace(QStringLiteral(" + "), QStringLiteral(" "));
}

} // namespace

TfraChipSingle::TfraChipSingle(QWidget *parent)
    : TfraBase(parent)
{
    setObjectName(QStringLiteral("fraChipSingle"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 1; i <= kPositions; ++i)
        AddPosition();
    TfraChipSingle::InitControls();
}

void TfraChipSingle::AddPosition()
{
    const int i = Positions() + 1;
    auto *label = new QLabel(QStringLiteral("号码 %1").arg(i), this);
    label->setObjectName(QStringLiteral("lblBit%1").arg(i));
    auto *box = NewDigitCombo(QStringLiteral("cbxChip%1").arg(i), this);
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(label, 0, i - 1);
    grid->addWidget(box, 1, i - 1);
    Labels.push_back(label);
    Combos.push_back(box);
}

int TfraChipSingle::Tag(const QWidget *w)
{
    return w->property("Tag").toInt();
}

void TfraChipSingle::SetTag(QWidget *w, int tag)
{
    w->setProperty("Tag", tag);
}

void TfraChipSingle::InitControls()
{
    for (int i = 1; i <= Positions(); ++i) {
        Labels[i] = findChild<QLabel *>(QStringLiteral("lblBit%1").arg(i));
        Combos[i] = findChild<QComboBox *>(QStringLiteral("cbxChip%1").arg(i));
    }
}

void TfraChipSingle::SetRules(const TLotBaseRule &rule)
{
    QStringList items{QStringLiteral("**")};
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n)
        items << TCPBaseFunc::NumberText(n);
    for (int i = 1; i <= Positions(); ++i) {
        const bool shown = i <= rule.CodeCount;
        Labels[i]->setVisible(shown);
        Combos[i]->setVisible(shown);
        if (shown) {
            Combos[i]->clear();
            Combos[i]->addItems(items);
            Combos[i]->setCurrentIndex(0);
        }
    }
}

void TfraChipSingle::SetBetText(const QString &text)
{
    const QString bet = UnZoned(text);
    for (int i = 1; i <= Positions(); ++i)
        if (!Combos[i]->isHidden())
            SelectOrFirst(Combos[i], TVqmResult::CodeAt(bet, i));
}

QString TfraChipSingle::GetBetText() const
{
    QString text;
    for (int i = 1; i <= Positions(); ++i) {
        if (Combos[i]->isHidden())
            continue;
        // An empty box (a draw's not given yet) reads "**", so every number keeps its place.
        const QString number = Combos[i]->currentIndex() < 0 ? QStringLiteral("**") : Combos[i]->currentText();
        text += (Tag(Combos[i]) == kSpecialTag ? QStringLiteral(" + ") : QStringLiteral(" ")) + number;
    }
    return text.trimmed();
}

TfraChipSingleGw::TfraChipSingleGw(QWidget *parent)
    : TfraChipSingle(parent)
{
    setObjectName(QStringLiteral("fraChipSingleGw"));
    auto *grid = static_cast<QGridLayout *>(layout());
    for (int i = 1; i <= kPositions; ++i)
        grid->addWidget(NewDigitCombo(QStringLiteral("cbxChipGw%1").arg(i), this), 2, i - 1);
    TfraChipSingleGw::InitControls();
}

void TfraChipSingleGw::InitControls()
{
    TfraChipSingle::InitControls();
    for (int i = 1; i <= kPositions; ++i)
        GwCombos[i] = findChild<QComboBox *>(QStringLiteral("cbxChipGw%1").arg(i));
}

void TfraChipSingleGw::SetRules(const TLotBaseRule &rule)
{
    for (int i = 1; i <= kPositions; ++i) {
        const bool shown = i <= rule.CodeCount;
        Labels[i]->setVisible(shown);
        Combos[i]->setVisible(shown);
        GwCombos[i]->setVisible(shown);
    }
}

void TfraChipSingleGw::SetBetText(const QString &text)
{
    const QString bet = UnZoned(text);
    for (int i = 1; i <= kPositions; ++i) {
        if (Combos[i]->isHidden())
            continue;
        const QString item = TVqmResult::CodeAt(bet, i);
        if (item.size() != 2)
            break;
        SelectOrFirst(Combos[i], item.left(1));
        SelectOrFirst(GwCombos[i], item.mid(1, 1));
    }
}

QString TfraChipSingleGw::GetBetText() const
{
    QString text;
    for (int i = 1; i <= kPositions; ++i) {
        if (Combos[i]->isHidden())
            continue;
        text += (Tag(Combos[i]) == kSpecialTag ? QStringLiteral(" + ") : QStringLiteral(" ")) + Combos[i]->currentText() +
                GwCombos[i]->currentText();
    }
    return text.trimmed();
}

TfraKjSingle::TfraKjSingle(QWidget *parent)
    : TfraChipSingle(parent)
{
    setObjectName(QStringLiteral("fraKjSingle"));
}

void TfraKjSingle::SetRules(const TLotBaseRule &rule)
{
    const int count = rule.KjBaseCodeCount + rule.KjSpecCodeCount;
    while (Positions() < count)
        AddPosition();
    TLotBaseRule shown = rule;
    shown.CodeCount = count;
    TfraChipSingle::SetRules(shown);
    // Rows of at most kPositions boxes, as even as they come (9 boxes: 5 and 4), so that a long draw
    // does not widen its window.
    const int rows = std::max(1, (count + kPositions - 1) / kPositions);
    const int columns = std::max(1, (count + rows - 1) / rows);
    auto *grid = static_cast<QGridLayout *>(layout());
    for (int i = 1; i <= Positions(); ++i) {
        grid->removeWidget(Labels[i]);
        grid->removeWidget(Combos[i]);
        grid->addWidget(Labels[i], 2 * ((i - 1) / columns), (i - 1) % columns);
        grid->addWidget(Combos[i], 2 * ((i - 1) / columns) + 1, (i - 1) % columns);
        const bool special = i > rule.KjBaseCodeCount;
        Labels[i]->setText(special ? QStringLiteral("特别码") : QStringLiteral("号码 %1").arg(i));
        SetTag(Combos[i], special ? kSpecialTag : 0);
        Combos[i]->setCurrentIndex(-1);
    }
}

void TfraKjSingle::SetBetText(const QString &text)
{
    const QString draw = UnZoned(text);
    for (int i = 1; i <= Positions(); ++i)
        if (!Combos[i]->isHidden())
            Combos[i]->setCurrentIndex(Combos[i]->findText(TVqmResult::CodeAt(draw, i)));
}
