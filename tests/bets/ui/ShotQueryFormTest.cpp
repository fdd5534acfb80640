// "中奖查询" driven through its controls on a fixture draw database and a small current bet file,
// on a 1024 × 600 screen with fonts at 96 and at 144 dpi (the test runs once for each).
#include "AppGlobals.h"
#include "CancelProgress.h"
#include "ChipResult.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "LotteryDataForm.h"
#include "ModalDialogs.h"
#include "ProgressForm.h"
#include "ShotQueryForm.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WindowFit.h"
#include "dmLottery.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const QString kSection = QStringLiteral("frmShotQuery");
const QString kDraw2003149 = QStringLiteral("01 02 03 04 05 06 07 + 08");
// The summary's first line for that draw.
const QString kLine2003149 = QStringLiteral("第2003149期开奖号码：01 02 03 04 05 06 07 + 08\r\n");

// A bet of 7 numbers with Hits of 01..07, 08 when Special, the rest from 09 on.
QString BetWith(int hits, bool special)
{
    QStringList numbers;
    for (int n = 1; n <= hits; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    if (special)
        numbers << QStringLiteral("08");
    for (int n = 9; numbers.size() < 7; ++n)
        numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return numbers.join(u' ');
}

QStringList GridRows(const QTableView *grid)
{
    QStringList rows;
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->data(m->index(r, c)).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class ShotQueryFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void queryFillsTheGridAndSavesInTheGridsOrder();
    void aNamedGradeListsOnlyItsWinners();
    void cancelKeepsTheRowsFound();
    void opensOnTheChosenIssuesDraw();
    void reopeningNamesTheIssueOfTheLastDraw();
    void typedDrawsNameTheirIssueOrNone();
    void drawsFromTheIssueBoxAndTheRecordsWindow();
    void withoutBetsOrGradesItSaysSo();
    void aDrawNotGivenIsNamedAndListsNothing();
    void eachLotteryQueriesItsOwnDraw();
    void theWindowKeepsToTheScreenAfterAQuery();

private:
    std::unique_ptr<TfrmShotQuery> NewWindow()
    {
        auto w = std::make_unique<TfrmShotQuery>();
        w->show();
        return w;
    }
    // Lotteries of 8 a bet with a special number (as 玩法编辑 makes them) and of 10 a bet (as the
    // database may hold them), with grades and without draws.
    void AddLotteries()
    {
        QVERIFY(m_db->conShare.ExecScript(QStringLiteral(
            "INSERT INTO LotteryRule VALUES (1002, '特别40选8', 1, 40, 8, 8, 1, 0);"
            "INSERT INTO LotteryInfo VALUES (100002, '特别40选8', 1, NULL, 1002, 0, 1002, 1);"
            "INSERT INTO LotteryRule VALUES (1003, '60选10', 1, 60, 10, 10, 0, 0);"
            "INSERT INTO LotteryInfo VALUES (100003, '60选10', 1, NULL, 1003, 0, 1003, 1);"
            "INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, ShotTypeA, GradeBounsMemo, GradeBouns) "
            "VALUES (1002, 1, '一等奖', '', '8+0|8+1', '', 3000), (1002, 2, '二等奖', '', '7+1', '', 500), "
            "(1002, 3, '三等奖', '', '7+0', '', 50), (1002, 4, '四等奖', '', '6+1', '', 20), "
            "(1002, 5, '五等奖', '', '6+0', '', 5), "
            "(1003, 1, '一等奖', '', '10', '', 0), (1003, 2, '二等奖', '', '9', '', 100);")));
    }
    void WriteCurrent(const QStringList &bets) { QVERIFY(TChipResult::WriteBinaryList(AppSession().WorkFiles[wfCurTZ], bets, AppSession().Lottery)); }
    void SelectIssue(QWidget *w, const QString &issue)
    {
        auto *box = ChildOf<QComboBox>(w, QStringLiteral("cbxIssue"));
        box->setCurrentIndex(box->findText(issue));
    }
    void Query(QWidget *w) { ChildOf<QPushButton>(w, QStringLiteral("btnQuery"))->click(); }
    static QComboBox *IssueBox(QWidget *w) { return ChildOf<QComboBox>(w, QStringLiteral("cbxIssue")); }
    // Picks the numbers of Draw ("01 05 … + 08") in the draw boxes one by one, as a user does.
    static void TypeDraw(QWidget *w, const QString &draw)
    {
        const QStringList numbers = QString(draw).remove(QStringLiteral("+ ")).split(u' ');
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            auto *box = ChildOf<QComboBox>(w, QStringLiteral("cbxChip%1").arg(i + 1));
            box->setCurrentIndex(box->findText(numbers[i]));
        }
    }
    // A click on a column's title, scrolled into sight first as the user scrolls to it.
    static void ClickTitle(QTableView *grid, int column)
    {
        QHeaderView *header = grid->horizontalHeader();
        QScrollBar *bar = grid->horizontalScrollBar();
        while (header->sectionViewportPosition(column) + header->sectionSize(column) > header->viewport()->width()
               && bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    }
    // The file name "保存结果" proposes; the save is then cancelled.
    static QString ProposedName(QWidget *w)
    {
        QString proposed;
        TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &name, int &) {
            proposed = name;
            return QString();
        });
        ChildOf<QPushButton>(w, QStringLiteral("btnSave"))->click();
        TfrmFileBase::SetFileChooser({});
        return proposed;
    }

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
    std::unique_ptr<TdmLottery> m_db;
};

