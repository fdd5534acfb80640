// The print window's working half driven as the user does: the ranges and totals, the print
// button's checks, ticket and number-list jobs to the end, saving, import and the list tools.

#include "AppGlobals.h"
#include "BetViews.h"
#include "DbIni.h"
#include "EntryDevices.h"
#include "EscPosDecoder.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "JobFixture.h"
#include "KernelPrinterDevice.h"
#include "LbPrinter.h"
#include "LotBillPrinterForm.h"
#include "PrinterUtils.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "qzUtils.h"
#include "unt_Share_LotteryPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Single bets "01 02 03 04 05 06 11", "... 12", ... and multiple bets "01 02 03 04 05 06 07 21", ...
// of 七乐彩.
QString Bets(int singles, int multiples)
{
    QStringList lines;
    for (int i = 1; i <= singles; ++i)
        lines << QStringLiteral("01 02 03 04 05 06 %1").arg(7 + (i + 3) % 24, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= multiples; ++i)
        lines << QStringLiteral("01 02 03 04 05 06 07 %1").arg(20 + i);
    // CRLF between lines, with no line break after the last.
    return lines.join(QStringLiteral("\r\n"));
}

// A ticket that draws a box for every bet; OnBet runs before each.
class TBoxTicket : public TPrintType
{
public:
    bool PrintSingle(int index, int) override
    {
        // OnBet runs before the bet is drawn, so a test can wait or throw before this bet leaves
        // any ink.
        if (OnBet)
            OnBet(index);
        // The third and fifth arguments grow by 5 for each index, so bet 0 gets 10 and 13 and bet
        // 2 gets 20 and 23, and every bet is drawn at its own offset.
        DrawMark(0, 10, 10 + 5 * index, 14, 13 + 5 * index);
        return true;
    }
    std::function<void(int)> OnBet;
    // Multiple bets are drawn exactly like single bets.
    bool PrintMultiple(int index, int position) override { return PrintSingle(index, position); }
};

int BlackDots(const TEscPosStream &roll)
{
    // Adds the value of every black-dot byte of every decoded item; the tests compare these totals
    // as a rough measure of ink, not as positions.
    int dots = 0;
    for (const TEscPosItem &item : roll.Items)
        for (unsigned char d : item.Dots.Black)
            dots += d;
    return dots;
}

// The office printer of every job is a PDF file.
void PrintOfficeJobsTo(const QString &pdf)
{
    // Replaces the office back end for every later job: each job builds a TLbPrinter whose
    // QPrinter writes a PDF to the given path, so the output can be checked as a file. cleanup
    // restores the back ends.
    TPrintType::BackEnds().Office = [pdf]() -> std::unique_ptr<TCommPrint> {
        auto printer = std::make_unique<TLbPrinter>();
        printer->Printer().setOutputFormat(QPrinter::PdfFormat);
        printer->Printer().setOutputFileName(pdf);
        return printer;
    };
}

// How often the work of a moment uses each printing store: a statement run outside a transaction
// is one use, a transaction one use however many statements it holds.
class TPrintStoreUses
{
public:
    TPrintStoreUses()
    {
        // A global observer that sees every statement TDbIni runs; only the two printing stores
        // are counted, keyed by file name.
        TDbIni::SetStatementObserver([this](const QString &file, const QString &sql) {
            const QString name = QFileInfo(file).fileName();
            if (!name.startsWith(QLatin1String("qzprt.cfg")) && !name.startsWith(QLatin1String("qzprt.user")))
                return;
            // Counting and Take both hold m_lock, so a statement that arrives while Take runs is
            // not lost.
            const std::lock_guard<std::mutex> guard(m_lock);
            // Whether a transaction is open on this store; operator[] starts a new name at false.
            bool &open = m_open[name];
            // BEGIN counts one use and opens a transaction; statements inside it add nothing until
            // COMMIT or ROLLBACK. For example BEGIN, INSERT, INSERT, COMMIT, SELECT counts 2.
            if (sql.startsWith(QLatin1String("BEGIN"))) {
                open = true;
                ++m_uses[name];
            } else if (sql == QLatin1String("COMMIT") || sql == QLatin1String("ROLLBACK")) {
                open = false;
            } else if (!open) {
                ++m_uses[name];
            }
        });
    }
    // Removes the observer, whose lambda captures this object.
    ~TPrintStoreUses() { TDbIni::SetStatementObserver({}); }

    // The uses since the last call, by store file.
    QMap<QString, int> Take()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        // exchange hands back the counts and leaves an empty map, so each Take covers only the
        // time since the one before.
        return std::exchange(m_uses, {});
    }

private:
    std::mutex m_lock;
    QMap<QString, int> m_uses;
    QMap<QString, bool> m_open;
};

} // namespace

