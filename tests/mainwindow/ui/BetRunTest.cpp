/*
 * Drives the main window's bet panels and commands, and checks what each run leaves in the current
 * bet file, the result grid, the labels and the message boxes. Apply and Read set and read a
 * control by its object name, PanelState snapshots every named control with the picked numbers,
 * and GridBets reads the bet column of the grid. init and cleanup bracket each test with the
 * shared window environment, and the draws are loaded once. Modal forms are answered by handlers
 * registered with WhenModal before the command is triggered, and choosers and the slip printer are
 * replaced by lambdas that are emptied again afterwards. Many tests check that actUndo brings back
 * the bets from before the run.
 */
#include "AllInOneForm.h"
#include "AppGlobals.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "ChipBase.h"
#include "ChipCodeFrame.h"
#include "CoolImmitForm.h"
#include "FZDJForm.h"
#include "FileBaseForm.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "CurrentBets.h"
#include "WindowSession.h"
#include "ModalDialogs.h"
#include "RandSelectForm.h"
#include "SelectBallForm.h"
#include "SmartChipForm.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "WHDJForm.h"
#include "dtmdlSkin.h"
#include "qzBasePrintForm.h"
#include "qzDb.h"
#include "FileIO.h"
#include "TextCodec.h"
#include "unt_UnDoList.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Ten numbers; a full permutation of them into bets of seven gives C(10,7) = 120, the count most
// tests start from.
const QString kTen = QStringLiteral("01 02 03 04 05 06 07 08 09 10");

// "name=value" on a panel control: a page index, a checked state (1/0), a list item, an edit text.
void Apply(QWidget *window, const QString &pair)
{
    // The pair is split at the first "=", so a value may itself hold one. Controls are matched by
    // type in a fixed order, and a button is set with setChecked rather than click. A combo value
    // that is not among its items gives findText's -1, which clears the selection.
    const qsizetype eq = pair.indexOf(u'=');
    const QString name = pair.left(eq);
    const QString value = pair.mid(eq + 1);
    QWidget *w = window->findChild<QWidget *>(name);
    // On failure QVERIFY2 returns from this helper only; the calling test carries on but is
    // already marked failed.
    QVERIFY2(w, qPrintable(name));
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        tabs->setCurrentIndex(value.toInt());
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setChecked(value == u"1");
    else if (auto *box = qobject_cast<QComboBox *>(w))
        box->setCurrentIndex(box->findText(value));
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(value);
}

QString Read(QWidget *window, const QString &name)
{
    // Mirrors Apply's type order. A missing control falls through every cast to a marker that
    // names it, so comparisons fail with the name.
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        return QString::number(tabs->currentIndex());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return QStringLiteral("<missing %1>").arg(name);
}

QString LabelText(QWidget *window, const char *name)
{
    return Child<QLabel>(window, name)->text();
}

// Every named page, box, list and edit of the window with what it shows, and the picked numbers.
QStringList PanelState(QWidget *window)
{
    QStringList state;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Controls without a name and Qt's internal "qt_" children are skipped, and disabled ones
        // are marked " (off)". The list is sorted, so the order of findChildren does not matter
        // when two snapshots are compared.
        if (name.isEmpty() || name.startsWith(u"qt_"))
            continue;
        if (qobject_cast<QTabWidget *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QLineEdit *>(w))
            state << name + u'=' + Read(window, name) + (w->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    state << QStringLiteral("numbers=") + Child<TfraChipCode>(window, "fraChipCode1")->GetCodeText();
    state.sort();
    return state;
}

QStringList GridBets(QWidget *window)
{
    QStringList bets;
    // Column 1 holds the bet and column 0 its row number. A row without an item gives an empty
    // entry, as a fresh window's single empty row does.
    const auto *grid = Child<QTableWidget>(window, "lstResult");
    for (int r = 0; r < grid->rowCount(); ++r)
        bets << (grid->item(r, 1) ? grid->item(r, 1)->text().trimmed() : QString());
    return bets;
}

} // namespace

class BetRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fullPermutationOfTenPickedNumbers();
    void thePicksSurviveThePrintWindow();
    void bankersFillAndColdNumbers_data();
    void bankersFillAndColdNumbers();
    void refusedAndEmptyRuns();
    void randomSelectionKeepsTheAskedNumber();
    void smartPickCommandSelectsThePickOnlyWhenConfirmed_data();
    void smartPickCommandSelectsThePickOnlyWhenConfirmed();
    void mergeOfTwoResultFiles();
    void panelAndPlanMapBothWays_data();
    void panelAndPlanMapBothWays();
    void showChipEdgeCases();
    void positionalCodeIsTheUnionOfItsPositions();
    void planFilesCarryTheBetSettings();
    void commandsThatFailLeaveTheWindowWithItsPlan();
    void aRunWithoutBetsLeavesTheBetsOnScreen_data();
    void aRunWithoutBetsLeavesTheBetsOnScreen();
    void aShrinkOfAsManyNumbersAsABetHoldsIsTheSingleBet();
    void newPlanCanBeUndone();
    void aPlanThatDoesNotReadLeavesThePanels_data();
    void aPlanThatDoesNotReadLeavesThePanels();
    void tailDigitOverlayFromItsWindow();
    void groupOverlayAmongTheCodesNumbers();

private:
    static std::unique_ptr<TfrmMain> NewWindow() { return TMainWindowEnv::NewWindow(); }
    static TfraChipCode *Numbers(TfrmMain *w) { return Child<TfraChipCode>(w, "fraChipCode1"); }
    // Triggers the same command as the btnChip button.
    static void Run(TfrmMain *w) { w->Action(QStringLiteral("actChip"))->trigger(); }

    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void BetRunTest::initTestCase()
{
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
}

void BetRunTest::init()
{
    m_env.Begin();
    m_boxes.Clear();
}