void ShotQueryFormTest::init()
{
    QFile::remove(TdmLottery::DatabaseFileName());
    QFile::remove(m_folders.IniFile());
    LoadProgramSettings();
    CreateDatabaseWithoutHistory();
    m_db = std::make_unique<TdmLottery>();
    const QString error = LoadFixtureDraws(*m_db);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    dmLottery = m_db.get();
    ResetAppSession();
    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().Issue = QStringLiteral("2004001");
    AppSession().WorkFiles[wfCurTZ] = m_folders.ProgramFile(QStringLiteral("~CurTZ.vqm"));
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    m_boxes.Clear();
}

void ShotQueryFormTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    FreeProgramSettings();
    DeleteTempFiles();
}

void ShotQueryFormTest::queryFillsTheGridAndSavesInTheGridsOrder()
{
    WriteCurrent({BetWith(5, true), BetWith(3, false), BetWith(4, false), BetWith(7, false), BetWith(5, false)});
    auto w = NewWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("中奖查询"));
    auto *grades = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxFW"));
    QCOMPARE(grades->count(), 8);
    QCOMPARE(grades->currentText(), QStringLiteral("所有奖项"));
    QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxIssue"))->currentText(), QStringLiteral("2004001"));
    auto *grid = ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 0);
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"注号", "投注结果", "中奖类型", "中奖金额"}));

    SelectIssue(w.get(), QStringLiteral("2003149"));
    QCOMPARE(w->GetDrawText(), kDraw2003149);
    Query(w.get());
    const QString summary = kLine2003149 + QStringLiteral("本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n四等奖  1 个，共 200 元\r\n"
                                                          "五等奖  1 个，共 50 元\r\n七等奖  1 个，共 5 元\r\n");
    QCOMPARE(m_boxes.LastText(), summary);
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Information);
    QCOMPARE(ChildOf<QLabel>(w.get(), QStringLiteral("stpInfo"))->toolTip(), QString(summary).replace("\r\n", "\n").trimmed());
    QCOMPARE(GridRows(grid), (QStringList{
                                 "1|01 02 03 04 05 08 09|四等奖|200",
                                 "3|01 02 03 04 09 10 11|七等奖|5",
                                 "4|01 02 03 04 05 06 07|一等奖|0",
                                 "5|01 02 03 04 05 09 10|五等奖|50",
                             }));

    // A click on "中奖金额" orders by the amount; the saved file follows the grid.
    ClickTitle(grid, 3);
    QCOMPARE(GridRows(grid).first(), QStringLiteral("4|01 02 03 04 05 06 07|一等奖|0"));
    QString proposed;
    const QString saved = m_folders.ProgramFile(QStringLiteral("中奖.txt"));
    TfrmFileBase::SetFileChooser([&](bool save, const QString &filter, const QString &, const QString &name, int &) {
        proposed = filter + u'|' + name;
        return save ? saved : QString();
    });
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnSave"))->click();
    // The issue of the draw queried, not the program's current issue.
    QCOMPARE(proposed, QStringLiteral("文本文件(*.txt)|*.txt|2003149中奖查询结果"));
    const QChar f(7);
    QCOMPARE(FileIO::ReadBytes(saved),
             TextCodec::EncodeGbk(QStringList{QStringLiteral("4") + f + "01 02 03 04 05 06 07" + f + "一等奖" + f + "0",
                                              QStringLiteral("3") + f + "01 02 03 04 09 10 11" + f + "七等奖" + f + "5",
                                              QStringLiteral("5") + f + "01 02 03 04 05 09 10" + f + "五等奖" + f + "50",
                                              QStringLiteral("1") + f + "01 02 03 04 05 08 09" + f + "四等奖" + f + "200",
                                              QString()}
                                      .join(QStringLiteral("\r\n"))));

    // A save that cannot be written says so.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
        return m_folders.ProgramFile(QStringLiteral("no/such/folder.txt"));
    });
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnSave"))->click();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("保存文件失败！"));
    m_boxes.Clear();
}

