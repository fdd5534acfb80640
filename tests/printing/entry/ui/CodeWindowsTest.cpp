// The print window's list tools as the user drives them: the number frame, the number picker, the
// banker combination and the special-number replacement, alone and from the print window's menu.

#include "AppGlobals.h"
#include "BetViews.h"
#include "BaseCodeFrame.h"
#include "BaseCodeSelectForm.h"
#include "BaseCombineCodeForm.h"
#include "EntryDevices.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "ListToolDialogs.h"
#include "LotBillPrinterForm.h"
#include "ModalDialogs.h"
#include "PrintingPack.h"
#include "SpecCodeReplaceForm.h"
#include "TestSupport.h"
#include "qzUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Each number n of the frame has its own label named lblCode followed by n, so CodeLabel(frame, 7)
// finds lblCode7.
QLabel *CodeLabel(TfraBaseCode &frame, int n)
{
    return ChildOf<QLabel>(&frame, QStringLiteral("lblCode%1").arg(n));
}

// Clicks go through the number's label as a user's would, so a disabled label and the pick limit
// both apply.
void ClickCode(TfraBaseCode &frame, int n)
{
    QTest::mouseClick(CodeLabel(frame, n), Qt::LeftButton);
}

// Texts of the list's items in row order, for comparing a whole list at once.
QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

// Drives the number frame, the picker, the combination form and the replacement dialog through
// their widgets, then both tools from the print window's actions; message boxes are recorded so
// tests can read their text and caption.
class CodeWindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theFrameShowsItsRangeAndReadsItsSelectionAsText();
    void enablingLimitsWhatCanBePicked();
    void clicksStopAtThePickLimit();
    void typedNumbersArePicked();
    void theRandomPickTakesFourInTen();
    void thePickerOffersOneTo33AndTheBatchPage();
    void bankersAndDragLinesComeFromThePicker();
    void combiningFillsTheResultList();
    void theResultListIsSavedAndConfirmed();
    void theReplacementDialogGivesItsChoice();
    void bothToolsChangeThePrintWindowsLists();

private:
    std::unique_ptr<ScopedTestFolders> m_folders;
    std::unique_ptr<ScopedMessageBoxes> m_boxes;
};

// Each test gets fresh folders and a fresh message record, so counts such as Messages().size()
// start at zero.
void CodeWindowsTest::init()
{
    m_folders = std::make_unique<ScopedTestFolders>();
    m_boxes = std::make_unique<ScopedMessageBoxes>();
}

// The static hooks that tests set on TfrmLotBillPrinter and TfrmFileBase are emptied here, so no
// later test inherits a fake dialog, device source or file chooser; the recorders are released
// last.
void CodeWindowsTest::cleanup()
{
    TfrmLotBillPrinter::SetSpecCodeReplaceDialog({});
    TfrmLotBillPrinter::SetCombineDialog({});
    TfrmLotBillPrinter::SetDeviceSourceFactory({});
    TfrmFileBase::SetFileChooser({});
    PrinterDevicePath.clear();
    FreeQzUtils();
    m_boxes.reset();
    m_folders.reset();
}

