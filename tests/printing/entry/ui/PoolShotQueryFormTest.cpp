// The pool win-check window offscreen over small bet files, and F3 of the print window opening it.
#include "AppGlobals.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "LotBillPrinterForm.h"
#include "ModalDialogs.h"
#include "PoolShotQueryForm.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "qzUtils.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// QChar(7) is the ASCII bell control code; it separates the parts of a row as saved to a file or
// copied.
const QChar kBel = QChar(7);

// A row as saved and copied: its parts between BELs.
QString Stored(int lineNo, const QString &line, const QString &single, int hits)
{
    // The row is "lineNo: line", a BEL, " - ", a BEL, the single bet, a BEL, then the hit count
    // text. For example, Stored(1, "3(31)333333333333", "33333333333333", 14) gives "1:
    // 3(31)333333333333", a BEL, " - ", a BEL, "33333333333333", a BEL and " 中 14 场".
    return QStringLiteral("%1: %2").arg(lineNo).arg(line) + kBel + QStringLiteral(" - ") + kBel + single + kBel +
           QStringLiteral(" 中 %1 场").arg(hits);
}

// The row as the list shows it: a blank for each BEL, which no font draws.
QString Row(int lineNo, const QString &line, const QString &single, int hits)
{
    // replace changes the temporary returned by Stored in place, so the shown row differs from the
    // stored one only where each of the three BELs becomes a space.
    return Stored(lineNo, line, single, hits).replace(kBel, u' ');
}

QStringList ListRows(const QWidget *window)
{
    // The rows are read from the list's model rather than from the painted view, so they are the
    // model's display data.
    const QAbstractItemModel *model = ChildOf<QListView>(window, QStringLiteral("lstQueryResult"))->model();
    QStringList rows;
    for (int i = 0; i < model->rowCount(); ++i)
        rows << model->index(i, 0).data().toString();
    return rows;
}

// The fourteen per-match result lists are named ComboBox1 to ComboBox14, numbered from 1 like the
// matches.
QComboBox *List(const QWidget *window, int match)
{
    return ChildOf<QComboBox>(window, QStringLiteral("ComboBox%1").arg(match));
}

QLineEdit *ResultEdit(const QWidget *window)
{
    // edtAChip holds the draw result string, which can be typed in or built from the lists.
    return ChildOf<QLineEdit>(window, QStringLiteral("edtAChip"));
}

void Query(const QWidget *window)
{
    // click() emits its signals before returning, so the tests read the list and boxes right after
    // this call.
    ChildOf<QPushButton>(window, QStringLiteral("btnQuery"))->click();
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it.
class PoolShotQueryFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aTwoOptionMatchGivesTwoSinglesAndTheSummary();
    void theResultFollowsTheListsAndTypedKeys();
    void aWildcardHitsEveryBetAtItsMatch();
    void theGoalsGameChecksEightPositions();
    void noBetInRangeSaysSoInTheListAndTheBox();
    void queriesThatCannotRunSayWhy();
    void theResultStringIsKeptAcrossClosing();
    void savingAndCopyingTheList();
    void closingDuringALongCheckStopsIt();
    void f3ChecksTheListsOfThePrintWindow();

private:
    std::unique_ptr<TfrmPoolShotQuery> Open(const QStringList &bets);

    // Fresh folders for each test, so a saved result string only carries over between windows
    // opened within one test.
    std::unique_ptr<ScopedTestFolders> m_folders;
    // Records the message boxes the form shows; the tests read them through Texts() and Messages()
    // instead of a dialog.
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    // The path Open writes the bets to and hands to the window.
    QString m_betFile;
};

void PoolShotQueryFormTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    InitAppDataDir(QStringLiteral("kxv"));
    // Every window opened in a test reads this same bet file, which Open rewrites each time.
    m_betFile = m_folders->ProgramFile(QStringLiteral("bets.txt"));
}

