// The sample dialog of the batch-filter assistant and the tolerance assistant window, offscreen
// over the fixture draws (lottery 1: 2003149, 2003150 and 2004001 drawn; 2004002, 2099001 and
// 2099002 without a result).

#include "AppGlobals.h"
#include "ChartLabels.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterWindowTest.h"
#include "ScopedExceptionDialog.h"
#include "TestFilterWindow.h"
#include "TestFilters.h"
#include "TestSupport.h"
#include "frmBatFltSet.h"
#include "frmCommFltBase.h"
#include "frmFltErrAssistant.h"
#include "unt_IniFile.h"

#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include "PageView.h"
#include <QTimer>
#include <QtTest>

// Tests of the batch-filter sample dialog and the tolerance assistant. Each test schedules its
// inspection with WhileModal before making the blocking call that opens the dialog, because that
// call only returns once the inspection has closed the dialog.
class FltAssistantsTest : public FilterWindowTest
{
    Q_OBJECT
public:
    // Selects the Fixture draw set, so every test sees the same six issues, of which only three
    // have results.
    FltAssistantsTest() : FilterWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void init();
    void crossedBoxesGiveOrderedRangeAndIssues();
    void cancelLeavesRecordAndSettings();
    void storedSettingsAndDefaultShare();
    void importKeepsSingleBetsOfZoneA();
    void toleranceAssistantForFilter();
    void toleranceAssistantEmptyRange();
    void toleranceAssistantReversedRange();

private:
    template <class T>
    static T *Child(QWidget *w, const char *name)
    {
        // Widgets are looked up by object name, so renaming a widget in a form breaks these
        // lookups rather than the compile.
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    // Runs Inspect on the modal window once it is open.
    static void WhileModal(const std::function<void(QWidget *)> &inspect)
    {
        // A zero-delay single shot runs on the event loop, that is, once the caller has entered
        // the dialog's modal loop. The callback is copied into the lambda because it runs after
        // WhileModal has returned.
        QTimer::singleShot(0, [inspect] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            inspect(modal);
        });
    }
};

void FltAssistantsTest::init()
{
    FilterWindowTest::init();
    // QFile::copy neither creates the target folder nor overwrites an existing file, so the Soft
    // folder is made first and the copy's result is verified.
    QDir().mkpath(m_folders->ProgramFile(QStringLiteral("Soft")));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod.htm"),
                        m_folders->ProgramFile(QStringLiteral("Soft/StatMod.htm"))));
    // With three drawn issues in the fixture, a default of 3 makes the default range 2003149 to
    // 2004001, as the first test expects.
    SysDefaultIssues = 3;
    // The ini file lives in the per-test program folder, so BatFltSet keys start absent;
    // storedSettingsAndDefaultShare relies on this for its default of 100.
    UseIni(m_folders->ProgramFile(QStringLiteral("vqm.ini")));
}

void FltAssistantsTest::crossedBoxesGiveOrderedRangeAndIssues()
{
    TBatFltSet set;
    WhileModal([](QWidget *dialog) {
        auto *grid = Child<QTableWidget>(dialog, "grdIssue");
        // In order: the default range, newest first, draws only.
        QCOMPARE(Child<QComboBox>(dialog, "cbxIssueMax")->currentText(), QStringLiteral("2004001"));
        QCOMPARE(Child<QComboBox>(dialog, "cbxIssueMin")->currentText(), QStringLiteral("2003149"));
        // Three rows because all three drawn issues fall in the default range; the issues without
        // a result never become rows.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("2004001"));
        // Crossed: the same kind of range, oldest first; issues without a result are no sample.
        Child<QComboBox>(dialog, "cbxIssueMin")->setCurrentText(QStringLiteral("2099002"));
        Child<QComboBox>(dialog, "cbxIssueMax")->setCurrentText(QStringLiteral("2003150"));
        Child<QPushButton>(dialog, "btnRefreshKj")->click();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("2003150"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("2004001"));
        Child<QPushButton>(dialog, "btnOK")->click();
    });
    // RunSampleDialog returns true only because the inspection closed the dialog with btnOK.
    QVERIFY(RunSampleDialog(set));
    // One sample per remaining grid row, in grid order: 2003150's draw, then 2004001's.
    QCOMPARE(set.Samples, (QStringList{QStringLiteral("01 05 09 12 18 27 30"), QStringLiteral("03 07 12 19 25 28 29")}));
    QCOMPARE(set.Issues, (QStringList{QStringLiteral("2003150"), QStringLiteral("2004001")}));
    QCOMPARE(set.IssueFrom, QStringLiteral("2003150"));
    // IssueTo keeps the range's upper end, 2099002, even though that issue has no result. The
    // bounds are the chosen range, not the first and last sample.
    QCOMPARE(set.IssueTo, QStringLiteral("2099002"));
    QCOMPARE(set.Bets.size(), size_t(2));
    // The spin box default of 100 gives an OverlayRate of 1.0 (100 / 100). On OK both settings are
    // written back to the ini as "100" and "0".
    QCOMPARE(set.OverlayRate, 1.0);
    QVERIFY(!set.DeleteSup);
    QCOMPARE(AppIni->ReadString(QStringLiteral("BatFltSet"), QStringLiteral("OverlayRate"), QString()), QStringLiteral("100"));
    QCOMPARE(AppIni->ReadString(QStringLiteral("BatFltSet"), QStringLiteral("DeleteSup"), QString()), QStringLiteral("0"));
}

