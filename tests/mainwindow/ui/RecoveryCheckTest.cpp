// The two windows on the current bets opened from the main window: "过滤回收" putting removed bets
// back, and "二奖缩水校验" counting neighbours, thinning the file and counting a draw's hits; both
// rewrites are undone by "过滤恢复".
#include "AppGlobals.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "ChipSingleFrame.h"
#include "CurrentBets.h"
#include "FileIO.h"
#include "WindowSession.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "frmFltCallback.h"
#include "frmValidate26.h"
#include "unt_UnDoList.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Two current bets and five removed ones; removed entries 0, 2 and 4 start with 01, and entry 1
// shares no first number with them.
const QStringList kCurrent = {"21 22 23 24 25 26 27", "22 23 24 25 26 27 28"};
const QStringList kRemoved = {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "01 03 05 07 09 11 13",
                              "04 05 06 07 08 09 10", "01 10 11 12 13 14 15"};

// Reads the text of the named QLabel in a window; the tests compare counts and messages as the
// labels show them.
QString Text(QWidget *window, const char *name)
{
    return Child<QLabel>(window, name)->text();
}

} // namespace

// Each test builds its own main window from NewWindow over an environment begun in init; unlike
// the filter row tests, cleanup does not check for leftover boxes.
class RecoveryCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void checkedAndPatternBetsPutBackThenUndone();
    void removedBetsAreNotPutBackIntoAFileOfAnotherLengthOrADamagedOne();
    void aWholeBetShowsAtTheOpeningSize();
    void neighbourSelectionThenUndone();
    void statisticListsCountsAndEmptyFileShowsNothing();
    void hitStatisticAddsRowsUntilCleared();
    void pageAndRangeComeBack();

private:
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void RecoveryCheckTest::initTestCase()
{
    QString error;
    // The draws are loaded once for the class; the hit statistic needs the fixture draw of 2004001
    // and an issue without a draw.
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
}

void RecoveryCheckTest::init()
{
    m_env.Begin();
    // Clearing right after Begin leaves only the messages the test itself causes to be counted.
    m_boxes.Clear();
}

void RecoveryCheckTest::cleanup()
{
    m_env.End();
}

void RecoveryCheckTest::checkedAndPatternBetsPutBackThenUndone()
{
    auto w = TMainWindowEnv::NewWindow();
    // Both files are written with the same rule of the lottery, so recycling sees two files of one
    // format.
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], kCurrent, TBetTextRule::Of(QlcLottery())));
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfFltTZ], kRemoved, TBetTextRule::Of(QlcLottery())));
    QAction *recycle = w->Action(QStringLiteral("actFilterRecycle"));
    QVERIFY(recycle->isEnabled());

    QString total, afterClick, afterPattern, shown;
    // Inside the window, entry 1 is checked by hand, entry 3 is only shown, then the pattern
    // checks entries 0, 2 and 4, giving four checked in all; btnCallback copies them back.
    WhenModal<TfrmFltCallback>([&](TfrmFltCallback *form) {
        total = Text(form, "lblTotal");
        auto *list = Child<QListView>(form, "lstFilterTZ");
        // The tester lives only inside the handler and checks that the list's model stays
        // consistent while setData and the pattern selection change it.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex second = list->model()->index(1, 0);
        // Setting the check state through the model acts as a click on the entry's box; lblSelect
        // then reads 1.
        list->model()->setData(second, Qt::Checked, Qt::CheckStateRole);
        afterClick = Text(form, "lblSelect");
        // A plain click only shows the bet in the frame, without checking it; so the pattern later
        // brings the count to 4, not 5.
        emit list->clicked(list->model()->index(3, 0));
        shown = form->fraChipSingle1->GetBetText();
        // "01" first, any number elsewhere: entries 0, 2 and 4.
        form->fraChipSingle1->SetBetText(QStringLiteral("01 ** ** ** ** ** **"));
        form->btnQuerySelect->click();
        afterPattern = Text(form, "lblSelect");
        form->btnCallback->click();
        form->btnClose->click();
    });
    // The handler runs while the window's modal loop blocks this trigger; the captured values are
    // compared only after it returns.
    recycle->trigger();
    QCOMPARE(total, QStringLiteral("5"));
    QCOMPARE(afterClick, QStringLiteral("1"));
    QCOMPARE(shown, kRemoved[3]);
    QCOMPARE(afterPattern, QStringLiteral("4"));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("本次总计回收投注数：4注"));
    // The four checked bets follow the current ones in reverse of their list order: entries 4, 2,
    // 1, 0.
    const QStringList putBack = {kRemoved[4], kRemoved[2], kRemoved[1], kRemoved[0]};
    QCOMPARE(CurrentBets(), kCurrent + putBack);
    // 2 current bets plus 4 put back give 6.
    QCOMPARE(Text(w.get(), "lblResultCount"), QStringLiteral("6"));

    // The removed bets stay listed for the next window; "过滤恢复" takes the four out again.
    QCOMPARE(qint64(TVqmResult::ReadTotalCount(AppSession().WorkFiles[wfFltTZ])), qint64(5));
    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    w->Action(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(CurrentBets(), kCurrent);

    // Nothing checked: the message, no copy.
    w->Action(QStringLiteral("actUndo"))->setEnabled(false);
    WhenModal<TfrmFltCallback>([](TfrmFltCallback *form) {
        form->btnCallback->click();
        form->btnClose->click();
    });
    recycle->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请先选择您想回收的投注！"));
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
}

