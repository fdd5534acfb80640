#include "AppGlobals.h"
#include "DbIni.h"
#include "DbUserIni.h"
#include "ModalDialogs.h"
#include "PrintConfigForm.h"
#include "PrinterList.h"
#include "PrintingPack.h"
#include "TestSupport.h"
#include "qzFrmPrtType.h"
#include "qzUtils.h"
#include "unt_Share_LotteryPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

const QString kUser = QStringLiteral("User");

QString Text(const QWidget *window, const char *edit)
{
    return ChildOf<QLineEdit>(window, QString::fromLatin1(edit))->text();
}

void Click(const QWidget *window, const char *button)
{
    ChildOf<QAbstractButton>(window, QString::fromLatin1(button))->click();
}

// Every "User" value the layouts read, as they read it.
QStringList ReadValues(const TDbUserIniFile &layout)
{
    TLBillInfo bill;
    bill.ReadLayout(layout);
    const TLayoutUserDefaults d = TLayoutUserDefaults::Standard();
    QStringList values{QString::number(bill.FillType), QString::number(bill.FillWidth),
                       QString::number(bill.FillHeight), QString::number(bill.FillWide)};
    values << QString::number(layout.ReadFloat(kUser, QStringLiteral("chipid.x"), d.ChipIdX))
           << QString::number(layout.ReadFloat(kUser, QStringLiteral("chipid.y"), d.ChipIdY));
    for (const char *flag : {"printpageid", "printchipid", "printredonly", "printsilveronly"})
        values << QString::number(layout.ReadBool(kUser, QString::fromLatin1(flag), QByteArray(flag) == "printpageid"));
    for (const char *key : {"offset.x", "offset.y", "cbxPrintOrient", "Printer.Index"})
        values << QString::number(layout.ReadFloat(kUser, QString::fromLatin1(key), 0));
    return values;
}

} // namespace

class PrintConfigFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placementButtonsAndArrowSteps();
    void aStepThatIsNotANumberChangesNothing();
    void choosingTheThermalPrinterAndSaving();
    void restoringDefaultsShowsCommonOrThePrintingDefaults();
    void savingUnchangedLeavesEveryReadValue_data();
    void savingUnchangedLeavesEveryReadValue();
    void theStoredOfficePrinterIsFoundByName();
    void offsetEditsRefuseWhatIsNotANumber();
    void theIdLineEditsFollowTheBetRangeBox();
    void thePaperWidthIsKeptInTheUserStore();
    void theGeneratorsFillTheirMemos();

private:
    std::unique_ptr<TfrmPrintConfig> Open(const char *layoutName);

    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
    std::unique_ptr<TDbUserIni> m_store;
    std::unique_ptr<TDbUserIniFile> m_window;
    std::unique_ptr<TDbUserIniFile> m_layout;
};

void PrintConfigFormTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
    QString error;
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_config"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
    InitAppDataDir(QStringLiteral("kxv"));
    m_store = std::make_unique<TDbUserIni>(QStringLiteral("qzprt"));
    m_window = m_store->GetIniFile(QStringLiteral("LBPrint.ini"));
}

