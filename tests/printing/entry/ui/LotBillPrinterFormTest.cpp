/*
 * Drives the lottery bill print window from its construction onward. It covers reading handed-over
 * bet text into the single and multiple lists, the province and lottery choices and the settings
 * stored for them, and the controls a layout turns on or off. It also covers printer detection,
 * the printer settings dialog, and starting and stopping list jobs. Each test starts with fresh
 * folders holding a configuration store packed from the printing_entry fixtures, a recorder that
 * takes every message box, and a device source that reports m_devices, so a test fills m_devices
 * before Open to simulate attached printers. cleanup undoes these hooks so no factory, device path
 * or qzUtils state reaches the next test.
 */
#include "AppGlobals.h"
#include "BetViews.h"
#include "DbUserIni.h"
#include "EntryDevices.h"
#include "JobFixture.h"
#include "LotBillPrinterForm.h"
#include "ModalDialogs.h"
#include "PrintConfigForm.h"
#include "PrinterUtils.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "qzUtils.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// init and cleanup run around every slot, so each window a test makes sees only that test's
// folders, recorded boxes and devices.
class LotBillPrinterFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void handedOverBetsAreReadForEveryLottery();
    void aLoadThatGivesNoBetShowsTheEmptyLists();
    void choicesSavedOnCloseComeBack();
    void aStoredLotteryBeyondTheListPicksTheFirst();
    void matchCodesPrintOnlyMultipleBets();
    void printerListStartsWithTheThermalPrinter();
    void groupPlayBetsOfThe3DGameNarrowTheProvinces();
    void anAttachedPrinterIsReportedWhileTheWindowIsMade();
    void theSettingsButtonOpensThePrinterSettingsOfTheLayout();
    void aJobMarksTheWindowsListAndAsksThroughItsBoxes();
    void closingTheWindowStopsARunningJob();

private:
    // Hands the window a lottery code, bet text and an optional play code in that order, then
    // shows it; WatchBetLists is called first so it is in place when the bet text fills the lists.
    std::unique_ptr<TfrmLotBillPrinter> Open(const QString &code, const QString &bets, const QString &play = QString());

    // The temporary program and data folders of one test; cleanup releases them last, after the
    // recorder.
    std::unique_ptr<ScopedTestFolders> m_folders;
    // Records each message box instead of showing it, and gives question boxes the answers queued
    // with QueueAnswer, in order.
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    // Read each time the factory set in init is called, so a test sets it before Open for the
    // window to see those printers.
    QList<TUsbPrinterDevice> m_devices;
};

void LotBillPrinterFormTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    QString error;
    // Packs the fixture sources into the configuration store the window reads; on failure the test
    // stops with the packer's error text.
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
    m_devices.clear();
    // Each window made during this test takes its device list from m_devices rather than from real
    // detection.
    TfrmLotBillPrinter::SetDeviceSourceFactory([this] { return std::make_unique<TFixedDevices>(m_devices); });
}