// Each scenario gets fresh folders and a store packed from the printing_jobstart fixtures. It has
// no real devices, an office back end that logs into m_log and an empty thermal back end. A ticket
// maker returns fake tickets that also log into m_log. cleanup undoes each of these hooks.
class LotBillPrinterPrintTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rangesAndTotalsFollowTheLists();
    void printChecksEndInOneBoxAndLeaveTheWindowIdle();
    void aTicketJobRunsToTheEndWithProgressAndRows();
    void theMultipleTabPrintsItsTickets();
    void cancelAsksTheRunningJob();
    void theOpeningAndEveryJobUseEachStoreOnce();
    void settingsThatCannotPrintAreReportedByTheJob();
    void theNumberListPrintsOnTheDetectedPrinter();
    void withNoPrinterOnThePortTheListGoesToTheDetectedKernelDevice();
    void anUnlistedPrinterPrintsOnTheChosenPaperAListedOneOnItsOwn();
    void anOfficeTicketPrintsToPdf();
    void anAbortedOrCancelledOfficeJobLeavesNoPage();
    void savingWritesTheListsAsTheyStand();
    void importReplacesTheListsAndGoesIntoTheExtras();
    void linesThatDoNotParseAreNamedInOneWarning();
    void theReplacementOfSpecialNumbers();
    void theCombinationsLinesBecomeTheLists();

private:
    std::unique_ptr<TfrmLotBillPrinter> Open(const QString &bets);
    // Adds an office printer to the list and chooses it.
    void ChooseOfficePrinter(TfrmLotBillPrinter &window);
    // Presses print and waits until the window is idle again.
    void PrintAndWait(TfrmLotBillPrinter &window);
    // Shortcut over ChildOf for object names given as Latin-1 literals.
    template <class T>
    T *Child(TfrmLotBillPrinter &window, const char *name)
    {
        return ChildOf<T>(&window, QString::fromLatin1(name));
    }

    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    QList<TUsbPrinterDevice> m_devices;
    // The back ends as they were before init, put back whole in cleanup.
    TPrinterBackEnds m_backEnds;
    // Shared by the logging office printer and the fake tickets, with lines such as begin doc, bet
    // N @P, footer T: A-B, new page, abort and end doc.
    QStringList m_log;
};

void LotBillPrinterPrintTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    QString error;
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_jobstart"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
    m_devices.clear();
    m_log.clear();
    TfrmLotBillPrinter::SetDeviceSourceFactory([this] { return std::make_unique<TFixedDevices>(m_devices); });
    // Saved before the replacements below so cleanup can undo both of them.
    m_backEnds = TPrintType::BackEnds();
    TPrintType::BackEnds().Office = [this] { return std::make_unique<TLogPrinter>(m_log); };
    // With Thermal empty, thermal output happens only through a port factory that a test gives the
    // window's printer watcher.
    TPrintType::BackEnds().Thermal = {};
    // The maker ignores both of its arguments, so every lottery and layout prints through a
    // TFakeTicketType.
    TfrmLotBillPrinter::SetPrintTypeMaker([this](const QString &, const QString &) {
        return std::make_unique<TFakeTicketType>(m_log);
    });
}

