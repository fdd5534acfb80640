#include "KJStatForm.h"

#include "ui_StatForm.h"

#include "BusyCursor.h"
#include "CommandGuard.h"
#include "FileIO.h"
#include "StatActions.h"
#include "StatPage.h"
#include "StatRange.h"
#include "StatWebPages.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TStatGroup {
    const char *Name;
    const char16_t *Caption;
    QList<const char *> Items;
};

const QList<TStatGroup> &StatGroups()
{
    static const QList<TStatGroup> groups = {
        {"RzGroup1", u"常规数据分析",
         {"actCommCodeMap", "actCommZavCodeMap", "actCommCodeCount", "actCommCodeSeq", "actCommCodeSum",
          "actCommOther"}},
        {"RzGroup2", u"历史数据统计", {"actCodeMiss", "actMissSum", "actCodeXSXK", "actContempProbality", "actFollow"}},
        {"RzGroup3", u"走势图分析",
         {"actZstOddCount", "actZstEvenCount", "actZstPrimeCount", "actZstLargeCount", "actZstSmallCount"}},
        {"RzGroup4", u"余数统计", {"actMod3", "actMod4", "actMod5", "actMod6", "actMod7", "actMod8", "actMod9"}},
    };
    return groups;
}

// The group open at start: 历史数据统计.
constexpr int kOpenGroup = 1;

} // namespace

TfrmKJStat::TfrmKJStat(QWidget *parent)
    : TfrmStat(parent)
{
    ui->Label9->setText(QStringLiteral("开奖数据分析"));

    btnCreateWWW = new QPushButton(QStringLiteral("网页生成"), ui->RzPanel1);
    btnCreateWWW->setObjectName(QStringLiteral("btnCreateWWW"));
    btnCreateWWW->setAutoDefault(false);
    ui->layTop->insertWidget(ui->layTop->indexOf(ui->btnQuery) + 1, btnCreateWWW);
    connect(btnCreateWWW, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCreateWWWClick(); }); });

    auto *pnlInfo = new QFrame(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setFrameShape(QFrame::StyledPanel);
    auto *layInfo = new QHBoxLayout(pnlInfo);
    layInfo->setContentsMargins(4, 2, 4, 2);
    lblInfo = new QLabel(pnlInfo);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    layInfo->addWidget(lblInfo);
    ui->layForm->addWidget(pnlInfo);

    BuildGroupBar();
}

void TfrmKJStat::BuildGroupBar()
{
    RzGroupBar1 = new QToolBox(ui->RzPanel2);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setMinimumWidth(150);
    RzGroupBar1->setMaximumWidth(180);
    for (const TStatGroup &group : StatGroups()) {
        auto *page = new QWidget(RzGroupBar1);
        page->setObjectName(QString::fromLatin1(group.Name));
        auto *lay = new QVBoxLayout(page);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(1);
        for (const char *name : group.Items) {
            auto *item = new QToolButton(page);
            item->setDefaultAction(StatAction(QString::fromLatin1(name)));
            item->setAutoRaise(true);
            item->setToolButtonStyle(Qt::ToolButtonTextOnly);
            item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            lay->addWidget(item);
        }
        lay->addStretch();
        RzGroupBar1->addItem(page, QString::fromUtf16(group.Caption));
    }
    RzGroupBar1->setCurrentIndex(kOpenGroup);
    ui->layClient->insertWidget(0, RzGroupBar1);
}

QList<QAction *> TfrmKJStat::GroupItems(int group) const
{
    QList<QAction *> items;
    if (group < 0 || group >= StatGroups().size())
        return items;
    for (const char *name : StatGroups().at(group).Items)
        items << StatAction(QString::fromLatin1(name));
    return items;
}

int TfrmKJStat::ShowStat(int Id)
{
    try {
        TfrmStat::ShowStat(Id);
    } catch (const EIssueRangeReversed &) {
        // The user is told of the range the user chose; a web page from it is listed as failed.
        m_statFailed = true;
        if (!m_buildingPages)
            throw;
        return 0;
    } catch (...) {
        // A statistic that cannot be made leaves the window showing what it showed before, and
        // the web pages list it as failed. The user who chose it learns why, and that the page
        // in view is the one before.
        m_statFailed = true;
        if (!m_buildingPages)
            TShareFunc::ShowWarning(QStringLiteral("对不起，“%1”统计出错，窗口中仍是之前的统计：\r\n%2")
                                        .arg(FCaption, ExceptionText(std::current_exception())));
        return 0;
    }
    m_statFailed = false;
    lblInfo->setText(QStringLiteral("感谢您使用澜岳软件！"));
    return 0;
}