void PrintConfigFormTest::cleanup()
{
    m_layout.reset();
    m_window.reset();
    m_store.reset();
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

std::unique_ptr<TfrmPrintConfig> PrintConfigFormTest::Open(const char *layoutName)
{
    m_layout = m_store->GetIniFile(QStringLiteral("data/") + QString::fromUtf8(layoutName));
    TLBillInfo bill;
    bill.ReadLayout(*m_layout);
    auto dialog = std::make_unique<TfrmPrintConfig>(m_layout.get(), *m_window, bill, TLayoutUserDefaults::Standard());
    dialog->show();
    return dialog;
}

void PrintConfigFormTest::placementButtonsAndArrowSteps()
{
    auto dialog = Open("设置测试.ini"); // bill.height 75, the office printer chosen
    QCOMPARE(dialog->windowTitle(), QStringLiteral("打印设置"));
    auto *panel = ChildOf<QWidget>(dialog.get(), QStringLiteral("pnlA4"));
    auto *ticket = ChildOf<QLabel>(dialog.get(), QStringLiteral("imgKXV"));
    // At opening the thermal paper shows, whatever the printer.
    QVERIFY(ChildOf<QLabel>(dialog.get(), QStringLiteral("img1"))->isVisible());
    QVERIFY(!ticket->isVisible());
    QCOMPARE(ticket->width(), qRound(panel->width() / 210.0 * 75));

    struct Place {
        const char *button;
        QString left;
        int x;
    };
    const Place places[] = {
        {"btnLeft", "135", 0},
        {"btnCenter", "67.5", (panel->width() - ticket->width()) / 2},
        {"btnRight", "0", panel->width() - ticket->width()},
    };
    for (const Place &p : places) {
        Click(dialog.get(), p.button);
        QCOMPARE(Text(dialog.get(), "edtLeft"), p.left);
        QCOMPARE(ticket->x(), p.x);
    }

    // A step of 10 tenths moves the offset by 1 mm; "左" adds to the left offset while the ticket
    // moves left on the page.
    const int pixels = qRound(10.0 * ticket->width() / 75 / 10);
    struct Step {
        const char *button;
        QString left, top;
        int dx, dy;
    };
    const Step steps[] = {
        {"btnToLeft", "1", "-1", -pixels, 0},
        {"btnToLeft", "2", "-1", -pixels, 0},
        {"btnToRight", "1", "-1", pixels, 0},
        {"btnToUp", "1", "0", 0, -pixels},
        {"btnToDown", "1", "-1", 0, pixels},
    };
    for (const Step &s : steps) {
        const QPoint before = ticket->pos();
        Click(dialog.get(), s.button);
        QCOMPARE(Text(dialog.get(), "edtLeft"), s.left);
        QCOMPARE(Text(dialog.get(), "edtTop"), s.top);
        QCOMPARE(ticket->pos() - before, QPoint(s.dx, s.dy));
    }
}

void PrintConfigFormTest::aStepThatIsNotANumberChangesNothing()
{
    auto dialog = Open("设置测试.ini");
    auto *ticket = ChildOf<QLabel>(dialog.get(), QStringLiteral("imgKXV"));
    for (const char *edit : {"edtH", "edtLeft"}) {
        ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtH"))->setText(QStringLiteral("10"));
        ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtLeft"))->setText(QStringLiteral("2.5"));
        ChildOf<QLineEdit>(dialog.get(), QString::fromLatin1(edit))->clear();
        const QPoint before = ticket->pos();
        m_boxes->Clear();
        Click(dialog.get(), "btnToLeft");
        QCOMPARE(m_boxes->Messages().size(), 1);
        QCOMPARE(ticket->pos(), before);
        QCOMPARE(Text(dialog.get(), "edtLeft"), QByteArray(edit) == "edtLeft" ? QString() : QStringLiteral("2.5"));
    }
}

void PrintConfigFormTest::choosingTheThermalPrinterAndSaving()
{
    auto dialog = Open("设置测试.ini");
    QCOMPARE(Text(dialog.get(), "edtLeft"), QStringLiteral("2.5"));
    auto *printers = ChildOf<QComboBox>(dialog.get(), QStringLiteral("cbxPrinter"));
    QCOMPARE(printers->itemText(0), QStringLiteral("热敏纸彩票投注单打印机"));
    printers->setCurrentIndex(0);
    QVERIFY(dialog->thermal);
    QVERIFY(ChildOf<QLabel>(dialog.get(), QStringLiteral("img1"))->isVisible());
    QCOMPARE(Text(dialog.get(), "edtLeft"), QStringLiteral("1.5"));
    QCOMPARE(Text(dialog.get(), "edtTop"), QStringLiteral("0.5"));
    ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtLeft"))->setText(QStringLiteral("3"));
    Click(dialog.get(), "btnOK");
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_layout->ReadBool(kUser, QStringLiteral("xprinter"), false));
    QCOMPARE(m_layout->ReadInteger(kUser, QStringLiteral("Printer.Index"), -1), 0);
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("Printer.Name"), QString()), printers->itemText(0));
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("x.offset.x"), QString()), QStringLiteral("3"));
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("x.offset.y"), QString()), QStringLiteral("0.5"));
    // The office printer's offsets stay as they were.
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("offset.x"), QString()), QStringLiteral("2.5"));
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("offset.y"), QString()), QStringLiteral("-1"));
}

