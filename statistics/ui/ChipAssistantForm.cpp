#include "ChipAssistantForm.h"

#include "ui_StatForm.h"

#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFormName = QStringLiteral("frmChipAssistant");

// The statistics of a group: the actions of the statistics window by name.
QStringList GroupItems(int group)
{
    if (group == 0)
        return {QStringLiteral("actCommCodeCount"), QStringLiteral("actCommCodeSeq"), QStringLiteral("actCommCodeSum"),
                QStringLiteral("actCommOther"), QStringLiteral("actZstCode0"), QStringLiteral("actCodeMiss")};
    return {QStringLiteral("actZstCode%1").arg(group), QStringLiteral("actZstCodeOdd%1").arg(group),
            QStringLiteral("actZstCodeLarge%1").arg(group), QStringLiteral("actZstCodePrime%1").arg(group)};
}

} // namespace

TfrmChipAssistant::TfrmChipAssistant(QWidget *parent)
    : TfrmStat(parent)
    , grpbarList(new QToolBox(this))
    , lblInfo(new QLabel(this))
{
    setWindowTitle(QStringLiteral("投注助手"));

    grpbarList->setObjectName(QStringLiteral("grpbarList"));
    grpbarList->setFixedWidth(150);
    BuildGroups(kGroups - 1);
    grpbarList->setCurrentIndex(0);
    ui->layClient->insertWidget(0, grpbarList);

    auto *pnlInfo = new QFrame(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setFrameShape(QFrame::StyledPanel);
    auto *info = new QHBoxLayout(pnlInfo);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    info->addWidget(lblInfo);
    ui->layForm->addWidget(pnlInfo);
}

void TfrmChipAssistant::BuildGroups(int positions)
{
    static const char *const captions[kGroups] = {"全部号码", "第一位号码", "第二位号码", "第三位号码",
                                                   "第四位号码", "第五位号码", "第六位号码", "第七位号码"};
    const int open = grpbarList->currentIndex();
    // A page taken out of the bar is not put back (its scroll area would stay on it): the pages
    // are made again.
    while (grpbarList->count() > 0) {
        QWidget *page = grpbarList->widget(0);
        grpbarList->removeItem(0);
        delete page;
    }
    m_groups.fill(nullptr);
    for (int g = 0; g <= positions; ++g) {
        auto *page = new QWidget(grpbarList);
        page->setObjectName(QStringLiteral("grpCode%1").arg(g));
        auto *items = new QVBoxLayout(page);
        items->setContentsMargins(2, 2, 2, 2);
        for (const QString &name : GroupItems(g)) {
            auto *button = new QToolButton(page);
            button->setDefaultAction(StatAction(name));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            items->addWidget(button);
        }
        items->addStretch(1);
        m_groups[size_t(g)] = page;
        grpbarList->addItem(page, QString::fromUtf8(captions[g]));
    }
    grpbarList->setCurrentIndex(std::clamp(open, 0, positions));
}

void TfrmChipAssistant::FormShow()
{
    TfrmStat::FormShow();
    const int positions = std::clamp(AppSession().Lottery.RuleA.KjBaseCodeCount, 0, kGroups - 1);
    if (grpbarList->count() != positions + 1)
        BuildGroups(positions);
}

int TfrmChipAssistant::ShowStat(int Id)
{
    TfrmStat::ShowStat(Id);
    if (FStatId >= 11020 && FStatId <= 11027)
        lblInfo->setText(QStringLiteral("实线表示号码奇偶特征值 虚线表示号码值"));
    else if (FStatId >= 11030 && FStatId <= 11037)
        lblInfo->setText(QStringLiteral("实线表示号码大小特征值 虚线表示号码值"));
    else if (FStatId >= 11040 && FStatId <= 11047)
        lblInfo->setText(QStringLiteral("实线表示号码质合特征值 虚线表示号码值"));
    else
        lblInfo->setText(QStringLiteral("感谢您使用澜岳软件！"));
    return 0;
}

void TfrmChipAssistant::ShowPositionTrend(int Position)
{
    if (Position >= 0 && Position < kGroups && m_groups[size_t(Position)])
        grpbarList->setCurrentWidget(m_groups[size_t(Position)]);
    SetStatCaption(QStringLiteral("号码走势图"));
    ShowStat(11010 + Position);
}

TfrmChipAssistant *TfrmChipAssistant::ShowSingle()
{
    TfrmChipAssistant *window = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == kFormName && (window = qobject_cast<TfrmChipAssistant *>(top)))
            break;
    }
    if (window) {
        window->FillIssueRange();
    } else {
        window = new TfrmChipAssistant;
        window->setObjectName(kFormName);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->ShowPositionTrend(0);
    window->raise();
    window->activateWindow();
    return window;
}
