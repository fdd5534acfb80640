// The statistics window offscreen over a fixture draw database: every table action, the range keys,
// printing a page and a chart to PDF, saving both.
#include "AppGlobals.h"
#include "ChartDepth.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "ScopedExceptionDialog.h"
#include "StatWindowFixture.h"
#include "StatActions.h"
#include "StatForm.h"
#include "StatPage.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QGraphicsScene>
#include <QValueAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPrinter>
#include <QPushButton>
#include "PageView.h"
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <random>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so checks such as
// startsWith("%PDF") or "BM" fail instead of the test stopping on an error.
QByteArray FileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chart's picture once its layout has settled.
QImage ChartPicture(QChartView *view)
{
    // Posted events are delivered first and the queue is then drained, so work queued by the click
    // just before is done; pictures taken before and after a click then compare settled states.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return view->grab().toImage();
}

// Searches every item in the view's scene for the first graphics object that casts to TChartDepth;
// nullptr when there is none, which the 3-D test checks before using the result.
TChartDepth *DepthOf(QChartView *view)
{
    for (QGraphicsItem *item : view->scene()->items())
        if (auto *depth = qobject_cast<TChartDepth *>(item->toGraphicsObject()))
            return depth;
    return nullptr;
}

// The fixture's issues of 七乐彩, newest first.
const QStringList kIssues = {"2099002", "2099001", "2004002", "2004001", "2003150", "2003149"};

} // namespace

// Each test gets a fresh fixture from init and cleanup. m_boxes catches every message box, and
// cleanup fails any test that leaves messages unread, so a test that expects one must Clear it.
class StatFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensOnTheRangeBeforeTheCurrentIssueWithoutAStatistic();
    void everyTableActionShowsItsPage();
    void chartActionsShowTheChart();
    void selectStatPicksTheStatisticTheRefreshShows();
    void theRangeKeysMoveTheRangeAndRefresh();
    void printsThePageAndTheChartToPdf();
    void aFailedPrintIsTold();
    void savesTheChartAsBitmapAndThePageAsHtml();
    void aDrawWrittenAfterwardsAppearsInTheNextRefresh();
    void aTableThatCannotBeBuiltIsToldAndTheWorkFileStays();
    void theThreeDimensionalViewGivesTheChartDepth_data();
    void theThreeDimensionalViewGivesTheChartDepth();
    void aLinesBandIsTheAreaItsSegmentsSweep_data();
    void aLinesBandIsTheAreaItsSegmentsSweep();
    void aReversedRangeIsToldAndTheViewStays_data();
    void aReversedRangeIsToldAndTheViewStays();