void RecoveryCheckTest::aWholeBetShowsAtTheOpeningSize()
{
    auto w = TMainWindowEnv::NewWindow();
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], kCurrent, TBetTextRule::Of(QlcLottery())));
    QStringList removed;
    // Sixty entries cycle through the five removed bets, enough to fill the list over several
    // columns.
    for (int i = 0; i < 60; ++i)
        removed << kRemoved[i % kRemoved.size()];
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfFltTZ], removed, TBetTextRule::Of(QlcLottery())));

    QSize cell, needed;
    int columns = 0;
    WhenModal<TfrmFltCallback>([&](TfrmFltCallback *form) {
        auto *list = Child<QListView>(form, "lstFilterTZ");
        const QModelIndex first = list->model()->index(0, 0);
        cell = list->visualRect(first).size();
        // What the check box, the whole bet text and the margins take as the view draws them.
        needed = list->sizeHintForIndex(first);
        // The columns that fit are the viewport width over one cell's width; max(1, …) keeps an
        // empty cell from dividing by zero.
        columns = list->viewport()->width() / std::max(1, cell.width());
        form->btnClose->click();
    });
    w->Action(QStringLiteral("actFilterRecycle"))->trigger();
    QVERIFY(needed.isValid());
    QVERIFY2(cell.width() >= needed.width(), qPrintable(QStringLiteral("%1 < %2").arg(cell.width()).arg(needed.width())));
    QVERIFY(cell.height() >= needed.height());
    // The room is shared out: more than one column at the opening size.
    QVERIFY(columns > 1);
}

void RecoveryCheckTest::removedBetsAreNotPutBackIntoAFileOfAnotherLengthOrADamagedOne()
{
    auto w = TMainWindowEnv::NewWindow();
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], kCurrent, TBetTextRule::Of(QlcLottery())));
    // A removed record of eight numbers has another length than the seven-number current records,
    // so recycling is refused.
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfFltTZ], {"01 02 03 04 05 06 07 08"}, TBetTextRule::Of(QlcLottery())));
    w->Action(QStringLiteral("actUndo"))->setEnabled(false);
    QString total;
    WhenModal<TfrmFltCallback>([&](TfrmFltCallback *form) {
        total = Text(form, "lblTotal");
        // Entry 0 is checked through the form's list directly rather than through the view.
        form->List.SetChecked(0, true);
        form->btnCallback->click();
        form->btnClose->click();
    });
    w->Action(QStringLiteral("actFilterRecycle"))->trigger();
    QCOMPARE(total, QStringLiteral("1"));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("被滤除的投注与当前投注结果格式不同，不能回收！"));
    QCOMPARE(CurrentBets(), kCurrent);
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
    m_boxes.Clear();

    // A current bet file that holds less than its header claims is named and left as it was.
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfFltTZ], kRemoved, TBetTextRule::Of(QlcLottery())));
    const QString current = AppSession().WorkFiles[wfCurTZ];
    // Dropping the last byte leaves the current file shorter than its header claims.
    const QByteArray damaged = FileIO::ReadBytes(current).chopped(1);
    FileIO::WriteBytesAtomic(current, damaged);
    WhenModal<TfrmFltCallback>([&](TfrmFltCallback *form) {
        form->List.SetChecked(0, true);
        form->btnCallback->click();
        form->btnClose->click();
    });
    w->Action(QStringLiteral("actFilterRecycle"))->trigger();
    QVERIFY2(m_boxes.LastText().contains(current) && m_boxes.LastText().contains(QStringLiteral("已损坏")),
             qPrintable(m_boxes.LastText()));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    // A byte-for-byte comparison shows the refused recycle rewrote nothing.
    QCOMPARE(FileIO::ReadBytes(current), damaged);
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
}

