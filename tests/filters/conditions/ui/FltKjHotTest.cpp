// The windows of 开奖记录过滤 and 冷温热号过滤 over the fixture draw database: the issue lists and
// the default range, the condition built from the boxes and loaded back, the hot, warm and cold
// numbers for N, the simulated filtering and the edit of each filter through its window.

#include "ConditionWindowTest.h"
#include "Filter_HotCode.h"
#include "Filter_KjRecord.h"
#include "FltHotCodeForm.h"
#include "FltKjResultForm.h"
#include "ModalDialogs.h"
#include "QueryTableModel.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// Tests the draw-record window TfrmFltKjRecord, its base TfrmFltKjBase and the hot-number window
// TfrmFltHotCode against the fixture draw database. For the record window the tests check the
// issue combos with their default range, the grid of draws in that range, and the condition made
// of the range plus ticked D boxes. For the hot window they check the N combo, the hot, warm and
// cold groups worked out from the draws before the current issue, and the LWR/RH/WH/LH condition.
// Both windows' simulated filtering through edtAChip and btnFltValidate is checked, and each
// filter is edited through its modal window. Some tests add draws to the database or change
// AppSession().Issue.
class FltKjHotTest : public ConditionWindowTest
{
    Q_OBJECT
public:
    FltKjHotTest() : ConditionWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void issueListsNewestFirstWithTheDefaultRange();
    void aShortHistoryStartsAtTheOldestIssue();
    void drawRecordConditionRoundTrips_data();
    void drawRecordConditionRoundTrips();
    void hotConditionRoundTrips_data();
    void hotConditionRoundTrips();
    void hotWindowFillsTheGroupsForN();
    void simulatedFilteringRunsTheWindowsFilter();
    void editOpensEachWindow();
};

namespace {

// Returns the combo's item texts in order.
QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// 120 more drawn issues of lottery 1, 2005001..2005120.
void AddIssues(TdmLottery &db)
{
    QString script;
    for (int i = 1; i <= 120; ++i)
        script += QStringLiteral("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1) VALUES (1, '2005%1', 38000, "
                                 "'01 02 03 04 05 06 %2');\n")
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(7 + i % 20, 2, 10, QLatin1Char('0'));
    QVERIFY2(db.conShare.ExecScript(script), qPrintable(db.conShare.LastError()));
}

// Puts the bet into edtAChip and runs the validation. The results appear in lstFltValidate,
// lblFltTimes and lblFltResult.
void Validate(TfrmFltBase &form, const QString &bet)
{
    ChildOf<QLineEdit>(&form, QStringLiteral("edtAChip"))->setText(bet);
    ChildOf<QPushButton>(&form, QStringLiteral("btnFltValidate"))->click();
}

} // namespace

void FltKjHotTest::issueListsNewestFirstWithTheDefaultRange()
{
    AddIssues(*m_db);
    AppSession().Issue = QStringLiteral("2005110");
    TfrmFltKjRecord form;
    const QStringList issues = Entries(form.cbxIssueMax);
    QCOMPARE(Entries(form.cbxIssueMin), issues);
    // The 6 fixture issues plus the 120 added ones give 126 entries. Both combos list them newest
    // first.
    QCOMPARE(issues.size(), 126);
    QCOMPARE(issues.first(), QStringLiteral("2099002"));
    QCOMPARE(issues.last(), QStringLiteral("2003149"));
    // The maximum defaults to the current issue.
    QCOMPARE(form.cbxIssueMax->currentText(), QStringLiteral("2005110"));
    QCOMPARE(form.cbxIssueMin->currentText(), issues[100]); // the 101st newest
    QCOMPARE(form.cbxIssueMin->currentText(), QStringLiteral("2005022"));
    QVERIFY(form.Panel9->isVisibleTo(&form));

    // Shown, the grid holds the range newest first; a new range reloads it.
    form.show();
    const auto *grid = static_cast<TQueryTableModel *>(form.dbgKJHis->model());
    // The range 2005022..2005110 covers 110 − 22 + 1 = 89 issues, newest first.
    QCOMPARE(grid->rowCount(), 89);
    QCOMPARE(grid->Value(0, QStringLiteral("Issue")).toString(), QStringLiteral("2005110"));
    // Changing the minimum reloads the grid: 2005100..2005110 is 11 rows.
    form.cbxIssueMin->setCurrentIndex(form.cbxIssueMin->findText(QStringLiteral("2005100")));
    QCOMPARE(grid->rowCount(), 11);
    QCOMPARE(grid->Value(0, QStringLiteral("Issue")).toString(), QStringLiteral("2005110"));
    QCOMPARE(grid->Value(10, QStringLiteral("Issue")).toString(), QStringLiteral("2005100"));
    form.hide();
}

