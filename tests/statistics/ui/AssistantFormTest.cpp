// The indicator charts in the statistics window and the assistants offscreen over the fixture draw
// database: trend, histogram and value table; the filter assistant's range returned, handed to the
// condition window that asked or to the common filter; the bet assistant; the position charts of
// the positional entry.
#include "AppGlobals.h"
#include "BetWindowServices.h"
#include "BitChipFrame.h"
#include "ChartLabels.h"
#include "ChartTexts.h"
#include "ChipAssistantForm.h"
#include "FileIO.h"
#include "FixtureDatabase.h"
#include "FltAssistantForm.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "ScopedExceptionDialog.h"
#include "SmartChipForm.h"
#include "StatForm.h"
#include "StatPage.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "dmLottery.h"
#include "frmCommFlt.h"
#include "frmFltBase.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include "PageView.h"
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QByteArray FileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WorkPage()
{
    return TextCodec::DecodeGbk(FileBytes(StatWorkFile()));
}

QLineSeries *Line(QWidget *w, int n)
{
    for (QAbstractSeries *s : ChildOf<QChartView>(w, QStringLiteral("Chart1"))->chart()->series())
        if (s->objectName() == QStringLiteral("Series%1").arg(n))
            return qobject_cast<QLineSeries *>(s);
    return nullptr;
}

QList<int> Ys(QLineSeries *series)
{
    QList<int> ys;
    for (const QPointF &p : series->points())
        ys << int(p.y());
    return ys;
}

QString Text(QWidget *w, const char *label)
{
    return ChildOf<QLabel>(w, QString::fromLatin1(label))->text();
}

// The value a condition window gives each draw: its first number.
class FirstNumber : public IHelp
{
public:
    int GetValue(const TByteArrayChip &bet) override { return bet.empty() ? 0 : bet.front(); }
};

// The match a condition window reports for each draw: it holds 03.
class HoldsThree : public IHtml
{
public:
    bool GetMatch(const TByteArrayChip &bet, QString &text) override
    {
        text = QStringLiteral("首号%1").arg(bet.front());
        return std::find(bet.begin(), bet.end(), 3) != bet.end();
    }
};

} // namespace

class AssistantFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void chartsShowAsTrendHistogramAndValueTable();
    void pickRangeReturnsTheLabelsRangeOnlyWithReturnSettings();
    void drawFiguresADrawLacksShowAsUnknown();
    void rangeKeysRedrawTheChartButLeaveTheLabels();
    void oneDrawInTheRangeGivesChangesOfZero();
    void aBadDrawIsToldAndTheLabelsStay();
    void aReversedRangeIsToldAndTheGridAndLabelsStay();
    void theDrawGridGrowsWithTheWindow();
    void theCommonFiltersItemLabelTakesTheAssistantsRange();
    void executeWithHelpHandsTheRangeToTheWindowThatAsked();
    void executeWithHtmlShowsTheMatchTable();
    void theSmartPicksHistoryOnlyShows();
    void theBetAssistantShowsTheLotterysPositionsOnly();
    void theNumberTrendsLegendTellsEveryPositionApart();
    void theNumberHistogramReadsAsAScale();
    void eachChartItemOfAPositionOpensItsChart();

private:
    std::unique_ptr<ScopedTestFolders> m_folders;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

void AssistantFormTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    QDir().mkpath(m_folders->ProgramFile(QStringLiteral("Soft")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod.htm"),
                        m_folders->ProgramFile(QStringLiteral("Soft/StatMod.htm"))));
    QString error;
    m_db = UseFixtureDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().ShowLottery(AppSession().Lottery);
    // The range 2003149..2004001: the three draws 01..07, 01 05 09 12 18 27 30, 03 07 12 19 25 28 29.
    AppSession().Issue = QStringLiteral("2004002");
    SysDefaultIssues = 3;
    InstallStatisticsServices();
    m_boxes.Clear();
}