void BetRunTest::cleanup()
{
    m_env.End();
}

void BetRunTest::fullPermutationOfTenPickedNumbers()
{
    auto w = NewWindow();
    QCOMPARE(Child<QTabWidget>(w.get(), "pageCode")->currentIndex(), 0);
    QCOMPARE(Child<QTabWidget>(w.get(), "pageChipMode")->currentIndex(), 2);
    QVERIFY(Child<QRadioButton>(w.get(), "rdbQPL")->isChecked());
    QCOMPARE(LabelText(w.get(), "lblChipMod"), QStringLiteral("全排列(中N保N)"));
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
    // Numbers are picked by mouse clicks on the frame's labels, as a user would pick them.
    for (int n = 1; n <= 10; ++n)
        QTest::mouseClick(Child<QLabel>(Numbers(w.get()), QStringLiteral("lblCode%1").arg(n).toLatin1().constData()),
                          Qt::LeftButton);

    QTest::mouseClick(Child<QPushButton>(w.get(), "btnChip"), Qt::LeftButton);
    QCOMPARE(AppSession().ChipCode, kTen);
    // The C(10,7) = 120 bets fit on one page.
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("120"));
    QCOMPARE(LabelText(w.get(), "lblTotalPage"), QStringLiteral("1"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtCurPage")->text(), QStringLiteral("1"));
    auto *grid = Child<QTableWidget>(w.get(), "lstResult");
    QCOMPARE(grid->rowCount(), 120);
    // The row number is right-aligned with a leading space.
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral(" 1"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(grid->item(119, 1)->text(), QStringLiteral("04 05 06 07 08 09 10"));
    QCOMPARE(LabelText(w.get(), "stpChip"), QStringLiteral("原式：选择 10 个号码，共 120 注"));
    // A single box, the run's summary.
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注原式: 选择 10 个号码，共 120 注\r\n处理后为: 120 注\r\n\r\n"
                                                "您可以使用条件过滤对投注结果进行进一步优化。"));
    // The empty bet file of the start was there to copy.
    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    QCOMPARE(w->Chip()->Method, QStringLiteral("全排列"));
    QCOMPARE(w->Chip()->Issue, AppSession().Issue);
}

// Panel ③: 打印 → 打印投注单 opens the printing library's window. Its first call makes the
// library's skin module, which sets the application's look and so restyles every window.
void BetRunTest::thePicksSurviveThePrintWindow()
{
    // The program's own look, set before its main window.
    const QString sheet = qApp->styleSheet();
    auto programSkin = std::make_unique<TdtmdlSkin>();
    auto w = NewWindow();
    for (int n = 1; n <= 10; ++n)
        QTest::mouseClick(Child<QLabel>(Numbers(w.get()), QStringLiteral("lblCode%1").arg(n).toLatin1().constData()),
                          Qt::LeftButton);
    Run(w.get());
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("120"));
    std::unique_ptr<TdtmdlSkin> librarySkin;
    int opened = 0;
    // Stands in for the library's printing. On its first call only, it makes the second skin
    // module; on every call it counts and runs a dialog that rejects itself as soon as the event
    // loop turns.
    TfrmPrintBase::SetSlipPrinter([&](const QString &, const QString &, const QString &) {
        if (!librarySkin)
            librarySkin = std::make_unique<TdtmdlSkin>();
        ++opened;
        QDialog window;
        QTimer::singleShot(0, &window, &QDialog::reject);
        window.exec();
    });
    // Two rounds, the second with the library's skin already made.
    for (int round = 1; round <= 2; ++round) {
        // actPrint blocks in the print window's exec, so a 20 ms timer looks for that modal
        // window, stops, and presses its btnxprint.
        QTimer press;
        press.setInterval(20);
        connect(&press, &QTimer::timeout, &press, [&press] {
            if (auto *output = qobject_cast<TfrmPrintBase *>(QApplication::activeModalWidget())) {
                press.stop();
                output->findChild<QPushButton *>(QStringLiteral("btnxprint"))->click();
            }
        });
        press.start();
        w->Action(QStringLiteral("actPrint"))->trigger();
        QCOMPARE(opened, round);
        // Printing must not change the picked numbers.
        QCOMPARE(Numbers(w.get())->GetCodeText(), kTen);
    }
    m_boxes.Clear();
    Run(w.get());
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("120"));
    // A run after printing still finds its compound code.
    QVERIFY(!m_boxes.Texts().contains(QStringLiteral("对不起，投注复式错误！")));
    // The printer hook is emptied before the skin it creates is destroyed; then the skins go in
    // reverse order of making, and the style sheet is put back.
    TfrmPrintBase::SetSlipPrinter({});
    librarySkin.reset();
    programSkin.reset();
    qApp->setStyleSheet(sheet);
}

void BetRunTest::bankersFillAndColdNumbers_data()
{
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("bets");
    // C(8, 5) bets around the two bankers.
    QTest::newRow("普通胆拖") << QStringList{"pageChipMode=0", "rdbPTDT=1"} << "普通胆拖" << 56;
    // 6 or 7 of the ten numbers: C(10,7) + C(10,6) × 20.
    QTest::newRow("标准注水") << QStringList{"pageChipMode=2", "rdbStdImmit=1", "cbxShotMin=6", "cbxShotMax=7"}
                          << "标准注水" << 4320;
    // One or two of the cold numbers 11 12: C(12,7) − C(10,7).
    QTest::newRow("冷号注水") << QStringList{"pageChipMode=2", "rdbCoolImmit=1"} << "冷号注水" << 672;
}