void LotBillPrinterFormTest::cleanup()
{
    // Clears the factory set in init, whose lambda captures this test object and would otherwise
    // outlive it.
    TfrmLotBillPrinter::SetDeviceSourceFactory({});
    // The window records a detected printer's path in this global, as
    // anAttachedPrinterIsReportedWhileTheWindowIsMade shows, so it is emptied between tests.
    PrinterDevicePath.clear();
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

std::unique_ptr<TfrmLotBillPrinter> LotBillPrinterFormTest::Open(const QString &code, const QString &bets,
                                                                 const QString &play)
{
    auto window = std::make_unique<TfrmLotBillPrinter>();
    WatchBetLists(window.get());
    // The lottery code comes first because it decides which provinces and lotteries are offered,
    // and the bets are then read for the lottery chosen.
    window->SetLotteryCode(code);
    window->SetBetText(bets);
    window->SetPlayCode(play);
    // Showing the window makes the isVisible checks on its children meaningful.
    window->show();
    return window;
}

void LotBillPrinterFormTest::handedOverBetsAreReadForEveryLottery()
{
    // A seven-number line and an eight-number line: the first lands in the single list and the
    // second in the multiple list.
    auto window = Open(QStringLiteral("vqm"), QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 08\r\n"));
    // The handed-over text goes into a work file under the app data folder; the end of the test
    // checks that destroying the window removes it.
    const QString workFile = window->TempBetFile;
    QVERIFY(QFile::exists(workFile));
    QVERIFY(workFile.startsWith(AppDataFile(QString())));
    auto *singles = ChildOf<QTableView>(window.get(), QStringLiteral("lstDSResult"));
    auto *multiples = ChildOf<QTableView>(window.get(), QStringLiteral("lstFSResult"));
    QCOMPARE(Column(singles), QStringList{QStringLiteral("01 02 03 04 05 06 07")});
    QCOMPARE(Column(multiples), QStringList{QStringLiteral("01 02 03 04 05 06 07 08")});
    QCOMPARE(window->LotteryInfo.Name, QStringLiteral("七乐彩"));
    QCOMPARE(window->LotteryInfo.SingleLength, 20);

    // Another province: its own lotteries, and the same bets read again for them.
    auto *province = ChildOf<QComboBox>(window.get(), QStringLiteral("cbxProvince"));
    auto *lottery = ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"));
    // Choosing the second province refills the lottery box and reloads LotteryInfo for its first
    // lottery, a 3D game whose SingleLength is 3.
    province->setCurrentIndex(1);
    QCOMPARE(lottery->currentText(), QStringLiteral("北京风采3D"));
    QCOMPARE(window->LotteryInfo.SingleLength, 3);
    // Choosing that province's second lottery reads the same work file again, so the single list
    // still holds the seven-number line.
    lottery->setCurrentIndex(1);
    QCOMPARE(Column(singles), QStringList{QStringLiteral("01 02 03 04 05 06 07")});

    window.reset();
    QVERIFY(!QFile::exists(workFile));
}

void LotBillPrinterFormTest::aLoadThatGivesNoBetShowsTheEmptyLists()
{
    // One bet is loaded first, so the empty load below has to clear a list that was filled.
    auto window = Open(QStringLiteral("vqm"), QStringLiteral("01 02 03 04 05 06 07\r\n"));
    auto *singles = ChildOf<QTableView>(window.get(), QStringLiteral("lstDSResult"));
    QCOMPARE(singles->model()->rowCount(), 1);
    const QString empty = m_folders->ProgramFile(QStringLiteral("empty.txt"));
    QFile f(empty);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only line breaks, so every line of the file is empty.
    f.write("\r\n\r\n");
    f.close();
    // The loaded name is the file's base name without its .txt suffix; with no bet read, Singles
    // and the table are emptied and the status label shows the shared no-bet text.
    window->LoadBetFiles(empty, 1);
    QCOMPARE(window->LoadedFileName, QStringLiteral("empty"));
    QVERIFY(window->Singles.isEmpty());
    QCOMPARE(singles->model()->rowCount(), 0);
    QCOMPARE(ChildOf<QLabel>(window.get(), QStringLiteral("stpChip"))->text(), TfrmBaseVerArora::NoBetReadText());
}

void LotBillPrinterFormTest::choicesSavedOnCloseComeBack()
{
    {
        // The first window is closed through reject, which saves the province, lottery and pause
        // choices; the block ends before the second window reads them.
        auto window = Open(QStringLiteral("vqm"), QString());
        ChildOf<QComboBox>(window.get(), QStringLiteral("cbxProvince"))->setCurrentIndex(1);
        ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->setCurrentIndex(1);
        // Index 5 of the pause box is the entry the reopened window shows as 50.
        ChildOf<QComboBox>(window.get(), QStringLiteral("cbxPausePage"))->setCurrentIndex(5);
        window->reject();
    }
    auto window = Open(QStringLiteral("vqm"), QString());
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxProvince"))->currentText(), QStringLiteral("北京"));
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->currentText(), QStringLiteral("七乐彩"));
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxPausePage"))->currentText(), QStringLiteral("50"));
}

void LotBillPrinterFormTest::aStoredLotteryBeyondTheListPicksTheFirst()
{
    {
        // Writes straight into the user store, inside a block so the store is released before the
        // window reads it: lottery index 7, beyond the fixture's list, and a pause of 3, which is
        // not among the choices.
        TDbUserIni store(QStringLiteral("qzprt"));
        auto settings = store.GetIniFile(QStringLiteral("LBPrint.ini"));
        settings->WriteInteger(QStringLiteral("User"), QStringLiteral("cbxCPType"), 7);
        settings->WriteString(QStringLiteral("User"), QStringLiteral("PausePage"), QStringLiteral("3"));
    }
    auto window = Open(QStringLiteral("vqm"), QString());
    auto *lottery = ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"));
    // A stored index past the end of the list falls back to index 0.
    QCOMPARE(lottery->currentIndex(), 0);
    QCOMPARE(lottery->currentText(), QStringLiteral("七乐彩"));
    // A stored pause that is not among the choices shows nothing.
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxPausePage"))->currentIndex(), -1);
    // The 11-choose-5 codes without an R play code offer no lottery.
    auto other = Open(QStringLiteral("11x5"), QString(), QStringLiteral("Q2"));
    QCOMPARE(ChildOf<QComboBox>(other.get(), QStringLiteral("cbxCPType"))->count(), 0);
}

void LotBillPrinterFormTest::matchCodesPrintOnlyMultipleBets()
{
    // For jczq the layout hides the multiplier box and the tab page TabSheet3.
    auto window = Open(QStringLiteral("jczq"), QString());
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->currentText(), QStringLiteral("竞彩足球"));
    QVERIFY(!ChildOf<QComboBox>(window.get(), QStringLiteral("cbbMul"))->isVisible());
    auto *tabs = ChildOf<QTabWidget>(window.get(), QStringLiteral("pageDFS"));
    QVERIFY(!tabs->isTabVisible(tabs->indexOf(ChildOf<QWidget>(window.get(), QStringLiteral("TabSheet3")))));

    // A layout with extras shows its multipliers, issues and the append box.
    auto lotto = Open(QStringLiteral("vqm"), QString());
    // The vqm layout of the fixture offers three multipliers and three issue counts.
    QCOMPARE(ChildOf<QComboBox>(lotto.get(), QStringLiteral("cbbMul"))->count(), 3);
    auto *issues = ChildOf<QComboBox>(lotto.get(), QStringLiteral("cbbMulIssue"));
    QCOMPARE(issues->count(), 3);
    QVERIFY(issues->isVisible());
    QVERIFY(ChildOf<QWidget>(lotto.get(), QStringLiteral("chckbxext"))->isVisible());
}

