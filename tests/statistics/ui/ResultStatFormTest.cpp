// The bet-result windows offscreen: the distribution of the current bets over a metric with the
// position selector, and the number and combination counts with their totals, ranges, sorting,
// renumbering, cancel and export.
#include "AppGlobals.h"
#include "BetTextFile.h"
#include "ChartLabels.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FixtureDatabase.h"
#include "Progress.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "ScopedExceptionDialog.h"
#include "StatPage.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "TextCodec.h"
#include "ZuvListView.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"
#include "SingleBets.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include "PageView.h"
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <numeric>

namespace {

// Sums 100, 102 and 102.
const QStringList kThreeSums = {"10 11 12 13 14 15 25", "10 11 12 13 14 15 27", "10 11 12 13 14 16 26"};
// 01 02 and 02 03 in two bets each, no three numbers in two bets.
const QStringList kThreeBets = {"01 02 03 04 05 06 07", "01 02 08 09 10 11 12", "02 03 13 14 15 16 17"};

// The combination window with a progress report that presses Cancel once it reaches CancelAt.
class CancellingResultStat : public TfrmResultStat
{
public:
    explicit CancellingResultStat(int cancelAt)
        : m_cancelAt(cancelAt)
    {
    }

protected:
    std::shared_ptr<IProgress> NewProgress() override
    {
        class Cancelling : public THeadlessProgress
        {
        public:
            explicit Cancelling(int at)
                : m_at(at)
            {
            }
            void SetPosition(int position, bool autoHide) override
            {
                THeadlessProgress::SetPosition(position, autoHide);
                if (position >= m_at)
                    Cancel();
            }

        private:
            int m_at;
        };
        return std::make_shared<Cancelling>(m_cancelAt);
    }

private:
    int m_cancelAt;
};

} // namespace

class ResultStatFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void distributionOpensOnTheSumOfTheCurrentBets();
    void distributionWithoutBetsWarnsAndKeepsTheChart();
    void aTablePageThatCannotBeWrittenIsTold();
    void distributionOfABetFileWithoutBetsWarnsAsWithoutOne();
    void positionsAndPagesTakeEffectWhenRefreshed();
    void everyNumberOfTheBetCounts_data();
    void everyNumberOfTheBetCounts();

    void totalsOfSingleCompoundAndMixedFiles_data();
    void totalsOfSingleCompoundAndMixedFiles();
    void theRowRangeIsCutToTheLinesOrRefused();
    void historyCountsTheDrawsOfTheIssueRange();
    void aReversedRangeOfDrawsIsToldOnBothPages();
    void eachPageShowsTheFiguresOfTheLastCount();
    void figuresOfAChangedBetFileAreNotShown();
    void pairsAreListedLargestShareFirst();
    void cancelKeepsTheRowsFoundSortedByShare();
    void renumberingAndExportFollowTheDisplayOrder();

