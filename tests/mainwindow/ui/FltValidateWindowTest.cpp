// "过滤校验" from the main window's four commands, offscreen, over the fixture draws (lottery 1:
// 2003149, 2003150 and 2004001 drawn) and the bets of 7 from 01..12.
#include "AppGlobals.h"
#include "CancelProgress.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "MainFilterCommands.h"
#include "MainForm.h"
#include "MainWindowTestSupport.h"
#include "ProductInfo.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "frmFltValidate.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include "PageView.h"

#include <memory>

class FltValidateWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fourCommandsOfTheMainWindow();
    void missingFilesAndAnIncompleteBet();
    void withoutATickedFilterItSaysSo();
    void anOutrightRejectIsNamedInTheTotalColumn();
    void cancelShowsTheReportSoFar();
    void rangeSaveCloseAndWriteFailure();
    void aRangeComesBackOnlyWhenItCanBeUsed_data();
    void aRangeComesBackOnlyWhenItCanBeUsed();

private:
    template <class T>
    static T *Child(QWidget *w, const char *name)
    {
        return ChildOf<T>(w, QString::fromLatin1(name));
    }
    static std::unique_ptr<TfrmMain> NewWindow() { return NewMainWindow(); }
    static TfrmFltValidate *Validation(TfrmMain *w)
    {
        return ChildOf<TMainFilterCommands>(w, QStringLiteral("FilterCommands"))->ValidateWindow();
    }
    // 奇号个数 3-4 on the common-filter tab.
    static void TickOddCount(QWidget *w)
    {
        Child<QCheckBox>(w, "chkComm1")->setChecked(true);
        Child<QComboBox>(w, "cbxMin1")->setCurrentText(QStringLiteral("3"));
        Child<QComboBox>(w, "cbxMax1")->setCurrentText(QStringLiteral("4"));
    }
    static QString Report() { return TextCodec::DecodeGbk(FileIO::ReadBytes(AppSession().WorkFiles[wfFltCheck])); }
    // Bets in the report: each has its own table after the column heads.
    static int BetTables(const QString &html) { return int(html.count(QStringLiteral("<td nowrap "))); }

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
};

void FltValidateWindowTest::initTestCase()
{
    RegisterConditionFilters();
    QCOMPARE(AddFixtureDraws(), QString());
}

void FltValidateWindowTest::init()
{
    ResetAppSession();
    QFile::remove(m_folders.IniFile());
    LoadProgramSettings();
}

void FltValidateWindowTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    TfrmFltValidateBase::SetPrinterSetup({});
    TfrmFltValidateBase::SetPreviewRunner({});
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    QCOMPARE(m_boxes.Texts(), QString());
}

void FltValidateWindowTest::fourCommandsOfTheMainWindow()
{
    auto w = NewWindow();
    for (const char *name : {"actCheckSingle", "actCheckBefore", "actCheckRemoved", "actCheckHistory"})
        QVERIFY2(w->Action(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(BetAll12(w.get()));
    TickOddCount(w.get());

    // 过滤前校验: every bet of the current file, every line shown.
    w->Action(QStringLiteral("actCheckBefore"))->trigger();
    TfrmFltValidate *window = Validation(w.get());
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(Child<QTabWidget>(window, "pageValidate")->currentIndex(), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("过滤校验"));
    QString html = Report();
    QCOMPARE(BetTables(html), 792);
    QVERIFY(html.startsWith(QStringLiteral("<head><title>") + ProductInfo::Title() + QStringLiteral("过滤校验结果</title>")));
    QVERIFY(Child<TPageView>(window, "web1")->PlainText().contains(QStringLiteral("01 02 03 04 05 06 07")));

    // 被滤除注校验: the bets the filter run removed.
    w->Action(QStringLiteral("actFilter"))->trigger();
    m_boxes.Clear(); // the run's summary
    const int removed = int((QFileInfo(AppSession().WorkFiles[wfFltTZ]).size() - 32) / 20);
    QVERIFY(removed > 0 && removed < 792);
    w->Action(QStringLiteral("actCheckRemoved"))->trigger();
    QCOMPARE(Validation(w.get()), window); // one window for the whole run
    html = Report();
    QCOMPARE(BetTables(html), removed);
    QCOMPARE(html.count(QStringLiteral("<font color=\"blue\">对</font>")), 0); // each fails its one line

    // 单注校验: the stored default bet, 4 odd numbers: one table, one row.
    w->Action(QStringLiteral("actCheckSingle"))->trigger();
    QCOMPARE(Child<QTabWidget>(window, "pageValidate")->currentIndex(), 0);
    QCOMPARE(Child<QLineEdit>(window, "edtAChip")->text(), QStringLiteral("01 02 03 04 05 06 07"));
    html = Report();
    QCOMPARE(BetTables(html), 1);
    QVERIFY(html.contains(QStringLiteral("<td width=\"180\">奇号个数:3-4</td><td width=\"60\">4</td>")));
    // Violations only: a bet that passes leaves no table.
    Child<QCheckBox>(window, "chkValidateAll")->setChecked(false);
    Child<QPushButton>(window, "btnValidate")->click();
    QCOMPARE(BetTables(Report()), 0);

    // 历史开奖校验: the three draws before the current issue, oldest first.
    w->Action(QStringLiteral("actCheckHistory"))->trigger();
    QCOMPARE(Child<QTabWidget>(window, "pageValidate")->currentIndex(), 3);
    html = Report();
    QCOMPARE(BetTables(html), 3);
    QVERIFY(html.indexOf(QStringLiteral("01 02 03 04 05 06 07")) < html.indexOf(QStringLiteral("03 07 12 19 25 28 29")));
}

void FltValidateWindowTest::missingFilesAndAnIncompleteBet()
{
    auto w = NewWindow();
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    QFile::remove(AppSession().WorkFiles[wfFltTZ]);
    w->Action(QStringLiteral("actCheckBefore"))->trigger();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
    w->Action(QStringLiteral("actCheckRemoved"))->trigger();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("过滤结果为空，请先进行投注和过滤操作！"));
    m_boxes.Clear();
    QVERIFY(!QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));

    // An incomplete bet: started while the window is hidden, nothing is written and nothing said;
    // run in the window, the warning.
    TfrmFltValidate *window = Validation(w.get());
    window->hide();
    auto *bet = Child<QLineEdit>(window, "edtAChip");
    QCOMPARE(bet->maxLength(), 20);
    bet->setText(QStringLiteral("01 02 03"));
    w->Action(QStringLiteral("actCheckSingle"))->trigger();
    QCOMPARE(m_boxes.Texts(), QString());
    QVERIFY(!QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));
    QVERIFY(window->isVisible());
    Child<QPushButton>(window, "btnValidate")->click();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("请录入完整的单式投注结果后执行单注校验！"));
    m_boxes.Clear();
    QVERIFY(!QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));
}

