/*
 * Drives the main window's filter panel end to end through its actions, buttons, lists and
 * dialogs, and checks the bet work files, plan files and message boxes that result. Each slot
 * opens a fresh window inside the environment that init begins and cleanup ends, and cleanup fails
 * the test if any message box shown during it was left uncleared. Most tests bet all 792 bets of 7
 * from 01..12, tick rows, trigger the filter run, then recount the expected survivors by walking
 * every 12-bit mask with seven bits set. Modal windows and questions are answered ahead of time
 * through WhenModal and queued message-box answers, because the triggering call blocks until they
 * close. initTestCase puts a line-condition filter and a test condition window behind advanced
 * rows 3, 10 and 11 so that those rows can be ticked.
 */
#include "AppGlobals.h"
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "DllFilter.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "FixtureDraws.h"
#include "dmLottery.h"
#include "frmDllFltManage.h"
#include "frmFltErrAssistant.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "PluginWindows.h"
#include "FltWindowServices.h"
#include "ProgressForm.h"
#include "TestFilterWindow.h"
#include "TestPlugins.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "VqmChip.h"
#include "Wrapper.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <bit>
#include <memory>

namespace {

// The program's look-up of plug-in registrations: under "过滤插件" of the program INI.
QString RegistrationInAppIni(const QString &name)
{
    // With no program INI loaded there is nothing to search, so every name comes back with an
    // empty registration.
    return AppIni ? TFilterFactoryBase::FindPluginRegistration(*AppIni, name) : QString();
}

// Condition-list filters behind three advanced rows: "D|n" / "K|n" lines on the numbers of a bet,
// edited in the condition window registered for their name.
template <int Row>
std::unique_ptr<TFilter> MakeRowFilter()
{
    // Row is the panel's 1-based row number while AdvancedRows() is indexed from 0, hence Row - 1;
    // MakeRowFilter<3> therefore names its filter after AdvancedRows()[2], matching the
    // registration in initTestCase.
    auto f = std::make_unique<TNumberLineFilter>();
    f->Name = AdvancedRows()[Row - 1].FilterName;
    return f;
}

// The user's answer in the next condition window: the condition typed in and "确 定", or "关 闭"
// when Condition is empty. The window must be the one of the filter of that name.
void AnswerConditionWindow(const QString &filterName, const QString &condition)
{
    // WhenModal only arms the answer: it runs once the next TfrmFltBase opens modally, so the
    // caller must click the row's button after this call, not before.
    WhenModal<TfrmFltBase>([filterName, condition](TfrmFltBase *window) {
        // The window title carries the filter name, so a wrong row opening a different filter's
        // window fails here rather than silently taking the condition.
        QCOMPARE(window->windowTitle(), filterName);
        if (condition.isEmpty()) {
            // Closing without OK must leave the row's edit box untouched, which
            // rowsToleranceAndSelectButtons relies on.
            Child<QPushButton>(window, "btnClose")->click();
            return;
        }
        window->SetCondition(condition);
        Child<QPushButton>(window, "btnOK")->click();
    });
}

// The 792 bets of 7 from 01..12 with an odd count of 3 to 4 and a sum of 40 to 50.
int ExpectedKept()
{
    // Counts every bet the two common items keep by brute force rather than trusting the program.
    // For example 03 05 06 07 08 10 11 has four odd numbers and sums to 50, so it is counted; 01
    // 03 05 07 09 11 12 has six odd numbers and is not.
    int kept = 0;
    // Bit n-1 of the mask stands for number n, so the 4096 masks below 1 << 12 cover every subset
    // of 01..12.
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        // Only subsets of exactly seven numbers are bets, which leaves C(12,7) = 792 masks.
        if (std::popcount(mask) != 7)
            continue;
        int odd = 0, sum = 0;
        for (int n = 1; n <= 12; ++n)
            if (mask & (1u << (n - 1))) {
                odd += n % 2;
                sum += n;
            }
        kept += (odd >= 3 && odd <= 4 && sum >= 40 && sum <= 50) ? 1 : 0;
    }
    return kept;
}

} // namespace

// Qt Test object whose private slots run in declaration order, each between init and cleanup; the
// *_data slot feeds rows to the test of the same name.
class FilterPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Run, summary, both work files, result grid and one-step undo.
    void filterRunOverTheCurrentBets();
    void cancelHalfwayLeavesBothFilesAsTheyWere();
    void planSavedClearedAndLoadedGivesTheSameResult();
    void rowsToleranceAndSelectButtons();
    void pluginRowsAndTotalToleranceLists();
    void aPluginRowRunsAndComesBackWithItsPlan();
    void thePluginManagerRebuildsThePluginRows();
    void longConditionsGoIntoSpillFiles();
    void loadedFiltersWithoutARowAndAStoredOffRange();
    void lastPlanAtCloseAndAtStart();
    void wheelOverAnUnfocusedListScrollsThePanel();
    void aRangeAboveItsMaximumIsRefusedBeforeTheRun_data();
    void aRangeAboveItsMaximumIsRefusedBeforeTheRun();
    void totalToleranceAssistant();
    void countFilterRowsRunWithTheirConditions();
    void numberGroupRowsRunWithTheirConditions();
    void positionAndIntersectionRowsRun();

private:
    // The window is shown because several checks read visibility and layout; the returned
    // unique_ptr destroys it when the test leaves its scope, so no window survives into the next
    // test.
    std::unique_ptr<TfrmMain> NewWindow()
    {
        auto w = std::make_unique<TfrmMain>();
        w->show();
        return w;
    }
    template <class T>
    static T *Child(QWidget *w, const QString &name)
    {
        return ChildOf<T>(w, name);
    }
    static QCheckBox *Box(QWidget *w, const QString &name) { return Child<QCheckBox>(w, name); }
    static QComboBox *Combo(QWidget *w, const QString &name) { return Child<QComboBox>(w, name); }
    // 奇号个数 3-4 and 号码和值 40-50 on the common-filter tab.
    static void TickCommonItems(QWidget *w)
    {
        Box(w, QStringLiteral("chkComm1"))->setChecked(true);
        Combo(w, QStringLiteral("cbxMin1"))->setCurrentText(QStringLiteral("3"));
        Combo(w, QStringLiteral("cbxMax1"))->setCurrentText(QStringLiteral("4"));
        Box(w, QStringLiteral("chkComm3"))->setChecked(true);
        Combo(w, QStringLiteral("cbxMin3"))->setCurrentText(QStringLiteral("40"));
        Combo(w, QStringLiteral("cbxMax3"))->setCurrentText(QStringLiteral("50"));
    }
    static TBetFileHeader HeaderOf(const QString &file)
    {
        // Reads the whole file but decodes only its first kBetFileHeaderSize bytes, where the
        // record counts are kept.
        return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData());
    }

    // m_boxes must stay declared after m_env: members are built in declaration order and the
    // reference binds to m_env.Boxes.
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void FilterPanelTest::initTestCase()
{
    // Registrations are process-wide and done once here, before any slot builds a window, because
    // a window enables a row only when a filter of its name is registered.
    RegisterConditionFilters();
    TFilterFactory::RegisterClass(AdvancedRows()[2].FilterName, &MakeRowFilter<3>);
    TFilterFactory::RegisterClass(AdvancedRows()[9].FilterName, &MakeRowFilter<10>);
    TFilterFactory::RegisterClass(AdvancedRows()[10].FilterName, &MakeRowFilter<11>);
    // Each of the three rows also gets the test condition window, so clicking its button opens
    // TTestFltForm, which AnswerConditionWindow drives.
    for (int row : {3, 10, 11})
        RegisterFilterWindow(AdvancedRows()[row - 1].FilterName,
                             [](const TFilter &) { return std::make_unique<TTestFltForm>(); });
}

