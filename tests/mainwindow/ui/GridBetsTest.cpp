// What leaves the program is what the result grid shows. After each command that changes the bets,
// the bets the grid shows, read page by page through its page bar, are those "打印" ▸ "打印投注单"
// hands the printing library and those "输出为文本" writes, and the count under the grid is theirs;
// where the grid shows none, "打印" says so and nothing is handed on or written. Each lottery has
// bets of its own: after "选择彩票" the grid and every output, the prize query and the statistics
// included, have the bets of the lottery chosen, and the earlier lottery's come back with it; a
// deleted lottery's go with it.

#include "AllInOneForm.h"
#include "BetTextFile.h"
#include "AppGlobals.h"
#include "EditLotForm.h"
#include "ChipCodeFrame.h"
#include "ChipEditForm.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "LotterySelectForm.h"
#include "LotterySettings.h"
#include "MainForm.h"
#include "MainWindowEnv.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "RandSelectForm.h"
#include "ResultPrintForm.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "ScopedExceptionDialog.h"
#include "ShotQueryForm.h"
#include "SingleBets.h"
#include "Session.h"
#include "TextCodec.h"
#include "VqmResult.h"
#include "WindowSession.h"
#include "frmFltCallback.h"
#include "frmValidate26.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <functional>

namespace {

const QString kNoBets = QStringLiteral("对不起，投注结果为空，请先进行投注操作！");
// 全排列 of thirteen numbers: 1716 bets, on two pages of the grid.
const QString kThirteen = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13");
constexpr int kThirteenBets = 1716;
const QString kCompound8 = QStringLiteral("21 22 23 24 25 26 27 28");  // eight single bets
const QString kCompound9 = QStringLiteral("14 15 16 17 18 19 20 21 22"); // thirty-six

QString g_chosen; // what the file dialogs answer

void Trigger(const TfrmMain &w, const char *name)
{
    w.Action(QString::fromLatin1(name))->trigger();
}

// "投注" of the numbers, 全排列, through panel ①.
void Bet(TfrmMain &w, const QString &numbers)
{
    Child<TfraChipCode>(&w, "fraChipCode1")->SetCodeText(numbers);
    Trigger(w, "actChip");
}

void BetThirteen(TfrmMain &w)
{
    Bet(w, kThirteen);
}

// A result file of 1001 single bets of 14..30 with two compound bets among them (1003 records).
QString ResultFile()
{
    QStringList bets;
    std::array<int, 7> n = {14, 15, 16, 17, 18, 19, 20};
    while (bets.size() < 1001) {
        QStringList numbers;
        for (int x : n)
            numbers << QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0'));
        bets << numbers.join(u' ');
        // The next seven of 14..30 in order.
        int i = 6;
        while (n[size_t(i)] == 30 - 6 + i)
            --i;
        ++n[size_t(i)];
        for (int j = i + 1; j < 7; ++j)
            n[size_t(j)] = n[size_t(j - 1)] + 1;
    }
    bets.insert(500, kCompound8);
    bets.insert(2, kCompound9);
    const QString file = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("另一组.txt"));
    QDir().mkpath(AppSession().WorkFiles[wfUserDir]);
    TVqmResult::SaveResultList(file, bets, 1, AppSession().Lottery);
    return file;
}

// "奇号个数" of the common filter set to Min-Max, then "过滤".
void FilterOddCount(TfrmMain &w, int min, int max)
{
    Child<QCheckBox>(&w, "chkComm1")->setChecked(true);
    Child<QComboBox>(&w, "cbxMin1")->setCurrentText(QString::number(min));
    Child<QComboBox>(&w, "cbxMax1")->setCurrentText(QString::number(max));
    Trigger(w, "actFilter");
}

void SelectRows(TfrmMain &w, int top, int bottom)
{
    auto *grid = Child<QTableWidget>(&w, "lstResult");
    grid->clearSelection();
    grid->setCurrentCell(top, 0);
    grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, 1), true);
}

void NextPage(TfrmMain &w)
{
    Child<QPushButton>(&w, "btnNextPage")->click();
}

// The bet editor of "投注编辑" and "添加投注" confirmed with Code.
void EditTo(TfrmMain &w, const char *command, const QString &code)
{
    TModalAnswers<TfrmChipEdit> editor([code](TfrmChipEdit *form) {
        form->SetCodeText(code);
        Child<QPushButton>(form, "btnOK")->click();
    });
    Trigger(w, command);
}

// "选择彩票" ▸ "新 增" (Button "btnAdd"), or "修 改" ("btnEdit") of the lottery of that name: a
// lottery of the user's own as "玩法编辑" makes it, numbers 01..Max and Pick a bet, with a prize
// grade (all Pick numbers), then "确 定" on it.
void EditLottery(TfrmMain &w, const char *button, const QString &name, int max, int pick)
{
    WhenModal<TfrmLotterySelect>([=](TfrmLotterySelect *s) {
        auto *tree = Child<QTreeWidget>(s, "tvwLottery");
        if (QTreeWidgetItem *node = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0))
            tree->setCurrentItem(node);
        WhenModal<TfrmEditLot>([=](TfrmEditLot *e) {
            Child<QLineEdit>(e, "edtLotName")->setText(name);
            Child<QComboBox>(e, "cbxMaxCode")->setCurrentText(QString::number(max));
            Child<QComboBox>(e, "cbxCodeCount")->setCurrentText(QString::number(pick));
            Child<QSpinBox>(e, "edtShot1")->setValue(pick);
            Child<QLineEdit>(e, "edtBonus")->setText(QStringLiteral("100"));
            Child<QPushButton>(e, "btnInsertGrade")->click();
            Child<QPushButton>(e, "btnSave")->click();
            Child<QPushButton>(e, "btnClose")->click();
        });
        Child<QPushButton>(s, button)->click();
        Child<QPushButton>(s, "btnOK")->click();
    });
    Trigger(w, "actLotterySelect");
}

