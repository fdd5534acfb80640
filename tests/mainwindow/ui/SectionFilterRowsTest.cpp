// The main window's 号码区间过滤 and 遗漏区间过滤 rows run with their real filters over the 792 bets
// of 7 from 01..12, the omissions those before the current issue among the fixture draws.
#include "AppGlobals.h"
#include "ConditionFilters.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "Filter_Section.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <bit>
#include <vector>

namespace {

// The three fixture draws before 2004002 (七乐彩, numbers 01..30), oldest first.
const std::array<std::array<int, 7>, 3> kDraws = {{
    {1, 2, 3, 4, 5, 6, 7},
    {1, 5, 9, 12, 18, 27, 30},
    {3, 7, 12, 19, 25, 28, 29},
}};

// Draws since N last came up, counted back from the newest draw; 3 when it never came up.
int MissBefore2004002(int n)
{
    for (int back = 0; back < int(kDraws.size()); ++back)
        for (int drawn : kDraws[kDraws.size() - 1 - size_t(back)])
            if (drawn == n)
                return back;
    return int(kDraws.size());
}

} // namespace

class SectionFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void intervalRowsRunOverTheBets();

private:
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void SectionFilterRowsTest::initTestCase()
{
    RegisterConditionFilters();
}

void SectionFilterRowsTest::init()
{
    m_env.Begin();
}

void SectionFilterRowsTest::cleanup()
{
    m_env.End();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void SectionFilterRowsTest::intervalRowsRunOverTheBets()
{
    QCOMPARE(AddFixtureDraws(), QString());
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    QCOMPARE(AdvancedRows()[15].FilterName, QStringLiteral("号码区间过滤"));
    QCOMPARE(AdvancedRows()[16].FilterName, QStringLiteral("遗漏区间过滤"));
    // Row 16: no bet with three or four of 01..04. Row 17: at positions 3 to 7, one to three
    // numbers drawn in one of the last two draws (omission 0 or 1).
    const std::pair<int, const char *> rows[] = {
        {16, "D|YYYYYYY:01-04:3-4;"},
        {17, "K|nnYYYYY:0-1:1-3;"},
    };
    for (const auto &[row, condition] : rows) {
        auto *box = ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row));
        QVERIFY(box->isEnabled());
        box->setChecked(true);
        ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromLatin1(condition));
    }
    const auto judge = [](const std::vector<int> &bet, bool withOmissions) {
        int low = 0;
        int recent = 0;
        for (size_t p = 0; p < bet.size(); ++p) {
            low += bet[p] <= 4 ? 1 : 0;
            recent += p >= 2 && MissBefore2004002(bet[p]) <= 1 ? 1 : 0;
        }
        return (low < 3 || low > 4) && (!withOmissions || (recent >= 1 && recent <= 3));
    };
    const auto keptCount = [&judge](bool withOmissions) {
        int kept = 0;
        for (unsigned mask = 0; mask < (1u << 12); ++mask) {
            if (std::popcount(mask) != 7)
                continue;
            std::vector<int> bet;
            for (int n = 1; n <= 12; ++n)
                if (mask & (1u << (n - 1)))
                    bet.push_back(n);
            kept += judge(bet, withOmissions) ? 1 : 0;
        }
        return kept;
    };

    // The current issue 2099001 follows 2004002, which has no draw: there are no omissions to judge
    // by. The filter warns, the run asks whether to go on without it and, answered yes, does.
    QCOMPARE(AppSession().Issue, QStringLiteral("2099001"));
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 3);
    QCOMPARE(m_boxes.Messages()[0].text, TMissSectionFilter::IncompleteHistoryText(QStringLiteral("遗漏区间过滤")));
    QCOMPARE(m_boxes.Messages()[1].text, QStringLiteral("遗漏区间过滤 过滤条件设置错误，忽略并继续吗？"));
    m_boxes.Clear();
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), keptCount(false));

    // At 2004002 the omissions are those after the draw of 2004001.
    QVERIFY(BetAll12(w.get()));
    auto *issues = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxIssue"));
    issues->setCurrentIndex(issues->findText(QStringLiteral("2004002")));
    QCOMPARE(AppSession().Issue, QStringLiteral("2004002"));
    w->Action(QStringLiteral("actFilter"))->trigger();
    QVERIFY2(m_boxes.Messages().size() == 1, qPrintable(m_boxes.Texts())); // the summary, no condition error
    m_boxes.Clear();
    const int kept = keptCount(true);
    QVERIFY(kept > 0 && kept < keptCount(false));
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept);
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfFltTZ]), 792 - kept);
    const auto keeps = [&judge](const std::vector<int> &bet) { return judge(bet, true); };

    // Each bet lies in the file its own judgement gives.
    const auto numbersOf = [](const QString &bet) {
        std::vector<int> numbers;
        for (const QString &n : bet.split(u' '))
            numbers.push_back(n.toInt());
        return numbers;
    };
    for (const QString &bet : BetFileTexts(AppSession().WorkFiles[wfCurTZ]))
        QVERIFY2(keeps(numbersOf(bet)), qPrintable(bet));
    for (const QString &bet : BetFileTexts(AppSession().WorkFiles[wfFltTZ]))
        QVERIFY2(!keeps(numbersOf(bet)), qPrintable(bet));
}

QTEST_MAIN(SectionFilterRowsTest)
#include "SectionFilterRowsTest.moc"
