// Every command that reads the current or the removed bets, run on a list that holds none: a new
// session's work files (empty files), after "新建投注方案", after "全部清除" and after a filter run that
// kept no bet. Each works on no bets or says there are none; none calls the list damaged, shows one
// of the program's work files or ends in the exception dialog, and no bet appears.

#include "AppGlobals.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FixtureDraws.h"
#include "MainForm.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "ResultPrintForm.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "ScopedExceptionDialog.h"
#include "Session.h"
#include "ShotQueryForm.h"
#include "TestSupport.h"
#include "VqmResult.h"
#include "frmBatchFlt.h"
#include "frmFltCallback.h"
#include "frmValidate26.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "AllInOneForm.h"
#include "RandSelectForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kNoBets = QStringLiteral("对不起，投注结果为空，请先进行投注操作！");

// How the list came to hold no bets.
enum class Empty { NewSession, NewPlan, Cleared, FilterKeptNone };

void Trigger(const TfrmMain &w, const char *name)
{
    w.Action(QString::fromLatin1(name))->trigger();
}

// The command Action, which opens a modal window of class T: Button clicked in it, then closed
// (no button: closed as it opens).
template <class T>
std::function<void(TfrmMain &)> InWindow(const char *action, const char *button = nullptr)
{
    return [action, button](TfrmMain &w) {
        WhenModal<T>([button](T *form) {
            if (button)
                Child<QPushButton>(form, button)->click();
            form->reject();
        });
        Trigger(w, action);
    };
}

struct Command {
    const char *name;
    std::function<void(TfrmMain &)> run;
    // What it says on a list without bets; empty: nothing, it works on no bets.
    QString said;
    // It reads the removed bets, which a filter run that kept none holds: then it works on them.
    bool readsRemoved = false;
};

std::function<void(TfrmMain &)> Act(const char *name)
{
    return [name](TfrmMain &w) { Trigger(w, name); };
}

// A button of the output window 投注结果打印, opened over the current bets.
std::function<void(TfrmMain &)> PrintButton(const char *button)
{
    return [button](TfrmMain &w) {
        TfrmResultPrint form(&w);
        form.show();
        Child<QPushButton>(&form, button)->click();
    };
}

QStringList g_slipLines; // what the slip printer was handed

// Closes a modal window nobody answers within two seconds (a command that opened one on no bets)
// and keeps its title, so that the test fails instead of waiting for ever.
class StrayWindows
{
public:
    StrayWindows()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog != m_seen) {
                m_seen = dialog;
                m_since.start();
            } else if (dialog && m_since.elapsed() > 2000) {
                m_titles << dialog->windowTitle();
                dialog->reject();
            }
        });
        m_timer.start(50);
    }
    const QStringList &Titles() const { return m_titles; }

private:
    QTimer m_timer;
    QPointer<QDialog> m_seen;
    QElapsedTimer m_since;
    QStringList m_titles;
};

const std::vector<Command> &Commands()
{
    static const std::vector<Command> commands = {
        // Panel ③ and the result menu.
        {"打印", Act("actPrint"), kNoBets},
        {"打印投注单", PrintButton("btnxprint"), QString()},
        {"输出为文本", PrintButton("btnOuputText"), kNoBets},
        {"输出到Excel", PrintButton("btnOutputExcel"), kNoBets},
        {"输出到多个文件", PrintButton("RzButton2"), kNoBets},
        {"输出到彩票机", PrintButton("btnPrintToMac"), kNoBets},
        {"打印投注设置", PrintButton("btnPrintSet"), QString()}, // the settings, no bets
        {"保存投注结果", Act("actResultSave"), kNoBets},
        {"复制", Act("actResultCopy"), QString()},
        {"投注结果排序", Act("actSortResult"), QString()},
        {"乱序重排", Act("actShuffle"), QString()},
        {"分解复式", Act("actSplitCompound"), QString()},
        {"提取尾数", Act("actTailDigits"), kNoBets},
        {"中N保N-1缩水", Act("actShrink1"), QStringLiteral("投注结果为空，请先进行投注操作！")},
        {"投注编辑", Act("actResultEdit"), QString()},
        {"删除选中注", Act("actResultDelete"), QString()},
        {"添加投注", Act("actResultAdd"), kNoBets},
        {"投注结果还原", Act("actRestoreResult"), kNoBets},
        {"合并投注", InWindow<TfrmAllInOne>("actMerge", "btnAddResult"), QStringLiteral("对不起，当前投注结果为空！")},
        {"随机选注", InWindow<TfrmRandSelect>("actRandomSelect", "btnSrart"), kNoBets},
        {"中奖查询",
         [](TfrmMain &w) {
             WhenModal<TfrmShotQuery>([](TfrmShotQuery *query) {
                 query->SetDrawText(QStringLiteral("01 02 03 04 05 06 09 + 08"));
                 Child<QPushButton>(query, "btnQuery")->click();
                 query->reject();
             });
             Trigger(w, "actPrizeQuery");
         },
         QStringLiteral("对不起，请先进行投注操作！")},
        {"号码分布统计", InWindow<TfrmResultStat>("actNumberUsage", "btnQuery"), QStringLiteral("对不起，投注结果文件不存在，请先进行投注操作！")},
        {"结果分布统计", InWindow<TfrmResultStat2>("actResultDistribution"), QStringLiteral("投注结果为空，请先进行投注操作！")},
        {"二奖缩水校验 统计", InWindow<TfrmValidate26>("actSecondPrizeCheck", "btnDoStat"), QString()},
        {"二奖缩水校验 校验选注", InWindow<TfrmValidate26>("actSecondPrizeCheck", "btnOK"), QStringLiteral("处理后总投注数为：0注")},
        // Panel ② and the filter menu.
        {"过滤", Act("actFilter"), QStringLiteral("对不起，请先进行投注操作！")},
        {"批量过滤", InWindow<TfrmBatchFlt>("actBatchFlt", "btnOK"), kNoBets},
        {"批量批量过滤", InWindow<TfrmBatBatFlt>("actBatchBatchFlt", "btnOK"), kNoBets},
        {"批量过滤 过滤校验", InWindow<TfrmBatchFlt>("actBatchFlt", "btnFltValidate"), kNoBets},
        {"过滤前校验", Act("actCheckBefore"), QStringLiteral("投注结果为空，请先进行投注操作！")},
        {"被滤除注校验", Act("actCheckRemoved"), QStringLiteral("过滤结果为空，请先进行投注和过滤操作！"), true},
        {"过滤回收", InWindow<TfrmFltCallback>("actFilterRecycle"), QString(), true},
    };
    return commands;
}

} // namespace

class EmptyBetListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aCommandOnNoBetsSaysSoOrWorksOnNone_data();
    void aCommandOnNoBetsSaysSoOrWorksOnNone();

private:
    std::unique_ptr<TfrmMain> WindowWithNoBets(Empty how);

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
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

void EmptyBetListTest::init()
{
    ResetAppSession();
    QFile::remove(m_folders.ProgramFile(QStringLiteral("vqm.ini")));
    LoadProgramSettings();
    g_slipLines = {QStringLiteral("not called")};
    TfrmPrintBase::SetSlipPrinter([](const QString &, const QString &, const QString &lines) { g_slipLines = {lines}; });
    // Nothing opens on the desktop, and no file is chosen.
    TShareFunc::SetUrlOpener([](const QString &) { return true; });
    TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) { return QString(); });
}

void EmptyBetListTest::cleanup()
{
    TfrmPrintBase::SetSlipPrinter({});
    TShareFunc::SetUrlOpener({});
    TfrmFileBase::SetFileChooser({});
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    m_boxes.Clear();
}

std::unique_ptr<TfrmMain> EmptyBetListTest::WindowWithNoBets(Empty how)
{
    auto w = std::make_unique<TfrmMain>();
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
        Trigger(*w, "actFileNew");
        break;
    case Empty::Cleared:
        if (!BetAll12(w.get()))
            return nullptr;
        Trigger(*w, "actResultClear");
        break;
    case Empty::FilterKeptNone:
        if (!BetAll12(w.get()))
            return nullptr;
        tickOddCount(QStringLiteral("7-7"));
        Trigger(*w, "actFilter");
        if (BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]) != 0 ||
            BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]) != 792)
            return nullptr;
        break;
    }
    if (how != Empty::FilterKeptNone)
        tickOddCount(QStringLiteral("3-4"));
    m_boxes.Clear();
    return w;
}

void EmptyBetListTest::aCommandOnNoBetsSaysSoOrWorksOnNone_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("how");
    const std::pair<Empty, const char *> states[] = {{Empty::NewSession, "new session"},
                                                     {Empty::NewPlan, "after 新建投注方案"},
                                                     {Empty::Cleared, "after 全部清除"},
                                                     {Empty::FilterKeptNone, "after a filter run that kept none"}};
    for (size_t i = 0; i < Commands().size(); ++i)
        for (const auto &[how, state] : states)
            QTest::addRow("%s, %s", Commands()[i].name, state) << int(i) << int(how);
}

void EmptyBetListTest::aCommandOnNoBetsSaysSoOrWorksOnNone()
{
    QFETCH(int, command);
    QFETCH(int, how);
    const Command &c = Commands()[size_t(command)];
    const Empty state = Empty(how);
    auto w = WindowWithNoBets(state);
    QVERIFY(w);
    const QString current = AppSession().WorkFiles[wfCurTZ];

    ScopedExceptionDialog faults;
    {
        StrayWindows stray;
        c.run(*w);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(stray.Titles(), QStringList());
    }
    QCOMPARE(faults.Messages(), QStringList());

    // The removed bets of a run that kept none are bets to work on.
    const bool works = c.readsRemoved && state == Empty::FilterKeptNone;
    const QString workFolder = WindowsTempDir();
    for (const ScopedMessageBoxes::Shown &box : m_boxes.Messages()) {
        QVERIFY2(!box.text.contains(QStringLiteral("损坏")), qPrintable(box.text));
        QVERIFY2(!box.text.contains(workFolder),
                 qPrintable(box.text));
    }
    if (works || c.said.isEmpty())
        QCOMPARE(m_boxes.Texts(), QString());
    else
        QCOMPARE(m_boxes.Texts(), c.said);
    if (QLatin1String(c.name) == QLatin1String("打印投注单"))
        QCOMPARE(g_slipLines, QStringList{QString()}); // the printing library opens with no bets
    // No bet came from nowhere.
    QCOMPARE(TChipResult::ReadRecordCount(current), 0);
}

QTEST_MAIN(EmptyBetListTest)
#include "EmptyBetListTest.moc"