void ShotQueryFormTest::aNamedGradeListsOnlyItsWinners()
{
    WriteCurrent({BetWith(5, true), BetWith(4, false), BetWith(4, false)});
    auto w = NewWindow();
    w->SetDrawText(kDraw2003149);
    auto *grades = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxFW"));
    grades->setCurrentIndex(grades->findText(QStringLiteral("七等奖")));
    Query(w.get());
    QCOMPARE(m_boxes.LastText(), kLine2003149 + QStringLiteral("本次查询结果如下：\r\n\r\n七等奖  2 个，共 10 元\r\n"));
    QCOMPARE(GridRows(ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"))),
             (QStringList{"2|01 02 03 04 09 10 11|七等奖|5", "3|01 02 03 04 09 10 11|七等奖|5"}));

    // Nothing of that grade: the text for an empty result, and saving refuses.
    grades->setCurrentIndex(grades->findText(QStringLiteral("一等奖")));
    Query(w.get());
    QCOMPARE(m_boxes.LastText(), kLine2003149 + QStringLiteral("本次查询没有找到符合您的查询条件的投注！"));
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnSave"))->click();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，查询结果为空！"));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    m_boxes.Clear();
}

void ShotQueryFormTest::cancelKeepsTheRowsFound()
{
    QStringList bets;
    for (int i = 0; i < 1000; ++i)
        bets << BetWith(i % 8, false);
    WriteCurrent(bets);
    auto w = NewWindow();
    w->SetDrawText(kDraw2003149);
    {
        CancelProgress cancel;
        Query(w.get());
    }
    // The scan stops before bet 200: bets 1..199 hold 25 bets each of 4, 5 and 6 hits and 24 of 7.
    QCOMPARE(m_boxes.LastText(), kLine2003149 + QStringLiteral("本次查询结果如下：\r\n\r\n一等奖  24 个，共 0 元\r\n"
                                                "三等奖  25 个，共 0 元\r\n五等奖  25 个，共 1250 元\r\n"
                                                "七等奖  25 个，共 125 元\r\n"));
    auto *grid = ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 99);
    QCOMPARE(grid->model()->data(grid->model()->index(98, 0)).toInt(), 199);
    m_boxes.Clear();
}

// The first opening shows the draw of the issue in the issue box, never boxes of "**" (which match
// any number); a remembered draw that names no number does not hide it either.
void ShotQueryFormTest::opensOnTheChosenIssuesDraw()
{
    const QString draw2004001 = QStringLiteral("03 07 12 19 25 28 29 + 11");
    WriteCurrent({QStringLiteral("03 07 12 19 25 28 29"), QStringLiteral("01 02 03 04 05 06 08")});
    for (const QString &remembered : {QString(), QStringLiteral("** ** ** ** ** ** ** + **")}) {
        AppIni->WriteString(kSection, QStringLiteral("LastChip.1"), remembered);
        auto w = NewWindow();
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxIssue"))->currentText(), QStringLiteral("2004001"));
        QCOMPARE(w->GetDrawText(), draw2004001);
        QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxChip8"))->currentText(), QStringLiteral("11"));
        Query(w.get());
        QCOMPARE(m_boxes.LastText(), QStringLiteral("第2004001期开奖号码：03 07 12 19 25 28 29 + 11\r\n"
                                                    "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n"));
        m_boxes.Clear();
    }
}