// "选择彩票" of the lottery of that name, "确 定".
void ChooseLottery(TfrmMain &w, const QString &name)
{
    WhenModal<TfrmLotterySelect>([name](TfrmLotterySelect *s) {
        auto *tree = Child<QTreeWidget>(s, "tvwLottery");
        tree->setCurrentItem(tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        Child<QPushButton>(s, "btnOK")->click();
    });
    Trigger(w, "actLotterySelect");
}

// 七乐彩's bets on two pages, the second in view, then another lottery chosen.
void ChooseAnotherLotteryOnPageTwo(TfrmMain &w)
{
    BetThirteen(w);
    NextPage(w);
    ChooseLottery(w, QStringLiteral("22选5"));
}

// "调出投注结果" ▸ "追加" of a text file of Bets, repeats imported.
void AppendBets(TfrmMain &w, const QStringList &bets)
{
    g_chosen = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("追加.txt"));
    QDir().mkpath(AppSession().WorkFiles[wfUserDir]);
    TVqmResult::SaveResultList(g_chosen, bets, 1, AppSession().Lottery);
    Trigger(w, "actResultOpenAppend");
    g_chosen.clear();
}

struct Row {
    const char *name;
    std::function<void(TfrmMain &)> run;
    int records; // the bets the grid shows afterwards; -1: some, fewer than thirteen numbers give
};