private:
    template <typename T>
    static T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    static void WriteBets(const QStringList &bets)
    {
        QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, TBetTextRule::Of(QlcLottery())));
    }
    static QList<qreal> Bars(QWidget *w)
    {
        QBarSet *set = Child<QChartView>(w, "Chart1")->chart()->findChildren<QBarSet *>().value(0);
        QList<qreal> values;
        for (int i = 0; set && i < set->count(); ++i)
            values << set->at(i);
        return values;
    }
    // The bars' labels, also those the axis leaves out for want of room.
    static QStringList Categories(QWidget *w)
    {
        const auto axes = Child<QChartView>(w, "Chart1")->chart()->axes(Qt::Horizontal);
        auto *axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.first());
        return axis ? PointLabels(axis) : QStringList();
    }
    static QString WorkPage() { return TextCodec::DecodeGbk(FileIO::ReadBytes(StatWorkFile())); }
    // The list's column Column, top to bottom.
    static QStringList Column(QWidget *w, int column)
    {
        auto *list = Child<TZuvListView>(w, "lvwChip");
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            cells << list->topLevelItem(i)->text(column);
        return cells;
    }
    static void CountOnPage(QWidget *w, const char *sheet)
    {
        auto *pages = Child<QTabWidget>(w, "PageControl1");
        pages->setCurrentWidget(Child<QWidget>(w, sheet));
        Child<QPushButton>(w, "btnQuery")->click();
    }
    static QStringList Totals(QWidget *w)
    {
        return {Child<QLineEdit>(w, "edtTotalNum")->text(), Child<QLineEdit>(w, "edtTotalMoney")->text(),
                Child<QLineEdit>(w, "edtTotalDS")->text(), Child<QLineEdit>(w, "edtTotalFS")->text()};
    }
    static QString ChartTitle(QWidget *w) { return Child<QChartView>(w, "Chart1")->chart()->title(); }
    // The numbers page without figures: empty totals that say "未统计", no bar, and the chart says so.
    static void ExpectNumbersNotCounted(QWidget *w)
    {
        QCOMPARE(Totals(w), (QStringList{"", "", "", ""}));
        for (const char *total : {"edtTotalNum", "edtTotalMoney", "edtTotalDS", "edtTotalFS"})
            QCOMPARE(Child<QLineEdit>(w, total)->placeholderText(), QStringLiteral("未统计"));
        QVERIFY(Bars(w).isEmpty());
        QCOMPARE(ChartTitle(w), QStringLiteral("未统计"));
    }

    std::unique_ptr<ScopedTestFolders> m_folders;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

void ResultStatFormTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    QDir().mkpath(m_folders->ProgramFile(QStringLiteral("Soft")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod2.htm"),
                        m_folders->ProgramFile(QStringLiteral("Soft/StatMod2.htm"))));
    QString error;
    m_db = UseFixtureDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().Issue = QStringLiteral("2004002");
    SysDefaultIssues = 3;
    AppSession().WorkFiles[wfCurTZ] = m_folders->ProgramFile(QStringLiteral("~CurTZ.vqm"));
    AppSession().WorkFiles[wfUserDir] = m_folders->ProgramPath();
    m_boxes.Clear();
}

void ResultStatFormTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    SysDefaultIssues = 30;
    m_folders.reset();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void ResultStatFormTest::distributionOpensOnTheSumOfTheCurrentBets()
{
    WriteBets(kThreeSums);
    TfrmResultStat2 w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("投注结果分布"));
    auto *pages = Child<QTabWidget>(&w, "pageStat");
    QCOMPARE(pages->count(), 35);
    QCOMPARE(pages->tabText(0), QStringLiteral("号码和值"));
    QCOMPARE(pages->tabText(34), QStringLiteral("尾数组数"));
    QCOMPARE(Child<QChartView>(&w, "Chart1")->chart()->title(), QStringLiteral("号码和值\n "));
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    QCOMPARE(Categories(&w), (QStringList{"100", "101", "102"}));
    // The page: the rows in the template, with the time of the count.
    const QString page = WorkPage();
    QVERIFY(page.contains(QStringLiteral("<td>33.33</td><td>0.00</td><td>66.67</td><td nowrap>100.00</td>")));
    QVERIFY(!page.contains(QStringLiteral("#updatetime#")));
    QVERIFY(page.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString shown = Child<TPageView>(&w, "webStat")->PlainText();
    QVERIFY(shown.contains(QStringLiteral("66.67")));
    QVERIFY(shown.contains(QStringLiteral("结果注数")));
}

