// The window-fit check itself, on windows made to fail: it must find what a later tab page hides, a
// foot row whatever stands beside its buttons, a tab bar that scrolls away, and a window that leaves
// no room for the desktop's title bar and frame.
#include "WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// What is wrong with the window, on its page "范围" or "说明" (never on its first page, "号码").
// InAPanel is no fault: the tab widget scrolls in a panel beside other controls, as the main window's
// bet settings do, and is reached by scrolling it.
enum class TPlant { Nothing, FootRowScrolls, CutText, OutOfReach, TabBarScrolls, InAPanel };

// A page's foot row: an OK button, after what stands beside it ("note", "label", "spin", or
// nothing).
QHBoxLayout *FootRow(QWidget *page, const QString &beside)
{
    auto *row = new QHBoxLayout;
    if (beside == QLatin1String("note"))
        row->addWidget(new QLabel(QStringLiteral("注：符合以上条件的投注将被滤除"), page), 1);
    else if (beside == QLatin1String("label"))
        row->addWidget(new QLabel(QStringLiteral("容错"), page));
    else if (beside == QLatin1String("spin"))
        row->addWidget(new QSpinBox(page));
    row->addStretch(1);
    row->addWidget(new QPushButton(QStringLiteral("应用"), page));
    return row;
}

// A page of a label and, at its foot, its row of buttons.
QWidget *ShortPage(const QString &label, const QString &beside)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(label, page));
    column->addStretch(1);
    column->addLayout(FootRow(page, beside));
    return page;
}

// A scroll area holding Top (when given), a label too tall for the window and Below (when given):
// what lies low is out of sight until it scrolls.
QScrollArea *TallPanel(QWidget *top, QLayout *below = nullptr)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    if (top)
        inner->addWidget(top);
    auto *tall = new QLabel(QStringLiteral("号码和值范围"), content);
    tall->setMinimumHeight(800);
    inner->addWidget(tall);
    if (below)
        inner->addLayout(below);
    scroll->setWidget(content);
    return scroll;
}

// The window, 420 × 300, shown; its first page shows.
std::unique_ptr<QDialog> BadWindow(TPlant plant, const QString &beside)
{
    auto window = std::make_unique<QDialog>();
    auto *column = new QVBoxLayout(window.get());
    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("tabPages"));
    if (plant == TPlant::TabBarScrolls || plant == TPlant::InAPanel) {
        // The window scrolls as a whole, its tab bar with it; or a panel beside a list does.
        QWidget *holder = window.get();
        if (plant == TPlant::InAPanel) {
            auto *row = new QHBoxLayout;
            holder = new QWidget(window.get());
            row->addWidget(holder, 1);
            row->addWidget(new QListWidget(window.get()), 1);
            column->addLayout(row);
            new QVBoxLayout(holder);
        }
        QScrollArea *scroll = TallPanel(pages);
        scroll->setObjectName(QStringLiteral("scbWindow"));
        holder->layout() ? holder->layout()->addWidget(scroll) : column->addWidget(scroll);
    } else {
        column->addWidget(pages);
    }

    pages->addTab(ShortPage(QStringLiteral("第1位号码"), beside), QStringLiteral("号码"));
    if (plant == TPlant::FootRowScrolls) {
        // The page's controls and its foot row scroll together: the row is out of sight.
        auto *range = new QWidget;
        (new QVBoxLayout(range))->addWidget(TallPanel(nullptr, FootRow(nullptr, beside)));
        pages->addTab(range, QStringLiteral("范围"));
    } else {
        pages->addTab(ShortPage(QStringLiteral("号码和值范围"), beside), QStringLiteral("范围"));
    }

    auto *notes = new QWidget;
    auto *notesColumn = new QVBoxLayout(notes);
    auto *note = new QLabel(QStringLiteral("符合以上条件的投注将被滤除"), notes);
    if (plant == TPlant::CutText)
        note->setFixedWidth(40);
    notesColumn->addWidget(note);
    notesColumn->addStretch(1);
    if (plant == TPlant::OutOfReach) {
        // Beyond the page's right edge, where no scrolling reaches.
        auto *lost = new QPushButton(QStringLiteral("过滤助手"), notes);
        lost->setGeometry(2000, 10, 80, 24);
    }
    pages->addTab(notes, QStringLiteral("说明"));

    window->resize(420, 300);
    window->move(100, 100);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace

