#include "BitChipFrame.h"

#include "BetWindowServices.h"
#include "CommandGuard.h"
#include "SelectBallForm.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
const char *const kPositionNames[] = {"", "一", "二", "三", "四", "五", "六", "七"};
} // namespace

TfraBitChip::TfraBitChip(QWidget *parent)
    : TfraChipBase(parent)
{
    setObjectName(QStringLiteral("fraBitChip"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("[号码位]"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("[选择号码]"), this), 0, 1);

    // The charts of a position, one popup for every "图" button.
    pmStat = new QMenu(this);
    pmStat->setObjectName(QStringLiteral("pmStat"));
    for (const char *caption : {"号码走势", "尾数走势", "奇偶走势", "质合走势", "012路走势", "尾数大小"}) {
        QAction *item = pmStat->addAction(QString::fromUtf8(caption));
        item->setToolTip(item->text());
        item->setStatusTip(item->text());
        ConnectGuarded(item, &QAction::triggered, this, [this, item] { pmStatClick(item); });
    }
    const bool charts = bool(BetWindowServices().showPositionChart);

    for (int i = 1; i <= kPositions; ++i) {
        auto *label = new QLabel(QStringLiteral("%1 号码%2").arg(i, 2, 10, QLatin1Char('0'))
                                     .arg(QString::fromUtf8(kPositionNames[i])), this);
        label->setObjectName(QStringLiteral("lblMatch%1").arg(i));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtCode%1").arg(i));
        edit->setProperty("Tag", i);
        auto *pick = new QPushButton(QStringLiteral("选号"), this);
        pick->setObjectName(QStringLiteral("btnCode%1").arg(i));
        pick->setProperty("Tag", i);
        auto *stat = new QPushButton(QStringLiteral("图"), this);
        stat->setObjectName(QStringLiteral("btnStat%1").arg(i));
        stat->setProperty("Tag", i);
        stat->setEnabled(charts);
        for (QWidget *w : std::initializer_list<QWidget *>{label, edit, pick})
            w->hide();
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(pick, i, 2);
        grid->addWidget(stat, i, 3);
        m_labels[i] = label;
        m_pickButtons[i] = pick;
        ConnectGuarded(pick, &QPushButton::clicked, this, [this, i] { btnCodeClick(i); });
        ConnectGuarded(stat, &QPushButton::clicked, this, [this, i] { btnStatClick(i); });
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(kPositions + 1, 1);
    Bind(QString());
}

void TfraBitChip::Bind(const QString &name)
{
    TfraChipBase::Bind(name);
    for (int i = 1; i <= kPositions; ++i)
        Edits[i] = findChild<QLineEdit *>(QStringLiteral("edtCode%1").arg(i));
}

QString TfraBitChip::GetText() const
{
    QStringList items;
    for (int i = 1; i <= kPositions; ++i)
        items << (Edits[i] ? Edits[i]->text().trimmed() : QString());
    return items.join(u',');
}

void TfraBitChip::SetText(const QString &text)
{
    QString rest = text + u',';
    for (int i = 1; i <= kPositions; ++i) {
        const qsizetype comma = rest.indexOf(u',');
        const QString item = comma < 0 ? QString() : rest.left(comma);
        rest = comma < 0 ? QString() : rest.mid(comma + 1);
        if (Edits[i])
            Edits[i]->setText(item);
    }
}

void TfraBitChip::ShowPositions(int count)
{
    Count = count;
    for (int i = 1; i <= kPositions; ++i) {
        const bool shown = i <= count;
        for (QWidget *w : std::initializer_list<QWidget *>{Edits[i], m_labels[i], m_pickButtons[i]})
            if (w)
                w->setVisible(shown);
    }
}

void TfraBitChip::btnCodeClick(int position)
{
    TfrmSelectBall picker(window());
    picker.setWindowTitle(QStringLiteral("选择投注号码"));
    picker.SetCodeText(Edits[position]->text());
    if (picker.exec() != QDialog::Accepted)
        return;
    Edits[position]->setText(picker.GetCodeText());
    SignalChange();
}

void TfraBitChip::btnStatClick(int position)
{
    StatPosition = position;
    pmStat->popup(QCursor::pos());
}

void TfraBitChip::pmStatClick(QAction *item)
{
    if (const auto &show = BetWindowServices().showPositionChart)
        show(item->text(), StatPosition);
}