void CodeWindowsTest::theFrameShowsItsRangeAndReadsItsSelectionAsText()
{
    TfraBaseCode frame;
    // Labels read as two-digit numbers, 7 as 07; InitRange(1, 33) then shows up to 33 and hides
    // 34.
    QCOMPARE(CodeLabel(frame, 7)->text(), QStringLiteral("07"));
    frame.InitRange(1, 33);
    QVERIFY(!CodeLabel(frame, 33)->isHidden());
    QVERIFY(CodeLabel(frame, 34)->isHidden());

    // Typed texts in any form come back as the shown numbers, ascending, one blank apart.
    const struct {
        const char *typed;
        const char *text;
    } cases[] = {
        {"01 05 12", "01 05 12"},
        {"120501", "01 05 12"},
        {"33,02;17", "02 17 33"},
        {"01 34 60", "01"}, // picked, but not shown
        {"00 7", ""},       // no number 1..60; a last single digit is left out
    };
    // In these cases "120501" is read in two-digit pieces 12, 05, 01 and then sorted; 34 and 60
    // are picked but left out of the text while hidden; 00 is out of range and the lone 7 is
    // dropped. Setting the text that was read back must give the same text again.
    for (const auto &c : cases) {
        QVERIFY(frame.SetCodeText(QString::fromUtf8(c.typed)));
        QCOMPARE(frame.GetCodeText(), QString::fromUtf8(c.text));
        QCOMPARE(frame.SetCodeText(frame.GetCodeText()), true);
        QCOMPARE(frame.GetCodeText(), QString::fromUtf8(c.text));
    }
    // A number picked while hidden shows again with its range, and counts only then.
    frame.SetCodeText(QStringLiteral("01 34"));
    // 34 is picked but hidden, so SelectedCount sees only 01; widening the range to 49 shows it,
    // and the text then holds both.
    QVERIFY(frame.IsPicked(34));
    QCOMPARE(frame.SelectedCount(), 1);
    frame.ShowRange(1, 49);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("01 34"));

    // "全选" picks every enabled number, shown or not; "清除" drops them all.
    frame.InitRange(1, 33);
    ChildOf<QPushButton>(&frame, QStringLiteral("btnSelectAll"))->click();
    // Select all counts the 33 shown numbers yet also picks the hidden 60; a picked label takes
    // the picked colour and returns to NormalColor when cleared.
    QCOMPARE(frame.SelectedCount(), 33);
    QVERIFY(frame.IsPicked(60));
    QCOMPARE(CodeLabel(frame, 5)->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
    ChildOf<QPushButton>(&frame, QStringLiteral("btnClearAll"))->click();
    QCOMPARE(frame.SelectedCount(), 0);
    QVERIFY(!frame.IsPicked(60));
    QCOMPARE(CodeLabel(frame, 5)->palette().color(QPalette::Window), frame.NormalColor);
}

void CodeWindowsTest::enablingLimitsWhatCanBePicked()
{
    TfraBaseCode frame;
    frame.InitRange(1, 33);
    // The bankers disabled, every other number enabled.
    frame.EnableCodes(QStringLiteral("01 02 03"), false);
    // EnableCodes with false disables the listed numbers and enables the rest; with true it
    // enables only the listed ones. Here 01 is refused, so only 04 is picked, and select all gives
    // 33 - 3 = 30.
    QVERIFY(frame.SetCodeText(QStringLiteral("01 04")));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("04"));
    frame.SelectAll(true);
    QCOMPARE(frame.SelectedCount(), 30);
    ClickCode(frame, 2); // a disabled label takes no click
    QVERIFY(!frame.IsPicked(2));

    // Only the listed numbers enabled.
    frame.EnableCodes(QStringLiteral(" 05 33 "), true);
    frame.SelectAll(true);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("05 33"));
    // A number picked and then disabled no longer counts.
    frame.EnableCode(33, false);
    // Disabling 33 removes it from the text without dropping the pick: EnableAll brings it back.
    QCOMPARE(frame.GetCodeText(), QStringLiteral("05"));
    frame.EnableAll(true);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("05 33"));
}

void CodeWindowsTest::clicksStopAtThePickLimit()
{
    TfraBaseCode frame;
    frame.InitRange(1, 49);
    QCOMPARE(frame.MaxPick, 60);
    // MaxPick is 60 by default. At 2, the third click shows one warning with the limit in its text
    // and leaves the pick unchanged.
    frame.MaxPick = 2;
    ClickCode(frame, 3);
    ClickCode(frame, 9);
    QVERIFY(m_boxes->Messages().isEmpty());
    ClickCode(frame, 12);
    QCOMPARE(m_boxes->Messages().size(), 1);
    QCOMPARE(m_boxes->Messages().last().text, QStringLiteral("对不起，您最多只能选择 2 个号码！"));
    QCOMPARE(m_boxes->Messages().last().caption, QStringLiteral("系统提示"));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("03 09"));
    // A click on a picked number drops it, which makes room again.
    ClickCode(frame, 3);
    // Unpicking 03 frees a place, so 12 is picked and no second warning appears.
    ClickCode(frame, 12);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("09 12"));
    QCOMPARE(m_boxes->Messages().size(), 1);
}

void CodeWindowsTest::typedNumbersArePicked()
{
    TfraBaseCode frame;
    frame.InitRange(1, 33);
    frame.show();
    auto *input = ChildOf<QLineEdit>(&frame, QStringLiteral("edtCodeInput"));
    // The input takes at most two characters: "0" waits, "07" is picked and clears the field, "2x"
    // is no number and is cleared without a pick, "31" is picked.
    QCOMPARE(input->maxLength(), 2);
    QTest::keyClicks(input, QStringLiteral("0"));
    QCOMPARE(input->text(), QStringLiteral("0"));
    QTest::keyClicks(input, QStringLiteral("7"));
    QCOMPARE(input->text(), QString());
    QTest::keyClicks(input, QStringLiteral("2x")); // no number: cleared, nothing picked
    QCOMPARE(input->text(), QString());
    QTest::keyClicks(input, QStringLiteral("31"));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("07 31"));
}