void AssistantFormTest::cleanup()
{
    FltWindowServices() = TFilterServices{};
    BetWindowServices() = TBetWindowServices{};
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmStat *>(top))
            delete top;
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    SysDefaultIssues = 30;
    m_folders.reset();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void AssistantFormTest::chartsShowAsTrendHistogramAndValueTable()
{
    TfrmStat w;
    w.show();
    // Odd numbers per draw: 4, 4, 5.
    w.StatAction(QStringLiteral("actZstOddCount"))->trigger();
    QCOMPARE(Ys(Line(&w, 1)), (QList<int>{4, 4, 5}));
    QCOMPARE(Line(&w, 1)->points().at(2).x(), 2.0);
    QCOMPARE(Line(&w, 2)->count(), 0);
    QCOMPARE(ChildOf<QChartView>(&w, QStringLiteral("Chart1"))->chart()->title(), QStringLiteral("奇号个数走势图"));

    // Each number of the first position, its parity on the solid line.
    w.StatAction(QStringLiteral("actZstCodeOdd1"))->trigger();
    QCOMPARE(Ys(Line(&w, 1)), (QList<int>{1, 1, 1}));
    QCOMPARE(Ys(Line(&w, 2)), (QList<int>{1, 1, 3}));

    // The histogram: how often each value came.
    ChildOf<QToolButton>(&w, QStringLiteral("btnChartZFT"))->click();
    QBarSeries *bars = nullptr;
    for (QAbstractSeries *s : ChildOf<QChartView>(&w, QStringLiteral("Chart1"))->chart()->series())
        if (auto *b = qobject_cast<QBarSeries *>(s))
            bars = b;
    QVERIFY(bars);
    QCOMPARE(bars->barSets().first()->count(), 1);
    QCOMPARE(bars->barSets().first()->at(0), 3.0);
    QCOMPARE(Line(&w, 2)->count(), 0);

    // The value table, its value column headed by the statistic shown.
    ChildOf<QToolButton>(&w, QStringLiteral("btnHtmlTable"))->click();
    QVERIFY(ChildOf<TPageView>(&w, QStringLiteral("webStat"))->isVisibleTo(&w));
    QString page = WorkPage();
    QVERIFY(page.contains(QStringLiteral("<b>号码奇偶走势图</b></td></tr>")));
    QVERIFY(page.contains(QStringLiteral("<b>2003150</b></td><td align=\"center\"><b>01 05 09 12 18 27 30</b>")));
    QVERIFY(page.contains(QStringLiteral("最小值：1  最大值：1  平均值：1.00")));
    w.StatAction(QStringLiteral("actZstOddCount"))->trigger();
    page = WorkPage();
    QVERIFY(page.contains(QStringLiteral("<b>奇号个数走势图</b></td></tr>")));
    QVERIFY(page.contains(QStringLiteral("最小值：4  最大值：5  平均值：4.33")));
}

void AssistantFormTest::pickRangeReturnsTheLabelsRangeOnlyWithReturnSettings()
{
    QStringList seen;
    QList<int> sums;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        seen << a->windowTitle() << Text(a, "lblFltName") << Text(a, "lblFltMin") << Text(a, "lblFltMax")
             << Text(a, "lblFltAvg") << Text(a, "MinChange") << Text(a, "MaxChange") << Text(a, "AvgChange");
        sums = Ys(Line(a, 1));
        // The draws of the range in the grid.
        auto *grid = ChildOf<QTableView>(a, QStringLiteral("dbgKJHis"));
        seen << QString::number(grid->model()->rowCount());
        // As a user reads them: no ids, dates as dates, every issue whole.
        QStringList heads;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            heads << grid->model()->headerData(c, Qt::Horizontal).toString();
        grid->show();
        QCOMPARE(heads.mid(0, 4), (QStringList{"期号", "开奖日期", "开奖号码", "特别码"}));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("2003-12-28"));
        const QModelIndex issue = grid->model()->index(0, 0);
        QCOMPARE(issue.data().toString(), QStringLiteral("2003149"));
        QVERIFY(grid->columnWidth(0) > grid->fontMetrics().horizontalAdvance(issue.data().toString()));
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("28-123"));
    QCOMPARE(seen, (QStringList{"过滤助手", "常用过滤 (号码和值)", "28", "123", "84.33", "21", "74", "47.50", "3"}));
    QCOMPARE(sums, (QList<int>{28, 102, 123}));

    WhenModal<TfrmFltAssistant>([](TfrmFltAssistant *a) {
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltCancel"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QString());
    WhenModal<TfrmFltAssistant>([](TfrmFltAssistant *a) { a->close(); });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QString());
}