// Nothing ticked on the filter panel: no report of empty tables, but a warning that says why.
void FltValidateWindowTest::withoutATickedFilterItSaysSo()
{
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    for (const char *name : {"actCheckHistory", "actCheckBefore"}) {
        w->Action(QString::fromLatin1(name))->trigger();
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
        QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，过滤校验失败！\r\n没有勾选任何过滤条件，请先在过滤面板中勾选并设置过滤条件！"));
        m_boxes.Clear();
        QVERIFY(!QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));
    }
    // Once a filter is ticked the same command reports.
    TickOddCount(w.get());
    w->Action(QStringLiteral("actCheckHistory"))->trigger();
    QCOMPARE(BetTables(Report()), 3);
}

// A common-filter item without tolerance rejects a bet outright, whatever the total tolerance:
// the column "总容错" says so in words, never as the bare score.
void FltValidateWindowTest::anOutrightRejectIsNamedInTheTotalColumn()
{
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    TickOddCount(w.get());
    w->Action(QStringLiteral("actCheckBefore"))->trigger();
    const QString html = Report();
    QVERIFY(!html.contains(QStringLiteral("999999")));
    // Bets of 3 or 4 odd numbers pass (0), the others are rejected outright.
    QVERIFY(html.contains(QStringLiteral("<td width=\"40\">0</td>")));
    const int rejected = int(html.count(QStringLiteral("<td width=\"40\"><font color=\"red\">直接滤除</font></td>")));
    QVERIFY(rejected > 0 && rejected < 792);
    const QString shown = Child<TPageView>(Validation(w.get()), "web1")->PlainText();
    QVERIFY(shown.contains(QStringLiteral("直接滤除")) && !shown.contains(QStringLiteral("999999")));
}

void FltValidateWindowTest::cancelShowsTheReportSoFar()
{
    auto w = NewWindow();
    QVERIFY(BetAll12(w.get()));
    TickOddCount(w.get());
    {
        CancelProgress cancel;
        w->Action(QStringLiteral("actCheckBefore"))->trigger();
    }
    const QString html = Report();
    QVERIFY(BetTables(html) < 792);
    QVERIFY(html.endsWith(QStringLiteral("</body></html>\r\n")));
    QVERIFY(Validation(w.get())->isVisible());
    QVERIFY(Child<TPageView>(Validation(w.get()), "web1")->PlainText().contains(QStringLiteral("被校验投注")));
}