void FltAssistantsTest::cancelLeavesRecordAndSettings()
{
    TBatFltSet set;
    set.OverlayRate = 0.5;
    WhileModal([](QWidget *dialog) {
        // The spin box is changed before Cancel, to show that a cancelled dialog neither copies
        // the value into the record nor writes it to the ini.
        Child<QSpinBox>(dialog, "edtOverlayRate")->setValue(80);
        Child<QPushButton>(dialog, "btnCancel")->click();
    });
    QVERIFY(!RunSampleDialog(set));
    QVERIFY(set.Samples.isEmpty());
    QCOMPARE(set.OverlayRate, 0.5);
    // The "absent" default comes back, so Cancel wrote no OverlayRate key at all.
    QCOMPARE(AppIni->ReadString(QStringLiteral("BatFltSet"), QStringLiteral("OverlayRate"), QStringLiteral("absent")),
             QStringLiteral("absent"));

    // An empty sample keeps the dialog open with its warning.
    WhileModal([this](QWidget *dialog) {
        // Page 1 of pageChip holds the typed-in samples. Its list is empty here, so OK is refused
        // with a warning and the dialog stays visible until Cancel closes it.
        Child<QTabWidget>(dialog, "pageChip")->setCurrentIndex(1);
        Child<QPushButton>(dialog, "btnOK")->click();
        QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，开奖号码不能为空！"));
        QVERIFY(dialog->isVisible());
        Child<QPushButton>(dialog, "btnCancel")->click();
    });
    QVERIFY(!RunSampleDialog(set));
    m_boxes->Clear();
}

void FltAssistantsTest::storedSettingsAndDefaultShare()
{
    {
        // The block scope destroys this dialog before the ini is written, so the next dialog is
        // built fresh and reads the stored values.
        TfrmBatFltSet dialog;
        QCOMPARE(Child<QSpinBox>(&dialog, "edtOverlayRate")->value(), 100); // absent: 100
    }
    AppIni->WriteString(QStringLiteral("BatFltSet"), QStringLiteral("OverlayRate"), QStringLiteral("95"));
    AppIni->WriteString(QStringLiteral("BatFltSet"), QStringLiteral("DeleteSup"), QStringLiteral("1"));
    TBatFltSet set;
    WhileModal([](QWidget *dialog) {
        QVERIFY(Child<QCheckBox>(dialog, "chkDeleteSup")->isChecked());
        Child<QPushButton>(dialog, "btnOK")->click();
    });
    QVERIFY(RunSampleDialog(set));
    // The stored "95" becomes 0.95, and "1" ticks chkDeleteSup and sets DeleteSup.
    QCOMPARE(set.OverlayRate, 0.95);
    QVERIFY(set.DeleteSup);
}

