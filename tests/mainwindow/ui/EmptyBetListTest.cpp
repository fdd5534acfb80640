// Every command of the main window that may touch the bets, run on a list that holds none: a new
// session's work files (empty files), after "新建投注方案", after "全部清除", after a filter run
// that kept no bet and after "选择彩票" of a lottery without bets (the bets of the one before kept
// for it). The commands come from the window itself (its menus, their submenus, its
// popups and the buttons of its panels), and so do the buttons of the windows they open, so a new
// command is checked without a row of its own. Each works on no bets or says there are none; none
// calls the list damaged, shows one of the program's work files, ends in the exception dialog or
// leaves a window waiting, and no bet appears or leaves the program.

#include "AppGlobals.h"
#include "CommandGuard.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FixtureDraws.h"
#include "MainForm.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "ProgressForm.h"
#include "ResultPrintForm.h"
#include "ScopedExceptionDialog.h"
#include "Session.h"
#include "StatForm.h"
#include "TestPart.h"
#include "TestSupport.h"
#include "frmFltValidate.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_ShareFunc.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kNoBets = QStringLiteral("对不起，投注结果为空，请先进行投注操作！");
const QString kDeleteAllFiles =
    QStringLiteral("确实要删除列表中的全部文件吗？\r\n备注：这些文件只是从列表中删除，不会被从硬盘删除！");
const QString kNoTypedBet = QStringLiteral("对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果，"
                                           "每个号码以空格隔开，例如：\r\n● 01 03 06 11 15\r\n● 01 03 06 11 15 16 26");

// How the list came to hold no bets.
enum class Empty { NewSession, NewPlan, Cleared, FilterKeptNone, OtherLottery };

const std::pair<Empty, const char *> kStates[] = {{Empty::NewSession, "new session"},
                                                  {Empty::NewPlan, "after 新建投注方案"},
                                                  {Empty::Cleared, "after 全部清除"},
                                                  {Empty::FilterKeptNone, "after a filter run that kept none"},
                                                  {Empty::OtherLottery, "after 选择彩票 of a lottery without bets"}};

// --- What the table knows of each command --------------------------------------------------------

// What a command says on a list without bets. A command is known by its key: its caption as the
// menu or button shows it (without its "&" key and a trailing " >>"), and for a button of a
// window a command opens, the window's title, " ▸ " and the button's caption. A command the table
// does not know must say nothing: it works on no bets.
struct TAnswer {
    QString said; // empty: nothing, it works on no bets
    // It reads the bets the last filter run removed, which a run that kept none holds: then it
    // works on them, says OnRemoved and may bring them back.
    bool readsRemoved = false;
    QString onRemoved;
    // A window it opens beside the command's own (a file dialog, a report), closed as it comes up.
    QString opens;

    TAnswer(QString said = QString(), bool readsRemoved = false, QString onRemoved = QString(), QString opens = QString())
        : said(std::move(said)), readsRemoved(readsRemoved), onRemoved(std::move(onRemoved)), opens(std::move(opens))
    {
    }
};

