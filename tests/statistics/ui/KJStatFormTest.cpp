// The draw-statistics window offscreen over the fixture draws: its group bar, statistics that fail
// with the reason, the modal window of the condition windows, and the web pages with their pictures.
#include "FileIO.h"
#include "ScopedExceptionDialog.h"
#include "StatWindowFixture.h"
#include "KJStatForm.h"
#include "ModalDialogs.h"
#include "StatActions.h"
#include "StatPage.h"
#include "StatWebPages.h"
#include "StrConv.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include "PageView.h"
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QByteArray FileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString FileText(const QString &name)
{
    return TextCodec::DecodeGbk(FileBytes(name));
}

// The window with what a test looks at, and one table made to fail.
class TestKJStat : public TfrmKJStat
{
public:
    using TfrmKJStat::TfrmKJStat;
    int StatId() const { return FStatId; }
    QString Caption() const { return FCaption; }
    int OutputMode() const { return FOutputMode; }
    int FailingId = -1;

protected:
    void BuildRows(int Id, THtmlRows &rows) override
    {
        if (Id == FailingId)
            throw EConvertError(QStringLiteral("0x"));
        TfrmKJStat::BuildRows(Id, rows);
    }
};

// The title of a page.
QString Title(const QString &page)
{
    return page.section(QStringLiteral("<title>"), 1).section(QStringLiteral("</title>"), 0, 0);
}

} // namespace

class KJStatFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theGroupBarListsTheTablesAndCharts();
    void drawTablesReadAtTheOpeningSize_data();
    void drawTablesReadAtTheOpeningSize();
    void theOpeningPageKeepsItsIssueAndDrawInSightSideways();
    void aFailingStatisticLeavesThePageAsItWas();
    void showStatModalOpensOnTheTaggedTable_data();
    void showStatModalOpensOnTheTaggedTable();
    void webPagesOnePerActionAndTheUsersViewAfterwards();
    void aStatisticThatFailsWritesNoPageAndIsNamed();
    void aFolderThatCannotBeMadeIsTold();
    void aReversedRangeIsToldAndWritesNoPage();

private:
    std::unique_ptr<TestKJStat> NewWindow()
    {
        auto w = std::make_unique<TestKJStat>();
        w->show();
        return w;
    }
    static QComboBox *Box(QWidget *w, const char *name) { return ChildOf<QComboBox>(w, QString::fromLatin1(name)); }
    static QPair<int, int> Range(QWidget *w)
    {
        return {Box(w, "cbxIssueMin")->currentIndex(), Box(w, "cbxIssueMax")->currentIndex()};
    }
    static void SetRange(QWidget *w, int min, int max)
    {
        Box(w, "cbxIssueMin")->setCurrentIndex(min);
        Box(w, "cbxIssueMax")->setCurrentIndex(max);
    }
    QString Folder() const { return m_env.folders->AccountFile(QStringLiteral("Soft/www/")); }

    StatWindowFixture m_env;
    ScopedMessageBoxes m_boxes;
};

void KJStatFormTest::init()
{
    const QString error = m_env.SetUp();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_boxes.Clear();
}