// The chart follows the page chosen; when its table cannot be made (no template, a work page that
// cannot be written) the table before stays, and a warning names the metric and the reason.
void ResultStatFormTest::aTablePageThatCannotBeWrittenIsTold()
{
    WriteBets(kThreeSums);
    TfrmResultStat2 w;
    w.show();
    const QString shown = Child<TPageView>(&w, "webStat")->PlainText();
    QVERIFY(shown.contains(QStringLiteral("66.67")));
    auto *pages = Child<QTabWidget>(&w, "pageStat");
    const QString workPage = StatWorkFile();
    const QString pageTemplate = m_folders->ProgramFile(QStringLiteral("Soft/StatMod2.htm"));
    struct Case {
        int page;
        std::function<void()> breakIt;
        QString named;
    } cases[] = {
        {1, [&] { QFile::remove(workPage); QVERIFY(QDir().mkpath(workPage)); }, QStringLiteral("~temp.htm")},
        {2, [&] { QVERIFY(QDir(workPage).removeRecursively()); QFile::remove(pageTemplate); }, QStringLiteral("StatMod2.htm")},
    };
    for (const Case &c : cases) {
        c.breakIt();
        pages->setCurrentIndex(c.page);
        const QString metric = pages->tabText(c.page).trimmed();
        QCOMPARE(Child<QChartView>(&w, "Chart1")->chart()->title(), metric + QStringLiteral("\n "));
        QCOMPARE(Child<TPageView>(&w, "webStat")->PlainText(), shown);
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
        const QString told = m_boxes.LastText();
        QVERIFY2(told.startsWith(QStringLiteral("对不起，“%1”的统计表未能生成，表格中仍是之前的内容：\r\n").arg(metric))
                     && told.contains(c.named),
                 qPrintable(told));
        m_boxes.Clear();
    }
}