void PoolShotQueryFormTest::cleanup()
{
    // The tests install static hooks whose lambdas capture their locals, so both hooks are cleared
    // before those locals go out of scope. The boxes and folders are then released in the reverse
    // of their creation order.
    TfrmFileBase::SetFileChooser({});
    TfrmLotBillPrinter::SetShotQueryWindow({});
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

std::unique_ptr<TfrmPoolShotQuery> PoolShotQueryFormTest::Open(const QStringList &bets)
{
    // The bets are joined with CRLF and written as GBK, so an empty QString in the list becomes a
    // blank line in the file.
    FileIO::WriteTextGbk(m_betFile, TextCodec::JoinLinesCrLf(bets));
    auto window = std::make_unique<TfrmPoolShotQuery>();
    QAbstractItemModel *model = ChildOf<QListView>(window.get(), QStringLiteral("lstQueryResult"))->model();
    // The tester is parented to the model so it is destroyed with it. It is attached before the
    // query fills the list, so any inconsistent model change fails the test.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
    window->SetBetFile(m_betFile);
    window->show();
    return window;
}

void PoolShotQueryFormTest::aTwoOptionMatchGivesTwoSinglesAndTheSummary()
{
    // The same bet in the comma form the print window keeps compound football bets in.
    const QString comma = QStringLiteral("[方案]3,31,3,3,3,3,3,3,3,3,3,3,3,3");
    // The blank middle line is not counted, so the comma bet is reported as bet 2 in the rows
    // below.
    auto window = Open({QStringLiteral("3(31)333333333333"), QString(), comma});
    QCOMPARE(window->windowTitle(), QStringLiteral("中奖查询"));
    // With fresh folders, the result starts as fourteen 3s and the hit range starts as 12 to 14.
    QCOMPARE(ResultEdit(window.get())->text(), QStringLiteral("33333333333333"));
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMin"))->currentText(), QStringLiteral("12"));
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMax"))->currentText(), QStringLiteral("14"));
    Query(window.get());

    // Counts run from the highest hit count down, each line ends in a newline, and hit counts with
    // no bets (12 here) are left out.
    const QString summary = QStringLiteral("本次查询结果如下：\n\n中 14 场：2 注\n中 13 场：2 注\n");
    QCOMPARE(m_boxes->Texts(), summary);
    QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Information);
    // The match-2 option "3" hits all 14 matches and the option "1" misses one. Each bet's singles
    // follow in that order, with the bets in file order.
    QCOMPARE(ListRows(window.get()),
             QStringList({Row(1, QStringLiteral("3(31)333333333333"), QStringLiteral("33333333333333"), 14),
                          Row(1, QStringLiteral("3(31)333333333333"), QStringLiteral("31333333333333"), 13),
                          Row(2, comma, QStringLiteral("33333333333333"), 14),
                          Row(2, comma, QStringLiteral("31333333333333"), 13)}));
    QVERIFY(ChildOf<QLabel>(window.get(), QStringLiteral("stpInfo"))->text().contains(QStringLiteral("中 13 场：2 注")));
    QVERIFY(!ChildOf<QWidget>(window.get(), QStringLiteral("prgShare"))->isVisible());

    // Only 14 hits: the 13-hit singles are neither listed nor counted.
    m_boxes->Clear();
    // In this list the index equals the hit count, as the indexes 6 and 8 in the goals test also
    // show.
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMin"))->setCurrentIndex(14);
    Query(window.get());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("本次查询结果如下：\n\n中 14 场：2 注\n"));
    QCOMPARE(ListRows(window.get()).size(), 2);
}