private:
    // The window is shown so that visibility checks, key clicks and grabs act on a live window;
    // the unique_ptr deletes it when the test returns.
    std::unique_ptr<TfrmStat> NewWindow()
    {
        auto w = std::make_unique<TfrmStat>();
        w->show();
        return w;
    }
    template <typename T>
    T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    // Decodes as GBK to match how the work file is written; a missing file decodes to an empty
    // string.
    QString WorkPage() { return TextCodec::DecodeGbk(FileBytes(StatWorkFile())); }
    // Both combos list kIssues newest first, so a higher index is an older issue. For example, min
    // 5 and max 3 span 2003149 to 2004001.
    void SetRange(QWidget *w, int min, int max)
    {
        Child<QComboBox>(w, "cbxIssueMin")->setCurrentIndex(min);
        Child<QComboBox>(w, "cbxIssueMax")->setCurrentIndex(max);
    }
    // Gives (from index, to index), the form used by the range-key table and by the tool-button
    // checks.
    QPair<int, int> Range(QWidget *w)
    {
        return {Child<QComboBox>(w, "cbxIssueMin")->currentIndex(), Child<QComboBox>(w, "cbxIssueMax")->currentIndex()};
    }
    // Uses isVisibleTo(w), which asks whether the child would show as part of w, so hidden parents
    // inside the window count and the window's own state does not.
    bool ChartInView(QWidget *w) { return Child<QChartView>(w, "Chart1")->isVisibleTo(w); }
    bool PageInView(QWidget *w) { return Child<TPageView>(w, "webStat")->isVisibleTo(w); }
    // Prints go to this file; Asked records whether the print dialog would have been shown.
    void PrintTo(const QString &file)
    {
        // The printer hook is static on TfrmStat, so it outlives any one window; cleanup clears
        // it. Returning true lets the print go on, into the PDF file instead of a real printer.
        TfrmStat::SetPrinterSetup([this, file](QPrinter &printer, bool ask, QWidget *) {
            m_asked.append(ask);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
    }

    StatWindowFixture m_env;
    ScopedMessageBoxes m_boxes;
    // One entry per print, holding whether the print dialog was asked for; init empties it.
    QList<bool> m_asked;
};

// A SetUp error fails the test at once. Pointing the user work folder at the fixture's program
// folder keeps the files this window writes inside the fixture.
void StatFormTest::init()
{
    const QString error = m_env.SetUp();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    AppSession().WorkFiles[wfUserDir] = m_env.folders->ProgramPath();
    m_boxes.Clear();
    m_asked.clear();
}

// The static file-chooser and printer hooks are reset before teardown so that no later test
// inherits a lambda whose captures are gone.
void StatFormTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    TfrmStat::SetPrinterSetup({});
    m_env.TearDown();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void StatFormTest::opensOnTheRangeBeforeTheCurrentIssueWithoutAStatistic()
{
    auto w = NewWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("数据统计"));
    auto *max = Child<QComboBox>(w.get(), "cbxIssueMax");
    auto *min = Child<QComboBox>(w.get(), "cbxIssueMin");
    QStringList items;
    for (int i = 0; i < max->count(); ++i)
        items << max->itemText(i);
    // Six issues, newest first, the same order kIssues keeps.
    QCOMPARE(items, kIssues);
    // The opening range is index 3 to index 4, with nothing shown and no work file written yet.
    QCOMPARE(max->currentText(), QStringLiteral("2004001"));
    QCOMPARE(min->currentText(), QStringLiteral("2003150"));
    QVERIFY(!ChartInView(w.get()));
    QVERIFY(Child<TPageView>(w.get(), "webStat")->PlainText().isEmpty());
    QVERIFY(!QFile::exists(StatWorkFile()));
    // The miss table is brought up to date on opening.
    QCOMPARE(m_env.db->QueryInt(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1"), -1), 3);
    // The window holds one action for each entry of StatActionList.
    QVERIFY(w->StatActions().size() == StatActionList().size());

    // Fewer issues than "DefaultIssues": the older end is left open.
    SysDefaultIssues = 30;
    // With only six issues, a default span of 30 cannot be met; the "from" combo is then left with
    // no selection at all, index -1, rather than set to the oldest issue.
    w->FillIssueRange();
    QCOMPARE(min->currentIndex(), -1);
    QCOMPARE(min->currentText(), QString());
}

void StatFormTest::everyTableActionShowsItsPage()
{
    auto w = NewWindow();
    SetRange(w.get(), 5, 3); // 2003149 .. 2004001
    int tables = 0;
    for (QAction *action : w->StatActions()) {
        const int id = action->data().toInt();
        // Ids of zero or below are not statistics, and ids from kFirstChartId up are charts; only
        // the table actions are checked here.
        if (id <= 0 || id >= kFirstChartId)
            continue;
        ++tables;
        // The work file is removed first, so a non-empty file afterwards proves that this action
        // wrote it.
        QFile::remove(StatWorkFile());
        action->trigger();
        const QByteArray bytes = FileBytes(StatWorkFile());
        QVERIFY2(!bytes.isEmpty(), qPrintable(action->objectName()));
        QVERIFY2(!TextCodec::IsValidUtf8(bytes), "the page is written in GBK");
        const QString page = TextCodec::DecodeGbk(bytes);
        QVERIFY(page.contains(QStringLiteral("<b>") + action->text() + QStringLiteral("</b>")));
        // Both template placeholders must have been replaced in the written page.
        QVERIFY(!page.contains(QStringLiteral("#content#")));
        QVERIFY(!page.contains(QStringLiteral("#caption#")));
        QVERIFY2(page.contains(QStringLiteral("<tr")), qPrintable(action->objectName()));
        QVERIFY(PageInView(w.get()));
        QVERIFY(!ChartInView(w.get()));
        const QString shown = Child<TPageView>(w.get(), "webStat")->PlainText();
        QVERIFY(shown.contains(action->text()));
        QVERIFY2(!shown.contains(QStringLiteral("bgstyle")), "no script text shows");
        // The draws of the range are in the tables that list issues.
        if (id <= 11 || (id >= 20 && id <= 29)) {
            QVERIFY2(page.contains(QStringLiteral("2003149")) && page.contains(QStringLiteral("2004001")),
                     qPrintable(action->objectName()));
            QVERIFY(!page.contains(QStringLiteral("2099001")));
        }
    }
    // The count pins the number of table actions, so a table action that is added or dropped shows
    // up here.
    QCOMPARE(tables, 18);
}

void StatFormTest::chartActionsShowTheChart()
{
    auto w = NewWindow();
    w->StatAction(QStringLiteral("actCommCodeMap"))->trigger();
    QVERIFY(PageInView(w.get()));
    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    QVERIFY(ChartInView(w.get()));
    QVERIFY(!PageInView(w.get()));
    auto *chart = Child<QChartView>(w.get(), "Chart1")->chart();
    // Nine series, of which only Series1 holds points: one per draw in the opening range (indexes
    // 4 and 3), so two.
    QCOMPARE(chart->series().size(), 9);
    // A point per draw of the range (2003150, 2004001), no companion.
    for (QAbstractSeries *series : chart->series())
        if (auto *line = qobject_cast<QLineSeries *>(series))
            QCOMPARE(line->count(), line->objectName() == QLatin1String("Series1") ? 2 : 0);
    // A table brings the page back.
    w->StatAction(QStringLiteral("actMod3"))->trigger();
    QVERIFY(PageInView(w.get()));
    QVERIFY(!ChartInView(w.get()));
}

void StatFormTest::selectStatPicksTheStatisticTheRefreshShows()
{
    auto w = NewWindow();
    // Id 7 is refused, 13 accepted; the query button then shows the statistic that was picked.
    QVERIFY(!w->SelectStat(7));
    QVERIFY(w->SelectStat(13));
    Child<QPushButton>(w.get(), "btnQuery")->click();
    QVERIFY(WorkPage().contains(QStringLiteral("<b>同出号码统计表</b>")));
    QVERIFY(WorkPage().contains(QStringLiteral("同出3次以上")));
    // An id without a table shows the template with no rows.
    w->ShowStat(8);
    QVERIFY(!WorkPage().contains(QStringLiteral("<tr")));
}

void StatFormTest::theRangeKeysMoveTheRangeAndRefresh()
{
    auto w = NewWindow();
    // Key clicks reach the form only once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->StatAction(QStringLiteral("actCommCodeMap"))->trigger();
    QCOMPARE(Range(w.get()), qMakePair(4, 3));

    const QString reversed = QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003150 期。\r\n"
                                            "请在“从”选较早的期号，在“到”选较晚的期号。");
    // Each step gives a key, the range expected after it, the issues the page must list as rows,
    // and the message text expected (empty for none). From (4,3): F9 and F10 shift both ends one
    // newer or one older, F11 widens by one at each end, F12 narrows by one at each end.
    const struct {
        Qt::Key key;
        QPair<int, int> range;
        QStringList shown;
        QString told;
    } steps[] = {
        {Qt::Key_F9, {3, 2}, {"2004001"}, {}},             // one issue newer
        {Qt::Key_F10, {4, 3}, {"2003150", "2004001"}, {}}, // one issue older
        // Two neighbours trade places: the range is told as reversed, the page stays.
        {Qt::Key_F12, {3, 4}, {"2003150", "2004001"}, reversed},
        {Qt::Key_F11, {4, 3}, {"2003150", "2004001"}, {}}, // and come back
        {Qt::Key_F11, {5, 2}, {"2003149", "2003150", "2004001"}, {}},
        {Qt::Key_F12, {4, 3}, {"2003150", "2004001"}, {}},
        {Qt::Key_F10, {5, 4}, {"2003149", "2003150"}, {}},
        {Qt::Key_F10, {5, 4}, {"2003149", "2003150"}, {}}, // the oldest issue: no further
    };
    for (const auto &step : steps) {
        QTest::keyClick(w.get(), step.key);
        QCOMPARE(Range(w.get()), step.range);
        const QString page = WorkPage();
        // Each of the three issues must appear as a row exactly when the step lists it.
        for (const QString issue : {"2003149", "2003150", "2004001"})
            QCOMPARE(page.contains(QStringLiteral("<td nowrap>") + issue), step.shown.contains(issue));
        QCOMPARE(m_boxes.Texts(), step.told);
        m_boxes.Clear();
    }
    // The tool buttons carry the same keys.
    Child<QToolButton>(w.get(), "btnPri")->click();
    QCOMPARE(Range(w.get()), qMakePair(4, 3));
    Child<QToolButton>(w.get(), "btnUnZoom")->click();
    QCOMPARE(Range(w.get()), qMakePair(5, 2));
    Child<QToolButton>(w.get(), "btnZoom")->click();
    QCOMPARE(Range(w.get()), qMakePair(4, 3));
    Child<QToolButton>(w.get(), "btnNext")->click();
    QCOMPARE(Range(w.get()), qMakePair(5, 4));
}

void StatFormTest::printsThePageAndTheChartToPdf()
{
    auto w = NewWindow();
    const QString pagePdf = m_env.folders->ProgramFile(QStringLiteral("page.pdf"));
    const QString chartPdf = m_env.folders->ProgramFile(QStringLiteral("chart.pdf"));

    w->StatAction(QStringLiteral("actCommCodeCount"))->trigger();
    PrintTo(pagePdf);
    // With a table in view, btnPrint prints the page; with a chart in view, RzBitBtn1 prints the
    // chart.
    Child<QToolButton>(w.get(), "btnPrint")->click();
    QVERIFY(FileBytes(pagePdf).startsWith("%PDF"));

    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    PrintTo(chartPdf);
    Child<QPushButton>(w.get(), "RzBitBtn1")->click();
    QVERIFY(FileBytes(chartPdf).startsWith("%PDF"));
    // The page asks for a printer, the chart goes to the default one.
    QCOMPARE(m_asked, (QList<bool>{true, false}));

    // A cancelled print dialog prints nothing and says nothing.
    QFile::remove(chartPdf);
    // A setup that returns false stands for a cancelled dialog; nothing is written and no message
    // follows, which cleanup checks.
    TfrmStat::SetPrinterSetup([](QPrinter &, bool, QWidget *) { return false; });
    Child<QToolButton>(w.get(), "btnPrint")->click();
    QVERIFY(!QFile::exists(chartPdf));
}

void StatFormTest::aFailedPrintIsTold()
{
    auto w = NewWindow();
    // The folder does not exist, so the PDF cannot be written and both prints fail.
    PrintTo(m_env.folders->ProgramFile(QStringLiteral("no such folder/page.pdf")));
    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    Child<QToolButton>(w.get(), "btnPrint")->click();
    w->StatAction(QStringLiteral("actCommCodeSum"))->trigger();
    Child<QPushButton>(w.get(), "RzBitBtn1")->click();
    const QString failed = QStringLiteral("对不起，打印失败！\r\n可能您没有正确安装打印机！");
    // Both failures show the same text: btnPrint over the chart as information, RzBitBtn1 over the
    // table as a warning.
    QCOMPARE(m_boxes.Messages().size(), 2);
    QCOMPARE(m_boxes.Messages()[0].kind, TMsgKind::Information);
    QCOMPARE(m_boxes.Messages()[0].text, failed);
    QCOMPARE(m_boxes.Messages()[1].kind, TMsgKind::Warning);
    QCOMPARE(m_boxes.Messages()[1].text, failed);
    m_boxes.Clear();
}

void StatFormTest::savesTheChartAsBitmapAndThePageAsHtml()
{
    auto w = NewWindow();
    QString filter;
    QString proposed = m_env.folders->ProgramFile(QStringLiteral("chart"));
    // The filter is captured, and saving answers the current value of proposed, which is taken by
    // reference, so the later reassignment redirects the second save. Any other request is
    // answered with an empty name.
    TfrmFileBase::SetFileChooser([&](bool save, const QString &f, const QString &, const QString &, int &) {
        filter = f;
        return save ? proposed : QString();
    });
    w->StatAction(QStringLiteral("actZstEvenCount"))->trigger();
    Child<QToolButton>(w.get(), "RzToolButton1")->click();
    QCOMPARE(filter, QStringLiteral("位图文件(*.bmp)|*.bmp"));
    // The .bmp extension is added to the chosen name; "BM" opens every BMP file.
    QVERIFY(FileBytes(proposed + QStringLiteral(".bmp")).startsWith("BM"));

    // The page: the work file as written, GBK.
    w->StatAction(QStringLiteral("actCodeMiss"))->trigger();
    proposed = m_env.folders->ProgramFile(QStringLiteral("page"));
    Child<QPushButton>(w.get(), "btnSave")->click();
    // The saved page is the work file byte for byte, GBK as written.
    QCOMPARE(FileBytes(proposed + QStringLiteral(".htm")), FileBytes(StatWorkFile()));

    // Overwriting asks first; No keeps the file.
    FileIO::WriteBytesAtomic(proposed + QStringLiteral(".htm"), "old");
    // The queued No answers the overwrite question, so the old bytes stay and exactly one message
    // was shown.
    m_boxes.QueueAnswer(IDNO);
    Child<QPushButton>(w.get(), "btnSave")->click();
    QCOMPARE(FileBytes(proposed + QStringLiteral(".htm")), QByteArray("old"));
    QCOMPARE(m_boxes.Messages().size(), 1);
    m_boxes.Clear();
}

void StatFormTest::aDrawWrittenAfterwardsAppearsInTheNextRefresh()
{
    auto w = NewWindow();
    SetRange(w.get(), 5, 2); // 2003149 .. 2004002
    w->StatAction(QStringLiteral("actCommCodeMap"))->trigger();
    QVERIFY(!WorkPage().contains(QStringLiteral("2004002")));
    // The result is bound through placeholders; the next refresh has to read it from the database
    // rather than from anything cached when the window opened.
    QVERIFY(m_env.db->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = ?, ResultA2 = ? WHERE LotteryID = 1 AND Issue = ?"),
                          {QStringLiteral("04 09 13 17 21 26 30"), QStringLiteral("02"), QStringLiteral("2004002")}));
    Child<QPushButton>(w.get(), "btnQuery")->click();
    QVERIFY(WorkPage().contains(QStringLiteral("<td nowrap>2004002</td>")));
    QVERIFY(Child<TPageView>(w.get(), "webStat")->PlainText().contains(QStringLiteral("04 09 13 17 21 26 30 02")));
    // The miss table follows too.
    w->StatAction(QStringLiteral("actCodeMiss"))->trigger();
    QVERIFY(WorkPage().contains(QStringLiteral("<td nowrap>2004002</td>")));
}