void BetRunTest::bankersFillAndColdNumbers()
{
    QFETCH(QStringList, panel);
    QFETCH(QString, method);
    QFETCH(int, bets);
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    for (const QString &pair : panel)
        Apply(w.get(), pair);
    // The row's settings must select its method.
    QCOMPARE(w->GetChipMethod(), method);

    if (method == u"普通胆拖") {
        // Bankers come from the bet code.
        WhenModal<TfrmSelectBall>([](TfrmSelectBall *picker) {
            // The banker picker offers only numbers of the bet code: 10 is enabled and 11 is not,
            // and the 11 set anyway is dropped from edtPTDT.
            QVERIFY(picker->Frame()->findChild<QLabel *>(QStringLiteral("lblCode10"))->isEnabled());
            QVERIFY(!picker->Frame()->findChild<QLabel *>(QStringLiteral("lblCode11"))->isEnabled());
            picker->SetCodeText(QStringLiteral("01 02 11"));
            picker->accept();
        });
        Child<QPushButton>(w.get(), "btnPTDT")->click();
        QCOMPARE(Read(w.get(), QStringLiteral("edtPTDT")), QStringLiteral("01 02"));
    } else if (method == u"冷号注水") {
        // Cold numbers come from outside it.
        WhenModal<TfrmCoolImmit>([](TfrmCoolImmit *form) {
            // The reverse holds for cold numbers: 10, being in the code, is off, and only 11 12
            // reach the setting.
            QVERIFY(!form->Frame()->findChild<QLabel *>(QStringLiteral("lblCode10"))->isEnabled());
            form->SetSetting(QStringLiteral("10 11 12:1-2"));
            form->accept();
        });
        Child<QPushButton>(w.get(), "btnCoolImmit")->click();
        QCOMPARE(Read(w.get(), QStringLiteral("edtCoolImmit")), QStringLiteral("11 12:1-2"));
    }
    Run(w.get());
    // The count on screen, the count in the bet file and the summary must agree; the summary's
    // first line keeps the 120 of the original.
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QString::number(bets));
    QCOMPARE(TChipResult::ReadTotalCount(AppSession().WorkFiles[wfCurTZ]), bets);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注原式: 选择 10 个号码，共 120 注\r\n处理后为: %1 注\r\n\r\n"
                                                "您可以使用条件过滤对投注结果进行进一步优化。")
                                     .arg(bets));
}

void BetRunTest::refusedAndEmptyRuns()
{
    auto w = NewWindow();
    QAction *undo = w->Action(QStringLiteral("actUndo"));
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    m_boxes.Clear();
    // Undo is switched off so that it coming back on would show that a refused run still took a
    // copy.
    undo->setEnabled(false);

    // Positional codes cannot be shrunk: nothing runs, no undo copy.
    Apply(w.get(), QStringLiteral("pageCode=1"));
    Apply(w.get(), QStringLiteral("pageChipMode=1"));
    Run(w.get());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，位势选号不能跟缩水投注组合使用！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    QVERIFY(!undo->isEnabled());
    // The bet file still holds the 120 bets of the first run.
    QCOMPARE(TChipResult::ReadTotalCount(AppSession().WorkFiles[wfCurTZ]), 120);

    // Settings the plan refuses: its message, nothing written.
    Apply(w.get(), QStringLiteral("pageCode=0"));
    Apply(w.get(), QStringLiteral("pageChipMode=2"));
    // 冷号注水 with no cold numbers set is incomplete.
    Apply(w.get(), QStringLiteral("rdbCoolImmit=1"));
    m_boxes.Clear();
    Run(w.get());
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，过滤条件设置错误或不完整！"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(TChipResult::ReadTotalCount(AppSession().WorkFiles[wfCurTZ]), 120);

    // Without the summary box a good run is silent, but a failed one still says why.
    AppSession().ShowChipInfo = false;
    Apply(w.get(), QStringLiteral("rdbQPL=1"));
    m_boxes.Clear();
    Run(w.get());
    // With ShowChipInfo off, a good run raises no box.
    QCOMPARE(m_boxes.Messages().size(), 0);
    Numbers(w.get())->ClearSelection();
    Run(w.get());
    // With no numbers picked, the error box still shows, as Information rather than Warning.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，投注复式错误！"));
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Information);
    // The status line still names the run whose bets are shown.
    QCOMPARE(LabelText(w.get(), "stpChip"), QStringLiteral("原式：选择 10 个号码，共 120 注"));
}

void BetRunTest::aRunWithoutBetsLeavesTheBetsOnScreen_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QString>("message");
    // Five numbers cannot fill a bet of seven. A 中7保6 shrink needs seven numbers, or five more
    // beside the two bankers 20 21, and four are too few.
    QTest::newRow("全排列 of 5") << "01 02 03 04 05" << QStringList{"pageChipMode=2", "rdbQPL=1"}
                              << "执行投注操作时出错或投注结果为0注！";
    QTest::newRow("缩水 of 6") << "01 02 03 04 05 06"
                             << QStringList{"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中7保6", "chkJDSS=0"}
                             << "对不起，缩水投注每注 7 个号码，投注复式至少要选择 7 个号码（现在只有 6 个）！";
    QTest::newRow("加胆缩水 of 4") << "01 02 03 04"
                               << QStringList{"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中7保6", "chkJDSS=1",
                                              "edtJDSS=20 21"}
                               << "对不起，缩水投注每注 7 个号码，投注复式至少要选择 5 个号码（现在只有 4 个）！";
}