void LotBillPrinterPrintTest::cleanup()
{
    TfrmLotBillPrinter::SetPrintTypeMaker({});
    TfrmLotBillPrinter::SetSpecCodeReplaceDialog({});
    TfrmFileBase::SetFileChooser({});
    TfrmLotBillPrinter::SetDeviceSourceFactory({});
    // Restoring the whole struct also undoes what PrintOfficeJobsTo set.
    TPrintType::BackEnds() = m_backEnds;
    PrinterDevicePath.clear();
    // An empty path ends the sink that the FIFO test points at its own file.
    TPrtWrite::SetTestSink(QString());
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

// Always the vqm lottery, with no play code and no WatchBetLists.
std::unique_ptr<TfrmLotBillPrinter> LotBillPrinterPrintTest::Open(const QString &bets)
{
    auto window = std::make_unique<TfrmLotBillPrinter>();
    window->SetLotteryCode(QStringLiteral("vqm"));
    window->SetBetText(bets);
    window->show();
    return window;
}

void LotBillPrinterPrintTest::ChooseOfficePrinter(TfrmLotBillPrinter &window)
{
    auto *printers = Child<QComboBox>(window, "cbbprt");
    // Appended after the detected entries, and not the thermal entry, as the ThermalSelected check
    // confirms.
    printers->addItem(QStringLiteral("Office"));
    printers->setCurrentIndex(printers->count() - 1);
    QVERIFY(!window.ThermalSelected());
}

void LotBillPrinterPrintTest::PrintAndWait(TfrmLotBillPrinter &window)
{
    Child<QPushButton>(window, "btnPrint")->click();
    // Up to 20 s for a whole job through the fakes; once PrintBusy drops, the print, pause and
    // cancel buttons have to be back in their idle state.
    QTRY_VERIFY_WITH_TIMEOUT(!window.PrintBusy, 20000);
    QVERIFY(window.RunningJob() == nullptr);
    QVERIFY(Child<QPushButton>(window, "btnPrint")->isEnabled());
    QVERIFY(!Child<QPushButton>(window, "btnPause")->isEnabled());
    QVERIFY(!Child<QPushButton>(window, "btnCancel")->isEnabled());
}

void LotBillPrinterPrintTest::rangesAndTotalsFollowTheLists()
{
    auto window = Open(Bets(6, 3));
    TfrmLotBillPrinter &w = *window;
    // Six singles at five to a ticket make 2 pages (5 + 1); three multiples at two to a ticket
    // also make 2.
    QCOMPARE(Child<QLabel>(w, "lblTotalDS")->text(), QStringLiteral("(共6注，2页)"));
    QCOMPARE(Child<QLabel>(w, "lblTotalFS")->text(), QStringLiteral("(共3注，2页)"));
    QCOMPARE(Child<QLabel>(w, "lblTotalNum")->text(), QStringLiteral("(共9注)"));
    // The page range is capped at the single list's page count and starts at its last page.
    QCOMPARE(Child<QSpinBox>(w, "edtMaxPage")->maximum(), 2);
    QCOMPARE(Child<QSpinBox>(w, "edtMaxPage")->value(), 2);
    QCOMPARE(Child<QSpinBox>(w, "edtMinChip")->value(), 1);
    QCOMPARE(Child<QSpinBox>(w, "edtMaxChip")->value(), 6);
    QCOMPARE(Child<QSpinBox>(w, "edtMaxFs")->value(), 3);
    QCOMPARE(Column(Child<QTableView>(w, "lstFSResult")).size(), 3);
    QCOMPARE(Child<QTableView>(w, "lstFSResult")->model()->index(2, 0).data().toString(), QStringLiteral("3"));

    // The edits of a range are usable while its button is chosen.
    QVERIFY(!Child<QSpinBox>(w, "edtMinPage")->isEnabled());
    Child<QRadioButton>(w, "rdbPrintFrom")->click();
    QVERIFY(Child<QSpinBox>(w, "edtMinPage")->isEnabled() && Child<QSpinBox>(w, "edtMaxPage")->isEnabled());
    QVERIFY(!Child<QSpinBox>(w, "edtMinChip")->isEnabled());
    Child<QRadioButton>(w, "rdbPrintFromChip")->click();
    QVERIFY(!Child<QSpinBox>(w, "edtMinPage")->isEnabled() && Child<QSpinBox>(w, "edtMaxChip")->isEnabled());

    auto *tabs = Child<QTabWidget>(w, "pageDFS");
    // Tab 2 is the number list: the print button's text changes, and its ranges default to the
    // full single and multiple counts, 6 and 3.
    tabs->setCurrentIndex(2);
    QCOMPARE(Child<QPushButton>(w, "btnPrint")->text(), QStringLiteral("打印号码"));
    QCOMPARE(Child<QSpinBox>(w, "edtCodeNumDsMax")->value(), 6);
    QCOMPARE(Child<QSpinBox>(w, "edtCodeNumFsMax")->value(), 3);
    QVERIFY(!Child<QSpinBox>(w, "edtCodeNumFsMin")->isEnabled());
    Child<QRadioButton>(w, "rbCodeNumFs")->click();
    QVERIFY(Child<QSpinBox>(w, "edtCodeNumFsMin")->isEnabled() && !Child<QSpinBox>(w, "edtCodeNumDsMin")->isEnabled());

    // Only multiple bets: their tab is the one shown, with its button.
    auto multiples = Open(Bets(0, 4));
    QCOMPARE(ChildOf<QTabWidget>(multiples.get(), QStringLiteral("pageDFS"))->currentIndex(), 1);
    QCOMPARE(ChildOf<QPushButton>(multiples.get(), QStringLiteral("btnPrint"))->text(), QStringLiteral("打印复式"));
}

void LotBillPrinterPrintTest::printChecksEndInOneBoxAndLeaveTheWindowIdle()
{
    // Every check's text starts with this line, followed by the line for the check that failed.
    const QString settings = QStringLiteral("对不起，打印参数设置错误，请重新设置！\r\n");
    struct Case {
        const char *Name;
        QString Bets;
        std::function<void(TfrmLotBillPrinter &)> Arrange;
        QString Text;
    } cases[] = {
        {"the single-bet tab without single bets", Bets(0, 4),
         [](TfrmLotBillPrinter &w) { ChildOf<QTabWidget>(&w, QStringLiteral("pageDFS"))->setCurrentIndex(0); },
         settings + QStringLiteral("错误提示：投注结果为空，请先导入投注结果！")},
        {"pages 2 to 1", Bets(6, 0),
         [](TfrmLotBillPrinter &w) {
             ChildOf<QRadioButton>(&w, QStringLiteral("rdbPrintFrom"))->click();
             ChildOf<QSpinBox>(&w, QStringLiteral("edtMinPage"))->setValue(2);
             ChildOf<QSpinBox>(&w, QStringLiteral("edtMaxPage"))->setValue(1);
         },
         settings + QStringLiteral("错误提示：打印范围超过了投注结果的页码范围, 或起始页码大于终止页码！")},
        {"a pause that is no number", Bets(6, 0),
         [](TfrmLotBillPrinter &w) { ChildOf<QComboBox>(&w, QStringLiteral("cbxPausePage"))->setEditText(QStringLiteral("每页")); },
         settings + QStringLiteral("错误提示：请键入有效的数字值！")},
        {"a pause of 0", Bets(6, 0),
         [](TfrmLotBillPrinter &w) { ChildOf<QComboBox>(&w, QStringLiteral("cbxPausePage"))->setEditText(QStringLiteral("0")); },
         settings + QStringLiteral("错误提示：请键入有效的数字值！")},
        {"the number list's multiples of an empty list", Bets(6, 0),
         [](TfrmLotBillPrinter &w) {
             ChildOf<QTabWidget>(&w, QStringLiteral("pageDFS"))->setCurrentIndex(2);
             ChildOf<QRadioButton>(&w, QStringLiteral("rbCodeNumFs"))->click();
         },
         settings + QStringLiteral("错误提示：投注结果为空，请先导入投注结果！")},
    };
    // A fresh window and an emptied recorder for each case, so the size check proves each refused
    // print shows exactly one box.
    for (const Case &c : cases) {
        auto window = Open(c.Bets);
        m_boxes->Clear();
        c.Arrange(*window);
        Child<QPushButton>(*window, "btnPrint")->click();
        QVERIFY2(m_boxes->Messages().size() == 1, c.Name);
        QCOMPARE(m_boxes->LastText(), c.Text);
        QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Information);
        QCOMPARE(m_boxes->Messages().first().caption, QStringLiteral("系统提示"));
        // A refused print must not leave the window busy or holding a job.
        QVERIFY2(!window->PrintBusy && window->RunningJob() == nullptr, c.Name);
        QVERIFY(Child<QPushButton>(*window, "btnPrint")->isEnabled());
    }

    // 北京 七乐彩's layout file is missing from the store: the error box names it.
    auto window = Open(Bets(6, 0));
    Child<QComboBox>(*window, "cbxProvince")->setCurrentIndex(1);
    m_boxes->Clear();
    Child<QPushButton>(*window, "btnPrint")->click();
    QCOMPARE(m_boxes->Messages().size(), 1);
    // This one is an error box rather than information.
    QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Error);
    QVERIFY(m_boxes->LastText().startsWith(QStringLiteral("对不起，打印信息文件不存在！\r\n\r\n1、系统可能暂不支持")));
    // BillInfo.FileName is the path the window looked for, and it is the last line of the text.
    QVERIFY(m_boxes->LastText().endsWith(QStringLiteral("\r\n") + window->BillInfo.FileName));
    QVERIFY(window->BillInfo.FileName.endsWith(QStringLiteral("丢失的投注单.ini")));
    QVERIFY(!window->PrintBusy);
}