// An older issue queried, the window closed and opened again: the boxes hold the remembered draw,
// and the issue box, the summary and the proposed file name all name its issue, not the program's
// current one (2004001).
void ShotQueryFormTest::reopeningNamesTheIssueOfTheLastDraw()
{
    WriteCurrent({BetWith(5, true), BetWith(6, false)});
    const QString summary = kLine2003149 + QStringLiteral("本次查询结果如下：\r\n\r\n三等奖  1 个，共 0 元\r\n"
                                                          "四等奖  1 个，共 200 元\r\n");
    {
        auto w = NewWindow();
        SelectIssue(w.get(), QStringLiteral("2003149"));
        Query(w.get());
        ChildOf<QPushButton>(w.get(), QStringLiteral("btnClose"))->click();
    }
    QCOMPARE(AppIni->ReadString(kSection, QStringLiteral("LastChip.1"), QString()), kDraw2003149);
    auto again = NewWindow();
    QCOMPARE(again->GetDrawText(), kDraw2003149);
    QCOMPARE(IssueBox(again.get())->currentText(), QStringLiteral("2003149"));
    Query(again.get());
    QCOMPARE(m_boxes.LastText(), summary);
    QCOMPARE(ProposedName(again.get()), QStringLiteral("2003149中奖查询结果"));
    m_boxes.Clear();
}

// Numbers typed into the boxes select the issue whose draw they are, in any order; numbers that are
// no issue's draw select none, and the box says so. The summary and the proposed file name name the
// draw queried, also when the window opens again on such numbers.
void ShotQueryFormTest::typedDrawsNameTheirIssueOrNone()
{
    WriteCurrent({BetWith(7, false)});
    auto w = NewWindow();
    QComboBox *issues = IssueBox(w.get());
    QCOMPARE(issues->currentText(), QStringLiteral("2004001"));
    QCOMPARE(issues->placeholderText(), QStringLiteral("（无此开奖）"));

    TypeDraw(w.get(), QStringLiteral("30 27 18 12 09 05 01 + 08"));
    QCOMPARE(issues->currentText(), QStringLiteral("2003150"));

    // 2003149's base numbers with another special number.
    TypeDraw(w.get(), QStringLiteral("01 02 03 04 05 06 07 + 09"));
    QCOMPARE(issues->currentIndex(), -1);
    Query(w.get());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖号码：01 02 03 04 05 06 07 + 09（无此开奖）\r\n"
                                                "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n"));
    QCOMPARE(ProposedName(w.get()), QStringLiteral("中奖查询结果"));

    // Its own special number makes it 2003149's draw; the rows in the grid are still those of the
    // draw queried.
    TypeDraw(w.get(), kDraw2003149);
    QCOMPARE(issues->currentText(), QStringLiteral("2003149"));
    QCOMPARE(ProposedName(w.get()), QStringLiteral("中奖查询结果"));

    TypeDraw(w.get(), QStringLiteral("01 02 03 04 05 06 07 + 09"));
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnClose"))->click();
    w.reset();
    auto again = NewWindow();
    issues = IssueBox(again.get());
    QCOMPARE(again->GetDrawText(), QStringLiteral("01 02 03 04 05 06 07 + 09"));
    QCOMPARE(issues->currentIndex(), -1);

    // An issue chosen in the box still fills the boxes with its draw.
    SelectIssue(again.get(), QStringLiteral("2004001"));
    QCOMPARE(again->GetDrawText(), QStringLiteral("03 07 12 19 25 28 29 + 11"));
    QCOMPARE(issues->currentText(), QStringLiteral("2004001"));
    m_boxes.Clear();
}