void PrintConfigFormTest::restoringDefaultsShowsCommonOrThePrintingDefaults()
{
    struct Case {
        const char *layout;
        QString chipX, fillWidth, fillWide;
        bool pageId;
    };
    const Case cases[] = {
        {"设置测试.ini", "150", "2.5", "0.3", false},
        {"无默认值.ini", "177", "3", "0.4", true},
    };
    for (const Case &c : cases) {
        auto dialog = Open(c.layout);
        const QStringList before = ReadValues(*m_layout);
        ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtH"))->setText(QStringLiteral("25"));
        Click(dialog.get(), "btnSetDefault");
        QCOMPARE(Text(dialog.get(), "edtChipLeft"), c.chipX);
        QCOMPARE(Text(dialog.get(), "edtFillWidth"), c.fillWidth);
        QCOMPARE(Text(dialog.get(), "edtFillWide"), c.fillWide);
        QCOMPARE(ChildOf<QCheckBox>(dialog.get(), QStringLiteral("chkPrintPageId"))->isChecked(), c.pageId);
        QCOMPARE(Text(dialog.get(), "edtH"), QStringLiteral("10"));
        // Nothing is saved until "保存设置".
        Click(dialog.get(), "btnClose");
        QCOMPARE(ReadValues(*m_layout), before);
    }
}

void PrintConfigFormTest::savingUnchangedLeavesEveryReadValue_data()
{
    QTest::addColumn<QStringList>("queues");
    QTest::newRow("no printer queue") << QStringList();
    // A machine's own queue stands where the stored printer stood in the list it was chosen from.
    QTest::newRow("another queue at the stored place") << QStringList{QStringLiteral("PDF")};
}

void PrintConfigFormTest::savingUnchangedLeavesEveryReadValue()
{
    QFETCH(QStringList, queues);
    const PrinterList::TScopedList printers(queues, queues.value(0));
    // The shapes 5 and 6, an orientation and a printer that the lists do not hold stay as stored.
    for (const char *name : {"设置测试.ini", "无默认值.ini"}) {
        auto dialog = Open(name);
        const QStringList before = ReadValues(*m_layout);
        Click(dialog.get(), "btnOK");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(ReadValues(*m_layout), before);
        if (QByteArray(name) == "设置测试.ini")
            QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("Printer.Name"), QString()), QStringLiteral("办公室打印机"));
        QCOMPARE(m_window->ReadString(QStringLiteral("frmPrintConfig"), QStringLiteral("edtH"), QString()),
                 QStringLiteral("10"));
    }
}

void PrintConfigFormTest::theStoredOfficePrinterIsFoundByName()
{
    // The stored printer is the second queue now: the window shows it and saves its new place.
    const PrinterList::TScopedList printers({QStringLiteral("PDF"), QStringLiteral("办公室打印机")}, QStringLiteral("PDF"));
    auto dialog = Open("设置测试.ini");
    QCOMPARE(ChildOf<QComboBox>(dialog.get(), QStringLiteral("cbxPrinter"))->currentText(), QStringLiteral("办公室打印机"));
    Click(dialog.get(), "btnOK");
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("Printer.Name"), QString()), QStringLiteral("办公室打印机"));
    QCOMPARE(m_layout->ReadInteger(kUser, QStringLiteral("Printer.Index"), -1), 2);
}

