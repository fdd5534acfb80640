// The main window on a 1024 × 600 screen with fonts at 96 and at 144 dpi (the test runs once for
// each): every menu shows its texts and keys whole.
#include "AppGlobals.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FltAssistantForm.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "PluginWindows.h"
#include "WindowFit.h"
#include "dtmdlSkin.h"
#include "frmFltErrAssistant.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

class WindowFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyMenuShowsItsTextsWhole();
    void theResultPanesListOpensWhole();

private:
    TMainWindowEnv m_env;
    std::unique_ptr<TdtmdlSkin> m_skin;
};

void WindowFitTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(), kSmallScreen));
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), SmallScreenDpi());
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
    // What the program's start sets up before its main window.
    RegisterConditionFilters();
    RegisterConditionWindows();
    InstallStatisticsServices();
    InstallFltAssistants();
    InstallPluginWindows();
    m_skin = std::make_unique<TdtmdlSkin>();
}

void WindowFitTest::init()
{
    m_env.Begin();
}

void WindowFitTest::cleanup()
{
    m_env.End();
}

void WindowFitTest::everyMenuShowsItsTextsWhole()
{
    // The menu bar's menus and the panels' lists, with their submenus.
    auto w = TMainWindowEnv::NewWindow();
    QStringList faults;
    int menus = 0;
    for (QMenu *menu : w->findChildren<QMenu *>())
        if (!qobject_cast<QMenu *>(menu->parentWidget())) {
            ++menus;
            faults << MenuFaults(menu);
        }
    QVERIFY(menus >= 10);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void WindowFitTest::theResultPanesListOpensWhole()
{
    // 操作列表 of panel ③, opened by its button as the user opens it.
    auto w = TMainWindowEnv::NewWindow();
    QToolButton *button = nullptr;
    for (QToolButton *b : w->findChildren<QToolButton *>())
        if (b->menu() && b->menu()->objectName() == QLatin1String("popResult"))
            button = b;
    QVERIFY(button);
    QStringList faults;
    bool opened = false;
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = true;
            faults = MenuFaults(menu);
            menu->close();
        }
    });
    button->click();
    QVERIFY(opened);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

VQM_SMALL_SCREEN_TEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
