// The draw records window and the history download window, driven through their controls on a
// fixture draw database.
#include "FileBaseForm.h"
#include "FileIO.h"
#include "LoopbackServer.h"
#include "LotteryDataForm.h"
#include "QzREST.h"
#include "ScopedExceptionDialog.h"
#include "FixtureDatabase.h"
#include "CancelProgress.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "dmLottery.h"
#include "qzfmHisUpdate.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Reads the text of one column, top to bottom. Each row is expected to have an item in that
// column.
QStringList Column(const QTableWidget *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, column)->text();
    return out;
}

// Each top-level entry becomes "name|code" from its first two columns, in the order the tree shows
// them.
QStringList MediaRows(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
    return out;
}

// A reply carrying only the given body; every other field keeps its default.
LoopbackServer::Reply Ok(std::string body)
{
    LoopbackServer::Reply reply;
    reply.body = std::move(body);
    return reply;
}

} // namespace

// QtTest runs init before and cleanup after each private slot, so every test starts on a fresh
// fixture database with lottery 1 loaded, the current issue 2004001, and the program folder as the
// user directory.
class LotteryDataFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsTheDrawsWithTheCurrentIssueInTheEditors();
    void movingInTheGridFillsTheIssueCombos_data();
    void movingInTheGridFillsTheIssueCombos();
    void addChecksTheTypedDraw_data();
    void addChecksTheTypedDraw();
    void saveRewritesTheDrawAndSaysWhenNothingWasSaved();
    void aDrawTheFileCannotTakeIsAWarningNamingIt();
    void deleteAndClearAskFirst();
    void pickersReadTheChosenDraw();
    void recordFilesGoThroughTheFileDialogs();
    void mediaRecommendationsPerIssue();
    void historyUpdateFetchesTheChosenYears();
    void historyUpdateCancelEndsTheYearAtOnceAndKeepsTheYearsBefore();

private:
    template <typename T>
    T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    std::unique_ptr<TfrmLotteryData> NewWindow()
    {
        // Shown at once, because several checks depend on visibility and on clicks reaching the
        // widgets.
        auto w = std::make_unique<TfrmLotteryData>();
        w->show();
        return w;
    }
    // The window's editors set to a draw.
    void Type(QWidget *w, const QString &issue, const QString &result, const QString &special, const QString &sale)
    {
        // The issue is split into the year (the first four characters) and the number (the rest):
        // "2004003" gives "2004" and "003". The date is always 2004-02-01, so every row saved
        // through this helper carries the same stored date field.
        Child<QComboBox>(w, "cbxIssueYear")->setCurrentIndex(Child<QComboBox>(w, "cbxIssueYear")->findText(issue.left(4)));
        Child<QComboBox>(w, "cbxIssueID")->setCurrentIndex(Child<QComboBox>(w, "cbxIssueID")->findText(issue.mid(4)));
        Child<QDateEdit>(w, "dtpEnd")->setDate(QDate(2004, 2, 1));
        Child<QLineEdit>(w, "edtResult")->setText(result);
        Child<QLineEdit>(w, "edtResultA2")->setText(special);
        Child<QLineEdit>(w, "edtSale")->setText(sale);
    }
    QString Row(int lotteryId, const QString &issue)
    {
        // Returns all columns of the draw row joined by "|", with NULL for empty fields, or an
        // empty string when no row exists. The tests compare whole rows this way.
        TDbQuery q(m_db->conShare);
        q.OpenOrRaise(QStringLiteral("SELECT * FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?"), {lotteryId, issue});
        if (q.Eof())
            return QString();
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << (q.Field(i).isValid() ? q.Field(i).toString() : QStringLiteral("NULL"));
        return fields.join(u'|');
    }
    // Reads one integer from a query. It gives -1 when there is no value.
    int Count(const QString &sql, const QVariantList &params = {}) { return m_db->QueryInt(sql, -1, params); }

    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_common;
    // Records every message box instead of showing it and answers from a queue; cleanup fails any
    // test that leaves a message uncleared.
    ScopedMessageBoxes m_boxes;
    // Owns the fixture database module for one test.
    std::unique_ptr<TdmLottery> m_db;
};