void ResultStatFormTest::distributionWithoutBetsWarnsAndKeepsTheChart()
{
    TfrmResultStat2 w;
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(Child<QChartView>(&w, "Chart1")->chart()->title(), QStringLiteral("分析图"));
    QVERIFY(Bars(&w).isEmpty());
    QVERIFY(!QFile::exists(StatWorkFile()));

    // Bets counted, then the bet file gone: the chart and the page stay as they were.
    WriteBets(kThreeSums);
    Child<QPushButton>(&w, "btnQuery")->click();
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    w.show();
    Child<QTabWidget>(&w, "pageStat")->setCurrentIndex(1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    QVERIFY(WorkPage().contains(QStringLiteral("<b>号码和值</b>")));

    // A bet file that holds fewer bets than its header claims is named, and again nothing changes.
    WriteBets(kThreeSums);
    const QString current = AppSession().WorkFiles[wfCurTZ];
    const QByteArray whole = FileIO::ReadBytes(current);
    FileIO::WriteBytesAtomic(current, whole.left(whole.size() - 1));
    Child<QTabWidget>(&w, "pageStat")->setCurrentIndex(0);
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    QVERIFY2(m_boxes.LastText().contains(current) && m_boxes.LastText().contains(QStringLiteral("已损坏")),
             qPrintable(m_boxes.LastText()));
    m_boxes.Clear();
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    QVERIFY(WorkPage().contains(QStringLiteral("<b>号码和值</b>")));
}

void ResultStatFormTest::distributionOfABetFileWithoutBetsWarnsAsWithoutOne()
{
    // A cleared bet file, or one a filter run left without bets, holds no bets either.
    WriteBets({});
    TfrmResultStat2 w;
    QCOMPARE(m_boxes.Texts(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
    QVERIFY(Bars(&w).isEmpty());
    QVERIFY(!QFile::exists(StatWorkFile()));

    // Bets counted, then all of them gone: the chart and the page stay as they were.
    WriteBets(kThreeSums);
    Child<QPushButton>(&w, "btnQuery")->click();
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    WriteBets({});
    Child<QPushButton>(&w, "btnQuery")->click();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
    QCOMPARE(Bars(&w), (QList<qreal>{1, 0, 2}));
    QVERIFY(WorkPage().contains(QStringLiteral("<b>号码和值</b>")));
}

void ResultStatFormTest::positionsAndPagesTakeEffectWhenRefreshed()
{
    WriteBets(kThreeSums);
    TfrmResultStat2 w;
    w.show();
    // Only the first two positions: 10 + 11 for every bet.
    for (int p = 3; p <= 7; ++p)
        Child<QCheckBox>(&w, QStringLiteral("NumBall%1").arg(p).toLatin1().constData())->setChecked(false);
    QCOMPARE(Categories(&w), (QStringList{"100", "101", "102"}));
    Child<QPushButton>(&w, "btnQuery")->click();
    QCOMPARE(Categories(&w), QStringList{"21"});
    QCOMPARE(Bars(&w), QList<qreal>{3});

    // Another page counts its own metric at once, with the positions ticked.
    auto *pages = Child<QTabWidget>(&w, "pageStat");
    pages->setCurrentIndex(int(DistributionMetricNames().indexOf(QStringLiteral("奇号个数"))));
    QCOMPARE(Child<QChartView>(&w, "Chart1")->chart()->title(), QStringLiteral("奇号个数\n "));
    QCOMPARE(Categories(&w), QStringList{"1"}); // 11 of 10 11
    QVERIFY(WorkPage().contains(QStringLiteral("<b>奇号个数</b>")));
}

// 号码和值 of a lottery of 35 numbers and 6, 7 or 8 a bet, of single and compound bets, against the
// sums of each single bet counted here: the selector offers every position of the bet, all ticked,
// and without its last position ticked the sums leave the last number out.
void ResultStatFormTest::everyNumberOfTheBetCounts_data()
{
    QTest::addColumn<int>("pick");
    QTest::newRow("6 a bet") << 6;
    QTest::newRow("7 a bet") << 7;
    QTest::newRow("8 a bet") << 8;
}

void ResultStatFormTest::everyNumberOfTheBetCounts()
{
    QFETCH(int, pick);
    TLotteryInfo &lottery = AppSession().Lottery;
    lottery.CodeCountA = pick;
    lottery.RuleA.CodeCount = pick;
    lottery.RuleA.CodeMin = 1;
    lottery.RuleA.CodeMax = 35;
    const QStringList numbers = {"03", "07", "12", "18", "21", "26", "29", "31", "33", "35"};
    const QStringList bets = {numbers.mid(0, pick).join(u' '), numbers.mid(2, pick).join(u' '),
                              numbers.mid(0, pick + 2).join(u' '), numbers.mid(1, pick).join(u' ')};
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, TBetTextRule::Of(lottery)));
    // The sums of the single bets' numbers at the positions From..To (from 1).
    const auto expected = [&](int from, int to) {
        std::map<int, qreal> counts;
        for (const QString &bet : bets)
            for (const QString &single : SingleBetsOf(bet, pick)) {
                int sum = 0;
                const QStringList n = single.split(u' ');
                for (int p = from; p <= to; ++p)
                    sum += n.at(p - 1).toInt();
                counts[sum] += 1;
            }
        QStringList values;
        QList<qreal> bars;
        for (int v = counts.begin()->first; v <= counts.rbegin()->first; ++v) {
            values << QString::number(v);
            bars << (counts.count(v) ? counts[v] : 0);
        }
        return std::make_pair(values, bars);
    };

    TfrmResultStat2 w;
    w.show();
    for (int p = 1; p <= pick + 1; ++p) {
        auto *box = w.findChild<QCheckBox *>(QStringLiteral("NumBall%1").arg(p));
        QCOMPARE(box && box->isVisible(), p <= pick);
    }
    const auto all = expected(1, pick);
    QCOMPARE(Categories(&w), all.first);
    QCOMPARE(Bars(&w), all.second);
    QCOMPARE(std::accumulate(all.second.begin(), all.second.end(), qreal(0)), qreal(3 + SingleBetsOf(bets.at(2), pick).size()));

    Child<QCheckBox>(&w, QStringLiteral("NumBall%1").arg(pick).toLatin1().constData())->setChecked(false);
    Child<QPushButton>(&w, "btnQuery")->click();
    const auto allButLast = expected(1, pick - 1);
    QCOMPARE(Categories(&w), allButLast.first);
    QCOMPARE(Bars(&w), allButLast.second);
}

void ResultStatFormTest::totalsOfSingleCompoundAndMixedFiles_data()
{
    QTest::addColumn<QStringList>("bets");
    QTest::addColumn<QStringList>("totals");
    const QString single1 = QStringLiteral("01 02 03 04 05 06 07");
    const QString single2 = QStringLiteral("02 04 06 08 10 12 14");
    const QString compound8 = QStringLiteral("01 03 05 07 09 11 13 15");
    QTest::newRow("five singles") << QStringList{single1, single2, single1, single2, single1}
                                  << QStringList{"5", "10", "5", "0"};
    QTest::newRow("compounds") << QStringList{compound8, compound8} << QStringList{"16", "32", "0", "16"};
    QTest::newRow("mixed") << QStringList{compound8, single1, single2} << QStringList{"10", "20", "2", "8"};
}

void ResultStatFormTest::totalsOfSingleCompoundAndMixedFiles()
{
    QFETCH(QStringList, bets);
    QFETCH(QStringList, totals);
    WriteBets(bets);
    TfrmResultStat w;
    w.show();
    QCOMPARE(Child<QTabWidget>(&w, "PageControl1")->currentWidget(), Child<QWidget>(&w, "TabSheet2"));
    // Nothing counted yet: no total reads 0, each says so.
    ExpectNumbersNotCounted(&w);
    Child<QRadioButton>(&w, "rdbSelectAll")->setChecked(true);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w), totals);
    // A bar per number 01..30 with its count: the single bets that hold it.
    QCOMPARE(Categories(&w).size(), 30);
    QCOMPARE(Categories(&w).first(), QStringLiteral("01"));
    QList<qreal> expected(30, 0);
    for (const QString &bet : bets)
        for (const QString &single : SingleBetsOf(bet, 7))
            for (const QString &n : single.split(u' '))
                ++expected[n.toInt() - 1];
    QCOMPARE(Bars(&w), expected);
}