void BetRunTest::aRunWithoutBetsLeavesTheBetsOnScreen()
{
    QFETCH(QString, code);
    QFETCH(QStringList, panel);
    QFETCH(QString, message);
    auto w = NewWindow();
    QAction *undo = w->Action(QStringLiteral("actUndo"));
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    m_boxes.Clear();
    // Snapshot of the bet file bytes, the grid and the status line of the 120-bet run, taken
    // before the failing run.
    const QByteArray before = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QStringList shown = GridBets(w.get());
    const QString status = LabelText(w.get(), "stpChip");
    QCOMPARE(status, QStringLiteral("原式：选择 10 个号码，共 120 注"));

    Numbers(w.get())->SetCodeText(code);
    for (const QString &pair : panel)
        Apply(w.get(), pair);
    Run(w.get());
    QCOMPARE(m_boxes.LastText(), message);
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), before);
    QCOMPARE(GridBets(w.get()), shown);
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("120"));
    QCOMPARE(LabelText(w.get(), "stpChip"), status);

    // The undo history is the one of the bets shown: it brings back what was there before them.
    QVERIFY(undo->isEnabled());
    // Undo steps back past the 120-bet run to the empty bets of the start, so the failed run added
    // no undo copy.
    undo->trigger();
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("0"));
}

void BetRunTest::aShrinkOfAsManyNumbersAsABetHoldsIsTheSingleBet()
{
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    m_boxes.Clear();
    // Seven numbers for seven-number bets: the shrink can only give the one bet made of them all.
    Numbers(w.get())->SetCodeText(QStringLiteral("03 06 09 12 15 18 21"));
    for (const char *pair : {"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中7保6", "chkJDSS=0"})
        Apply(w.get(), QString::fromUtf8(pair));
    Run(w.get());
    m_boxes.Clear();
    QCOMPARE(CurrentBets(), QStringList{QStringLiteral("03 06 09 12 15 18 21")});
    QCOMPARE(LabelText(w.get(), "stpChip"), QStringLiteral("原式：选择 7 个号码，共 1 注"));
    QCOMPARE(LabelText(w.get(), "stpInfo"), QStringLiteral("投注完毕"));
    // "过滤恢复" brings back the bets of before this run.
    w->Action(QStringLiteral("actUndo"))->trigger();
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("120"));
}

// "新建投注方案" leaves no figure of the old plan in view: the page bar, the count and the status
// bar read as in a fresh window. The bets stay on disk for the next "过滤恢复".
void BetRunTest::newPlanCanBeUndone()
{
    auto w = NewWindow();
    // The page field, the page count, the bet count and both status texts, compared as one list.
    const auto figures = [&w] {
        return QStringList{Child<QLineEdit>(w.get(), "edtCurPage")->text(), LabelText(w.get(), "lblTotalPage"),
                           LabelText(w.get(), "lblResultCount"), LabelText(w.get(), "stpChip"),
                           LabelText(w.get(), "stpInfo")};
    };
    const QStringList fresh = figures();
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("0"));
    QCOMPARE(LabelText(w.get(), "lblTotalPage"), QStringLiteral("0"));
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    // Fourteen numbers: 3432 bets on four pages, the second of them in view.
    Numbers(w.get())->SetCodeText(QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14"));
    Run(w.get());
    m_boxes.Clear();
    Child<QPushButton>(w.get(), "btnNextPage")->click();
    const QStringList shown = GridBets(w.get());
    QCOMPARE(shown.size(), 1000);
    QCOMPARE(figures(), (QStringList{"2", "4", "3432", "原式：选择 14 个号码，共 3432 注", "投注完毕"}));

    w->Action(QStringLiteral("actFileNew"))->trigger();
    QCOMPARE(figures(), fresh);
    // The grid keeps a single empty row.
    QCOMPARE(GridBets(w.get()), QStringList{QString()});
    QAction *undo = w->Action(QStringLiteral("actUndo"));
    QVERIFY(undo->isEnabled());
    // The next "过滤恢复" gives back the bets that were on screen, not those of the run before.
    undo->trigger();
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("3432"));
    QCOMPARE(LabelText(w.get(), "lblTotalPage"), QStringLiteral("4"));
    Child<QPushButton>(w.get(), "btnNextPage")->click();
    // The second page comes back with the same thousand bets.
    QCOMPARE(GridBets(w.get()), shown);
}

void BetRunTest::aPlanThatDoesNotReadLeavesThePanels_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("from"); // a text of the saved plan replaced by To; empty: Bytes as they are
    QTest::addColumn<QString>("to");
    // A fixed formula fills the 3000 bytes, so every run reads the same ones.
    QByteArray random(3000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Rows without From write Bytes unchanged: an empty file, noise, or a draw file in GBK.
    QTest::newRow("empty") << "actFileOpen" << QByteArray() << QString() << QString();
    QTest::newRow("random bytes") << "actFileOpen" << random << QString() << QString();
    QTest::newRow("a draw file") << "actFileOpen"
                                 << TextCodec::EncodeGbk(QStringLiteral(
                                        "[七乐彩]\r\n2024001  2024-01-02  01 02 03 04 05 06 07  08\r\n"))
                                 << QString() << QString();
    QTest::newRow("letters in the code") << "actFileOpen" << QByteArray() << "投注复式=01 02 03 04 05 06 07 08 09 10"
                                         << "投注复式=01 02 ab 99";
    // An empty To cuts the saved plan just before "[容错]".
    QTest::newRow("cut") << "actFileOpen" << QByteArray() << "[容错]" << "";
    // The last two rows load only the bet part or only the filter part.
    QTest::newRow("bet part, letters") << "actLoadChipSet" << QByteArray() << "投注复式=01 02 03 04 05 06 07 08 09 10"
                                       << "投注复式=01 02 ab 99";
    QTest::newRow("filter part, a draw file") << "actLoadFilterSet"
                                              << TextCodec::EncodeGbk(QStringLiteral("2024001  2024-01-02\r\n"))
                                              << QString() << QString();
}