const QHash<QString, TAnswer> &Answers()
{
    static const QHash<QString, TAnswer> answers = {
        // The file menu.
        {QStringLiteral("保存投注结果"), {kNoBets}},
        // The bet and filter menu, panel ①, panel ② and its popup.
        {QStringLiteral("投注"), {QStringLiteral("对不起，投注复式错误！")}}, // no number picked
        {QStringLiteral("过滤"), {QStringLiteral("对不起，请先进行投注操作！")}},
        {QStringLiteral("过滤恢复"), {QString(), true}},
        {QStringLiteral("清空过滤条件"), {QStringLiteral("您确实要清空当前过滤设置么?")}},
        {QStringLiteral("过滤前校验"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("被滤除注校验"), {QStringLiteral("过滤结果为空，请先进行投注和过滤操作！"), true}},
        // The windows of panel ②'s commands.
        {QStringLiteral("过滤校验 ▸ 过滤前校验 ▸ 开始校验"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("过滤校验 ▸ 被滤除注校验 ▸ 开始校验"), {QStringLiteral("过滤结果为空，请先进行投注和过滤操作！"), true}},
        {QStringLiteral("过滤校验 ▸ 历史"), {QString(), false, QString(), QStringLiteral("彩票数据维护")}},
        {QStringLiteral("批量过滤 ▸ 批量过滤"), {kNoBets}},
        {QStringLiteral("批量过滤 ▸ 过滤校验"), {kNoBets}},
        {QStringLiteral("批量过滤 ▸ 全部删除"), {kDeleteAllFiles}},
        {QStringLiteral("批量批量方案过滤 ▸ 批量过滤"), {kNoBets}},
        {QStringLiteral("批量批量方案过滤 ▸ 过滤校验"), {kNoBets}},
        {QStringLiteral("批量批量方案过滤 ▸ 全部删除"), {kDeleteAllFiles}},
        {QStringLiteral("过滤回收 ▸ 回 收"), {QStringLiteral("对不起，请先选择您想回收的投注！")}},
        {QStringLiteral("过滤插件管理器 ▸ 添加"), {QString(), false, QString(), QStringLiteral("Open")}},
        // The result menu, panel ③ and its popup.
        {QStringLiteral("打印"), {kNoBets}},
        {QStringLiteral("提取尾数"), {kNoBets}},
        {QStringLiteral("中N保N-1缩水"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("中N保N-2缩水"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("中N保N-3缩水"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("添加投注"), {kNoBets}},
        {QStringLiteral("投注结果还原"), {kNoBets}},
        {QStringLiteral("结果分布统计"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        // The windows of panel ③'s commands.
        {QStringLiteral("投注结果打印 ▸ 输出为文本"), {kNoBets}},
        {QStringLiteral("投注结果打印 ▸ 输出到Excel"), {kNoBets}},
        {QStringLiteral("投注结果打印 ▸ 输出到多个文件"), {kNoBets}},
        {QStringLiteral("投注结果打印 ▸ 输出到彩票机"), {kNoBets}},
        {QStringLiteral("合并投注 ▸ 投注结果"), {QStringLiteral("对不起，当前投注结果为空！")}},
        {QStringLiteral("合并投注 ▸ 合并投注"), {QStringLiteral("当前投注结果小于2注，无法进行合并处理！")}},
        {QStringLiteral("随机选注 ▸ 开始选注"), {kNoBets}},
        {QStringLiteral("中奖查询 ▸ 中奖查询"), {QStringLiteral("对不起，请先进行投注操作！")}},
        {QStringLiteral("中奖查询 ▸ 保存结果"), {QStringLiteral("对不起，查询结果为空！")}},
        {QStringLiteral("中奖查询 ▸ 历史记录"), {QString(), false, QString(), QStringLiteral("彩票数据维护")}},
        {QStringLiteral("投注结果统计 ▸ 统计"), {kNoBets}},
        {QStringLiteral("投注结果分布 ▸ 刷新"), {QStringLiteral("投注结果为空，请先进行投注操作！")}},
        {QStringLiteral("类162注校验选注 ▸ 开始校验选注"), {QStringLiteral("处理后总投注数为：0注")}},
        {QStringLiteral("类162注校验选注 ▸ 模拟过滤"), {kNoTypedBet}}, // no bet typed yet
    };
    return answers;
}

// Windows their command opens only over bets; their buttons are checked on none all the same, the
// window opened as the command opens it.
const QHash<QString, std::function<void(TfrmMain &)>> &OpenedOverBetsOnly()
{
    static const QHash<QString, std::function<void(TfrmMain &)>> openers = {
        {QStringLiteral("打印"), [](TfrmMain &w) { TfrmResultPrint(&w).exec(); }},
    };
    return openers;
}

// --- The commands, as the window offers them ---------------------------------------------------

// Places whose commands have nothing to do with the bets: the menus 在线升级, 数据图表, 系统 and
// 使用帮助, the toolbar and the menu bar's own item. A command is passed over only when every place
// offering it is one of these; 退出 is passed over too, it ends the program.
const QSet<QString> kPlacesWithoutBets = {QStringLiteral("mnuUpdate"), QStringLiteral("mnuData"),
                                          QStringLiteral("mnuSystem"), QStringLiteral("mnuHelp"),
                                          QStringLiteral("tlbMain"), QStringLiteral("menuBar")};
const QString kExit = QStringLiteral("actFileExit");
// Between a window's title, a tab's caption and a button's caption in a key.
const QString kStep = QStringLiteral(" ▸ ");

QString KeyOfCaption(QString caption)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&(?=.)"));
    caption.remove(accelerator);
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1String(" >>")))
        caption.chop(3);
    return caption.trimmed();
}

// A command of the main window: an action, or a button of a panel, found again by its object name
// in each new window.
struct TWalked {
    QString key;
    QString object;
    bool button = false;
};

void AddPlaces(QMenu *menu, const QString &place, QHash<QAction *, QSet<QString>> &places, QList<QAction *> &order)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            AddPlaces(action->menu(), place, places, order);
            continue;
        }
        if (!places.contains(action))
            order << action;
        places[action] << place;
    }
}

// Every command of the window that may touch the bets: the items of its menus and popups (their
// submenus too), its toolbar's, its own keys, and the push buttons of its three panels (those of
// the bet settings and the filter rows are settings, not commands).
QList<TWalked> WalkCommands(TfrmMain &w)
{
    QHash<QAction *, QSet<QString>> places;
    QList<QAction *> order;
    for (QAction *item : w.menuBar()->actions()) {
        if (QMenu *menu = item->menu())
            AddPlaces(menu, menu->objectName(), places, order);
        else if (!item->isSeparator()) {
            order << item;
            places[item] << QStringLiteral("menuBar");
        }
    }
    for (QMenu *popup : w.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        AddPlaces(popup, popup->objectName(), places, order);
    for (QToolBar *bar : w.findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            if (!places.contains(action))
                order << action;
            places[action] << bar->objectName();
        }
    }
    for (QAction *action : w.actions()) {
        if (!places.contains(action))
            order << action;
        places[action] << w.objectName();
    }

    QList<TWalked> commands;
    for (QAction *action : order) {
        if (action->objectName() == kExit || places.value(action).subtract(kPlacesWithoutBets).isEmpty())
            continue;
        commands.append({KeyOfCaption(action->text()), action->objectName(), false});
    }
    QWidget *central = w.centralWidget();
    for (QFrame *panel : central->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
        for (QPushButton *button : panel->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!button->menu())
                commands.append({KeyOfCaption(button->text()), button->objectName(), true});
        }
    }
    return commands;
}