void PoolShotQueryFormTest::theResultFollowsTheListsAndTypedKeys()
{
    auto window = Open({QStringLiteral("33333333333333")});
    QLineEdit *edit = ResultEdit(window.get());
    // Fourteen labels and lists, each list offering the outcomes in the form's order.
    QCOMPARE(window->findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^ComboBox\\d+$"))).size(), 14);
    QStringList items;
    for (int i = 0; i < List(window.get(), 1)->count(); ++i)
        items << List(window.get(), 1)->itemText(i);
    QCOMPARE(items, QStringList({"3", "1", "2", "0", "*"}));
    QCOMPARE(List(window.get(), 14)->currentText(), QStringLiteral("3"));

    // A list picked rebuilds the result; a typed result sets the lists.
    List(window.get(), 2)->setCurrentIndex(3);
    QCOMPARE(edit->text(), QStringLiteral("30333333333333"));
    edit->clear();
    // Of the typed characters "1a05*9-2", only 1, 0, * and 2 are kept, and they set lists 1 to 4
    // in turn.
    QTest::keyClicks(edit, QStringLiteral("1a05*9-2"));
    QCOMPARE(edit->text(), QStringLiteral("10*2")); // only "0" to "3" and "*" are taken
    QCOMPARE(List(window.get(), 1)->currentText(), QStringLiteral("1"));
    QCOMPARE(List(window.get(), 3)->currentText(), QStringLiteral("*"));
    QCOMPARE(List(window.get(), 4)->currentText(), QStringLiteral("2"));
    QCOMPARE(List(window.get(), 5)->currentText(), QStringLiteral("3")); // untouched beyond the text
    // The backspace shortens the text but leaves list 4 at "2", which the query below puts back.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("10*"));

    // The query takes the result from the lists, all fourteen.
    Query(window.get());
    // The query rebuilds the string from every list: the three typed positions, list 4's "2", and
    // the 3s of lists 5 to 14.
    QCOMPARE(edit->text(), QStringLiteral("10*23333333333"));
}

void PoolShotQueryFormTest::aWildcardHitsEveryBetAtItsMatch()
{
    auto window = Open({QStringLiteral("33330333333333"), QStringLiteral("3333(31)333333333")});
    // Index 4 is "*", so match 5 counts as hit whatever the bet has there.
    List(window.get(), 5)->setCurrentIndex(4);
    QCOMPARE(ResultEdit(window.get())->text(), QStringLiteral("3333*333333333"));
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMin"))->setCurrentIndex(14);
    Query(window.get());
    // With match 5 as a wildcard, bet 1 (0 at match 5) and both singles of bet 2 hit all 14
    // matches, which makes 3 bets.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("本次查询结果如下：\n\n中 14 场：3 注\n"));
}

void PoolShotQueryFormTest::theGoalsGameChecksEightPositions()
{
    auto window = Open({QStringLiteral("3(01)230123"), QStringLiteral("3-0-2-3-0-1-2-3")});
    ResultEdit(window.get())->setText(QStringLiteral("30230123333333"));
    // Index 1 switches to the eight-position game. The string is cut to eight characters while
    // lists 9 to 14 keep their values, so switching back restores them.
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->setCurrentIndex(1);
    for (int i = 1; i <= 14; ++i)
        QCOMPARE(List(window.get(), i)->isVisible(), i <= 8);
    QCOMPARE(ResultEdit(window.get())->maxLength(), 8);
    QCOMPARE(ResultEdit(window.get())->text(), QStringLiteral("30230123"));

    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMin"))->setCurrentIndex(6);
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxShotMax"))->setCurrentIndex(8);
    Query(window.get());
    // "3(01)230123" expands to 30230123 (8 hits) and 31230123 (7 hits). The dash-separated
    // "3-0-2-3-0-1-2-3" is one single, 30230123.
    QCOMPARE(ListRows(window.get()),
             QStringList({Row(1, QStringLiteral("3(01)230123"), QStringLiteral("30230123"), 8),
                          Row(1, QStringLiteral("3(01)230123"), QStringLiteral("31230123"), 7),
                          Row(2, QStringLiteral("3-0-2-3-0-1-2-3"), QStringLiteral("30230123"), 8)}));
    QCOMPARE(m_boxes->Texts(), QStringLiteral("本次查询结果如下：\n\n中 8 场：2 注\n中 7 场：1 注\n"));

    // Back to the fourteen matches: all lists again, the hidden ones as they were.
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->setCurrentIndex(0);
    QVERIFY(List(window.get(), 14)->isVisible());
    QCOMPARE(ResultEdit(window.get())->text(), QStringLiteral("30230123333333"));
}

void PoolShotQueryFormTest::noBetInRangeSaysSoInTheListAndTheBox()
{
    // All-0 bets score 0 hits against the all-3 default result, which is below the minimum of 12.
    auto window = Open({QStringLiteral("00000000000000"), QStringLiteral("(10)0000000000000")});
    Query(window.get());
    const QStringList lines{QStringLiteral("本次查询没有找到符合您的查询条件的投注！"), QStringLiteral("请修改查询条件后重新查询！")};
    QCOMPARE(ListRows(window.get()), lines);
    QCOMPARE(m_boxes->Texts(), lines.join(u'\n') + u'\n');
}

void PoolShotQueryFormTest::queriesThatCannotRunSayWhy()
{
    auto window = Open({QStringLiteral("33333333333333")});
    // Index -1 leaves list 7 with no outcome, so the query is refused before the bet file is read
    // and the list stays empty.
    List(window.get(), 7)->setCurrentIndex(-1);
    Query(window.get());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("请输入正确的开奖结果！"));
    QVERIFY(ListRows(window.get()).isEmpty());

    m_boxes->Clear();
    // List 7 is set again, so the missing bet file is the only reason left for the second refusal.
    List(window.get(), 7)->setCurrentIndex(0);
    window->SetBetFile(m_folders->ProgramFile(QStringLiteral("none.txt")));
    Query(window.get());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("请先进行投注操作！"));
}