void FilterPanelTest::init()
{
    // Begin gives each test a fresh environment, including the temporary folder, the program INI
    // and the work files the assertions read.
    m_env.Begin();
}

void FilterPanelTest::cleanup()
{
    // Clears any file chooser a test installed; the one in
    // planSavedClearedAndLoadedGivesTheSameResult captures a local path by reference and must not
    // be called after that test returns.
    TfrmFileBase::SetFileChooser({});
    m_env.End();
    // Every message box a test provokes must be checked and cleared by that test; a leftover one
    // means an unexpected message and fails here.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void FilterPanelTest::filterRunOverTheCurrentBets()
{
    auto w = NewWindow();
    // Without bets and without filters nothing runs.
    w->Action(QStringLiteral("actFilter"))->trigger();
    // The first refusal comes before any filter check: with no bets the run stops at the bet
    // message.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请先进行投注操作！"));
    QVERIFY(BetAll12(w.get()));
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请先设置过滤条件！"));
    // A refused run must not take an undo copy, otherwise undo would be offered for a run that
    // never happened.
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled()); // no undo copy was taken
    m_boxes.Clear();

    TickCommonItems(w.get());
    Child<QPushButton>(w.get(), QStringLiteral("btnFilter"))->click();
    const int kept = ExpectedKept();
    // Guards that the chosen bounds really split the bets; if kept were 0 or 792 the file checks
    // below would prove little.
    QVERIFY(kept > 0 && kept < 792);
    QCOMPARE(m_boxes.Messages().size(), 1);
    // The run shows exactly one box, the before/after summary, with the counts built into its
    // text.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("过滤前为：792 注。\r\n过滤后为：%1 注。\r\n\r\n特别提醒：\r\n"
                                                "使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！")
                                     .arg(kept));
    m_boxes.Clear();
    const TBetFileHeader current = HeaderOf(AppSession().WorkFiles[wfCurTZ]);
    const TBetFileHeader removed = HeaderOf(AppSession().WorkFiles[wfFltTZ]);
    // The current file keeps the survivors and the removed file takes the rest, each header
    // holding its own total and record count.
    QCOMPARE(current.TotalCount, kept);
    QCOMPARE(current.RecordCount, kept);
    QCOMPARE(removed.TotalCount, 792 - kept);
    QCOMPARE(removed.RecordCount, 792 - kept);
    QCOMPARE(current.RecordCount + removed.RecordCount, 792);
    // Each bet record takes 20 bytes after the header, as these size checks expect, so the file
    // sizes confirm the headers' counts.
    QCOMPARE(QFileInfo(AppSession().WorkFiles[wfCurTZ]).size(), kBetFileHeaderSize + qint64(kept) * 20);
    QCOMPARE(QFileInfo(AppSession().WorkFiles[wfFltTZ]).size(), kBetFileHeaderSize + qint64(792 - kept) * 20);
    // Every kept bet meets both items; together the files hold every bet once.
    QStringList all = BetFileTexts(AppSession().WorkFiles[wfCurTZ]);
    for (const QString &bet : all) {
        int odd = 0, sum = 0;
        for (const QString &n : bet.split(u' ')) {
            odd += n.toInt() % 2;
            sum += n.toInt();
        }
        QVERIFY2(odd >= 3 && odd <= 4 && sum >= 40 && sum <= 50, qPrintable(bet));
    }
    // Joining both files and dropping duplicates must still give 792, so no bet was lost, doubled
    // or placed in both files.
    all += BetFileTexts(AppSession().WorkFiles[wfFltTZ]);
    all.removeDuplicates();
    QCOMPARE(all.size(), 792);

    // Page 1 of the kept bets with the new counts.
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lblResultCount"))->text(), QString::number(kept));
    auto *grid = Child<QTableWidget>(w.get(), QStringLiteral("lstResult"));
    // All kept bets fit on the first page, so the grid's row count equals kept and its first row
    // shows the file's first bet.
    QCOMPARE(grid->rowCount(), kept);
    QCOMPARE(grid->item(0, 1)->text(), BetFileTexts(AppSession().WorkFiles[wfCurTZ]).first());
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("stpInfo"))->text(), QStringLiteral("过滤完毕"));
    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    QCOMPARE(AppSession().LastFilterKept, kept);

    // With the summary switched off nothing is shown.
    AppSession().ShowFltInfo = false;
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept);

    // "过滤恢复" brings back the bets of before the last run.
    Combo(w.get(), QStringLiteral("cbxMax1"))->setCurrentText(QStringLiteral("3"));
    const QByteArray beforeRun = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    w->Action(QStringLiteral("actFilter"))->trigger();
    QVERIFY(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]) != beforeRun);
    w->Action(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), beforeRun);
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lblResultCount"))->text(), QString::number(kept));
    // Undo keeps one copy only: after restoring it there is no older run to go back to.
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled()); // one slot: nothing older
}

void FilterPanelTest::cancelHalfwayLeavesBothFilesAsTheyWere()
{
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    TickCommonItems(w.get());
    const QByteArray current = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QByteArray removed = FileIO::ReadBytes(AppSession().WorkFiles[wfFltTZ]);

    // The user presses "取消" as soon as the progress window shows (for the preparation): the run
    // stops before it writes anything.
    QTimer presser;
    // A zero interval fires on every turn of any event loop, including the one the progress window
    // runs while the filter blocks this test.
    presser.setInterval(0);
    int pressed = 0;
    connect(&presser, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *progress = qobject_cast<TfrmProgress *>(top); progress && progress->isVisible()) {
                Child<QPushButton>(progress, QStringLiteral("btnCancel"))->click();
                ++pressed;
            }
    });
    // The timer must run before the trigger, because trigger returns only after the filter run has
    // ended.
    presser.start();
    w->Action(QStringLiteral("actFilter"))->trigger();
    presser.stop();
    // Exactly one press: after the cancel the progress window is gone, so later ticks find nothing
    // to click.
    QCOMPARE(pressed, 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("过滤操作被取消！"));
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), current);
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfFltTZ]), removed);
    // The grid still reports all 792 bets, since nothing was written.
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lblResultCount"))->text(), QStringLiteral("792"));
}