void LotBillPrinterFormTest::printerListStartsWithTheThermalPrinter()
{
    auto window = Open(QStringLiteral("vqm"), QString());
    auto *printers = ChildOf<QComboBox>(window.get(), QStringLiteral("cbbprt"));
    QVERIFY(printers->count() >= 1);
    // The thermal printer is entry 0 of the printer list.
    QCOMPARE(printers->itemText(0), QStringLiteral("热敏纸彩票投注单打印机"));
    QVERIFY(window->ThermalSelected());
    QVERIFY(window->Is80mm());
    // Is80mm reads User/xp.ver again on each call: with no value it reports 80 mm, and once 1 is
    // written the same window reports otherwise.
    UserIni->WriteInteger(QStringLiteral("User"), QStringLiteral("xp.ver"), 1);
    QVERIFY(!window->Is80mm());
}

void LotBillPrinterFormTest::groupPlayBetsOfThe3DGameNarrowTheProvinces()
{
    // A group-play line for the 3d code narrows the province box to the two fixture provinces
    // whose bills support group play, and one box, owned by the window, says so.
    auto window = Open(QStringLiteral("3d"), QStringLiteral("1|1,2,3\r\n"));
    auto *province = ChildOf<QComboBox>(window.get(), QStringLiteral("cbxProvince"));
    QCOMPARE(province->count(), 2);
    QCOMPARE(province->itemText(0), QStringLiteral("广东"));
    QCOMPARE(ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->currentText(), QStringLiteral("南粤风采3D"));
    QCOMPARE(m_boxes->Texts(), QStringLiteral("支持组选玩法的投注单仅有上海（普通打印机）、南粤风采3D!"));
    QCOMPARE(m_boxes->Messages().first().owner, window.get());
}