void LotBillPrinterPrintTest::aTicketJobRunsToTheEndWithProgressAndRows()
{
    auto window = Open(Bets(6, 0));
    TfrmLotBillPrinter &w = *window;
    ChooseOfficePrinter(w);
    // Clicked without waiting, so the busy state can be checked while the job runs.
    Child<QPushButton>(w, "btnPrint")->click();
    // Printing: only pause and cancel, and the lists stay as the job has them.
    QVERIFY(w.PrintBusy);
    QCOMPARE(Child<QLabel>(w, "stpChip")->text(), QStringLiteral("正在打印..."));
    QVERIFY(Child<QProgressBar>(w, "prgShare")->isVisible());
    QVERIFY(!Child<QPushButton>(w, "btnPrint")->isEnabled());
    QVERIFY(Child<QPushButton>(w, "btnCancel")->isEnabled() && Child<QPushButton>(w, "btnPause")->isEnabled());
    QVERIFY(!Child<QAction>(w, "actLoadResult")->isEnabled());
    QVERIFY(!Child<QAction>(w, "actSaveResult")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w.PrintBusy, 20000);

    QCOMPARE(Child<QLabel>(w, "stpChip")->text(), QStringLiteral("打印完毕"));
    QVERIFY(!Child<QProgressBar>(w, "prgShare")->isVisible());
    QCOMPARE(w.JobPercent, 100);
    QVERIFY(Child<QAction>(w, "actLoadResult")->isEnabled());
    // Row 5 holds the sixth bet, the last one printed.
    QCOMPARE(Child<QTableView>(w, "lstDSResult")->currentIndex().row(), 5);
    QVERIFY(w.SingleMarks.HasPage(1) && w.SingleMarks.HasPage(2));
    // Bets 1 to 5 at positions 1 to 5 of ticket 1, a page break, then bet 6 at position 1 of
    // ticket 2; each footer gives its ticket's range of bets.
    const QStringList expected{
        QStringLiteral("begin doc"), QStringLiteral("begin job"),
        QStringLiteral("bet 1 @1"), QStringLiteral("bet 2 @2"), QStringLiteral("bet 3 @3"), QStringLiteral("bet 4 @4"),
        QStringLiteral("bet 5 @5"), QStringLiteral("footer 1: 1-5"), QStringLiteral("new page"),
        QStringLiteral("bet 6 @1"), QStringLiteral("footer 2: 6-6"), QStringLiteral("end job"), QStringLiteral("end doc"),
    };
    // Anything logged before begin doc is left out of the comparison.
    QCOMPARE(m_log.mid(m_log.indexOf(QStringLiteral("begin doc"))), expected);
    QVERIFY(m_boxes->Messages().isEmpty());
}

void LotBillPrinterPrintTest::theMultipleTabPrintsItsTickets()
{
    // No single bets and four multiples at two a ticket: tickets 1 and 2 of the multiple tab.
    auto window = Open(Bets(0, 4));
    ChooseOfficePrinter(*window);
    PrintAndWait(*window);
    QVERIFY(m_log.contains(QStringLiteral("multiple 4 @2")));
    QVERIFY(m_log.contains(QStringLiteral("footer 1: 1-2")));
    QVERIFY(m_log.contains(QStringLiteral("footer 2: 3-4")));
    // Marks are kept by page as well as by bet.
    QVERIFY(window->MultipleMarks.HasPage(2));
    QCOMPARE(Child<QTableView>(*window, "lstFSResult")->currentIndex().row(), 3);
}