void LotteryDataFormTest::init()
{
    QString error;
    // The fixture comes from a helper that reports failure through the error string; the test
    // stops there if it is not empty.
    m_db = UseFixtureDatabase(error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ResetAppSession();
    // The global module is used here while m_db is used for direct queries below.
    LoadCurLottery(*dmLottery, AppSession(), 1);
    AppSession().Issue = QStringLiteral("2004001");
    AppSession().WorkFiles[wfUserDir] = m_dir.Path();
    m_boxes.Clear();
}

void LotteryDataFormTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    TfrmLotteryData::SetMediaChipEditor({});
    // The global pointer is cleared before the owned module is released.
    dmLottery = nullptr;
    m_db.reset();
    ResetAppSession();
    // A message box that a test did not expect and clear fails the test here.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void LotteryDataFormTest::showsTheDrawsWithTheCurrentIssueInTheEditors()
{
    auto w = NewWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("彩票数据维护"));
    QCOMPARE(Child<QLabel>(w.get(), "lblLotteryName")->text(), QStringLiteral("七乐彩"));
    QVERIFY(!Child<QPushButton>(w.get(), "btnOK")->isVisible());
    QCOMPARE(Child<QTabWidget>(w.get(), "pgcLottery")->currentIndex(), 0);

    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"彩票期号", "开奖日期", "开奖结果", "特码", "销售金额"}));
    // Draws are listed newest first across the whole issue range. The current row follows the
    // session issue 2004001, the fourth row.
    QCOMPARE(Column(grid, 0), (QStringList{"2099002", "2099001", "2004002", "2004001", "2003150", "2003149"}));
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(Column(grid, 1).at(3), QStringLiteral("2004-01-01"));

    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueYear")->currentText(), QStringLiteral("2004"));
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueID")->currentText(), QStringLiteral("001"));
    QCOMPARE(Child<QDateEdit>(w.get(), "dtpEnd")->date(), QDate(2004, 1, 1));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtResult")->text(), QStringLiteral("03 07 12 19 25 28 29"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtResultA2")->text(), QStringLiteral("11"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtSale")->text(), QStringLiteral("300"));

    // The year list runs from 1990 to next year, the numbers from 001 to 999.
    auto *years = Child<QComboBox>(w.get(), "cbxIssueYear");
    QCOMPARE(years->itemText(0), QStringLiteral("1990"));
    // The last year offered is the year after today's.
    QCOMPARE(years->itemText(years->count() - 1), QString::number(QDate::currentDate().year() + 1));
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueID")->count(), 999);

    // The media page lists every issue, newest first.
    auto *issues = Child<QListWidget>(w.get(), "lstIssueMT");
    QCOMPARE(issues->count(), 6);
    QCOMPARE(issues->item(0)->text(), QStringLiteral("2099002"));

    // Without a row of the current issue the newest row is current.
    AppSession().Issue = QStringLiteral("2050001");
    // Re-reading the issues puts the newest row first when the session issue has no row.
    w->RefreshIssues();
    QCOMPARE(grid->currentRow(), 0);
}

void LotteryDataFormTest::movingInTheGridFillsTheIssueCombos_data()
{
    QTest::addColumn<int>("lottery");
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("sale");
    QTest::newRow("2004001") << 1 << QStringLiteral("2004001") << QStringLiteral("2004") << QStringLiteral("001")
                             << QStringLiteral("300");
    // 2099 is past next year, so the year combo has nothing to select and shows no text; the
    // number part 002 is still found. A draw without sales shows 0.
    QTest::newRow("year beyond the list, no sales") << 1 << QStringLiteral("2099002") << QString()
                                                    << QStringLiteral("002") << QStringLiteral("0");
    QTest::newRow("year not in the list") << 100001 << QStringLiteral("99001") << QString() << QString()
                                          << QStringLiteral("0");
}

void LotteryDataFormTest::movingInTheGridFillsTheIssueCombos()
{
    QFETCH(int, lottery);
    QFETCH(QString, issue);
    QFETCH(QString, year);
    QFETCH(QString, number);
    QFETCH(QString, sale);
    LoadCurLottery(*dmLottery, AppSession(), lottery);
    auto w = NewWindow();
    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    // The row is chosen by its issue text; indexOf returns a qsizetype, hence the cast.
    grid->setCurrentCell(static_cast<int>(Column(grid, 0).indexOf(issue)), 0);
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueYear")->currentText(), year);
    // An empty year must go with an index of -1, not with an item that happens to be blank.
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueYear")->currentIndex() < 0, year.isEmpty());
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueID")->currentText(), number);
    QCOMPARE(Child<QLineEdit>(w.get(), "edtSale")->text(), sale);
}