void FilterPanelTest::planSavedClearedAndLoadedGivesTheSameResult()
{
    const QString plan = m_env.Dir.File(QStringLiteral("我的方案.chp"));
    // The chooser stands in for the file dialog: the plan's filter gets the test's .chp path, any
    // other filter gets no file.
    TfrmFileBase::SetFileChooser([&](bool, const QString &filter, const QString &, const QString &, int &) {
        return filter == QStringLiteral("投注方案文件(*.chp)|*.chp") ? plan : QString();
    });
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    TickCommonItems(w.get());
    Box(w.get(), QStringLiteral("chkTotalErr"))->setChecked(true);
    Box(w.get(), QStringLiteral("chkCanErr3"))->setChecked(true); // 号码和值 counts towards the total
    // Index 1 of the total upper list is "1", giving the saved total tolerance "Y|0-1".
    Combo(w.get(), QStringLiteral("cbxTotalErr2"))->setCurrentIndex(1);
    Box(w.get(), QStringLiteral("chkSupFlt3"))->setChecked(true);
    const QString condition = QStringLiteral("D|01\r\nD|12");
    // Armed before the click below; the test window then returns the typed condition and the row's
    // edit box shows it.
    AnswerConditionWindow(QStringLiteral("号码和值过滤"), condition);
    Child<QToolButton>(w.get(), QStringLiteral("btnSupFlt3"))->click();
    QCOMPARE(Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"))->text(), condition);
    Box(w.get(), QStringLiteral("chkSupErr3"))->setChecked(true);

    AppSession().ShowFltInfo = false;
    w->Action(QStringLiteral("actFilter"))->trigger();
    const QByteArray keptFirst = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QByteArray removedFirst = FileIO::ReadBytes(AppSession().WorkFiles[wfFltTZ]);
    QVERIFY(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]) > 0);

    // Ticking boxes and editing conditions marks the plan modified; a successful save clears the
    // flag.
    QVERIFY(AppSession().ChipModified);
    w->Action(QStringLiteral("actFileSave"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("保存投注方案成功！"));
    m_boxes.Clear();
    QVERIFY(!AppSession().ChipModified);
    TExtIniFile saved(plan);
    // Tolerance settings are saved per item by name: 号码和值 for the common item and 号码和值过滤 for
    // advanced row 3, both ticked above.
    QCOMPARE(saved.ReadString(QStringLiteral("容错"), QStringLiteral("总容错"), QString()), QStringLiteral("Y|0-1"));
    QCOMPARE(saved.ReadString(QStringLiteral("容错"), QStringLiteral("常用过滤"), QString()), QStringLiteral("号码和值|"));
    QCOMPARE(saved.ReadString(QStringLiteral("容错"), QStringLiteral("高级过滤"), QString()), QStringLiteral("号码和值过滤|"));
    QCOMPARE(saved.ReadString(QStringLiteral("投注"), QStringLiteral("投注方式"), QStringLiteral("<none>")), QStringLiteral("全排列"));

    // A new plan: everything unticked and emptied, the bets too, and those the filter run removed.
    w->Action(QStringLiteral("actFileNew"))->trigger();
    QVERIFY(!Box(w.get(), QStringLiteral("chkComm1"))->isChecked());
    QVERIFY(!Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
    QVERIFY(Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"))->text().isEmpty());
    QVERIFY(!Box(w.get(), QStringLiteral("chkTotalErr"))->isChecked());
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lblResultCount"))->text(), QStringLiteral("0"));
    // With no bets the grid still shows one row.
    QCOMPARE(Child<QTableWidget>(w.get(), QStringLiteral("lstResult"))->rowCount(), 1);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), 0);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]), 0);

    // Load it back, bet again and filter: the same settings give the same result.
    w->Action(QStringLiteral("actFileOpen"))->trigger();
    QVERIFY(!AppSession().ChipModified);
    QVERIFY(Box(w.get(), QStringLiteral("chkComm1"))->isChecked());
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxMin3"))->currentText(), QStringLiteral("40"));
    QVERIFY(Box(w.get(), QStringLiteral("chkCanErr3"))->isChecked());
    QVERIFY(!Box(w.get(), QStringLiteral("chkCanErr1"))->isChecked());
    QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
    QVERIFY(Box(w.get(), QStringLiteral("chkSupErr3"))->isChecked());
    QCOMPARE(Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"))->text(), condition);
    QVERIFY(Box(w.get(), QStringLiteral("chkTotalErr"))->isChecked());
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->currentText(), QStringLiteral("0"));
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("1"));
    QVERIFY(BetAll12(w.get()));
    w->Action(QStringLiteral("actFilter"))->trigger();
    // Byte-equal files after the reload prove the saved settings alone reproduce the run.
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), keptFirst);
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfFltTZ]), removedFirst);

    // "保存过滤设置" into the plan keeps only the filter part.
    m_boxes.QueueAnswer(IDYES);
    w->Action(QStringLiteral("actSaveFilterSet"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("该文件已经存在,确实要覆盖吗？\r\n") + plan);
    m_boxes.Clear();
    // The filter-only save rewrites the whole file, so the bet section written by the full save
    // earlier is gone.
    QVERIFY(TExtIniFile(plan).Lines().filter(QStringLiteral("[投注]")).isEmpty());
    QVERIFY(!TExtIniFile(plan).ReadString(QStringLiteral("过滤"), QStringLiteral("常用过滤"), QString()).isEmpty());

    // Bet settings that do not pass the plan's check (分组叠加 without its groups): the old file is
    // not touched.
    w->findChild<QTabWidget *>(QStringLiteral("pageChipMode"))->setCurrentIndex(0);
    w->findChild<QRadioButton *>(QStringLiteral("rdbFZDJ"))->setChecked(true);
    w->findChild<QLineEdit *>(QStringLiteral("edtFZDJ"))->clear();
    QCOMPARE(m_boxes.Messages().size(), 0);
    const QByteArray badPlan = FileIO::ReadBytes(plan);
    m_boxes.QueueAnswer(IDYES);
    w->Action(QStringLiteral("actFileSave"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("保存投注方案失败，请检查设置条件是否正确！"));
    m_boxes.Clear();
    // The failed save must leave the earlier file byte for byte as it was.
    QCOMPARE(FileIO::ReadBytes(plan), badPlan);

    // A file that is not a plan is refused with a message, the panel unchanged.
    FileIO::WriteBytesAtomic(plan, "[容错]\r\n总容错=Y|x-1\r\n");
    Box(w.get(), QStringLiteral("chkSupFlt3"))->setChecked(true);
    w->Action(QStringLiteral("actFileOpen"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注方案调出失败，请检查文件是否正确！"));
    m_boxes.Clear();
    // A refused load must not touch the panel, so the row ticked just before is still ticked.
    QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());

    // "清空过滤条件" asks first.
    m_boxes.QueueAnswer(IDNO);
    w->Action(QStringLiteral("actClearFilters"))->trigger();
    QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
    m_boxes.QueueAnswer(IDYES);
    w->Action(QStringLiteral("actClearFilters"))->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("您确实要清空当前过滤设置么?"));
    m_boxes.Clear();
    QVERIFY(!Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
    QVERIFY(!Box(w.get(), QStringLiteral("chkComm1"))->isChecked());
    // Clearing the filters leaves the plan unmodified, since ChipModified is still false
    // afterwards.
    QVERIFY(!AppSession().ChipModified);
}

void FilterPanelTest::rowsToleranceAndSelectButtons()
{
    auto w = NewWindow();
    // Starts from an unmodified plan so that the tick below can be seen to set the flag.
    AppSession().ChipModified = false;
    // Rows whose filter is not part of the program stay disabled (while there is such a row).
    for (const TAdvancedRow &row : AdvancedRows())
        if (!TFilterFactory::IsRegistered(row.FilterName)) {
            QVERIFY(!Box(w.get(), QStringLiteral("chkSupFlt%1").arg(row.Row))->isEnabled());
            QVERIFY(!Child<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row.Row))->isEnabled());
            break;
        }
    QCOMPARE(Box(w.get(), QStringLiteral("chkSupFlt22"))->text(), QStringLiteral("号码等级"));
    QCOMPARE(Box(w.get(), QStringLiteral("chkSupFlt22"))->toolTip(), QStringLiteral("号码等级和过滤"));

    QCheckBox *row3 = Box(w.get(), QStringLiteral("chkSupFlt3"));
    QVERIFY(row3->isEnabled());
    auto *edit3 = Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"));
    // The condition box can only be filled through the condition window, and stays disabled until
    // its row is ticked.
    QVERIFY(edit3->isReadOnly() && !edit3->isEnabled());
    row3->setChecked(true);
    QVERIFY(AppSession().ChipModified);
    QVERIFY(edit3->isEnabled());
    // The total tolerance off: the tolerance box stays disabled until it is ticked.
    QVERIFY(!Box(w.get(), QStringLiteral("chkSupErr3"))->isEnabled());
    QVERIFY(!Combo(w.get(), QStringLiteral("cbxTotalErr1"))->isEnabled());
    Box(w.get(), QStringLiteral("chkComm1"))->setChecked(true);
    // A common item's tolerance box also waits for the total tolerance, even with its item ticked.
    QVERIFY(!Box(w.get(), QStringLiteral("chkCanErr1"))->isEnabled());
    Box(w.get(), QStringLiteral("chkTotalErr"))->setChecked(true);
    QVERIFY(Box(w.get(), QStringLiteral("chkSupErr3"))->isEnabled());
    QVERIFY(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->isEnabled());
    QVERIFY(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->isEnabled());
    QVERIFY(Box(w.get(), QStringLiteral("chkCanErr1"))->isEnabled());
    // Tolerance boxes follow their own row too: row 10 is not ticked, so its box stays disabled.
    QVERIFY(!Box(w.get(), QStringLiteral("chkSupErr10"))->isEnabled()); // its row is not ticked

    // The set from the panel: the total tolerance off passes 0-0 whatever the lists show.
    Box(w.get(), QStringLiteral("chkSupErr3"))->setChecked(true);
    Combo(w.get(), QStringLiteral("cbxTotalErr1"))->setCurrentIndex(2);
    w->BuildFilterSet();
    // Two filters: the ticked common items gathered under 常用过滤 first, then advanced row 3.
    QCOMPARE(FilterFactory->Count(), 2);
    QCOMPARE(FilterFactory->Items(0)->Name, QStringLiteral("常用过滤"));
    QVERIFY(FilterFactory->Items(1)->InTotalTolerance);
    // Index 2 of the lower list is "2"; the upper list still shows its default of 4.
    QCOMPARE(FilterFactory->TotalMin(), 2);
    QCOMPARE(FilterFactory->TotalMax(), 4);
    // With the total tolerance unticked the set carries 0-0 and no filter takes part, whatever the
    // lists still show.
    Box(w.get(), QStringLiteral("chkTotalErr"))->setChecked(false);
    w->BuildFilterSet();
    QVERIFY(!FilterFactory->Items(1)->InTotalTolerance);
    QVERIFY(!FilterFactory->TotalTolOn());
    QCOMPARE(FilterFactory->TotalMin(), 0);
    QCOMPARE(FilterFactory->TotalMax(), 0);

    // "全选" on 高级B while row 10 is ticked unticks the tab's rows, then ticks them again.
    QCheckBox *row10 = Box(w.get(), QStringLiteral("chkSupFlt10"));
    QCheckBox *row11 = Box(w.get(), QStringLiteral("chkSupFlt11"));
    row10->setChecked(true);
    auto *selB = Child<QPushButton>(w.get(), QStringLiteral("btnSel2"));
    // The select-all button toggles: with any row of the tab ticked the first press unticks the
    // whole tab, the second ticks every enabled row.
    selB->click();
    QVERIFY(!row10->isChecked() && !row11->isChecked());
    QVERIFY(row3->isChecked()); // another tab
    selB->click();
    QVERIFY(row10->isChecked() && row11->isChecked());
    QVERIFY(Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt11"))->isEnabled());
    QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt12"))->isChecked());
    // Rows with no filter behind them stay unticked.
    for (const TAdvancedRow &r : AdvancedRows())
        if (r.Tab == 1)
            QCOMPARE(Box(w.get(), QStringLiteral("chkSupFlt%1").arg(r.Row))->isChecked(),
                     TFilterFactory::IsRegistered(r.FilterName));
    // The tolerance select-all of the tab ticks the tolerance boxes of its ticked rows.
    Child<QPushButton>(w.get(), QStringLiteral("btnSelErr2"))->click();
    QVERIFY(Box(w.get(), QStringLiteral("chkSupErr10"))->isChecked());
    // The plug-in tab has no rows: its buttons do nothing.
    Child<QPushButton>(w.get(), QStringLiteral("btnSel3"))->click();

    // A condition window that is cancelled leaves the row as it was. Condition windows read the
    // bet code of panel ①.
    edit3->setText(QStringLiteral("D|05"));
    w->SetCodeText(QStringLiteral("01 02 03 04 05 06 07 08"));
    // The session code is emptied so the check below proves the window opening copied panel ①'s
    // text into it, even though the window was then closed.
    AppSession().ChipCode.clear();
    AnswerConditionWindow(QStringLiteral("号码和值过滤"), QString());
    Child<QToolButton>(w.get(), QStringLiteral("btnSupFlt3"))->click();
    QCOMPARE(edit3->text(), QStringLiteral("D|05"));
    QCOMPARE(AppSession().ChipCode, w->GetCodeText());
    QVERIFY(!AppSession().ChipCode.isEmpty());
}

void FilterPanelTest::pluginRowsAndTotalToleranceLists()
{
    const QString section = QStringLiteral("过滤插件");
    // Registrations are written before the window is built, since the window reads them only when
    // it builds its plug-in rows.
    AppIni->WriteString(section, QStringLiteral("甲插件"), QStringLiteral("1.0&_&作者&_&Com/liba.so"));
    AppIni->WriteString(section, QStringLiteral("乙插件"), QStringLiteral("1.0&_&作者&_&Com/libb.so"));
    AppIni->WriteString(section, QStringLiteral("丙插件"), QStringLiteral("1.0&_&作者&_&/opt/libc.so"));
    AppIni->WriteString(section, QStringLiteral("丁插件"), QStringLiteral("1.0&_&作者"));
    AppIni->WriteString(section, QStringLiteral("戊插件"), QStringLiteral("1.0&_&作者&_&Com/libe.so"));
    auto w = NewWindow();
    // The library outside the plug-in folder is refused with a message.
    QCOMPARE(m_boxes.Messages().size(), 1);
    // The refusal names the plug-in and path but the row is still built, which is why btnDllFlt2
    // below carries 丙插件 with no library.
    QVERIFY(m_boxes.LastText().contains(QStringLiteral("丙插件：/opt/libc.so\r\n    原因：只装入程序文件夹的插件目录")));
    m_boxes.Clear();
    for (int i = 0; i < 3; ++i) {
        QCheckBox *box = Box(w.get(), QStringLiteral("chkDllFlt%1").arg(i));
        // Plug-in filters cannot run in this program yet: the rows are shown but disabled.
        QVERIFY(!box->isEnabled());
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("chkDllErr%1").arg(i)));
    }
    QCOMPARE(Box(w.get(), QStringLiteral("chkDllFlt1"))->toolTip(), QStringLiteral("乙插件"));
    QCOMPARE(Child<QToolButton>(w.get(), QStringLiteral("btnDllFlt1"))->toolTip(),
             QStringLiteral("乙插件&_&") + m_env.Dir.Path() + QStringLiteral("/Com/libb.so"));
    QCOMPARE(Child<QToolButton>(w.get(), QStringLiteral("btnDllFlt2"))->toolTip(), QStringLiteral("丙插件&_&"));
    // 丁插件's registration has no library part, and no row is built for it or for anything after it,
    // so 戊插件 gets none either.
    QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("chkDllFlt3"))); // the building ended at 丁
    for (const char *name : {"cbxTotalErr1", "cbxTotalErr2"}) {
        QComboBox *list = Combo(w.get(), QString::fromLatin1(name));
        // Each total list runs 0 … 52: 50 entries plus one per plug-in row, and this panel has
        // three.
        QCOMPARE(list->count(), 53);
        QCOMPARE(list->itemText(0), QStringLiteral("0"));
        QCOMPARE(list->itemText(52), QStringLiteral("52"));
    }
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->currentText(), QStringLiteral("0"));
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("4"));
}