void LotBillPrinterPrintTest::theOpeningAndEveryJobUseEachStoreOnce()
{
    // The thermal printer attached, so that its table is read too; the jobs go to an office printer.
    m_devices = {KnownPrinter()};
    const QMap<QString, int> once{{QStringLiteral("qzprt.cfg.v1"), 1}, {QStringLiteral("qzprt.user.v1"), 1}};
    // Counting starts before the window exists, so the first Take covers its whole opening.
    TPrintStoreUses uses;
    auto window = Open(Bets(6, 3));
    QCOMPARE(uses.Take(), once);
    ChooseOfficePrinter(*window);
    for (int tab : {0, 1, 2}) {
        Child<QTabWidget>(*window, "pageDFS")->setCurrentIndex(tab);
        // Drops the uses caused by the tab change, so the next Take counts the job alone.
        uses.Take();
        PrintAndWait(*window);
        QVERIFY2(m_log.contains(QStringLiteral("end doc")), qPrintable(QString::number(tab)));
        QCOMPARE(uses.Take(), once);
        m_log.clear();
    }
    QVERIFY2(m_boxes->Messages().isEmpty(), qPrintable(m_boxes->Texts()));

    // Another lottery and back: each choice reads the stores once, and the job after it again.
    for (int lottery : {1, 0}) {
        Child<QComboBox>(*window, "cbxCPType")->setCurrentIndex(lottery);
        QCOMPARE(uses.Take(), once);
    }
    ChooseOfficePrinter(*window); // the change refilled the printer list without it
    Child<QTabWidget>(*window, "pageDFS")->setCurrentIndex(0);
    uses.Take();
    PrintAndWait(*window);
    QVERIFY2(m_log.contains(QStringLiteral("end doc")), qPrintable(m_boxes->Texts()));
    QCOMPARE(uses.Take(), once);
}

void LotBillPrinterPrintTest::cancelAsksTheRunningJob()
{
    std::atomic<int> printed{0};
    // Each bet waits 20 ms, so 200 bets take seconds and the cancel arrives while the job is
    // running.
    TfrmLotBillPrinter::SetPrintTypeMaker([this, &printed](const QString &, const QString &) {
        auto type = std::make_unique<TFakeTicketType>(m_log);
        type->OnBet = [&printed](int) {
            ++printed;
            QThread::msleep(20);
        };
        return type;
    });
    auto window = Open(Bets(200, 0));
    ChooseOfficePrinter(*window);
    // The answer to the cancel confirmation.
    m_boxes->QueueAnswer(IDYES);
    Child<QPushButton>(*window, "btnPrint")->click();
    QTRY_VERIFY(printed > 0);
    Child<QPushButton>(*window, "btnCancel")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->PrintBusy, 20000);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("确实要取消当前打印操作吗？"));
    // Bet 200 would sit at position 5 of the 40th ticket (200 / 5); it is never printed.
    QVERIFY(!m_log.contains(QStringLiteral("bet 200 @5")));
    QVERIFY(m_log.contains(QStringLiteral("abort")));
    QVERIFY(Child<QLabel>(*window, "stpChip")->text().startsWith(QStringLiteral("打印已取消")));
}

void LotBillPrinterPrintTest::settingsThatCannotPrintAreReportedByTheJob()
{
    struct Case {
        const char *Name;
        bool Office;
        const char *Multiplier;
        QString Text;
    } cases[] = {
        {"a multiplier that is no number", true, "两倍", QStringLiteral("错误提示：投注倍数输入有误！")},
        {"multiplier 2 on an office printer whose layout has no Common/mul", true, "2",
         QStringLiteral("对不起，普通打印机目前不支持倍数设置，请选热敏纸彩票投注单打印机！")},
        {"the thermal printer with none attached", false, "1", QStringLiteral("对不起，打印机连接失败，请检查打印机！")},
    };
    for (const Case &c : cases) {
        auto window = Open(Bets(6, 0));
        // The third case keeps the thermal printer, whose back end is empty and which has no
        // device attached.
        if (c.Office)
            ChooseOfficePrinter(*window);
        // The multiplier box is editable. The job checks its text, not the click, so the status
        // afterwards reports a stopped job with 0 pages sent.
        Child<QComboBox>(*window, "cbbMul")->setEditText(QString::fromUtf8(c.Multiplier));
        m_boxes->Clear();
        m_log.clear();
        PrintAndWait(*window);
        QVERIFY2(m_boxes->Messages().size() == 1, c.Name);
        QCOMPARE(m_boxes->LastText(), c.Text);
        QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Information);
        QVERIFY2(!m_log.contains(QStringLiteral("bet 1 @1")), c.Name);
        QCOMPARE(Child<QLabel>(*window, "stpChip")->text(), QStringLiteral("打印已中止，已送出0页"));
    }
}

