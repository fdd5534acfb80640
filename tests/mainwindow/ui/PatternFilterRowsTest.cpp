// The main window's 数字特征过滤, 号码生克过滤, 差值组合过滤 and 和值组合过滤 rows run with their real
// filters over the 792 bets of 7 from 01..12, each bet's place checked against a judgement of its
// own.
#include "AppGlobals.h"
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "frmFltBase.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <vector>

// The test class for the pattern rows; each test starts and ends a main window environment through
// init and cleanup.
class PatternFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void patternRowsRun();

private:
    TMainWindowEnv m_env;
    // m_boxes is declared after m_env, so it binds to the message recorder of an environment that
    // is already built; the window and the test read the same list.
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void PatternFilterRowsTest::initTestCase()
{
    // Filters and windows are registered once for the whole class; without this, the IsRegistered
    // check in the row loop fails for every row's filter name.
    RegisterConditionFilters();
    RegisterConditionWindows();
}

void PatternFilterRowsTest::init()
{
    m_env.Begin();
}

void PatternFilterRowsTest::cleanup()
{
    m_env.End();
    // Each test must Clear the boxes it expects, as the summary is cleared after the filter run,
    // or this check fails after the test has passed.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void PatternFilterRowsTest::patternRowsRun()
{
    auto w = NewMainWindow();
    // The counts below assume the current file holds every bet of 7 from 01..12, that is C(12,7) =
    // 792 bets.
    QVERIFY(BetAll12(w.get()));
    // Row 14: the first number odd. Row 18: a bet with 05 holds 06 or 07. Row 23: the first two
    // numbers are no neighbours. Row 26: the last two numbers sum to 20..23.
    const std::pair<int, const char *> rows[] = {
        {14, "K|数字奇偶特征:1******"},
        {18, "K|05生06 07"},
        {23, "D|YYnnnnn:VAL=01"},
        {26, "K|nnnnnYY:VAL=20,21,22,23"},
    };
    for (const auto &[row, condition] : rows) {
        // AdvancedRows is zero-based while row numbers start at 1, so row 14 is entry 13; this
        // check pins the table's Row field to that index.
        QCOMPARE(AdvancedRows()[size_t(row - 1)].Row, row);
        QVERIFY(TFilterFactory::IsRegistered(AdvancedRows()[size_t(row - 1)].FilterName));
        auto *box = ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row));
        QVERIFY(box->isEnabled());
        box->setChecked(true);
        // The conditions hold Chinese text in UTF-8 literals, so they are converted with fromUtf8
        // before being typed into the row's edit.
        ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromUtf8(condition));
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1); // the summary, no condition error
    m_boxes.Clear();

    // An independent judgement of one bet; bets arrive sorted ascending, so bet[0] is the lowest
    // number and bet[5], bet[6] are the two highest. Example: 01 03 05 06 08 11 12 has an odd
    // first number, 05 with 06, |1 − 3| = 2 and 11 + 12 = 23, so it is kept.
    const auto keeps = [](const std::vector<int> &bet) {
        const bool firstOdd = bet[0] % 2 == 1;
        bool has5 = false, has6or7 = false;
        for (int n : bet) {
            has5 = has5 || n == 5;
            has6or7 = has6or7 || n == 6 || n == 7;
        }
        // A bet without 05 passes this part unconditionally; only a bet holding 05 needs 06 or 07
        // as well.
        const bool relation = !has5 || has6or7;
        const bool noNeighbours = std::abs(bet[0] - bet[1]) != 1;
        const int lastTwo = bet[5] + bet[6];
        return firstOdd && relation && noNeighbours && lastTwo >= 20 && lastTwo <= 23;
    };
    // Splits a bet's text on single spaces; toInt turns "05" into 5, so the texts read back
    // compare with the numbers the enumeration builds.
    const auto numbersOf = [](const QString &text) {
        std::vector<int> bet;
        for (const QString &n : text.split(u' '))
            bet.push_back(n.toInt());
        return bet;
    };
    int kept = 0;
    // Walks all 4096 subsets of 01..12 and judges those of exactly seven numbers; bits are taken
    // from 1 upward, so each bet comes out sorted.
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        std::vector<int> bet;
        for (int n = 1; n <= 12; ++n)
            if (mask & (1u << (n - 1)))
                bet.push_back(n);
        if (bet.size() == 7 && keeps(bet))
            ++kept;
    }
    // The conditions must keep some bets and remove some, or the place checks below would prove
    // nothing.
    QVERIFY(kept > 0 && kept < 792);
    QStringList current;
    QStringList removed;
    // The kept bets are read from the current file and the removed bets from the filtered-out
    // file; both counts must add up to the 792 bets run.
    TChipResult::ReadBinaryList(AppSession().WorkFiles[wfCurTZ], current, false);
    TChipResult::ReadBinaryList(AppSession().WorkFiles[wfFltTZ], removed, false);
    QCOMPARE(current.size(), kept);
    QCOMPARE(removed.size(), 792 - kept);
    // Every bet is judged on its own in both files, and QVERIFY2 prints the bet's text when one
    // sits in the wrong file.
    for (const QString &bet : current)
        QVERIFY2(keeps(numbersOf(bet)), qPrintable(bet));
    for (const QString &bet : removed)
        QVERIFY2(!keeps(numbersOf(bet)), qPrintable(bet));

    // Each row's edit button opens its window.
    for (const auto &[row, condition] : rows) {
        // The handler is set up before the click, because the click opens a modal window that
        // blocks until btnClose shuts it.
        WhenModal<TfrmFltBase>([](TfrmFltBase *form) { ChildOf<QPushButton>(form, QStringLiteral("btnClose"))->click(); });
        ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row))->click();
        // Closing the window without OK must leave the condition typed into the row unchanged.
        QCOMPARE(ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->text(), QString::fromUtf8(condition));
    }
}

QTEST_MAIN(PatternFilterRowsTest)
#include "PatternFilterRowsTest.moc"