void BetRunTest::aPlanThatDoesNotReadLeavesThePanels()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, from);
    QFETCH(QString, to);
    auto w = NewWindow();
    // A plan of the user's on the panels: numbers, a shrink method, common-filter items and the
    // total tolerance.
    Numbers(w.get())->SetCodeText(kTen);
    for (const char *pair : {"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中7保6", "chkJDSS=0", "chkComm1=1", "cbxMin1=3",
                             "cbxMax1=4", "chkTotalErr=1", "cbxTotalErr1=1", "cbxTotalErr2=3"})
        Apply(w.get(), QString::fromUtf8(pair));
    const QString plan = m_env.Dir.File(QStringLiteral("方案.chp"));
    // With From set, the panel plan is saved first and the text is edited in its GBK bytes, so the
    // file is a real plan with a single change.
    if (!from.isEmpty()) {
        QVERIFY(w->SaveProject(plan));
        QByteArray saved = FileIO::ReadBytes(plan);
        const qsizetype at = saved.indexOf(TextCodec::EncodeGbk(from));
        // The edited text must be found in the saved plan.
        QVERIFY(at >= 0);
        bytes = to.isEmpty() ? saved.left(at) : saved.replace(TextCodec::EncodeGbk(from), TextCodec::EncodeGbk(to));
    }
    FileIO::WriteBytesAtomic(plan, bytes);
    // The snapshot is taken after the file is written; the panels must match it after the failed
    // load.
    const QStringList before = PanelState(w.get());
    QVERIFY(before.contains(QStringLiteral("cbxBZSS=中7保6")));
    QVERIFY(before.contains(QStringLiteral("cbxTotalErr2=3")));

    // The chooser hands back the plan file whatever the command asks.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return plan; });
    w->Action(command)->trigger();
    TfrmFileBase::SetFileChooser({});
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注方案调出失败，请检查文件是否正确！"));
    // Exactly one box, the load failure.
    QCOMPARE(m_boxes.Messages().size(), 1);
    m_boxes.Clear();
    QCOMPARE(PanelState(w.get()), before);
}

void BetRunTest::randomSelectionKeepsTheAskedNumber()
{
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    const QStringList before = CurrentBets();
    m_boxes.Clear();
    WhenModal<TfrmRandSelect>([](TfrmRandSelect *form) {
        // All bets with a money limit of 40; btnSrart runs the selection, and the form is then
        // dismissed.
        Child<QRadioButton>(form, "rdbAll")->setChecked(true);
        Child<QRadioButton>(form, "rdbMoneyLimit")->setChecked(true);
        Child<QLineEdit>(form, "edtMoney1")->setText(QStringLiteral("40"));
        Child<QPushButton>(form, "btnSrart")->click();
        form->reject();
    });
    w->Action(QStringLiteral("actRandomSelect"))->trigger();
    QCOMPARE(m_boxes.LastText(),
             QStringLiteral("随机选注完成！\r\n经随机选注后注数为：20 注\r\n\r\n随机选注后的投注结果将无法保证中奖，请谨慎使用！"));
    const QStringList after = CurrentBets();
    // Twenty bets, each one of the 120 before.
    QCOMPARE(after.size(), 20);
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("20"));
    QCOMPARE(Child<QTableWidget>(w.get(), "lstResult")->rowCount(), 20);
    for (const QString &bet : after)
        QVERIFY(before.contains(bet));

    // The undo copy holds the bets before the selection.
    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    // Undo is called on the list directly, to check that its copy holds the bets from before the
    // selection.
    w->UnDoList()->Undo();
    QCOMPARE(CurrentBets(), before);
}

void BetRunTest::smartPickCommandSelectsThePickOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("selection");
    // The draw before 2003150 is 01 02 03 04 05 06 07: the numbers on its hot lines of the spiral.
    QTest::newRow("开始选号") << "btnOK" << "01 02 03 04 05 06 07 08 09 11 12 14 15 16 18 19 22 23 24 28 29";
    QTest::newRow("关 闭") << "btnClose" << kTen;
}

void BetRunTest::smartPickCommandSelectsThePickOnlyWhenConfirmed()
{
    QFETCH(QString, button);
    QFETCH(QString, selection);
    auto w = NewWindow();
    auto *issues = Child<QComboBox>(w.get(), "cbxIssue");
    // The draw just before issue 2003150 decides the smart pick.
    issues->setCurrentIndex(issues->findText(QStringLiteral("2003150")));
    Numbers(w.get())->SetCodeText(kTen);
    QAction *smart = w->Action(QStringLiteral("actSmartCodes"));
    QVERIFY(smart->isEnabled());
    bool opened = false;
    WhenModal<TfrmSmartChip>([&](TfrmSmartChip *form) {
        opened = true;
        Child<QRadioButton>(form, "rdbChipType3")->click();
        // btnOK replaces the picked numbers with the pick, btnClose leaves kTen, and neither
        // raises a box.
        form->findChild<QPushButton *>(button)->click();
    });
    smart->trigger();
    QVERIFY(opened);
    QCOMPARE(Numbers(w.get())->GetCodeText(), selection);
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void BetRunTest::mergeOfTwoResultFiles()
{
    auto w = NewWindow();
    const QString first = m_env.Dir.File(QStringLiteral("first.vqm"));
    const QString second = m_env.Dir.File(QStringLiteral("second.vqm"));
    // The two result files share one bet, and the current bets are two others.
    QVERIFY(WriteBetTexts(first, {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09"}, TBetTextRule::Of(AppSession().Lottery)));
    QVERIFY(WriteBetTexts(second, {"01 02 03 04 05 06 07", "10 11 12 13 14 15 16", "05 06 07 08 09 10 11"}, TBetTextRule::Of(AppSession().Lottery)));
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], {"21 22 23 24 25 26 27", "22 23 24 25 26 27 28"}, TBetTextRule::Of(AppSession().Lottery)));

    int rows = 0;
    WhenModal<TfrmAllInOne>([&](TfrmAllInOne *form) {
        form->AddResultFile(first);
        form->AddResultFile(second);
        Child<QPushButton>(form, "btnDo")->click();
        // After btnDo, the form lists the five different bets of both files.
        rows = Child<QTableWidget>(form, "sgrdResult")->rowCount();
        Child<QSpinBox>(form, "edtMin")->setValue(2);
        // Keeping bets found in 2 to 9 files leaves only the shared one.
        Child<QSpinBox>(form, "edtMax")->setValue(9);
        Child<QPushButton>(form, "btnReturnResult")->click();
    });
    w->Action(QStringLiteral("actMerge"))->trigger();
    QCOMPARE(rows, 5);
    QCOMPARE(CurrentBets(), QStringList{"01 02 03 04 05 06 07"});
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("1"));
    QCOMPARE(Child<QTableWidget>(w.get(), "lstResult")->item(0, 1)->text(), QStringLiteral("01 02 03 04 05 06 07"));

    QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
    w->UnDoList()->Undo();
    // Undo brings back the two bets from before the merge.
    QCOMPARE(CurrentBets(), (QStringList{"21 22 23 24 25 26 27", "22 23 24 25 26 27 28"}));

    // Cancelled: the current bets stay and no copy is taken.
    w->Action(QStringLiteral("actUndo"))->setEnabled(false);
    WhenModal<TfrmAllInOne>([](TfrmAllInOne *form) { Child<QPushButton>(form, "btnClose")->click(); });
    w->Action(QStringLiteral("actMerge"))->trigger();
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
    QCOMPARE(CurrentBets().size(), 2);
}

