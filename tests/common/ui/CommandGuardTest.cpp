/*
 * Checks that commands and slots wired through the guard helpers, and event handlers under
 * TGuardedApplication, let no exception out. EAbort stays silent, a file error or std::exception
 * shows its text in a warning box, and any other thrown value shows a fixed text. In each case the
 * command or window keeps working. ScopedMessageBoxes records the boxes instead of showing them,
 * and an installed presenter receives only faults, not errors meant for the user. main makes a
 * TGuardedApplication in place of QTEST_MAIN's application, which
 * eventsThatRaiseLeaveTheProgramRunning depends on.
 */
#include "CommandGuard.h"
#include "FileIO.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <stdexcept>

namespace {

// A window whose slots fail the way a file or computation command does.
class TFailingWindow : public QWidget
{
public:
    // Both are updated before any throw, so a call that failed is recorded too.
    int calls = 0;
    QStringList seen;
    void Load(const QString &text)
    {
        ++calls;
        seen << text;
        // "坏" raises a file error and "停" an EAbort; any other text returns normally.
        if (text == QStringLiteral("坏"))
            throw FileIO::EFileError(QStringLiteral("读取文件 坏.txt 出错"));
        if (text == QStringLiteral("停"))
            throw EAbort();
    }
};

// Raises from its event handler, as a window whose handler fails would.
class TThrowingObject : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Only QEvent::User raises; every other event goes to QObject as usual.
        if (e->type() == QEvent::User)
            throw FileIO::EFileError(QStringLiteral("写入文件 x.chp 出错：设备上没有空间"));
        return QObject::event(e);
    }
};

} // namespace

class CommandGuardTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsAreEnabledAndRaiseNothing_data();
    void commandsAreEnabledAndRaiseNothing();
    void anInstalledPresenterSeesOnlyFaults();
    void commandsAreFoundByName();
    void eventsThatRaiseLeaveTheProgramRunning();
    void guardedSlotsWarnAndTheWindowGoesOn();
};

void CommandGuardTest::commandsAreEnabledAndRaiseNothing_data()
{
    // kind 0 throws nothing, 1 an EAbort, 2 a file error, 3 a std::runtime_error, 4 an int.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("runs") << 0 << QStringList();
    QTest::newRow("EAbort is silent") << 1 << QStringList();
    QTest::newRow("file error") << 2 << QStringList{QStringLiteral("无法创建文件 /x/p.chp：Permission denied")};
    QTest::newRow("other exception") << 3 << QStringList{QStringLiteral("投注结果序号超过上限或下限！")};
    QTest::newRow("not an exception class") << 4 << QStringList{QStringLiteral("程序发生未知错误。")};
}

void CommandGuardTest::commandsAreEnabledAndRaiseNothing()
{
    QFETCH(int, kind);
    QFETCH(QStringList, shown);
    ScopedMessageBoxes boxes;
    QWidget window;
    auto *action = new QAction(QStringLiteral("保存"), &window);
    action->setEnabled(false);
    int runs = 0;
    WireCommand(action, [&] {
        ++runs;
        switch (kind) {
        case 1: throw EAbort();
        case 2: throw FileIO::EFileError(QStringLiteral("无法创建文件 /x/p.chp：Permission denied"));
        case 3: throw std::runtime_error("投注结果序号超过上限或下限！");
        case 4: throw 42;
        default: break;
        }
    });
    // The action starts disabled; WireCommand enables it.
    QVERIFY(action->isEnabled());
    // Triggered twice to show the command still runs after a throw, so each expected text appears
    // twice.
    action->trigger();
    action->trigger();
    QCOMPARE(runs, 2);
    QStringList texts;
    for (const ScopedMessageBoxes::Shown &m : boxes.Messages()) {
        QCOMPARE(m.kind, TMsgKind::Warning);
        texts << m.text;
    }
    QStringList twice = shown + shown;
    QCOMPARE(texts, twice);
}