void FilterPanelTest::aPluginRowRunsAndComesBackWithItsPlan()
{
    // The sample plug-in removes bets whose first number is above its limit; its settings dialog
    // takes the first number of a picked draw as the limit.
    QVERIFY(!InstallTestPlugin(m_env.Dir.Path(), QStringLiteral("full")).isEmpty());
    // The plug-in needs both the library installed by InstallTestPlugin and a registration in the
    // program INI pointing at it.
    AppIni->WriteString(QStringLiteral("过滤插件"), QStringLiteral("MyFlt"), QStringLiteral("1.0&_&测试&_&Com/libfull.so"));
    InstallPluginFilters(RegistrationInAppIni);
    // A local struct whose destructor puts the plug-in creator, the window services and the
    // wrapper services back when the test leaves, including when a failed QVERIFY returns early.
    struct Restore {
        TFilterServices services = FltWindowServices();
        ~Restore()
        {
            TFilterFactoryBase::SetPluginCreator({});
            FltWindowServices() = services;
            TWrapper::SetServices(nullptr);
        }
    } restore;
    InstallPluginWindows();
    // The dialog's draw picker returns this draw without a window; its first number 03 becomes the
    // condition "3".
    FltWindowServices().pickDraw = [] { return std::optional<QString>(QStringLiteral("03 08 12 19 25 28 29")); };

    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    QCheckBox *row = Box(w.get(), QStringLiteral("chkDllFlt0"));
    QVERIFY(row->isEnabled());
    row->setChecked(true);
    Child<QToolButton>(w.get(), QStringLiteral("btnDllFlt0"))->click();
    auto *edit = Child<QLineEdit>(w.get(), QStringLiteral("edtDllFlt0"));
    QCOMPARE(edit->text(), QStringLiteral("3"));

    // Of the 792 bets of 7 from 01..12, the 36 that start above 03 go.
    w->Action(QStringLiteral("actFilter"))->trigger();
    QVERIFY2(m_boxes.LastText().contains(QStringLiteral("过滤后为：756 注。")), qPrintable(m_boxes.LastText()));
    m_boxes.Clear();

    // The plan keeps the name lower-cased; loading it finds the registration and ticks the row.
    const QString plan = m_env.Dir.File(QStringLiteral("plugin.chp"));
    QVERIFY(w->SaveFilterSet(plan));
    // The filter's key in the plan is the registered name MyFlt lower-cased; loading matches it
    // back to the registration.
    QCOMPARE(TExtIniFile(plan).ReadString(QStringLiteral("过滤"), QStringLiteral("myflt"), QString()),
             QStringLiteral("3"));
    row->setChecked(false);
    edit->clear();
    QVERIFY(w->LoadFilterSet(plan));
    QVERIFY(row->isChecked());
    QCOMPARE(edit->text(), QStringLiteral("3"));
    // After the load the first filter of the set is a plug-in filter, not a plain condition
    // filter.
    QVERIFY(dynamic_cast<TDllFilter *>(FilterFactory->Items(0)));
}