// --- The windows a command opens -----------------------------------------------------------------

// A part of another control (a tab bar's arrows, a table's corner, a box's button) is none of the
// window's commands.
bool PartOfAControl(const QAbstractButton *button)
{
    if (button->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QObject *parent = button->parent();
    return qobject_cast<const QTabBar *>(parent) || qobject_cast<const QAbstractItemView *>(parent) ||
           qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QLineEdit *>(parent) ||
           qobject_cast<const QComboBox *>(parent);
}

// The window's own buttons a user can come to: push and tool buttons that are no box to tick,
// drop no menu and are not hidden (on a page of a tab or stack, which the user can turn to).
QList<QAbstractButton *> ButtonsOf(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button) || PartOfAControl(button))
            continue;
        if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
            continue;
        if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu())
            continue;
        bool reachable = true;
        for (QWidget *w = button; w && w != window; w = w->parentWidget()) {
            const bool page = qobject_cast<QStackedWidget *>(w->parentWidget()) != nullptr;
            if (w->isHidden() && !page)
                reachable = false;
        }
        if (reachable)
            buttons << button;
    }
    return buttons;
}

// The page of a tab or stack that holds Button, innermost first: the tab's text, or the page's
// number in a stack without tabs; empty when no page holds it.
QString PageOf(const QAbstractButton *button, const QWidget *window)
{
    for (const QWidget *w = button; w && w != window; w = w->parentWidget()) {
        auto *stack = qobject_cast<const QStackedWidget *>(w->parentWidget());
        if (!stack || stack->indexOf(w) < 0)
            continue;
        if (auto *tabs = qobject_cast<const QTabWidget *>(stack->parentWidget()))
            return KeyOfCaption(tabs->tabText(tabs->indexOf(const_cast<QWidget *>(w))));
        return QString::number(stack->indexOf(w) + 1);
    }
    return QString();
}

