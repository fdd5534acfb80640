// The statistics charts read at the draw-statistics window's opening size over a long range: count
// axes ticked on whole numbers, issue labels whole and apart, a legend where several lines are drawn
// and no value labels over each other.
#include "AppGlobals.h"
#include "ChartLabels.h"
#include "ChartTexts.h"
#include "KJStatForm.h"
#include "StatWindowFixture.h"

#include <QAbstractButton>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>

namespace {

// Texts left of the plot: the value axis's tick labels; below it: the x labels.
QList<TDrawnText> LeftOfPlot(QChartView *view)
{
    QList<TDrawnText> out;
    const QRectF plot = view->chart()->plotArea();
    for (const TDrawnText &t : DrawnTexts(view))
        if (t.Box.right() <= plot.left() + 1 && t.Box.center().y() >= plot.top() - 10 && t.Box.center().y() <= plot.bottom() + 10)
            out << t;
    return out;
}

QList<TDrawnText> BelowPlot(QChartView *view)
{
    QList<TDrawnText> out;
    const QRectF plot = view->chart()->plotArea();
    for (const TDrawnText &t : DrawnTexts(view))
        if (t.Box.top() >= plot.bottom() - 1 && t.Box.center().x() >= plot.left() - 30 && t.Box.center().x() <= plot.right() + 30)
            out << t;
    return out;
}

} // namespace

class StatChartLabelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void countTickSteps_data();
    void countTickSteps();
    void trendsOverALongRangeRead_data();
    void trendsOverALongRangeRead();
    void theNumberTrendHasALegendAndNoValueLabels();
    void aShortTrendLabelsEveryPointAndValue();

private:
    std::unique_ptr<TfrmKJStat> WindowOnAllDraws()
    {
        auto w = std::make_unique<TfrmKJStat>();
        w->show();
        auto *min = w->findChild<QComboBox *>(QStringLiteral("cbxIssueMin"));
        auto *max = w->findChild<QComboBox *>(QStringLiteral("cbxIssueMax"));
        min->setCurrentIndex(min->count() - 1);
        max->setCurrentIndex(0);
        return w;
    }
    static QChartView *ChartOf(QWidget *w) { return w->findChild<QChartView *>(QStringLiteral("Chart1")); }

    StatWindowFixture m_env;
};

void StatChartLabelsTest::init()
{
    const QString error = m_env.SetUp();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Six hundred draws after the fixture's own, newest 2008150.
    std::mt19937 rng(81);
    std::vector<int> pool(30);
    std::iota(pool.begin(), pool.end(), 1);
    std::vector<std::pair<int, TDrawRecord>> draws;
    for (int i = 0; i < 600; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        std::sort(pool.begin(), pool.begin() + 8);
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg(pool[k], 2, 10, QLatin1Char('0'));
        TDrawRecord d;
        d.Issue = QStringLiteral("%1%2").arg(2005 + i / 150).arg(i % 150 + 1, 3, 10, QLatin1Char('0'));
        d.ResultA1 = numbers.join(u' ');
        d.ResultA2 = QStringLiteral("%1").arg(pool[7], 2, 10, QLatin1Char('0'));
        draws.emplace_back(1, d);
    }
    QCOMPARE(m_env.db->InsertDraws(draws, true).Written, 600);
    AppSession().Issue = QStringLiteral("2099001");
}

void StatChartLabelsTest::cleanup()
{
    m_env.TearDown();
}

void StatChartLabelsTest::countTickSteps_data()
{
    QTest::addColumn<qint64>("lo");
    QTest::addColumn<qint64>("hi");
    QTest::addColumn<qint64>("step");
    QTest::newRow("a draw's seven numbers") << qint64(0) << qint64(7) << qint64(1);
    QTest::newRow("one more than eight ticks") << qint64(0) << qint64(9) << qint64(2);
    QTest::newRow("nothing to span") << qint64(3) << qint64(3) << qint64(1);
    QTest::newRow("below zero") << qint64(-4) << qint64(30) << qint64(5);
    QTest::newRow("bet counts") << qint64(0) << qint64(2035800) << qint64(500000);
}