void FilterPanelTest::thePluginManagerRebuildsThePluginRows()
{
    const QString named = InstallTestPlugin(m_env.Dir.Path(), QStringLiteral("named"));
    // Both libraries are installed, but only MyFlt is registered; named is added through the
    // manager below.
    QVERIFY(!InstallTestPlugin(m_env.Dir.Path(), QStringLiteral("full")).isEmpty() && !named.isEmpty());
    AppIni->WriteString(QStringLiteral("过滤插件"), QStringLiteral("MyFlt"), QStringLiteral("1.0&_&测试&_&Com/libfull.so"));
    AppIni->WriteString(QStringLiteral("过滤插件"), QStringLiteral("旧插件"), QStringLiteral("1.0&_&测试&_&Com/libold.so"));
    InstallPluginFilters(RegistrationInAppIni);
    struct Restore {
        // Only the plug-in creator needs resetting here; the window services are not changed by
        // this test.
        ~Restore() { TFilterFactoryBase::SetPluginCreator({}); }
    } restore;
    // The test plug-in reports the name set in this variable, which is what the rebuilt row's
    // tooltip shows below.
    qputenv("VQM_TEST_PLUGIN_NAME", "新插件");

    auto w = NewWindow();
    QCOMPARE(Box(w.get(), QStringLiteral("chkDllFlt1"))->toolTip(), QStringLiteral("旧插件"));
    Child<QLineEdit>(w.get(), QStringLiteral("edtDllFlt0"))->setText(QStringLiteral("3"));
    Box(w.get(), QStringLiteral("chkDllFlt0"))->setChecked(true);
    Box(w.get(), QStringLiteral("chkTotalErr"))->setChecked(true);
    Box(w.get(), QStringLiteral("chkDllErr0"))->setChecked(true);
    // 51 is only in the list because the two rows raise it to 0 … 51; keeping it after the rebuild
    // shows the choice survives while it stays in range.
    Combo(w.get(), QStringLiteral("cbxTotalErr2"))->setCurrentText(QStringLiteral("51"));
    AppSession().ChipModified = false;

    // "取消" leaves the rows as they are.
    QAction *manager = w->Action(QStringLiteral("actPluginManager"));
    QVERIFY(manager->isEnabled());
    // Closing the manager without OK must change nothing.
    WhenModal<TfrmDllFltManage>([](TfrmDllFltManage *form) { form->btnClose->click(); });
    manager->trigger();
    QCOMPARE(Box(w.get(), QStringLiteral("chkDllFlt1"))->toolTip(), QStringLiteral("旧插件"));

    // A new plug-in first, the old one removed: the rows follow without a restart, MyFlt keeps
    // what was set on it, and the total lists keep 0 … 49 plus one per row.
    WhenModal<TfrmDllFltManage>([named](TfrmDllFltManage *form) {
        // Row 1 of the manager's grid is 旧插件; deleting it, adding the named library and moving it
        // up puts 新插件 first and MyFlt second.
        form->sgrdDllFlt->setCurrentCell(1, 0);
        form->btnDelete->click();
        form->AddLibrary(named);
        form->btnMoveUp->click();
        form->btnOK->click();
    });
    manager->trigger();
    QCOMPARE(Box(w.get(), QStringLiteral("chkDllFlt0"))->toolTip(), QStringLiteral("新插件"));
    QVERIFY(Box(w.get(), QStringLiteral("chkDllFlt0"))->isEnabled());
    // A row for a new plug-in starts unticked, while MyFlt's tick, tolerance and condition move
    // with it from row 0 to row 1.
    QVERIFY(!Box(w.get(), QStringLiteral("chkDllFlt0"))->isChecked());
    QCOMPARE(Box(w.get(), QStringLiteral("chkDllFlt1"))->toolTip(), QStringLiteral("MyFlt"));
    QVERIFY(Box(w.get(), QStringLiteral("chkDllFlt1"))->isChecked());
    QVERIFY(Box(w.get(), QStringLiteral("chkDllErr1"))->isChecked());
    QCOMPARE(Child<QLineEdit>(w.get(), QStringLiteral("edtDllFlt1"))->text(), QStringLiteral("3"));
    QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("chkDllFlt2")));
    // 50 entries plus two rows gives 52.
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->count(), 52);
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("51"));
    // Rebuilding rows from the manager does not mark the plan modified.
    QVERIFY(!AppSession().ChipModified);
    // The rebuilt rows make the filter set.
    w->BuildFilterSet();
    QCOMPARE(FilterFactory->Count(), 1);
    // The set uses the lower-cased name, as plans store it.
    QCOMPARE(FilterFactory->Items(0)->Name, QStringLiteral("myflt"));
    QCOMPARE(FilterFactory->Items(0)->Condition, QStringLiteral("3"));

    // With every plug-in removed the lists shrink to 0 … 49 and their choice to what is left.
    WhenModal<TfrmDllFltManage>([](TfrmDllFltManage *form) {
        // Two deletes remove both remaining plug-ins.
        form->btnDelete->click();
        form->btnDelete->click();
        form->btnOK->click();
    });
    manager->trigger();
    QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("chkDllFlt0")));
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->count(), 50);
    // Without rows the lists hold 0 … 49, so the earlier choice 51 falls to 49, the largest left.
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("49"));
}

