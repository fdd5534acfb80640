// Every window of the program that draws a chart, opened as a user opens it and left at the size it
// opens with, in the default font and in a larger one: its chart has a plot of real height, and
// every label and title of the chart is written whole.
#include "AppGlobals.h"
#include "BetTextFile.h"
#include "ChartTexts.h"
#include "ChipAssistantForm.h"
#include "FilterFactory.h"
#include "FltAssistantForm.h"
#include "KJStatForm.h"
#include "MTStatForm.h"
#include "ModalDialogs.h"
#include "QlcLottery.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "StatForm.h"
#include "StatWindowFixture.h"
#include "frmFltErrAssistant.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLegend>
#include <QLegendMarker>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace {

// A plot lower than this has room for four or five count ticks at most: a strip, not a chart.
constexpr qreal kLeastPlotHeight = 150;

// What is wrong with the chart in View as its window shows it: a plot lower than a third of the
// view or than the least height, an axis whose labels Qt Charts had to cut, a text drawn cut short,
// a line the legend does not name. Empty when the chart reads.
QStringList ChartFaults(QChartView *view)
{
    SettleCharts();
    QStringList faults;
    if (!view->isVisible())
        return {QStringLiteral("the chart is not in view")};
    // Painted once, as the window shows it: the axes lay their labels out.
    view->grab();
    QChart *chart = view->chart();
    const QRectF plot = chart->plotArea();
    if (plot.height() < std::max(kLeastPlotHeight, view->height() / 3.0))
        faults << QStringLiteral("plot %1 × %2 in a view %3 × %4")
                      .arg(plot.width())
                      .arg(plot.height())
                      .arg(view->width())
                      .arg(view->height());
    for (QAbstractAxis *axis : chart->axes())
        if (axis->isVisible() && axis->labelsVisible() && axis->labelsTruncated())
            faults << QStringLiteral("labels cut on the %1 axis").arg(axis->orientation() == Qt::Vertical ? "left" : "bottom");
    QStringList drawn;
    for (const TDrawnText &text : DrawnTexts(view)) {
        drawn << text.Text;
        if (Elided(text.Text))
            faults << QStringLiteral("drawn cut short: ") + text.Text;
    }
    // A legend names every line it shows; one it has no room for is left out whole.
    if (chart->legend()->isVisible())
        for (QLegendMarker *marker : chart->legend()->markers())
            if (marker->isVisible() && !drawn.contains(marker->label()))
                faults << QStringLiteral("legend without ") + marker->label();
    return faults;
}

// Opens a chart window with a chart in view and hands the window's chart view to Check before the
// window closes.
using TCheck = std::function<void(QChartView *)>;
using TOpen = std::function<void(const TCheck &)>;

template <typename T>
QChartView *ViewOf(T *window, const char *name = "Chart1")
{
    return ChildOf<QChartView>(window, QString::fromLatin1(name));
}

// A window the user leaves open beside the main window: shown, then Prepare puts a chart in view.
template <typename T>
TOpen Modeless(std::function<void(T *)> prepare, const char *view = "Chart1")
{
    return [prepare, view](const TCheck &check) {
        auto w = std::make_unique<T>();
        w->show();
        prepare(w.get());
        check(ViewOf(w.get(), view));
    };
}

// An assistant that waits for its answer: checked while it is up, then cancelled.
template <typename T>
TOpen Modal(std::function<void()> open, const char *cancel)
{
    return [open, cancel](const TCheck &check) {
        bool seen = false;
        WhenModal<T>([&](T *w) {
            seen = true;
            check(ViewOf(w));
            ChildOf<QPushButton>(w, QString::fromLatin1(cancel))->click();
        });
        open();
        QVERIFY(seen);
    };
}

void Trigger(TfrmStat *w, const char *action)
{
    w->StatAction(QString::fromLatin1(action))->trigger();
}

struct TChartWindow {
    const char *Name;
    TOpen Open;
};