// Sales and prize figures as the draws carry them. A draw with none of them (the built-in history
// has none) shows them as unknown rather than as sales of 0 and no winners; a first prize of 0
// winners beside the other grades' figures is real.
void AssistantFormTest::drawFiguresADrawLacksShowAsUnknown()
{
    QVERIFY(dmLottery->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET Sale = 0, Count1 = 0, Bonus1 = 0, Count2 = 0, "
                                              "Bonus2 = 0, Count3 = 0, Bonus3 = 0 WHERE LotteryID = 1 AND Issue = '2003150'")));
    QVERIFY(dmLottery->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET Sale = NULL WHERE LotteryID = 1 AND Issue = '2003149'")));
    QStringList heads;
    QStringList figures;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        const QAbstractItemModel *draws = ChildOf<QTableView>(a, QStringLiteral("dbgKJHis"))->model();
        for (int c = 4; c < draws->columnCount(); ++c)
            heads << draws->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < draws->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < draws->columnCount(); ++c)
                if (c == 0 || c >= 4)
                    row << draws->index(r, c).data().toString();
            figures << row.join(u' ');
        }
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltCancel"))->click();
    });
    TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0);
    QCOMPARE(heads, (QStringList{"销售额", "一等奖注数", "一等奖奖金", "二等奖注数", "二等奖奖金", "三等奖注数", "三等奖奖金"}));
    QCOMPARE(figures, (QStringList{"2003149 未知 1 5000000 2 80000 3 2000", "2003150 未知 未知 未知 未知 未知 未知 未知",
                                   "2004001 300 0 0 4 90000 7 3000"}));
}

void AssistantFormTest::rangeKeysRedrawTheChartButLeaveTheLabels()
{
    QList<int> afterKey;
    QString maxAfterKey;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        a->StatAction(QStringLiteral("actZoom"))->trigger(); // one issue off each end: 2003150 alone
        afterKey = Ys(Line(a, 1));
        maxAfterKey = Text(a, "lblFltMax");
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("28-123"));
    QCOMPARE(afterKey, (QList<int>{102}));
    QCOMPARE(maxAfterKey, QStringLiteral("123"));

    // Its own refresh brings the labels to the range shown.
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        a->StatAction(QStringLiteral("actZoom"))->trigger();
        ChildOf<QPushButton>(a, QStringLiteral("btnQuery"))->click();
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("102-102"));
}

void AssistantFormTest::oneDrawInTheRangeGivesChangesOfZero()
{
    SysDefaultIssues = 1;
    QStringList seen;
    bool painted = false;
    qreal marker = 0;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        seen << Text(a, "lblFltMin") << Text(a, "lblFltMax") << Text(a, "lblFltAvg") << Text(a, "MinChange")
             << Text(a, "MaxChange") << Text(a, "AvgChange");
        // The trend of one point: no line, its marker seen.
        QLineSeries *line = Line(a, 1);
        seen << QString::number(line->count());
        marker = line->markerSize();
        painted = PointPainted(ChildOf<QChartView>(a, QStringLiteral("Chart1")), line, QPointF(0, 123));
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("123-123"));
    QCOMPARE(seen, (QStringList{"123", "123", "123.00", "0", "0", "0.00", "1"}));
    QVERIFY(marker >= 5);
    QVERIFY(painted);
}