void StatFormTest::aTableThatCannotBeBuiltIsToldAndTheWorkFileStays()
{
    auto w = NewWindow();
    SetRange(w.get(), 5, 2);
    w->StatAction(QStringLiteral("actCommCodeMap"))->trigger();
    const QByteArray shown = FileBytes(StatWorkFile());

    // "1x" is not a number, so building the table fails. The warning names the bad text, and the
    // page already written is left exactly as it was.
    QVERIFY(m_env.db->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = '04 09 1x 17 21 26 30' WHERE LotteryID = 1 "
                                         "AND Issue = '2004002'")));
    Child<QPushButton>(w.get(), "btnQuery")->click();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages()[0].kind, TMsgKind::Warning);
    QVERIFY(m_boxes.Messages()[0].text.contains(QStringLiteral("1x")));
    QCOMPARE(FileBytes(StatWorkFile()), shown);
    m_boxes.Clear();

    // A missing template: told, nothing written.
    QVERIFY(m_env.db->ExecSQL(QStringLiteral("UPDATE LotteryIssue SET ResultA1 = NULL WHERE LotteryID = 1 AND Issue = '2004002'")));
    QVERIFY(QFile::remove(StatTemplateFile()));
    w->StatAction(QStringLiteral("actMod4"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(FileBytes(StatWorkFile()), shown);
    m_boxes.Clear();
}

void StatFormTest::theThreeDimensionalViewGivesTheChartDepth_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("bars");
    QTest::newRow("trend") << QStringLiteral("btnChartZST") << false;
    QTest::newRow("histogram") << QStringLiteral("btnChartZFT") << true;
}

