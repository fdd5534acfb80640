// Every command of the main window that may touch the bets, run on a list that holds none: a new
// session's work files (empty files), after "新建投注方案", after "全部清除", after a filter run
// that kept no bet and after "选择彩票" of a lottery without bets (the bets of the one before kept
// for it). The commands come from the window itself (its menus, their submenus, its
// popups and the buttons of its panels), and so do the buttons of the windows they open, so a new
// command is checked without a row of its own. Each works on no bets or says there are none; none
// calls the list damaged, shows one of the program's work files, ends in the exception dialog or
// leaves a window waiting, and no bet appears or leaves the program.
//
// Then every command again on bets: a filter run's kept and removed bets with compound records
// among them, and the bets of a lottery chosen after one with bets of its own. Each run there is
// held against a run on the same bets as single bets, and on the same bets with no other lottery's
// beside them: what it says, writes and shows, and the bets it leaves, must be the same, so that a
// command that counts a compound record as one bet, or reads another lottery's bets, fails. Both
// runs start from the same settings of the account, so a command may remember a value between runs.
//
// After every command the program folder is as it was, byte for byte and mode for mode: a command
// keeps its settings and files in the account's folders, never in the program folder; and nothing
// there is open to the group or to others.

#include "AppGlobals.h"
#include "AppPath.h"
#include "CommandGuard.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "MainForm.h"
#include "MainWindowTestSupport.h"
#include "PageView.h"
#include "ModalDialogs.h"
#include "ProgressForm.h"
#include "RandSelectForm.h"
#include "ResultPrintForm.h"
#include "ScopedExceptionDialog.h"
#include "Session.h"
#include "SingleBetReader.h"
#include "SingleBets.h"
#include "StatForm.h"
#include "TestPart.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "frmFltValidate.h"
#include "BetTextFile.h"
#include "unt_IniFile.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_ShareFunc.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kNoBets = QStringLiteral("对不起，投注结果为空，请先进行投注操作！");
const QString kDeleteAllFiles =
    QStringLiteral("确实要删除列表中的全部文件吗？\r\n备注：这些文件只是从列表中删除，不会被从硬盘删除！");
const QString kNoTypedBet = QStringLiteral("对不起，所设置的投注结果错误，请重新设置！\r\n\r\n请按数字格式输入一个单式投注结果，"
                                           "每个号码以空格隔开，例如：\r\n● 01 03 06 11 15\r\n● 01 03 06 11 15 16 26");

// How the list came to hold no bets, or which bets it holds.
enum class State { NewSession, NewPlan, Cleared, FilterKeptNone, OtherLottery, Compounds, Switched };

const std::pair<State, const char *> kStates[] = {{State::NewSession, "new session"},
                                                  {State::NewPlan, "after 新建投注方案"},
                                                  {State::Cleared, "after 全部清除"},
                                                  {State::FilterKeptNone, "after a filter run that kept none"},
                                                  {State::OtherLottery, "after 选择彩票 of a lottery without bets"},
                                                  {State::Compounds, "over compound records"},
                                                  {State::Switched, "after 选择彩票 from a lottery with bets"}};

// The states whose list holds bets: each run there is held against its twin, the same bets as
// single bets (Compounds) or without the bets of the lottery chosen before (Switched).
bool HoldsBets(State state)
{
    return state == State::Compounds || state == State::Switched;
}

// 七乐彩's bets of the state over compound records: single bets, and records of 8 and 9 numbers.
const QStringList kQlcBets = {"01 02 03 04 05 06 07", "01 03 05 07 09 11 13", "02 04 06 08 10 12 14",
                              "03 06 09 12 15 18 21 24", "05 06 07 08 09 10 11", "10 11 12 13 14 15 16 17 18"};
// 22选5's bets after the lottery switch: single bets, and records of 6 and 7 numbers.
const QStringList k22Bets = {"01 02 03 04 05", "02 04 06 08 10", "01 03 05 07 09 11", "11 12 13 14 15",
                             "13 15 17 19 20 21 22"};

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

