// The main window's rows of the filters that read the draws (开奖记录过滤, 冷温热号过滤, 遗传号码过滤,
// 历史排除过滤) run with their real filters over the 792 bets of 7 from 01..12, judged against the
// fixture draws.
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <bit>
#include <functional>
#include <vector>

namespace {

// The bet or draw of the given numbers as a mask, number n at bit n - 1.
unsigned MaskOf(std::initializer_list<int> numbers)
{
    unsigned mask = 0;
    for (int n : numbers)
        mask |= 1u << (n - 1);
    return mask;
}

// The three fixture draws before 2004002 (七乐彩, numbers 01..30).
const std::array<std::array<int, 7>, 3> kDraws = {{
    {1, 2, 3, 4, 5, 6, 7},
    {1, 5, 9, 12, 18, 27, 30},
    {3, 7, 12, 19, 25, 28, 29},
}};

} // namespace

class DrawFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void drawRecordAndHotColdRowsRunAgainstTheDraws();
    void inheritanceAndHistoryExclusionRowsRunAgainstTheDraws();

private:
    // Ticks each row with its condition and runs the filters.
    void RunRows(TfrmMain *w, std::initializer_list<std::pair<int, const char *>> rows);
    // The run kept exactly the bets Keeps accepts, of the 792, and removed the others.


    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void DrawFilterRowsTest::initTestCase()
{
    RegisterConditionFilters();
    QVERIFY(TFilterFactory::IsRegistered(AdvancedRows()[9].FilterName));
    QVERIFY(TFilterFactory::IsRegistered(AdvancedRows()[10].FilterName));
}

void DrawFilterRowsTest::init()
{
    QFile::remove(TdmLottery::DatabaseFileName()); // each test adds the fixture draws to a new one
    m_env.Begin();
}

void DrawFilterRowsTest::cleanup()
{
    m_env.End();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void DrawFilterRowsTest::drawRecordAndHotColdRowsRunAgainstTheDraws()
{
    QCOMPARE(AddFixtureDraws(), QString());
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    QCOMPARE(AdvancedRows()[9].FilterName, QStringLiteral("开奖记录过滤"));
    QCOMPARE(AdvancedRows()[10].FilterName, QStringLiteral("冷温热号过滤"));
    // Row 10: no bet 1 or 3 numbers away from a draw of 2003149..2004001. Row 11: over the last
    // 20 draws, one or two hot numbers and at most one cold number.
    RunRows(w.get(), {{10, "2003149-2004001;D1;D3;"}, {11, "LWR:20;RH:1-2;LH:0-1;"}});

    // Hot and cold from the draws themselves: 21 numbers over 30, mean 0.7 a number; hot at
    // 1.05 or more (drawn twice or more), cold below 0.35 (never drawn).
    std::array<int, 31> drawn{};
    std::array<unsigned, 3> drawMasks{};
    for (std::size_t i = 0; i < kDraws.size(); ++i)
        for (int n : kDraws[i]) {
            ++drawn[std::size_t(n)];
            if (n <= 12)
                drawMasks[i] |= 1u << (n - 1);
        }
    unsigned hot = 0, cold = 0;
    for (int n = 1; n <= 12; ++n) {
        if (drawn[std::size_t(n)] * 300 >= 15 * 21)
            hot |= 1u << (n - 1);
        if (drawn[std::size_t(n)] * 300 < 5 * 21)
            cold |= 1u << (n - 1);
    }
    QCOMPARE(hot, MaskOf({1, 3, 5, 7, 12}));
    QCOMPARE(cold, MaskOf({8, 10, 11}));

    const auto keeps = [&](unsigned mask) {
        for (unsigned draw : drawMasks) {
            const int difference = 7 - std::popcount(mask & draw);
            if (difference == 1 || difference == 3)
                return false;
        }
        const int hotCount = std::popcount(mask & hot);
        return hotCount >= 1 && hotCount <= 2 && std::popcount(mask & cold) <= 1;
    };
    QCOMPARE(KeptOf12(keeps), 18);
    const QString fault = SplitFault12(keeps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void DrawFilterRowsTest::inheritanceAndHistoryExclusionRowsRunAgainstTheDraws()
{
    QCOMPARE(AddFixtureDraws(), QString());
    auto w = NewMainWindow();
    // The issue after the three drawn ones (the window starts at 2099001, after 2004002 without a result).
    auto *issues = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxIssue"));
    issues->setCurrentIndex(issues->findText(QStringLiteral("2004002")));
    QCOMPARE(AppSession().Issue, QStringLiteral("2004002"));
    QVERIFY(BetAll12(w.get()));
    QCOMPARE(AdvancedRows()[12].FilterName, QStringLiteral("遗传号码过滤"));
    QCOMPARE(AdvancedRows()[24].FilterName, QStringLiteral("历史排除过滤"));
    // Row 13: one or two numbers of 2004001 (03 07 12 19 25 28 29) repeated, and no number in the
    // place it had in 2003150 (01 05 09 12 18 27 30). Row 25: not five odd numbers as 2004001
    // has, not the smallest number 01 of 2003150.
    RunRows(w.get(), {{13, "K|YYYYYYY:G1YC:1-2;D|YYYYYYY:G2TW:1-7;"}, {25, "G0:奇号个数;G1:最小号码;"}});

    const auto keeps = [](unsigned mask) {
        std::vector<int> numbers;
        for (int n = 1; n <= 12; ++n)
            if (mask & (1u << (n - 1)))
                numbers.push_back(n);
        const int repeated = std::popcount(mask & MaskOf({3, 7, 12}));
        if (repeated < 1 || repeated > 2)
            return false;
        if (numbers[0] == 1 || numbers[1] == 5 || numbers[2] == 9 || numbers[3] == 12)
            return false;
        return std::popcount(mask & MaskOf({1, 3, 5, 7, 9, 11})) != 5;
    };
    QCOMPARE(KeptOf12(keeps), 194);
    const QString fault = SplitFault12(keeps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void DrawFilterRowsTest::RunRows(TfrmMain *w, std::initializer_list<std::pair<int, const char *>> rows)
{
    for (const auto &[row, condition] : rows) {
        auto *box = ChildOf<QCheckBox>(w, QStringLiteral("chkSupFlt%1").arg(row));
        QVERIFY(box->isEnabled());
        box->setChecked(true);
        ChildOf<QLineEdit>(w, QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromUtf8(condition));
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    // The summary, no condition error.
    QVERIFY2(m_boxes.Messages().size() == 1, qPrintable(m_boxes.Texts()));
    m_boxes.Clear();
}

QTEST_MAIN(DrawFilterRowsTest)
#include "DrawFilterRowsTest.moc"