void CodeWindowsTest::theRandomPickTakesFourInTen()
{
    TfraBaseCode frame;
    frame.InitRange(1, 33);
    frame.EnableCode(10, false);
    // The frame draws from this seeded generator, so the test can replay the same draws.
    QRandomGenerator random(2026);
    frame.SetRandomGenerator(&random);

    // The same generator again tells which of the shown, enabled numbers it picks: a draw of
    // 0..9 of 6 or more, one draw per number.
    QRandomGenerator expected(2026);
    // Replay: one bounded(10) draw per shown, enabled number in order, skipping the disabled 10; a
    // draw of 6..9 picks the number, 4 in 10. 11, picked beforehand, is decided by its draw like
    // any other, while the hidden 40 keeps its pick.
    QStringList picks;
    for (int n = 1; n <= 33; ++n)
        if (n != 10 && expected.bounded(10) >= 6)
            picks << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    frame.SetCodeText(QStringLiteral("10 11 40"));
    QVERIFY(frame.IsPicked(40)); // hidden: left as it is
    ChildOf<QPushButton>(&frame, QStringLiteral("btnRandSelect"))->click();
    QCOMPARE(frame.GetCodeText(), picks.join(u' '));
    QVERIFY(frame.IsPicked(40));

    // About 13 of 33 on average, the pick limit not applying.
    frame.MaxPick = 1;
    // With 32 numbers in play the mean is 32 × 0.4 = 12.8, so 300 runs must average between 12 and
    // 14; the MaxPick of 1 is ignored and no warning is shown.
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        frame.btnRandSelectClick();
        total += frame.SelectedCount();
    }
    const double average = total / 300.0;
    QVERIFY2(average > 12.0 && average < 14.0, qPrintable(QString::number(average)));
    QVERIFY(m_boxes->Messages().isEmpty());
}

void CodeWindowsTest::thePickerOffersOneTo33AndTheBatchPage()
{
    TfrmBaseCodeSelect form;
    QCOMPARE(form.windowTitle(), QStringLiteral("号码选择"));
    QVERIFY(!CodeLabel(*form.fraBaseCode1(), 33)->isHidden());
    QVERIFY(CodeLabel(*form.fraBaseCode1(), 34)->isHidden());
    auto *pages = ChildOf<QTabWidget>(&form, QStringLiteral("pageCode"));
    QCOMPARE(pages->tabText(0), QStringLiteral(" 号码选择 "));
    QCOMPARE(pages->tabText(1), QStringLiteral(" 批量录入 "));
    // BatchPageActive follows the current tab; BatchLines keeps the empty middle line, but the
    // final newline adds no line.
    QVERIFY(!form.BatchPageActive());
    pages->setCurrentIndex(1);
    QVERIFY(form.BatchPageActive());
    ChildOf<QPlainTextEdit>(&form, QStringLiteral("memoCode"))->setPlainText(QStringLiteral("01 02\n\n03 04\n"));
    QCOMPARE(form.BatchLines(), (QStringList{QStringLiteral("01 02"), QString(), QStringLiteral("03 04")}));
    QVERIFY(ChildOf<QPushButton>(&form, QStringLiteral("btnOK"))->isDefault());
}

