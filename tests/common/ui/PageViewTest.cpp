// The page view offscreen: a page with tables as a grid (caption above, columns as wide as their
// texts, spans, the head rows of a long table held above it), a page without one in the browser.
#include "PageView.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

namespace {

// A statistics page of Rows draws under a head row (bold) or with every row bold.
QString DrawPage(int rows, bool allBold)
{
    QString page = QStringLiteral("<html><body><p align=\"center\"><b>开奖号码分布图</b></p><table width=\"100%\">"
                                  "<tr align=\"center\"><td nowrap><b>期号</b></td><td nowrap><b>开奖结果</b></td>");
    for (int n = 1; n <= 30; ++n)
        page += QStringLiteral("<td><b>%1</b></td>").arg(n, 2, 10, QLatin1Char('0'));
    page += QStringLiteral("</tr>\r\n");
    for (int r = 0; r < rows; ++r) {
        const QString b = allBold ? QStringLiteral("<b>") : QString();
        page += QStringLiteral("<tr align=\"center\"><td nowrap>%1%2</td><td nowrap>%1%3</td>")
                    .arg(b)
                    .arg(2026001 + r)
                    .arg(QStringLiteral("01 02 03 04 05 06 07 08"));
        for (int n = 1; n <= 30; ++n)
            page += (n == r % 30 + 1) ? QStringLiteral("<td>%1<font color=\"#FF0000\">●</font></td>").arg(b)
                                      : QStringLiteral("<td>%1&nbsp;</td>").arg(b);
        page += QStringLiteral("</tr>\r\n");
    }
    page += QStringLiteral("<tr><td colspan=\"2\">基码出号次数</td></tr></table></body></html>");
    return page;
}

// A table of Rows issues over Columns columns under a bold head row, without any spanning cell.
QString IssuePage(int rows, int columns)
{
    QString page = QStringLiteral("<html><body><table><tr><td nowrap><b>期号</b></td>");
    for (int c = 1; c < columns; ++c)
        page += QStringLiteral("<td nowrap><b>第%1项</b></td>").arg(c);
    page += QStringLiteral("</tr>\r\n");
    for (int r = 0; r < rows; ++r) {
        page += QStringLiteral("<tr><td nowrap>%1</td>").arg(2026001 + r);
        for (int c = 1; c < columns; ++c)
            page += QStringLiteral("<td>%1</td>").arg((r * c) % 97);
        page += QStringLiteral("</tr>\r\n");
    }
    return page + QStringLiteral("</table></body></html>");
}

} // namespace

class PageViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTableReadsAtTheOpeningSize();
    void aLongTableHoldsItsHeadInSight();
    void rowsThatAllReadLikeHeadsStayInTheTable();
    void aWideTableKeepsItsIssueInSightSideways();
    void theLeadingColumnsStayOnlyWhereTheyHelp_data();
    void theLeadingColumnsStayOnlyWhereTheyHelp();
    void aPageWithoutTablesGoesToTheBrowser();
    void aLongTablePrintsSheetBySheet();
    void theGridModelsKeepTheModelContract();
};

void PageViewTest::aTableReadsAtTheOpeningSize()
{
    TPageView view;
    view.resize(437, 404);
    view.show();
    view.SetHtml(DrawPage(10, false));
    QVERIFY(view.GridShown());
    QVERIFY(view.Caption()->isVisible());
    QCOMPARE(view.Caption()->text(), QStringLiteral("<p align=\"center\"><b>开奖号码分布图</b></p>"));
    QTableView *table = view.Table();
    const QFontMetrics fm(table->font());
    for (int c : {0, 1}) {
        const QModelIndex cell = table->model()->index(1, c);
        QVERIFY(table->visualRect(cell).width() > fm.horizontalAdvance(cell.data().toString()));
        QVERIFY(table->visualRect(cell).height() < 2 * fm.lineSpacing());
    }
    // Wider than the view: it scrolls instead of squeezing.
    QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    // The closing row's caption over both leading columns.
    QCOMPARE(table->columnSpan(11, 0), 2);
    QVERIFY(view.PlainText().startsWith(QStringLiteral("开奖号码分布图\n期号\t开奖结果\t01")));
    // Short: no head held.
    QVERIFY(!view.HeadTable()->isVisibleTo(&view));
}