void FilterPanelTest::longConditionsGoIntoSpillFiles()
{
    auto w = NewWindow();
    // Starts at 5 characters and adds 6 per line until past 2000, which is long enough for the row
    // to keep the text in a separate file.
    QString longText = QStringLiteral("E|0-0");
    while (longText.size() <= 2000)
        longText += QStringLiteral("\r\nD|29");
    Box(w.get(), QStringLiteral("chkSupFlt3"))->setChecked(true);
    AnswerConditionWindow(QStringLiteral("号码和值过滤"), longText);
    Child<QToolButton>(w.get(), QStringLiteral("btnSupFlt3"))->click();
    const QString shown = Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"))->text();
    // The edit box then shows a file path ending in .mod instead of the text.
    QVERIFY2(shown.endsWith(QStringLiteral(".mod")), qPrintable(shown));
    w->BuildFilterSet();
    // Building the set reads the spill file back, so the filter gets the full condition text
    // unchanged.
    QCOMPARE(FilterFactory->Items(0)->Condition, longText);
}

void FilterPanelTest::loadedFiltersWithoutARowAndAStoredOffRange()
{
    const QString file = m_env.Dir.File(QStringLiteral("filters.chp"));
    {
        TExtIniFile plan(file);
        plan.WriteString(QStringLiteral("过滤"), QStringLiteral("某插件"), QStringLiteral("x"));
        // The stored form keeps line breaks as ";\a", and the row's edit box shows them as CR LF.
        plan.WriteString(QStringLiteral("过滤"), QStringLiteral("号码和值过滤"), QStringLiteral("D|01;\aD|02"));
        // "N" stores the total tolerance as off, yet its bounds 2 and 6 are still loaded into the
        // lists.
        plan.WriteString(QStringLiteral("容错"), QStringLiteral("总容错"), QStringLiteral("N|2-6"));
    }
    auto w = NewWindow();
    QVERIFY(w->LoadFilterSet(file));
    // Loaded filters keep file order, unknown ones included; names are matched whole, so 号码和值
    // finds nothing.
    QCOMPARE(w->FindFilterIndex(QStringLiteral("某插件")), 0);
    QCOMPARE(w->FindFilterIndex(QStringLiteral("号码和值过滤")), 1);
    QCOMPARE(w->FindFilterIndex(QStringLiteral("号码和值")), -1);
    QVERIFY(!Box(w.get(), QStringLiteral("chkTotalErr"))->isChecked());
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->currentText(), QStringLiteral("2"));
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("6"));
    QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
    QCOMPARE(Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"))->text(), QStringLiteral("D|01\r\nD|02"));
    // No row shows the unknown filter, so the next run leaves it out.
    w->BuildFilterSet();
    QCOMPARE(FilterFactory->Count(), 1);
    // The set is rebuilt from the panel's rows only, so a filter with no row is dropped.
    QCOMPARE(w->FindFilterIndex(QStringLiteral("某插件")), -1);

    // The settings sheet: the filters only.
    const QString sheet = m_env.Dir.File(QStringLiteral("sheet.txt"));
    QVERIFY(w->SettingsText(sheet, false, true));
    QCOMPARE(TExtIniFile(sheet).ReadString(QStringLiteral("容错"), QStringLiteral("总容错"), QString()),
             QStringLiteral("N|2-6"));
    // With these arguments the sheet holds the tolerance and filter sections but no bet section.
    QVERIFY(TExtIniFile(sheet).Lines().filter(QStringLiteral("[投注]")).isEmpty());
    QVERIFY(w->SettingsText(QString(), true, true));
}