void RecoveryCheckTest::neighbourSelectionThenUndone()
{
    auto w = TMainWindowEnv::NewWindow();
    // The first two bets differ only in their last number, so each has one neighbour sharing six
    // numbers; the third shares five with each and has none.
    const QStringList bets = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 09 10"};
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, TBetTextRule::Of(QlcLottery())));
    QAction *check = w->Action(QStringLiteral("actSecondPrizeCheck"));
    QVERIFY(check->isEnabled());
    QString label, button;
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        label = form->Label9->text();
        button = Child<QPushButton>(form, "btnOK")->text();
        // A neighbour range of 1..48 keeps bets with at least one six-number neighbour: the first
        // two of the three.
        form->edtFastMin->setValue(1);
        form->edtFastMax->setValue(48);
        Child<QPushButton>(form, "btnOK")->click();
        // The form is closed with reject after OK has run the check.
        form->reject();
    });
    check->trigger();
    QCOMPARE(label, QStringLiteral("命中6个号码范围："));
    QCOMPARE(button, QStringLiteral("开始校验选注"));
    QCOMPARE(m_boxes.LastText(), QStringLiteral("处理后总投注数为：2注"));
    QCOMPARE(CurrentBets(), bets.mid(0, 2));
    QCOMPARE(Text(w.get(), "lblResultCount"), QStringLiteral("2"));
    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    w->Action(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(CurrentBets(), bets);

    // A compound record is its single bets: each of the eight shares six numbers with the seven others.
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], {"01 02 03 04 05 06 07 08"}, TBetTextRule::Of(QlcLottery())));
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        form->edtFastMin->setValue(7);
        form->edtFastMax->setValue(7);
        Child<QPushButton>(form, "btnOK")->click();
        form->reject();
    });
    check->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("处理后总投注数为：8注"));
    QStringList singles;
    // The expected list is built by the same expansion with 7 numbers per bet, so the order
    // matches.
    TVqmChip::ExpandToSingles({QStringLiteral("01 02 03 04 05 06 07 08")}, singles, 7);
    QCOMPARE(CurrentBets(), singles);
}

void RecoveryCheckTest::statisticListsCountsAndEmptyFileShowsNothing()
{
    auto w = TMainWindowEnv::NewWindow();
    const QStringList bets = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 09 10"};
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, TBetTextRule::Of(QlcLottery())));
    QStringList entries, rows;
    QString header5, count;
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        QAbstractItemModel *model = form->lvwStat->model();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The match counts offered run from 6 down to 1.
        for (int i = 0; i < form->CombCount->count(); ++i)
            entries << form->CombCount->itemText(i);
        form->btnDoStat->click();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + u'|' + model->index(r, 1).data().toString();
        count = form->lblResultCount->text();
        // Choosing 5 retitles column 1, and its header is read only after the choice.
        form->CombCount->setCurrentIndex(form->CombCount->findText(QStringLiteral("5")));
        header5 = model->headerData(1, Qt::Horizontal).toString();
        form->reject();
    });
    w->Action(QStringLiteral("actSecondPrizeCheck"))->trigger();
    QCOMPARE(entries, (QStringList{"6", "5", "4", "3", "2", "1"}));
    QCOMPARE(rows, (QStringList{bets[0] + "|1", bets[1] + "|1", bets[2] + "|0"}));
    QCOMPARE(count, QStringLiteral("结果注数：3注"));
    QCOMPARE(header5, QStringLiteral("[ 匹配5号码个数 ]"));

    // Resizing to zero leaves a file without even a header; the statistic must list nothing and
    // raise no box.
    QFile::resize(AppSession().WorkFiles[wfCurTZ], 0);
    int listed = -1;
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        form->btnDoStat->click();
        listed = form->lvwStat->model()->rowCount();
        count = form->lblResultCount->text();
        form->reject();
    });
    w->Action(QStringLiteral("actSecondPrizeCheck"))->trigger();
    QCOMPARE(listed, 0);
    QCOMPARE(count, QStringLiteral("结果注数：0注"));
    QVERIFY(m_boxes.Messages().isEmpty());
}