void LotBillPrinterPrintTest::theNumberListPrintsOnTheDetectedPrinter()
{
    // A known printer stands behind the thermal entry; its port factory sends the bytes into a
    // memory port, which DecodeEscPos then reads.
    m_devices = {KnownPrinter()};
    const auto printList = [this](const QString &bets) {
        TMemoryUsbPort port;
        auto window = Open(bets);
        // Set after Open and before printing, so the job's port comes from this factory.
        window->PrinterWatcher().PortFactory = [&port](const QString &) { return std::make_unique<TForwardPort>(port); };
        Child<QTabWidget>(*window, "pageDFS")->setCurrentIndex(2);
        PrintAndWait(*window);
        return DecodeEscPos(port.Bytes);
    };
    const TEscPosStream list = printList(Bets(4, 2));
    QVERIFY(list.Error.isEmpty());
    QVERIFY(!list.Items.isEmpty());
    // The stream does not end with a page item.
    QVERIFY(list.Items.last().What != TEscPosItem::Page);
    QVERIFY(m_boxes->Messages().isEmpty());

    // Both lists empty: header and trailer only; the bets are the ink the list adds.
    const TEscPosStream empty = printList(QString());
    QVERIFY(empty.Error.isEmpty());
    QVERIFY(BlackDots(empty) > 0);
    // The 4 singles and 2 multiples have to add more than 500 to the dot total of the header and
    // trailer alone.
    QVERIFY(BlackDots(list) > BlackDots(empty) + 500);
}

void LotBillPrinterPrintTest::withNoPrinterOnThePortTheListGoesToTheDetectedKernelDevice()
{
    // A FIFO the test made stands for the kernel's printer device. The test holds a writer end of
    // its own, so the reader sees the end of the stream only once the job has closed its end too.
    const QString fifo = m_folders->ProgramFile(QStringLiteral("lp0"));
    const QByteArray fifoName = fifo.toLocal8Bit();
    QCOMPARE(::mkfifo(fifoName.constData(), 0600), 0);
    TPrtWrite::SetTestSink(fifo);
    // The read end is opened first and without blocking, so the open does not wait for a writer;
    // the write end then opens at once because a reader exists.
    const int readEnd = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
    const int writeEnd = ::open(fifoName.constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(readEnd >= 0 && writeEnd >= 0);
    ::fcntl(readEnd, F_SETFL, 0);
    QByteArray received;
    std::thread reader([&] {
        char buf[65536];
        ssize_t n;
        // read returns 0 only once every writer has closed, and the test's own writer closes only
        // after the window is gone.
        while ((n = ::read(readEnd, buf, sizeof buf)) > 0)
            received.append(buf, n);
    });
    TMemoryUsbPort port;
    // The memory port reports no printer, so the list goes to the detected device's path, which is
    // the FIFO.
    port.Present = false;
    {
        m_devices = {KnownPrinter(fifo)};
        auto window = Open(Bets(4, 2));
        window->PrinterWatcher().PortFactory = [&port](const QString &) { return std::make_unique<TForwardPort>(port); };
        Child<QTabWidget>(*window, "pageDFS")->setCurrentIndex(2);
        PrintAndWait(*window);
    }
    ::close(writeEnd);
    reader.join();
    ::close(readEnd);
    TPrtWrite::SetTestSink(QString());

    QVERIFY2(m_boxes->Messages().isEmpty(), qPrintable(m_boxes->Texts()));
    // The port was tried at least once, yet it received no byte.
    QVERIFY(port.OpenCount >= 1);
    QVERIFY(port.Bytes.isEmpty());
    const TEscPosStream list = DecodeEscPos(received);
    QVERIFY(list.Error.isEmpty());
    QVERIFY(BlackDots(list) > 0);
}

void LotBillPrinterPrintTest::anUnlistedPrinterPrintsOnTheChosenPaperAListedOneOnItsOwn()
{
    // Changing the ids takes the device off the list of known printers while keeping its other
    // fields.
    TUsbPrinterDevice unlisted = KnownPrinter();
    unlisted.Vid = 0x1234;
    unlisted.Pid = 0x5678;
    struct Case {
        const char *Name;
        TUsbPrinterDevice Device;
        int PaperChoice; // User/xp.ver: 1 is 72 mm paper
        int Dots;        // the width of the pages the printer receives
    } cases[] = {
        {"unlisted, no paper chosen", unlisted, 0, 639},
        {"unlisted, 72 mm chosen", unlisted, 1, 575},
        {"listed with 80 mm, 72 mm chosen", KnownPrinter(), 1, 639},
    };
    for (const Case &c : cases) {
        m_devices = {c.Device};
        TMemoryUsbPort port;
        QStringList asked;
        auto window = Open(Bets(4, 0));
        // Records the identity each port is opened for; exactly one, the device's own, is
        // expected.
        window->PrinterWatcher().PortFactory = [&](const QString &identity) {
            asked << identity;
            return std::make_unique<TForwardPort>(port);
        };
        // Written after Open, because the window reads the paper choice when it prints.
        UserIni->WriteInteger(QStringLiteral("User"), QStringLiteral("xp.ver"), c.PaperChoice);
        Child<QTabWidget>(*window, "pageDFS")->setCurrentIndex(2);
        PrintAndWait(*window);
        QVERIFY2(m_boxes->Messages().isEmpty(), qPrintable(m_boxes->Texts()));
        QCOMPARE(asked, QStringList{UsbIdentityText(c.Device)});
        const TEscPosStream roll = DecodeEscPos(port.Bytes);
        QVERIFY2(roll.Error.isEmpty(), c.Name);
        // The stream starts with a page item, and every page item has the width of the case.
        QVERIFY2(!roll.Items.isEmpty() && roll.Items.first().What == TEscPosItem::Page, c.Name);
        for (const TEscPosItem &item : roll.Items)
            if (item.What == TEscPosItem::Page)
                QVERIFY2(item.Dots.Width == c.Dots, c.Name);
    }
}

void LotBillPrinterPrintTest::anOfficeTicketPrintsToPdf()
{
    const QString pdf = m_folders->ProgramFile(QStringLiteral("ticket.pdf"));
    PrintOfficeJobsTo(pdf);
    // TBoxTicket draws real marks, so the PDF has content; the %PDF- header and a size over 500
    // bytes show a document was written.
    TfrmLotBillPrinter::SetPrintTypeMaker([](const QString &, const QString &) { return std::make_unique<TBoxTicket>(); });
    auto window = Open(Bets(3, 0));
    ChooseOfficePrinter(*window);
    PrintAndWait(*window);
    QVERIFY2(m_boxes->Messages().isEmpty(), qPrintable(m_boxes->Texts()));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 500);
}

