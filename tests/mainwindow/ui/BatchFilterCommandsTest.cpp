// The batch filtering commands of the main window: "批量方案过滤" (main menu) and "批量过滤"
// (panel ②) open the plan-list window, "批量批量过滤" the list of lists; a run there replaces the
// shown bets, and "过滤恢复" brings the bets before it back.
#include "AppGlobals.h"
#include "BatchFlt.h"
#include "BetTextFile.h"
#include "ConditionFilters.h"
#include "CurrentBets.h"
#include "WindowSession.h"
#include "FilterFactory.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "frmBatchFlt.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Three bets that differ only in their last number. A plan rejecting kBets[1] leaves kBets[0] and
// kBets[2]: three bets before, two after.
const QStringList kBets = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "01 02 03 04 05 06 09"};

} // namespace

class BatchFilterCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Draws are loaded once for all tests, and the condition filters are registered so WritePlan
    // can create one by its name.
    void initTestCase();
    void init();
    void cleanup();

    void commandsOpenTheirWindows();
    void runThenUndone();

private:
    // A plan of one filter, 交集滤除, rejecting Bet.
    QString WritePlan(const QString &bet)
    {
        // The plan always goes to the same file, so a second call replaces the first; a failed
        // save ends the whole test run with the factory's error.
        TFilterFactory set;
        set.CreateByName(QStringLiteral("交集滤除"))->Condition = bet;
        const QString path = m_env.Dir.File(QStringLiteral("方案.flt"));
        if (!set.SaveToFile(path))
            qFatal("%s", qPrintable(set.LastError()));
        return path;
    }

    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void BatchFilterCommandsTest::initTestCase()
{
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
    RegisterConditionFilters();
}

void BatchFilterCommandsTest::init()
{
    m_env.Begin();
    m_boxes.Clear();
}

void BatchFilterCommandsTest::cleanup()
{
    m_env.End();
}

void BatchFilterCommandsTest::commandsOpenTheirWindows()
{
    auto w = TMainWindowEnv::NewWindow();
    const struct {
        const char *action;
        const char *window;
    } cases[] = {{"actBatchFilter", "frmBatchFlt"}, {"actBatchFlt", "frmBatchFlt"}, {"actBatchBatchFlt", "frmBatBatFlt"}};
    for (const auto &c : cases) {
        QAction *action = w->Action(QString::fromLatin1(c.action));
        QVERIFY2(action->isEnabled(), c.action);
        QString opened;
        // The handler is set up before the trigger because the window opens modally, and the
        // trigger returns only after btnClose shuts it.
        WhenModal<TfrmBaseBatchFlt>([&](TfrmBaseBatchFlt *form) {
            opened = form->objectName();
            form->btnClose->click();
        });
        action->trigger();
        QCOMPARE(opened, QString::fromLatin1(c.window));
    }
}

void BatchFilterCommandsTest::runThenUndone()
{
    auto w = TMainWindowEnv::NewWindow();
    const QString plan = WritePlan(kBets[1]);
    TBatchList list;
    list.Plans = {{plan, false}};
    const QString zcb = m_env.Dir.File(QStringLiteral("l.zcb"));
    SaveBatchList(zcb, list);
    const struct {
        const char *action;
        QString entry;
    } cases[] = {{"actBatchFlt", plan}, {"actBatchBatchFlt", zcb}};
    for (const auto &c : cases) {
        // Each case starts from the same three current bets. Undo is switched off, so its being
        // enabled afterwards shows that this run took a copy.
        QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], kBets, TBetTextRule::Of(QlcLottery())));
        w->Action(QStringLiteral("actUndo"))->setEnabled(false);
        WhenModal<TfrmBaseBatchFlt>([&](TfrmBaseBatchFlt *form) {
            // The list is emptied first, so the run covers only this case's file: the plan itself,
            // or the batch list that holds it.
            form->lstFileList->clear();
            form->AddFiles({c.entry});
            form->btnOK->click();
            form->btnClose->click();
        });
        w->Action(QString::fromLatin1(c.action))->trigger();
        QVERIFY2(m_boxes.LastText().startsWith(QStringLiteral("过滤前为：3 注。\r\n过滤后为：2 注。")),
                 qPrintable(m_boxes.Texts()));
        QCOMPARE(CurrentBets(), (QStringList{kBets[0], kBets[2]}));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblResultCount"))->text(), QStringLiteral("2"));

        QVERIFY(w->Action(QStringLiteral("actUndo"))->isEnabled());
        w->Action(QStringLiteral("actUndo"))->trigger();
        // Undo restores all three bets.
        QCOMPARE(CurrentBets(), kBets);
        m_boxes.Clear();
    }
}

QTEST_MAIN(BatchFilterCommandsTest)
#include "BatchFilterCommandsTest.moc"