void ResultStatFormTest::theRowRangeIsCutToTheLinesOrRefused()
{
    WriteBets({QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("02 04 06 08 10 12 14"),
               QStringLiteral("01 03 05 07 09 11 13 15")});
    TfrmResultStat w;
    w.show();
    // The range option is chosen at first, from 0 to 0: no line 0.
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("请输入正确的统计范围！"));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Information);
    m_boxes.Clear();

    // An end beyond the lines is cut to the last line.
    w.PresetRows(false, 2, 99);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w), (QStringList{"9", "18", "1", "8"}));

    for (const char *bad : {"x", "", "2.5"}) {
        Child<QLineEdit>(&w, "edtEnd")->setText(QString::fromLatin1(bad));
        CountOnPage(&w, "TabSheet1");
        QCOMPARE(m_boxes.LastText(), QStringLiteral("请输入正确的统计范围！"));
        m_boxes.Clear();
    }
    // Unchanged by the refused ranges.
    QCOMPARE(Totals(&w), (QStringList{"9", "18", "1", "8"}));

    // Without a bet file nothing is counted, on either page, and neither keeps the figures of the
    // file that was.
    const QString current = AppSession().WorkFiles[wfCurTZ];
    const QByteArray whole = FileIO::ReadBytes(current);
    w.PresetRows(true, 0, 0);
    CountOnPage(&w, "TabSheet2");
    QCOMPARE(Column(&w, 2).size(), 435);
    QFile::remove(current);
    for (const char *page : {"TabSheet1", "TabSheet2"}) {
        CountOnPage(&w, page);
        QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
        QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
        m_boxes.Clear();
        ExpectNumbersNotCounted(&w);
        QCOMPARE(Column(&w, 2).size(), 0);
    }

    // One that holds fewer bets than its header claims is named on both pages, and neither shows
    // figures.
    FileIO::WriteBytesAtomic(current, whole);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w).first(), QStringLiteral("10"));
    FileIO::WriteBytesAtomic(current, whole.left(whole.size() - 1));
    for (const char *page : {"TabSheet1", "TabSheet2"}) {
        CountOnPage(&w, page);
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
        QVERIFY2(m_boxes.LastText().contains(current) && m_boxes.LastText().contains(QStringLiteral("已损坏")),
                 qPrintable(m_boxes.LastText()));
        m_boxes.Clear();
        ExpectNumbersNotCounted(&w);
        QCOMPARE(Column(&w, 2).size(), 0);
    }
}