void LotBillPrinterPrintTest::anAbortedOrCancelledOfficeJobLeavesNoPage()
{
    const QString pdf = m_folders->ProgramFile(QStringLiteral("ticket.pdf"));
    PrintOfficeJobsTo(pdf);
    // A missing file and an empty file both count as no page.
    const auto noPage = [&pdf] { return !QFile::exists(pdf) || QFileInfo(pdf).size() == 0; };

    // Refused at its third bet: the two bets drawn before go nowhere.
    TfrmLotBillPrinter::SetPrintTypeMaker([](const QString &, const QString &) {
        auto ticket = std::make_unique<TBoxTicket>();
        ticket->OnBet = [](int index) {
            if (index == 2)
                throw EXPrinter(QStringLiteral("对不起，该投注单只能用热敏纸彩票投注单打印机打印！"));
        };
        return ticket;
    });
    {
        auto window = Open(Bets(3, 0));
        ChooseOfficePrinter(*window);
        PrintAndWait(*window);
        QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，该投注单只能用热敏纸彩票投注单打印机打印！"));
        QVERIFY(noPage());
        QCOMPARE(Child<QLabel>(*window, "stpChip")->text(), QStringLiteral("打印已中止，已送出0页"));
    }

    // Cancelled by the user while its first ticket is drawn.
    std::atomic<int> printed{0};
    TfrmLotBillPrinter::SetPrintTypeMaker([&printed](const QString &, const QString &) {
        auto ticket = std::make_unique<TBoxTicket>();
        ticket->OnBet = [&printed](int) {
            ++printed;
            QThread::msleep(20);
        };
        return ticket;
    });
    auto window = Open(Bets(200, 0));
    ChooseOfficePrinter(*window);
    m_boxes->Clear();
    m_boxes->QueueAnswer(IDYES);
    Child<QPushButton>(*window, "btnPrint")->click();
    QTRY_VERIFY(printed > 0);
    Child<QPushButton>(*window, "btnCancel")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->PrintBusy, 20000);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("确实要取消当前打印操作吗？"));
    // Cancelling stopped the job long before its 200 bets.
    QVERIFY(printed < 50);
    QVERIFY(noPage());
    QCOMPARE(Child<QLabel>(*window, "stpChip")->text(), QStringLiteral("打印已取消，已送出0页"));
}

void LotBillPrinterPrintTest::savingWritesTheListsAsTheyStand()
{
    const QString saved = m_folders->ProgramFile(QStringLiteral("saved.txt"));
    TfrmFileBase::SetFileChooser([&saved](bool save, const QString &filter, const QString &, const QString &, int &) {
        // Only a save request with the txt filter gets a path; every other request gets an empty
        // name.
        return save && filter == QStringLiteral("投注结果文件(*.txt)|*.txt") ? saved : QString();
    });
    struct Case {
        int Singles, Multiples;
        QByteArray Expected;
    } cases[] = {
        {2, 1, "01 02 03 04 05 06 11\r\n01 02 03 04 05 06 12\r\n01 02 03 04 05 06 07 21\r\n"},
        // No single bets: the file starts with the multiple bets.
        {0, 2, "01 02 03 04 05 06 07 21\r\n01 02 03 04 05 06 07 22\r\n"},
    };
    for (const Case &c : cases) {
        QFile::remove(saved);
        auto window = Open(Bets(c.Singles, c.Multiples));
        Child<QAction>(*window, "actSaveResult")->trigger();
        // Singles first, then multiples, each line ending in CRLF, the last one included.
        QCOMPARE(FileIO::ReadBytes(saved), c.Expected);
    }
}

void LotBillPrinterPrintTest::importReplacesTheListsAndGoesIntoTheExtras()
{
    const QString file = m_folders->ProgramFile(QStringLiteral("导入投注.txt"));
    // Written in GBK; the file's base name later appears as filename in the extras.
    FileIO::WriteTextGbk(file, QStringLiteral("01 02 03 04 05 06 30\r\n01 02 03 04 05 06 07 31\r\n"));
    TfrmFileBase::SetFileChooser([&](bool save, const QString &, const QString &, const QString &, int &filterIndex) {
        filterIndex = 1;
        return save ? QString() : file;
    });
    auto window = Open(Bets(6, 3));
    TfrmLotBillPrinter &w = *window;
    Child<QAction>(w, "actLoadResult")->trigger();
    // The import replaces both lists rather than adding to the six singles and three multiples
    // already there.
    QCOMPARE(w.Singles, QStringList{QStringLiteral("01 02 03 04 05 06 30")});
    QCOMPARE(Column(Child<QTableView>(w, "lstFSResult")), QStringList{QStringLiteral("01 02 03 04 05 06 07 31")});
    QCOMPARE(Child<QLabel>(w, "lblTotalDS")->text(), QStringLiteral("(共1注，1页)"));

    // The layout offers issues and the append box: the extras carry them with the file's name.
    Child<QCheckBox>(w, "chckbxext")->setChecked(true);
    // Index 2 of the issue box shows up in the extras as mulissue 5.
    Child<QComboBox>(w, "cbbMulIssue")->setCurrentIndex(2);
    QCOMPARE(QJsonDocument(w.BuildBillExtras()).toJson(QJsonDocument::Compact),
             QStringLiteral(R"({"append":true,"filename":"导入投注","mulissue":5})").toUtf8());
}