void RecoveryCheckTest::hitStatisticAddsRowsUntilCleared()
{
    auto w = TMainWindowEnv::NewWindow();
    // Against the fixture draw of 2004001, "03 07 12 19 25 28 29": 7, 6 and 0 hits.
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ],
                          {"03 07 12 19 25 28 29", "01 03 07 12 19 25 28", "01 02 04 05 06 08 09"}, TBetTextRule::Of(QlcLottery())));
    QString firstIssue, firstDraw, warning, chosenDraw;
    QList<QStringList> rows;
    int rowsAfterClear = -1;
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        // The issue before the current one has no draw yet.
        firstIssue = form->cbxIssueMin->currentText();
        firstDraw = form->Label12->text();
        const auto choose = [form](const QString &issue) {
            const int i = form->cbxIssueMin->findText(issue);
            form->cbxIssueMin->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, and the form reacts to activated, so the
            // test emits it as a user's choice would.
            emit form->cbxIssueMin->activated(i);
        };
        choose(firstIssue);
        warning = m_boxes.LastText();
        // The rows count bets by hits in the columns 0..7: without a draw, all 3 bets fall in
        // column 0, giving "3" then zeros.
        form->RzButton1->click(); // no draw: every bet hits nothing
        choose(QStringLiteral("2004001"));
        chosenDraw = form->Label12->text();
        // For the draw of 2004001 the hits 7, 6 and 0 put one bet each in columns 7, 6 and 0,
        // giving row 1.
        form->RzButton1->click();
        for (int r = 0; r < form->ZuvListView1->topLevelItemCount(); ++r) {
            QStringList row;
            for (int c = 0; c < form->ZuvListView1->columnCount(); ++c)
                row << form->ZuvListView1->topLevelItem(r)->text(c);
            rows << row;
        }
        // Clearing the hits empties the list that each statistic run adds a row to.
        Child<QAction>(form, "actClearHits")->trigger();
        rowsAfterClear = form->ZuvListView1->topLevelItemCount();
        form->reject();
    });
    w->Action(QStringLiteral("actSecondPrizeCheck"))->trigger();
    QCOMPARE(firstIssue, QStringLiteral("2004002"));
    QCOMPARE(firstDraw, QString());
    QCOMPARE(warning, QStringLiteral("该期数据不存在请选择正确的历史数据!"));
    QCOMPARE(chosenDraw, QStringLiteral("03 07 12 19 25 28 29"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], (QStringList{"3", "0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(rows[1], (QStringList{"1", "0", "0", "0", "0", "0", "1", "1"}));
    QCOMPARE(rowsAfterClear, 0);
}

void RecoveryCheckTest::pageAndRangeComeBack()
{
    auto w = TMainWindowEnv::NewWindow();
    WhenModal<TfrmValidate26>([](TfrmValidate26 *form) {
        // The page and range are changed and the form is rejected; the second opening must still
        // show them, so they are kept even on cancel.
        Child<QTabWidget>(form, "pageFlt")->setCurrentWidget(form->tabHis);
        form->edtFastMin->setValue(3);
        form->edtFastMax->setValue(9);
        form->reject();
    });
    w->Action(QStringLiteral("actSecondPrizeCheck"))->trigger();
    bool onHis = false;
    int min = 0, max = 0;
    WhenModal<TfrmValidate26>([&](TfrmValidate26 *form) {
        onHis = Child<QTabWidget>(form, "pageFlt")->currentWidget() == form->tabHis;
        min = form->edtFastMin->value();
        max = form->edtFastMax->value();
        form->reject();
    });
    w->Action(QStringLiteral("actSecondPrizeCheck"))->trigger();
    QVERIFY(onHis);
    QCOMPARE(min, 3);
    QCOMPARE(max, 9);
}

QTEST_MAIN(RecoveryCheckTest)
#include "RecoveryCheckTest.moc"
