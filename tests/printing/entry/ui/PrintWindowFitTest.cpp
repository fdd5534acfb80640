// The printing library's windows on a 1024 × 600 screen with fonts at 96 and at 144 dpi, and with
// the whole interface scaled by 1.5 on 1366 × 768 and on 1024 × 600 (the test runs once for each):
// the print window and what it opens fit the screen with a desktop's title bar and frame, show
// their controls whole or scroll to them, their rows of buttons whole without scrolling, and so does
// each tab page, shown in turn, its tab bar in sight; their lists and menus show whole. The pool
// win check stays so after a check whose summary is wider than it, or than the screen.
#include "AppGlobals.h"
#include "FileIO.h"
#include "ListToolDialogs.h"
#include "LotBillPrinterForm.h"
#include "PoolShotQueryForm.h"
#include "PrintingPack.h"
#include "SummaryLabel.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "WindowFit.h"
#include "dtmdlSkin.h"
#include "qzFrmPrtType.h"
#include "qzUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A print window of the program's hand-over, on Code's lottery with its bets.
struct TOpening {
    const char *Name;
    const char *Code;
    QString Bets;
    QStringList Then = {};
};

const QString kLottoBets = QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07 08\r\n");
const QString kPoolBets = QStringLiteral("33333333333331\r\n3(31)333333333333");

const QList<TOpening> &Openings()
{
    static const QList<TOpening> openings = {
        {"打印窗口", "vqm", kLottoBets},
        {"打印窗口 ▸ 打印设置", "vqm", kLottoBets, {"btn1"}},
        {"打印窗口 ▸ 号码清单", "vqm", kLottoBets, {"btn2"}},
        {"打印窗口 ▸ 特别号码替换", "vqm", kLottoBets, {"actSpecCodeReplace"}},
        {"打印窗口 ▸ 胆拖组合", "vqm", kLottoBets, {"actCombineChip"}},
        {"打印窗口 ▸ 胆拖组合 ▸ 选号", "vqm", kLottoBets, {"actCombineChip", "btnOpenCode1"}},
        {"足彩打印窗口", "zc", kPoolBets},
        {"足彩打印窗口 ▸ 中奖查询", "zc", kPoolBets, {"actShotQuery"}},
    };
    return openings;
}

} // namespace

class PrintWindowFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyWindowFitsTheScreen_data();
    void everyWindowFitsTheScreen();
    void thePaperTypeWindowFitsTheScreen();
    void thePoolCheckKeepsToTheScreen_data();
    void thePoolCheckKeepsToTheScreen();

private:
    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    std::unique_ptr<TdtmdlSkin> m_skin;
};

void PrintWindowFitTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(), SmallScreen()));
    // The library's look and list tools, as its start gives them.
    m_skin = std::make_unique<TdtmdlSkin>();
    InstallListToolDialogs();
    TfrmLotBillPrinter::SetShotQueryWindow(&TfrmPoolShotQuery::Execute);
}

void PrintWindowFitTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    QString error;
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_entry"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
}

void PrintWindowFitTest::cleanup()
{
    PrinterDevicePath.clear();
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

void PrintWindowFitTest::everyWindowFitsTheScreen_data()
{
    QTest::addColumn<int>("opening");
    for (int i = 0; i < Openings().size(); ++i)
        QTest::addRow("%s", Openings().at(i).Name) << i;
}

void PrintWindowFitTest::everyWindowFitsTheScreen()
{
    QFETCH(int, opening);
    const TOpening &o = Openings().at(opening);
    const QStringList faults = OpenedWindowFaults(
        [&o] {
            TfrmLotBillPrinter window;
            window.SetLotteryCode(QString::fromLatin1(o.Code));
            window.SetBetText(o.Bets);
            window.exec();
        },
        o.Then);
    VQM_VERIFY_NO_FAULTS(faults);
}

void PrintWindowFitTest::thePaperTypeWindowFitsTheScreen()
{
    const QStringList faults = OpenedWindowFaults([] { TfmPrtType().exec(); });
    VQM_VERIFY_NO_FAULTS(faults);
}

void PrintWindowFitTest::thePoolCheckKeepsToTheScreen_data()
{
    QTest::addColumn<QStringList>("bets");
    QTest::addColumn<int>("lines"); // of the summary: its head, a blank and a line a hit count
    // Fifteen bets hitting 0 to 14 matches of 33333333333333.
    QStringList everyCount;
    for (int hits = 0; hits <= 14; ++hits)
        everyCount << QString(hits, u'3') + QString(14 - hits, u'1');
    QTest::newRow("15 bets, 0 to 14 hits") << everyCount << 17;
    // 3^6 singles of one compound bet, with 8 to 14 hits.
    QTest::newRow("729 bets") << QStringList{QStringLiteral("(310)(310)(310)(310)(310)(310)33333333")} << 9;
}

// A check over the whole range of hits leaves the window as it was: on the screen with every
// button in sight, its size and least size unchanged. Its status bar shows what its width holds;
// the whole summary is in the tool tip and, on a click, in a box. Every character of the rows is
// one the list's font draws.
void PrintWindowFitTest::thePoolCheckKeepsToTheScreen()
{
    QFETCH(QStringList, bets);
    QFETCH(int, lines);
    const QString betFile = m_folders->ProgramFile(QStringLiteral("~temptz.zc"));
    FileIO::WriteTextGbk(betFile, TextCodec::JoinLinesCrLf(bets));
    TfrmPoolShotQuery window;
    window.SetBetFile(betFile);
    window.show();
    VQM_VERIFY_NO_FAULTS(WindowFitFaults(&window));
    const QSize size = window.size();
    const QSize least = window.layout()->totalMinimumSize();

    ChildOf<QComboBox>(&window, QStringLiteral("cbxShotMin"))->setCurrentIndex(0);
    ChildOf<QPushButton>(&window, QStringLiteral("btnQuery"))->click();
    const QString summary = m_boxes->LastText();
    QCOMPARE(summary.count(u'\n'), lines);
    auto *status = ChildOf<TSummaryLabel>(&window, QStringLiteral("stpInfo"));
    QVERIFY2(status->fontMetrics().horizontalAdvance(summary.simplified()) > size.width(), qPrintable(summary));

    VQM_VERIFY_NO_FAULTS(WindowFitFaults(&window));
    QCOMPARE(window.size(), size);
    QCOMPARE(window.layout()->totalMinimumSize(), least);
    QVERIFY(status->text().endsWith(QChar(0x2026)));
    QCOMPARE(status->toolTip(), summary.trimmed());
    m_boxes->Clear();
    QTest::mouseClick(status, Qt::LeftButton);
    QCOMPARE(m_boxes->Texts(), summary);

    const QListView *list = ChildOf<QListView>(&window, QStringLiteral("lstQueryResult"));
    const QFontMetrics font(list->font());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString text = list->model()->index(row, 0).data().toString();
        for (QChar c : text)
            QVERIFY2(font.inFont(c), qPrintable(QStringLiteral("U+%1 in “%2”").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).arg(text)));
    }
}

VQM_SMALL_SCREEN_TEST_MAIN(PrintWindowFitTest)
#include "PrintWindowFitTest.moc"