void CodeWindowsTest::bankersAndDragLinesComeFromThePicker()
{
    TfrmBaseCombineCode form;
    auto *bankers = ChildOf<QLineEdit>(&form, QStringLiteral("edtPreCode"));
    auto *drags = ChildOf<QListWidget>(&form, QStringLiteral("lstLastCode"));
    // The combination form starts with the bankers 01 02 03.
    QCOMPARE(bankers->text(), QStringLiteral("01 02 03"));

    // "选号": the picker starts with the bankers picked; its pick becomes the bankers.
    QString shown;
    // WhenModal is set up before the click that opens the picker and runs on the picker once it
    // shows; the picked "09 05" comes back sorted as the bankers.
    WhenModal<TfrmBaseCodeSelect>([&](TfrmBaseCodeSelect *picker) {
        shown = picker->fraBaseCode1()->GetCodeText();
        picker->fraBaseCode1()->SetCodeText(QStringLiteral("09 05"));
        ChildOf<QPushButton>(picker, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QPushButton>(&form, QStringLiteral("btnOpenCode1"))->click();
    QCOMPARE(shown, QStringLiteral("01 02 03"));
    QCOMPARE(bankers->text(), QStringLiteral("05 09"));

    // "添加号码": the bankers cannot be picked; the frame's pick is one line.
    WhenModal<TfrmBaseCodeSelect>([&](TfrmBaseCodeSelect *picker) {
        // With 05 and 09 as bankers the picker disables them, so select all picks 33 - 2 = 31, and
        // the 05 in the typed pick is refused, leaving "11 12 13 14" as one drag line.
        picker->fraBaseCode1()->SelectAll(true);
        shown = picker->fraBaseCode1()->GetCodeText();
        picker->fraBaseCode1()->SetCodeText(QStringLiteral("05 11 12 13 14"));
        ChildOf<QPushButton>(picker, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QPushButton>(&form, QStringLiteral("btnAddCode"))->click();
    QVERIFY(!shown.contains(QStringLiteral("05")) && !shown.contains(QStringLiteral("09")));
    QCOMPARE(shown.count(u' ') + 1, 31);
    QCOMPARE(Items(drags), QStringList{QStringLiteral("11 12 13 14")});

    // The batch page's lines are added as they are typed.
    WhenModal<TfrmBaseCodeSelect>([&](TfrmBaseCodeSelect *picker) {
        ChildOf<QTabWidget>(picker, QStringLiteral("pageCode"))->setCurrentIndex(1);
        ChildOf<QPlainTextEdit>(picker, QStringLiteral("memoCode"))->setPlainText(QStringLiteral("01 02 03 04\n21 22 23 24"));
        ChildOf<QPushButton>(picker, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QPushButton>(&form, QStringLiteral("btnAddCode"))->click();
    QCOMPARE(Items(drags), (QStringList{QStringLiteral("11 12 13 14"), QStringLiteral("01 02 03 04"),
                                        QStringLiteral("21 22 23 24")}));

    // Cancelled pickers change nothing.
    WhenModal<TfrmBaseCodeSelect>([](TfrmBaseCodeSelect *picker) { picker->reject(); });
    // A rejected picker leaves the bankers as they were.
    ChildOf<QPushButton>(&form, QStringLiteral("btnOpenCode1"))->click();
    QCOMPARE(bankers->text(), QStringLiteral("05 09"));

    // "删除号码" drops the selected lines, "清空号码" the rest.
    drags->item(0)->setSelected(true);
    // With rows 0 and 2 selected, the delete leaves only the middle row.
    drags->item(2)->setSelected(true);
    ChildOf<QPushButton>(&form, QStringLiteral("btnDeleteCode"))->click();
    QCOMPARE(Items(drags), QStringList{QStringLiteral("01 02 03 04")});
    ChildOf<QPushButton>(&form, QStringLiteral("btnClearCode"))->click();
    QCOMPARE(drags->count(), 0);
}

void CodeWindowsTest::combiningFillsTheResultList()
{
    TfrmBaseCombineCode form;
    auto *bankers = ChildOf<QLineEdit>(&form, QStringLiteral("edtPreCode"));
    auto *drags = ChildOf<QListWidget>(&form, QStringLiteral("lstLastCode"));
    auto *results = ChildOf<QListWidget>(&form, QStringLiteral("lstChipResult"));
    auto *info = ChildOf<QLabel>(&form, QStringLiteral("lblInfo"));
    auto *combine = ChildOf<QPushButton>(&form, QStringLiteral("btnAdd"));
    // Before any run the count label shows only the number, without the unit it shows later.
    QCOMPARE(combine->text(), QStringLiteral("组号 =>"));
    QCOMPARE(info->text(), QStringLiteral("组号结果： 0"));

    // Bankers 01 02 03 fill each six-number bet from a drag line: "04 05 06 07" gives C(4,3) = 4
    // bets and "08 09 10" gives one, 5 in all.
    drags->addItems({QStringLiteral("04 05 06 07"), QStringLiteral("08 09 10")});
    combine->click();
    QCOMPARE(Items(results), (QStringList{QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 04 05 07"),
                                          QStringLiteral("01 02 03 04 06 07"), QStringLiteral("01 02 03 05 06 07"),
                                          QStringLiteral("01 02 03 08 09 10")}));
    QCOMPARE(info->text(), QStringLiteral("组号结果： 5 注"));

    // A second run adds after what is there.
    drags->clear();
    // A second run appends: the drag line "20 21 22" adds one bet as the sixth row.
    drags->addItem(QStringLiteral("20 21 22"));
    combine->click();
    QCOMPARE(results->count(), 6);
    QCOMPARE(results->item(5)->text(), QStringLiteral("01 02 03 20 21 22"));

    // Six bankers: the warning, the focus on the bankers, nothing added.
    form.show();
    // Six bankers, as many as a bet holds, bring the warning, add nothing and move focus to the
    // bankers; QTRY waits because the focus may move after the click returns.
    bankers->setText(QStringLiteral("01 02 03 04 05 06"));
    combine->setFocus();
    combine->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，胆码的数量不能超过投注号码个数！"));
    QCOMPARE(m_boxes->Messages().last().caption, QStringLiteral("系统提示"));
    QCOMPARE(results->count(), 6);
    QTRY_VERIFY(bankers->hasFocus());

    // "删除" and "清空" on the results, the count following.
    results->item(0)->setSelected(true);
    // Deleting rows 0 and 5 leaves four, with the old second row now first; the label follows each
    // change.
    results->item(5)->setSelected(true);
    ChildOf<QPushButton>(&form, QStringLiteral("btnDelete"))->click();
    QCOMPARE(info->text(), QStringLiteral("组号结果： 4 注"));
    QCOMPARE(results->item(0)->text(), QStringLiteral("01 02 03 04 05 07"));
    ChildOf<QPushButton>(&form, QStringLiteral("btnClear"))->click();
    QCOMPARE(info->text(), QStringLiteral("组号结果： 0 注"));
}

void CodeWindowsTest::theResultListIsSavedAndConfirmed()
{
    TfrmBaseCombineCode form;
    auto *results = ChildOf<QListWidget>(&form, QStringLiteral("lstChipResult"));

    // Nothing to confirm yet.
    form.show();
    // OK on an empty result list warns and leaves the form open and Rejected.
    ChildOf<QPushButton>(&form, QStringLiteral("btnOK"))->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，组号结果为空！"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));

    ChildOf<QListWidget>(&form, QStringLiteral("lstLastCode"))->addItem(QStringLiteral("04 05 06"));
    ChildOf<QPushButton>(&form, QStringLiteral("btnAdd"))->click();
    results->addItem(QStringLiteral("01 02 03 07 08 09"));

    const QString file = m_folders->ProgramFile(QStringLiteral("组号结果.txt"));
    QString filter, proposed;
    // The chooser hook returns the file only for a save; the form passes the text filter and
    // proposes the default name.
    TfrmFileBase::SetFileChooser([&](bool save, const QString &f, const QString &, const QString &name, int &) {
        filter = f;
        proposed = name;
        return save ? file : QString();
    });
    ChildOf<QPushButton>(&form, QStringLiteral("btnSave"))->click();
    QCOMPARE(filter, QStringLiteral("文本文件(*.txt)|*.txt"));
    QCOMPARE(proposed, QStringLiteral("组号结果.txt"));
    // Each row is saved followed by CRLF, the last one included.
    QCOMPARE(FileIO::ReadBytes(file), QByteArray("01 02 03 04 05 06\r\n01 02 03 07 08 09\r\n"));

    // With rows present, OK accepts, and ResultLines gives the rows in order.
    ChildOf<QPushButton>(&form, QStringLiteral("btnOK"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.ResultLines(), (QStringList{QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 07 08 09")}));
}

void CodeWindowsTest::theReplacementDialogGivesItsChoice()
{
    TfrmSpecCodeReplace form;
    QCOMPARE(form.windowTitle(), QStringLiteral("特码批量替换"));
    // The replacement dialog's frame shows 1..49, and its defaults are cyclic, replace all and no
    // numbers.
    QVERIFY(!CodeLabel(*form.fraBaseCode1(), 49)->isHidden());
    QVERIFY(CodeLabel(*form.fraBaseCode1(), 50)->isHidden());
    QVERIFY(form.Cyclic());
    QVERIFY(form.ReplaceAll());
    QVERIFY(form.Codes().isEmpty());
    // 50 is hidden, so Codes gives only 07 and 49, ascending; the check box sets Cyclic and the
    // radio button sets ReplaceAll.
    form.fraBaseCode1()->SetCodeText(QStringLiteral("49 07 50"));
    ChildOf<QCheckBox>(&form, QStringLiteral("chkReReplace"))->setChecked(false);
    ChildOf<QRadioButton>(&form, QStringLiteral("rdbReplaceSelect"))->setChecked(true);
    QCOMPARE(form.Codes(), (QStringList{QStringLiteral("07"), QStringLiteral("49")}));
    QVERIFY(!form.Cyclic());
    QVERIFY(!form.ReplaceAll());
}

void CodeWindowsTest::bothToolsChangeThePrintWindowsLists()
{
    QString error;
    // The print window reads its store from the program folder, so a packed fixture store goes
    // there first; the device source yields no printers.
    QVERIFY2(PackPrintingSources(QStringLiteral(VQM_SOURCE_DIR "/tests/fixtures/printing_jobstart"),
                                 m_folders->ProgramFile(QStringLiteral("qzprt.cfg.v1")), nullptr, &error),
             qPrintable(error));
    TfrmLotBillPrinter::SetDeviceSourceFactory([] { return std::make_unique<TFixedDevices>(QList<TUsbPrinterDevice>{}); });
    InstallListToolDialogs();
    TfrmLotBillPrinter window;
    // From here on, the model tester watches both bet lists for the window's lifetime.
    WatchBetLists(&window);
    window.SetLotteryCode(QStringLiteral("vqm"));
    window.SetBetText(QStringLiteral("01 02 03 04 05 06+07\r\n08 09 10 11 12 13+14\r\n15 16 17 18 19 20+21"));
    window.show();
    auto *singles = ChildOf<QTableView>(&window, QStringLiteral("lstDSResult"));
    // Each of the three bet lines becomes one single.
    QCOMPARE(window.Singles.size(), 3);

    // The replacement on the selected rows, the chosen numbers going round.
    singles->selectRow(0);
    // Rows 0 and 2 are selected. With the chosen numbers 03 and 16 going round, row 0's special
    // number becomes 03 and row 2's becomes 16, both rewritten with " + ", while row 1 keeps its
    // text.
    singles->selectionModel()->select(singles->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto *replace = ChildOf<QAction>(&window, QStringLiteral("actSpecCodeReplace"));
    QVERIFY(singles->actions().contains(replace));
    QVERIFY(replace->isEnabled());
    WhenModal<TfrmSpecCodeReplace>([](TfrmSpecCodeReplace *form) {
        form->fraBaseCode1()->SetCodeText(QStringLiteral("16 03"));
        ChildOf<QRadioButton>(form, QStringLiteral("rdbReplaceSelect"))->setChecked(true);
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    replace->trigger();
    const QStringList replaced{QStringLiteral("01 02 03 04 05 06 + 03"), QStringLiteral("08 09 10 11 12 13+14"),
                               QStringLiteral("15 16 17 18 19 20 + 16")};
    QCOMPARE(window.Singles, replaced);
    QCOMPARE(Column(singles), replaced);

    // Cancelled: nothing changes.
    WhenModal<TfrmSpecCodeReplace>([](TfrmSpecCodeReplace *form) {
        form->fraBaseCode1()->SelectAll(true);
        form->reject();
    });
    // A rejected dialog leaves the singles as they were, even with every number picked.
    replace->trigger();
    QCOMPARE(window.Singles, replaced);

    // The combination's bets become the window's lists.
    auto *combine = ChildOf<QAction>(&window, QStringLiteral("actCombineChip"));
    QVERIFY(singles->actions().contains(combine));
    // Five bankers and the drag line "06 07" give two six-number bets, which replace the window's
    // singles; no multiples remain.
    WhenModal<TfrmBaseCombineCode>([](TfrmBaseCombineCode *form) {
        ChildOf<QLineEdit>(form, QStringLiteral("edtPreCode"))->setText(QStringLiteral("01 02 03 04 05"));
        ChildOf<QListWidget>(form, QStringLiteral("lstLastCode"))->addItem(QStringLiteral("06 07"));
        ChildOf<QPushButton>(form, QStringLiteral("btnAdd"))->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    combine->trigger();
    const QStringList combined{QStringLiteral("01 02 03 04 05 06"), QStringLiteral("01 02 03 04 05 07")};
    QCOMPARE(window.Singles, combined);
    QCOMPARE(Column(singles), combined);
    QVERIFY(window.Multiples.isEmpty());
}

QTEST_MAIN(CodeWindowsTest)
#include "CodeWindowsTest.moc"
