// The main window's "选择彩票" and "系统设置": the confirmed lottery becomes the current one, and
// applied options reach the window's own file dialogs.
#include "AppGlobals.h"
#include "BaseConfigForm.h"
#include "EditLotForm.h"
#include "FileBaseForm.h"
#include "LotterySelectForm.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

// Qt Test case that drives the main window's actLotterySelect and actConfig commands. Each slot
// gets a fresh window from TMainWindowEnv::NewWindow, and m_env resets program state around it.
class MainLotteryConfigTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothCommandsAreThereAndEnabled();
    void theConfirmedLotteryBecomesTheCurrentOne();
    void appliedOptionsServeTheWindowAtOnce();

private:
    // Caption of the window's lblLotteryName label, which the tests compare with the node text
    // chosen in the selector.
    static QString LotteryName(QWidget *w)
    {
        return ChildOf<QLabel>(w, QStringLiteral("lblLotteryName"))->text();
    }
    // In the selector that the command opens: the named node chosen, then Button.
    static void ChooseInSelector(const QString &node, const char *button)
    {
        // WhenModal registers the answer before the command runs, so callers must call this first
        // and trigger the action afterwards. The callback makes the first exact, recursive match
        // current; value(0) gives null if the node text is not in the tree.
        WhenModal<TfrmLotterySelect>([node, button](TfrmLotterySelect *s) {
            auto *tree = ChildOf<QTreeWidget>(s, QStringLiteral("tvwLottery"));
            tree->setCurrentItem(tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive).value(0));
            ChildOf<QPushButton>(s, QString::fromLatin1(button))->click();
        });
    }

    TMainWindowEnv m_env;
};

// Fixture draws are added once for the whole case. If adding fails, the reason in error is printed
// and the initTestCase failure stops the run before any test.
void MainLotteryConfigTest::initTestCase()
{
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
}

void MainLotteryConfigTest::init()
{
    m_env.Begin();
}

void MainLotteryConfigTest::cleanup()
{
    // The file chooser is static and shared by every window. It is cleared here so that the stub
    // set in appliedOptionsServeTheWindowAtOnce does not answer dialogs in later tests.
    TfrmFileBase::SetFileChooser({});
    m_env.End();
    // Boxes gathers the text of every message box shown during the test, so an empty string means
    // the test raised none.
    QCOMPARE(m_env.Boxes.Texts(), QString());
}

void MainLotteryConfigTest::bothCommandsAreThereAndEnabled()
{
    auto w = TMainWindowEnv::NewWindow();
    QAction *select = w->Action(QStringLiteral("actLotterySelect"));
    QVERIFY(select->isEnabled());
    QVERIFY(w->findChild<QToolBar *>(QStringLiteral("tlbMain"))->actions().contains(select));
    QAction *config = w->Action(QStringLiteral("actConfig"));
    QVERIFY(config->isEnabled());
    QVERIFY(w->findChild<QMenu *>(QStringLiteral("mnuSystem"))->actions().contains(config));
}

void MainLotteryConfigTest::theConfirmedLotteryBecomesTheCurrentOne()
{
    auto w = TMainWindowEnv::NewWindow();
    // Begin deleted the ini, so no CurLotteryID is stored and a fresh window opens lottery ID 1.
    QCOMPARE(AppSession().Lottery.LotteryID, 1);
    QAction *select = w->Action(QStringLiteral("actLotterySelect"));

    ChooseInSelector(QStringLiteral("22选5"), "btnOK");
    // trigger opens the selector modally, and the WhenModal callback registered just above is what
    // answers it.
    select->trigger();
    QCOMPARE(AppSession().Lottery.LotteryID, 2);
    QCOMPARE(AppSession().Lottery.RuleA.CodeMax, 22);
    QCOMPARE(LotteryName(w.get()), QStringLiteral("22选5"));
    // BigCodeMin follows the lottery: 12 here for the 22-code lottery, against 16 for lottery 1 in
    // MainWindowTest.
    QCOMPARE(AppSession().BigCodeMin, 12);

    // Cancelled: nothing changes.
    ChooseInSelector(QStringLiteral("七乐彩"), "btnCancel");
    select->trigger();
    QCOMPARE(AppSession().Lottery.LotteryID, 2);
    QCOMPARE(LotteryName(w.get()), QStringLiteral("22选5"));

    // A new lottery left unsaved, then the selector cancelled: still the same lottery, and that is
    // what the window keeps for the next start.
    WhenModal<TfrmLotterySelect>([](TfrmLotterySelect *s) {
        // The edit form that btnAdd opens needs its own WhenModal, registered before the click. It
        // closes through btnClose without saving.
        WhenModal<TfrmEditLot>([](TfrmEditLot *e) { ChildOf<QPushButton>(e, QStringLiteral("btnClose"))->click(); });
        ChildOf<QPushButton>(s, QStringLiteral("btnAdd"))->click();
        ChildOf<QPushButton>(s, QStringLiteral("btnCancel"))->click();
    });
    select->trigger();
    QCOMPARE(AppSession().Lottery.LotteryID, 2);
    // SaveLottery writes the current ID to AppIni's SYSTEM section, so reading CurLotteryID back
    // shows what the next start would load: still 2 after the cancelled add.
    w->SaveLottery();
    QCOMPARE(AppIni->ReadInteger(QStringLiteral("SYSTEM"), QStringLiteral("CurLotteryID"), 0), 2);

    // A lottery of the user's own, confirmed.
    ChooseInSelector(QStringLiteral("O'Lotto"), "btnOK");
    select->trigger();
    // In the fixture draws, the user-defined lottery O'Lotto carries ID 100001.
    QCOMPARE(AppSession().Lottery.LotteryID, 100001);
    QCOMPARE(LotteryName(w.get()), QStringLiteral("O'Lotto"));
}

void MainLotteryConfigTest::appliedOptionsServeTheWindowAtOnce()
{
    auto w = TMainWindowEnv::NewWindow();
    const QString folder = m_env.Dir.File(QStringLiteral("我的投注"));
    // The form is applied and then cancelled. The session check below therefore shows that
    // btnApply alone hands the folder to the session.
    WhenModal<TfrmBaseConfig>([folder](TfrmBaseConfig *c) {
        QCOMPARE(c->objectName(), QStringLiteral("frmConfig"));
        ChildOf<QLineEdit>(c, QStringLiteral("edtDefaultFileDir"))->setText(folder);
        ChildOf<QSpinBox>(c, QStringLiteral("RecordEdit"))->setValue(3);
        ChildOf<QPushButton>(c, QStringLiteral("btnApply"))->click();
        ChildOf<QPushButton>(c, QStringLiteral("btnCancel"))->click();
    });
    w->Action(QStringLiteral("actConfig"))->trigger();
    // The session's wfUserDir entry takes the applied folder at once, without a restart.
    QCOMPARE(AppSession().WorkFiles[wfUserDir], folder);

    // "调出投注方案" starts in the folder just applied.
    QString asked = QStringLiteral("<not asked>");
    // The stub records the starting folder it is asked with and returns an empty name, so the open
    // command ends as if the dialog was cancelled.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &dir, const QString &, int &) {
        asked = dir;
        return QString();
    });
    w->Action(QStringLiteral("actFileOpen"))->trigger();
    // asked keeps "<not asked>" if the chooser was never called, so this comparison also proves
    // the dialog was requested.
    QCOMPARE(asked, folder);
}

QTEST_MAIN(MainLotteryConfigTest)
#include "MainLotteryConfigTest.moc"