void TfrmKJStat::WritePage(int n, const QAction *action, const QString &folder, const QString &chartTemplate)
{
    const QString page = folder + WebPageName(n);
    if (action->data().toInt() < kFirstChartId) {
        // Every table and the four range keys: the page the window shows.
        FileIO::CopyFileAtomic(StatWorkFile(), page);
        return;
    }
    const QString picture = WebPictureName(n);
    // The chart lays itself out on a posted request; the picture shows it laid out. A layout can
    // ask for the next one up (a label below the chart that took its text), so a few rounds.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ui->Chart1->grab().save(&buffer, "PNG"))
        throw FileIO::EFileError(QStringLiteral("无法生成统计图表图片：") + folder + picture);
    FileIO::WriteBytesAtomic(folder + picture, png);
    TShareFunc::SaveTextFile(page, BuildChartPage(chartTemplate, FCaption, picture));
}

int TfrmKJStat::BuildWebPages(QString &Folder)
{
    CheckIssueRangeOrder(ui->cbxIssueMin->currentText(), ui->cbxIssueMax->currentText());
    TBusyCursor busy;
    Folder = WebPagesFolder();
    if (QString reason; !FileIO::MakeFolders(WebPicturesFolder(), reason))
        throw FileIO::EFileError(QStringLiteral("无法创建文件夹“%1”：%2").arg(WebPicturesFolder(), reason));
    const QString chartTemplate = TShareFunc::LoadTextFile(WebChartTemplateFile());

    // What the user sees comes back afterwards.
    const int userMin = ui->cbxIssueMin->currentIndex();
    const int userMax = ui->cbxIssueMax->currentIndex();
    const int userStat = FStatId;
    const QString userCaption = FCaption;
    const QString userCondition = FCondition;
    const int userMode = FOutputMode;
    const auto restoreRange = [&] {
        ui->cbxIssueMin->setCurrentIndex(userMin);
        ui->cbxIssueMax->setCurrentIndex(userMax);
    };
    const auto restore = [&] {
        restoreRange();
        FStatId = userStat;
        FCaption = userCaption;
        FCondition = userCondition;
        FOutputMode = userMode;
        btnQueryClick();
    };

    m_failedPages.clear();
    int written = 0;
    m_buildingPages = true;
    const auto building = qScopeGuard([this] { m_buildingPages = false; });
    try {
        // Pictures of trend charts; the table pages in the web pages' template until a range key's
        // refresh brings the window's own back.
        FOutputMode = 0;
        FTemplate = WebTableTemplateFile();
        const QList<QAction *> &actions = StatActions();
        for (int n = 0; n < actions.size(); ++n) {
            QAction *action = actions[n];
            m_statFailed = false;
            action->trigger();
            if (m_statFailed) {
                const QString caption = action->text().isEmpty() ? QString() : QStringLiteral("（%1）").arg(action->text());
                m_failedPages << WebPageName(n) + caption;
            } else {
                WritePage(n, action, Folder, chartTemplate);
                ++written;
            }
            // After the last of the range keys the range is the user's again.
            const bool rangeKey = action->data().toInt() == 0;
            if (rangeKey && (n + 1 == actions.size() || actions[n + 1]->data().toInt() != 0))
                restoreRange();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return written;
}

void TfrmKJStat::btnCreateWWWClick()
{
    QString folder;
    const int pages = BuildWebPages(folder);
    if (pages > 1)
        TShareFunc::ShowInfo(QStringLiteral("恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：") + QString::number(pages)
                             + QStringLiteral("\r\n") + QStringLiteral("保存路径：") + folder);
    if (!m_failedPages.isEmpty())
        TShareFunc::ShowWarning(QStringLiteral("以下统计出错，未生成网页：\r\n") + m_failedPages.join(QStringLiteral("\r\n")));
}