void PageViewTest::aLongTableHoldsItsHeadInSight()
{
    TPageView view;
    view.resize(437, 404);
    view.show();
    view.SetHtml(DrawPage(200, false));
    QTableView *head = view.HeadTable();
    QVERIFY(head->isVisibleTo(&view));
    QCOMPARE(head->model()->rowCount(), 1);
    QCOMPARE(head->model()->index(0, 0).data().toString(), QStringLiteral("期号"));
    QVERIFY(view.Table()->isRowHidden(0));
    QVERIFY(!view.Table()->isRowHidden(1));
    // Sideways the head goes with the table.
    view.Table()->horizontalScrollBar()->setValue(120);
    QCOMPARE(head->horizontalScrollBar()->value(), 120);
    QCOMPARE(head->columnWidth(5), view.Table()->columnWidth(5));

    // A short page afterwards brings its head row back into the table.
    view.SetHtml(DrawPage(5, false));
    QVERIFY(!head->isVisibleTo(&view));
    QVERIFY(!view.Table()->isRowHidden(0));
}

void PageViewTest::rowsThatAllReadLikeHeadsStayInTheTable()
{
    TPageView view;
    view.show();
    view.SetHtml(DrawPage(200, true));
    QVERIFY(!view.HeadTable()->isVisibleTo(&view));
    QVERIFY(!view.Table()->isRowHidden(0));
}

void PageViewTest::aWideTableKeepsItsIssueInSightSideways()
{
    TPageView view;
    view.resize(640, 404);
    view.show();
    view.SetHtml(DrawPage(200, false));
    QTableView *table = view.Table();
    QTableView *frozen = view.FrozenTable();
    QCoreApplication::processEvents();
    // The closing row's caption spans the issue and the draw, so both stay.
    QCOMPARE(view.FrozenColumns(), 2);
    QVERIFY(frozen->isVisibleTo(&view));
    QVERIFY(view.FrozenHead()->isVisibleTo(&view));
    const int width = table->columnWidth(0) + table->columnWidth(1);
    QCOMPARE(frozen->geometry(), QRect(table->frameWidth(), table->frameWidth(), width, table->viewport()->height()));

    // The table's own picture of its first columns, some way down, before it scrolls sideways.
    table->verticalScrollBar()->setValue(300);
    const QRect block(table->viewport()->mapTo(&view, QPoint(0, 0)), QSize(width, table->viewport()->height()));
    const QRect headBlock(view.HeadTable()->viewport()->mapTo(&view, QPoint(0, 0)),
                          QSize(width, view.HeadTable()->viewport()->height()));
    frozen->hide();
    view.FrozenHead()->hide();
    const QImage unscrolled = view.grab().toImage();
    frozen->show();
    view.FrozenHead()->show();
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    const QImage scrolled = view.grab().toImage();
    // Scrolled to the far right, the issues and draws of the rows in sight and their head are still
    // there, pixel for pixel; the rest moved.
    QCOMPARE(scrolled.copy(block), unscrolled.copy(block));
    QCOMPARE(scrolled.copy(headBlock), unscrolled.copy(headBlock));
    const QRect rest(block.topRight() + QPoint(1, 0), QSize(table->viewport()->width() - width, block.height()));
    QVERIFY(scrolled.copy(rest) != unscrolled.copy(rest));

    // The frozen rows follow the table down, and the table follows a wheel over them.
    table->verticalScrollBar()->setValue(900);
    QCOMPARE(frozen->verticalScrollBar()->value(), 900);
    QCOMPARE(frozen->rowAt(0), table->rowAt(0));
    frozen->verticalScrollBar()->setValue(600);
    QCOMPARE(table->verticalScrollBar()->value(), 600);

    // A cell the keyboard goes to comes out from under them.
    const QModelIndex third = table->model()->index(table->rowAt(10), 2);
    table->setCurrentIndex(third);
    table->scrollTo(third);
    QVERIFY(table->visualRect(third).left() >= width);
    QVERIFY(table->visualRect(third).right() <= table->viewport()->width());
}