void PoolShotQueryFormTest::theResultStringIsKeptAcrossClosing()
{
    {
        auto window = Open({QStringLiteral("33333333333333")});
        ResultEdit(window.get())->setText(QStringLiteral("31031031031031"));
        // The close button hides the window, and the typed result string is saved for the next
        // window.
        ChildOf<QPushButton>(window.get(), QStringLiteral("btnClose"))->click();
        QVERIFY(!window->isVisible());
    }
    auto again = Open({QStringLiteral("33333333333333")});
    QCOMPARE(ResultEdit(again.get())->text(), QStringLiteral("31031031031031"));
    // The third character of "31031031031031" is "0", so the reopened window sets its lists from
    // the saved string.
    QCOMPARE(List(again.get(), 3)->currentText(), QStringLiteral("0"));
}

void PoolShotQueryFormTest::savingAndCopyingTheList()
{
    const QString bet = QStringLiteral("3(31)333333333333");
    auto window = Open({bet});
    Query(window.get());
    QCOMPARE(ListRows(window.get()), QStringList({Row(1, bet, QStringLiteral("33333333333333"), 14),
                                                  Row(1, bet, QStringLiteral("31333333333333"), 13)}));
    const QStringList stored{Stored(1, bet, QStringLiteral("33333333333333"), 14),
                             Stored(1, bet, QStringLiteral("31333333333333"), 13)};

    const QString target = m_folders->ProgramFile(QStringLiteral("中奖查询结果.txt"));
    QString proposed;
    // The chooser gets the save flag, the filter and the proposed name, and returns a path or an
    // empty string. Here it returns the target only for a save dialog that offers *.txt.
    TfrmFileBase::SetFileChooser([&](bool save, const QString &filter, const QString &, const QString &name, int &) {
        proposed = name;
        return save && filter.contains(QStringLiteral("*.txt")) ? target : QString();
    });
    ChildOf<QPushButton>(window.get(), QStringLiteral("btnSave"))->click();
    QCOMPARE(proposed, QStringLiteral("中奖查询结果"));
    // The file keeps the BELs and ends every row, the last one included, with CRLF, encoded as
    // GBK.
    QCOMPARE(FileIO::ReadBytes(target), TextCodec::EncodeGbk(stored.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));

    // A folder that cannot take the file: the box says so and nothing is written.
    m_boxes->Clear();
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
        // The path's folder does not exist, so writing the file fails.
        return m_folders->ProgramFile(QStringLiteral("missing/result.txt"));
    });
    ChildOf<QPushButton>(window.get(), QStringLiteral("btnSave"))->click();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("保存文件失败！"));

    ChildOf<QPushButton>(window.get(), QStringLiteral("btnCopy"))->click();
    // Copying still works on the list left from the query: the stored rows, each ending in a
    // newline.
    QCOMPARE(QGuiApplication::clipboard()->text(), stored.join(u'\n') + u'\n');
}