// One "统计" counts both pages from the lines chosen above them: after it, the page not in view
// shows the figures of that count, not the 0 it opened with nor the figures of an earlier count.
void ResultStatFormTest::eachPageShowsTheFiguresOfTheLastCount()
{
    WriteBets(kThreeBets);
    TfrmResultStat w;
    w.show();
    auto *pages = Child<QTabWidget>(&w, "PageControl1");
    w.PresetRows(true, 0, 0);
    CountOnPage(&w, "TabSheet2");
    QCOMPARE(Column(&w, 2).mid(0, 2), (QStringList{"01 02", "02 03"}));
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet1"));
    QCOMPARE(Totals(&w), (QStringList{"3", "6", "3", "0"}));
    QCOMPARE(Bars(&w).mid(0, 3), (QList<qreal>{2, 3, 2})); // 01 02 03
    QCOMPARE(ChartTitle(&w), QString());

    // Counted in view of the numbers page, the combination page follows its own settings.
    Child<QRadioButton>(&w, "rdbCode3")->setChecked(true);
    w.PresetRows(false, 3, 3);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w), (QStringList{"1", "2", "1", "0"}));
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet2"));
    QCOMPARE(Column(&w, 2).size(), 4060);
    QCOMPARE(Column(&w, 2).first(), QStringLiteral("01 02 03"));
    QCOMPARE(Column(&w, 3).first(), QStringLiteral("1"));

    // A row range that does not read, counted in view of the combinations: no message, and the
    // numbers page says it has not counted.
    Child<QLineEdit>(&w, "edtEnd")->setText(QStringLiteral("x"));
    Child<QRadioButton>(&w, "rdbCode1")->setChecked(true);
    CountOnPage(&w, "TabSheet2");
    QVERIFY(m_boxes.Messages().isEmpty());
    QCOMPARE(Column(&w, 2).size(), 30);
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet1"));
    ExpectNumbersNotCounted(&w);

    // The draws of the issue range, counted in view of the combinations: the numbers page counts
    // every draw of the range.
    Child<QComboBox>(&w, "RzComboBox1")->setCurrentIndex(1);
    CountOnPage(&w, "TabSheet2");
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet1"));
    QCOMPARE(Totals(&w), (QStringList{"3", "6", "3", "0"}));
    QCOMPARE(Bars(&w).at(11), 2.0); // 12 in two of the three draws
    // Those figures are of the draws: a change of the bet file leaves them.
    WriteBets(kThreeSums);
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet2"));
    QCOMPARE(Column(&w, 2).size(), 30);
    QVERIFY(m_boxes.Messages().isEmpty());
}

// Figures counted from the bet file do not outlive it: once it is written again, each page says it
// has not counted as soon as it comes into view.
void ResultStatFormTest::figuresOfAChangedBetFileAreNotShown()
{
    WriteBets(kThreeBets);
    TfrmResultStat w;
    w.show();
    auto *pages = Child<QTabWidget>(&w, "PageControl1");
    w.PresetRows(true, 0, 0);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w).first(), QStringLiteral("3"));
    // Viewed again without a change: the figures stay.
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet2"));
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet1"));
    QCOMPARE(Totals(&w).first(), QStringLiteral("3"));

    // The same bets written again are another file all the same: they may have been edited.
    WriteBets(kThreeBets);
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet2"));
    QCOMPARE(Column(&w, 2).size(), 0);
    pages->setCurrentWidget(Child<QWidget>(&w, "TabSheet1"));
    ExpectNumbersNotCounted(&w);
    QVERIFY(m_boxes.Messages().isEmpty());

    // Counted again, then the file changed while another window was active.
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w).first(), QStringLiteral("3"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    WriteBets(kThreeSums);
    QApplication::setActiveWindow(&w);
    QTRY_COMPARE(Totals(&w).first(), QString());
    ExpectNumbersNotCounted(&w);
}