void LotteryDataFormTest::addChecksTheTypedDraw_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("sale");
    // The expected text of the one warning box, or empty when the draw should be added.
    QTest::addColumn<QString>("warning"); // empty: added
    const QString saleWarning = QStringLiteral("对不起，销售金额必须为一整数！");
    const QString drawWarning = QStringLiteral("对不起，开奖结果输入错误！\r\n");
    QTest::newRow("drawn") << "2004003" << "02 04 06 08 10 12 14" << "16" << "1234" << QString();
    QTest::newRow("not drawn yet") << "2004003" << "" << "" << "0" << QString();
    QTest::newRow("sales not an integer") << "2004003" << "02 04 06 08 10 12 14" << "16" << "12.5" << saleWarning;
    QTest::newRow("sales empty") << "2004003" << "02 04 06 08 10 12 14" << "16" << "" << saleWarning;
    QTest::newRow("unsorted") << "2004003" << "04 02 06 08 10 12 14" << "16" << "0"
                              << drawWarning + "开奖号码必须从小到大排列，且不能重复！";
    QTest::newRow("six numbers") << "2004003" << "02 04 06 08 10 12" << "16" << "0"
                                 << drawWarning + "开奖号码个数错误：本玩法应开出 7 个基本号码！";
    QTest::newRow("out of range") << "2004003" << "02 04 06 08 10 12 31" << "16" << "0"
                                  << drawWarning + "开奖号码超出范围 01-30！";
    QTest::newRow("letters") << "2004003" << "02 04 06 08 10 12 1x" << "16" << "0"
                             << drawWarning + "开奖号码格式错误：号码应为两位数字，中间用一个空格分隔！";
    QTest::newRow("no special number") << "2004003" << "02 04 06 08 10 12 14" << "" << "0"
                                       << drawWarning + "特别号码错误：本玩法应开出 1 个特别号码！";
    QTest::newRow("issue exists") << "2004001" << "02 04 06 08 10 12 14" << "16" << "0"
                                  << "对不起，彩票期号信息添加失败！\r\n请检查是否该期数据已经存在，或者数据输入错误。";
}