void AssistantFormTest::aBadDrawIsToldAndTheLabelsStay()
{
    QVERIFY(dmLottery->ExecSQL(
        QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '01 05 0x 12 18 27 30' WHERE LotteryID = 1 AND Issue = '2003150'")));
    QStringList seen;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        seen << Text(a, "lblFltMin") << Text(a, "lblFltMax") << Text(a, "MinChange");
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("0-0"));
    QCOMPARE(seen, (QStringList{"0", "0", "0"}));
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖历史号码存在错误!\r\r错误原因:存在不符合当前开奖格式的开奖记录!"));
    m_boxes.Clear();
}

void AssistantFormTest::aReversedRangeIsToldAndTheGridAndLabelsStay()
{
    ScopedExceptionDialog faults;
    QStringList before, after;
    const auto seen = [](TfrmFltAssistant *a) {
        QStringList shown{Text(a, "lblFltMin"), Text(a, "lblFltMax"), Text(a, "MinChange")};
        const QAbstractItemModel *draws = ChildOf<QTableView>(a, QStringLiteral("dbgKJHis"))->model();
        for (int r = 0; r < draws->rowCount(); ++r)
            shown << draws->index(r, 0).data().toString();
        for (const int y : Ys(Line(a, 1)))
            shown << QString::number(y);
        return shown;
    };
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        before = seen(a);
        ChildOf<QComboBox>(a, QStringLiteral("cbxIssueMin"))->setCurrentText(QStringLiteral("2004001"));
        ChildOf<QComboBox>(a, QStringLiteral("cbxIssueMax"))->setCurrentText(QStringLiteral("2003149"));
        ChildOf<QPushButton>(a, QStringLiteral("btnQuery"))->click();
        after = seen(a);
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0), QStringLiteral("28-123"));
    QCOMPARE(before, (QStringList{"28", "123", "21", "2003149", "2003150", "2004001", "28", "102", "123"}));
    QCOMPARE(after, before);
    QCOMPARE(m_boxes.Texts(), QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003149 期。\r\n"
                                             "请在“从”选较早的期号，在“到”选较晚的期号。"));
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    QCOMPARE(faults.Messages(), QStringList());
    m_boxes.Clear();
}

void AssistantFormTest::theDrawGridGrowsWithTheWindow()
{
    // Width of the grid, whether the numbers column is whole in view, whether every column is.
    struct Seen {
        int width;
        bool numbersWhole;
        bool allWhole;
        int chartWidth;
    };
    QList<Seen> seen;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        auto *grid = ChildOf<QTableView>(a, QStringLiteral("dbgKJHis"));
        auto *chart = ChildOf<QChartView>(a, QStringLiteral("Chart1"));
        for (const int width : {663, 1366, 3000, 663}) {
            a->resize(width, 600);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            const int numbersEnd = grid->columnViewportPosition(2) + grid->columnWidth(2);
            seen << Seen{grid->width(), numbersEnd <= grid->viewport()->width(),
                         grid->horizontalScrollBar()->maximum() == 0, chart->width()};
        }
        a->reject();
    });
    TFltAssistant::PickRange(QStringLiteral("常用过滤"), QStringLiteral("号码和值"), 0);
    QCOMPARE(seen.size(), 4);
    // At the opening size as it always was, its numbers cut.
    QCOMPARE(seen[0].width, 240);
    QVERIFY(!seen[0].numbersWhole);
    // Wider, the grid grows with the window and shows the numbers whole; the chart grows too.
    QVERIFY2(seen[1].width > 240 && seen[1].numbersWhole, qPrintable(QString::number(seen[1].width)));
    QVERIFY(seen[1].chartWidth > seen[0].chartWidth);
    // Once every column is in view the grid grows no more: the rest is the chart's.
    QVERIFY(seen[2].allWhole);
    QVERIFY(seen[2].chartWidth > seen[2].width);
    // And back.
    QCOMPARE(seen[3].width, 240);
}

void AssistantFormTest::theCommonFiltersItemLabelTakesTheAssistantsRange()
{
    TfrmCommFlt frame;
    frame.InitControls();
    frame.show();
    QString name;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        name = Text(a, "lblFltName");
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QTest::mouseClick(ChildOf<QLabel>(&frame, QStringLiteral("lblCommFlt3")), Qt::LeftButton);
    QCOMPARE(name, QStringLiteral("常用过滤 (号码和值)"));
    QCOMPARE(ChildOf<QComboBox>(&frame, QStringLiteral("cbxMin3"))->currentText(), QStringLiteral("28"));
    QCOMPARE(ChildOf<QComboBox>(&frame, QStringLiteral("cbxMax3"))->currentText(), QStringLiteral("123"));
}