void FltAssistantsTest::importKeepsSingleBetsOfZoneA()
{
    const QString file = m_folders->ProgramFile(QStringLiteral("bets.txt"));
    // Of these five lines only two are added: the plain seven-number lines. The line with a zone-B
    // part, the three-number line and the letters add nothing.
    FileIO::WriteTextGbk(file, QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 + 08\r\n"
                                                 "01 02 03\r\nab cd ef gh ij kl mn\r\n24 25 26 27 28 29 30\r\n"));
    const QString empty = m_folders->ProgramFile(QStringLiteral("none.txt"));
    // Eight numbers on the only line, so the file holds no usable single bet.
    FileIO::WriteTextGbk(empty, QStringLiteral("01 02 03 04 05 06 07 08\r\n"));
    QString chosen = file;
    // The chooser captures `chosen` by reference, so reassigning it later redirects the next
    // import without installing a new chooser.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return chosen; });
    TfrmBatFltSet dialog;
    dialog.show();
    auto *list = Child<QListWidget>(&dialog, "lstChip");
    list->addItem(QStringLiteral("typed"));
    // The list already holds "typed", so the import first asks whether to clear it. No keeps the
    // entry, and the list ends at 1 + 2 = 3.
    m_boxes->QueueAnswer(IDNO); // keep what the list holds
    Child<QPushButton>(&dialog, "btnLoadChip")->click();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("24 25 26 27 28 29 30"));
    QCOMPARE(m_boxes->LastText(), QStringLiteral("文件导入完毕，本次共导入合法单式结果 2 条！"));
    // The figure after the slash follows the list size: 3 here, 0 after the clear.
    QCOMPARE(Child<QLabel>(&dialog, "lblChipListInfo")->text(), QStringLiteral("0/3"));

    chosen = empty;
    Child<QPushButton>(&dialog, "btnLoadChip")->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，要导入的文件中没有任何合法的单式结果！"));
    // A file with no usable line leaves the list as it was.
    QCOMPARE(list->count(), 3);

    // Only the selected item is removed, going from 3 to 2; btnClearChip then removes the rest
    // whatever is selected.
    list->item(0)->setSelected(true);
    Child<QPushButton>(&dialog, "btnDeleteChip")->click();
    QCOMPARE(list->count(), 2);
    Child<QPushButton>(&dialog, "btnClearChip")->click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(Child<QLabel>(&dialog, "lblChipListInfo")->text(), QStringLiteral("0/0"));
    m_boxes->Clear();
}

void FltAssistantsTest::toleranceAssistantForFilter()
{
    // "D|1 D|2 D|3 D|5" with own tolerance 0-1: the draws violate 4, 2 and 1 lines.
    TNumberLineFilter filter;
    filter.Condition = QStringLiteral("E|0-1\r\nD|1\r\nD|2\r\nD|3\r\nD|5");
    // The filter must be prepared before the assistant can count how many lines each draw
    // violates.
    QVERIFY(filter.PrepareFresh({}));
    // Its tolerance spin boxes show the range once the assistant's OK hands "1-4" to the open
    // window whose caption is the filter name.
    TTestFltForm receiver; // captioned with the filter's name
    receiver.show();
    QString shown;
    WhileModal([&shown](QWidget *w) {
        QCOMPARE(Child<QLabel>(w, "lblFltName")->text(), QStringLiteral("号码和值过滤 历史容错统计"));
        auto *draws = Child<QTableWidget>(w, "dbgKJHis");
        QCOMPARE(draws->rowCount(), 3);
        // Issue and draw whole in their columns.
        for (int c : {0, 1})
            QVERIFY(draws->columnWidth(c) > draws->fontMetrics().horizontalAdvance(draws->item(0, c)->text()));
        // The distribution over the scale 1..4, no draw violating 3 lines.
        Child<QAbstractButton>(w, "btnChartZFT")->click();
        QChart *chart = Child<QChartView>(w, "Chart1")->chart();
        QBarSet *bars = chart->findChildren<QBarSet *>().value(0);
        QVERIFY(bars);
        QList<qreal> heights;
        for (int i = 0; i < bars->count(); ++i)
            heights << bars->at(i);
        QCOMPARE(heights, (QList<qreal>{1, 1, 0, 1}));
        QCOMPARE(PointLabels(qobject_cast<QCategoryAxis *>(chart->axes(Qt::Horizontal).value(0))),
                 (QStringList{"1", "2", "3", "4"}));
        Child<QAbstractButton>(w, "btnHtmlTable")->click();
        // The page text is captured while the dialog is still open, because the dialog is gone
        // once ShowForFilter returns.
        shown = Child<TPageView>(w, "webStat")->PlainText();
        QCOMPARE(Child<QLabel>(w, "lblFltMin")->text(), QStringLiteral("1"));
        QCOMPARE(Child<QLabel>(w, "lblFltMax")->text(), QStringLiteral("4"));
        Child<QPushButton>(w, "btnOneFltOk")->click();
    });
    QCOMPARE(TfrmFltErrAssistant::ShowForFilter(filter, filter.Name, 0), QStringLiteral("1-4"));
    QVERIFY(shown.contains(QStringLiteral("最小值：1, 最大值：4, 平均值：2.3333")));
    QCOMPARE(Child<QSpinBox>(&receiver, "edtCanErr1")->value(), 1);
    QCOMPARE(Child<QSpinBox>(&receiver, "edtCanErr2")->value(), 4);

    WhileModal([](QWidget *w) { Child<QPushButton>(w, "btnClose")->click(); });
    // Closing with btnClose returns an empty string instead of a range.
    QCOMPARE(TfrmFltErrAssistant::ShowForFilter(filter, filter.Name, 0), QString());
}