void FltKjHotTest::aShortHistoryStartsAtTheOldestIssue()
{
    TfrmFltKjRecord form;
    // The fixture has fewer than 101 issues, so the minimum defaults to the oldest one. The
    // condition is "min-max;" with no D box ticked.
    QCOMPARE(form.cbxIssueMin->currentText(), QStringLiteral("2003149"));
    QCOMPARE(form.cbxIssueMax->currentText(), QStringLiteral("2004002"));
    QCOMPARE(form.GetWholeCondition(), QStringLiteral("2003149-2004002;"));
    // The base window: every draw oldest first, no range panel, no file buttons.
    TfrmFltKjBase base;
    QCOMPARE(base.windowTitle(), QStringLiteral("开奖过滤"));
    QVERIFY(!base.Panel9->isVisibleTo(&base));
    QVERIFY(!ChildOf<QPushButton>(&base, QStringLiteral("btnSave"))->isVisibleTo(&base));
    // LoadDraws fills the grid with all 6 fixture draws, oldest first.
    base.LoadDraws();
    const auto *grid = static_cast<TQueryTableModel *>(base.dbgKJHis->model());
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->Value(0, QStringLiteral("Issue")).toString(), QStringLiteral("2003149"));
}

void FltKjHotTest::drawRecordConditionRoundTrips_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("built");
    // The built condition is "min-max;" followed by "Dn;" for each ticked box in index order. The
    // CRLF form is accepted and written back with ";" and sorted boxes. An issue that is not
    // listed leaves the minimum empty.
    QTest::newRow("two boxes") << "2003149-2004001;D0;D3;" << "2003149-2004001;D0;D3;";
    QTest::newRow("every box") << "2003150-2004002;D0;D1;D2;D3;D4;D5;" << "2003150-2004002;D0;D1;D2;D3;D4;D5;";
    QTest::newRow("none") << "2003149-2003149;" << "2003149-2003149;";
    QTest::newRow("lines") << "2003149-2004001\r\nD5\r\nD1" << "2003149-2004001;D1;D5;";
    QTest::newRow("unlisted issue") << "1999001-2004001;D2;" << "-2004001;D2;";
}

void FltKjHotTest::drawRecordConditionRoundTrips()
{
    QFETCH(QString, condition);
    QFETCH(QString, built);
    TfrmFltKjRecord form;
    // Box 4 is ticked beforehand, so every row also checks that loading clears boxes the condition
    // does not name.
    form.chkDis[4]->setChecked(true); // cleared by a condition without D4
    form.SetWholeCondition(condition);
    QCOMPARE(form.GetWholeCondition(), built);
}

void FltKjHotTest::hotConditionRoundTrips_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("built");
    // The built form is "LWR:N" and then RH, WH and LH lines, each ended by CRLF. Keys are matched
    // in any case, unknown keys are dropped, the one-line ";" form is accepted, and with no group
    // line the result is empty, LWR included.
    QTest::newRow("hot and cold") << "LWR:20\r\nRH:1-4\r\nLH:1-3\r\n" << "LWR:20\r\nRH:1-4\r\nLH:1-3\r\n";
    QTest::newRow("one-line form") << "LWR:35;WH:0-7;" << "LWR:35\r\nWH:0-7\r\n";
    QTest::newRow("two digits") << "LWR:100\r\nRH:2-12\r\nWH:10-15" << "LWR:100\r\nRH:2-12\r\nWH:10-15\r\n";
    QTest::newRow("keys in any case") << "LWR:5\r\nrh:1-2\r\nLh:0-0" << "LWR:5\r\nRH:1-2\r\nLH:0-0\r\n";
    QTest::newRow("unknown key") << "LWR:5\r\nXH:1-2\r\nWH:0-1" << "LWR:5\r\nWH:0-1\r\n";
    QTest::newRow("no line") << "LWR:5" << "";
}

void FltKjHotTest::hotConditionRoundTrips()
{
    QFETCH(QString, condition);
    QFETCH(QString, built);
    TfrmFltHotCode form;
    // Box 1 is ticked beforehand, so the check below also covers boxes that loading unticks.
    form.chkCode[1]->setChecked(true); // unchecked by loading
    form.SetWholeCondition(condition);
    QCOMPARE(form.GetWholeCondition(), built);
    // Each group's minimum combo is enabled only while that group's box is ticked.
    for (size_t g = 0; g < 3; ++g)
        QCOMPARE(form.cbxMin[g]->isEnabled(), form.chkCode[g]->isChecked());
}