// The window's buttons with their keys: "title ▸ caption", with the page between where captions
// repeat on several pages.
QList<std::pair<QAbstractButton *, QString>> KeyedButtons(QWidget *window)
{
    QList<std::pair<QAbstractButton *, QString>> keyed;
    QHash<QString, int> uses;
    for (QAbstractButton *button : ButtonsOf(window)) {
        const QString caption = KeyOfCaption(button->text());
        keyed.append({button, caption.isEmpty() ? button->objectName() : caption});
        ++uses[keyed.last().second];
    }
    for (auto &[button, key] : keyed) {
        const QString page = PageOf(button, window);
        key = window->windowTitle() + kStep + (uses.value(key) > 1 && !page.isEmpty() ? page + kStep + key : key);
    }
    return keyed;
}

struct TWindowSeen {
    QString title;
    QStringList buttons; // their keys, in the window's order
};

// The windows of the draw statistics chart the draws, not the bets: their buttons are passed over.
TWindowSeen Seen(QWidget *window)
{
    TWindowSeen seen{window->windowTitle(), {}};
    if (!qobject_cast<TfrmStat *>(window)) {
        for (const auto &[button, key] : KeyedButtons(window))
            seen.buttons << key;
    }
    return seen;
}

// Clicks the button of Key in Window, turning every tab or stack on the way to its page first as a
// user would; false when it is disabled there (or gone).
bool Click(QWidget *window, const QString &key)
{
    for (const auto &[button, buttonKey] : KeyedButtons(window)) {
        if (buttonKey != key)
            continue;
        for (QWidget *w = button; w && w != window; w = w->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()); stack && stack->indexOf(w) >= 0)
                stack->setCurrentWidget(w);
        }
        if (!button->isEnabled())
            return false;
        button->click();
        return true;
    }
    return false;
}

// Answers every modal window at once. The first one the command opens is handed to First, which
// closes it; any other is closed as it comes up and its title kept. The progress window is left
// to the work it shows.
class TWindowAnswerer
{
public:
    explicit TWindowAnswerer(std::function<void(QDialog *)> first)
        : m_first(std::move(first))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(5);
    }
    const QStringList &Others() const { return m_others; }
    // From now on every window is closed as it comes up.
    void NoFirst() { m_first = nullptr; }

private:
    void Look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || qobject_cast<TfrmProgress *>(modal) || modal == m_handed)
            return;
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (m_first && !m_firstSeen && dialog) {
            // Handed on from a timer of its own, so that this one goes on answering what the
            // first window opens.
            m_firstSeen = true;
            m_handed = dialog;
            QTimer::singleShot(0, dialog, [first = m_first, dialog] {
                if (dialog->isVisible())
                    first(dialog);
            });
            return;
        }
        m_others << (modal->windowTitle().isEmpty() ? modal->objectName() : modal->windowTitle());
        if (dialog)
            dialog->reject();
        else
            modal->close();
    }

    std::function<void(QDialog *)> m_first;
    bool m_firstSeen = false;
    QPointer<QWidget> m_handed;
    QStringList m_others;
    QTimer m_timer;
};