void FilterPanelTest::lastPlanAtCloseAndAtStart()
{
    // The last-plan file lives in the account folder and is written only when the window closes.
    const QString last = m_env.Dir.AccountFile(QStringLiteral("LastProj.tmp"));
    {
        auto w = NewWindow();
        QVERIFY(!AppSession().ChipModified);
        Box(w.get(), QStringLiteral("chkSupFlt3"))->setChecked(true);
        // Cancel in the close question keeps the window.
        m_boxes.QueueAnswer(IDCANCEL);
        // Cancel in the save question refuses the close and writes nothing.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(last));
        // No closes without saving the plan but still writes the last-plan file.
        m_boxes.QueueAnswer(IDNO);
        QVERIFY(w->close());
        QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("当前投注方案被修改，是否需要将当前投注方案保存？")));
        m_boxes.Clear();
    }
    QVERIFY(QFile::exists(last));
    {
        auto w = NewWindow();
        QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
        // The window reloads the last plan at start without marking it modified.
        QVERIFY(!AppSession().ChipModified);
        // Yes whose save dialog is cancelled keeps the window: the plan is not lost.
        Box(w.get(), QStringLiteral("chkSupFlt10"))->setChecked(true);
        // The chooser returns no file, so the save dialog behind Yes counts as cancelled.
        TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) { return QString(); });
        m_boxes.QueueAnswer(IDYES);
        QVERIFY(!w->close());
        m_boxes.Clear();
        // With the plan unmodified the close asks nothing and goes through.
        AppSession().ChipModified = false;
        QVERIFY(w->close());
    }
    // "AutoLoadProj" = 0: neither loaded at start nor written at close.
    AppIni->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("AutoLoadProj"), QStringLiteral("0"));
    const QByteArray before = FileIO::ReadBytes(last);
    {
        auto w = NewWindow();
        QVERIFY(!Box(w.get(), QStringLiteral("chkSupFlt3"))->isChecked());
        QVERIFY(w->close());
    }
    QCOMPARE(FileIO::ReadBytes(last), before);
}

void FilterPanelTest::wheelOverAnUnfocusedListScrollsThePanel()
{
    auto w = NewWindow();
    w->resize(1366, 768);
    auto *scroll = Child<QScrollArea>(w.get(), QStringLiteral("scbCommFlt"));
    // Shrinks the scroll area so its content overflows; QTRY_VERIFY then waits until layout gives
    // the scroll bar a range.
    scroll->resize(scroll->width(), 120); // short enough to scroll
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    Box(w.get(), QStringLiteral("chkComm1"))->setChecked(true);
    QComboBox *odd = Combo(w.get(), QStringLiteral("cbxMin1"));
    const QString before = odd->currentText();
    const auto turn = [](QWidget *target, int notches) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        for (int i = 0; i < notches; ++i) {
            // One notch down per event: -120 is one wheel step, delivered straight to the list
            // with no modifiers.
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
    };

    // A real wheel turned over a list first hands it the focus when its policy asks for that (Qt
    // does so before any event filter sees the wheel), so no list of the panel may ask for it.
    for (QComboBox *list : scroll->findChildren<QComboBox *>())
        QVERIFY2((list->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus, qPrintable(list->objectName()));

    // The pointer passes over the list while the user scrolls the panel: the list keeps its value.
    w->findChild<QPushButton *>(QStringLiteral("btnFilter"))->setFocus();
    QVERIFY(!odd->hasFocus());
    // Three notches over the unfocused list scroll the panel instead of stepping the list.
    turn(odd, 3);
    QCOMPARE(odd->currentText(), before);
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QCOMPARE(odd->focusPolicy(), Qt::StrongFocus); // a wheel does not give it the focus either

    // Once the user has clicked into the list, the wheel is the list's.
    odd->setFocus();
    QVERIFY(odd->hasFocus());
    turn(odd, 1);
    // With focus the list takes the wheel, so one notch changes its value.
    QVERIFY(odd->currentText() != before);
}

void FilterPanelTest::aRangeAboveItsMaximumIsRefusedBeforeTheRun_data()
{
    // One row per range: the object names of the two lists, the values set, and the exact warning
    // expected.
    QTest::addColumn<QString>("min"); // object name of the minimum list
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("low"); // what the user set: the minimum above the maximum
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("message");
    QTest::newRow("奇号个数") << "cbxMin1" << "cbxMax1" << "6" << "5" << "对不起，“奇号个数”的下限 6 大于上限 5，请重新设置！";
    QTest::newRow("号码和值") << "cbxMin3" << "cbxMax3" << "51" << "50" << "对不起，“号码和值”的下限 51 大于上限 50，请重新设置！";
    QTest::newRow("总容错") << "cbxTotalErr1" << "cbxTotalErr2" << "5" << "4" << "对不起，总容错的下限 5 大于上限 4，请重新设置！";
}

void FilterPanelTest::aRangeAboveItsMaximumIsRefusedBeforeTheRun()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, message);
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    TickCommonItems(w.get());
    Box(w.get(), QStringLiteral("chkTotalErr"))->setChecked(true);
    // The lists accept a minimum above the maximum; the run itself must refuse it.
    Combo(w.get(), min)->setCurrentText(low);
    Combo(w.get(), max)->setCurrentText(high);
    QCOMPARE(Combo(w.get(), min)->currentText(), low);
    QCOMPARE(Combo(w.get(), max)->currentText(), high);
    const QByteArray current = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.LastText(), message);
    // The refusal is a warning box, and the run stops before writing or taking an undo copy.
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), current);
    QCOMPARE(Child<QLabel>(w.get(), QStringLiteral("lblResultCount"))->text(), QStringLiteral("792"));
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
}