void LotteryDataFormTest::addChecksTheTypedDraw()
{
    QFETCH(QString, issue);
    QFETCH(QString, result);
    QFETCH(QString, special);
    QFETCH(QString, sale);
    QFETCH(QString, warning);
    // Miss rows exist up to the newest draw.
    QVERIFY(m_db->RebuildMissStat(1, true).Complete());
    const int statRows = Count(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1"));
    const QString before = Row(1, issue);

    auto w = NewWindow();
    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    Type(w.get(), issue, result, special, sale);
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnAdd"), Qt::LeftButton);

    // A refused add changes nothing: the row, the six grid rows and the stat rows stay as they
    // were.
    if (!warning.isEmpty()) {
        QCOMPARE(m_boxes.LastText(), warning);
        QCOMPARE(Row(1, issue), before);
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1")), statRows);
        m_boxes.Clear();
        return;
    }
    // The issue's row holds the lottery, issue, stored date, draw, special number and sales, with
    // the six prize fields left NULL.
    QCOMPARE(Row(1, issue), QStringLiteral("1|%1|38018|%2|%3|%4|NULL|NULL|NULL|NULL|NULL|NULL").arg(issue, result, special, sale));
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(grid->item(grid->currentRow(), 0)->text(), issue);
    // The rows of the new issue and later are dropped, to be rebuilt on the next read.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1 AND Issue >= ?"), {issue}), 0);
}

void LotteryDataFormTest::saveRewritesTheDrawAndSaysWhenNothingWasSaved()
{
    QVERIFY(m_db->RebuildMissStat(1, true).Complete());
    auto w = NewWindow();
    // 2003149 keeps its prize figures; the typed values replace date, draw and sales.
    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    // Row 5 is the oldest draw, 2003149.
    grid->setCurrentCell(5, 0);
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueID")->currentText(), QStringLiteral("149"));
    Type(w.get(), QStringLiteral("2003149"), QStringLiteral("01 02 03 04 05 06 08"), QStringLiteral("09"),
         QStringLiteral("150"));
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnReplace"), Qt::LeftButton);
    QCOMPARE(Row(1, QStringLiteral("2003149")),
             QStringLiteral("1|2003149|38018|01 02 03 04 05 06 08|09|150|1|5000000|2|80000|3|2000"));
    QCOMPARE(grid->item(grid->currentRow(), 0)->text(), QStringLiteral("2003149"));
    QCOMPARE(grid->item(grid->currentRow(), 2)->text(), QStringLiteral("01 02 03 04 05 06 08"));
    // The rewritten issue is the oldest, so dropping the stat rows from it onward removes all of
    // them for lottery 1.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1")), 0);

    // An issue without a row is not saved, and the user is told.
    Type(w.get(), QStringLiteral("2004500"), QStringLiteral("01 02 03 04 05 06 08"), QStringLiteral("09"),
         QStringLiteral("0"));
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnReplace"), Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，本期数据保存失败！"));
    QVERIFY(Row(1, QStringLiteral("2004500")).isEmpty());
    // After the failed save the editors still hold the typed issue.
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssueID")->currentText(), QStringLiteral("500"));
    m_boxes.Clear();

    // A typed draw that breaks the rule is not saved either.
    grid->setCurrentCell(3, 0);
    Child<QLineEdit>(w.get(), "edtResult")->setText(QStringLiteral("03 07 12 19 25 28"));
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnReplace"), Qt::LeftButton);
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("对不起，开奖结果输入错误！")));
    QCOMPARE(Row(1, QStringLiteral("2004001")).section(u'|', 3, 3), QStringLiteral("03 07 12 19 25 28 29"));
    m_boxes.Clear();
}

void LotteryDataFormTest::aDrawTheFileCannotTakeIsAWarningNamingIt()
{
    // As the program runs: a fault would reach the exception dialog.
    ScopedExceptionDialog faults;
    // Opened to read, the file refuses every write as a read-only file does.
    const QString file = m_db->conShare.FileName();
    // Reopening the same file read-only makes the insert fail inside the database layer rather
    // than in the checks.
    QVERIFY(m_db->conShare.Open(file, SqlDatabase::ReadOnly));
    auto w = NewWindow();
    Type(w.get(), QStringLiteral("2004003"), QStringLiteral("02 04 06 08 10 12 14"), QStringLiteral("16"),
         QStringLiteral("0"));
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnAdd"), Qt::LeftButton);
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    QVERIFY2(m_boxes.LastText().startsWith(
                 QStringLiteral("彩票数据库文件“%1”无法写入：").arg(QDir::toNativeSeparators(file))),
             qPrintable(m_boxes.LastText()));
    // The failure becomes one warning naming the file in native separators; nothing reaches the
    // exception dialog, and neither the row nor the grid changes.
    QCOMPARE(faults.Messages(), QStringList());
    QVERIFY(Row(1, QStringLiteral("2004003")).isEmpty());
    QCOMPARE(Child<QTableWidget>(w.get(), "dbgrdKjResult")->rowCount(), 6);
    m_boxes.Clear();
}