void ShotQueryFormTest::drawsFromTheIssueBoxAndTheRecordsWindow()
{
    auto w = NewWindow();
    SelectIssue(w.get(), QStringLiteral("2003150"));
    QCOMPARE(w->GetDrawText(), QStringLiteral("01 05 09 12 18 27 30 + 08"));

    // "历史记录" picks a draw in the records window.
    WhenModal<TfrmLotteryData>([](TfrmLotteryData *records) {
        QVERIFY(ChildOf<QPushButton>(records, QStringLiteral("btnOK"))->isVisible());
        records->accept(); // the current issue's draw
    });
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnComplexInput"))->click();
    QCOMPARE(w->GetDrawText(), QStringLiteral("03 07 12 19 25 28 29 + 11"));
    QCOMPARE(IssueBox(w.get())->currentText(), QStringLiteral("2004001"));

    // Closed without OK: the draw stays.
    WhenModal<TfrmLotteryData>([](TfrmLotteryData *records) { records->reject(); });
    SelectIssue(w.get(), QStringLiteral("2003149"));
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnComplexInput"))->click();
    QCOMPARE(w->GetDrawText(), kDraw2003149);
    QCOMPARE(IssueBox(w.get())->currentText(), QStringLiteral("2003149"));
}

void ShotQueryFormTest::withoutBetsOrGradesItSaysSo()
{
    {
        auto w = NewWindow();
        Query(w.get());
        QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请先进行投注操作！"));
        QCOMPARE(m_boxes.Messages().last().caption, QStringLiteral("系统提示"));
        QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Information);
    }
    m_boxes.Clear();
    LoadCurLottery(*dmLottery, AppSession(), 100001); // grade set 0
    auto w = NewWindow();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，兑奖模板错误或丢失，无法执行中奖查询！"));
    QVERIFY(!ChildOf<QPushButton>(w.get(), QStringLiteral("btnQuery"))->isEnabled());
    QCOMPARE(ChildOf<QComboBox>(w.get(), QStringLiteral("cbxFW"))->count(), 1);
    m_boxes.Clear();
}