void FltKjHotTest::hotWindowFillsTheGroupsForN()
{
    TfrmFltHotCode form;
    // N offers 100 choices and defaults to 20. The limit combos list 0..7, and the hot and cold
    // maxima default to 4 and 3.
    QCOMPARE(form.cbxIssueCount1->currentText(), QStringLiteral("20"));
    QCOMPARE(form.cbxIssueCount1->count(), 100);
    QCOMPARE(Entries(form.cbxMax[0]), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(form.cbxMax[0]->currentText(), QStringLiteral("4"));
    QCOMPARE(form.cbxMax[2]->currentText(), QStringLiteral("3"));
    // The groups are filled on show. Only three fixture draws come before 2004002, so the mean is
    // 3 × 7 / 30 = 0.7, and the groups hold 5 + 11 + 14 = 30 numbers.
    form.show();
    // All three draws before 2004002: twice drawn hot, once warm, never cold (mean 0.7).
    QCOMPARE(form.edtCode[0]->text(), QStringLiteral("01 03 05 07 12"));
    QCOMPARE(form.edtCode[1]->text(), QStringLiteral("02 04 06 09 18 19 25 27 28 29 30"));
    QCOMPARE(form.edtCode[2]->text(), QStringLiteral("08 10 11 13 14 15 16 17 20 21 22 23 24 26"));
    // One draw: its numbers hot, the rest cold.
    form.cbxIssueCount1->setCurrentText(QStringLiteral("1"));
    QCOMPARE(form.edtCode[0]->text(), QStringLiteral("03 07 12 19 25 28 29"));
    QCOMPARE(form.edtCode[1]->text(), QString());
    QCOMPARE(form.edtCode[2]->text().split(u' ').size(), 23);
    form.hide();
}

void FltKjHotTest::simulatedFilteringRunsTheWindowsFilter()
{
    TfrmFltKjRecord record;
    // The first bet equals the 2003149 draw, which lies inside the range with D0 ticked, so it is
    // counted once and filtered out. Changing the last number keeps the bet.
    record.SetWholeCondition(QStringLiteral("2003149-2004001;D0;"));
    Validate(record, QStringLiteral("01 02 03 04 05 06 07"));
    auto *rows = ChildOf<QListWidget>(&record, QStringLiteral("lstFltValidate"));
    QCOMPARE(rows->count(), 1);
    QVERIFY(rows->item(0)->text().startsWith(QStringLiteral("01 02 03 04 05 06 07 - 开奖记录过滤 - 2003149-2004001")));
    QCOMPARE(ChildOf<QLabel>(&record, QStringLiteral("lblFltTimes"))->text(), QStringLiteral("1"));
    QCOMPARE(ChildOf<QLabel>(&record, QStringLiteral("lblFltResult"))->text(), QStringLiteral("滤除"));
    Validate(record, QStringLiteral("01 02 03 04 05 06 08"));
    QCOMPARE(ChildOf<QLabel>(&record, QStringLiteral("lblFltTimes"))->text(), QStringLiteral("0"));
    QCOMPARE(ChildOf<QLabel>(&record, QStringLiteral("lblFltResult"))->text(), QStringLiteral("保留"));

    TfrmFltHotCode hot;
    // The bet has 01, 03 and 05 from the hot group and 08, 10, 11 and 13 from the cold group.
    // Three hot numbers break RH:0-1, while four cold numbers stay inside LH:0-7.
    hot.SetWholeCondition(QStringLiteral("LWR:20\r\nRH:0-1\r\nLH:0-7"));
    Validate(hot, QStringLiteral("01 03 05 08 10 11 13")); // three hot, four cold
    rows = ChildOf<QListWidget>(&hot, QStringLiteral("lstFltValidate"));
    // One result row is written per group line, ending with the count for that group, and only the
    // RH line counts as a violation.
    QCOMPARE(rows->count(), 2);
    QVERIFY(rows->item(0)->text().endsWith(QStringLiteral("RH:0-1 - 3")));
    QVERIFY(rows->item(1)->text().endsWith(QStringLiteral("LH:0-7 - 4")));
    QCOMPARE(ChildOf<QLabel>(&hot, QStringLiteral("lblFltTimes"))->text(), QStringLiteral("1"));
}

void FltKjHotTest::editOpensEachWindow()
{
    TKjRecFilter record;
    // The E line stays in front, and the window writes its part after it in the ";" form.
    record.Condition = QStringLiteral("E|0-300\r\n2003150-2004001\r\nD1");
    WhenModal<TfrmFltKjRecord>([](TfrmFltKjRecord *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("开奖记录过滤"));
        QVERIFY(form->chkDis[1]->isChecked());
        form->chkDis[2]->setChecked(true);
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(record.Edit());
    QCOMPARE(record.Condition, QStringLiteral("E|0-300\r\n2003150-2004001;D1;D2;"));

    THotCodeFilter hot;
    hot.Condition = QStringLiteral("LWR:10\r\nWH:2-3");
    WhenModal<TfrmFltHotCode>([](TfrmFltHotCode *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("冷温热号过滤"));
        QVERIFY(form->chkCode[1]->isChecked());
        form->chkCode[0]->setChecked(true);
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(hot.Edit());
    // Ticking group 0 adds an RH line with its default range 1-4. The groups are written in the
    // order RH then WH, each ended by CRLF.
    QCOMPARE(hot.Condition, QStringLiteral("LWR:10\r\nRH:1-4\r\nWH:2-3\r\n"));
    // The edited conditions prepare.
    QVERIFY(record.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    QVERIFY(hot.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
}

QTEST_MAIN(FltKjHotTest)
#include "FltKjHotTest.moc"