const std::vector<Row> &Rows()
{
    static const std::vector<Row> rows = {
        {"a new session", [](TfrmMain &) {}, 0},
        {"投注", BetThirteen, kThirteenBets},
        // 01..13 holds seven odd numbers: C(7,3)·C(6,4) + C(7,4)·C(6,3) bets have three or four.
        {"过滤", [](TfrmMain &w) { BetThirteen(w); FilterOddCount(w, 3, 4); }, 525 + 700},
        {"过滤 that keeps none", [](TfrmMain &w) { BetThirteen(w); FilterOddCount(w, 0, 0); }, 0},
        {"删除选中注",
         [](TfrmMain &w) {
             BetThirteen(w);
             NextPage(w);
             SelectRows(w, 10, 19);
             Trigger(w, "actResultDelete");
         },
         kThirteenBets - 10},
        {"删除选中注 of the last page",
         [](TfrmMain &w) {
             BetThirteen(w);
             NextPage(w);
             SelectRows(w, 0, kThirteenBets - 1001);
             Trigger(w, "actResultDelete");
         },
         1000},
        {"撤销 of 删除选中注",
         [](TfrmMain &w) {
             BetThirteen(w);
             SelectRows(w, 0, 99);
             Trigger(w, "actResultDelete");
             Trigger(w, "actUndo");
         },
         kThirteenBets},
        {"撤销 of 过滤", [](TfrmMain &w) { BetThirteen(w); FilterOddCount(w, 0, 0); Trigger(w, "actUndo"); }, kThirteenBets},
        {"全部清除", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actResultClear"); }, 0},
        {"全部清除 of the second page",
         [](TfrmMain &w) {
             BetThirteen(w);
             NextPage(w);
             Trigger(w, "actResultClear");
         },
         0},
        {"调出投注方案",
         [](TfrmMain &w) {
             g_chosen = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("方案.chp"));
             QDir().mkpath(AppSession().WorkFiles[wfUserDir]);
             w.SaveProject(g_chosen);
             Trigger(w, "actFileOpen");
         },
         0},
        {"选择彩票 of a lottery without bets", ChooseAnotherLotteryOnPageTwo, 0},
        {"选择彩票 and back",
         [](TfrmMain &w) {
             ChooseAnotherLotteryOnPageTwo(w);
             ChooseLottery(w, QStringLiteral("七乐彩"));
         },
         kThirteenBets},
        {"新建投注方案", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actFileNew"); }, 0},
        {"新建投注方案 after 过滤", [](TfrmMain &w) { BetThirteen(w); FilterOddCount(w, 3, 4); Trigger(w, "actFileNew"); }, 0},
        {"撤销 of 新建投注方案", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actFileNew"); Trigger(w, "actUndo"); }, kThirteenBets},
        {"调出投注结果 覆盖",
         [](TfrmMain &w) {
             BetThirteen(w);
             g_chosen = ResultFile();
             Trigger(w, "actResultOpenReplace");
         },
         1003},
        {"调出投注结果 覆盖 of a bet file that records no lottery",
         [](TfrmMain &w) {
             BetThirteen(w);
             // As older files and the Windows program's: read as the current lottery's bets.
             QStringList bets;
             TVqmResult::LoadResultList(ResultFile(), bets, false, AppSession().Lottery);
             g_chosen = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("旧文件.vqm"));
             WriteBetTexts(g_chosen, bets, TBetTextRule::Of(AppSession().Lottery));
             Trigger(w, "actResultOpenReplace");
         },
         1003},
        {"调出投注结果 追加",
         [](TfrmMain &w) {
             BetThirteen(w);
             g_chosen = ResultFile();
             Trigger(w, "actResultOpenAppend");
         },
         kThirteenBets + 1003},
        {"中N保N-1缩水", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actShrink1"); }, -1},
        {"中N保N-2缩水", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actShrink2"); }, -1},
        {"中N保N-3缩水", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actShrink3"); }, -1},
        {"分解复式",
         [](TfrmMain &w) {
             g_chosen = ResultFile();
             Trigger(w, "actResultOpenReplace");
             Trigger(w, "actSplitCompound");
         },
         1001 + 8 + 36},
        {"投注结果排序", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actSortResult"); }, kThirteenBets},
        {"乱序重排", [](TfrmMain &w) { BetThirteen(w); Trigger(w, "actShuffle"); }, kThirteenBets},
        {"随机选注",
         [](TfrmMain &w) {
             BetThirteen(w);
             TModalAnswers<TfrmRandSelect> form([](TfrmRandSelect *f) {
                 Child<QRadioButton>(f, "rdbAll")->setChecked(true);
                 Child<QRadioButton>(f, "rdbMoneyLimit")->setChecked(true);
                 Child<QLineEdit>(f, "edtMoney1")->setText(QStringLiteral("2400"));
                 Child<QPushButton>(f, "btnSrart")->click();
                 f->reject();
             });
             Trigger(w, "actRandomSelect");
         },
         1200},
        {"合并投注 返回投注",
         [](TfrmMain &w) {
             BetThirteen(w);
             // Every third bet again in a file of its own: those bets are merged twice.
             QStringList again;
             const QStringList bets = CurrentBets();
             for (qsizetype i = 0; i < bets.size(); i += 3)
                 again << bets.at(i);
             const QString file = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("again.vqm"));
             TVqmResult::SaveResultList(file, again, 2, AppSession().Lottery);
             TModalAnswers<TfrmAllInOne> form([file](TfrmAllInOne *f) {
                 Child<QPushButton>(f, "btnAddResult")->click();
                 f->AddResultFile(file);
                 Child<QPushButton>(f, "btnDo")->click();
                 Child<QSpinBox>(f, "edtMin")->setValue(2);
                 Child<QSpinBox>(f, "edtMax")->setValue(9);
                 Child<QPushButton>(f, "btnReturnResult")->click();
             });
             Trigger(w, "actMerge");
         },
         kThirteenBets / 3},
        {"投注编辑",
         [](TfrmMain &w) {
             BetThirteen(w);
             NextPage(w);
             Child<QTableWidget>(&w, "lstResult")->setCurrentCell(5, 1);
             EditTo(w, "actResultEdit", kCompound8);
         },
         kThirteenBets - 1 + 8},
        {"添加投注", [](TfrmMain &w) { BetThirteen(w); EditTo(w, "actResultAdd", kCompound8); }, kThirteenBets + 8},
        {"过滤回收",
         [](TfrmMain &w) {
             BetThirteen(w);
             FilterOddCount(w, 3, 4);
             TModalAnswers<TfrmFltCallback> form([](TfrmFltCallback *f) {
                 f->List.SetChecked(0, true);
                 f->btnCallback->click();
                 f->btnClose->click();
             });
             Trigger(w, "actFilterRecycle");
         },
         525 + 700 + 1},
        {"二奖缩水校验 校验选注",
         [](TfrmMain &w) {
             // Of the bets with three or four odd numbers, the 700 with four share six numbers with
             // 33 of the others, the 525 with three with 36.
             BetThirteen(w);
             FilterOddCount(w, 3, 4);
             TModalAnswers<TfrmValidate26> form([](TfrmValidate26 *f) {
                 f->edtFastMin->setValue(1);
                 f->edtFastMax->setValue(34);
                 Child<QPushButton>(f, "btnOK")->click();
                 f->reject();
             });
             Trigger(w, "actSecondPrizeCheck");
         },
         700},
    };
    return rows;
}

// The bets of the report "输出为文本" wrote, in its order.
QStringList ReportBets(const QString &file)
{
    const QStringList lines = TextCodec::SplitLines(FileIO::ReadText(file));
    QStringList bets;
    for (qsizetype i = lines.indexOf(QStringLiteral("[投注处理结果]")) + 1;
         i > 0 && i < lines.size() && lines.at(i) != QStringLiteral("<打印结束>"); ++i)
        // " n: bet    " after one another.
        for (const QString &entry : lines.at(i).split(QStringLiteral("    "), Qt::SkipEmptyParts))
            if (const QString e = entry.trimmed(); !e.isEmpty())
                bets << e.mid(e.indexOf(QStringLiteral(": ")) + 2);
    return bets;
}

// The report lists compound bets before single bets, each in the order of the bets.
QStringList InReportOrder(const QStringList &bets)
{
    const int single = TChipResult::SingleBetLength(AppSession().Lottery);
    QStringList compounds;
    QStringList singles;
    for (const QString &bet : bets)
        (bet.size() > single ? compounds : singles) << bet;
    return compounds + singles;
}

// While it lives no file of the process may grow past Limit bytes, and a write past it fails as on
// a full disk (EFBIG) instead of ending the process.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_before;
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};

qint64 SingleBets(const QStringList &bets)
{
    qint64 total = 0;
    for (const QString &bet : bets)
        total += TVqmResult::BetCountOf(bet, AppSession().Lottery);
    return total;
}

// The sum of the bars of a chart of bar counts.
qint64 BarSum(const QChartView *view)
{
    qint64 sum = 0;
    for (QAbstractSeries *series : view->chart()->series())
        if (auto *bars = qobject_cast<QBarSeries *>(series))
            for (const QBarSet *set : bars->barSets())
                sum += qint64(set->sum());
    return sum;
}

} // namespace

class GridBetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void whatLeavesIsWhatTheGridShows_data();
    void whatLeavesIsWhatTheGridShows();
    void aNewPlanTakesTheRemovedBetsWithIt();
    void betsThatCannotBeClearedStayInView();
    void eachLotteryHasItsOwnBets_data();
    void eachLotteryHasItsOwnBets();
    void aDeletedLotteryLeavesNothingToTheNext();

private:
    // What "打印" lets out: its window's 打印投注单 and, opened again, its 输出为文本.
    struct Printed {
        int windows = 0;
        bool handed = false;
        QStringList slip;
        QStringList report;
        QString said;
    };
    Printed Print(TfrmMain &w);

    // Every way the bets leave the window or are counted, each with what it said.
    struct Outputs {
        QStringList bets; // the grid's, every page
        QString count;
        QString pages;
        QString page;
        Printed printed;
        QStringList prizes; // "ChipID|ChipStr" of each winning row
        QString prizeSaid;
        QString usageTotal; // 号码分布统计
        QString usageSaid;
        qint64 distributed = 0; // 结果分布统计's bars
        QString distributionSaid;
        QString removed; // 过滤回收's count of the bets the last filter run removed
        QStringList tails; // 提取尾数's file
        QString tailsSaid;
        bool canUndo = false;
    };
    // Draw: the numbers the prize query checks the bets against.
    Outputs SeenOutputs(TfrmMain &w, const QString &draw);
    // Where the outputs do not agree with the grid's bets, or a box called the list damaged or named
    // a work file.
    QStringList Disagreements(const Outputs &seen) const;
    void AgreeWithTheGrid(const Outputs &seen) const
    {
        const QStringList faults = Disagreements(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void GridBetsTest::initTestCase()
{
    QString error;
    QVERIFY2(TMainWindowEnv::LoadDraws(error), qPrintable(error));
    RegisterConditionFilters();
    // The page template of "结果分布统计", as installed.
    QVERIFY(QDir().mkpath(m_env.Dir.File(QStringLiteral("Soft"))));
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod2.htm"),
                        m_env.Dir.File(QStringLiteral("Soft/StatMod2.htm"))));
}

void GridBetsTest::init()
{
    m_env.Begin();
    g_chosen.clear();
    TfrmFileBase::SetFileChooser([](bool, const QString &, const QString &, const QString &, int &) { return g_chosen; });
}

void GridBetsTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    TfrmPrintBase::SetSlipPrinter({});
    TShareFunc::SetUrlOpener({});
    m_env.End();
    m_boxes.Clear();
}

GridBetsTest::Printed GridBetsTest::Print(TfrmMain &w)
{
    Printed out;
    TfrmPrintBase::SetSlipPrinter([&out](const QString &, const QString &, const QString &lines) {
        out.handed = true;
        out.slip = TextCodec::SplitLines(lines);
    });
    QStringList opened;
    TShareFunc::SetUrlOpener([&opened](const QString &url) {
        opened << url;
        return true;
    });
    auto *print = Child<QPushButton>(&w, "btnPrint");
    {
        TModalAnswers<TfrmResultPrint> slip([](TfrmResultPrint *f) { Child<QPushButton>(f, "btnxprint")->click(); });
        print->click();
        out.windows += slip.Count();
    }
    {
        TModalAnswers<TfrmResultPrint> text([](TfrmResultPrint *f) {
            Child<QPushButton>(f, "btnOuputText")->click();
            f->reject();
        });
        print->click();
        out.windows += text.Count();
    }
    TfrmPrintBase::SetSlipPrinter({});
    TShareFunc::SetUrlOpener({});
    out.said = m_boxes.Texts();
    m_boxes.Clear();
    if (!opened.isEmpty())
        out.report = ReportBets(QUrl(opened.first()).toLocalFile());
    return out;
}

void GridBetsTest::whatLeavesIsWhatTheGridShows_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < Rows().size(); ++i)
        QTest::newRow(Rows()[i].name) << int(i);
}