void ResultStatFormTest::historyCountsTheDrawsOfTheIssueRange()
{
    // No bet file and a row range that would be refused: neither matters to the draws.
    TfrmResultStat w;
    w.show();
    // Issues newest first; the range ends with the issue before 2004002 and holds three issues.
    QCOMPARE(Child<QComboBox>(&w, "cbxIssueMax")->currentText(), QStringLiteral("2004001"));
    QCOMPARE(Child<QComboBox>(&w, "cbxIssueMin")->currentText(), QStringLiteral("2003149"));
    Child<QComboBox>(&w, "RzComboBox1")->setCurrentIndex(1);
    CountOnPage(&w, "TabSheet1");
    QCOMPARE(Totals(&w), (QStringList{"3", "6", "3", "0"}));
    // 01 02 03 04 05 06 07 | 01 05 09 12 18 27 30 | 03 07 12 19 25 28 29
    const QList<qreal> bars = Bars(&w);
    QCOMPARE(bars.size(), 30);
    QCOMPARE(bars[0], 2.0);  // 01
    QCOMPARE(bars[1], 1.0);  // 02
    QCOMPARE(bars[11], 2.0); // 12
    QCOMPARE(bars[9], 0.0);  // 10
    QCOMPARE(std::accumulate(bars.begin(), bars.end(), 0.0), 21.0);

    // The pairs of the two newer draws only.
    Child<QComboBox>(&w, "cbxIssueMin")->setCurrentText(QStringLiteral("2003150"));
    Child<QCheckBox>(&w, "chkOnlyShow")->setChecked(true);
    CountOnPage(&w, "TabSheet2");
    // The two draws share only 12, so no pair: 21 pairs each, in half of the lines.
    QCOMPARE(Column(&w, 2).size(), 2 * 21);
    QVERIFY(Column(&w, 2).contains(QStringLiteral("01 05")));
    QVERIFY(Column(&w, 2).contains(QStringLiteral("12 19")));
    QVERIFY(!Column(&w, 2).contains(QStringLiteral("01 02")));
    QCOMPARE(Column(&w, 4).removeDuplicates(), 2 * 21 - 1);
}

void ResultStatFormTest::aReversedRangeOfDrawsIsToldOnBothPages()
{
    ScopedExceptionDialog faults;
    TfrmResultStat w;
    w.show();
    Child<QComboBox>(&w, "RzComboBox1")->setCurrentIndex(1);
    CountOnPage(&w, "TabSheet1");
    CountOnPage(&w, "TabSheet2");
    const QStringList totals = Totals(&w);
    const QStringList combinations = Column(&w, 2);
    QCOMPARE(totals.first(), QStringLiteral("3"));
    // 从 2004001 到 2003149.
    Child<QComboBox>(&w, "cbxIssueMin")->setCurrentText(QStringLiteral("2004001"));
    Child<QComboBox>(&w, "cbxIssueMax")->setCurrentText(QStringLiteral("2003149"));
    for (const char *sheet : {"TabSheet1", "TabSheet2"}) {
        CountOnPage(&w, sheet);
        QCOMPARE(m_boxes.Texts(), QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003149 期。\r\n"
                                                 "请在“从”选较早的期号，在“到”选较晚的期号。"));
        QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
        m_boxes.Clear();
        QCOMPARE(Totals(&w), totals);
        QCOMPARE(Column(&w, 2), combinations);
    }
    QCOMPARE(faults.Messages(), QStringList());
}

void ResultStatFormTest::pairsAreListedLargestShareFirst()
{
    WriteBets(kThreeBets);
    TfrmResultStat w;
    w.show();
    CountOnPage(&w, "TabSheet2");
    QCOMPARE(Column(&w, 2).size(), 435);
    // The two pairs in two bets first, in their own order; then the pairs of one bet.
    QCOMPARE(Column(&w, 2).mid(0, 3), (QStringList{"01 02", "02 03", "01 03"}));
    QCOMPARE(Column(&w, 3).mid(0, 3), (QStringList{"2", "2", "1"}));
    QCOMPARE(Column(&w, 4).mid(0, 3), (QStringList{"66.67", "66.67", "33.33"}));
    QCOMPARE(Column(&w, 1).first(), QStringLiteral("1"));
    QVERIFY(Column(&w, 2).contains(QStringLiteral("01 13")));
    QCOMPARE(Column(&w, 4).last(), QStringLiteral("0.00"));

    Child<QCheckBox>(&w, "chkOnlyShow")->setChecked(true);
    Child<QRadioButton>(&w, "rdbCode3")->setChecked(true);
    CountOnPage(&w, "TabSheet2");
    QCOMPARE(Column(&w, 2).size(), 3 * 35); // no three numbers in two bets
    QVERIFY(!Column(&w, 2).contains(QStringLiteral("01 02 13")));
    QCOMPARE(Column(&w, 2).first(), QStringLiteral("01 02 03"));
}