// The top-level windows shown now, the main window's own menus aside.
QSet<QWidget *> ShownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<QMenu *>(w))
            shown << w;
    }
    return shown;
}

QStringList g_slipLines; // what the slip printer was handed

} // namespace

class EmptyBetListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aCommandOnNoBetsSaysSoOrWorksOnNone_data();
    void aCommandOnNoBetsSaysSoOrWorksOnNone();
    void aForgottenCommandFailsTheCheck_data();
    void aForgottenCommandFailsTheCheck();

private:
    std::unique_ptr<TfrmMain> WindowWithNoBets(Empty how);
    // The faults of Command and of the buttons of the windows it opens, in State; each run in a
    // window of its own.
    QStringList CheckCommand(const TWalked &command, Empty state);
    // One run of Command in a new window in State: Button, when given, clicked in the window the
    // command opens. Its faults; Opened gets the windows the command opened.
    QStringList Run(const TWalked &command, Empty state, const QString &button, QList<TWindowSeen> *opened);
    // What is wrong with what the run of Name did: the boxes it showed, the exceptions that reached
    // the dialog, the further windows it opened, the bets it left.
    QStringList Faults(const QString &name, Empty state, const QStringList &exceptions, const QStringList &others) const;

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
    // Adds a command of the test's own to each new window.
    std::function<void(TfrmMain &)> m_extend;
    // The windows whose buttons ran already in this state: the first command that opens a window
    // checks them.
    QSet<QString> m_windowsChecked[std::size(kStates)];
    // The commands and buttons that ran, and how many of the part's rows did.
    QSet<QString> m_met;
    int m_rowsMade = 0;
    int m_rowsRun = 0;
};

void EmptyBetListTest::initTestCase()
{
    RegisterConditionFilters();
    QCOMPARE(AddFixtureDraws(), QString());
    // The page templates of the statistics windows, as installed.
    QVERIFY(QDir().mkpath(m_folders.ProgramFile(QStringLiteral("Soft"))));
    for (const char *page : {"StatMod.htm", "StatMod2.htm"})
        QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/") + QLatin1String(page),
                            m_folders.ProgramFile(QStringLiteral("Soft/") + QLatin1String(page))));
}

// Once every row of the part ran, an answer that no command or button took is left from one that
// is gone or renamed.
void EmptyBetListTest::cleanupTestCase()
{
    if (m_rowsMade == 0 || m_rowsRun != m_rowsMade)
        return;
    QStringList unmet;
    for (auto answer = Answers().begin(); answer != Answers().end(); ++answer) {
        if (!m_met.contains(answer.key()))
            unmet << answer.key();
    }
    unmet.sort();
    QVERIFY2(unmet.isEmpty(), qPrintable(QStringLiteral("answers of no command: ") + unmet.join(QStringLiteral(", "))));
}

void EmptyBetListTest::init()
{
    ResetAppSession();
    QFile::remove(m_folders.IniFile());
    LoadProgramSettings();
    g_slipLines = {QStringLiteral("not called")};
    TfrmPrintBase::SetSlipPrinter([](const QString &, const QString &, const QString &lines) { g_slipLines = {lines}; });
    // Nothing opens on the desktop, no file or folder is chosen and no printer is asked for.
    TShareFunc::SetUrlOpener([](const QString &) { return true; });
    TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) { return QString(); });
    TfrmFileBase::SetFolderChooser([](const QString &, const QString &) { return QString(); });
    TfrmFltValidateBase::SetPrinterSetup([](QPrinter &, QWidget *) { return false; });
    TfrmFltValidateBase::SetPreviewRunner([](QWidget *, const std::function<void(QPrinter *)> &) { return true; });
    TfrmStat::SetPrinterSetup([](QPrinter &, bool, QWidget *) { return false; });
}