void KJStatFormTest::cleanup()
{
    m_env.TearDown();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void KJStatFormTest::theGroupBarListsTheTablesAndCharts()
{
    auto w = NewWindow();
    QCOMPARE(ChildOf<QLabel>(w.get(), QStringLiteral("Label9"))->text(), QStringLiteral("开奖数据分析"));
    QVERIFY(ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->isVisible());
    auto *bar = ChildOf<QToolBox>(w.get(), QStringLiteral("RzGroupBar1"));
    QStringList groups;
    for (int g = 0; g < bar->count(); ++g) {
        QStringList items;
        for (QAction *item : w->GroupItems(g))
            items << QStringLiteral("%1 %2").arg(item->text()).arg(item->data().toInt());
        groups << bar->widget(g)->objectName() + u' ' + bar->itemText(g) + u':' + items.join(u',');
    }
    QCOMPARE(groups.join(u'|'),
             QStringLiteral("RzGroup1 常规数据分析:开奖号码分布图 5,澜岳中奖号码分布图 6,号码个数统计 1,连号个数统计 2,"
                            "号码和值统计 3,其他常规项目统计 4|"
                            "RzGroup2 历史数据统计:号码遗漏值表 10,遗传号码与遗漏总值表 11,号码生克关系表 12,"
                            "同出号码统计表 13,号码跟随统计 31|"
                            "RzGroup3 走势图分析:奇号个数走势图 10001,偶号个数走势图 10002,质号个数走势图 10003,"
                            "大号个数走势图 10004,小号个数走势图 10005|"
                            "RzGroup4 余数统计:除3余数表 23,除4余数表 24,除5余数表 25,除6余数表 26,除7余数表 27,"
                            "除8余数表 28,除9余数表 29"));
    QCOMPARE(bar->currentIndex(), 1);
    // The window keeps the whole action list.
    QCOMPARE(w->StatActions().size(), 56);

    // An item of the bar shows its statistic.
    auto *item = bar->widget(3)->findChildren<QToolButton *>().at(1);
    item->click();
    QCOMPARE(w->StatId(), 24);
    QVERIFY(FileText(StatWorkFile()).contains(QStringLiteral("<b>除4余数表</b>")));
    QCOMPARE(ChildOf<QLabel>(w.get(), QStringLiteral("lblInfo"))->text(), QStringLiteral("感谢您使用澜岳软件！"));
}

void KJStatFormTest::drawTablesReadAtTheOpeningSize_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("开奖号码分布图") << QStringLiteral("actCommCodeMap");
    QTest::newRow("号码遗漏值表") << QStringLiteral("actCodeMiss");
    QTest::newRow("除3余数表") << QStringLiteral("actMod3");
    QTest::newRow("号码个数统计") << QStringLiteral("actCommCodeCount");
}

// At the size the window opens with, the first issue of a table and its draw each stand on one
// line, and a table wider than the window scrolls instead of squeezing its columns.
void KJStatFormTest::drawTablesReadAtTheOpeningSize()
{
    QFETCH(QString, action);
    auto w = NewWindow();
    QCOMPARE(w->size(), QSize(663, 461));
    SetRange(w.get(), Box(w.get(), "cbxIssueMin")->count() - 1, 0);
    w->StatAction(action)->trigger();
    auto *view = ChildOf<TPageView>(w.get(), QStringLiteral("webStat"));
    QVERIFY(view->GridShown());
    QVERIFY(view->Caption()->isVisibleTo(w.get()));
    QTableView *table = view->Table();
    QAbstractItemModel *model = table->model();
    QModelIndex issue;
    for (int r = 0; r < model->rowCount() && !issue.isValid(); ++r)
        for (int c = 0; c < model->columnCount() && !issue.isValid(); ++c)
            if (QRegularExpression(QStringLiteral("^20\\d{5}$")).match(model->index(r, c).data().toString()).hasMatch())
                issue = model->index(r, c);
    QVERIFY(issue.isValid());
    const QModelIndex draw = issue.siblingAtColumn(issue.column() + 1);
    QVERIFY(draw.data().toString().contains(u' '));
    const QFontMetrics fm(table->font());
    for (const QModelIndex &index : {issue, draw}) {
        const QRect cell = table->visualRect(index);
        const QString text = index.data().toString();
        QVERIFY2(cell.width() > fm.horizontalAdvance(text), qPrintable(text));
        QVERIFY2(cell.height() < 2 * fm.lineSpacing(), qPrintable(text)); // one text line
    }
    int wanted = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        wanted += table->columnWidth(c);
    if (wanted <= table->viewport()->width())
        return;
    QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    // Scrolled sideways, the issue stays in sight at the left.
    QVERIFY(view->FrozenColumns() > issue.column());
    QVERIFY(view->FrozenTable()->isVisibleTo(w.get()));
}