// The lines made in "尾号叠加投注" come back with ";" after each, load into the same lines the next
// time, and make the bets of the tail-digit overlay.
void BetRunTest::tailDigitOverlayFromItsWindow()
{
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    Apply(w.get(), QStringLiteral("pageChipMode=0")); // the page of the button
    auto *edit = Child<QLineEdit>(w.get(), "edtWHDJ");
    // The edit is filled only through the window.
    QVERIFY(edit->isReadOnly());
    WhenModal<TfrmWHDJSet>([](TfrmWHDJSet *form) {
        QVERIFY(form->Lines.isEmpty());
        for (int d : {0, 1, 3, 5})
            form->Digits[size_t(d)]->setChecked(true);
        form->btnAdd->click(); // 0135:1-4
        form->btnCodeClear->click();
        for (int d : {2, 4, 6, 8})
            form->Digits[size_t(d)]->setChecked(true);
        // The second line: digits 2 4 6 8 with 0 to 2 hits.
        form->cbxMin->setCurrentIndex(form->cbxMin->findText(QStringLiteral("0")));
        form->cbxMax->setCurrentIndex(form->cbxMax->findText(QStringLiteral("2")));
        form->btnAdd->click();
        Child<QPushButton>(form, "btnOK")->click();
    });
    Child<QPushButton>(w.get(), "btnWHDJ")->click();
    // Each line ends in ";", and filling the edit also selects the method.
    QCOMPARE(edit->text(), QStringLiteral("0135:1-4;2468:0-2;"));
    QVERIFY(Child<QRadioButton>(w.get(), "rdbWHDJ")->isChecked());
    QCOMPARE(w->GetChipMethod(), QStringLiteral("尾号叠加"));

    // The next edit starts from the same lines; closing it keeps the setting.
    QStringList reloaded;
    WhenModal<TfrmWHDJSet>([&reloaded](TfrmWHDJSet *form) {
        reloaded = form->Lines;
        // Deleting the lines and then closing does not change the setting.
        form->btnDeleteAllClick();
        Child<QPushButton>(form, "btnClose")->click();
    });
    Child<QPushButton>(w.get(), "btnWHDJ")->click();
    QCOMPARE(reloaded, (QStringList{"0135:1-4", "2468:0-2"}));
    QCOMPARE(edit->text(), QStringLiteral("0135:1-4;2468:0-2;"));

    // Of the 120 bets of 7 from 01..10, those with 1 to 4 of 01 03 05 10 and at most 2 of
    // 02 04 06 08: every bet holds one of the first group, and 4 + 36 hold one or two of the second.
    Run(w.get());
    QCOMPARE(w->Chip()->Method, QStringLiteral("尾号叠加"));
    QCOMPARE(w->Chip()->Setting, QStringLiteral("0135:1-4;2468:0-2;"));
    QCOMPARE(LabelText(w.get(), "lblResultCount"), QStringLiteral("40"));
    for (const QString &bet : CurrentBets()) {
        int second = 0;
        for (const QString &n : bet.split(u' '))
            second += QStringList{"02", "04", "06", "08"}.contains(n) ? 1 : 0;
        // A bet without any of 02 04 06 08 cannot occur, because the other six numbers cannot fill
        // seven places.
        QVERIFY2(second >= 1 && second <= 2, qPrintable(bet));
    }
}

void BetRunTest::groupOverlayAmongTheCodesNumbers()
{
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    Child<QLineEdit>(w.get(), "edtFZDJ")->setText(QStringLiteral("01 05 12 23:0-2;"));
    QString picked;
    WhenModal<TfrmFZDJSet>([&picked](TfrmFZDJSet *form) {
        // Row 0 is loaded into the form's frame, which shows only those of its numbers that are in
        // the plan's code.
        form->SelectRows({0});
        form->lstFilterClick();
        picked = form->fraChipCode1->GetCodeText(); // 12 and 23 are not among the plan's numbers
        form->btnCodeAll->click();
        // All of the code's numbers then replace the row, keeping its 0-2 range.
        form->btnReplace->click();
        Child<QPushButton>(form, "btnOK")->click();
    });
    Child<QPushButton>(w.get(), "btnFZDJ")->click();
    QCOMPARE(picked, QStringLiteral("01 05"));
    QCOMPARE(Child<QLineEdit>(w.get(), "edtFZDJ")->text(), kTen + QStringLiteral(":0-2;"));
    QVERIFY(Child<QRadioButton>(w.get(), "rdbFZDJ")->isChecked());
}

