#include "LocSelect.h"

#include "CommandGuard.h"
#include "DigitSelect.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

TLocSelect::TLocSelect(QWidget *parent)
    : TfraBase(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("[选择]"), this), 0, 0);
    for (int i = 0; i < kBoxes; ++i) {
        const QString n = QString::number(i + 1);
        auto *label = new QLabel(QStringLiteral("第%1位").arg(n), this);
        label->setObjectName(QStringLiteral("LocName") + n);
        label->hide();
        auto *box = new QCheckBox(QStringLiteral("0") + n, this);
        box->setObjectName(QStringLiteral("NumBall") + n);
        box->setChecked(true);
        box->hide();
        LocName[size_t(i)] = label;
        NumBall[size_t(i)] = box;
        grid->addWidget(label, 0, i + 1, Qt::AlignCenter);
        grid->addWidget(box, 1, i + 1, Qt::AlignCenter);
    }
    auto *all = new QToolButton(this);
    all->setObjectName(QStringLiteral("SpeedButton1"));
    all->setText(QStringLiteral("全"));
    auto *invert = new QToolButton(this);
    invert->setObjectName(QStringLiteral("SpeedButton2"));
    invert->setText(QStringLiteral("反"));
    SpeedButton1 = all;
    SpeedButton2 = invert;
    grid->addWidget(all, 0, kBoxes + 1);
    grid->addWidget(invert, 1, kBoxes + 1);
    grid->setColumnStretch(kBoxes + 2, 1);

    ConnectGuarded(all, &QToolButton::clicked, this, &TLocSelect::SelectAll);
    ConnectGuarded(invert, &QToolButton::clicked, this, &TLocSelect::InvertAll);
}

void TLocSelect::FrameClick()
{
    First = 1;
    Last = AppSession().Lottery.CodeCountA + AppSession().Lottery.CodeCountB;
    for (int i = FirstBox(); i < EndBox(); ++i) {
        LocName[size_t(i)]->show();
        NumBall[size_t(i)]->show();
    }
}

QString TLocSelect::GetMask() const
{
    std::vector<bool> checked;
    for (int i = FirstBox(); i < EndBox(); ++i)
        checked.push_back(NumBall[size_t(i)]->isChecked());
    return TDigitSelect::PositionMask(checked);
}

void TLocSelect::SelectAll()
{
    for (int i = FirstBox(); i < EndBox(); ++i)
        NumBall[size_t(i)]->setChecked(true);
}

void TLocSelect::InvertAll()
{
    for (int i = FirstBox(); i < EndBox(); ++i)
        NumBall[size_t(i)]->setChecked(!NumBall[size_t(i)]->isChecked());
}

void TLocSelect::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FrameClick();
    TfraBase::mousePressEvent(event);
}