void AssistantFormTest::executeWithHelpHandsTheRangeToTheWindowThatAsked()
{
    auto help = std::make_shared<FirstNumber>();
    TfrmFltBase asking;
    asking.setWindowTitle(QStringLiteral("首号过滤"));
    asking.show();
    long usesWhileOpen = 0;
    QList<int> values;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        usesWhileOpen = help.use_count();
        values = Ys(Line(a, 1));
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    TfrmFltAssistant::ExecuteWithHelp(help, QStringLiteral("首号过滤"), QStringLiteral("01:1-3"));
    QCOMPARE(values, (QList<int>{1, 1, 3}));
    QVERIFY(usesWhileOpen > 1);
    QCOMPARE(help.use_count(), 1L);
    QCOMPARE(asking.LastRange, QStringLiteral("1-3"));
    QCOMPARE(ChildOf<QSpinBox>(&asking, QStringLiteral("edtCanErr1"))->value(), 1);
    QCOMPARE(ChildOf<QSpinBox>(&asking, QStringLiteral("edtCanErr2"))->value(), 3);

    // With "关闭" nothing is sent.
    asking.LastRange.clear();
    WhenModal<TfrmFltAssistant>([](TfrmFltAssistant *a) {
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltCancel"))->click();
    });
    TfrmFltAssistant::ExecuteWithHelp(help, QStringLiteral("首号过滤"), QStringLiteral("01:1-3"));
    QVERIFY(asking.LastRange.isEmpty());

    // No window with that caption: nothing is sent and nothing is said; the caller still gets the
    // range (what plug-ins receive).
    asking.close();
    WhenModal<TfrmFltAssistant>([](TfrmFltAssistant *a) {
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    QCOMPARE(TfrmFltAssistant::ExecuteWithHelp(help, QStringLiteral("另一个过滤"), QStringLiteral("01:1-3")),
             QStringLiteral("1-3"));
    QVERIFY(asking.LastRange.isEmpty());
}

void AssistantFormTest::executeWithHtmlShowsTheMatchTable()
{
    TfrmFltBase asking;
    asking.setWindowTitle(QStringLiteral("特征过滤"));
    asking.show();
    QString page;
    bool pageInView = false;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        page = WorkPage();
        pageInView = ChildOf<TPageView>(a, QStringLiteral("webStat"))->isVisibleTo(a);
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->click();
    });
    TfrmFltAssistant::ExecuteWithHtml(std::make_shared<HoldsThree>(), QStringLiteral("特征过滤"),
                                      QStringLiteral("特征|含03"));
    QVERIFY(pageInView);
    QVERIFY(page.contains(QStringLiteral("<b>特征|含03</b></td></tr>")));
    QVERIFY(page.contains(QStringLiteral("<font color=\"#000080\">首号3</font>")));
    QVERIFY(page.contains(QStringLiteral("共计:3个开奖结果, 其中有:2 个匹配, 匹配比率为:66.67%")));
    // The match table computes no range: the labels' 0-0 is sent.
    QCOMPARE(asking.LastRange, QStringLiteral("0-0"));
}

void AssistantFormTest::theSmartPicksHistoryOnlyShows()
{
    QStringList seen;
    int points = 0;
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        seen << a->windowTitle() << Text(a, "Label9");
        seen << (ChildOf<QPushButton>(a, QStringLiteral("btnOneFltOk"))->isVisibleTo(a) ? "ok" : "no ok");
        points = Line(a, 1)->count();
        ChildOf<QPushButton>(a, QStringLiteral("btnOneFltCancel"))->click();
    });
    QString result = QStringLiteral("old");
    TChipAssistant::ShowHistory(QStringLiteral("黄金分割选号"), QStringLiteral("[30,2]"), result);
    QVERIFY(result.isEmpty());
    QCOMPARE(seen, (QStringList{"投注助手", "智能选号", "no ok"}));
    QCOMPARE(points, 3);

    // The smart pick's "历史命中" opens it on the method chosen: the spiral's hot lines with the
    // special number chart every draw after the first.
    TfrmSmartChip smart;
    smart.show();
    ChildOf<QRadioButton>(&smart, QStringLiteral("rdbChipType2"))->click();
    seen.clear();
    WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
        seen << a->windowTitle() << Text(a, "lblFltName");
        points = Line(a, 1)->count();
        a->reject();
    });
    ChildOf<QPushButton>(&smart, QStringLiteral("btnChipHis1"))->click();
    QCOMPARE(seen, (QStringList{"投注助手", "江恩螺旋热码选号 (热线码命中(含特码))"}));
    QCOMPARE(points, 2);
}