void GridBetsTest::whatLeavesIsWhatTheGridShows()
{
    QFETCH(int, row);
    const Row &r = Rows()[size_t(row)];
    auto w = TMainWindowEnv::NewWindow();
    ScopedExceptionDialog faults;
    r.run(*w);
    QCOMPARE(faults.Messages(), QStringList());
    m_boxes.Clear();

    // The grid as it is after the command, then as the user pages through it.
    const QStringList inView = GridPageBets(w.get());
    const int page = Child<QLineEdit>(w.get(), "edtCurPage")->text().toInt();
    const QStringList shown = GridBetsOfEveryPage(w.get());
    QCOMPARE(m_boxes.Texts(), QString());
    if (shown.isEmpty()) {
        // No bets, no page: the page label reads 0, and the page buttons turn to none.
        QCOMPARE(Child<QLabel>(w.get(), "lblTotalPage")->text(), QStringLiteral("0"));
        for (const char *button : {"btnNextPage", "btnPriorPage", "btnGoPage", ""}) {
            QCOMPARE(Child<QLineEdit>(w.get(), "edtCurPage")->text(), QString());
            QCOMPARE(GridPageBets(w.get()), QStringList());
            if (*button)
                Child<QPushButton>(w.get(), button)->click();
        }
        QCOMPARE(m_boxes.Texts(), QString());
    }
    if (r.records >= 0)
        QCOMPARE(shown.size(), r.records);
    else
        QVERIFY(!shown.isEmpty() && shown.size() < kThirteenBets);
    // A page in view without bets over a list with some would pass for no bets with the commands
    // that read the grid (过滤, 缩水, 复制, 删除选中注).
    QCOMPARE(inView.isEmpty(), shown.isEmpty());
    if (page >= 1)
        QCOMPARE(inView, shown.mid((page - 1) * qsizetype(TChipResult::kPageSize), TChipResult::kPageSize));
    QCOMPARE(Child<QLabel>(w.get(), "lblResultCount")->text(), QString::number(SingleBets(shown)));

    const Printed printed = Print(*w);
    if (shown.isEmpty()) {
        // Nothing to print: said, and nothing opened, handed on or written.
        QCOMPARE(printed.said, kNoBets + u'|' + kNoBets);
        QCOMPARE(printed.windows, 0);
        QVERIFY(!printed.handed);
        QCOMPARE(printed.report, QStringList());
        return;
    }
    QCOMPARE(printed.said, QString());
    QCOMPARE(printed.windows, 2);
    QVERIFY(printed.handed);
    QCOMPARE(printed.slip, shown);
    QCOMPARE(printed.report, InReportOrder(shown));
}