void LotteryDataFormTest::deleteAndClearAskFirst()
{
    // A media row for 2004001 shows that clearing the draws leaves the media table alone.
    m_db->ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend, FsCount) "
                                 "VALUES (1, '2004001', 'A', '01 02 03 04 05 06 07', 1)"));
    auto w = NewWindow();
    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    auto *btnDelete = Child<QPushButton>(w.get(), "btnDelete");
    auto *btnClear = Child<QPushButton>(w.get(), "btnClear");

    m_boxes.QueueAnswer(IDNO);
    // A "no" answer keeps the row. After a "yes", the current row, 2004001, is removed from both
    // the database and the grid.
    QTest::mouseClick(btnDelete, Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("确实要删除第 [2004001] 期的彩票期号和开奖数据吗？"));
    QCOMPARE(grid->rowCount(), 6);
    m_boxes.QueueAnswer(IDYES);
    QTest::mouseClick(btnDelete, Qt::LeftButton);
    QVERIFY(Row(1, QStringLiteral("2004001")).isEmpty());
    QCOMPARE(Column(grid, 0), (QStringList{"2099002", "2099001", "2004002", "2003150", "2003149"}));

    m_boxes.QueueAnswer(IDNO);
    // Clearing names the lottery in its question. After a "yes" every draw of lottery 1 is gone,
    // while lottery 2 keeps its 3 draws.
    QTest::mouseClick(btnClear, Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(),
             QStringLiteral("确实要删除 [七乐彩] 全部彩票期号和开奖数据吗？\r\n数据删除后将无法恢复，请谨慎使用！"));
    QCOMPARE(grid->rowCount(), 5);
    m_boxes.QueueAnswer(IDYES);
    QTest::mouseClick(btnClear, Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1")), 0);
    // Other lotteries' draws and the media rows stay.
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 2")), 3);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM FL_MediaCommend")), 1);

    // Nothing to delete in an empty grid: no question.
    m_boxes.Clear();
    // The grid is empty, so delete asks nothing and no box is recorded.
    QTest::mouseClick(btnDelete, Qt::LeftButton);
    QVERIFY(m_boxes.Messages().isEmpty());
}

void LotteryDataFormTest::pickersReadTheChosenDraw()
{
    auto w = NewWindow();
    w->SetPickMode(true);
    QVERIFY(Child<QPushButton>(w.get(), "btnOK")->isVisible());
    // The picked result is the base numbers, then " + " and the special number; the A1 getter
    // gives only the base numbers.
    QCOMPARE(w->PickedResult(), QStringLiteral("03 07 12 19 25 28 29 + 11"));
    QCOMPARE(w->GetPickedResultA1(), QStringLiteral("03 07 12 19 25 28 29"));

    auto *grid = Child<QTableWidget>(w.get(), "dbgrdKjResult");
    const QPoint at = grid->visualItemRect(grid->item(4, 0)).center();
    // One click makes row 4 (2003150) current, and the double-click on it accepts the dialog with
    // that draw picked.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->PickedResult(), QStringLiteral("01 05 09 12 18 27 30 + 08"));

    // A draw without a special number: the base numbers alone.
    LoadCurLottery(*dmLottery, AppSession(), 2);
    auto other = NewWindow();
    QCOMPARE(other->PickedResult(), QStringLiteral("02 04 06 08 10"));
}

void LotteryDataFormTest::recordFilesGoThroughTheFileDialogs()
{
    struct Asked {
        bool save;
        QString filter, dir, name;
    };
    QList<Asked> asked;
    QString answer;
    // Each call to the chooser is recorded with its arguments and returns whatever answer holds at
    // that moment. While answer is empty the dialog counts as cancelled.
    TfrmFileBase::SetFileChooser([&](bool save, const QString &filter, const QString &dir, const QString &name, int &) {
        asked << Asked{save, filter, dir, name};
        return answer;
    });
    auto w = NewWindow();
    auto *exportMenu = Child<QToolButton>(w.get(), "btnOutputRec")->menu();
    auto *importMenu = Child<QToolButton>(w.get(), "btnInputRec")->menu();
    QStringList captions;
    // The import menu's actions come first, then the export menu's.
    for (const QAction *a : importMenu->actions() + exportMenu->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"全部导入", "不导入特码", "开奖结果", "开奖号码尾数"}));

    // Cancelled dialogs do nothing.
    QTest::mouseClick(Child<QToolButton>(w.get(), "btnOutputRec"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(w.get(), "btnInputRec"), Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    // The export asks where to save, in the user directory, with a name built from the lottery
    // name. The import asks for a file to open and also offers all files.
    QVERIFY(asked[0].save);
    QCOMPARE(asked[0].filter, QStringLiteral("文本文件(*.txt)|*.txt"));
    QCOMPARE(asked[0].dir, m_dir.Path());
    QCOMPARE(asked[0].name, QStringLiteral("七乐彩开奖记录.txt"));
    QVERIFY(!asked[1].save);
    QCOMPARE(asked[1].filter, QStringLiteral("文本文件(*.txt)|*.txt|所有文件(*.*)|*.*"));

    // Export the draws and the tail digits, empty the lottery, import the draws without special numbers.
    answer = m_dir.File(QStringLiteral("draws.txt"));
    // Export action 0 writes the six draws; action 1 writes the tail digits under its own
    // suggested name.
    exportMenu->actions().at(0)->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖记录导出完毕，本次共成功保存 6 条记录！"));
    answer = m_dir.File(QStringLiteral("tails.txt"));
    exportMenu->actions().at(1)->trigger();
    QCOMPARE(asked.last().name, QStringLiteral("七乐彩开奖尾数记录.txt"));
    QVERIFY(QFile::exists(answer));

    // The draws are deleted straight in the database, so the import below is what brings the six
    // rows back.
    m_db->ExecSQL(QStringLiteral("DELETE FROM LotteryIssue WHERE LotteryID = 1"));
    answer = m_dir.File(QStringLiteral("draws.txt"));
    // Import action 1 leaves out the special numbers, so 2004001 comes back with its draw and a
    // NULL special field.
    importMenu->actions().at(1)->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖记录导入完毕，本次共成功导入 6 条记录！"));
    QCOMPARE(Child<QTableWidget>(w.get(), "dbgrdKjResult")->rowCount(), 6);
    QCOMPARE(Row(1, QStringLiteral("2004001")).section(u'|', 3, 4), QStringLiteral("03 07 12 19 25 28 29|NULL"));

    // A file that cannot be read is a warning, nothing more.
    answer = m_dir.File(QStringLiteral("missing.txt"));
    m_boxes.Clear();
    // A file that does not exist gives exactly one warning and no other box.
    importMenu->actions().at(0)->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("对不起，开奖记录导入失败！\r\n")));
    m_boxes.Clear();
}