void BetRunTest::panelAndPlanMapBothWays_data()
{
    QTest::addColumn<QStringList>("panel");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("label");
    // Shorthand for newRow, so each row reads as one expression.
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("普通胆拖") << QStringList{"pageChipMode=0", "rdbPTDT=1", "edtPTDT=01 02"} << "普通胆拖" << "01 02"
                 << "普通胆拖(中N保N)";
    row("尾号叠加") << QStringList{"pageChipMode=0", "rdbWHDJ=1", "edtWHDJ=1 5:1-2"} << "尾号叠加" << "1 5:1-2"
                 << "尾号叠加(中N保N)";
    row("分组叠加") << QStringList{"pageChipMode=0", "rdbFZDJ=1", "edtFZDJ=01 02 03:1-2;04 05:0-1"} << "分组叠加"
                 << "01 02 03:1-2;04 05:0-1" << "分组叠加(中N保N)";
    row("标准缩水") << QStringList{"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中6保5", "chkJDSS=0"} << "标准缩水" << "中6保5"
                 << "标准缩水(中6保5)";
    row("标准缩水 加胆") << QStringList{"pageChipMode=1", "rdbBZSS=1", "cbxBZSS=中7保6", "chkJDSS=1", "edtJDSS=01 02"}
                     << "标准缩水" << "中7保6:01 02" << "标准缩水(中7保6)";
    row("复式缩水") << QStringList{"pageChipMode=1", "rdbFSSS=1", "cbxFSSS=中8保7", "cbxFSSSCount=复9式", "chkJDSS=0"}
                 << "复式缩水" << "中8保7:复9式" << "复式缩水(中8保7)";
    row("复式缩水 加胆") << QStringList{"pageChipMode=1", "rdbFSSS=1", "cbxFSSS=中7保6", "cbxFSSSCount=复10式",
                                      "chkJDSS=1", "edtJDSS=21"}
                     << "复式缩水" << "中7保6:复10式:21" << "复式缩水(中7保6)";
    row("标准注水") << QStringList{"pageChipMode=2", "rdbStdImmit=1", "cbxShotMin=3", "cbxShotMax=7"} << "标准注水"
                 << "3-7" << "标准注水(中N保N)";
    row("冷号注水") << QStringList{"pageChipMode=2", "rdbCoolImmit=1", "edtCoolImmit=21 22:0-2"} << "冷号注水"
                 << "21 22:0-2" << "冷号注水(中N保N)";
    // 全排列 keeps the setting the plan had.
    row("全排列") << QStringList{"pageChipMode=2", "rdbQPL=1"} << "全排列" << "08 09" << "全排列(中N保N)";
}

void BetRunTest::panelAndPlanMapBothWays()
{
    QFETCH(QStringList, panel);
    QFETCH(QString, method);
    QFETCH(QString, setting);
    QFETCH(QString, label);
    // One plan serves both windows. Its preset Setting and PosCode show what FillChip overwrites
    // and what it leaves.
    TVqmChip plan(AppSession(), SettingsDB);
    {
        auto w = NewWindow();
        Numbers(w.get())->SetCodeText(kTen);
        for (const QString &pair : panel)
            Apply(w.get(), pair);
        QCOMPARE(LabelText(w.get(), "lblChipMod"), label);
        plan.Setting = QStringLiteral("08 09");
        plan.PosCode = QStringLiteral("kept");
        QVERIFY2(w->FillChip(plan), qPrintable(plan.ErrorText));
        QCOMPARE(plan.Method, method);
        QCOMPARE(plan.Setting, setting);
        QCOMPARE(plan.Code, kTen);
        // With BetType 0, PosCode stays as it was set.
        QCOMPARE(plan.BetType, 0);
        QCOMPARE(plan.PosCode, QStringLiteral("kept"));
        QCOMPARE(plan.Issue, QStringLiteral("2099001"));
        // The run's output goes to the current bet file.
        QCOMPARE(plan.OutputFile, AppSession().WorkFiles[wfCurTZ]);
    }
    // Back into a window that starts from the defaults.
    auto w = NewWindow();
    // Another issue is chosen, so ShowChip must set the plan's issue back.
    Child<QComboBox>(w.get(), "cbxIssue")->setCurrentIndex(2);
    QVERIFY(w->ShowChip(plan));
    QCOMPARE(w->GetCodeText(), kTen);
    QCOMPARE(AppSession().Issue, QStringLiteral("2099001"));
    QCOMPARE(w->GetChipMethod(), method);
    // Each control named in the row reads back the value set on the first window.
    for (const QString &pair : panel)
        QCOMPARE(pair.left(pair.indexOf(u'=')) + u'=' + Read(w.get(), pair.left(pair.indexOf(u'='))), pair);
    QCOMPARE(LabelText(w.get(), "lblChipMod"), label);
}