// The bets the last filter run removed go with the plan: "过滤回收" has none left to put back.
// "过滤恢复" brings back the bets the grid showed.
void GridBetsTest::aNewPlanTakesTheRemovedBetsWithIt()
{
    auto w = TMainWindowEnv::NewWindow();
    BetThirteen(*w);
    FilterOddCount(*w, 3, 4);
    const QStringList kept = GridBetsOfEveryPage(w.get());
    QCOMPARE(kept.size(), 525 + 700);
    const auto removedListed = [&w] {
        QString total;
        TModalAnswers<TfrmFltCallback> form([&total](TfrmFltCallback *f) {
            total = Child<QLabel>(f, "lblTotal")->text();
            f->btnClose->click();
        });
        Trigger(*w, "actFilterRecycle");
        return total;
    };
    QCOMPARE(removedListed(), QString::number(kThirteenBets - kept.size()));

    Trigger(*w, "actFileNew");
    QCOMPARE(removedListed(), QStringLiteral("0"));
    QCOMPARE(CurrentBets(), QStringList());
    Trigger(*w, "actUndo");
    QCOMPARE(GridBetsOfEveryPage(w.get()), kept);
    QCOMPARE(CurrentBets(), kept);
    m_boxes.Clear();
}

GridBetsTest::Outputs GridBetsTest::SeenOutputs(TfrmMain &w, const QString &draw)
{
    Outputs out;
    out.bets = GridBetsOfEveryPage(&w);
    out.count = Child<QLabel>(&w, "lblResultCount")->text();
    out.pages = Child<QLabel>(&w, "lblTotalPage")->text();
    out.page = Child<QLineEdit>(&w, "edtCurPage")->text();
    out.canUndo = w.Action(QStringLiteral("actUndo"))->isEnabled();
    out.printed = Print(w);
    {
        TModalAnswers<TfrmShotQuery> query([&out, draw](TfrmShotQuery *f) {
            f->SetDrawText(draw);
            Child<QPushButton>(f, "btnQuery")->click();
            for (const TShotRow &row : f->Model()->Rows())
                out.prizes << QStringLiteral("%1|%2").arg(row.ChipID).arg(row.ChipStr);
            f->reject();
        });
        Trigger(w, "actPrizeQuery");
    }
    out.prizeSaid = m_boxes.Texts();
    m_boxes.Clear();
    {
        TModalAnswers<TfrmResultStat> usage([&out](TfrmResultStat *f) {
            Child<QRadioButton>(f, "rdbSelectAll")->setChecked(true);
            Child<QPushButton>(f, "btnQuery")->click();
            out.usageTotal = Child<QLineEdit>(f, "edtTotalNum")->text();
            f->reject();
        });
        Trigger(w, "actNumberUsage");
    }
    out.usageSaid = m_boxes.Texts();
    m_boxes.Clear();
    {
        TModalAnswers<TfrmResultStat2> distribution([&out](TfrmResultStat2 *f) {
            out.distributed = BarSum(Child<QChartView>(f, "Chart1"));
            f->reject();
        });
        Trigger(w, "actResultDistribution");
    }
    out.distributionSaid = m_boxes.Texts();
    m_boxes.Clear();
    {
        TModalAnswers<TfrmFltCallback> recovery([&out](TfrmFltCallback *f) {
            out.removed = Child<QLabel>(f, "lblTotal")->text();
            f->btnClose->click();
        });
        Trigger(w, "actFilterRecycle");
    }
    m_boxes.Clear();
    g_chosen = QDir(AppSession().WorkFiles[wfUserDir]).filePath(QStringLiteral("尾数.txt"));
    QDir().mkpath(AppSession().WorkFiles[wfUserDir]);
    QFile::remove(g_chosen);
    Trigger(w, "actTailDigits");
    out.tailsSaid = m_boxes.Texts();
    m_boxes.Clear();
    if (QFile::exists(g_chosen))
        out.tails = TextCodec::SplitLines(FileIO::ReadText(g_chosen));
    g_chosen.clear();
    return out;
}