void LotBillPrinterFormTest::anAttachedPrinterIsReportedWhileTheWindowIsMade()
{
    // The fake source reports a known printer at /dev/usb/lp0 while the window is being built.
    const TUsbPrinterDevice printer = KnownPrinter(QStringLiteral("/dev/usb/lp0"));
    m_devices = {printer};
    auto window = Open(QStringLiteral("vqm"), QString());
    // The detected key is made from the device's vendor and product ids.
    QCOMPARE(window->DetectedPrinterKey(), QStringLiteral("VID_0FE6&PID_811E"));
    QCOMPARE(PrinterDevicePath, QStringLiteral("/dev/usb/lp0"));
    // No printer took the set-up command here: it is not recorded.
    QCOMPARE(UserIni->ReadInteger(QStringLiteral("xpto80mm"), UsbIdentityText(printer), 0), 0);
}

void LotBillPrinterFormTest::theSettingsButtonOpensThePrinterSettingsOfTheLayout()
{
    auto window = Open(QStringLiteral("vqm"), QString());
    struct Seen {
        QString printer, chipLeft;
        bool canSave = false;
    };
    // Registers a handler for the next modal TfrmPrintConfig, then presses btn1 to open it; the
    // handler copies what it sees and rejects the dialog, because the dialog is gone once click
    // returns.
    auto openSettings = [&] {
        Seen seen;
        WhenModal<TfrmPrintConfig>([&](TfrmPrintConfig *dialog) {
            seen.printer = ChildOf<QComboBox>(dialog, QStringLiteral("cbxPrinter"))->currentText();
            seen.chipLeft = ChildOf<QLineEdit>(dialog, QStringLiteral("edtChipLeft"))->text();
            seen.canSave = ChildOf<QPushButton>(dialog, QStringLiteral("btnOK"))->isEnabled();
            dialog->reject();
        });
        ChildOf<QPushButton>(window.get(), QStringLiteral("btn1"))->click();
        return seen;
    };
    // The layout of 全国 七乐彩 lacks the id line: the printing code's position shows.
    const Seen lotto = openSettings();
    QCOMPARE(lotto.printer, QStringLiteral("热敏纸彩票投注单打印机"));
    QCOMPARE(lotto.chipLeft, QStringLiteral("177"));
    QVERIFY(lotto.canSave);
    QVERIFY(m_boxes->Messages().isEmpty());

    // 北京 七乐彩's layout file is missing: the user is told, and the dialog saves nothing.
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxProvince"))->setCurrentIndex(1);
    ChildOf<QComboBox>(window.get(), QStringLiteral("cbxCPType"))->setCurrentIndex(1);
    const Seen missing = openSettings();
    QVERIFY(m_boxes->LastText().startsWith(QStringLiteral("对不起，打印信息文件丢失！\r\n")));
    QVERIFY(!missing.canSave);
}

