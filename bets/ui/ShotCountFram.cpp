#include "ShotCountFram.h"

#include "ClickLabel.h"
#include "CommandGuard.h"
#include "DigitSelect.h"

#include <QGridLayout>
#include <QListWidget>
#include <QStyle>

namespace {
constexpr int kCounts = 8;
constexpr int kColumns = 4;
} // namespace

TfraShotCount::TfraShotCount(QWidget *parent)
    : TfraBase(parent)
{
    resize(201, 46);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);

    RzLabel1 = new QLabel(QStringLiteral("[保留范围]"), this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    lblAllSel = new TClickLabel(QStringLiteral("全选"), this);
    lblAllSel->setObjectName(QStringLiteral("lblAllSel"));
    lblAllSel->setStyleSheet(QStringLiteral("color: maroon"));
    lblUnSel = new TClickLabel(QStringLiteral("反选"), this);
    lblUnSel->setObjectName(QStringLiteral("lblUnSel"));
    lblUnSel->setStyleSheet(QStringLiteral("color: navy"));
    grid->addWidget(RzLabel1, 0, 0);
    grid->addWidget(lblAllSel, 1, 0);
    grid->addWidget(lblUnSel, 2, 0);

    chkValue = new QListWidget(this);
    chkValue->setObjectName(QStringLiteral("chkValue"));
    chkValue->setFlow(QListView::LeftToRight);
    chkValue->setWrapping(true);
    chkValue->setResizeMode(QListView::Adjust);
    chkValue->setSelectionMode(QAbstractItemView::NoSelection);
    // Four columns, two rows of counts.
    const QFontMetrics metrics = chkValue->fontMetrics();
    const QSize cell(chkValue->style()->pixelMetric(QStyle::PM_IndicatorWidth) + metrics.horizontalAdvance(u'0') + 18,
                     qMax(metrics.height(), chkValue->style()->pixelMetric(QStyle::PM_IndicatorHeight)) + 4);
    chkValue->setGridSize(cell);
    const int frame = 2 * chkValue->frameWidth();
    chkValue->setFixedSize(kColumns * cell.width() + frame + 2, (kCounts / kColumns) * cell.height() + frame + 2);
    chkValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chkValue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < kCounts; ++i) {
        auto *item = new QListWidgetItem(QString::number(i), chkValue);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    grid->addWidget(chkValue, 0, 1, 3, 1);
    grid->setColumnStretch(2, 1);

    ConnectGuarded(lblAllSel, &TClickLabel::clicked, this, &TfraShotCount::SelectAll);
    ConnectGuarded(lblUnSel, &TClickLabel::clicked, this, &TfraShotCount::InvertAll);
}

std::vector<bool> TfraShotCount::Checked() const
{
    std::vector<bool> checked;
    for (int i = 0; i < chkValue->count(); ++i)
        checked.push_back(chkValue->item(i)->checkState() == Qt::Checked);
    return checked;
}

void TfraShotCount::SetChecked(const std::vector<bool> &checked)
{
    for (int i = 0; i < chkValue->count() && i < int(checked.size()); ++i)
        chkValue->item(i)->setCheckState(checked[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

QString TfraShotCount::GetCheckedText() const
{
    QStringList items;
    for (int i = 0; i < chkValue->count(); ++i)
        items << chkValue->item(i)->text();
    return TDigitSelect::CheckedText(items, Checked());
}

void TfraShotCount::SetCheckedText(const QString &text)
{
    SetChecked(TDigitSelect::CheckedByText(text, chkValue->count()));
}

void TfraShotCount::CheckBetween(quint8 from, quint8 to)
{
    SetChecked(TDigitSelect::CheckedBetween(chkValue->count(), from, to));
}

void TfraShotCount::SelectAll()
{
    SetChecked(std::vector<bool>(size_t(chkValue->count()), true));
}

void TfraShotCount::InvertAll()
{
    std::vector<bool> checked = Checked();
    checked.flip();
    SetChecked(checked);
}