QStringList GridBetsTest::Disagreements(const Outputs &seen) const
{
    QStringList faults;
    const auto expect = [&faults](const char *what, const QString &seen, const QString &expected) {
        if (seen != expected)
            faults << QStringLiteral("%1: “%2”, not “%3”").arg(QLatin1String(what), seen, expected);
    };
    for (const QString &said : {seen.printed.said, seen.prizeSaid, seen.usageSaid, seen.distributionSaid}) {
        if (said.contains(QStringLiteral("损坏")))
            faults << QStringLiteral("calls the list damaged: ") + said;
        if (said.contains(WindowsTempDir()))
            faults << QStringLiteral("names a work file: ") + said;
    }
    // The single bets of the grid's records, a compound record's each on its own, counted here.
    QStringList singles;
    for (const QString &bet : seen.bets)
        singles += SingleBetsOf(bet, AppSession().Lottery.CodeCountA);
    expect("count", seen.count, QString::number(singles.size()));
    if (seen.bets.isEmpty()) {
        // No bets: no page, and every output says so.
        expect("page count", seen.pages, QStringLiteral("0"));
        expect("page", seen.page, QString());
        expect("打印", seen.printed.said, kNoBets + u'|' + kNoBets);
        expect("中奖查询", seen.prizeSaid, QStringLiteral("对不起，请先进行投注操作！"));
        expect("号码分布统计", seen.usageSaid, kNoBets);
        expect("结果分布统计", seen.distributionSaid, QStringLiteral("投注结果为空，请先进行投注操作！"));
        expect("提取尾数", seen.tailsSaid, kNoBets);
        if (seen.printed.handed || !seen.prizes.isEmpty() || seen.distributed != 0 || !seen.tails.isEmpty())
            faults << QStringLiteral("bets left or were counted");
        return faults;
    }
    expect("打印", seen.printed.said, QString());
    if (seen.printed.slip != seen.bets)
        faults << QStringLiteral("打印投注单 handed on %1 bets, not the grid's %2").arg(seen.printed.slip.size()).arg(seen.bets.size());
    if (seen.printed.report != InReportOrder(seen.bets))
        faults << QStringLiteral("输出为文本 wrote %1 bets, not the grid's %2").arg(seen.printed.report.size()).arg(seen.bets.size());
    expect("号码分布统计", seen.usageSaid + seen.usageTotal, QString::number(singles.size()));
    expect("结果分布统计", seen.distributionSaid + QString::number(seen.distributed), QString::number(singles.size()));
    if (seen.prizes.isEmpty())
        faults << QStringLiteral("中奖查询 found no winner");
    // Each winner by its place among the single bets.
    for (const QString &prize : seen.prizes) {
        const qsizetype bar = prize.indexOf(u'|');
        if (singles.value(prize.left(bar).toInt() - 1) != prize.mid(bar + 1))
            faults << QStringLiteral("中奖查询 names a bet that is not the grid's: ") + prize;
    }
    // The last digits of each single bet, each text once.
    QStringList tails;
    for (const QString &bet : singles) {
        QString tail;
        for (const QString &number : bet.split(u' '))
            tail += number.right(1);
        if (!tails.contains(tail))
            tails << tail;
    }
    expect("提取尾数", seen.tailsSaid, QStringLiteral("保存投注尾数成功！"));
    if (seen.tails != tails)
        faults << QStringLiteral("提取尾数 wrote %1 tails, not the %2 of the grid's bets").arg(seen.tails.size()).arg(tails.size());
    return faults;
}

// A lottery of the user's own, one of 35 numbers with 6 a bet and one with 8 a bet: the bets of
// 七乐彩 (a filter run's kept bets, the bets it removed and the copy "过滤恢复" brings back) stay
// with 七乐彩, the lottery chosen starts without bets, and bets made there are its own; each
// comes back as it was when its lottery is chosen again. Compound records among the bets are
// counted, queried and taken apart as the single bets they stand for.
void GridBetsTest::eachLotteryHasItsOwnBets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("numbers"); // 全排列 of these there
    QTest::addColumn<QString>("compound"); // then "追加" of this compound record
    QTest::addColumn<QString>("draw");
    QTest::addColumn<int>("bets");
    QTest::newRow("35 numbers, 6 a bet") << QStringLiteral("自定义35选6") << 6
                                          << QStringLiteral("29 30 31 32 33 34 35")
                                          << QStringLiteral("01 03 05 30 32 34 35")
                                          << QStringLiteral("30 31 32 33 34 35") << 7;
    QTest::newRow("35 numbers, 8 a bet") << QStringLiteral("自定义35选8") << 8
                                          << QStringLiteral("01 05 09 13 17 21 25 31 35")
                                          << QStringLiteral("02 05 09 13 17 21 25 31 33 35")
                                          << QStringLiteral("05 09 13 17 21 25 31 35") << 9;
}