void PageViewTest::theLeadingColumnsStayOnlyWhereTheyHelp_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns"); // leading columns that stay
    QTest::addColumn<bool>("shown");
    QTest::newRow("no span: the issue alone") << IssuePage(60, 30) << 437 << 1 << true;
    QTest::newRow("a short table scrolls sideways too") << IssuePage(5, 30) << 437 << 1 << true;
    QTest::newRow("issue and draw over half the view") << DrawPage(60, false) << 360 << 2 << true;
    QTest::newRow("issue and draw over two thirds of the view") << DrawPage(60, false) << 260 << 2 << false;
    QTest::newRow("a table that fits does not scroll") << IssuePage(60, 3) << 437 << 1 << false;
    QTest::newRow("one column") << IssuePage(60, 1) << 437 << 0 << false;
    QTest::newRow("a page without a table") << QStringLiteral("<html><body><p>没有统计数据</p></body></html>") << 437 << 0
                                            << false;
}

void PageViewTest::theLeadingColumnsStayOnlyWhereTheyHelp()
{
    QFETCH(QString, page);
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(bool, shown);
    TPageView view;
    view.resize(width, 404);
    view.show();
    // After a wide page, so nothing of it is left over.
    view.SetHtml(DrawPage(60, false));
    view.resize(900, 404);
    QCoreApplication::processEvents();
    QVERIFY(view.FrozenTable()->isVisibleTo(&view));
    view.resize(width, 404);
    view.SetHtml(page);
    QCoreApplication::processEvents();
    QCOMPARE(view.FrozenColumns(), columns);
    QCOMPARE(view.FrozenTable()->isVisibleTo(&view), shown);
    if (shown) {
        int frozenWidth = 0;
        for (int c = 0; c < columns; ++c)
            frozenWidth += view.Table()->columnWidth(c);
        QCOMPARE(view.FrozenTable()->width(), frozenWidth);
        for (int c = 0; c < view.Table()->model()->columnCount(); ++c)
            QCOMPARE(view.FrozenTable()->isColumnHidden(c), c >= columns);
        // The head row of the page before is back among the rows.
        QCOMPARE(view.FrozenTable()->isRowHidden(0), view.Table()->isRowHidden(0));
    }
}

void PageViewTest::aPageWithoutTablesGoesToTheBrowser()
{
    TPageView view;
    view.show();
    view.SetHtml(QStringLiteral("<html><body><p>没有统计数据</p></body></html>"));
    QVERIFY(!view.GridShown());
    QCOMPARE(view.PlainText(), QStringLiteral("没有统计数据"));
    view.Clear();
    QVERIFY(view.PlainText().isEmpty());
    QVERIFY(view.Html().isEmpty());
}

// Two thousand draws print on many sheets at once, each sheet under the head row.
void PageViewTest::aLongTablePrintsSheetBySheet()
{
    TPageView view;
    view.show();
    view.SetHtml(DrawPage(2000, false));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter pdf(file);
        QVERIFY(view.Print(&pdf));
    }
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const qsizetype sheets = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ");
    QVERIFY2(sheets > 20, QByteArray::number(sheets).constData());
}

void PageViewTest::theGridModelsKeepTheModelContract()
{
    TPageView view;
    view.resize(437, 404);
    view.show();
    // The table's model and the held head's, watched through page after page (each one resets them).
    QAbstractItemModelTester table(view.Table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester head(view.HeadTable()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString pages[] = {DrawPage(10, false), DrawPage(200, false), IssuePage(300, 40),
                             QStringLiteral("<html><body><p>没有统计数据</p></body></html>"), DrawPage(200, true)};
    for (const QString &page : pages) {
        view.SetHtml(page);
        if (QTest::currentTestFailed())
            return;
    }
    view.Clear();
    QCOMPARE(view.Table()->model()->rowCount(), 0);
}

QTEST_MAIN(PageViewTest)
#include "PageViewTest.moc"