void FilterPanelTest::totalToleranceAssistant()
{
    {
        // The fixture draws give the assistant a known history to count the condition against.
        CreateDatabaseWithoutHistory();
        TdmLottery db;
        QCOMPARE(LoadFixtureDraws(db), QString());
    }
    auto w = NewWindow();
    // "D|1" on row 3: the draws 2003149 and 2003150 hold 01 (1 each), 2004001 does not (0).
    Box(w.get(), QStringLiteral("chkSupFlt3"))->setChecked(true);
    auto *edit3 = Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt3"));
    edit3->setText(QStringLiteral("D|1"));
    QVERIFY(!Box(w.get(), QStringLiteral("chkTotalErr"))->isChecked());
    QString shownMax;
    WhenModal<TfrmFltErrAssistant>([&shownMax](TfrmFltErrAssistant *assistant) {
        shownMax = ChildOf<QLabel>(assistant, QStringLiteral("lblFltMax"))->text();
        // Accepting the single-filter suggestion ticks the total tolerance and sets its range to
        // 0-1.
        ChildOf<QPushButton>(assistant, QStringLiteral("btnOneFltOk"))->click();
    });
    w->Action(QStringLiteral("actTotalErrAssistant"))->trigger();
    QCOMPARE(shownMax, QStringLiteral("1"));
    QVERIFY(Box(w.get(), QStringLiteral("chkTotalErr"))->isChecked());
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr1"))->currentText(), QStringLiteral("0"));
    QCOMPARE(Combo(w.get(), QStringLiteral("cbxTotalErr2"))->currentText(), QStringLiteral("1"));

    // A condition that does not prepare, not ignored: the warning, and no assistant.
    edit3->setText(QStringLiteral("D|"));
    // No to "ignore and continue?" cancels, giving the second message; Texts joins the messages
    // with "|".
    m_boxes.QueueAnswer(IDNO);
    w->Action(QStringLiteral("actTotalErrAssistant"))->trigger();
    QCOMPARE(m_boxes.Texts(), AdvancedRows()[2].FilterName + QStringLiteral(" 过滤条件设置错误，忽略并继续吗？|过滤条件设置错误，过滤操作被取消！"));
    m_boxes.Clear();
}

void FilterPanelTest::countFilterRowsRunWithTheirConditions()
{
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    // 号码个数, 连续号码, 遗漏总值 and 散度偏度 (row 3, 号码和值, holds this test's own filter).
    for (int row : {1, 2, 12, 24})
        QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->isEnabled());
    Box(w.get(), QStringLiteral("chkSupFlt1"))->setChecked(true);
    // K lines here give a count name and a range over all seven positions; the second row keeps
    // bets with 0 to 5 consecutive pairs.
    Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt1"))->setText(QStringLiteral("K|YYYYYYY:奇号个数:3-4"));
    Box(w.get(), QStringLiteral("chkSupFlt2"))->setChecked(true);
    Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt2"))->setText(QStringLiteral("K|YYYYYYY:连号个数:0-5"));
    w->Action(QStringLiteral("actFilter"))->trigger();
    m_boxes.Clear(); // the summary

    // Kept: three or four odd numbers and not seven numbers in a row (six neighbouring pairs).
    int kept = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        if (std::popcount(mask) != 7)
            continue;
        // 0x555 sets bits 0, 2, …, 10, which stand for 01, 03, …, 11, the odd numbers.
        const int odd = std::popcount(mask & 0x555u);
        bool run = false;
        // A bet of seven numbers in a row has six consecutive pairs; first runs 0..5, giving six
        // such bets.
        for (int first = 0; first + 7 <= 12; ++first)
            run = run || mask == (0x7Fu << first);
        kept += (odd >= 3 && odd <= 4 && !run) ? 1 : 0;
    }
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]), 792 - kept);
    for (const QString &bet : BetFileTexts(AppSession().WorkFiles[wfCurTZ])) {
        int odd = 0;
        for (const QString &n : bet.split(u' '))
            odd += n.toInt() % 2;
        QVERIFY2(odd >= 3 && odd <= 4, qPrintable(bet));
        // 01..07 has four odd numbers and passes the odd count, so only the consecutive-pair row
        // can remove it.
        QVERIFY2(bet != QStringLiteral("01 02 03 04 05 06 07"), qPrintable(bet));
    }
}

void FilterPanelTest::numberGroupRowsRunWithTheirConditions()
{
    auto w = NewWindow();
    BetAll12(w.get());
    // 冷号过滤, 号码匹配过滤, 号码搭配过滤 and 号码等级和过滤.
    const std::pair<int, const char *> rows[] = {
        {5, "K|01 02 03:0,1"},
        {6, "D|10 11 12:3"},
        {21, "04|05 06:1"},
        {22, "0-11|1=01 02 03 04 05 06,2=07 08 09 10 11 12"},
    };
    for (const auto &[row, condition] : rows) {
        QVERIFY(Box(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->isEnabled());
        Box(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->setChecked(true);
        Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromUtf8(condition));
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    m_boxes.Clear(); // the summary

    // Kept: at most one of 01-03, not all of 10-12, with 04 exactly one of 05 and 06, and at most
    // four numbers above 06 (grades 1 and 2 over seven numbers).
    const auto count = [](unsigned mask, unsigned numbers) { return std::popcount(mask & numbers); };
    const auto bit = [](int n) { return 1u << (n - 1); };
    int kept = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        if (std::popcount(mask) != 7)
            continue;
        const bool cool = count(mask, bit(1) | bit(2) | bit(3)) <= 1;
        const bool match = count(mask, bit(10) | bit(11) | bit(12)) != 3;
        const bool pair = !(mask & bit(4)) || count(mask, bit(5) | bit(6)) == 1;
        // 0xFC0 sets bits 6..11, the numbers 07..12.
        const bool grade = count(mask, 0xFC0u) <= 4;
        kept += (cool && match && pair && grade) ? 1 : 0;
    }
    QVERIFY(kept > 0 && kept < 792);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]), 792 - kept);
}

void FilterPanelTest::positionAndIntersectionRowsRun()
{
    auto w = NewWindow();
    BetAll12(w.get());
    // 定位过滤, 交集滤除 and 交集保留.
    const std::pair<int, const char *> rows[] = {
        {4, "K|** ** ** ** ** ** 1*"},         // the last number 10..19
        {7, "01 02 03 04 05 06 07 08 09 10"},  // not 7 of 01..10
        {8, "02 03 04 05 06 07 08 09 10 11 12"}, // 7 of 02..12
    };
    for (const auto &[row, condition] : rows) {
        QCheckBox *box = Box(w.get(), QStringLiteral("chkSupFlt%1").arg(row));
        QVERIFY(box->isEnabled());
        QVERIFY(Child<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row))->isEnabled());
        box->setChecked(true);
        Child<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromLatin1(condition));
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    m_boxes.Clear(); // the summary

    int kept = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        if (std::popcount(mask) != 7)
            continue;
        // A mask at or above 1 << 9 holds 10, 11 or 12, so its last number is in 10..19.
        const bool lastFrom10 = mask >= (1u << 9);
        // Below 1 << 10 every number is within 01..10; such bets are removed by row 7.
        const bool within10 = mask < (1u << 10);
        const bool without01 = !(mask & 1u);
        kept += (lastFrom10 && !within10 && without01) ? 1 : 0;
    }
    // Seven of 02..12 that are not all within 02..10: C(11,7) - C(9,7) = 330 - 36 = 294.
    QCOMPARE(kept, 294);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]), 792 - kept);
    for (const QString &bet : BetFileTexts(AppSession().WorkFiles[wfCurTZ])) {
        QVERIFY2(!bet.startsWith(QStringLiteral("01")), qPrintable(bet));
        // Row 8 keeps only bets drawn from 02..12, and excluding seven of 02..10 leaves 11 or 12
        // as the last number.
        QVERIFY2(bet.right(2).toInt() >= 11, qPrintable(bet));
    }
}

QTEST_MAIN(FilterPanelTest)
#include "FilterPanelTest.moc"