void LotteryDataFormTest::mediaRecommendationsPerIssue()
{
    // Without the media bet editor, recommendations can only be listed and removed.
    {
        // Without an editor installed, the add and edit buttons are disabled.
        auto w = NewWindow();
        QVERIFY(!Child<QPushButton>(w.get(), "btnAddMT")->isEnabled());
        QVERIFY(!Child<QPushButton>(w.get(), "btnEditMT")->isEnabled());
    }

    QList<TMediaChip> edits; // what the editor answers, in order
    QList<bool> nameFixed;
    TfrmLotteryData::SetMediaChipEditor([&](QWidget *, TMediaChip &chip, bool fixed) {
        nameFixed << fixed;
        if (edits.isEmpty())
            return false;
        const TMediaChip next = edits.takeFirst();
        if (!fixed)
            chip.MediaName = next.MediaName;
        chip.Code = next.Code;
        chip.AutoCount = next.AutoCount;
        return true;
    });
    auto w = NewWindow();
    w->SetPage(1);
    auto *issues = Child<QListWidget>(w.get(), "lstIssueMT");
    auto *list = Child<QTreeWidget>(w.get(), "lvwMTData");
    auto *btnAdd = Child<QPushButton>(w.get(), "btnAddMT");

    // No issue chosen yet: nothing happens.
    edits << TMediaChip{QStringLiteral("X"), QStringLiteral("01 02 03 04 05 06 07"), false};
    QTest::mouseClick(btnAdd, Qt::LeftButton);
    QVERIFY(nameFixed.isEmpty());

    // The list is newest first, so item 3 is 2004001.
    QTest::mouseClick(issues->viewport(), Qt::LeftButton, {}, issues->visualItemRect(issues->item(3)).center());
    QCOMPARE(Child<QLineEdit>(w.get(), "edtIssueMT")->text(), QStringLiteral("2004001"));
    QCOMPARE(list->topLevelItemCount(), 0);

    // A compound of 8 numbers counts 8 single bets of 7; a name without count; the same name again fails.
    edits.clear();
    // The third field is the count flag. With it set, "晚报" is stored as "晚报_8", because 8 numbers
    // hold C(8,7) = 8 single bets of 7. "日报" has no count, and adding "日报" a second time for the
    // same issue is refused.
    edits << TMediaChip{QStringLiteral("晚报"), QStringLiteral("01 02 03 04 05 06 07 08"), true}
          << TMediaChip{QStringLiteral("日报"), QStringLiteral("01 02 03 04 05 06 09"), false}
          << TMediaChip{QStringLiteral("日报"), QStringLiteral("11 12 13 14 15 16 17"), false};
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(btnAdd, Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("添加失败，可能本期已经有同名媒体数据存在！"));
    m_boxes.Clear();
    QCOMPARE(MediaRows(list), (QStringList{"晚报_8|01 02 03 04 05 06 07 08", "日报|01 02 03 04 05 06 09"}));
    QCOMPARE(Count(QStringLiteral("SELECT FsCount FROM FL_MediaCommend WHERE MediaName = ?"), {QStringLiteral("晚报_8")}), 8);

    // Editing keeps the name, replaces the code and resets the score.
    m_db->ExecSQL(QStringLiteral("UPDATE FL_MediaCommend SET MatchNum = 5"));
    list->setCurrentItem(list->topLevelItem(1));
    edits << TMediaChip{QString(), QStringLiteral("01 02 03 04 05 06 07 08 09"), false};
    // The editor is called with the name fixed. Nine numbers give C(9,7) = 36 single bets, and the
    // stored score returns to 0.
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnEditMT"), Qt::LeftButton);
    QCOMPARE(nameFixed.last(), true);
    QCOMPARE(MediaRows(list).at(1), QStringLiteral("日报|01 02 03 04 05 06 07 08 09"));
    QCOMPARE(Count(QStringLiteral("SELECT FsCount FROM FL_MediaCommend WHERE MediaName = ?"), {QStringLiteral("日报")}), 36);
    QCOMPARE(Count(QStringLiteral("SELECT MatchNum FROM FL_MediaCommend WHERE MediaName = ?"), {QStringLiteral("日报")}), 0);

    // Another issue has its own list; coming back reads the stored rows again.
    QTest::mouseClick(issues->viewport(), Qt::LeftButton, {}, issues->visualItemRect(issues->item(2)).center());
    QCOMPARE(list->topLevelItemCount(), 0);
    QTest::mouseClick(issues->viewport(), Qt::LeftButton, {}, issues->visualItemRect(issues->item(3)).center());
    QCOMPARE(MediaRows(list), (QStringList{"日报|01 02 03 04 05 06 07 08 09", "晚报_8|01 02 03 04 05 06 07 08"}));

    // Delete removes the selected rows without asking; clearing asks.
    list->topLevelItem(0)->setSelected(true);
    // Delete removes the selected row from the list and the table without asking. Clearing removes
    // all of the issue's rows only after a "yes".
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnDeleteMT"), Qt::LeftButton);
    QCOMPARE(MediaRows(list), (QStringList{"晚报_8|01 02 03 04 05 06 07 08"}));
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM FL_MediaCommend")), 1);
    m_boxes.QueueAnswer(IDNO);
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnClearMT"), Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("确实要删除本期所有媒体数据吗？"));
    QCOMPARE(list->topLevelItemCount(), 1);
    m_boxes.QueueAnswer(IDYES);
    QTest::mouseClick(Child<QPushButton>(w.get(), "btnClearMT"), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(Count(QStringLiteral("SELECT COUNT(*) FROM FL_MediaCommend")), 0);
    m_boxes.Clear();
}

void LotteryDataFormTest::historyUpdateFetchesTheChosenYears()
{
    // Short HTTP timeouts keep the failing year quick; the previous values are restored at the
    // end.
    const THttpTimeouts savedTimeouts = HttpTimeouts();
    SetHttpTimeouts({2000, 1000, 1000});
    LoopbackServer server;
    // Only 2024 and 2025 are served, so a request for 2023 fails. 2025 answers with an empty list.
    server.Serve("/kj/qlc/2024", Ok(R"([{"i":"2024001","c":"01 02 03 04 05 06 07+08","d":"2024-01-01T21:15:00"}])"));
    server.Serve("/kj/qlc/2025", Ok("[]"));

    // The window fetches from the loopback server's base URL instead of the default one.
    TqzfmHisUpdate w(nullptr, server.BaseUrl() + u'/');
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("历史数据更新"));
    const int year = QDate::currentDate().year();
    auto *from = Child<QSpinBox>(&w, "seStartYear");
    auto *to = Child<QSpinBox>(&w, "seEndYear");
    QCOMPARE(from->value(), year - 1);
    QCOMPARE(to->value(), year);
    QCOMPARE(to->maximum(), year);
    QCOMPARE(from->minimum(), 2000);
    QVERIFY(!Child<QProgressBar>(&w, "ProgressBar1")->isVisible());
    // As large as its content, which the progress bar does not change.
    const QSize size = w.size();
    QCOMPARE(size.height(), w.sizeHint().height());

    // 2023 cannot be fetched: the other years are in, the window stays open and says which failed.
    from->setValue(2023);
    to->setValue(2025);
    auto *button = Child<QPushButton>(&w, "btnUpdate");
    QTest::mouseClick(button, Qt::LeftButton);
    // The years that answered are stored even though one failed. The window stays open with its
    // button enabled, and the box names only 2023.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，更新数据失败！\r\n未能更新的年份：2023"));
    QVERIFY(w.isVisible());
    QVERIFY(button->isEnabled());
    QVERIFY(Child<QProgressBar>(&w, "ProgressBar1")->isVisible());
    // Showing the progress bar does not change the window's size.
    QCOMPARE(w.size(), size);
    QVERIFY(!Row(1, QStringLiteral("2024001")).isEmpty());
    m_boxes.Clear();

    // Years that all answer, one of them without draws yet: success, and the window closes.
    from->setValue(2024);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("恭喜，更新成功！"));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    // The first run asked for 2023, 2024 and 2025 and the second for 2024 and 2025: five requests
    // in all.
    QCOMPARE(server.Requests().size(), 5u);
    m_boxes.Clear();
    SetHttpTimeouts(savedTimeouts);
}