Q_DECLARE_METATYPE(TPlant)

class WindowFitCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aLaterPagesFaultIsFoundAndNamed_data();
    void aLaterPagesFaultIsFoundAndNamed();
    void aWindowLeavesRoomForTheDesktopsFrame_data();
    void aWindowLeavesRoomForTheDesktopsFrame();
};

void WindowFitCheckTest::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1024, 600));
}

void WindowFitCheckTest::aLaterPagesFaultIsFoundAndNamed_data()
{
    QTest::addColumn<TPlant>("plant");
    QTest::addColumn<QString>("beside");
    // A fault that names the page (and what is wrong there); empty: the window fits.
    QTest::addColumn<QString>("fault");
    const QString footCut = QStringLiteral("page “范围”: foot row button “应用”");
    QTest::newRow("a window that fits") << TPlant::Nothing << QString() << QString();
    QTest::newRow("a window that fits, a note beside its buttons") << TPlant::Nothing << "note" << QString();
    QTest::newRow("page 2's foot row scrolls") << TPlant::FootRowScrolls << QString() << footCut;
    QTest::newRow("page 2's foot row scrolls, a note beside") << TPlant::FootRowScrolls << "note" << footCut;
    QTest::newRow("page 2's foot row scrolls, a label beside") << TPlant::FootRowScrolls << "label" << footCut;
    QTest::newRow("page 2's foot row scrolls, a spin box beside") << TPlant::FootRowScrolls << "spin" << footCut;
    QTest::newRow("page 3 cuts a text") << TPlant::CutText << QString()
                                        << QStringLiteral("page “说明”/QWidget/QLabel: “符合以上条件的投注将被滤除” drawn at");
    QTest::newRow("page 3 puts a button out of reach") << TPlant::OutOfReach << QString()
                                                       << QStringLiteral("page “说明”/QWidget: QPushButton at 2000,10");
    QTest::newRow("the tab bar scrolls with the window")
        << TPlant::TabBarScrolls << QString()
        << QStringLiteral("tab bar of QTabWidget tabPages shows nothing when QScrollArea scbWindow scrolls to its end");
    QTest::newRow("the tab bar scrolls with a panel beside a list") << TPlant::InAPanel << QString() << QString();
}

void WindowFitCheckTest::aLaterPagesFaultIsFoundAndNamed()
{
    QFETCH(TPlant, plant);
    QFETCH(QString, beside);
    QFETCH(QString, fault);
    const std::unique_ptr<QDialog> window = BadWindow(plant, beside);
    QVERIFY(window);
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("tabPages"));
    const QStringList faults = WindowFitFaults(window.get());
    const QString all = faults.join(u'\n');
    if (fault.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(all));
    } else {
        QVERIFY2(all.contains(fault), qPrintable(all));
        // Nothing is laid to the first page, which fits.
        QVERIFY2(!all.contains(QStringLiteral("page “号码”")), qPrintable(all));
    }
    // The page shown before the check shows again.
    QCOMPARE(pages->currentIndex(), 0);
}

void WindowFitCheckTest::aWindowLeavesRoomForTheDesktopsFrame_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QStringList>("faults");
    // The title bar and borders measured on a desktop (42 and 5 px on 1024 × 600 at 96 dpi) leave
    // 1014 × 553; the 564 px a frame of 36 would leave is too many.
    QTest::newRow("as large as the frame leaves") << QRect(5, 42, 1014, 553) << QStringList();
    QTest::newRow("taller than the frame leaves")
        << QRect(4, 32, 1016, 564)
        << QStringList{QStringLiteral("opens at 1016 × 564"), QStringLiteral("frame -1,-10 1026×611 not on the screen")};
    QTest::newRow("small, its title bar above the screen")
        << QRect(100, 20, 400, 300) << QStringList{QStringLiteral("frame 95,-22 410×347 not on the screen")};
}

void WindowFitCheckTest::aWindowLeavesRoomForTheDesktopsFrame()
{
    QFETCH(QRect, geometry);
    QFETCH(QStringList, faults);
    QDialog window;
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.geometry(), geometry);
    QStringList found;
    for (const QString &fault : WindowFitFaults(&window))
        found << fault.section(QStringLiteral(" 0,0 1024×600"), 0, 0);
    QCOMPARE(found, faults);
}

VQM_SMALL_SCREEN_TEST_MAIN(WindowFitCheckTest)
#include "WindowFitCheckTest.moc"