void StatFormTest::theThreeDimensionalViewGivesTheChartDepth()
{
    QFETCH(QString, output);
    QFETCH(bool, bars);
    auto w = NewWindow();
    // A fixed size keeps the plot large enough for the depth's room above and to the right.
    w->resize(800, 560);
    SetRange(w.get(), 5, 2); // the four drawn issues
    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    ChildOf<QToolButton>(w.get(), output)->click();
    auto *view = Child<QChartView>(w.get(), "Chart1");
    QVERIFY(ChartInView(w.get()));
    auto *button = Child<QToolButton>(w.get(), "btnChart3D");
    auto *grid = Child<QToolButton>(w.get(), "btnChartAxis");
    QCOMPARE(button->toolTip(), QStringLiteral("三维显示"));
    QVERIFY(!button->isChecked());
    const QImage flat = ChartPicture(view);

    button->click();
    QVERIFY(button->isChecked());
    const QImage deep = ChartPicture(view);
    QVERIFY(deep != flat);
    // The depth is in the picture: behind every bar a lit top and a shaded side, behind every line
    // one tinted band, each where the chart puts it.
    TChartDepth *depth = DepthOf(view);
    QVERIFY(depth);
    // Faces come in order: floor, wall, then each series' faces in the chart's series order. next
    // walks that order, and the final comparison proves no face is left unchecked.
    const QList<TChartDepth::TFace> faces = depth->Faces();
    const QRectF plot = view->chart()->plotArea();
    // The depth runs up and to the right: +x and -y in the chart's y-down coordinates.
    const QPointF back(TChartDepth::kDepth, -TChartDepth::kDepth);
    // Maps a chart point to scene coordinates and then to view pixels, and reads that pixel from
    // the 3-D picture.
    const auto seen = [&](QPointF at) { return deep.pixelColor(view->mapFromScene(view->chart()->mapToScene(at))); };
    QVERIFY(plot.top() - TChartDepth::kDepth >= 0);
    QVERIFY(faces.size() > 2);
    // The floor and the wall, then the faces of the series in the chart's order.
    qsizetype next = 2;
    int barFaces = 0;
    int bands = 0;
    for (QAbstractSeries *series : view->chart()->series()) {
        if (auto *barSeries = qobject_cast<QAbstractBarSeries *>(series)) {
            for (const QBarSet *set : barSeries->barSets())
                for (int i = 0; i < set->count(); ++i) {
                    // Only bars with a value above zero get faces, two for each: its lit top and
                    // its shaded side.
                    if (set->at(i) <= 0)
                        continue;
                    for (int side = 0; side < 2; ++side) {
                        QVERIFY(next < faces.size());
                        const TChartDepth::TFace &face = faces[next++];
                        ++barFaces;
                        const QColor color = seen(face.Shape.boundingRect().center());
                        // Within 8 per channel, so shading and antialiasing at the sampled point
                        // still pass.
                        QVERIFY2(qAbs(color.red() - face.Color.red()) < 8 && qAbs(color.green() - face.Color.green()) < 8
                                     && qAbs(color.blue() - face.Color.blue()) < 8,
                                 qPrintable(color.name() + QLatin1Char(' ') + face.Color.name()));
                    }
                }
        } else if (auto *line = qobject_cast<QXYSeries *>(series); line && line->count() > 1) {
            // Behind the middle of every segment, half way back: inside the band and tinted.
            QVERIFY(next < faces.size());
            const TChartDepth::TFace &band = faces[next++];
            ++bands;
            const QList<QPointF> points = line->points();
            for (qsizetype i = 0; i + 1 < points.size(); ++i) {
                const QPointF middle = (view->chart()->mapToPosition(points[i], line)
                                        + view->chart()->mapToPosition(points[i + 1], line)) / 2 + back / 2;
                QVERIFY(band.Shape.contains(middle));
                QVERIFY2(seen(middle) != QColor(Qt::white), qPrintable(seen(middle).name()));
            }
        }
    }
    QCOMPARE(next, faces.size());
    QVERIFY(bars ? barFaces >= 2 && bands == 0 : bands >= 1 && barFaces == 0);
    // The picture keeps the depth's room above and to the right of the plot.
    QCOMPARE(plot.right() + TChartDepth::kDepth <= view->chart()->rect().right(), true);

    // The grid button keeps working in 3-D.
    QValueAxis *values = nullptr;
    // Takes the first vertical value axis; later ones are ignored.
    for (QAbstractAxis *axis : view->chart()->axes(Qt::Vertical))
        values = values ? values : qobject_cast<QValueAxis *>(axis);
    QVERIFY(values);
    QVERIFY(values->isGridLineVisible());
    grid->click();
    QVERIFY(!values->isGridLineVisible());
    // Turning the grid off changes the 3-D picture, and turning it back on restores it exactly.
    QVERIFY(ChartPicture(view) != deep);
    grid->click();
    QVERIFY(values->isGridLineVisible());
    QCOMPARE(ChartPicture(view), deep);

    // Up again: the flat chart, pixel for pixel.
    button->click();
    QVERIFY(!button->isChecked());
    // Turning the depth off removes every face and gives back the flat picture pixel for pixel.
    QVERIFY(depth->Faces().isEmpty());
    QCOMPARE(ChartPicture(view), flat);
}