// Commands that show or write the records as they stand, a compound record as it is (what the
// grid shows, as "打印" and "输出为文本" hand it on; GridBetsTest holds those against the grid): over
// compound records their output is not that of the same bets as single bets. Each with what it
// shows so.
const QHash<QString, QString> &RecordsAsTheyAre()
{
    static const QHash<QString, QString> commands = {
        {QStringLiteral("保存投注结果"), QStringLiteral("the saved bet file")},
        {QStringLiteral("投注结果打印 ▸ 输出为文本"), QStringLiteral("the report, compound records listed apart")},
        {QStringLiteral("投注结果打印 ▸ 输出到Excel"), QStringLiteral("the worksheet, compound records listed apart")},
        {QStringLiteral("投注结果打印 ▸ 打印投注单"), QStringLiteral("the lines handed to the printing library")},
        {QStringLiteral("合并投注 ▸ 投注结果"), QStringLiteral("the list of the files' bets to merge")},
    };
    return commands;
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
QString g_fileAtStart;   // the current bet file as the window was made

// What a run over bets did, held against its twin's.
struct TRunSeen {
    QString said;
    QStringList exceptions;
    QStringList others;
    QStringList windows; // what the windows it opened show
    QStringList files;   // what it wrote where the user chose a file or folder
    QString slip;
    QStringList bets;    // the single bets of the current bets, then of the removed ones, each sorted
};

// A time of day written into a page or a file: no figure of the bets.
QString WithoutTimes(QString text)
{
    static const QRegularExpression time(QStringLiteral("\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2})?"));
    return text.replace(time, QStringLiteral("<time>"));
}

// What a window shows: the texts of its edits and labels, the cells of its lists and tables, its
// pages and the values of its bars, in the window's order.
QStringList Figures(QWidget *window)
{
    QStringList out{window->windowTitle()};
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            out << edit->objectName() + u'=' + edit->text();
        } else if (auto *label = qobject_cast<QLabel *>(child)) {
            out << label->text();
        } else if (auto *page = qobject_cast<TPageView *>(child)) {
            out << page->PlainText();
        } else if (auto *view = qobject_cast<QAbstractItemView *>(child); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                out << cells.join(u'|');
            }
        } else if (auto *chart = qobject_cast<QChartView *>(child)) {
            for (const QBarSet *set : chart->chart()->findChildren<QBarSet *>()) {
                QStringList values;
                for (int i = 0; i < set->count(); ++i)
                    values << QString::number(set->at(i));
                out << values.join(u' ');
            }
        }
    }
    for (QString &text : out)
        text = WithoutTimes(text);
    return out;
}

// The files under Folder, each line of each as the file's name and the line; a file that is no
// text (a worksheet, whose parts carry the time it was made) by its name alone.
QStringList WrittenFiles(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    QStringList lines;
    for (const QString &file : names) {
        const QString name = QDir(folder).relativeFilePath(file);
        const QByteArray bytes = FileIO::ReadBytes(file);
        if (bytes.contains('\0')) {
            lines << name;
            continue;
        }
        for (const QString &line : TextCodec::SplitLines(TextCodec::DecodeGbk(bytes)))
            lines << name + QStringLiteral(": ") + WithoutTimes(line);
    }
    return lines;
}

// The single bets of a bet file's records (of Pick numbers), sorted: the bets whatever their records.
QStringList SortedSingleBets(const QString &file, int pick)
{
    QStringList bets;
    if (QFileInfo(file).size() > 0)
        for (const QString &record : BetFileTexts(file))
            bets += SingleBetsOf(record.trimmed(), pick);
    bets.sort();
    return bets;
}

// The account's settings and what it keeps for its next start: every file of its folders but its
// draws ("Data") and the records of its saves ("journal"), by name.
QHash<QString, QByteArray> AccountSettings()
{
    QHash<QString, QByteArray> files;
    const QDir data(AppPath::AccountDataDir());
    for (const QString &folder : {AppPath::MakerConfigDir(), AppPath::MakerDataDir()}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString below = data.relativeFilePath(file);
            if (!below.startsWith(QLatin1String("Data/")) && !below.startsWith(QLatin1String("journal/"))
                && !file.endsWith(QLatin1String(".lock")))
                files.insert(file, FileIO::ReadBytes(file));
        }
    }
    return files;
}