// As the main window opens the window: its first statistic, 开奖号码分布图, made while it is hidden,
// then shown at its opening size. Scrolled sideways the issue and the draw stay in sight at the
// left, also where the screen's resolution makes the window's 9-point text larger (11 points: a
// screen of 120 dpi).
void KJStatFormTest::theOpeningPageKeepsItsIssueAndDrawInSightSideways()
{
    for (const int points : {9, 11}) {
        auto w = std::make_unique<TestKJStat>();
        QFont font = w->font();
        font.setPointSize(points);
        w->setFont(font);
        w->GroupItems(0).first()->trigger();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto *view = ChildOf<TPageView>(w.get(), QStringLiteral("webStat"));
        QTableView *table = view->Table();
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("开奖结果"));
        QCOMPARE(view->FrozenColumns(), 2);
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QVERIFY(table->horizontalScrollBar()->value() > 0);
        QVERIFY2(view->FrozenTable()->isVisibleTo(w.get()), qPrintable(QString::number(points)));
        QCOMPARE(view->FrozenTable()->width(), table->columnWidth(0) + table->columnWidth(1));
    }
}

void KJStatFormTest::aFailingStatisticLeavesThePageAsItWas()
{
    auto w = NewWindow();
    w->StatAction(QStringLiteral("actMod3"))->trigger();
    const QByteArray shown = FileBytes(StatWorkFile());
    const QString shownText = ChildOf<TPageView>(w.get(), QStringLiteral("webStat"))->PlainText();
    ChildOf<QLabel>(w.get(), QStringLiteral("lblInfo"))->clear();

    w->FailingId = 13;
    w->StatAction(QStringLiteral("actContempProbality"))->trigger();
    // The page and the info line stay, and a warning says why and that the page is the one before.
    QCOMPARE(FileBytes(StatWorkFile()), shown);
    QCOMPARE(ChildOf<TPageView>(w.get(), QStringLiteral("webStat"))->PlainText(), shownText);
    QCOMPARE(ChildOf<QLabel>(w.get(), QStringLiteral("lblInfo"))->text(), QString());
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，“同出号码统计表”统计出错，窗口中仍是之前的统计：\r\n'0x' 不是有效的整数"));
    m_boxes.Clear();

    // A missing template fails the same way, and names the file.
    const QString statTemplate = m_env.folders->ProgramFile(QStringLiteral("Soft/StatMod.htm"));
    QFile::remove(statTemplate);
    w->FailingId = -1;
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnQuery"))->click();
    QCOMPARE(FileBytes(StatWorkFile()), shown);
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY2(m_boxes.LastText().startsWith(QStringLiteral("对不起，“同出号码统计表”统计出错，窗口中仍是之前的统计：\r\n"))
                 && m_boxes.LastText().contains(QStringLiteral("StatMod.htm")),
             qPrintable(m_boxes.LastText()));
    m_boxes.Clear();
}

void KJStatFormTest::showStatModalOpensOnTheTaggedTable_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("caption");
    QTest::newRow("生克") << 12 << QStringLiteral("号码生克关系表");
    QTest::newRow("同出") << 13 << QStringLiteral("同出号码统计表");
}

void KJStatFormTest::showStatModalOpensOnTheTaggedTable()
{
    QFETCH(int, tag);
    QFETCH(QString, caption);
    QString shown;
    bool modal = false;
    WhenModal<TfrmKJStat>([&](TfrmKJStat *w) {
        modal = w->isModal();
        shown = ChildOf<TPageView>(w, QStringLiteral("webStat"))->PlainText();
        w->close();
    });
    TfrmKJStat::ShowStatModal(tag);
    QVERIFY(modal);
    QVERIFY(shown.contains(caption));
    QVERIFY(FileText(StatWorkFile()).contains(QStringLiteral("<b>") + caption + QStringLiteral("</b>")));
    // Freed once it closed.
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TfrmKJStat *>(top));
}