const QList<TChartWindow> &ChartWindows()
{
    static const QList<TChartWindow> windows = {
        {"数据统计 走势图", Modeless<TfrmStat>([](TfrmStat *w) { Trigger(w, "actZstOddCount"); })},
        {"数据统计 直方图", Modeless<TfrmStat>([](TfrmStat *w) {
             ChildOf<QAbstractButton>(w, QStringLiteral("btnChartZFT"))->click();
             Trigger(w, "actZstOddCount");
         })},
        {"开奖统计", Modeless<TfrmKJStat>([](TfrmKJStat *w) { Trigger(w, "actZstCode0"); })},
        {"投注助手", Modeless<TfrmChipAssistant>([](TfrmChipAssistant *w) { w->ShowPositionTrend(1); })},
        {"过滤助手", Modal<TfrmFltAssistant>(
                         [] { TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0); },
                         "btnOneFltCancel")},
        {"容错助手", Modal<TfrmFltErrAssistant>(
                         [] {
                             TFilterFactory none;
                             TfrmFltErrAssistant::ShowForTotal(&none);
                         },
                         "btnClose")},
        {"投注结果统计", Modeless<TfrmResultStat>([](TfrmResultStat *w) {
             auto *pages = ChildOf<QTabWidget>(w, QStringLiteral("PageControl1"));
             pages->setCurrentWidget(ChildOf<QWidget>(w, QStringLiteral("TabSheet1")));
             ChildOf<QAbstractButton>(w, QStringLiteral("rdbSelectAll"))->click();
             ChildOf<QPushButton>(w, QStringLiteral("btnQuery"))->click();
         })},
        {"投注结果分布", Modeless<TfrmResultStat2>([](TfrmResultStat2 *) {})},
        {"媒体数据统计分析", Modeless<TfrmMTStat>(
                                 [](TfrmMTStat *w) {
                                     auto *pages = ChildOf<QTabWidget>(w, QStringLiteral("PageControl1"));
                                     pages->setCurrentWidget(ChildOf<QWidget>(w, QStringLiteral("tsCompany")));
                                     auto *media = ChildOf<QComboBox>(w, QStringLiteral("cbxBetName"));
                                     media->setCurrentIndex(media->findText(QStringLiteral("晨报")));
                                     ChildOf<QPushButton>(w, QStringLiteral("btnStatCompany"))->click();
                                 },
                                 "DBChart1")},
    };
    return windows;
}

} // namespace

class ChartWindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyChartReadsAtItsOpeningSize_data();
    void everyChartReadsAtItsOpeningSize();

private:
    StatWindowFixture m_env;
    ScopedMessageBoxes m_boxes;
    QFont m_font;
};

void ChartWindowsTest::init()
{
    m_font = QApplication::font();
    const QString error = m_env.SetUp();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString media = LoadFixtureScript(*m_env.db, QStringLiteral("statistics/media.sql"));
    QVERIFY2(media.isEmpty(), qPrintable(media));
    SysDefaultIssues = 30;
    // Three hundred bets over the whole number range: a hundred and more sums, every number counted.
    std::mt19937 rng(105);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    QStringList bets;
    for (int i = 0; i < 300; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 7);
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg(pool[size_t(k)], 2, 10, QLatin1Char('0'));
        bets << numbers.join(u' ');
    }
    AppSession().WorkFiles[wfCurTZ] = m_env.folders->ProgramFile(QStringLiteral("~CurTZ.vqm"));
    AppSession().WorkFiles[wfUserDir] = m_env.folders->ProgramPath();
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, TBetTextRule::Of(QlcLottery())));
    InstallStatisticsServices();
    m_boxes.Clear();
}

void ChartWindowsTest::cleanup()
{
    QApplication::setFont(m_font);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QDialog"))
            delete top;
    m_env.TearDown();
    QCOMPARE(m_boxes.Texts(), QString());
}

void ChartWindowsTest::everyChartReadsAtItsOpeningSize_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("larger"); // points added to the font
    for (int i = 0; i < ChartWindows().size(); ++i)
        for (int larger : {0, 3})
            QTest::addRow("%s, font +%d", ChartWindows().at(i).Name, larger) << i << larger;
}

void ChartWindowsTest::everyChartReadsAtItsOpeningSize()
{
    QFETCH(int, window);
    QFETCH(int, larger);
    QFont font = m_font;
    font.setPointSizeF(font.pointSizeF() + larger);
    QApplication::setFont(font);
    QStringList faults;
    QSize size;
    ChartWindows().at(window).Open([&](QChartView *view) {
        faults = ChartFaults(view);
        size = view->window()->size();
    });
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("window %1 × %2: ").arg(size.width()).arg(size.height()) +
                                          faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(ChartWindowsTest)
#include "ChartWindowsTest.moc"