// The account's settings back as Kept holds them, with the settings and the stores opened anew.
void PutBackAccountSettings(const QHash<QString, QByteArray> &kept)
{
    FreeProgramSettings();
    FreeQzUtils();
    for (const QString &file : AccountSettings().keys()) {
        if (!kept.contains(file))
            QFile::remove(file);
    }
    for (auto file = kept.begin(); file != kept.end(); ++file)
        FileIO::WriteBytesAtomic(file.key(), file.value());
    LoadProgramSettings();
}

// What lies below the account's folders (AppPath::IsAccountPath) open to the group or to others, each
// as "path (mode)". Links are passed over: their own mode says nothing.
QStringList OpenAccountEntries()
{
    QStringList open;
    const auto look = [&open](const QString &path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 077) != 0)
            open << QStringLiteral("%1 (%2)").arg(path).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    };
    for (const QString &folder : {AppPath::MakerConfigDir(), AppPath::MakerDataDir()}) {
        look(folder);
        for (const QString &entry : EntriesUnder(folder))
            look(folder + u'/' + entry);
    }
    look(AppPath::ClientIdIniFile());
    return open;
}

// The first line where two texts of several lines part, as "this" and "that".
std::pair<QString, QString> FirstDifference(const QStringList &a, const QStringList &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return {a.value(i, QStringLiteral("(nothing)")), b.value(i, QStringLiteral("(nothing)"))};
    return {};
}

} // namespace

class EmptyBetListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eachCommandOnEachList_data();
    void eachCommandOnEachList();
    void aForgottenCommandFailsTheCheck_data();
    void aForgottenCommandFailsTheCheck();

private:
    // A new window whose list is as State makes it, or as its twin's (HoldsBets).
    std::unique_ptr<TfrmMain> WindowIn(State how, bool twin = false);
    // The faults of Command and of the buttons of the windows it opens, in State; each run in a
    // window of its own.
    QStringList CheckCommand(const TWalked &command, State state);
    // Run, and in a state with bets again in its twin, the two held against each other.
    QStringList RunHeld(const TWalked &command, State state, const QString &button, QList<TWindowSeen> *opened);
    // One run of Command in a new window in State (or its twin's): Button, when given, clicked in
    // the window the command opens. Its faults; Opened gets the windows the command opened, Seen
    // what it did over bets.
    QStringList Run(const TWalked &command, State state, const QString &button, QList<TWindowSeen> *opened,
                    bool twin = false, TRunSeen *seen = nullptr);
    // What is wrong with what the run of Name did: the boxes it showed, the exceptions that reached
    // the dialog, the further windows it opened, the bets it left.
    QStringList Faults(const QString &name, State state, const QStringList &exceptions, const QStringList &others) const;
    // Where a run over bets and its twin's part.
    static QStringList Differences(const QString &name, State state, const TRunSeen &seen, const TRunSeen &twin);

    // A folder of the user's own, outside the program folder and the account's.
    QTemporaryDir m_outDir;
    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
    // The program folder as the part started.
    QStringList m_programFolder;
    // The account's entries open to others already told, each once.
    QSet<QString> m_openReported;
    // Adds a command of the test's own to each new window.
    std::function<void(TfrmMain &)> m_extend;
    // The windows whose buttons ran already in this state: the first command that opens a window
    // checks them.
    QSet<QString> m_windowsChecked[std::size(kStates)];
    // The commands and buttons that ran, and how many of the part's rows did.
    QSet<QString> m_met;
    // Where a run over bets writes what the user chooses (in m_outDir), and what a window of it
    // draws at random.
    QString m_out;
    QRandomGenerator m_random;
    int m_rowsMade = 0;
    int m_rowsRun = 0;
};