void StatFormTest::aLinesBandIsTheAreaItsSegmentsSweep_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("leftToRight");
    QTest::newRow("a few draws") << 12 << true;
    // 2000 points is more than the plot's width in pixels.
    QTest::newRow("more draws than pixels") << 2000 << true;
    QTest::newRow("a line that turns back") << 40 << false;
}

// Whatever way the band is drawn, it is the area behind the line: the union of the parallelograms
// each segment sweeps towards the back. Checked at every third pixel away from their edges.
void StatFormTest::aLinesBandIsTheAreaItsSegmentsSweep()
{
    QFETCH(int, count);
    QFETCH(bool, leftToRight);
    auto *chart = new QChart;
    auto *line = new QLineSeries;
    std::mt19937 random(7);
    QList<QPointF> values;
    for (int i = 0; i < count; ++i) {
        // Turning back: a spiral-like walk whose x goes both ways.
        const qreal x = leftToRight ? i : 20 + 15 * std::sin(i * 0.7) + i * 0.3;
        // Each y is a whole number from 0 to 7.
        values << QPointF(x, int(random() % 8));
    }
    line->replace(values);
    chart->addSeries(line);
    chart->createDefaultAxes();
    chart->legend()->hide();
    // The view takes ownership of the chart, and the chart owns the series it was given.
    QChartView view(chart);
    view.resize(760, 480);
    view.show();
    auto *depth = new TChartDepth(chart);
    depth->SetShown(true);
    QCoreApplication::processEvents();

    const QList<TChartDepth::TFace> faces = depth->Faces();
    // Floor, wall and one band for the single line.
    QCOMPARE(faces.size(), 3);
    const QPainterPath band = faces[2].Shape;
    const QPointF back(TChartDepth::kDepth, -TChartDepth::kDepth);
    // The parallelograms as their edges' lines: a point is Margin inside one when it lies at
    // least Margin inside all four edges.
    struct Quad {
        QPointF corners[4];
        QRectF box; // the corners' bounds, widened by the margin checked
    };
    QList<Quad> quads;
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        const QPointF a = chart->mapToPosition(values[i], line);
        const QPointF b = chart->mapToPosition(values[i + 1], line);
        Quad q{{a, b, b + back, a + back}, {}};
        // The cross product of the segment and the back vector. Its sign gives the winding, and
        // zero means the segment is parallel to the depth, sweeping no area, so it is skipped.
        // Example: a=(0,0), b=(10,0), back=(d,-d) gives -10d, so the corners are reversed to keep
        // the inside on the left of every edge.
        const qreal area = (b.x() - a.x()) * back.y() - (b.y() - a.y()) * back.x();
        if (qAbs(area) < 1e-6)
            continue;
        if (area < 0)
            std::reverse(std::begin(q.corners), std::end(q.corners));
        // Widened by 2, more than the 1.5 margins, so no point that either test could accept is
        // left out by the box check.
        q.box = QPolygonF({a, b, b + back, a + back}).boundingRect().adjusted(-2, -2, 2, 2);
        quads << q;
    }
    const auto within = [](const Quad &q, QPointF p, qreal margin) {
        for (int k = 0; k < 4; ++k) {
            const QPointF from = q.corners[k];
            const QPointF edge = q.corners[(k + 1) % 4] - from;
            const qreal length = std::hypot(edge.x(), edge.y());
            // Inside lies to the left of each edge, in the chart's y-down coordinates.
            const qreal side = (edge.x() * (p.y() - from.y()) - edge.y() * (p.x() - from.x())) / length;
            if (side < margin)
                return false;
        }
        return true;
    };
    int inside = 0;
    int outside = 0;
    // The scan reaches 2×kDepth above and to the right of the plot, beyond the farthest sweep, so
    // points outside the band are tested there too.
    const QRectF area = chart->plotArea().adjusted(-2, -2 * TChartDepth::kDepth, 2 * TChartDepth::kDepth, 2);
    for (qreal y = area.top(); y < area.bottom(); y += 3)
        for (qreal x = area.left(); x < area.right(); x += 3) {
            const QPointF p(x, y);
            bool surely = false;
            bool nearly = false;
            for (const Quad &q : quads) {
                if (!q.box.contains(p))
                    continue;
                // Points at least 1.5 inside some parallelogram must be in the band, and points
                // more than 1.5 outside all of them must not be. Points within 1.5 of an edge are
                // not judged, so rounding at the edges does not count.
                surely = surely || within(q, p, 1.5);
                nearly = nearly || within(q, p, -1.5);
                if (surely)
                    break;
            }
            if (surely) {
                QVERIFY2(band.contains(p), qPrintable(QStringLiteral("(%1, %2) left out").arg(x).arg(y)));
                ++inside;
            } else if (!nearly) {
                QVERIFY2(!band.contains(p), qPrintable(QStringLiteral("(%1, %2) taken in").arg(x).arg(y)));
                ++outside;
            }
        }
    // Both counts must be large, so the check cannot pass by testing next to nothing.
    QVERIFY(inside > 100 && outside > 100);
}