void ResultStatFormTest::cancelKeepsTheRowsFoundSortedByShare()
{
    WriteBets(kThreeBets);
    CancellingResultStat w(52);
    w.show();
    CountOnPage(&w, "TabSheet2");
    // Cancel is seen at the 52nd pair: the 51 before it are listed, largest share first.
    const QStringList indexes = Column(&w, 1);
    QCOMPARE(indexes.size(), 51);
    QStringList sorted = indexes;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QCOMPARE(sorted.first(), QStringLiteral("1"));
    QCOMPARE(sorted.last(), QStringLiteral("51"));
    const QStringList shares = Column(&w, 4);
    for (int i = 1; i < shares.size(); ++i)
        QVERIFY(shares[i - 1].toDouble() >= shares[i].toDouble());
    QCOMPARE(Column(&w, 2).mid(0, 3), (QStringList{"01 02", "02 03", "01 03"}));
}

void ResultStatFormTest::renumberingAndExportFollowTheDisplayOrder()
{
    WriteBets(kThreeBets);
    TfrmResultStat w;
    w.show();
    Child<QRadioButton>(&w, "rdbCode1")->setChecked(true);
    CountOnPage(&w, "TabSheet2");
    QCOMPARE(Column(&w, 2).mid(0, 3), (QStringList{"02", "01", "03"}));
    QCOMPARE(Column(&w, 1).mid(0, 3), (QStringList{"2", "1", "3"}));
    // Sorted by number, then renumbered in that order.
    auto *list = Child<TZuvListView>(&w, "lvwChip");
    list->ColClick(2);
    QCOMPARE(Column(&w, 2).mid(0, 3), (QStringList{"01", "02", "03"}));
    list->ColClick(3); // by count, ascending
    Child<QAction>(&w, "N1")->trigger();
    QCOMPARE(Column(&w, 1), ([] {
                 QStringList numbers;
                 for (int i = 1; i <= 30; ++i)
                     numbers << QString::number(i);
                 return numbers;
             }()));
    QCOMPARE(Column(&w, 3).last(), QStringLiteral("3"));

    // Export of the rows chosen, in display order; ".txt" only where the name lacks it.
    list->ColClick(3); // by count, descending: 02 01 03 04 ...
    for (int row : {3, 0, 2})
        list->topLevelItem(row)->setSelected(true);
    QStringList chosen = {m_folders->ProgramFile(QStringLiteral("导出")),
                          m_folders->ProgramFile(QStringLiteral("b.TXT"))};
    TfrmFileBase::SetFileChooser([&](bool save, const QString &, const QString &, const QString &, int &) {
        return save && !chosen.isEmpty() ? chosen.takeFirst() : QString();
    });
    Child<QAction>(&w, "N2")->trigger();
    Child<QAction>(&w, "N2")->trigger();
    const QByteArray expected = TextCodec::EncodeGbk(
        Column(&w, 2)[0] + QStringLiteral("\r\n") + Column(&w, 2)[2] + QStringLiteral("\r\n") + Column(&w, 2)[3] +
        QStringLiteral("\r\n"));
    QCOMPARE(FileIO::ReadBytes(m_folders->ProgramFile(QStringLiteral("导出.txt"))), expected);
    QCOMPARE(FileIO::ReadBytes(m_folders->ProgramFile(QStringLiteral("b.TXT"))), expected);
    QVERIFY(!QFile::exists(m_folders->ProgramFile(QStringLiteral("b.TXT.txt"))));
    // A cancelled dialog writes nothing.
    Child<QAction>(&w, "N2")->trigger();
    QCOMPARE(QDir(m_folders->ProgramPath()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")}).size(), 2);
}

QTEST_MAIN(ResultStatFormTest)
#include "ResultStatFormTest.moc"