void GridBetsTest::eachLotteryHasItsOwnBets()
{
    QFETCH(QString, name);
    QFETCH(int, pick);
    QFETCH(QString, numbers);
    QFETCH(QString, compound);
    QFETCH(QString, draw);
    QFETCH(int, bets);
    const QString qlcDraw = QStringLiteral("01 02 03 04 05 06 09 + 08");
    auto w = TMainWindowEnv::NewWindow();
    ScopedExceptionDialog faults;
    // 全排列 of ten numbers: 120 bets; those with three or four of its five odd numbers are kept,
    // then a compound record of eight numbers joins them.
    Bet(*w, QStringLiteral("01 02 03 04 05 06 07 08 09 10"));
    QCOMPARE(Child<QLabel>(w.get(), "lblResultCount")->text(), QStringLiteral("120"));
    FilterOddCount(*w, 3, 4);
    AppendBets(*w, {kCompound8});
    m_boxes.Clear();
    const Outputs qlc = SeenOutputs(*w, qlcDraw);
    AgreeWithTheGrid(qlc);
    QCOMPARE(qlc.bets.size(), 101);
    QCOMPARE(qlc.count, QStringLiteral("108"));
    QCOMPARE(qlc.removed, QStringLiteral("20"));
    QVERIFY(qlc.canUndo);

    EditLottery(*w, "btnAdd", name, 35, pick);
    m_boxes.Clear();
    QCOMPARE(AppSession().Lottery.LotteryName, name);
    QCOMPARE(AppSession().Lottery.CodeCountA, pick);
    const Outputs none = SeenOutputs(*w, draw);
    AgreeWithTheGrid(none);
    QCOMPARE(none.bets, QStringList());
    QCOMPARE(none.removed, QStringLiteral("0"));
    QVERIFY(!none.canUndo);

    Bet(*w, numbers);
    AppendBets(*w, {compound});
    m_boxes.Clear();
    const Outputs own = SeenOutputs(*w, draw);
    AgreeWithTheGrid(own);
    QCOMPARE(own.bets.size(), bets + 1);
    QCOMPARE(own.count, QString::number(bets + SingleBetsOf(compound, pick).size()));
    for (const QString &bet : own.bets.mid(0, bets))
        QCOMPARE(bet.count(u' ') + 1, pick);
    // Saved as a bet file, they are that lottery's bets for every lottery they are read into.
    const QString saved = QDir(AppSession().WorkFiles[wfUserDir]).filePath(name + QStringLiteral(".vqm"));
    QVERIFY(QDir().mkpath(AppSession().WorkFiles[wfUserDir]));
    g_chosen = saved;
    Trigger(*w, "actResultSave");
    QCOMPARE(m_boxes.Texts(), QStringLiteral("投注结果保存成功！"));
    m_boxes.Clear();

    ChooseLottery(*w, QStringLiteral("七乐彩"));
    const Outputs back = SeenOutputs(*w, qlcDraw);
    QCOMPARE(back.bets, qlc.bets);
    QCOMPARE(back.prizes, qlc.prizes);
    QCOMPARE(back.removed, qlc.removed);
    QCOMPARE(back.canUndo, true);
    AgreeWithTheGrid(back);
    // The other lottery's saved bets do not come in, by any of the commands that read a file.
    const QString refused =
        QStringLiteral("文件“%1”中是“%2”的投注，当前彩票是“七乐彩”，不能调入。").arg(saved, name);
    g_chosen = saved;
    for (const char *command : {"actResultOpenReplace", "actResultOpenAppend"}) {
        Trigger(*w, command);
        QCOMPARE(m_boxes.Texts(), refused);
        m_boxes.Clear();
    }
    {
        TModalAnswers<TfrmAllInOne> merge([](TfrmAllInOne *f) {
            Child<QPushButton>(f, "btnLoad")->click();
            QCOMPARE(Child<QTableWidget>(f, "lstResult")->rowCount(), 0);
            f->reject();
        });
        Trigger(*w, "actMerge");
    }
    QCOMPARE(m_boxes.Texts(), refused);
    m_boxes.Clear();
    QCOMPARE(GridBetsOfEveryPage(w.get()), qlc.bets);
    // "过滤恢复" still brings back 七乐彩's bets of before the compound record joined them.
    Trigger(*w, "actUndo");
    QCOMPARE(GridBetsOfEveryPage(w.get()), qlc.bets.mid(0, 100));

    ChooseLottery(*w, name);
    QCOMPARE(SeenOutputs(*w, draw).bets, own.bets);
    // With a number less a bet in the lottery editor, the bets of the old numbers are not its bets.
    EditLottery(*w, "btnEdit", name, 35, pick - 1);
    m_boxes.Clear();
    QCOMPARE(AppSession().Lottery.CodeCountA, pick - 1);
    const Outputs edited = SeenOutputs(*w, draw);
    AgreeWithTheGrid(edited);
    QCOMPARE(edited.bets, QStringList());
    QCOMPARE(faults.Messages(), QStringList());
    m_boxes.Clear();
}