void AssistantFormTest::theBetAssistantShowsTheLotterysPositionsOnly()
{
    const auto groups = [](QWidget *w) {
        auto *bar = ChildOf<QToolBox>(w, QStringLiteral("grpbarList"));
        QStringList captions;
        for (int i = 0; i < bar->count(); ++i)
            captions << bar->itemText(i);
        return captions;
    };
    TfrmChipAssistant *w = TfrmChipAssistant::ShowSingle();
    QCOMPARE(w->objectName(), QStringLiteral("frmChipAssistant"));
    QVERIFY(w->isVisible() && !w->isModal());
    QCOMPARE(groups(w), (QStringList{"全部号码", "第一位号码", "第二位号码", "第三位号码", "第四位号码", "第五位号码",
                                     "第六位号码", "第七位号码"}));
    // Every position's number trend: the first position on the solid line, the others beside it.
    QCOMPARE(Ys(Line(w, 1)), (QList<int>{1, 1, 3}));
    QCOMPARE(Ys(Line(w, 7)), (QList<int>{7, 30, 29}));
    QCOMPARE(Text(w, "lblInfo"), QStringLiteral("感谢您使用澜岳软件！"));
    // Position 4: 04, 12, 19.
    w->StatAction(QStringLiteral("actZstCodePrime4"))->trigger();
    QCOMPARE(Ys(Line(w, 1)), (QList<int>{0, 0, 1}));
    QCOMPARE(Ys(Line(w, 2)), (QList<int>{4, 12, 19}));
    QCOMPARE(Text(w, "lblInfo"), QStringLiteral("实线表示号码质合特征值 虚线表示号码值"));
    QVERIFY(TfrmChipAssistant::ShowSingle() == w);

    // Closed, it is freed; a lottery of five numbers a draw gets the groups of five positions.
    QPointer<TfrmChipAssistant> alive(w);
    w->close();
    QTRY_VERIFY(alive.isNull());
    LoadCurLottery(*dmLottery, AppSession(), 2);
    AppSession().ShowLottery(AppSession().Lottery);
    w = TfrmChipAssistant::ShowSingle();
    QCOMPARE(groups(w), (QStringList{"全部号码", "第一位号码", "第二位号码", "第三位号码", "第四位号码", "第五位号码"}));
}