// Each year's request runs beside the window's events under the progress window: its "取消",
// pressed while a slow server drips a year, ends that request at once. The years before stay, the
// year cut off brings nothing, the years after are not asked for, and nothing is said.
void LotteryDataFormTest::historyUpdateCancelEndsTheYearAtOnceAndKeepsTheYearsBefore()
{
    const THttpTimeouts savedTimeouts = HttpTimeouts();
    SetHttpTimeouts({2000, 1000, 1000});
    LoopbackServer server;
    const auto year = [](const char *issue) {
        return R"([{"i":")" + std::string(issue) + R"(","c":"01 02 03 04 05 06 07+08","d":"2024-01-01T21:15:00"}])";
    };
    server.Serve("/kj/qlc/2023", Ok(year("2023001")));
    // Trailing blanks make the 2024 reply long enough that dripping it keeps the request running
    // while cancel is pressed.
    LoopbackServer::Reply slow = Ok(year("2024001") + std::string(200, ' '));
    slow.dripMs = 50; // some 14 s for the whole reply
    server.Serve("/kj/qlc/2024", slow);
    server.Serve("/kj/qlc/2025", Ok(year("2025001")));

    TqzfmHisUpdate w(nullptr, server.BaseUrl() + u'/');
    w.show();
    Child<QSpinBox>(&w, "seStartYear")->setValue(2023);
    Child<QSpinBox>(&w, "seEndYear")->setValue(2025);
    auto *button = Child<QPushButton>(&w, "btnUpdate");
    int pressed = 0;
    {
        // The cancel helper presses the progress window's cancel button once the server has seen
        // two requests, that is, once the slow 2024 request has started.
        CancelProgress cancel([&server] { return server.Requests().size() >= 2; });
        QTest::mouseClick(button, Qt::LeftButton);
        pressed = cancel.Pressed();
    }
    QCOMPARE(pressed, 1);
    // The server must see the 2024 reply cut short; 2025 is never requested.
    QVERIFY(server.WaitForRepliesCutShort(1));
    QCOMPARE(server.Requests().size(), 2u);
    QVERIFY(!Row(1, QStringLiteral("2023001")).isEmpty());
    QVERIFY(Row(1, QStringLiteral("2024001")).isEmpty());
    QVERIFY(Row(1, QStringLiteral("2025001")).isEmpty());
    QVERIFY(w.isVisible());
    QVERIFY(button->isEnabled());
    SetHttpTimeouts(savedTimeouts);
}

// Creates the application object and runs every private slot with init and cleanup around each.
QTEST_MAIN(LotteryDataFormTest)
#include "LotteryDataFormTest.moc"