void BetRunTest::showChipEdgeCases()
{
    auto w = NewWindow();
    TVqmChip plan(AppSession(), SettingsDB);
    plan.Code = kTen;

    // 加胆缩水 is shown as 复式缩水.
    plan.Method = QStringLiteral("加胆缩水");
    plan.Setting = QStringLiteral("中7保6:复9式:01");
    w->ShowChip(plan);
    QCOMPARE(Read(w.get(), QStringLiteral("pageChipMode")), QStringLiteral("1"));
    QCOMPARE(Read(w.get(), QStringLiteral("rdbFSSS")), QStringLiteral("1"));
    QCOMPARE(Read(w.get(), QStringLiteral("cbxFSSSCount")), QStringLiteral("复9式"));
    QCOMPARE(Read(w.get(), QStringLiteral("chkJDSS")), QStringLiteral("1"));
    QCOMPARE(Read(w.get(), QStringLiteral("edtJDSS")), QStringLiteral("01"));

    // 10 is not in the list of hits: the maximum shows nothing.
    plan.Method = QStringLiteral("标准注水");
    plan.Setting = QStringLiteral("3-10");
    w->ShowChip(plan);
    QCOMPARE(Read(w.get(), QStringLiteral("cbxShotMin")), QStringLiteral("3"));
    // -1 means no item is chosen.
    QCOMPARE(Child<QComboBox>(w.get(), "cbxShotMax")->currentIndex(), -1);

    // An issue the box does not hold: no issue.
    plan.Issue = QStringLiteral("1999001");
    w->ShowChip(plan);
    QCOMPARE(Child<QComboBox>(w.get(), "cbxIssue")->currentIndex(), -1);
    // The session's issue is cleared along with it.
    QCOMPARE(AppSession().Issue, QString());

    // An unknown or empty method leaves the mode pages as they are.
    for (const QString &other : {QStringLiteral("其他"), QString()}) {
        plan.Method = other;
        w->ShowChip(plan);
        // The method stays that of the previous ShowChip.
        QCOMPARE(w->GetChipMethod(), QStringLiteral("标准注水"));
    }

    // The compound sizes of a 7-number lottery.
    auto *sizes = Child<QComboBox>(w.get(), "cbxFSSSCount");
    // Compound sizes from 8 to 10 for bets of seven.
    QCOMPARE(sizes->count(), 3);
    QCOMPARE(sizes->itemText(0), QStringLiteral("复8式"));
    QCOMPARE(sizes->itemText(2), QStringLiteral("复10式"));
}

void BetRunTest::positionalCodeIsTheUnionOfItsPositions()
{
    auto w = NewWindow();
    TVqmChip shown(AppSession(), SettingsDB);
    shown.BetType = 1;
    // Commas separate the seven positions, and spaces separate the numbers within one position.
    shown.PosCode = QStringLiteral("01 02,03,04,05,06,07,08 09");
    shown.Method = QStringLiteral("标准注水");
    shown.Setting = QStringLiteral("6-7");
    w->ShowChip(shown);
    QCOMPARE(Read(w.get(), QStringLiteral("pageCode")), QStringLiteral("1"));

    TVqmChip plan(AppSession(), SettingsDB);
    QVERIFY(w->FillChip(plan));
    QCOMPARE(plan.BetType, 1);
    // The plain code is the union of all positions, in order.
    QCOMPARE(plan.Code, QStringLiteral("01 02 03 04 05 06 07 08 09"));
    QCOMPARE(plan.PosCode, QStringLiteral("01 02,03,04,05,06,07,08 09"));
    QCOMPARE(plan.Setting, QStringLiteral("6-7"));

    // The positional run keeps only bets whose numbers lie in their positions.
    Run(w.get());
    // Two choices in the first and last positions and one in each other give 2 × 2 = 4 bets.
    QCOMPARE(CurrentBets(), (QStringList{"01 03 04 05 06 07 08", "01 03 04 05 06 07 09", "02 03 04 05 06 07 08",
                                     "02 03 04 05 06 07 09"}));
}

void BetRunTest::planFilesCarryTheBetSettings()
{
    // The first window saves and is destroyed before the second one loads.
    const QString plan = m_env.Dir.File(QStringLiteral("方案.chp"));
    {
        auto w = NewWindow();
        Numbers(w.get())->SetCodeText(kTen);
        QVERIFY(w->SaveProject(plan));
    }
    auto w = NewWindow();
    // A fresh window does not pick kTen by itself.
    QVERIFY(w->GetCodeText() != kTen);
    QVERIFY(w->LoadProject(plan));
    QCOMPARE(w->GetCodeText(), kTen);

    // "新建投注方案" clears the picked numbers; the bet part alone comes back from the file.
    w->Action(QStringLiteral("actFileNew"))->trigger();
    QVERIFY(w->GetCodeText().isEmpty());
    QVERIFY(w->LoadChipSet(plan));
    QCOMPARE(w->GetCodeText(), kTen);
}

// Plan commands whose file cannot be written or read raise a file error: the user is told, and the
// window runs on with its plan and bets as they were.
void BetRunTest::commandsThatFailLeaveTheWindowWithItsPlan()
{
    auto w = NewWindow();
    Numbers(w.get())->SetCodeText(kTen);
    Run(w.get());
    const QStringList bets = CurrentBets();
    QCOMPARE(bets.size(), 120);
    m_boxes.Clear();

    // A folder that does not exist, so the save cannot create the file.
    const QString missingFolder = m_env.Dir.File(QStringLiteral("没有这个文件夹/方案.chp"));
    const struct {
        const char *command;
        QString file;
        QString message; // the message holds this text
    } cases[] = {
        {"actSaveChipSet", missingFolder, missingFolder},
        // A folder is no plan.
        {"actLoadChipSet", m_env.Dir.Path(), QStringLiteral("投注方案调出失败，请检查文件是否正确！")},
    };
    for (const auto &c : cases) {
        // The chooser returns the case's file whatever it is asked.
        TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return c.file; });
        w->Action(QString::fromLatin1(c.command))->trigger();
        TfrmFileBase::SetFileChooser({});
        QVERIFY2(m_boxes.Messages().size() == 1, c.command);
        QVERIFY2(m_boxes.LastText().contains(c.message), qPrintable(m_boxes.LastText()));
        m_boxes.Clear();
        QVERIFY(w->isVisible());
        QCOMPARE(w->GetCodeText(), kTen);
        QCOMPARE(CurrentBets(), bets);
    }
    // The failed save did not create the file either.
    QVERIFY(!QFileInfo::exists(missingFolder));
}

// Builds the application object and runs every private slot of the class in declared order.
QTEST_MAIN(BetRunTest)
#include "BetRunTest.moc"