void FltValidateWindowTest::rangeSaveCloseAndWriteFailure()
{
    auto w = NewWindow();
    TickOddCount(w.get());
    w->Action(QStringLiteral("actCheckHistory"))->trigger();
    TfrmFltValidate *window = Validation(w.get());
    auto *from = Child<QComboBox>(window, "cbxFrom");
    auto *to = Child<QComboBox>(window, "cbxTo");
    // The range ends before the current issue; fewer issues than the default leave "从" empty.
    QCOMPARE(to->currentText(), QStringLiteral("2004002"));
    QCOMPARE(from->currentText(), QString());

    // 2003150 to 2004001.
    from->setCurrentText(QStringLiteral("2003150"));
    to->setCurrentText(QStringLiteral("2004001"));
    Child<QPushButton>(window, "RzBitBtn1")->click();
    const QString shown = Report();
    const QString page = Child<TPageView>(window, "web1")->PlainText();
    QCOMPARE(BetTables(shown), 2);
    // Crossed boxes: the range is named as reversed, as the batch validation names it, and the
    // report shown stays.
    from->setCurrentText(QStringLiteral("2004001"));
    to->setCurrentText(QStringLiteral("2003150"));
    Child<QPushButton>(window, "RzBitBtn1")->click();
    QCOMPARE(m_boxes.Texts(), QStringLiteral("对不起，过滤校验失败！\r\n开奖期号范围颠倒：从 2004001 期 到 2003150 期。\r\n"
                                             "请在“从”选较早的期号，在“到”选较晚的期号。"));
    m_boxes.Clear();
    QCOMPARE(Report(), shown);
    QCOMPARE(Child<TPageView>(window, "web1")->PlainText(), page);

    // "保存" copies the report as it is.
    const QString saved = m_folders.ProgramFile(QStringLiteral("saved.htm"));
    TfrmFileBase::SetFileChooser([saved](bool, const QString &, const QString &, const QString &, int &) { return saved; });
    Child<QPushButton>(window, "btnSave")->click();
    QCOMPARE(FileIO::ReadBytes(saved), FileIO::ReadBytes(AppSession().WorkFiles[wfFltCheck]));

    // "打印" to a PDF file.
    const QString pdf = m_folders.ProgramFile(QStringLiteral("report.pdf"));
    TfrmFltValidateBase::SetPrinterSetup([pdf](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Child<QPushButton>(window, "btnPrint")->click();
    QVERIFY(QFileInfo(pdf).size() > 0);
    // "预览" paints the same page for the preview.
    const QString preview = m_folders.ProgramFile(QStringLiteral("preview.pdf"));
    TfrmFltValidateBase::SetPreviewRunner([preview](QWidget *, const std::function<void(QPrinter *)> &paint) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(preview);
        paint(&printer);
        return true;
    });
    Child<QPushButton>(window, "btnPrintView")->click();
    QVERIFY(QFileInfo(preview).size() > 0);

    // "关闭" hides the window, keeps the typed bet and deletes the report.
    Child<QLineEdit>(window, "edtAChip")->setText(QStringLiteral("02 03 04 05 06 07 08"));
    Child<QPushButton>(window, "btnClose")->click();
    QVERIFY(!window->isVisible());
    QCOMPARE(Validation(w.get()), window);
    QVERIFY(!QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));
    QCOMPARE(AppIni->ReadString(QStringLiteral("frmFltValidate"), QStringLiteral("edtAChip"), QString()),
             QStringLiteral("02 03 04 05 06 07 08"));

    // A report that cannot be written: the failure and its reason.
    AppSession().WorkFiles[wfFltCheck] = m_folders.ProgramFile(QStringLiteral("no/such/~FltCheck.htm"));
    w->Action(QStringLiteral("actCheckSingle"))->trigger();
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("对不起，过滤校验失败！\r\n")));
    QVERIFY(m_boxes.LastText().size() > QStringLiteral("对不起，过滤校验失败！\r\n").size());
    m_boxes.Clear();
}

void FltValidateWindowTest::aRangeComesBackOnlyWhenItCanBeUsed_data()
{
    // The range tried before closing; the range and report at the next "历史开奖校验".
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("openFrom");
    QTest::addColumn<QString>("openTo");
    QTest::addColumn<int>("draws");
    QTest::newRow("in order: kept") << "2003150" << "2004001" << "2003150" << "2004001" << 2;
    QTest::newRow("reversed: the default range") << "2004001" << "2003150" << "" << "2004002" << 3;
}

void FltValidateWindowTest::aRangeComesBackOnlyWhenItCanBeUsed()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, openFrom);
    QFETCH(QString, openTo);
    QFETCH(int, draws);
    auto w = NewWindow();
    TickOddCount(w.get());
    w->Action(QStringLiteral("actCheckHistory"))->trigger();
    TfrmFltValidate *window = Validation(w.get());
    auto *fromBox = Child<QComboBox>(window, "cbxFrom");
    auto *toBox = Child<QComboBox>(window, "cbxTo");
    fromBox->setCurrentText(from);
    toBox->setCurrentText(to);
    Child<QPushButton>(window, "RzBitBtn1")->click();
    m_boxes.Clear(); // the reversed range was named while the user was there to see it
    Child<QPushButton>(window, "btnClose")->click();
    QVERIFY(!window->isVisible());

    // Opened again: no box, and a report over a range that can be used.
    w->Action(QStringLiteral("actCheckHistory"))->trigger();
    QCOMPARE(Validation(w.get()), window);
    QVERIFY(window->isVisible());
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(fromBox->currentText(), openFrom);
    QCOMPARE(toBox->currentText(), openTo);
    QCOMPARE(BetTables(Report()), draws);
}

QTEST_MAIN(FltValidateWindowTest)
#include "FltValidateWindowTest.moc"