void PoolShotQueryFormTest::closingDuringALongCheckStopsIt()
{
    QStringList bets;
    // 1600 bets make the check long enough that the zero-delay timer fires while it is still
    // running.
    for (int i = 0; i < 1600; ++i)
        bets << QStringLiteral("33333333333333");
    auto window = Open(bets);
    ResultEdit(window.get())->setText(QStringLiteral("13131313131313"));
    // Closed while the check lets the window's events run: it stops there and the window closes.
    bool queryOffered = true;
    QTimer::singleShot(0, window.get(), [&] {
        // The query button is read while the check runs; it must be disabled then.
        queryOffered = ChildOf<QPushButton>(window.get(), QStringLiteral("btnQuery"))->isEnabled();
        window->reject();
    });
    Query(window.get());
    QVERIFY(!queryOffered); // no second check while one runs
    QVERIFY(!window->isVisible());
    // A check stopped by closing shows no summary box.
    QVERIFY(m_boxes->Messages().isEmpty());
    QVERIFY(ChildOf<QPushButton>(window.get(), QStringLiteral("btnQuery"))->isEnabled());
    // The result string is saved even when the window is closed during a check.
    auto again = Open(bets);
    QCOMPARE(ResultEdit(again.get())->text(), QStringLiteral("13131313131313"));
}

void PoolShotQueryFormTest::f3ChecksTheListsOfThePrintWindow()
{
    QString error;
    // The printing sources are packed from the fixtures into the config file before the print
    // window is built.
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
    // With this hook, the print window's shot-query action opens TfrmPoolShotQuery::Execute;
    // cleanup clears the hook again.
    TfrmLotBillPrinter::SetShotQueryWindow(&TfrmPoolShotQuery::Execute);
    TfrmLotBillPrinter printer;
    printer.SetLotteryCode(QStringLiteral("zc"));
    // The window keeps the compound bet in its comma form.
    printer.SetBetText(QStringLiteral("33333333333331\r\n3(31)333333333333"));
    printer.show();
    // Only the compound bet goes into Multiples, in its comma form; the single bet does not.
    QCOMPARE(printer.Multiples, QStringList({QStringLiteral("3,31,3,3,3,3,3,3,3,3,3,3,3,3")}));
    auto *action = ChildOf<QAction>(&printer, QStringLiteral("actShotQuery"));
    QVERIFY(action->isEnabled());

    QString betFile;
    QStringList rows;
    // The callback runs once the query window is shown modally. It queries and then rejects, so
    // trigger() below can return.
    WhenModal<TfrmPoolShotQuery>([&](TfrmPoolShotQuery *query) {
        ResultEdit(query)->setText(QStringLiteral("33333333333333"));
        Query(query);
        rows = ListRows(query);
        query->reject();
    });
    action->trigger();
    // Bet 1 (a 1 in the last match) hits 13 matches. The compound bet gives a 14-hit single and a
    // 13-hit single, so the summary reads 1 and 2.
    QCOMPARE(rows,
             QStringList({Row(1, QStringLiteral("33333333333331"), QStringLiteral("33333333333331"), 13),
                          Row(2, QStringLiteral("3,31,3,3,3,3,3,3,3,3,3,3,3,3"), QStringLiteral("33333333333333"), 14),
                          Row(2, QStringLiteral("3,31,3,3,3,3,3,3,3,3,3,3,3,3"), QStringLiteral("31333333333333"), 13)}));
    QCOMPARE(m_boxes->Texts(), QStringLiteral("本次查询结果如下：\n\n中 14 场：1 注\n中 13 场：2 注\n"));
}

QTEST_MAIN(PoolShotQueryFormTest)
#include "PoolShotQueryFormTest.moc"