void AssistantFormTest::theNumberTrendsLegendTellsEveryPositionApart()
{
    TfrmChipAssistant *w = TfrmChipAssistant::ShowSingle();
    w->resize(900, 600);
    QCoreApplication::processEvents();
    QChart *chart = ChildOf<QChartView>(w, QStringLiteral("Chart1"))->chart();
    QVERIFY(chart->legend()->isVisible());
    QStringList names;
    QList<QColor> colours;
    for (QLegendMarker *marker : chart->legend()->markers())
        if (marker->isVisible()) {
            names << marker->label();
            colours << marker->brush().color();
        }
    QCOMPARE(names, (QStringList{"第1位", "第2位", "第3位", "第4位", "第5位", "第6位", "第7位"}));
    // The legend shows a square of colour per line and nothing of its dashes: any two squares
    // differ clearly.
    const auto apart = [](const QColor &a, const QColor &b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    for (qsizetype i = 0; i < colours.size(); ++i)
        for (qsizetype j = i + 1; j < colours.size(); ++j)
            QVERIFY2(apart(colours[i], colours[j]) >= 80,
                     qPrintable(names[i] + u' ' + colours[i].name() + u' ' + names[j] + u' ' + colours[j].name()));
}

// 投注助手 ▸ 号码走势图 ▸ 直方 over twelve draws whose first numbers are 1..16 but for 8 and 13..15:
// the bars stand in order of their numbers, 10 after 9, with a bar of 0 for each number that never
// came first.
void AssistantFormTest::theNumberHistogramReadsAsAScale()
{
    const QList<int> firsts{1, 10, 11, 12, 16, 2, 3, 4, 5, 6, 7, 9};
    std::vector<std::pair<int, TDrawRecord>> draws;
    for (int i = 0; i < firsts.size(); ++i) {
        TDrawRecord d;
        d.Issue = QStringLiteral("2098%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        d.ResultA1 = QStringLiteral("%1 24 25 26 27 28 29").arg(firsts[i], 2, 10, QLatin1Char('0'));
        d.ResultA2 = QStringLiteral("30");
        draws.emplace_back(1, d);
    }
    QCOMPARE(m_db->InsertDraws(draws, true).Written, int(firsts.size()));
    // The range ends with the issue before 2099001: 2098001..2098012.
    AppSession().Issue = QStringLiteral("2099001");
    SysDefaultIssues = int(firsts.size());

    TfrmChipAssistant *w = TfrmChipAssistant::ShowSingle();
    QCOMPARE(Ys(Line(w, 1)), firsts);
    ChildOf<QToolButton>(w, QStringLiteral("btnChartZFT"))->click();
    QChart *chart = ChildOf<QChartView>(w, QStringLiteral("Chart1"))->chart();
    QBarSet *bars = chart->findChildren<QBarSet *>().value(0);
    QVERIFY(bars);
    QList<int> heights;
    for (int i = 0; i < bars->count(); ++i)
        heights << int(bars->at(i));
    auto *axis = qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    QStringList expected;
    for (int n = 1; n <= 16; ++n)
        expected << QString::number(n);
    QCOMPARE(PointLabels(axis), expected);
    QCOMPARE(heights, (QList<int>{1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 1}));
    // The bars the axis labels read left to right in order too.
    QList<int> shown;
    for (const QString &label : axis->categoriesLabels())
        shown << label.toInt();
    QVERIFY(shown.size() >= 2);
    QVERIFY(std::is_sorted(shown.begin(), shown.end()));
}

void AssistantFormTest::eachChartItemOfAPositionOpensItsChart()
{
    TfraBitChip frame;
    frame.ShowPositions(7);
    frame.show();
    auto *chart3 = ChildOf<QPushButton>(&frame, QStringLiteral("btnStat3"));
    QVERIFY(chart3->isEnabled());
    auto *menu = ChildOf<QMenu>(&frame, QStringLiteral("pmStat"));
    QStringList items;
    for (QAction *item : menu->actions())
        items << item->text();
    QCOMPARE(items, (QStringList{"号码走势", "尾数走势", "奇偶走势", "质合走势", "012路走势", "尾数大小"}));

    // The numbers at position 3: 03, 09, 12.
    const QList<int> numbers{3, 9, 12};
    const struct {
        const char *item;
        QList<int> solid, dotted;
    } cases[] = {
        {"号码走势", numbers, {}},   {"尾数走势", numbers, {}},  {"奇偶走势", {1, 1, 0}, numbers},
        {"质合走势", {1, 0, 0}, numbers}, {"012路走势", numbers, {}}, {"尾数大小", numbers, {}},
    };
    for (const auto &c : cases) {
        QList<int> solid, dotted;
        QString name;
        WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant *a) {
            solid = Ys(Line(a, 1));
            dotted = Ys(Line(a, 2));
            name = Text(a, "lblFltName");
            a->reject();
        });
        chart3->click();
        QCOMPARE(frame.StatPosition, 3);
        QVERIFY(menu->isVisible());
        menu->hide();
        for (QAction *item : menu->actions())
            if (item->text() == QString::fromUtf8(c.item))
                item->trigger();
        QCOMPARE(name, QString::fromUtf8(c.item) + QStringLiteral(" (第3位)"));
        QCOMPARE(solid, c.solid);
        QCOMPARE(dotted, c.dotted);
    }
    QCOMPARE(m_boxes.Messages().size(), 0);

    // Without the charts in the program the buttons stay disabled.
    BetWindowServices() = TBetWindowServices{};
    TfraBitChip without;
    QVERIFY(!ChildOf<QPushButton>(&without, QStringLiteral("btnStat1"))->isEnabled());
}

QTEST_MAIN(AssistantFormTest)
#include "AssistantFormTest.moc"