void EmptyBetListTest::cleanup()
{
    TfrmPrintBase::SetSlipPrinter({});
    TShareFunc::SetUrlOpener({});
    TfrmFileBase::SetFileChooser({});
    TfrmFileBase::SetFolderChooser({});
    TfrmFltValidateBase::SetPrinterSetup({});
    TfrmFltValidateBase::SetPreviewRunner({});
    TfrmStat::SetPrinterSetup({});
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    m_boxes.Clear();
    m_extend = nullptr;
}

std::unique_ptr<TfrmMain> EmptyBetListTest::WindowWithNoBets(Empty how)
{
    auto w = std::make_unique<TfrmMain>();
    if (m_extend)
        m_extend(*w);
    w->show();
    // A ticked filter, so that a validation comes to the bets: 奇号个数 3-4, or seven, which none
    // of 01..12 (six odd numbers) has.
    const auto tickOddCount = [&w](const QString &count) {
        Child<QCheckBox>(w.get(), "chkComm1")->setChecked(true);
        Child<QComboBox>(w.get(), "cbxMin1")->setCurrentText(count.left(1));
        Child<QComboBox>(w.get(), "cbxMax1")->setCurrentText(count.right(1));
    };
    switch (how) {
    case Empty::NewSession:
        break;
    case Empty::NewPlan:
        w->Action(QStringLiteral("actFileNew"))->trigger();
        break;
    case Empty::Cleared:
        if (!BetAll12(w.get()))
            return nullptr;
        w->Action(QStringLiteral("actResultClear"))->trigger();
        break;
    case Empty::FilterKeptNone:
        if (!BetAll12(w.get()))
            return nullptr;
        tickOddCount(QStringLiteral("7-7"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        if (BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]) != 0 ||
            BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]) != 792)
            return nullptr;
        break;
    case Empty::OtherLottery:
        // 七乐彩's bets and the bets its filter run removed stay with it.
        if (!BetAll12(w.get()))
            return nullptr;
        tickOddCount(QStringLiteral("3-4"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        if (!w->SwitchLottery(2))
            return nullptr;
        break;
    }
    if (how != Empty::FilterKeptNone)
        tickOddCount(QStringLiteral("3-4"));
    m_boxes.Clear();
    return w;
}

QStringList EmptyBetListTest::Run(const TWalked &command, Empty state, const QString &button,
                                  QList<TWindowSeen> *opened)
{
    const QString name = button.isEmpty() ? command.key : button;
    auto w = WindowWithNoBets(state);
    if (!w)
        return {name + QStringLiteral(": the list could not be emptied")};
    g_slipLines = {QStringLiteral("not called")};
    const QSet<QWidget *> before = ShownWindows();
    const auto opener = OpenedOverBetsOnly().find(command.key);
    // Over no bets the command opens no window: its opener stands in for it.
    const bool byOpener = !button.isEmpty() && opener != OpenedOverBetsOnly().end();

    QStringList faults;
    bool clicked = false;
    bool buttonWindowSeen = false;
    // A window the command opened: kept, and the button clicked when it is the button's window.
    const auto meet = [&](QWidget *window) {
        if (opened)
            opened->append(Seen(window));
        if (button.isEmpty() || window->windowTitle() != button.section(kStep, 0, 0))
            return;
        // What the command said as it opened the window is its own run's.
        m_boxes.Clear();
        buttonWindowSeen = true;
        clicked = Click(window, button);
    };
    QStringList others;
    ScopedExceptionDialog exceptions;
    {
        TWindowAnswerer answerer([&meet](QDialog *window) {
            meet(window);
            window->reject();
        });
        if (byOpener) {
            opener.value()(*w);
        } else if (command.button) {
            Child<QPushButton>(w.get(), qPrintable(command.object))->click();
        } else if (QAction *action = w->findChild<QAction *>(command.object)) {
            action->trigger();
        } else {
            return {name + QStringLiteral(": the window has no command ") + command.object};
        }
        answerer.NoFirst();
        // Windows that stay open beside the main window once the command returns.
        for (QWidget *window : ShownWindows() - before) {
            if (window == w.get())
                continue;
            meet(window);
            window->close();
        }
        QCoreApplication::processEvents();
        if (QWidget *left = QApplication::activeModalWidget())
            faults << name + QStringLiteral(": leaves the window “%1” waiting").arg(left->windowTitle());
        others = answerer.Others();
    }
    if (!button.isEmpty() && !buttonWindowSeen)
        faults << name + QStringLiteral(": its window did not open");
    if (!button.isEmpty() && !clicked)
        return faults; // disabled here: nothing a user could do
    m_met << name;
    faults << Faults(name, state, exceptions.Messages(), others);
    m_boxes.Clear();
    return faults;
}