// No prize for a draw not given. An issue not drawn yet, and a lottery without any draw, open on
// empty boxes (never "**", which would match any number); 查询 with a box empty or "**" names the
// boxes the draw lacks and lists nothing, not even the winners of the draw queried before.
void ShotQueryFormTest::aDrawNotGivenIsNamedAndListsNothing()
{
    const struct {
        const char *name;
        int lottery;
        const char *issue;
        int boxes; // base numbers and special number of the lottery's draw
        const char *missing;
    } cases[] = {
        {"an issue not drawn yet", 1, "2099001", 8, "号码 1、号码 2、号码 3、号码 4、号码 5、号码 6、号码 7、特别码"},
        {"a lottery without draws", 2, "", 5, "号码 1、号码 2、号码 3、号码 4、号码 5"},
    };
    QVERIFY(m_db->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 2")));
    for (const auto &c : cases) {
        LoadCurLottery(*dmLottery, AppSession(), c.lottery);
        AppSession().Issue = QString::fromLatin1(c.issue);
        WriteCurrent({BetWith(AppSession().Lottery.CodeCountA, false).left(3 * AppSession().Lottery.CodeCountA - 1)});
        auto w = NewWindow();
        for (int i = 1; i <= c.boxes; ++i) {
            auto *box = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxChip%1").arg(i));
            QVERIFY2(box->isVisible() && box->currentText().isEmpty(), c.name);
        }
        Query(w.get());
        QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，开奖号码不完整，请先选择：") + QString::fromUtf8(c.missing));
        QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
        QCOMPARE(ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
        m_boxes.Clear();
    }

    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().Issue = QStringLiteral("2004001");
    WriteCurrent({BetWith(7, false), BetWith(6, true)});
    auto w = NewWindow();
    auto *grid = ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"));
    auto *status = ChildOf<QLabel>(w.get(), QStringLiteral("stpInfo"));
    SelectIssue(w.get(), QStringLiteral("2003149"));
    Query(w.get());
    QCOMPARE(grid->model()->rowCount(), 2);
    m_boxes.Clear();
    // A box set to "**", and one emptied.
    ChildOf<QComboBox>(w.get(), QStringLiteral("cbxChip3"))->setCurrentIndex(0);
    ChildOf<QComboBox>(w.get(), QStringLiteral("cbxChip8"))->setCurrentIndex(-1);
    QCOMPARE(w->GetDrawText(), QStringLiteral("01 02 ** 04 05 06 07 + **"));
    Query(w.get());
    QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，开奖号码不完整，请先选择：号码 3、特别码"));
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(status->text(), QString());
    // Nothing comes back by ordering the grid, and there is nothing to save.
    ClickTitle(grid, 3);
    QCOMPARE(grid->model()->rowCount(), 0);
    m_boxes.Clear();
    ChildOf<QPushButton>(w.get(), QStringLiteral("btnSave"))->click();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，查询结果为空！"));
    m_boxes.Clear();
}

// Lotteries of 8 a bet with a special number (as 玩法编辑 makes them), of 10 a bet (as the database
// may hold them), 22选5 and 七乐彩, queried one after another and opened again after a restart.
// Each opens with a box for every number of its draw and on its own draw (its issue's, or empty
// boxes where it has none; a query then names the boxes it shows), never on the draw typed for the
// lottery before it nor on the one draw an earlier version kept for all; a draw with a number twice
// or the special number among the base numbers is refused naming the number, and nothing is
// listed; its whole draw pays what the rules give.
void ShotQueryFormTest::eachLotteryQueriesItsOwnDraw()
{
    AddLotteries();
    // What an earlier version kept for every lottery: whose draw it was cannot be told.
    AppIni->WriteString(kSection, QStringLiteral("LastChip"), QStringLiteral("01 02 03 04 05 06 07 08 + 09"));
    const auto cannot = [](const QString &fault) {
        return QStringLiteral("对不起，这样的开奖号码不会开出：") + fault + QStringLiteral("。请重新选择开奖号码！");
    };
    const QString twice = QStringLiteral(" 选了两次（一期开出的号码各不相同）");
    const QString amongBase = QStringLiteral(" 也在基本号码中（特别码从其余的号码中开出）");
    const struct {
        int lottery;
        int numbers; // base numbers drawn
        bool special;
        QString opens;
        QStringList bets;
        QString twice, twiceSaid; // a draw with a number twice, and the warning's words
        QString amongBase, amongBaseSaid;
        QString draw, summary;
    } cases[] = {
        {1, 7, true, "03 07 12 19 25 28 29 + 11", {BetWith(7, false), BetWith(6, true)},
         "01 02 03 04 05 06 06 + 08", "06" + twice, "01 02 03 04 05 06 07 + 07", "特别码 07" + amongBase, kDraw2003149,
         kLine2003149 + "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n二等奖  1 个，共 0 元\r\n"},
        {100002, 8, true, "** ** ** ** ** ** ** ** + **", {"01 02 03 04 05 06 07 08 09"},
         "01 02 03 04 05 06 07 07 + 09", "07" + twice, "01 02 03 04 05 06 07 08 + 08", "特别码 08" + amongBase,
         "01 02 03 04 05 06 07 08 + 09",
         "开奖号码：01 02 03 04 05 06 07 08 + 09（无此开奖）\r\n"
         "本次查询结果如下：\r\n\r\n一等奖  1 个，共 3000 元\r\n二等奖  8 个，共 4000 元\r\n"},
        {2, 5, false, "02 04 06 08 10", {"01 03 05 07 09", "01 03 05 07 11"},
         "01 01 03 05 07", "01" + twice, "", "", "01 03 05 07 09",
         "第2004002期开奖号码：01 03 05 07 09\r\n本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n"},
        {100003, 10, false, "** ** ** ** ** ** ** ** ** **",
         {"01 02 03 04 05 06 07 08 09 10", "01 02 03 04 05 06 07 08 09 11"},
         "01 02 03 04 05 06 07 08 09 09", "09" + twice, "", "", "01 02 03 04 05 06 07 08 09 10",
         "开奖号码：01 02 03 04 05 06 07 08 09 10（无此开奖）\r\n"
         "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n二等奖  1 个，共 100 元\r\n"},
    };
    for (const auto &c : cases) {
        const QByteArray name = QByteArray::number(c.lottery);
        LoadCurLottery(*dmLottery, AppSession(), c.lottery);
        WriteCurrent(c.bets);
        auto w = NewWindow();
        QStringList labels;
        for (int i = 1; i <= c.numbers; ++i)
            labels << QStringLiteral("号码 %1").arg(i);
        if (c.special)
            labels << QStringLiteral("特别码");
        QStringList shown;
        for (const QLabel *label : w->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lblBit\\d+$"))))
            if (label->isVisible())
                shown << label->text();
        QCOMPARE(shown, labels);
        QCOMPARE(w->GetDrawText(), c.opens);
        if (c.opens.startsWith(QStringLiteral("**"))) {
            Query(w.get());
            QCOMPARE(m_boxes.Texts(), TShotQuery::MissingDrawText(labels));
        }

        auto *grid = ChildOf<QTableView>(w.get(), QStringLiteral("DBGrid1"));
        auto *status = ChildOf<QLabel>(w.get(), QStringLiteral("stpInfo"));
        TypeDraw(w.get(), c.draw);
        Query(w.get());
        QVERIFY2(grid->model()->rowCount() > 0, name.constData());
        for (const auto &[draw, said] : {std::pair{c.twice, c.twiceSaid}, std::pair{c.amongBase, c.amongBaseSaid}}) {
            if (draw.isEmpty())
                continue;
            m_boxes.Clear();
            TypeDraw(w.get(), draw);
            Query(w.get());
            QCOMPARE(m_boxes.Texts(), cannot(said));
            QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
            QCOMPARE(grid->model()->rowCount(), 0);
            QCOMPARE(status->text(), QString());
        }
        TypeDraw(w.get(), c.draw);
        Query(w.get());
        QCOMPARE(m_boxes.LastText(), c.summary);
        ChildOf<QPushButton>(w.get(), QStringLiteral("btnClose"))->click();
        m_boxes.Clear();
    }

    // Each lottery's draw is kept under its own key, the one for all is gone; after a restart each
    // lottery opens on its own.
    QStringList keys;
    AppIni->ReadSection(kSection, keys);
    QCOMPARE(keys, (QStringList{"LastChip.1", "LastChip.100002", "LastChip.2", "LastChip.100003"}));
    FreeProgramSettings();
    LoadProgramSettings();
    for (const auto &c : cases) {
        LoadCurLottery(*dmLottery, AppSession(), c.lottery);
        QCOMPARE(NewWindow()->GetDrawText(), c.draw);
    }
    m_boxes.Clear();
}

// A query whose summary is far wider than the screen (七乐彩's seven grades; the nine boxes of 8 a
// bet with a special number) leaves the window as it was: on the screen with every button in sight,
// its size and least size unchanged. The status bar shows what its width holds; the whole summary
// is in its tool tip and, on a click, in a box.
void ShotQueryFormTest::theWindowKeepsToTheScreenAfterAQuery()
{
    AddLotteries();
    QStringList everyGrade;
    for (int hits = 4; hits <= 7; ++hits)
        for (bool special : {false, true})
            if (hits + special <= 7)
                everyGrade << BetWith(hits, special);
    const struct {
        int lottery;
        QStringList bets;
        QString draw;
    } cases[] = {
        {1, everyGrade, kDraw2003149},
        {100002, {"01 02 03 04 05 06 07 08 09 10 11"}, "01 02 03 04 05 06 07 08 + 09"},
    };
    for (const auto &c : cases) {
        LoadCurLottery(*dmLottery, AppSession(), c.lottery);
        WriteCurrent(c.bets);
        auto w = NewWindow();
        VQM_VERIFY_NO_FAULTS(WindowFitFaults(w.get()));
        const QSize size = w->size();
        const QSize least = w->layout()->totalMinimumSize();
        TypeDraw(w.get(), c.draw);
        Query(w.get());
        const QString summary = m_boxes.LastText();
        QVERIFY2(summary.contains(QStringLiteral("本次查询结果如下")), qPrintable(summary));
        auto *status = ChildOf<QLabel>(w.get(), QStringLiteral("stpInfo"));
        QVERIFY2(status->fontMetrics().horizontalAdvance(summary.simplified()) > SmallScreen().width(), qPrintable(summary));

        VQM_VERIFY_NO_FAULTS(WindowFitFaults(w.get()));
        QCOMPARE(w->size(), size);
        QCOMPARE(w->layout()->totalMinimumSize(), least);
        QVERIFY(status->text().endsWith(QChar(0x2026)));
        QCOMPARE(status->toolTip(), QString(summary).replace("\r\n", "\n").trimmed());
        m_boxes.Clear();
        QTest::mouseClick(status, Qt::LeftButton);
        QCOMPARE(m_boxes.Texts(), summary);
        m_boxes.Clear();
    }
}

VQM_SMALL_SCREEN_TEST_MAIN(ShotQueryFormTest)
#include "ShotQueryFormTest.moc"