namespace {

// Builds a list job on the window's job port for single bets first to last, five to a ticket, with
// no pause between bets. It starts from the window's SingleMarks, so bets an earlier job printed
// make it ask. Its layouts are fake tickets writing to log, which is captured by reference and
// must outlive the job; onBet, when given, runs for each bet.
std::unique_ptr<TqzPrtListThread> SingleBetJob(TfrmLotBillPrinter &window, QStringList &log, int first, int last,
                                               std::function<void(int)> onBet = {})
{
    auto job = std::make_unique<TqzPrtListThread>(window.JobPort());
    // No pause between bets, so a two-bet job ends well within the QTRY timeout.
    job->BetPauseMs = 0;
    job->FirstBet = first;
    job->LastBet = last;
    job->Total = int(window.Singles.size());
    job->BetsPerTicket = 5;
    job->Marks = window.SingleMarks;
    job->CreateLayout = [&log, onBet] {
        auto type = std::make_unique<TFakeTicketType>(log);
        type->OnBet = onBet;
        return type;
    };
    return job;
}

} // namespace

void LotBillPrinterFormTest::aJobMarksTheWindowsListAndAsksThroughItsBoxes()
{
    auto window = Open(QStringLiteral("vqm"), QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 08\r\n"));
    QStringList log;
    // StartJob takes the job and accepts it while the window is idle; while PrintBusy holds, a
    // second start is refused.
    QVERIFY(window->StartJob(SingleBetJob(*window, log, 1, 2)));
    QVERIFY(window->PrintBusy);
    QVERIFY(!window->StartJob(SingleBetJob(*window, log, 1, 2)));
    // QTRY runs the event loop until the job has ended and the window has let go of it.
    QTRY_VERIFY(window->RunningJob() == nullptr);
    QVERIFY(!window->PrintBusy);
    // The marks of the finished job come back to the window: bets 1 and 2 on the single side,
    // nothing on the multiple side.
    QVERIFY(window->SingleMarks.HasBet(1) && window->SingleMarks.HasBet(2));
    QVERIFY(window->MultipleMarks.Empty());
    // The single list's current row follows the last bet printed, row 1 for bet 2.
    QCOMPARE(ChildOf<QTableView>(window.get(), QStringLiteral("lstDSResult"))->currentIndex().row(), 1);
    QCOMPARE(window->JobPercent, 100);
    // Five bets to a ticket and only two bets give one ticket whose footer covers bets 1 to 2.
    QVERIFY(log.contains(QStringLiteral("footer 1: 1-2")));

    // The same bets again: the window's marks make the job ask, in the window's question boxes.
    log.clear();
    // One answer for each of the two bets already marked; with IDYES the job leaves bet 1
    // unprinted, as the last check shows.
    m_boxes->QueueAnswer(IDYES);
    m_boxes->QueueAnswer(IDYES);
    QVERIFY(window->StartJob(SingleBetJob(*window, log, 1, 2)));
    QTRY_VERIFY(window->RunningJob() == nullptr);
    QCOMPARE(m_boxes->Messages().size(), 2);
    QCOMPARE(m_boxes->Messages().first().caption, QStringLiteral("系统提示"));
    QCOMPARE(m_boxes->Messages().first().buttons, int(MB_YESNOCANCEL));
    QVERIFY(m_boxes->Messages().first().text.startsWith(QStringLiteral("第1注已经打印过了")));
    QVERIFY(!log.contains(QStringLiteral("bet 1 @1")));
}

void LotBillPrinterFormTest::closingTheWindowStopsARunningJob()
{
    auto window = Open(QStringLiteral("vqm"), QStringLiteral("01 02 03 04 05 06 07\r\n"));
    QStringList log;
    std::atomic<int> printed{0};
    // Up to 100000 bets, each waiting a millisecond, so the job is still running when the window
    // is destroyed; printed is atomic because the test reads it while OnBet counts.
    QVERIFY(window->StartJob(SingleBetJob(*window, log, 1, 100000, [&printed](int) {
        ++printed;
        QThread::msleep(1);
    })));
    QTRY_VERIFY(printed > 0);
    // Destroying the window has to stop the job before its end, without any message box.
    window.reset();
    QVERIFY(printed < 100000);
    QVERIFY(m_boxes->Messages().isEmpty());
}

QTEST_MAIN(LotBillPrinterFormTest)
#include "LotBillPrinterFormTest.moc"