// A lottery of the user's own with bets, a draw its prize query paid for and a quick-switch entry,
// deleted in "选择彩票" once another is chosen, and a new one made with the same numbers: the new
// one is given the deleted one's id and starts as any new lottery does, without bets or an undo,
// its prize query on empty boxes, nothing of the old one in the account's settings. Another
// lottery's quick-switch entry stays.
void GridBetsTest::aDeletedLotteryLeavesNothingToTheNext()
{
    const QString draw = QStringLiteral("01 03 05 07 09");
    auto w = TMainWindowEnv::NewWindow();
    ScopedExceptionDialog faults;
    EditLottery(*w, "btnAdd", QStringLiteral("甲22选5"), 22, 5);
    const int id = AppSession().Lottery.LotteryID;
    // Of the six bets, the one without 02 is kept, the five with it removed.
    Bet(*w, QStringLiteral("01 02 03 05 07 09"));
    FilterOddCount(*w, 5, 5);
    m_boxes.Clear();
    const Outputs old = SeenOutputs(*w, draw);
    QCOMPARE(old.bets, QStringList{draw});
    QCOMPARE(old.prizes, QStringList{QStringLiteral("1|") + draw});
    QCOMPARE(old.removed, QStringLiteral("5"));
    QVERIFY(old.canUndo);
    QCOMPARE(AppIni->ReadString(ShotQuerySection(), LastDrawKey(id), QString()), draw);

    const auto inSelector = [&w](const std::function<void(TfrmLotterySelect *, QTreeWidget *)> &act) {
        WhenModal<TfrmLotterySelect>([&act](TfrmLotterySelect *s) { act(s, Child<QTreeWidget>(s, "tvwLottery")); });
        Trigger(*w, "actLotterySelect");
    };
    const auto node = [](QTreeWidget *tree, const QString &name) {
        return tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    inSelector([&](TfrmLotterySelect *s, QTreeWidget *tree) {
        for (const QString &name : {QStringLiteral("甲22选5"), QStringLiteral("七乐彩")}) {
            tree->setCurrentItem(node(tree, name));
            Child<QPushButton>(s, "btnQuickMenu")->click();
        }
        Child<QPushButton>(s, "btnOK")->click();
    });
    QCOMPARE(AppSession().Lottery.LotteryID, 1);
    inSelector([&](TfrmLotterySelect *s, QTreeWidget *tree) {
        tree->setCurrentItem(node(tree, QStringLiteral("甲22选5")));
        m_boxes.QueueAnswer(IDYES);
        Child<QPushButton>(s, "btnDelete")->click();
        s->reject();
    });
    QCOMPARE(m_boxes.Texts(), QStringLiteral("真的要删除该玩法吗？|删除玩法成功!"));
    m_boxes.Clear();

    EditLottery(*w, "btnAdd", QStringLiteral("乙22选5"), 22, 5);
    m_boxes.Clear();
    QCOMPARE(AppSession().Lottery.LotteryID, id);
    QStringList kept;
    AppIni->ReadSection(ShotQuerySection(), kept);
    QVERIFY2(!kept.contains(LastDrawKey(id)), qPrintable(kept.join(u' ')));
    kept.clear();
    AppIni->ReadSection(QuickSwitchSection(), kept);
    QCOMPARE(kept, QStringList{QStringLiteral("七乐彩")});

    QString opens;
    {
        TModalAnswers<TfrmShotQuery> query([&opens](TfrmShotQuery *f) {
            opens = f->GetDrawText();
            f->reject();
        });
        Trigger(*w, "actPrizeQuery");
    }
    QCOMPARE(opens, QStringLiteral("** ** ** ** **"));
    const Outputs none = SeenOutputs(*w, draw);
    AgreeWithTheGrid(none);
    QCOMPARE(none.bets, QStringList());
    QCOMPARE(none.prizes, QStringList());
    QCOMPARE(none.removed, QStringLiteral("0"));
    QVERIFY(!none.canUndo);
    QCOMPARE(faults.Messages(), QStringList());
    m_boxes.Clear();
}

// "全部清除" on a full disk: the bets stay in the file and in view, and the user is told why.
void GridBetsTest::betsThatCannotBeClearedStayInView()
{
    auto w = TMainWindowEnv::NewWindow();
    BetThirteen(*w);
    m_boxes.Clear();
    const QStringList firstPage = GridPageBets(w.get());
    {
        // An empty bet file is its 32-byte header.
        ScopedFileSizeLimit full(16);
        Trigger(*w, "actResultClear");
    }
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Warning);
    QVERIFY2(m_boxes.LastText().contains(QStringLiteral("文件超过系统允许的大小")), qPrintable(m_boxes.LastText()));
    m_boxes.Clear();
    QCOMPARE(GridPageBets(w.get()), firstPage);
    QCOMPARE(Child<QLabel>(w.get(), "lblResultCount")->text(), QString::number(kThirteenBets));
    QCOMPARE(CurrentBets().size(), kThirteenBets);
}

QTEST_MAIN(GridBetsTest)
#include "GridBetsTest.moc"