void LotBillPrinterPrintTest::linesThatDoNotParseAreNamedInOneWarning()
{
    auto window = std::make_unique<TfrmLotBillPrinter>();
    window->SetLotteryCode(QStringLiteral("jczq"));
    // Three lines: a match line that parses, one ending in x, and a|b|c|; only the first is read.
    window->SetBetText(QStringLiteral("SPF|261216001=3/1,261216002=0|2*1|1\r\n1|周一001:3|2*1|x\r\na|b|c|"));
    window->show();
    QCOMPARE(window->Multiples, QStringList{QStringLiteral("SPF|261216001=3/1,261216002=0|2*1|1")});
    QCOMPARE(m_boxes->Messages().size(), 1); // one warning for every line left out
    const QString text = m_boxes->LastText();
    QVERIFY2(text.startsWith(QStringLiteral("以下内容不是可以打印的投注，没有读入：")), qPrintable(text));
    // Each line left out is listed after the heading, numbered from 1 and separated by CRLF.
    QVERIFY2(text.endsWith(QStringLiteral("\r\n第2行：1|周一001:3|2*1|x\r\n第3行：a|b|c|")), qPrintable(text));
}

void LotBillPrinterPrintTest::theReplacementOfSpecialNumbers()
{
    // What the replacement dialog hook hands back; the test fills it before each trigger.
    TfrmLotBillPrinter::TSpecCodeChoice answer;
    TfrmLotBillPrinter::SetSpecCodeReplaceDialog([&answer](QWidget *, TfrmLotBillPrinter::TSpecCodeChoice &choice) {
        choice = answer;
        return true;
    });
    auto window = Open(QStringLiteral("01 02 03 04 05 06+07\r\n08 09 10 11 12 13+14\r\n15 16 17 18 19 20+21"));
    TfrmLotBillPrinter &w = *window;
    auto *replace = Child<QAction>(w, "actSpecCodeReplace");
    QVERIFY(replace->isEnabled());
    QVERIFY(!Child<QAction>(w, "actCombineChip")->isEnabled()); // no dialog yet

    // Going round without a number is refused.
    answer = {{}, true, true};
    replace->trigger();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("请先选择用于循环替换的特别号码！"));
    QCOMPARE(w.Singles.first(), QStringLiteral("01 02 03 04 05 06+07"));

    // With 01 and 02 going round, the three lines get 01, 02 and 01 in turn, each written after "
    // + ".
    answer = {{QStringLiteral("01"), QStringLiteral("02")}, true, true};
    replace->trigger();
    const QStringList expected{QStringLiteral("01 02 03 04 05 06 + 01"), QStringLiteral("08 09 10 11 12 13 + 02"),
                               QStringLiteral("15 16 17 18 19 20 + 01")};
    QCOMPARE(w.Singles, expected);
    QCOMPARE(Column(Child<QTableView>(w, "lstDSResult")), expected);

    // The multiple tab's list is empty.
    Child<QTabWidget>(w, "pageDFS")->setCurrentIndex(1);
    m_boxes->Clear();
    replace->trigger();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，投注结果为空，操作无效！"));
}

void LotBillPrinterPrintTest::theCombinationsLinesBecomeTheLists()
{
    // The hook gives back two lines: the seven-number line becomes a single bet and the
    // eight-number line a multiple bet.
    TfrmLotBillPrinter::SetCombineDialog([](QWidget *, QStringList &lines) {
        lines = QStringList{QStringLiteral("01 02 03 04 05 06 29"), QStringLiteral("01 02 03 04 05 06 07 30")};
        return true;
    });
    auto window = Open(Bets(6, 3));
    const QStringList before = QDir(AppDataFile(QString())).entryList(QDir::Files);
    Child<QAction>(*window, "actCombineChip")->trigger();
    // Cleared at once, since cleanup does not clear this hook.
    TfrmLotBillPrinter::SetCombineDialog({});
    QCOMPARE(window->Singles, QStringList{QStringLiteral("01 02 03 04 05 06 29")});
    QCOMPARE(window->Multiples, QStringList{QStringLiteral("01 02 03 04 05 06 07 30")});
    QCOMPARE(Child<QLabel>(*window, "lblTotalNum")->text(), QStringLiteral("(共2注)"));
    // The work file the lines went through is gone.
    QCOMPARE(QDir(AppDataFile(QString())).entryList(QDir::Files), before);
}

QTEST_MAIN(LotBillPrinterPrintTest)
#include "LotBillPrinterPrintTest.moc"