void CommandGuardTest::anInstalledPresenterSeesOnlyFaults()
{
    ScopedMessageBoxes boxes;
    QStringList presented;
    // Of the five calls, only the std::runtime_error reaches the presenter; the other texts go to
    // boxes, which Texts joins with "|".
    SetExceptionPresenter([&](std::exception_ptr e) { presented << ExceptionText(e); });
    RunGuarded([] { throw EAbort(); });
    RunGuarded([] { throw std::runtime_error("索引越界"); });
    RunGuarded([] { TShareFunc::ShowWarningAbort(QStringLiteral("对不起，请先进行投注操作！")); });
    // What the user asked cannot be done, or the system refused a file: the user is told, as by
    // the box of a command's own, and no error report is made of it.
    RunGuarded([] { throw EUserRequestError(QStringLiteral("开奖期号范围颠倒。")); });
    RunGuarded([] { throw FileIO::EFileError(QStringLiteral("写入文件 a.chp 出错：磁盘空间不足")); });
    // Cleared, so later tests get the default presenter.
    SetExceptionPresenter({});
    QCOMPARE(presented, QStringList{QStringLiteral("索引越界")});
    QCOMPARE(boxes.Texts(), QStringLiteral("对不起，请先进行投注操作！|开奖期号范围颠倒。|写入文件 a.chp 出错：磁盘空间不足"));
    QCOMPARE(boxes.Messages().last().kind, TMsgKind::Warning);
}

void CommandGuardTest::commandsAreFoundByName()
{
    ScopedMessageBoxes boxes;
    QWidget window;
    auto *action = new QAction(&window);
    action->setObjectName(QStringLiteral("actSaveChipSet"));
    bool ran = false;
    // WireCommand finds the action by its object name and returns it.
    QCOMPARE(WireCommand(&window, QStringLiteral("actSaveChipSet"), [&] { ran = true; }), action);
    action->trigger();
    QVERIFY(ran);
}

void CommandGuardTest::eventsThatRaiseLeaveTheProgramRunning()
{
    ScopedMessageBoxes boxes;
    TThrowingObject target;
    QEvent sent(QEvent::User);
    // The handler threw, so sendEvent reports false instead of ending the run.
    QVERIFY(!QCoreApplication::sendEvent(&target, &sent));
    // The posted event raises again when processed, and the timer's EAbort shows nothing, so the
    // two boxes come from the two User events.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    bool timerRan = false;
    QTimer::singleShot(0, &target, [&] {
        timerRan = true;
        throw EAbort();
    });
    QCoreApplication::processEvents();
    QTRY_VERIFY(timerRan);
    QCOMPARE(boxes.Messages().size(), 2);
    QCOMPARE(boxes.LastText(), QStringLiteral("写入文件 x.chp 出错：设备上没有空间"));
}

void CommandGuardTest::guardedSlotsWarnAndTheWindowGoesOn()
{
    ScopedMessageBoxes boxes;
    TFailingWindow window;
    auto *button = new QPushButton(&window);
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("好"), QStringLiteral("坏"), QStringLiteral("停")});
    // A member slot taking the signal's argument, and a lambda that takes fewer than the signal gives.
    ConnectGuarded(combo, &QComboBox::currentTextChanged, &window, &TFailingWindow::Load);
    ConnectGuarded(button, &QPushButton::clicked, &window, [&window] { window.Load(QStringLiteral("坏")); });
    window.show();

    combo->setCurrentIndex(1);
    QCOMPARE(boxes.Messages().size(), 1);
    QCOMPARE(boxes.Messages().front().kind, TMsgKind::Warning);
    QCOMPARE(boxes.LastText(), QStringLiteral("读取文件 坏.txt 出错"));
    combo->setCurrentIndex(2);
    QCOMPARE(boxes.Messages().size(), 1); // EAbort is silent
    button->click();
    QCOMPARE(boxes.Messages().size(), 2);
    combo->setCurrentIndex(0);
    QCOMPARE(boxes.Messages().size(), 2);

    QCOMPARE(window.seen, (QStringList{QStringLiteral("坏"), QStringLiteral("停"), QStringLiteral("坏"), QStringLiteral("好")}));
    QCOMPARE(window.calls, 4);
    QVERIFY(window.isVisible());
}

int main(int argc, char **argv)
{
    TGuardedApplication app(argc, argv);
    CommandGuardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandGuardTest.moc"