void KJStatFormTest::webPagesOnePerActionAndTheUsersViewAfterwards()
{
    auto w = NewWindow();
    // The user's view: the newest issues, 除5余数表 in the value-table mode.
    SetRange(w.get(), 3, 0); // 2004001 .. 2099002
    w->StatAction(QStringLiteral("actMod5"))->trigger();
    ChildOf<QAbstractButton>(w.get(), QStringLiteral("btnHtmlTable"))->click();
    QCOMPARE(w->OutputMode(), 2);
    QVERIFY(!QDir(Folder()).exists());

    ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->click();

    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages()[0].kind, TMsgKind::Information);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：56\r\n保存路径：") + Folder());
    m_boxes.Clear();

    // A page per action, a picture per chart action.
    const QList<QAction *> &actions = w->StatActions();
    const QString chartTemplate = FileText(m_env.folders->ProgramFile(QStringLiteral("Soft/ZAV.htm")));
    for (int n = 0; n < actions.size(); ++n) {
        const QString page = Folder() + QStringLiteral("qz%1.htm").arg(n);
        const QString picture = Folder() + QStringLiteral("pic/qz%1.png").arg(n);
        QVERIFY2(QFile::exists(page), qPrintable(page));
        const bool chart = n >= 8 && n <= 41;
        QCOMPARE(actions[n]->data().toInt() >= kFirstChartId, chart);
        QCOMPARE(QFile::exists(picture), chart);
        if (chart) {
            QVERIFY(FileBytes(picture).startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(FileText(page), BuildChartPage(chartTemplate, actions[n]->text(), WebPictureName(n)));
        } else if (!actions[n]->text().isEmpty()) {
            QVERIFY2(FileText(page).contains(QStringLiteral("<b>") + actions[n]->text() + QStringLiteral("</b>")),
                     qPrintable(page));
        }
    }
    QCOMPARE(QDir(Folder() + QStringLiteral("pic")).entryList(QDir::Files).size(), 34);
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 56);

    // The table pages are made from the web pages' template until the range keys' refresh brings
    // the window's own back.
    const QString webTitle = Title(FileText(m_env.folders->ProgramFile(QStringLiteral("Soft/qz.htm"))));
    const QString ownTitle = Title(FileText(m_env.folders->ProgramFile(QStringLiteral("Soft/StatMod.htm"))));
    QVERIFY(webTitle != ownTitle);
    QCOMPARE(Title(FileText(Folder() + QStringLiteral("qz0.htm"))), webTitle);
    QCOMPARE(Title(FileText(Folder() + QStringLiteral("qz50.htm"))), webTitle);
    QCOMPARE(Title(FileText(Folder() + QStringLiteral("qz51.htm"))), ownTitle);
    QCOMPARE(Title(FileText(Folder() + QStringLiteral("qz55.htm"))), ownTitle);

    // The range keys move the range for their own pages: F9 cannot go newer, F10 goes one older.
    const QString f9 = FileText(Folder() + QStringLiteral("qz53.htm"));
    const QString f10 = FileText(Folder() + QStringLiteral("qz54.htm"));
    QVERIFY(f9.contains(QStringLiteral("<td nowrap>2004001")) && !f9.contains(QStringLiteral("<td nowrap>2003150")));
    QVERIFY(f10.contains(QStringLiteral("<td nowrap>2003150")));

    // Afterwards: the user's range, statistic and mode; the last page was made over that range.
    QCOMPARE(Range(w.get()), qMakePair(3, 0));
    QCOMPARE(w->StatId(), 25);
    QCOMPARE(w->Caption(), QStringLiteral("除5余数表"));
    QCOMPARE(w->OutputMode(), 2);
    QVERIFY(FileText(StatWorkFile()).contains(QStringLiteral("<b>除5余数表</b>")));
    w->StatAction(QStringLiteral("actFollow"))->trigger();
    QCOMPARE(FileBytes(Folder() + QStringLiteral("qz55.htm")), FileBytes(StatWorkFile()));

    // The pictures are trend charts although the user's mode was the value table.
    ChildOf<QAbstractButton>(w.get(), QStringLiteral("btnChartZST"))->click();
    w->StatAction(QStringLiteral("actZstOddCount"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QByteArray trend;
    QBuffer buffer(&trend);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(ChildOf<QChartView>(w.get(), QStringLiteral("Chart1"))->grab().save(&buffer, "PNG"));
    QCOMPARE(FileBytes(Folder() + QStringLiteral("pic/qz8.png")), trend);

    // A second run replaces the pages.
    QFile::remove(Folder() + QStringLiteral("qz3.htm"));
    QString folder;
    QCOMPARE(w->BuildWebPages(folder), 56);
    QCOMPARE(folder, Folder());
    QVERIFY(QFile::exists(Folder() + QStringLiteral("qz3.htm")));
    QVERIFY(w->FailedPages().isEmpty());
}

void KJStatFormTest::aStatisticThatFailsWritesNoPageAndIsNamed()
{
    auto w = NewWindow();
    // Four issues, so that F12's page does not cross two (that page fails on its own).
    SetRange(w.get(), 5, 2);
    w->StatAction(QStringLiteral("actMod3"))->trigger();
    w->FailingId = 13;
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->click();

    QCOMPARE(m_boxes.Messages().size(), 2);
    QCOMPARE(m_boxes.Messages()[0].text,
             QStringLiteral("恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：55\r\n保存路径：") + Folder());
    QCOMPARE(m_boxes.Messages()[1].kind, TMsgKind::Warning);
    QCOMPARE(m_boxes.Messages()[1].text, QStringLiteral("以下统计出错，未生成网页：\r\nqz49.htm（同出号码统计表）"));
    m_boxes.Clear();
    QVERIFY(!QFile::exists(Folder() + QStringLiteral("qz49.htm")));
    QVERIFY(QFile::exists(Folder() + QStringLiteral("qz48.htm")));
    QVERIFY(QFile::exists(Folder() + QStringLiteral("qz50.htm")));
    QCOMPARE(w->FailedPages(), QStringList{QStringLiteral("qz49.htm（同出号码统计表）")});
    QCOMPARE(w->StatId(), 23);
}

void KJStatFormTest::aFolderThatCannotBeMadeIsTold()
{
    auto w = NewWindow();
    w->StatAction(QStringLiteral("actMod3"))->trigger();
    const auto range = Range(w.get());
    // A file where the folder should be.
    FileIO::WriteBytesAtomic(m_env.folders->AccountFile(QStringLiteral("Soft/www")), "x");
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->click();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages()[0].kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(Range(w.get()), range);
    QCOMPARE(w->StatId(), 23);
}

void KJStatFormTest::aReversedRangeIsToldAndWritesNoPage()
{
    ScopedExceptionDialog faults;
    auto w = NewWindow();
    w->StatAction(QStringLiteral("actMod3"))->trigger();
    const QByteArray page = FileBytes(StatWorkFile());
    const QString told = QStringLiteral("开奖期号范围颠倒：从 2004002 期 到 2003149 期。\r\n"
                                        "请在“从”选较早的期号，在“到”选较晚的期号。");

    // The window swallows a statistic that fails, but tells a reversed range.
    SetRange(w.get(), 2, 5);
    w->StatAction(QStringLiteral("actMod4"))->trigger();
    QCOMPARE(m_boxes.Texts(), told);
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(FileBytes(StatWorkFile()), page);
    // No web page is made from it.
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->click();
    QCOMPARE(m_boxes.Texts(), told);
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QVERIFY(!QDir(Folder()).exists());

    // Two neighbouring issues: F12's page crosses them and is named among the failed, once.
    SetRange(w.get(), 3, 2);
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnCreateWWW"))->click();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：55\r\n保存路径：") + Folder()
                                  + QStringLiteral("|以下统计出错，未生成网页：\r\nqz51.htm"));
    m_boxes.Clear();
    QVERIFY(!QFile::exists(Folder() + QStringLiteral("qz51.htm")));
    QCOMPARE(Range(w.get()), qMakePair(3, 2));
    QCOMPARE(faults.Messages(), QStringList());
}

QTEST_MAIN(KJStatFormTest)
#include "KJStatFormTest.moc"