void PrintConfigFormTest::offsetEditsRefuseWhatIsNotANumber()
{
    auto dialog = Open("设置测试.ini");
    for (const char *name : {"edtLeft", "edtTop", "edtChipLeft", "edtFillWidth"}) {
        auto *edit = ChildOf<QLineEdit>(dialog.get(), QString::fromLatin1(name));
        edit->setEnabled(true);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a-1b.5c"));
        QCOMPARE(edit->text(), QStringLiteral("-1.5"));
    }
    // What the validator lets through on the way to a number is not saved.
    auto *left = ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtLeft"));
    left->setText(QStringLiteral("-"));
    Click(dialog.get(), "btnOK");
    QCOMPARE(m_boxes->Messages().size(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_layout->ReadString(kUser, QStringLiteral("offset.x"), QString()), QStringLiteral("2.5"));
}

void PrintConfigFormTest::theIdLineEditsFollowTheBetRangeBox()
{
    auto dialog = Open("设置测试.ini"); // printchipid off
    auto *chipLeft = ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtChipLeft"));
    auto *chipTop = ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtChipTop"));
    QVERIFY(!chipLeft->isEnabled());
    Click(dialog.get(), "chkPrintChipId");
    QVERIFY(chipLeft->isEnabled() && chipTop->isEnabled());
    Click(dialog.get(), "chkPrintPageId");
    QVERIFY(chipLeft->isEnabled());
    Click(dialog.get(), "chkPrintChipId");
    QVERIFY(!chipLeft->isEnabled() && !chipTop->isEnabled());
}

void PrintConfigFormTest::thePaperWidthIsKeptInTheUserStore()
{
    auto dialog = Open("设置测试.ini");
    auto *label = ChildOf<QLabel>(dialog.get(), QStringLiteral("Label15"));
    bool first80 = false;
    WhenModal<TfmPrtType>([&](TfmPrtType *paper) {
        QCOMPARE(paper->windowTitle(), QStringLiteral("打印宽度选择"));
        first80 = ChildOf<QRadioButton>(paper, QStringLiteral("cxRadioButton1"))->isChecked();
        ChildOf<QRadioButton>(paper, QStringLiteral("cxRadioButton2"))->setChecked(true);
        paper->accept();
    });
    emit label->linkActivated(QStringLiteral("#"));
    QVERIFY(first80);
    QCOMPARE(UserIni->ReadInteger(kUser, QStringLiteral("xp.ver"), 0), 1);
    QVERIFY(!TfrmPrintConfig::Paper80mm());

    // Shown again; cancelling keeps it.
    bool shown72 = false;
    WhenModal<TfmPrtType>([&](TfmPrtType *paper) {
        shown72 = paper->PaperCode() == 1;
        paper->SetPaperCode(0);
        paper->reject();
    });
    emit label->linkActivated(QStringLiteral("#"));
    QVERIFY(shown72);
    QCOMPARE(UserIni->ReadInteger(kUser, QStringLiteral("xp.ver"), 0), 1);
}

void PrintConfigFormTest::theGeneratorsFillTheirMemos()
{
    auto dialog = Open("设置测试.ini");
    auto lines = [&](const char *memo) {
        return ChildOf<QPlainTextEdit>(dialog.get(), QString::fromLatin1(memo))->toPlainText().split(u'\n');
    };
    Click(dialog.get(), "btnCreateBallIni");
    QCOMPARE(lines("memoBall").size(), 33);
    QCOMPARE(lines("memoBall").at(6), QStringLiteral("r7=28.8,17.18"));
    ChildOf<QComboBox>(dialog.get(), QStringLiteral("cbxBallType"))->setCurrentIndex(1);
    Click(dialog.get(), "btnCreateBallIni");
    QCOMPARE(lines("memoBall").size(), 16);
    Click(dialog.get(), "btnCreateNumIni");
    QCOMPARE(lines("memoBall").first(), QStringLiteral("N1=28.8,12.5"));
    Click(dialog.get(), "btnCreateZCIni");
    QCOMPARE(lines("memoZCIni").size(), 39);
    QCOMPARE(lines("memoZCIni").first(), QStringLiteral("R1C3=36,5.4"));
    // A setting that is not a number leaves the memo as it was.
    ChildOf<QLineEdit>(dialog.get(), QStringLiteral("edtBallLeft"))->setText(QStringLiteral("x"));
    Click(dialog.get(), "btnCreateBallIni");
    QCOMPARE(lines("memoBall").first(), QStringLiteral("N1=28.8,12.5"));
}

QTEST_MAIN(PrintConfigFormTest)
#include "PrintConfigFormTest.moc"
