#pragma once
// For window tests on a small screen: the offscreen platform's screen made 1024 × 600 at a chosen
// font resolution before the application starts, and what a shown window or menu shows cut short,
// out of reach or larger than the screen. Needs Qt Widgets.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QMenu;
class QWidget;

// The small screen the fit tests run on, in the program's pixels: VQM_TEST_SCREEN ("1366x768";
// 1024 × 600 when unset) divided by the scale of the whole interface (QT_SCALE_FACTOR, 1 when
// unset). Its font resolution comes from VQM_TEST_DPI (96 when unset; 144 makes every point-size
// font half as large again, with no scaling of the rest).
QSize SmallScreen();
int SmallScreenDpi();
// The small screen in its own (device) pixels: VQM_TEST_SCREEN, 1024 × 600 when unset.
QSize SmallScreenPixels();
// Call in main() before the application is made: the offscreen platform's one screen becomes
// VQM_TEST_SCREEN at SmallScreenDpi().
void UseSmallScreen();

// The largest client area a dialog may take and still show its title bar on the small screen.
QSize DialogLimit();
// The main window's: room also for a desktop panel.
QSize MainWindowLimit();

// What is wrong with a shown top-level window: a least size (its layout's, or one set) beyond
// LeastLimit; an opening size beyond DialogLimit(), or a frame not on the screen's available area; a
// control that lies, whole or in part, outside what its parents show unless a scroll area holds it
// (and can scroll to it); a text drawn beyond the control that draws it, or cut to "…"; a button of
// the window's foot row (the last row of its column that shows buttons alone, whatever follows it)
// not seen whole at the size the window opens with, where only scrolling would reach it, and so for
// the foot row of every tab page's column, each page shown in turn (headed by the page's caption;
// the page shown before comes back). Empty when the window fits. Item views' cells are not looked
// at: their columns scroll; nor are the controls named in Moving, which move across their line by
// design (a scrolling message).
QStringList WindowFitFaults(QWidget *window, QSize leastLimit = DialogLimit(), const QStringList &moving = {});

// Texts a menu (and every submenu), opened, draws beyond its sides: "menu title: text …".
QStringList MenuFaults(QMenu *menu);

// Texts of a combo box's drop-down list drawn beyond the list's edge, when it is open.
QStringList PopupListFaults(QComboBox *box);

// Runs Open, which brings up a window (a modal one is looked at while it waits for its answer, a
// modeless one once Open returns), and gives WindowFitFaults of that window, PopupListFaults of
// its drop-down lists and MenuFaults of its menus, each headed by the window's class and caption;
// then, while the window is up, opens Then's first control (a button or action of that name in the
// window) the same way, and so on down the path. Every window is closed afterwards. A window that
// does not come up is a fault too.
QStringList OpenedWindowFaults(const std::function<void()> &open, const QStringList &then = {});

// main() of a window test on the small screen (QTEST_MAIN would fix the fonts at 96 dpi).
#define VQM_SMALL_SCREEN_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                                  \
    {                                                                                                                 \
        UseSmallScreen();                                                                                             \
        QApplication app(argc, argv);                                                                                 \
        TestObject test;                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                       \
    }