void StatChartLabelsTest::countTickSteps()
{
    QFETCH(qint64, lo);
    QFETCH(qint64, hi);
    QFETCH(qint64, step);
    QCOMPARE(CountTickStep(lo, hi), step);
}

void StatChartLabelsTest::trendsOverALongRangeRead_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("mode");
    QTest::newRow("奇号个数走势图") << QStringLiteral("actZstOddCount") << QStringLiteral("btnChartZST");
    QTest::newRow("奇号个数直方图") << QStringLiteral("actZstOddCount") << QStringLiteral("btnChartZFT");
    QTest::newRow("号码走势图") << QStringLiteral("actZstCode0") << QStringLiteral("btnChartZST");
    // A bar for each number the first position took: more bars than labels fit under them.
    QTest::newRow("第一位号码直方图") << QStringLiteral("actZstCode1") << QStringLiteral("btnChartZFT");
}

// Over 600 draws at the opening size: the value axis says whole numbers only, no x label is cut
// short and no two of them meet.
void StatChartLabelsTest::trendsOverALongRangeRead()
{
    QFETCH(QString, action);
    QFETCH(QString, mode);
    auto w = WindowOnAllDraws();
    QCOMPARE(w->size(), QSize(663, 461));
    w->findChild<QAbstractButton *>(mode)->click();
    w->StatAction(action)->trigger();
    SettleCharts();
    QChartView *view = ChartOf(w.get());
    QVERIFY(view->isVisible());
    view->grab();

    const QList<TDrawnText> ticks = LeftOfPlot(view);
    QVERIFY(ticks.size() >= 2);
    for (const TDrawnText &t : ticks) {
        bool whole = false;
        t.Text.toLongLong(&whole);
        QVERIFY2(whole, qPrintable(t.Text));
    }
    QList<TDrawnText> labels = BelowPlot(view);
    QVERIFY(labels.size() >= 2);
    std::sort(labels.begin(), labels.end(), [](const TDrawnText &a, const TDrawnText &b) { return a.Box.left() < b.Box.left(); });
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QVERIFY2(!Elided(labels[i].Text), qPrintable(labels[i].Text));
        if (i > 0)
            QVERIFY2(!labels[i].Box.intersects(labels[i - 1].Box), qPrintable(labels[i - 1].Text + u' ' + labels[i].Text));
    }
}

// Seven lines, one per position: a legend names them, and their values are not written over
// each other.
void StatChartLabelsTest::theNumberTrendHasALegendAndNoValueLabels()
{
    auto w = WindowOnAllDraws();
    w->StatAction(QStringLiteral("actZstCode0"))->trigger();
    SettleCharts();
    QChart *chart = ChartOf(w.get())->chart();
    QVERIFY(chart->legend()->isVisible());
    QStringList named;
    for (QLegendMarker *marker : chart->legend()->markers())
        if (marker->isVisible())
            named << marker->label();
    QCOMPARE(named.size(), 7);
    QCOMPARE(named.first(), QStringLiteral("第1位"));
    for (QAbstractSeries *series : chart->series())
        if (auto *line = qobject_cast<QXYSeries *>(series))
            QVERIFY(!line->pointLabelsVisible());
}

// Few draws: every issue and every value stands at its point, no legend for one line.
void StatChartLabelsTest::aShortTrendLabelsEveryPointAndValue()
{
    auto w = WindowOnAllDraws();
    auto *min = w->findChild<QComboBox *>(QStringLiteral("cbxIssueMin"));
    min->setCurrentIndex(5); // four draws under two issues without one
    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    SettleCharts();
    QChart *chart = ChartOf(w.get())->chart();
    QVERIFY(!chart->legend()->isVisible());
    QCategoryAxis *issues = nullptr;
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
        if (auto *a = qobject_cast<QCategoryAxis *>(axis); a && a->isVisible())
            issues = a;
    QVERIFY(issues);
    QCOMPARE(issues->count(), 4);
    auto *line = qobject_cast<QXYSeries *>(chart->series().first());
    QCOMPARE(line->count(), 4);
    QVERIFY(line->pointLabelsVisible());
}

QTEST_MAIN(StatChartLabelsTest)
#include "StatChartLabelsTest.moc"