void FltAssistantsTest::toleranceAssistantEmptyRange()
{
    TFilterFactory set;
    // A set holding a single filter is enough to open the total tolerance assistant.
    set.Add(std::make_unique<TFixedScoreFilter>(1));
    WhileModal([this](QWidget *w) {
        // Both bounds are issues without a result, so the query finds no draw and the grid gets
        // zero rows.
        Child<QComboBox>(w, "cbxIssueMin")->setCurrentText(QStringLiteral("2099001"));
        Child<QComboBox>(w, "cbxIssueMax")->setCurrentText(QStringLiteral("2099002"));
        Child<QPushButton>(w, "btnQuery")->click();
        QCOMPARE(Child<QLabel>(w, "lblFltName")->text(), QStringLiteral("总容错 历史总容错统计"));
        QCOMPARE(Child<QTableWidget>(w, "dbgKJHis")->rowCount(), 0);
        // Whichever output is chosen, the view says there is nothing, with no table and no chart.
        for (const char *output : {"btnChartZST", "btnChartZFT", "btnHtmlTable"}) {
            Child<QAbstractButton>(w, output)->click();
            auto *web = Child<TPageView>(w, "webStat");
            QVERIFY2(web->isVisibleTo(w), output);
            QVERIFY2(!Child<QWidget>(w, "Chart1")->isVisibleTo(w), output);
            QVERIFY2(!web->GridShown(), output);
            QVERIFY2(web->PlainText().contains(QStringLiteral("所选期号范围内没有开奖数据")), output);
            QVERIFY2(!web->PlainText().contains(QStringLiteral("99999")), output);
            // The page written to ~temp.htm in the account's Soft folder must hold neither a table
            // nor the total row, whichever output was chosen.
            const QString page = FileIO::ReadText(m_folders->AccountFile(QStringLiteral("Soft/~temp.htm")));
            QVERIFY2(!page.contains(QStringLiteral("<table"), Qt::CaseInsensitive), output);
            QVERIFY2(!page.contains(QStringLiteral("合计")), output);
            QCOMPARE(Child<QLabel>(w, "lblFltMin")->text(), QString());
            QCOMPARE(Child<QLabel>(w, "lblFltMax")->text(), QString());
        }
        Child<QPushButton>(w, "btnOneFltOk")->click();
    });
    // With no range computed, OK returns an empty string from ShowForTotal.
    QCOMPARE(TfrmFltErrAssistant::ShowForTotal(&set), QString());
}

void FltAssistantsTest::toleranceAssistantReversedRange()
{
    TFilterFactory set;
    set.Add(std::make_unique<TFixedScoreFilter>(1));
    ScopedExceptionDialog faults;
    QString told;
    TMsgKind kind = TMsgKind::Error;
    WhileModal([&](QWidget *w) {
        // The view's state is captured before the reversed query, to prove that the query left it
        // untouched.
        const QString page = Child<TPageView>(w, "webStat")->PlainText();
        const int draws = Child<QTableWidget>(w, "dbgKJHis")->rowCount();
        const QString least = Child<QLabel>(w, "lblFltMin")->text();
        Child<QComboBox>(w, "cbxIssueMin")->setCurrentText(QStringLiteral("2004001"));
        Child<QComboBox>(w, "cbxIssueMax")->setCurrentText(QStringLiteral("2003149"));
        Child<QPushButton>(w, "btnQuery")->click();
        told = m_boxes->Texts();
        if (!m_boxes->Messages().isEmpty())
            kind = m_boxes->Messages().front().kind;
        m_boxes->Clear();
        // Not "no draws": the range is named as reversed, and what was shown stays.
        QCOMPARE(Child<TPageView>(w, "webStat")->PlainText(), page);
        QCOMPARE(Child<QTableWidget>(w, "dbgKJHis")->rowCount(), draws);
        QCOMPARE(Child<QLabel>(w, "lblFltMin")->text(), least);
        // The grid had rows before the query, so "unchanged" means the earlier draws are still
        // shown, not merely an empty grid.
        QVERIFY(draws > 0);
        Child<QPushButton>(w, "btnOneFltOk")->click();
    });
    // Only what happened inside the dialog is checked; the return value is not.
    TfrmFltErrAssistant::ShowForTotal(&set);
    QCOMPARE(told, QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003149 期。\r\n"
                                  "请在“从”选较早的期号，在“到”选较晚的期号。"));
    QCOMPARE(kind, TMsgKind::Warning);
    QCOMPARE(faults.Messages(), QStringList());
}

QTEST_MAIN(FltAssistantsTest)
#include "FltAssistantsTest.moc"
