#include "LocSelect.h"

#include "CommandGuard.h"
#include "DigitSelect.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {

// A bet's positions a mask can select.
constexpr int kMaxPositions = 64;

} // namespace

TLocSelect::TLocSelect(QWidget *parent)
    : TfraBase(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addWidget(new QLabel(QStringLiteral("[选择]"), this), 0, Qt::AlignTop);
    m_positions = new QGridLayout;
    m_positions->setHorizontalSpacing(4);
    m_positions->setVerticalSpacing(1);
    row->addLayout(m_positions);
    for (int i = 0; i < kBoxes; ++i)
        AddPosition();
    auto *buttons = new QGridLayout;
    buttons->setVerticalSpacing(1);
    auto *all = new QToolButton(this);
    all->setObjectName(QStringLiteral("SpeedButton1"));
    all->setText(QStringLiteral("全"));
    auto *invert = new QToolButton(this);
    invert->setObjectName(QStringLiteral("SpeedButton2"));
    invert->setText(QStringLiteral("反"));
    SpeedButton1 = all;
    SpeedButton2 = invert;
    buttons->addWidget(all, 0, 0);
    buttons->addWidget(invert, 1, 0);
    row->addLayout(buttons);
    row->addStretch(1);

    ConnectGuarded(all, &QToolButton::clicked, this, &TLocSelect::SelectAll);
    ConnectGuarded(invert, &QToolButton::clicked, this, &TLocSelect::InvertAll);
}

void TLocSelect::AddPosition()
{
    const int p = int(NumBall.size()) + 1;
    auto *label = new QLabel(QStringLiteral("第%1位").arg(p), this);
    label->setObjectName(QStringLiteral("LocName%1").arg(p));
    label->hide();
    auto *box = new QCheckBox(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')), this);
    box->setObjectName(QStringLiteral("NumBall%1").arg(p));
    box->setChecked(true);
    box->hide();
    LocName.push_back(label);
    NumBall.push_back(box);
    m_positions->addWidget(label, 0, p - 1, Qt::AlignCenter);
    m_positions->addWidget(box, 1, p - 1, Qt::AlignCenter);
}

void TLocSelect::FrameClick()
{
    First = 1;
    Last = qMin(AppSession().Lottery.CodeCountA + qMax(AppSession().Lottery.CodeCountB, 0), kMaxPositions);
    while (int(NumBall.size()) < Last)
        AddPosition();
    for (int i = 0; i < int(NumBall.size()); ++i) {
        const bool inUse = i >= FirstBox() && i < EndBox();
        LocName[size_t(i)]->setVisible(inUse);
        NumBall[size_t(i)]->setVisible(inUse);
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