QStringList EmptyBetListTest::Faults(const QString &name, Empty state, const QStringList &exceptions,
                                     const QStringList &others) const
{
    QStringList faults;
    for (const QString &message : exceptions)
        faults << name + QStringLiteral(": ends in the exception dialog: ") + message;
    const QString workFolder = WindowsTempDir();
    for (const ScopedMessageBoxes::Shown &box : m_boxes.Messages()) {
        if (box.text.contains(QStringLiteral("损坏")))
            faults << name + QStringLiteral(": calls the list damaged: ") + box.text;
        if (box.text.contains(workFolder))
            faults << name + QStringLiteral(": names a work file: ") + box.text;
    }
    const auto answer = Answers().find(name);
    const bool known = answer != Answers().end();
    const bool onRemoved = known && answer->readsRemoved && state == Empty::FilterKeptNone;
    const QString said = m_boxes.Texts();
    const QString expected = !known ? QString() : onRemoved ? answer->onRemoved : answer->said;
    if (!known && !said.isEmpty())
        faults << name + QStringLiteral(": says “%1”, which the table does not know: add its answer under “%2”")
                             .arg(said, name);
    else if (said != expected)
        faults << name + QStringLiteral(": says “%1”, not “%2”").arg(said, expected);
    for (const QString &other : others) {
        if (!known || other != answer->opens)
            faults << name + QStringLiteral(": opens the window “%1”, which the table does not know").arg(other);
    }
    // No bet came from nowhere, and none left the program.
    const int bets = TChipResult::ReadRecordCount(AppSession().WorkFiles[wfCurTZ]);
    if (!onRemoved && bets != 0)
        faults << name + QStringLiteral(": %1 bets appeared").arg(bets);
    if (g_slipLines != QStringList{QStringLiteral("not called")} && g_slipLines != QStringList{QString()})
        faults << name + QStringLiteral(": handed the slip printer “%1”").arg(g_slipLines.join(QString()));
    return faults;
}

QStringList EmptyBetListTest::CheckCommand(const TWalked &command, Empty state)
{
    QList<TWindowSeen> opened;
    QStringList faults = Run(command, state, QString(), &opened);
    if (opened.isEmpty() && OpenedOverBetsOnly().contains(command.key)) {
        auto w = WindowWithNoBets(state);
        if (!w)
            return faults;
        TWindowAnswerer answerer([&opened](QDialog *window) {
            opened.append(Seen(window));
            window->reject();
        });
        OpenedOverBetsOnly().value(command.key)(*w);
    }
    QSet<QString> &checked = m_windowsChecked[size_t(state)];
    for (const TWindowSeen &window : opened) {
        if (checked.contains(window.title))
            continue;
        checked << window.title;
        for (const QString &button : window.buttons)
            faults << Run(command, state, button, nullptr);
    }
    return faults;
}