void StatFormTest::aReversedRangeIsToldAndTheViewStays_data()
{
    // How the statistic is asked for; the view in sight before and after.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("chart");
    QTest::newRow("a table action") << QStringLiteral("actMod4") << false;
    QTest::newRow("a chart action") << QStringLiteral("actZstOddCount") << true;
    QTest::newRow("刷 新 on a table") << QStringLiteral("btnQuery") << false;
}

void StatFormTest::aReversedRangeIsToldAndTheViewStays()
{
    QFETCH(QString, how);
    QFETCH(bool, chart);
    // As the program runs: a fault would reach the exception dialog.
    ScopedExceptionDialog faults;
    auto w = NewWindow();
    SetRange(w.get(), 5, 2); // the four drawn issues
    // A table row first shows actMod4 so that a table is in view; a chart row triggers its own
    // action.
    w->StatAction(chart ? how : QStringLiteral("actMod4"))->trigger();
    QCOMPARE(ChartInView(w.get()), chart);
    const QByteArray page = FileBytes(StatWorkFile());
    const QImage picture = ChartPicture(Child<QChartView>(w.get(), "Chart1"));
    QCOMPARE(m_boxes.Messages().size(), 0);

    // 从 2004002 到 2003149: crossed.
    SetRange(w.get(), 2, 5);
    if (how == QStringLiteral("btnQuery"))
        Child<QPushButton>(w.get(), "btnQuery")->click();
    else
        w->StatAction(how)->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖期号范围颠倒：从 2004002 期 到 2003149 期。\r\n"
                                                "请在“从”选较早的期号，在“到”选较晚的期号。"));
    QCOMPARE(faults.Messages(), QStringList());
    m_boxes.Clear();
    // The refused range leaves the work file unchanged, keeps the same view in sight, and for a
    // chart leaves it identical pixel for pixel.
    QCOMPARE(FileBytes(StatWorkFile()), page);
    QCOMPARE(ChartInView(w.get()), chart);
    if (chart)
        QCOMPARE(ChartPicture(Child<QChartView>(w.get(), "Chart1")), picture);
}

QTEST_MAIN(StatFormTest)
#include "StatFormTest.moc"
