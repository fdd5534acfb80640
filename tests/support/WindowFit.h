#pragma once
// For window tests on a small screen: the offscreen platform's screen made 1024 × 600 at a chosen
// font resolution before the application starts, and what a shown window or menu shows cut short,
// out of reach or larger than the screen. Needs Qt Widgets.

#include <QMargins>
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

// The title bar and borders a window manager puts round a window, measured on a real desktop (see
// WindowFit.cpp), in the program's pixels: the largest of the window managers measured at the
// run's font resolution.
QMargins DesktopFrame();
// The largest client area a window may take and still show its title bar and borders on the small
// screen: the screen less DesktopFrame() (1014 × 553 of 1024 × 600).
QSize DialogLimit();

// What is wrong with a shown top-level window: a least size (its layout's, or one set) beyond
// LeastLimit; an opening size beyond DialogLimit(), or a frame (DesktopFrame() round it) not on the
// screen's available area; a control that lies, whole or in part, outside what its parents show
// unless a scroll area holds it (and can scroll to it); a text drawn beyond the control that draws
// it, or cut to "…"; a button of the window's foot row not seen whole at the size the window opens
// with, where only scrolling would reach it. A foot row is the last row of a column that shows a
// push or tool button, whatever stands beside it (a note, a label, a spin box) or follows it.
// Every tab page is shown in turn (the page shown before comes back) and looked at the same way:
// its cut texts, controls out of reach and foot row, each fault headed by the page's caption; and
// its tab bar shows whole and stays in sight however far the window's (or a page's) panel scrolls.
// A tab widget in a panel that scrolls a part of the window beside other controls (the main
// window's bet settings) is reached by scrolling that panel: its bar and its pages' foot rows are
// not held to that. Empty when the window fits. Item views' cells are not looked at: their columns
// scroll; nor are the controls named in Moving, which move across their line by design (a
// scrolling message).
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

// Fails the running Qt test when Faults is not empty, giving each fault in a message of its own
// (Qt Test cuts one message at about a thousand characters).
#define VQM_VERIFY_NO_FAULTS(faults)                                                                                  \
    do {                                                                                                              \
        const QStringList vqmFaults = (faults);                                                                       \
        for (const QString &vqmFault : vqmFaults)                                                                     \
            qWarning("%s", qPrintable(vqmFault));                                                                     \
        QVERIFY2(vqmFaults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: ").arg(vqmFaults.size())      \
                                                 + vqmFaults.value(0)));                                              \
    } while (false)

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