void EmptyBetListTest::aCommandOnNoBetsSaysSoOrWorksOnNone_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("button");
    QTest::addColumn<int>("how");
    init();
    QList<TWalked> commands;
    {
        auto w = WindowWithNoBets(Empty::NewSession);
        QVERIFY(w);
        commands = WalkCommands(*w);
    }
    cleanup();
    for (const auto &[how, state] : kStates) {
        if (!InTestPart(int(how)))
            continue;
        for (const TWalked &c : commands)
            QTest::addRow("%s [%s], %s", qPrintable(c.key), qPrintable(c.object), state)
                << c.key << c.object << c.button << int(how);
        m_rowsMade += int(commands.size());
    }
}

void EmptyBetListTest::aCommandOnNoBetsSaysSoOrWorksOnNone()
{
    QFETCH(QString, key);
    QFETCH(QString, object);
    QFETCH(bool, button);
    QFETCH(int, how);
    ++m_rowsRun;
    const QStringList faults = CheckCommand({key, object, button}, Empty(how));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A command added to the result menu that reads the bets without asking whether there are any is
// found by the walk, and the check fails for it with its name and what it did.
void EmptyBetListTest::aForgottenCommandFailsTheCheck_data()
{
    QTest::addColumn<std::function<void()>>("reads");
    QTest::addColumn<QString>("fault");
    const auto current = [] { return AppSession().WorkFiles[wfCurTZ]; };
    QTest::newRow("tells the count it read") << std::function<void()>([current] {
        TShareFunc::ShowInfo(QStringLiteral("共 %1 注").arg(TChipResult::ReadRecordCount(current())));
    }) << QStringLiteral("统计注数: says “共 0 注”, which the table does not know: add its answer under “统计注数”");
    QTest::newRow("names the bet file it found empty") << std::function<void()>([current] {
        TShareFunc::ShowWarning(QStringLiteral("投注文件 %1 已损坏：没有投注").arg(current()));
    }) << QStringLiteral("统计注数: calls the list damaged");
    QTest::newRow("writes a bet of its own") << std::function<void()>([current] {
        TChipResult::WriteBinaryList(current(), {QStringLiteral("01 02 03 04 05 06 07")}, AppSession().Lottery);
    }) << QStringLiteral("统计注数: 1 bets appeared");
    QTest::newRow("fails on the empty list") << std::function<void()>([] {
        throw std::logic_error("no first bet");
    }) << QStringLiteral("统计注数: ends in the exception dialog");
    QTest::newRow("asks first, and works on none") << std::function<void()>([current] {
        if (!TChipResult::ResultExists(AppSession(), false))
            return;
        TShareFunc::ShowInfo(QStringLiteral("共 %1 注").arg(TChipResult::ReadRecordCount(current())));
    }) << QString();
}

void EmptyBetListTest::aForgottenCommandFailsTheCheck()
{
    if (!FirstTestPart())
        QSKIP("run by the first part");
    QFETCH(std::function<void()>, reads);
    QFETCH(QString, fault);
    m_extend = [reads](TfrmMain &w) {
        auto *action = new QAction(QStringLiteral("统计注数"), &w);
        action->setObjectName(QStringLiteral("actCountBets"));
        WireCommand(action, reads);
        w.findChild<QMenu *>(QStringLiteral("mnuResult"))->addAction(action);
    };
    std::optional<TWalked> command;
    {
        auto w = WindowWithNoBets(Empty::Cleared);
        QVERIFY(w);
        for (const TWalked &c : WalkCommands(*w)) {
            if (c.object == QLatin1String("actCountBets"))
                command = c;
        }
    }
    QVERIFY2(command, "the walk passed over the new command");
    const QString faults = CheckCommand(*command, Empty::Cleared).join(u'\n');
    if (fault.isEmpty())
        QCOMPARE(faults, QString());
    else
        QVERIFY2(faults.contains(fault), qPrintable(faults));
}

QTEST_MAIN(EmptyBetListTest)
#include "EmptyBetListTest.moc"