void EmptyBetListTest::initTestCase()
{
    QVERIFY(m_outDir.isValid());
    m_out = m_outDir.filePath(QStringLiteral("out"));
    RegisterConditionFilters();
    QCOMPARE(AddFixtureDraws(), QString());
    // The page templates of the statistics windows, as installed.
    QVERIFY(QDir().mkpath(m_folders.ProgramFile(QStringLiteral("Soft"))));
    for (const char *page : {"StatMod.htm", "StatMod2.htm"})
        QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/") + QLatin1String(page),
                            m_folders.ProgramFile(QStringLiteral("Soft/") + QLatin1String(page))));
    m_programFolder = FolderSnapshot(m_folders.ProgramPath());
    // The account's folders the test made, private as the program makes them at its first start.
    for (const QString &folder : {AppPath::MakerConfigDir(), AppPath::MakerDataDir(), AppPath::AccountDataDir()})
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Once every row of the part ran, an answer (or a command that shows the records as they are) that
// no command or button took is left from one that is gone or renamed.
void EmptyBetListTest::cleanupTestCase()
{
    if (m_rowsMade == 0 || m_rowsRun != m_rowsMade)
        return;
    QStringList unmet;
    for (auto answer = Answers().begin(); answer != Answers().end(); ++answer) {
        if (!m_met.contains(answer.key()))
            unmet << answer.key();
    }
    if (InTestPart(int(State::Compounds))) {
        for (auto command = RecordsAsTheyAre().begin(); command != RecordsAsTheyAre().end(); ++command)
            if (!m_met.contains(command.key()))
                unmet << command.key();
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

std::unique_ptr<TfrmMain> EmptyBetListTest::WindowIn(State how, bool twin)
{
    auto w = std::make_unique<TfrmMain>();
    g_fileAtStart = AppSession().WorkFiles[wfCurTZ];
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
    case State::NewSession:
        break;
    case State::NewPlan:
        w->Action(QStringLiteral("actFileNew"))->trigger();
        break;
    case State::Cleared:
        if (!BetAll12(w.get()))
            return nullptr;
        w->Action(QStringLiteral("actResultClear"))->trigger();
        break;
    case State::FilterKeptNone:
        if (!BetAll12(w.get()))
            return nullptr;
        tickOddCount(QStringLiteral("7-7"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        if (BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]) != 0 ||
            BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]) != 792)
            return nullptr;
        break;
    case State::OtherLottery:
        // 七乐彩's bets and the bets its filter run removed stay with it.
        if (!BetAll12(w.get()))
            return nullptr;
        tickOddCount(QStringLiteral("3-4"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        if (!w->SwitchLottery(2))
            return nullptr;
        break;
    case State::Compounds: {
        // A filter run's kept bets and the bets it removed, over bets with compound records; the
        // twin's over the same bets as single bets.
        QStringList bets;
        for (const QString &bet : kQlcBets)
            bets += twin ? SingleBetsOf(bet, 7) : QStringList{bet};
        if (!WriteBetTexts(AppSession().WorkFiles[wfCurTZ], bets, AppSession().Lottery))
            return nullptr;
        w->ShowResultPage(QString(), 1, true);
        tickOddCount(QStringLiteral("3-4"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        break;
    }
    case State::Switched:
        // 七乐彩's bets and the bets its filter run removed stay with it (the twin's 七乐彩 has
        // none); the lottery chosen has bets with compound records, and a filter run over them.
        if (!twin) {
            if (!BetAll12(w.get()))
                return nullptr;
            tickOddCount(QStringLiteral("3-4"));
            w->Action(QStringLiteral("actFilter"))->trigger();
        }
        if (!w->SwitchLottery(2) || !WriteBetTexts(AppSession().WorkFiles[wfCurTZ], k22Bets, AppSession().Lottery))
            return nullptr;
        w->ShowResultPage(QString(), 1, true);
        tickOddCount(QStringLiteral("3-4"));
        w->Action(QStringLiteral("actFilter"))->trigger();
        break;
    }
    if (how != State::FilterKeptNone)
        tickOddCount(QStringLiteral("3-4"));
    m_boxes.Clear();
    return w;
}

QStringList EmptyBetListTest::Run(const TWalked &command, State state, const QString &button,
                                  QList<TWindowSeen> *opened, bool twin, TRunSeen *seen)
{
    const QString name = button.isEmpty() ? command.key : button;
    auto w = WindowIn(state, twin);
    if (!w)
        return {name + QStringLiteral(": the list could not be made")};
    g_slipLines = {QStringLiteral("not called")};
    if (seen) {
        // Over bets a file or folder the user chooses to write, and the bet folder the outputs go
        // to, lie in a folder of the run's own (nothing is chosen to be read), and a window draws
        // the same at random in both runs.
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        AppSession().WorkFiles[wfUserDir] = m_out;
        TfrmFileBase::SetFileChooser([this](bool save, const QString &filter, const QString &, const QString &, int &) {
            static const QRegularExpression extension(QStringLiteral("\\|\\*(\\.[A-Za-z0-9]+)"));
            return save ? QDir(m_out).filePath(QStringLiteral("chosen") + extension.match(filter).captured(1)) : QString();
        });
        TfrmFileBase::SetFolderChooser([this](const QString &, const QString &) { return m_out; });
        m_random.seed(131);
    }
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
        if (auto *random = qobject_cast<TfrmRandSelect *>(window))
            random->SetRandomGenerator(&m_random);
        if (seen && button.isEmpty())
            seen->windows << Figures(window);
        if (button.isEmpty() || window->windowTitle() != button.section(kStep, 0, 0))
            return;
        // What the command said as it opened the window is its own run's.
        m_boxes.Clear();
        buttonWindowSeen = true;
        clicked = Click(window, button);
        if (seen)
            seen->windows << Figures(window);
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
    if (seen) {
        seen->said = m_boxes.Texts();
        seen->exceptions = exceptions.Messages();
        seen->others = others;
        seen->files = WrittenFiles(m_out);
        seen->slip = g_slipLines.join(u'\n');
        const int pick = AppSession().Lottery.CodeCountA;
        seen->bets = SortedSingleBets(AppSession().WorkFiles[wfCurTZ], pick) + QStringList{QStringLiteral("|")} +
                     SortedSingleBets(AppSession().WorkFiles[wfFltTZ], pick);
        TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) { return QString(); });
        TfrmFileBase::SetFolderChooser([](const QString &, const QString &) { return QString(); });
    }
    faults << Faults(name, state, exceptions.Messages(), others);
    m_boxes.Clear();
    return faults;
}

QStringList EmptyBetListTest::RunHeld(const TWalked &command, State state, const QString &button,
                                      QList<TWindowSeen> *opened)
{
    if (!HoldsBets(state))
        return Run(command, state, button, opened);
    TRunSeen seen;
    TRunSeen twin;
    // Both from the same settings: what the first run remembers is not the twin's to find.
    const QHash<QString, QByteArray> settings = AccountSettings();
    QStringList faults = Run(command, state, button, opened, false, &seen);
    PutBackAccountSettings(settings);
    faults << Run(command, state, button, nullptr, true, &twin);
    faults << Differences(button.isEmpty() ? command.key : button, state, seen, twin);
    return faults;
}

QStringList EmptyBetListTest::Differences(const QString &name, State state, const TRunSeen &seen,
                                          const TRunSeen &twin)
{
    const bool compounds = state == State::Compounds;
    const QString with = compounds ? QStringLiteral("over compound records") : QStringLiteral("after another lottery's bets");
    const QString without = compounds ? QStringLiteral("over their single bets") : QStringLiteral("without them");
    QStringList faults;
    const auto differ = [&](const QString &what, const QStringList &a, const QStringList &b) {
        if (a == b)
            return;
        const auto [x, y] = FirstDifference(a, b);
        const auto quote = [](const QString &text) { return text.size() > 100 ? text.left(100) + u'…' : text; };
        faults << QStringLiteral("%1: %2 “%3” %4, “%5” %6").arg(name, what, quote(x), with, quote(y), without);
    };
    differ(QStringLiteral("says"), {seen.said}, {twin.said});
    differ(QStringLiteral("ends in the exception dialog with"), seen.exceptions, twin.exceptions);
    differ(QStringLiteral("opens"), seen.others, twin.others);
    differ(QStringLiteral("leaves the bets"), seen.bets, twin.bets);
    // A command that shows or writes the records as they stand shows a compound record as it is.
    if (compounds && RecordsAsTheyAre().contains(name))
        return faults;
    differ(QStringLiteral("shows"), seen.windows, twin.windows);
    differ(QStringLiteral("writes"), seen.files, twin.files);
    differ(QStringLiteral("hands the slip printer"), {seen.slip}, {twin.slip});
    return faults;
}

QStringList EmptyBetListTest::Faults(const QString &name, State state, const QStringList &exceptions,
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
    // Over bets what a command does is held against its twin's (Differences).
    if (HoldsBets(state))
        return faults;
    const auto answer = Answers().find(name);
    const bool known = answer != Answers().end();
    const bool onRemoved = known && answer->readsRemoved && state == State::FilterKeptNone;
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

QStringList EmptyBetListTest::CheckCommand(const TWalked &command, State state)
{
    QList<TWindowSeen> opened;
    QStringList faults = RunHeld(command, state, QString(), &opened);
    if (opened.isEmpty() && OpenedOverBetsOnly().contains(command.key)) {
        auto w = WindowIn(state);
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
            faults << RunHeld(command, state, button, nullptr);
    }
    // The program folder is only read: a command keeps its settings for the account.
    if (const QStringList now = FolderSnapshot(m_folders.ProgramPath()); now != m_programFolder) {
        const auto [was, is] = FirstDifference(m_programFolder, now);
        faults << command.key + QStringLiteral(": changes the program folder: “%1” where it held “%2”").arg(is, was);
        m_programFolder = now;
    }
    // What it keeps for the account is the account's alone.
    for (const QString &open : OpenAccountEntries()) {
        if (!m_openReported.contains(open))
            faults << command.key + QStringLiteral(": leaves “%1” open to others").arg(open);
        m_openReported << open;
    }
    return faults;
}

void EmptyBetListTest::eachCommandOnEachList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("button");
    QTest::addColumn<int>("how");
    init();
    QList<TWalked> commands;
    {
        auto w = WindowIn(State::NewSession);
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

void EmptyBetListTest::eachCommandOnEachList()
{
    QFETCH(QString, key);
    QFETCH(QString, object);
    QFETCH(bool, button);
    QFETCH(int, how);
    ++m_rowsRun;
    const QStringList faults = CheckCommand({key, object, button}, State(how));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A command added to the result menu that reads the bets without asking whether there are any, that
// counts a compound record as one bet or reads the bets of the lottery chosen before, is found by
// the walk, and the check fails for it with its name and what it did.
void EmptyBetListTest::aForgottenCommandFailsTheCheck_data()
{
    QTest::addColumn<std::function<void()>>("reads");
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("fault");
    const auto current = [] { return AppSession().WorkFiles[wfCurTZ]; };
    const int cleared = int(State::Cleared);
    QTest::newRow("tells the count it read") << std::function<void()>([current] {
        TShareFunc::ShowInfo(QStringLiteral("共 %1 注").arg(TChipResult::ReadRecordCount(current())));
    }) << cleared << QStringLiteral("统计注数: says “共 0 注”, which the table does not know: add its answer under “统计注数”");
    QTest::newRow("names the bet file it found empty") << std::function<void()>([current] {
        TShareFunc::ShowWarning(QStringLiteral("投注文件 %1 已损坏：没有投注").arg(current()));
    }) << cleared << QStringLiteral("统计注数: calls the list damaged");
    QTest::newRow("writes a bet of its own") << std::function<void()>([current] {
        TChipResult::WriteBinaryList(current(), {QStringLiteral("01 02 03 04 05 06 07")}, AppSession().Lottery);
    }) << cleared << QStringLiteral("统计注数: 1 bets appeared");
    QTest::newRow("fails on the empty list") << std::function<void()>([] {
        throw std::logic_error("no first bet");
    }) << cleared << QStringLiteral("统计注数: ends in the exception dialog");
    QTest::newRow("asks first, and works on none") << std::function<void()>([current] {
        if (!TChipResult::ResultExists(AppSession(), false))
            return;
        TShareFunc::ShowInfo(QStringLiteral("共 %1 注").arg(TChipResult::ReadRecordCount(current())));
    }) << cleared << QString();
    // Over bets, held against the same bets as single bets and without the other lottery's. The
    // filter run keeps 40 single bets of 七乐彩's in 33 records (the record of eight numbers whole,
    // 30 bets of the one of nine each on its own), and 600 of BetAll12's 792 (three or four odd).
    const auto says = [](qint64 count) { TShareFunc::ShowInfo(QStringLiteral("共 %1 注").arg(count)); };
    QTest::newRow("counts a compound record as one bet") << std::function<void()>([current, says] {
        QStringList bets;
        TVqmResult::LoadResultList(current(), bets, false, AppSession().Lottery);
        says(bets.size());
    }) << int(State::Compounds) << QStringLiteral("统计注数: says “共 33 注” over compound records, “共 40 注” over their single bets");
    QTest::newRow("reads the bets of the lottery before") << std::function<void()>([says] {
        says(TChipResult::ReadRecordCount(g_fileAtStart));
    }) << int(State::Switched) << QStringLiteral("统计注数: says “共 600 注” after another lottery's bets, “共 0 注” without them");
    // The one way: every single bet of the current lottery's bets.
    const std::function<void()> countsEveryBet = [says] {
        if (!TChipResult::ResultExists(AppSession(), true))
            return;
        TSingleBetReader bets;
        qint64 count = 0;
        if (!bets.Open(AppSession().CurrentBets()) || !bets.ForEach([&count](const TSingleBet &) { ++count; }))
            throw FileIO::EFileError(bets.LastError());
        says(count);
    };
    QTest::newRow("counts every single bet, over compound records") << countsEveryBet << int(State::Compounds) << QString();
    QTest::newRow("counts every single bet, after a lottery switch") << countsEveryBet << int(State::Switched) << QString();
    // A command that keeps a setting for the account, as it should: it tells what it kept at its
    // last run, and both runs over bets start from the same settings.
    const QString section = QStringLiteral("frmCountBets");
    const QString key = QStringLiteral("Last");
    QTest::newRow("remembers a value for the account") << std::function<void()>([section, key] {
        TShareFunc::ShowInfo(QStringLiteral("上次：") + AppIni->ReadString(section, key, QStringLiteral("无")));
        AppIni->WriteString(section, key, QStringLiteral("已统计"));
    }) << int(State::Compounds) << QString();
    // One that keeps it in the program folder, which is only read.
    QTest::newRow("keeps a setting in the program folder") << std::function<void()>([section, key] {
        TExtIniFile(TShareFunc::AppPathFile(QStringLiteral("vqm.ini"))).WriteString(section, key, QStringLiteral("已统计"));
    }) << cleared << QStringLiteral("统计注数: changes the program folder: “vqm.ini");
    // A file of its own below the account's data folder: through FileIO the account's alone; made
    // another way, it may be left readable by others.
    QTest::newRow("keeps a file of its own") << std::function<void()>([] {
        FileIO::WriteTextGbk(AppPath::AccountDataFile(QStringLiteral("统计注数.txt")), QStringLiteral("已统计"));
    }) << cleared << QString();
    QTest::newRow("keeps a file of its own readable by others") << std::function<void()>([] {
        QFile file(AppPath::AccountDataFile(QStringLiteral("统计注数.log")));
        if (!file.open(QIODevice::WriteOnly)
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
            throw FileIO::EFileError(file.errorString());
    }) << cleared << QStringLiteral("/qz/vqm/统计注数.log (0644)” open to others");
}

void EmptyBetListTest::aForgottenCommandFailsTheCheck()
{
    if (!FirstTestPart())
        QSKIP("run by the first part");
    QFETCH(std::function<void()>, reads);
    QFETCH(int, how);
    QFETCH(QString, fault);
    m_extend = [reads](TfrmMain &w) {
        auto *action = new QAction(QStringLiteral("统计注数"), &w);
        action->setObjectName(QStringLiteral("actCountBets"));
        WireCommand(action, reads);
        w.findChild<QMenu *>(QStringLiteral("mnuResult"))->addAction(action);
    };
    std::optional<TWalked> command;
    {
        auto w = WindowIn(State(how));
        QVERIFY(w);
        for (const TWalked &c : WalkCommands(*w)) {
            if (c.object == QLatin1String("actCountBets"))
                command = c;
        }
    }
    QVERIFY2(command, "the walk passed over the new command");
    const QString faults = CheckCommand(*command, State(how)).join(u'\n');
    if (fault.isEmpty())
        QCOMPARE(faults, QString());
    else
        QVERIFY2(faults.contains(fault), qPrintable(faults));
}

QTEST_MAIN(EmptyBetListTest)
#include "EmptyBetListTest.moc"
